#pragma once
#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <list>
#include <utility>

namespace pictureloader {

// The pictures decoded last, by the bytes of their files: the same bytes read again give the same image, shared,
// without a second decode. The intro and the question window show one background, and a marker's cross is read at
// every hover. Files are still read each time, so a file that changed or went bad is seen at once.
class RecentPictures {
 public:
  // The crosses of a road, the backgrounds and the buttons fit.
  static constexpr std::size_t kKept = 32;

  // The image decoded from these bytes under this decoder, or a null image.
  QImage Find(int decoder, const QByteArray& bytes);
  void Keep(int decoder, const QByteArray& bytes, const QImage& image);

 private:
  struct Entry {
    int decoder;
    QByteArray bytes;
    QImage image;
  };
  QMutex mutex_;
  std::list<Entry> entries_;  // the last used first
};

}  // namespace pictureloader
