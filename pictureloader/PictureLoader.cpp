#include "pictureloader/PictureLoader.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pictureloader/Failure.h"
#include "pictureloader/JpegDecoder.h"
#include "pictureloader/PngDecoder.h"
#include "pictureloader/RecentPictures.h"

namespace pictureloader {
namespace {

// No picture within the size caps needs a bigger file; this bounds what a stray file can make us read.
constexpr qint64 kMaxFileBytes = 128LL * 1024 * 1024;

enum class Format { Jpeg, Png };

Format FormatOf(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix();
  if (suffix.isEmpty()) throw Failure(QStringLiteral("Picture file name \"%1\" has no extension").arg(fileName));
  if (suffix.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0) return Format::Jpeg;
  if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) return Format::Png;
  throw Failure(QStringLiteral("Unknown picture file extension .%1").arg(suffix));
}

// The box adds its own full stop, so the system's text loses its trailing blanks and stops.
QString SystemErrorText(int errorNumber) {
  QString text = QString::fromLocal8Bit(std::strerror(errorNumber));
  while (!text.isEmpty() && (text.back().isSpace() || text.back() == QChar('.'))) text.chop(1);
  return text;
}

QString FullPath(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }

[[noreturn]] void CannotOpen(const QString& fileName, int errorNumber) {
  throw Failure(QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(fileName), SystemErrorText(errorNumber)));
}

[[noreturn]] void TooLarge(const QString& fileName) {
  throw Failure(QStringLiteral("Picture file \"%1\" is too large").arg(FullPath(fileName)));
}

class FileHandle {
 public:
  explicit FileHandle(int descriptor) : descriptor_(descriptor) {}
  ~FileHandle() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

QByteArray ReadWholeFile(const QString& fileName) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer before its type could be checked.
  FileHandle file(::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Descriptor() < 0) CannotOpen(fileName, errno);
  struct stat status {};
  if (::fstat(file.Descriptor(), &status) != 0) CannotOpen(fileName, errno);
  // Opening a directory read-only succeeds on Linux; it is no more a picture file than a missing one.
  if (S_ISDIR(status.st_mode)) CannotOpen(fileName, EISDIR);
  // A FIFO or a device is no picture either; the system's own word for opening a socket serves them all.
  if (!S_ISREG(status.st_mode)) CannotOpen(fileName, ENXIO);
  if (status.st_size > kMaxFileBytes) TooLarge(fileName);
  QByteArray bytes;
  bytes.reserve(qsizetype(status.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(file.Descriptor(), chunk, sizeof chunk);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw Failure(QStringLiteral("Cannot read file \"%1\". %2").arg(FullPath(fileName), SystemErrorText(errno)));
    }
    if (bytes.size() + count > kMaxFileBytes) TooLarge(fileName);
    bytes.append(chunk, count);
  }
  return bytes;
}

}  // namespace

QImage LoadPictureFile(const QString& fileName) {
  static RecentPictures recent;
  const Format format = FormatOf(fileName);  // an unknown extension fails before the file is touched
  const QByteArray bytes = ReadWholeFile(fileName);
  QImage image = recent.Find(static_cast<int>(format), bytes);
  if (image.isNull()) {
    image = DecodePicture(bytes, fileName);
    recent.Keep(static_cast<int>(format), bytes, image);
  }
  return image;
}

QImage DecodePicture(const QByteArray& bytes, const QString& fileNameForExtension) {
  return FormatOf(fileNameForExtension) == Format::Jpeg ? JpegDecoder::Decode(bytes) : PngDecoder::Decode(bytes);
}

QSize PictureSize(const QByteArray& bytes, const QString& fileNameForExtension) {
  return FormatOf(fileNameForExtension) == Format::Jpeg ? JpegDecoder::Size(bytes) : PngDecoder::Size(bytes);
}

}  // namespace pictureloader
