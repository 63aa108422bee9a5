/*
 * Turns PNG bytes into a QImage, or reads only their dimensions, through the C-style PngReader.
 * Decode and Size both start with OpenHeader, which checks the size on the raw bytes and again on
 * what the reader reports, then hands back a reader whose header is already read. Decode goes on
 * to allocate the image and has the pixels written straight into it. Errors found here leave as
 * Failure, and the unique_ptr destroys the reader on every way out.
 */
#include "toolkit/PngDecoder.h"

#include <QtEndian>
#include <cstring>
#include <memory>

#include "toolkit/Failure.h"
#include "toolkit/PictureLimits.h"
#include "toolkit/PngReader.h"

namespace toolkit {
namespace {

using Reader = std::unique_ptr<PngReader, decltype(&PngReaderDestroy)>;

struct Header {
  QSize size;
  bool hasAlpha = false;
};

// The message is copied into the exception's text before unwinding destroys the reader it came
// from.
void Check(const Reader& reader, int status) {
  if (status != PNG_READER_OK) {
    throw Failure(QStringLiteral("PNG error: %1").arg(QString::fromUtf8(PngReaderMessage(reader.get()))));
  }
}

// libpng's own size limit only says "Invalid IHDR data"; IHDR always comes first, so its size is read here.
void CheckDeclaredSize(const QByteArray& bytes) {
  // Signature (8 bytes), chunk length (4) and chunk name (4) make 16 bytes once the literal's own
  // terminating zero is taken off; width and height follow as two big-endian 32-bit numbers.
  static constexpr char kStart[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
  constexpr qsizetype kStartSize = sizeof kStart - 1;
  // Bytes that are too short or start differently are not refused here; the reader judges them
  // next.
  if (bytes.size() < kStartSize + 8 || std::memcmp(bytes.constData(), kStart, kStartSize) != 0) return;
  const auto* size = reinterpret_cast<const uchar*>(bytes.constData()) + kStartSize;
  CheckPictureSize(qFromBigEndian<quint32>(size), qFromBigEndian<quint32>(size + 4));
}

Reader OpenHeader(const QByteArray& bytes, Header& header) {
  CheckDeclaredSize(bytes);
  Reader reader(PngReaderCreate(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()),
                                kMaxPictureSide, kMaxPictureSide, PngDecoder::kMaxChunkBytes),
                &PngReaderDestroy);
  if (!reader) throw Failure(QStringLiteral("Not enough memory to decode a PNG picture"));
  int width = 0;
  int height = 0;
  int hasAlpha = 0;
  Check(reader, PngReaderReadHeader(reader.get(), &width, &height, &hasAlpha));
  CheckPictureSize(width, height);
  header.size = QSize(width, height);
  header.hasAlpha = hasAlpha != 0;
  return reader;
}

}  // namespace

QImage PngDecoder::Decode(const QByteArray& bytes) {
  Header header;
  Reader reader = OpenHeader(bytes, header);
  QImage image(header.size, header.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) {
    throw Failure(QStringLiteral("Not enough memory for a picture of %1 x %2")
                      .arg(header.size.width())
                      .arg(header.size.height()));
  }
  // The image's own row length goes along as the stride, so rows land where QImage expects them.
  Check(reader, PngReaderReadPixels(reader.get(), image.bits(), size_t(image.bytesPerLine())));
  return image;
}

QSize PngDecoder::Size(const QByteArray& bytes) {
  Header header;
  // The returned reader is a temporary and is destroyed at the end of this statement, with no
  // pixel read.
  OpenHeader(bytes, header);
  return header.size;
}

}  // namespace toolkit
