// The sink floor: the same window, the music decoded whole by FFmpeg (the game's sound library, linked as any
// program links FFmpeg) once at start, then looped from memory into one QAudioSink on the main thread.
#include <QApplication>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>
#include <memory>

#include "bench/floor/FloorWindow.h"
#include "sound/SoundFile.h"

namespace {

// The whole pass, read round and round without an end.
class Loop : public QIODevice {
 public:
  explicit Loop(QByteArray pcm) : pcm_(std::move(pcm)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    qint64 filled = 0;
    while (filled < maxSize) {
      const qint64 n = std::min<qint64>(maxSize - filled, pcm_.size() - at_);
      std::memcpy(data + filled, pcm_.constData() + at_, static_cast<size_t>(n));
      filled += n;
      at_ = (at_ + n) % pcm_.size();
    }
    return filled;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray pcm_;
  qint64 at_ = 0;
};

QByteArray DecodeWhole(GameSoundFile* file) {
  QByteArray pcm;
  char chunk[64 * 1024];
  for (std::int64_t n; (n = GameSoundRead(file, chunk, sizeof chunk)) > 0;) pcm.append(chunk, static_cast<qsizetype>(n));
  GameSoundClose(file);
  return pcm;
}

}  // namespace

int main(int argc, char** argv) {
  // The backend the game's own player uses.
  qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("ffmpeg"));
  QApplication application(argc, argv);
  const QByteArray path = argc > 1 ? QByteArray(argv[1]) : QByteArrayLiteral("Fon_music.wma");

  GameSoundFormat format{};
  std::unique_ptr<Loop> music;
  std::unique_ptr<QAudioSink> sink;
  if (GameSoundFile* file = GameSoundOpen(path.constData(), &format)) {
    QByteArray pcm = DecodeWhole(file);
    if (!pcm.isEmpty()) {
      music = std::make_unique<Loop>(std::move(pcm));
      QAudioFormat output;
      output.setSampleRate(format.rate);
      output.setChannelCount(format.channels);
      output.setSampleFormat(QAudioFormat::Int16);
      sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), output);
      sink->start(music.get());
    }
  }

  FloorWindow window;
  window.show();
  return application.exec();
}
