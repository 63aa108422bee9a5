#pragma once
#include <QAudio>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

class QAudioSink;
class QTimer;

namespace sound {

class AudioDecoder;

// Plays one decoded file through Qt's audio sink, on the thread that made it (the program's audio thread). With no
// audio device it plays in silence at the file's own pace, so that its end still comes.
class AudioWorker : public QObject {
  Q_OBJECT
 public:
  AudioWorker();
  ~AudioWorker() override;

  // Each command carries the number of the Open or Play it answers, which the signals give back.
  void Open(const QString& path, unsigned openId);
  void Play(unsigned playId);
  void Stop();
  // Safe from any thread.
  bool Playing() const { return playing_.load(); }

 signals:
  void Ended(unsigned playId);
  void Failed(unsigned openId);

 private:
  void SinkStateChanged(QAudio::State state);
  void PlayInSilence();
  void Tick();
  void Halt();
  void AllSent();
  void Finish();
  void Fail();

  std::unique_ptr<AudioDecoder> decoder_;
  QAudioSink* sink_ = nullptr;
  QTimer* clock_ = nullptr;
  QTimer* tail_ = nullptr;     // the end of what the sound server still holds
  QTimer* release_ = nullptr;  // closes the sound server's stream when no Play follows the end
  unsigned openId_ = 0;
  unsigned playId_ = 0;
  bool running_ = false;
  std::atomic<bool> playing_{false};
};

}  // namespace sound
