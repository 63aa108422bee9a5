#include "pictureloader/PngDecoder.h"

#include <QtEndian>
#include <cstring>
#include <memory>

#include "pictureloader/Failure.h"
#include "pictureloader/PictureLimits.h"
#include "pictureloader/PngReader.h"

namespace pictureloader {
namespace {

using Reader = std::unique_ptr<PngReader, decltype(&PngReaderDestroy)>;

struct Header {
  QSize size;
  bool hasAlpha = false;
};

void Check(const Reader& reader, int status) {
  if (status != PNG_READER_OK) {
    throw Failure(QStringLiteral("PNG error: %1").arg(QString::fromUtf8(PngReaderMessage(reader.get()))));
  }
}

// libpng's own size limit only says "Invalid IHDR data"; IHDR always comes first, so its size is read here.
void CheckDeclaredSize(const QByteArray& bytes) {
  static constexpr char kStart[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
  constexpr qsizetype kStartSize = sizeof kStart - 1;
  if (bytes.size() < kStartSize + 8 || std::memcmp(bytes.constData(), kStart, kStartSize) != 0) return;
  const auto* size = reinterpret_cast<const uchar*>(bytes.constData()) + kStartSize;
  CheckPictureSize(qFromBigEndian<quint32>(size), qFromBigEndian<quint32>(size + 4));
}

// libpng only warns about an ancillary chunk longer than the chunk limit and then allocates the whole claimed
// length for some (sCAL, pCAL): a lying length of 2 GB is refused here, from the chunk headers alone.
void CheckChunkLengths(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  if (bytes.size() < 8 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0) return;  // libpng names what it is
  for (qsizetype at = 8; at + 8 <= bytes.size();) {
    const quint32 length = qFromBigEndian<quint32>(data + at);
    const char* type = reinterpret_cast<const char*>(data + at + 4);
    if (length > PngDecoder::kMaxChunkBytes && std::memcmp(type, "IDAT", 4) != 0) {
      throw Failure(QStringLiteral("PNG error: chunk data is too large"));
    }
    if (std::memcmp(type, "IEND", 4) == 0) return;
    at += 12 + qsizetype(length);
  }
}

Reader OpenHeader(const QByteArray& bytes, Header& header) {
  CheckDeclaredSize(bytes);
  CheckChunkLengths(bytes);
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
  Check(reader, PngReaderReadPixels(reader.get(), image.bits(), size_t(image.bytesPerLine())));
  return image;
}

QSize PngDecoder::Size(const QByteArray& bytes) {
  Header header;
  OpenHeader(bytes, header);
  return header.size;
}

}  // namespace pictureloader
