/*
 * Turns JPEG bytes into a 32-bit QImage, or reads only their dimensions, by driving the C reader
 * from JpegReader.h. Both entry points go through OpenHeader, which creates the reader and checks
 * the size; Decode then allocates the image and has the reader fill it. Check turns failing status
 * codes into Failure exceptions, and the unique_ptr destroys the reader when one is thrown.
 */
#include "pictureloader/JpegDecoder.h"

#include <memory>

#include "pictureloader/Failure.h"
#include "pictureloader/JpegReader.h"
#include "pictureloader/PictureLimits.h"

namespace pictureloader {
namespace {

using Reader = std::unique_ptr<JpegReader, decltype(&JpegReaderDestroy)>;

void Check(const Reader& reader, int status) {
  switch (status) {
    case JPEG_READER_OK:
      return;
    case JPEG_READER_TOO_MANY_SCANS:
      throw Failure(QStringLiteral("JPEG error: more than %1 scans").arg(JpegDecoder::kMaxScans));
    default:
      throw Failure(QStringLiteral("JPEG error #%1").arg(JpegReaderMessageCode(reader.get())));
  }
}

// The reader works on the caller's bytes, so they must outlive it; size is set only on success.
Reader OpenHeader(const QByteArray& bytes, QSize& size) {
  Reader reader(JpegReaderCreate(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()),
                                 JpegDecoder::kMaxMemory, JpegDecoder::kMaxScans),
                &JpegReaderDestroy);
  if (!reader) throw Failure(QStringLiteral("Not enough memory to decode a JPEG picture"));
  int width = 0;
  int height = 0;
  Check(reader, JpegReaderReadHeader(reader.get(), &width, &height));
  CheckPictureSize(width, height);
  size = QSize(width, height);
  return reader;
}

// Adobe writes CMYK inverted, so each channel times K is already the RGB value.
void ConvertInvertedCmyk(QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x, ++pixel) {
      const auto* cmyk = reinterpret_cast<const uchar*>(pixel);
      // The pixel is converted in place, its four bytes read before the assignment: channel 200
      // with K 128 gives 200 * 128 / 255 = 100.
      const int k = cmyk[3];
      *pixel = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
    }
  }
}

}  // namespace

QImage JpegDecoder::Decode(const QByteArray& bytes) {
  QSize size;
  Reader reader = OpenHeader(bytes, size);
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) {
    throw Failure(QStringLiteral("Not enough memory for a picture of %1 x %2").arg(size.width()).arg(size.height()));
  }
  int cmyk = 0;
  // Rows land directly in the image's memory, hence its own stride.
  Check(reader, JpegReaderReadPixels(reader.get(), image.bits(), size_t(image.bytesPerLine()), &cmyk));
  if (cmyk) ConvertInvertedCmyk(image);
  return image;
}

QSize JpegDecoder::Size(const QByteArray& bytes) {
  QSize size;
  // The returned reader is a temporary, destroyed as this statement ends.
  OpenHeader(bytes, size);
  return size;
}

}  // namespace pictureloader
