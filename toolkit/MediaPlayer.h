#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QThread;

namespace toolkit {

class SoundLibrary;

// Plays one sound file, telling through OnNotify when a command that asked for it has completed.
// Files that cannot be opened or played are passed over silently: no exception, no error box. The sound is decoded
// and played on a thread of its own; with no audio device the file still plays, in silence, at its own pace.
class MediaPlayer : public QObject {
  Q_OBJECT
 public:
  enum class NotifyValue { Successful, Superseded, Aborted, Failure };

  explicit MediaPlayer(QObject* parent, const QString& name = QString());
  ~MediaPlayer() override;

  void SetFileName(const QString& fileName) { fileName_ = fileName; }
  // Opens the file for playing; the audio thread is started here, not before.
  void Open();
  // Whether Open has been called (for tests).
  bool IsOpen() const { return open_; }
  // Plays from the current position, or from the start when the position is at the end.
  void Play();
  // Stops at once; asks for no notification, drops one that is queued and aborts the one Play asked for.
  void Stop();
  // On: the next Play asks for a notification when it completes (and uses the setting up). On by default.
  void SetNotify(bool on) { notify_ = on; }
  bool Notify() const { return notify_; }
  // True while the open file's sound is going out (for tests).
  bool Playing() const;

  // Raised from the event loop, never inside the call that caused it.
  std::function<void(QObject* Sender, NotifyValue Value)> OnNotify;

 private:
  void StartAudioThread();
  void Post(NotifyValue value);
  void WorkerFailed(unsigned openId);
  void WorkerEnded(unsigned playId);

  QString fileName_;
  QThread* thread_ = nullptr;
  SoundLibrary* worker_ = nullptr;
  bool open_ = false;
  bool notify_ = true;
  bool pending_ = false;  // the running Play asked for a notification
  bool failed_ = false;   // the open file cannot be played
  unsigned generation_ = 0;
  unsigned openId_ = 0;
  unsigned playId_ = 0;
};

}  // namespace toolkit
