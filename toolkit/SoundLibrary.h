#pragma once
#include <QObject>
#include <QString>
#include <atomic>

struct GameSoundPlayer;

namespace toolkit {

struct SoundPlayerFunctions;

// The sound library's player, driven on the audio thread: the library is loaded there when the first file is opened
// and the player made, so that a library that blocks or fails never holds up the windows.
class SoundLibrary : public QObject {
  Q_OBJECT
 public:
  ~SoundLibrary() override;

  // Each command carries the number of the Open or Play it answers, which the signals give back. A library that
  // cannot be loaded fails the Open.
  void Open(const QString& path, const QString& library, unsigned openId);
  void Play(unsigned playId);
  void Stop();
  // Safe from any thread.
  bool Playing() const;

  // The library beside the program; asked on the thread that runs the windows, where the program's folder is known.
  static QString Path();

 signals:
  void Ended(unsigned playId);
  void Failed(unsigned openId);

 private:
  static void PlayerEnded(void* context, unsigned playId);
  static void PlayerFailed(void* context, unsigned openId);

  const SoundPlayerFunctions* functions_ = nullptr;
  std::atomic<GameSoundPlayer*> player_{nullptr};
  unsigned openId_ = 0;
};

}  // namespace toolkit
