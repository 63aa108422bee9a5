#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace pictureloader {

// PNG pictures of every colour type, bit depth and interlacing through libpng; damaged data fails with
// "PNG error: <libpng's message>".
class PngDecoder {
 public:
  // Ancillary chunks (profiles, texts) of real pictures stay far below this.
  static constexpr size_t kMaxChunkBytes = 4 * 1024 * 1024;

  // QImage::Format_ARGB32 when the picture has alpha or a transparent colour, QImage::Format_RGB32 otherwise.
  static QImage Decode(const QByteArray& bytes);
  // The size from the chunks before the image data.
  static QSize Size(const QByteArray& bytes);
};

}  // namespace pictureloader
