/*
 * Takes the picture loader through its whole path, from a file name to a picture or a failure. The
 * extension is judged first, then the file must open as a regular file of acceptable size, and the
 * decoder chosen by the extension reads its bytes. Each fixture test writes what it needs into its
 * own temporary folder and compares complete messages, which name the file by its full path when
 * it cannot be opened. Reading unchanged content again must hand out the same pixels.
 */
#include "pictureloader/PictureLoader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <random>

#include <fcntl.h>
#include <jerror.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/toolkit/TestPictures.h"
#include "toolkit/ErrorBox.h"

namespace {

using test_pictures::WriteFile;
using test_pictures::FailureOf;
using pictureloader::DecodePicture;
using pictureloader::LoadPictureFile;
using pictureloader::PictureSize;

// Its size of 20 x 10 is what later checks look for; it differs from the 7 x 5 of the PNG files,
// so a mix-up would show.
QByteArray SmallJpeg() {
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(qRgb(10, 120, 230));
  return test_pictures::EncodeJpeg(image);
}

// Speckled, so that its scan data is long and a restart marker stands after every row of blocks.
QByteArray SpeckledJpegWithRestarts() {
  // A fixed seed keeps the picture, and with it the place of each marker, the same from run to
  // run.
  std::mt19937 generator(20240502);
  QImage image(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(generator() % 256, 90, generator() % 256));
  test_pictures::JpegOptions options;
  options.restartRows = 1;
  return test_pictures::EncodeJpeg(image, options);
}

QByteArray RandomBytes() {
  std::mt19937 generator(20240501);
  // Left unfilled because the loop below writes every byte.
  QByteArray bytes(4096, Qt::Uninitialized);
  for (char& b : bytes) b = char(generator());
  return bytes;
}

// The working directory belongs to the whole process. The destructor puts it back even when an
// assertion leaves the test early; otherwise later tests would resolve relative names in a folder
// that has been removed.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const QString& path) : previous_(QDir::currentPath()) { QDir::setCurrent(path); }
  ~WorkingDirectory() { QDir::setCurrent(previous_); }

 private:
  QString previous_;
};

class PictureLoaderTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without a usable folder.
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  QString Path(const QString& name) const { return folder_.filePath(name); }
  // An assertion in a helper ends only the helper: the calling test is marked as failed but goes
  // on.
  void Write(const QString& name, const QByteArray& bytes) const { ASSERT_TRUE(WriteFile(Path(name), bytes)); }

  QTemporaryDir folder_;
};

std::string CannotOpen(const QString& path, const char* reason) {
  return QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason).toStdString();
}

// The loader's message for the file. A load still waiting in the open after seconds (a FIFO without a writer) is
// let go by opening the other end, and reported as blocked.
std::string FailureWithoutBlocking(const QString& path) {
  // The launch policy forces a real thread. A deferred call would not start until its result was
  // fetched, and the timed wait could not watch it.
  auto load = std::async(std::launch::async, [path] { return FailureOf([&] { LoadPictureFile(path); }); });
  if (load.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return load.get();
  // Opening a FIFO for writing releases a reader that is waiting in its own open. Without
  // O_NONBLOCK this call could itself wait for a reader.
  const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
  if (writer >= 0) ::close(writer);
  // The writer has been closed again, so the released reader meets the end of the data and the
  // thread can finish.
  load.wait();
  return "(blocked in the open)";
}

TEST_F(PictureLoaderTest, FileThatCannotBeOpenedNamesItsFullPathAndTheSystemsReason) {
  ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.jpg"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.jpg")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), Path("device.png")));
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray socketPath = QFile::encodeName(Path("socket.jpg"));
  // The address holds the path in a small fixed array, so a long temporary path would overrun it
  // in the copy below. Strictly less leaves room for the closing zero, which comes from the zeroed
  // struct.
  ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
  // Binding creates the socket's entry in the folder, and the entry stays after the descriptor is
  // closed.
  ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(socket);
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"missing.jpg", "No such file or directory"},
               {"folder.jpg", "Is a directory"},
               {"nowhere/missing.png", "No such file or directory"},
               {"socket.jpg", "No such device or address"},
               // Anything else that is no regular file gets what the system says of opening a socket.
               {"pipe.jpg", "No such device or address"},
               {"device.png", "No such device or address"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Goes through the helper because opening the FIFO could wait without end; such a case then
    // fails with a clear text.
    const std::string message = FailureWithoutBlocking(Path(c.name));
    EXPECT_EQ(message, CannotOpen(Path(c.name), c.reason));
    // The error box shows the same message with a full stop added.
    EXPECT_EQ(toolkit::ErrorBox::TextFor(QString::fromStdString(message)).toStdString(), message + '.');
  }
}

TEST_F(PictureLoaderTest, FileWithoutReadPermissionCannotBeOpened) {
  // Permission bits do not hold root back, so the load would succeed and the check would mean
  // nothing.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  Write("locked.jpg", SmallJpeg());
  // Leaves only the owner's right to write. The folder can still be removed, since deleting a file
  // needs rights on the folder, not on the file.
  ASSERT_TRUE(QFile::setPermissions(Path("locked.jpg"), QFile::WriteOwner));
  EXPECT_EQ(FailureOf([&] { LoadPictureFile(Path("locked.jpg")); }), CannotOpen(Path("locked.jpg"), "Permission denied"));
}

TEST_F(PictureLoaderTest, RelativeNameIsTakenFromTheWorkingDirectory) {
  Write("map.jpg", SmallJpeg());
  const WorkingDirectory inFolder(folder_.path());
  EXPECT_EQ(LoadPictureFile("map.jpg").size(), QSize(20, 10));
  // The expected path is asked of the system, because the current directory may be spelled
  // differently from the folder's path when links are involved.
  EXPECT_EQ(FailureOf([] { LoadPictureFile("Palm.jpg"); }),
            CannotOpen(QDir::currentPath() + "/Palm.jpg", "No such file or directory"));
}

TEST_F(PictureLoaderTest, DecoderFollowsTheExtensionInAnyCase) {
  const QByteArray png = test_pictures::PlainPng(7, 5);
  Write("cross1.png", png);
  Write("CROSS2.PNG", png);
  Write("Go1.JpG", SmallJpeg());
  EXPECT_EQ(LoadPictureFile(Path("cross1.png")).size(), QSize(7, 5));
  EXPECT_EQ(LoadPictureFile(Path("CROSS2.PNG")).size(), QSize(7, 5));
  EXPECT_EQ(LoadPictureFile(Path("Go1.JpG")).size(), QSize(20, 10));
  // When the bytes are handed over, the name only selects the decoder; no file has to exist under
  // it.
  EXPECT_EQ(DecodePicture(png, ":/stored/seal.png").size(), QSize(7, 5));
  EXPECT_EQ(PictureSize(SmallJpeg(), ":/stored/Go2.JPG"), QSize(20, 10));
}

// What loading the file ends in: "picture <width> x <height>" or the failure's message.
std::string Outcome(const QString& path) {
  // Only the loader's own failure type is turned into text. Any other exception goes through and
  // fails the test.
  try {
    const QImage picture = LoadPictureFile(path);
    return QStringLiteral("picture %1 x %2").arg(picture.width()).arg(picture.height()).toStdString();
  } catch (const pictureloader::Failure& failure) {
    return failure.Message().toStdString();
  }
}

TEST_F(PictureLoaderTest, ContentEndsInAPictureOrTheDecodersMessage) {
  auto jpegError = [](int code) { return "JPEG error #" + std::to_string(code); };
  const std::string tooLarge = "Picture too large (65500 x 65500)";
  const std::string small = "picture 20 x 10";
  // Takes the bytes by value, so the source picture stays whole for the other cases.
  auto patched = [](QByteArray bytes, qsizetype at, char value) {
    bytes[at] = value;
    return bytes;
  };
  const QByteArray jpeg = SmallJpeg();
  const QByteArray speckled = SpeckledJpegWithRestarts();
  // In the JFIF case, offset 9 from the marker is the major version: two bytes of marker, two of
  // length and five of identifier come before it. The wrong restart marker turns the first one,
  // 0xD0, into 0xD5, which is out of turn. The scan cut short gets a proper end marker, so the
  // decoder meets a marker too early instead of running out of data.
  const struct {
    const char* name;
    QByteArray bytes;
    std::string outcome;
  } cases[] = {
      {"small.jpg", jpeg, small},
      // libjpeg only warns of these and decodes the whole picture.
      {"jfif-version-2.jpg", patched(jpeg, test_pictures::FindMarker(jpeg, 0xE0) + 9, 2), small},
      {"stray-bytes.jpg", QByteArray(jpeg).insert(test_pictures::FindMarker(jpeg, 0xDB), "abc"), small},
      // Warnings of lost picture data refuse the file.
      {"truncated.jpg", jpeg.chopped(40), jpegError(JWRN_JPEG_EOF)},
      {"scan-cut-before-its-end.jpg", speckled.left(speckled.size() / 2) + "\xFF\xD9", jpegError(JWRN_HIT_MARKER)},
      {"wrong-restart-marker.jpg", patched(speckled, test_pictures::FindMarker(speckled, 0xD0) + 1, char(0xD5)),
       jpegError(JWRN_MUST_RESYNC)},
      {"empty.jpg", QByteArray(), jpegError(JERR_INPUT_EMPTY)},
      {"noise.jpg", RandomBytes(), jpegError(JERR_NO_SOI)},
      {"picture-is-png.jpg", test_pictures::PlainPng(4, 4), jpegError(JERR_NO_SOI)},
      {"huge.jpg", test_pictures::WithJpegSize(jpeg, 65500, 65500), tooLarge},
      {"empty.png", QByteArray(), "PNG error: Unexpected end of data"},
      {"noise.png", RandomBytes(), "PNG error: Not a PNG file"},
      {"picture-is-jpeg.png", jpeg, "PNG error: Not a PNG file"},
      {"truncated.png", test_pictures::PlainPng(30, 30).chopped(30), "PNG error: Unexpected end of data"},
      {"huge.png", test_pictures::WithPngSize(test_pictures::PlainPng(4, 4), 65500, 65500), tooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's name is also the file's name, so its extension picks the decoder: the same noise
    // gives a different message as .jpg and as .png.
    Write(c.name, c.bytes);
    EXPECT_EQ(Outcome(Path(c.name)), c.outcome);
  }
}

TEST_F(PictureLoaderTest, TheSameFileReadAgainSharesItsPictureAndAChangedOneIsReadAfresh) {
  Write("Fon.jpg", SmallJpeg());
  const QImage first = LoadPictureFile(Path("Fon.jpg"));
  const QImage again = LoadPictureFile(Path("Fon.jpg"));
  // Copies of a QImage share their pixels, so equal addresses mean one decoding. The first picture
  // is still held, so a second decoding could not have landed at the same address.
  EXPECT_EQ(again.constBits(), first.constBits()) << "decoded twice";
  // Other bytes under the same name: the new picture.
  QImage wider(30, 3, QImage::Format_RGB32);
  // The new size of 30 x 3 cannot be mistaken for the 20 x 10 read before.
  wider.fill(Qt::darkRed);
  Write("Fon.jpg", test_pictures::EncodeJpeg(wider));
  EXPECT_EQ(LoadPictureFile(Path("Fon.jpg")).size(), QSize(30, 3));
  // A file that went bad fails, whatever was read before.
  Write("Fon.jpg", SmallJpeg().left(40));
  // An empty text would mean that nothing was thrown. Which message comes does not matter here.
  EXPECT_NE(FailureOf([&] { LoadPictureFile(Path("Fon.jpg")); }), "");
  // The same bytes under another decoder are another picture: a PNG named .jpg fails.
  const QByteArray png = test_pictures::PlainPng(7, 5);
  Write("cross1.png", png);
  EXPECT_EQ(LoadPictureFile(Path("cross1.png")).size(), QSize(7, 5));
  Write("cross1.jpg", png);
  EXPECT_NE(FailureOf([&] { LoadPictureFile(Path("cross1.jpg")); }), "");
}

TEST_F(PictureLoaderTest, UnknownExtensionFailsBeforeTheFileIsOpened) {
  // The file does not exist, so a loader that opened it first would report that it cannot be
  // opened.
  EXPECT_EQ(FailureOf([&] { LoadPictureFile(Path("missing.xyz")); }), "Unknown picture file extension .xyz");
  EXPECT_EQ(FailureOf([&] { LoadPictureFile(Path("Fon_music.wma")); }), "Unknown picture file extension .wma");
  // The spelling .jpeg is refused even though the bytes are a good JPEG: the name decides, not the
  // content.
  EXPECT_EQ(FailureOf([&] { DecodePicture(SmallJpeg(), "map.jpeg"); }),
            "Unknown picture file extension .jpeg");
  EXPECT_EQ(FailureOf([&] { PictureSize(SmallJpeg(), "map"); }), "Picture file name \"map\" has no extension");
}

TEST_F(PictureLoaderTest, OversizedFileIsNotRead) {
  QFile file(Path("sparse.png"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(200LL * 1024 * 1024));  // sparse: costs no disk
  file.close();
  // The file holds only zeros, so a loader that went on to decode it would complain of the content
  // and not of the size.
  EXPECT_EQ(FailureOf([&] { LoadPictureFile(Path("sparse.png")); }),
            QStringLiteral("Picture file \"%1\" is too large").arg(Path("sparse.png")).toStdString());
}

}  // namespace
