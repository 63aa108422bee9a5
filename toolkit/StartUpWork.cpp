#include "toolkit/StartUpWork.h"

#include <dlfcn.h>

#include <exception>

#include "pictureloader/PictureLoader.h"

namespace toolkit {
namespace {

StartUpWork*& Current() {
  static StartUpWork* current = nullptr;
  return current;
}

// Qt's font database reads fontconfig's configuration and caches on first use, which every window with text waits
// for. fontconfig comes with Qt's GUI library; it is looked up by name, so the game needs no build setting for it.
void ReadFontConfiguration() {
  using InitFunction = int (*)();
  if (auto init = reinterpret_cast<InitFunction>(dlsym(RTLD_DEFAULT, "FcInit"))) init();
}

}  // namespace

StartUpWork::StartUpWork(const QStringList& pictureFiles) : pictureFiles_(pictureFiles) {
  Current() = this;
  fonts_ = std::thread(ReadFontConfiguration);
  pictures_ = std::thread([this] { DecodePictures(); });
}

StartUpWork::~StartUpWork() {
  fonts_.join();
  pictures_.join();
  Current() = nullptr;
}

void StartUpWork::AwaitPicture(const QString& fileName) {
  if (StartUpWork* work = Current()) work->Await(fileName);
}

void StartUpWork::DecodePictures() {
  for (const QString& file : pictureFiles_) {
    try {
      pictureloader::LoadPictureFile(file);
    } catch (const std::exception&) {
      // The create handler that loads it reports it.
    }
    const std::lock_guard lock(mutex_);
    ++done_;
    passed_.notify_all();
  }
}

void StartUpWork::Await(const QString& fileName) {
  const qsizetype index = pictureFiles_.indexOf(fileName);
  if (index < 0) return;
  std::unique_lock lock(mutex_);
  passed_.wait(lock, [&] { return done_ > index; });
}

}  // namespace toolkit
