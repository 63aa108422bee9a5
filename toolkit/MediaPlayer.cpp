#include "toolkit/MediaPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "toolkit/Dispatch.h"

namespace toolkit {

MediaPlayer::MediaPlayer(QObject* parent, const QString& name) : QObject(parent) { setObjectName(name); }

MediaPlayer::~MediaPlayer() {
  // The player goes before its output, and its last signals go nowhere.
  if (player_) player_->disconnect(this);
  delete player_;
  delete output_;
}

void MediaPlayer::Open() {
  ++generation_;
  pending_ = false;
  failed_ = false;
  if (!player_) {
    output_ = new QAudioOutput(this);
    player_ = new QMediaPlayer(this);
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::errorOccurred, this, &MediaPlayer::Failed);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayer::MediaStatusChanged);
  }
  player_->setSource(QUrl::fromLocalFile(QFileInfo(fileName_).absoluteFilePath()));
  if (player_->error() != QMediaPlayer::NoError || player_->mediaStatus() == QMediaPlayer::InvalidMedia) {
    failed_ = true;
  }
}

void MediaPlayer::Play() {
  if (pending_) Post(NotifyValue::Superseded);
  pending_ = notify_;
  notify_ = false;
  if (!player_ || failed_) {
    if (std::exchange(pending_, false)) Post(NotifyValue::Failure);
    return;
  }
  if (autoRewind_ && player_->mediaStatus() == QMediaPlayer::EndOfMedia) player_->setPosition(0);
  player_->play();
}

void MediaPlayer::Stop() {
  ++generation_;
  if (std::exchange(pending_, false)) Post(NotifyValue::Aborted);
  if (player_) player_->stop();
}

void MediaPlayer::Post(NotifyValue value) {
  // Like the device's notification message, the event comes from the queue; Open and Stop cancel queued ones.
  const unsigned generation = generation_;
  QTimer::singleShot(0, this, [this, generation, value] {
    if (generation == generation_ && OnNotify) Dispatch(OnNotify, this, value);
  });
}

void MediaPlayer::Failed() {
  // One failure arrives as several signals; only the first finds the notification still pending.
  failed_ = true;
  if (std::exchange(pending_, false)) Post(NotifyValue::Failure);
}

void MediaPlayer::MediaStatusChanged() {
  switch (player_->mediaStatus()) {
    case QMediaPlayer::EndOfMedia:
      if (std::exchange(pending_, false)) Post(NotifyValue::Successful);
      break;
    case QMediaPlayer::InvalidMedia:
      Failed();
      break;
    default:
      break;
  }
}

}  // namespace toolkit
