// The second floor: the same window, the music decoded by FFmpeg (the game's sound library, linked as any program
// links FFmpeg) as it plays into one QAudioSink on the main thread.
#include <QApplication>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <memory>

#include "bench/floor/FloorWindow.h"
#include "sound/SoundFile.h"

namespace {

class Music : public QIODevice {
 public:
  explicit Music(GameSoundFile* file) : file_(file) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
  ~Music() override { GameSoundClose(file_); }
  bool isSequential() const override { return true; }
  bool Rewind() { return GameSoundRewind(file_) != 0; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override { return std::max<qint64>(0, GameSoundRead(file_, data, maxSize)); }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  GameSoundFile* file_;
};

}  // namespace

int main(int argc, char** argv) {
  // The backend the game's own player uses.
  qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("ffmpeg"));
  QApplication application(argc, argv);
  const QByteArray path = argc > 1 ? QByteArray(argv[1]) : QByteArrayLiteral("Fon_music.wma");

  GameSoundFormat format{};
  std::unique_ptr<Music> music;
  std::unique_ptr<QAudioSink> sink;
  if (GameSoundFile* file = GameSoundOpen(path.constData(), &format)) {
    music = std::make_unique<Music>(file);
    QAudioFormat pcm;
    pcm.setSampleRate(format.rate);
    pcm.setChannelCount(format.channels);
    pcm.setSampleFormat(QAudioFormat::Int16);
    sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), pcm);
    QObject::connect(sink.get(), &QAudioSink::stateChanged, [&](QAudio::State state) {
      if (state != QAudio::IdleState) return;
      sink->stop();
      if (music->Rewind()) sink->start(music.get());
    });
    sink->start(music.get());
  }

  FloorWindow window;
  window.show();
  return application.exec();
}
