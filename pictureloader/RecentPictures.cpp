/*
 * Holds decoded images in one mutex-guarded list, where a hit moves to the front and overflow
 * drops the back.
 */
#include "pictureloader/RecentPictures.h"

namespace pictureloader {

QImage RecentPictures::Find(int decoder, const QByteArray& bytes) {
  const QMutexLocker lock(&mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->decoder == decoder && it->bytes == bytes) {
      entries_.splice(entries_.begin(), entries_, it);
      return entries_.front().image;
    }
  }
  return {};
}

void RecentPictures::Keep(int decoder, const QByteArray& bytes, const QImage& image) {
  const QMutexLocker lock(&mutex_);
  entries_.push_front({decoder, bytes, image});
  // Each call adds one entry, so one pop is enough: a 33rd picture leaves 32.
  if (entries_.size() > kKept) entries_.pop_back();
}

}  // namespace pictureloader
