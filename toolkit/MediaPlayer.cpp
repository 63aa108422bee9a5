#include "toolkit/MediaPlayer.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <utility>

#include "toolkit/Dispatch.h"
#include "toolkit/SoundLibrary.h"

namespace toolkit {
namespace {

// How long the end of the program waits for the audio thread; one held inside a sound library is left behind.
constexpr int kLetGoMilliseconds = 2000;

// The sink plays through the sound server itself. Qt's GStreamer backend would build a pipeline of plugins for it,
// which hangs or crashes where those plugins are missing. Set before Qt's media backend starts, which reads it once.
void UseTheSoundServerDirectly() {
  static const bool done = [] { return qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("ffmpeg")); }();
  (void)done;
}

}  // namespace

MediaPlayer::MediaPlayer(QObject* parent, const QString& name) : QObject(parent) {
  setObjectName(name);
  UseTheSoundServerDirectly();
}

MediaPlayer::~MediaPlayer() {
  if (!thread_) return;
  worker_->disconnect(this);
  if (!thread_->isRunning() && !thread_->isFinished()) {
    // Never started: nothing runs there, and its end would never delete the worker.
    delete worker_;
    delete thread_;
    return;
  }
  thread_->quit();
  if (thread_->wait(QDeadlineTimer(kLetGoMilliseconds))) delete thread_;
}

void MediaPlayer::StartAudioThread() {
  if (thread_) return;
  thread_ = new QThread;
  thread_->setObjectName(objectName() + QStringLiteral(" audio"));
  worker_ = new SoundLibrary;
  worker_->moveToThread(thread_);
  connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
  connect(worker_, &SoundLibrary::Failed, this, &MediaPlayer::WorkerFailed);
  connect(worker_, &SoundLibrary::Ended, this, &MediaPlayer::WorkerEnded);
  // The commands wait in the thread's queue until the windows' thread has been round its message loop twice: past
  // start-up, and past the drawing of the first window, which the first round brings. Loading the sound library maps
  // FFmpeg's and Qt Multimedia's many libraries, and every mapping holds up the windows' thread.
  QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [thread = thread_] { thread->start(); }); });
}

void MediaPlayer::Open() {
  ++generation_;
  pending_ = false;
  failed_ = false;
  open_ = true;
  StartAudioThread();
  const QString path = QFileInfo(fileName_).absoluteFilePath();
  const QString library = SoundLibrary::Path();
  const unsigned openId = ++openId_;
  QMetaObject::invokeMethod(worker_,
                            [worker = worker_, path, library, openId] { worker->Open(path, library, openId); });
}

void MediaPlayer::Play() {
  if (pending_) Post(NotifyValue::Superseded);
  pending_ = notify_;
  notify_ = false;
  if (!open_ || failed_) {
    if (std::exchange(pending_, false)) Post(NotifyValue::Failure);
    return;
  }
  const unsigned playId = ++playId_;
  QMetaObject::invokeMethod(worker_, [worker = worker_, playId] { worker->Play(playId); });
}

void MediaPlayer::Stop() {
  ++generation_;
  if (std::exchange(pending_, false)) Post(NotifyValue::Aborted);
  if (worker_) QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->Stop(); });
}

bool MediaPlayer::Playing() const { return worker_ && worker_->Playing(); }

void MediaPlayer::Post(NotifyValue value) {
  // Like the device's notification message, the event comes from the queue; Open and Stop cancel queued ones.
  const unsigned generation = generation_;
  QTimer::singleShot(0, this, [this, generation, value] {
    if (generation == generation_ && OnNotify) Dispatch(OnNotify, this, value);
  });
}

void MediaPlayer::WorkerFailed(unsigned openId) {
  if (openId != openId_) return;
  failed_ = true;
  if (std::exchange(pending_, false)) Post(NotifyValue::Failure);
}

void MediaPlayer::WorkerEnded(unsigned playId) {
  if (playId == playId_ && std::exchange(pending_, false)) Post(NotifyValue::Successful);
}

}  // namespace toolkit
