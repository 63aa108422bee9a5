#pragma once
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace toolkit {

// Work the windows' thread would otherwise do on its way to the first window, done beforehand on threads of their
// own while the application object is made: the system's font configuration is read, and picture files the create
// handlers load are read and decoded. Nothing of it can be seen: a handler still reads its file itself, at its own
// moment, and takes the decoded picture only when the file's bytes are the same (the picture loader keeps pictures by
// their bytes); a file that is missing or bad fails there as it would have. While alive, picture loads wait for the
// decoding of their file when it is still under way instead of decoding it a second time.
class StartUpWork {
 public:
  // Plain names are taken from the working directory, as the windows load them.
  explicit StartUpWork(const QStringList& pictureFiles);
  ~StartUpWork();
  StartUpWork(const StartUpWork&) = delete;
  StartUpWork& operator=(const StartUpWork&) = delete;

  // Returns once no decoding of this file is under way or still to come; at once for a file not on the list.
  static void AwaitPicture(const QString& fileName);

 private:
  void DecodePictures();
  void Await(const QString& fileName);

  const QStringList pictureFiles_;
  std::mutex mutex_;
  std::condition_variable passed_;
  qsizetype done_ = 0;  // pictures decoded (or failed) so far, in the list's order
  std::thread fonts_;
  std::thread pictures_;
};

}  // namespace toolkit
