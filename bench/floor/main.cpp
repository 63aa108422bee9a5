// The least a Qt 6 program with the game's kind of window and music costs: one window, one label, the music looping.
#include <QApplication>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include "bench/floor/FloorWindow.h"

int main(int argc, char** argv) {
  // GStreamer plays a .wma only with plugins the game does not need; Qt's FFmpeg backend plays it as it is.
  qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("ffmpeg"));
  QApplication application(argc, argv);
  // Like the game, the music file is looked up in the working directory.
  const QString music = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Fon_music.wma");

  QAudioOutput output;
  QMediaPlayer player;
  player.setAudioOutput(&output);
  player.setSource(QUrl::fromLocalFile(QFileInfo(music).absoluteFilePath()));
  player.setLoops(QMediaPlayer::Infinite);
  player.play();

  FloorWindow window;
  window.show();
  return application.exec();
}
