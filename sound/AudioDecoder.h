#pragma once
#include <QAudioFormat>
#include <QIODevice>
#include <QString>

struct GameSoundFile;

namespace sound {

// A sound file read as 16-bit PCM, decoded as it is read, not all at once.
class AudioDecoder : public QIODevice {
  Q_OBJECT
 public:
  AudioDecoder();
  ~AudioDecoder() override;

  // False when the file is missing or holds no sound that can be decoded.
  bool OpenFile(const QString& path);
  // Back to the first sample, after the end as well.
  bool Rewind();
  QAudioFormat Format() const { return format_; }
  // Every sample has been read.
  bool Finished() const { return finished_; }
  // The file turned out to be damaged; nothing more comes.
  bool Broken() const { return broken_; }
  // On: past the end, reads give silence instead of nothing, so that the sink reading them keeps its stream open
  // for the next pass (a new stream starts late on some sound servers).
  void SetPadding(bool on) { padding_ = on; }

  bool isSequential() const override { return true; }

 signals:
  // With padding on, once per pass: the last sample has been read.
  void Exhausted();

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  void Release();

  QString path_;
  GameSoundFile* file_ = nullptr;
  QAudioFormat format_;
  bool finished_ = false;
  bool broken_ = false;
  bool padding_ = false;
  bool exhausted_ = false;  // Exhausted has been raised for this pass
};

}  // namespace sound
