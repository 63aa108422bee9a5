// The second floor: the same window, the music decoded by FFmpeg as it plays into one QAudioSink on the main thread.
#include <QApplication>
#include <QAudioSink>
#include <QLabel>
#include <QMediaDevices>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "toolkit/AudioDecoder.h"

int main(int argc, char** argv) {
  // The backend the game's own player uses: the decoding is FFmpeg's either way.
  qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("ffmpeg"));
  QApplication application(argc, argv);
  const QString music = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Fon_music.wma");

  toolkit::AudioDecoder decoder;
  std::unique_ptr<QAudioSink> sink;
  if (decoder.OpenFile(music)) {
    sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), decoder.Format());
    QObject::connect(sink.get(), &QAudioSink::stateChanged, [&](QAudio::State state) {
      if (state != QAudio::IdleState || !decoder.Finished()) return;
      sink->stop();
      if (decoder.Rewind()) sink->start(&decoder);
    });
    sink->start(&decoder);
  }

  QWidget window;
  window.setWindowTitle(QStringLiteral("Floor"));
  window.setFixedSize(945, 709);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Floor: one window, one label, the music in a loop"), &window));
  window.show();
  return application.exec();
}
