#include "toolkit/MediaPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "toolkit/Dispatch.h"

namespace toolkit {
namespace {

// GStreamer's automatic audio sink tries every sink in turn when no sound server answers, and JACK's client then
// creates its database in the shared-memory folder. The music plays through the sound server or ALSA, never JACK;
// a choice of the user's for that sink still wins. Set before the media backend starts, which reads it once.
void LeaveJackOut() {
  static const bool done = [] {
    const QByteArray ranks = qgetenv("GST_PLUGIN_FEATURE_RANK");
    if (!ranks.contains("jackaudiosink")) {
      qputenv("GST_PLUGIN_FEATURE_RANK", ranks.isEmpty() ? QByteArray("jackaudiosink:NONE")
                                                         : QByteArray("jackaudiosink:NONE,") + ranks);
    }
    return true;
  }();
  (void)done;
}

}  // namespace

MediaPlayer::MediaPlayer(QObject* parent, const QString& name) : QObject(parent) {
  setObjectName(name);
  LeaveJackOut();
}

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
  if (player_->mediaStatus() == QMediaPlayer::EndOfMedia) player_->setPosition(0);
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
