#include "sound/AudioWorker.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>

#include "sound/AudioDecoder.h"

namespace sound {
namespace {

// How often the silent clock takes its share of the sound.
constexpr int kTickMilliseconds = 50;
// How long a finished sink stays connected, playing silence, for a Play that loops the sound.
constexpr int kKeepMilliseconds = 1000;
// The longest a sound server's buffer is waited for after the last sample went to it.
constexpr int kLongestTailMilliseconds = 500;

}  // namespace

AudioWorker::AudioWorker() {
  clock_ = new QTimer(this);
  clock_->setTimerType(Qt::PreciseTimer);
  connect(clock_, &QTimer::timeout, this, &AudioWorker::Tick);
  tail_ = new QTimer(this);
  tail_->setSingleShot(true);
  tail_->setTimerType(Qt::PreciseTimer);
  connect(tail_, &QTimer::timeout, this, &AudioWorker::Finish);
  release_ = new QTimer(this);
  release_->setSingleShot(true);
  connect(release_, &QTimer::timeout, this, [this] {
    if (sink_) sink_->stop();
  });
}

AudioWorker::~AudioWorker() {
  Halt();
  delete sink_;
}

void AudioWorker::Open(const QString& path, unsigned openId) {
  Halt();
  openId_ = openId;
  // A new file may bring a new sample format: the sink is made for the file it plays.
  delete sink_;
  sink_ = nullptr;
  decoder_ = std::make_unique<AudioDecoder>();
  if (!decoder_->OpenFile(path)) {
    decoder_.reset();
    emit Failed(openId_);
    return;
  }
  connect(decoder_.get(), &AudioDecoder::Exhausted, this, &AudioWorker::AllSent, Qt::QueuedConnection);
}

void AudioWorker::Play(unsigned playId) {
  playId_ = playId;
  if (!decoder_ || decoder_->Broken()) {
    emit Failed(openId_);
    return;
  }
  if (running_) return;
  if (decoder_->Finished() && !decoder_->Rewind()) {
    Fail();
    return;
  }
  running_ = true;
  playing_ = true;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) {
    PlayInSilence();
    return;
  }
  // A sink still connected after the end goes on from the silence into the rewound file.
  if (sink_ && release_->isActive()) {
    release_->stop();
    return;
  }
  decoder_->SetPadding(true);
  if (!sink_) {
    sink_ = new QAudioSink(device, decoder_->Format(), this);
    connect(sink_, &QAudioSink::stateChanged, this, &AudioWorker::SinkStateChanged);
  }
  sink_->start(decoder_.get());
  if (sink_->error() != QAudio::NoError) PlayInSilence();
}

void AudioWorker::Stop() { Halt(); }

void AudioWorker::Halt() {
  running_ = false;
  playing_ = false;
  clock_->stop();
  tail_->stop();
  release_->stop();
  if (sink_) sink_->stop();
}

void AudioWorker::AllSent() {
  // A Stop and a Play may have come between the last read and this call.
  if (!running_ || !sink_ || !decoder_->Finished()) return;
  // The end is heard once what the sound server holds has played.
  const qint64 held = std::max<qint64>(0, sink_->bufferSize() - sink_->bytesFree());
  const qint64 ms = sink_->format().durationForBytes(static_cast<qint32>(held)) / 1000;
  tail_->start(static_cast<int>(std::min<qint64>(ms, kLongestTailMilliseconds)));
}

void AudioWorker::SinkStateChanged(QAudio::State state) {
  if (!running_) return;
  if (state == QAudio::IdleState) {
    // The sink has run dry: the file's end, its damage, or only a slow read.
    if (decoder_->Broken()) {
      Fail();
    } else if (decoder_->Finished()) {
      Finish();
    }
  } else if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
    // The device went away: the rest is played in silence.
    PlayInSilence();
  }
}

void AudioWorker::PlayInSilence() {
  decoder_->SetPadding(false);
  if (sink_) {
    sink_->disconnect(this);
    sink_->stop();
    sink_->deleteLater();
    sink_ = nullptr;
  }
  clock_->start(kTickMilliseconds);
}

void AudioWorker::Tick() {
  const QAudioFormat format = decoder_->Format();
  QByteArray share(format.bytesForDuration(kTickMilliseconds * 1000), Qt::Uninitialized);
  if (decoder_->read(share.data(), share.size()) > 0) return;
  if (decoder_->Broken()) {
    Fail();
  } else if (decoder_->Finished()) {
    Finish();
  }
}

void AudioWorker::Finish() {
  if (sink_ && sink_->state() == QAudio::ActiveState) {
    running_ = false;
    playing_ = false;
    release_->start(kKeepMilliseconds);
  } else {
    Halt();
  }
  emit Ended(playId_);
}

void AudioWorker::Fail() {
  Halt();
  emit Failed(openId_);
}

}  // namespace sound
