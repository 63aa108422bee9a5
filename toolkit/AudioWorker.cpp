#include "toolkit/AudioWorker.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

#include "toolkit/AudioDecoder.h"

namespace toolkit {
namespace {

// How often the silent clock takes its share of the sound.
constexpr int kTickMilliseconds = 50;

}  // namespace

AudioWorker::AudioWorker() {
  clock_ = new QTimer(this);
  clock_->setTimerType(Qt::PreciseTimer);
  connect(clock_, &QTimer::timeout, this, &AudioWorker::Tick);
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
  }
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
  if (sink_) sink_->stop();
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
  Halt();
  emit Ended(playId_);
}

void AudioWorker::Fail() {
  Halt();
  emit Failed(openId_);
}

}  // namespace toolkit
