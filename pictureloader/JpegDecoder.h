#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace pictureloader {

// JPEG pictures (baseline and progressive) through libjpeg; damaged data fails with "JPEG error #<libjpeg code>".
class JpegDecoder {
 public:
  // A real progressive file has about ten scans; more than this many is a hostile repeat.
  static constexpr int kMaxScans = 100;
  // Well above what a picture within the size caps needs (progressive files keep 2 bytes per sample).
  static constexpr long kMaxMemory = 256L * 1024 * 1024;

  // A QImage::Format_RGB32 picture.
  static QImage Decode(const QByteArray& bytes);
  // The size from the header alone.
  static QSize Size(const QByteArray& bytes);
};

}  // namespace pictureloader
