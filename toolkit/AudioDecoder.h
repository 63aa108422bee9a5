#pragma once
#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>
#include <QString>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace toolkit {

// A sound file read as 16-bit PCM, decoded (FFmpeg) as it is read, not all at once.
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
  bool Finished() const { return finished_ && pcm_.isEmpty(); }
  // The file turned out to be damaged; nothing more comes.
  bool Broken() const { return broken_; }
  // On: past the end, reads give silence instead of nothing, so that the sink reading them keeps its stream open
  // for the next pass (a new stream starts late on some sound servers).
  void SetPadding(bool on) { padding_ = on; }

 signals:
  // With padding on, once per pass: the last sample has been read.
  void Exhausted();

 public:

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return pcm_.size() + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  // Decodes the next frame into pcm_; false at the end or on damage.
  bool DecodeMore();
  bool Convert();
  void Release();

  QString path_;
  AVFormatContext* formatContext_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  SwrContext* resampler_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  int stream_ = -1;
  QAudioFormat format_;
  QByteArray pcm_;  // decoded, not yet read
  bool draining_ = false;
  bool finished_ = false;
  bool broken_ = false;
  bool padding_ = false;
  bool exhausted_ = false;  // Exhausted has been raised for this pass
};

}  // namespace toolkit
