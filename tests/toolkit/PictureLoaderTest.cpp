#include "toolkit/PictureLoader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <random>

#include <jerror.h>
#include <unistd.h>

#include "tests/toolkit/TestPictures.h"
#include "toolkit/ErrorBox.h"

namespace {

using test_pictures::WriteFile;
using test_pictures::FailureOf;
using toolkit::LoadPictureFile;

QByteArray SmallJpeg() {
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(qRgb(10, 120, 230));
  return test_pictures::EncodeJpeg(image);
}

QByteArray RandomBytes() {
  std::mt19937 generator(20240501);
  QByteArray bytes(4096, Qt::Uninitialized);
  for (char& b : bytes) b = char(generator());
  return bytes;
}

class WorkingDirectory {
 public:
  explicit WorkingDirectory(const QString& path) : previous_(QDir::currentPath()) { QDir::setCurrent(path); }
  ~WorkingDirectory() { QDir::setCurrent(previous_); }

 private:
  QString previous_;
};

class PictureLoaderTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  QString Path(const QString& name) const { return folder_.filePath(name); }
  void Write(const QString& name, const QByteArray& bytes) const { ASSERT_TRUE(WriteFile(Path(name), bytes)); }

  QTemporaryDir folder_;
};

std::string CannotOpen(const QString& path, const char* reason) {
  return QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason).toStdString();
}

TEST_F(PictureLoaderTest, FileThatCannotBeOpenedNamesItsFullPathAndTheSystemsReason) {
  ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.jpg"));
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"missing.jpg", "No such file or directory"},
               {"folder.jpg", "Is a directory"},
               {"nowhere/missing.png", "No such file or directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = FailureOf([&] { LoadPictureFile(Path(c.name)); });
    EXPECT_EQ(message, CannotOpen(Path(c.name), c.reason));
    EXPECT_EQ(toolkit::ErrorBox::TextFor(QString::fromStdString(message)).toStdString(), message + '.');
  }
}

TEST_F(PictureLoaderTest, FileWithoutReadPermissionCannotBeOpened) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  Write("locked.jpg", SmallJpeg());
  ASSERT_TRUE(QFile::setPermissions(Path("locked.jpg"), QFile::WriteOwner));
  EXPECT_EQ(FailureOf([&] { LoadPictureFile(Path("locked.jpg")); }), CannotOpen(Path("locked.jpg"), "Permission denied"));
}

TEST_F(PictureLoaderTest, RelativeNameIsTakenFromTheWorkingDirectory) {
  Write("map.jpg", SmallJpeg());
  const WorkingDirectory inFolder(folder_.path());
  EXPECT_EQ(LoadPictureFile("map.jpg").size(), QSize(20, 10));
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
  EXPECT_EQ(toolkit::DecodePicture(png, ":/stored/seal.png").size(), QSize(7, 5));
  EXPECT_EQ(toolkit::PictureSize(SmallJpeg(), ":/stored/Go2.JPG"), QSize(20, 10));
}

TEST_F(PictureLoaderTest, UnreadableContentFails) {
  auto jpegError = [](int code) { return "JPEG error #" + std::to_string(code); };
  const std::string tooLarge = "Picture too large (65500 x 65500)";
  const struct {
    const char* name;
    QByteArray bytes;
    std::string message;
  } cases[] = {
      {"empty.jpg", QByteArray(), jpegError(JERR_INPUT_EMPTY)},
      {"noise.jpg", RandomBytes(), jpegError(JERR_NO_SOI)},
      {"picture-is-png.jpg", test_pictures::PlainPng(4, 4), jpegError(JERR_NO_SOI)},
      {"truncated.jpg", SmallJpeg().chopped(40), jpegError(JWRN_JPEG_EOF)},
      {"huge.jpg", test_pictures::WithJpegSize(SmallJpeg(), 65500, 65500), tooLarge},
      {"empty.png", QByteArray(), "PNG error: Unexpected end of data"},
      {"noise.png", RandomBytes(), "PNG error: Not a PNG file"},
      {"picture-is-jpeg.png", SmallJpeg(), "PNG error: Not a PNG file"},
      {"truncated.png", test_pictures::PlainPng(30, 30).chopped(30), "PNG error: Unexpected end of data"},
      {"huge.png", test_pictures::WithPngSize(test_pictures::PlainPng(4, 4), 65500, 65500), tooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.name, c.bytes);
    EXPECT_EQ(FailureOf([&] { LoadPictureFile(Path(c.name)); }), c.message);
  }
}

TEST_F(PictureLoaderTest, UnknownExtensionFailsBeforeTheFileIsOpened) {
  EXPECT_EQ(FailureOf([&] { LoadPictureFile(Path("missing.xyz")); }), "Unknown picture file extension .xyz");
  EXPECT_EQ(FailureOf([&] { LoadPictureFile(Path("Fon_music.wma")); }), "Unknown picture file extension .wma");
  EXPECT_EQ(FailureOf([&] { toolkit::DecodePicture(SmallJpeg(), "map.jpeg"); }),
            "Unknown picture file extension .jpeg");
  EXPECT_EQ(FailureOf([&] { toolkit::PictureSize(SmallJpeg(), "map"); }), "Picture file name \"map\" has no extension");
}

TEST_F(PictureLoaderTest, OversizedFileIsNotRead) {
  QFile file(Path("sparse.png"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(200LL * 1024 * 1024));  // sparse: costs no disk
  file.close();
  EXPECT_EQ(FailureOf([&] { LoadPictureFile(Path("sparse.png")); }),
            QStringLiteral("Picture file \"%1\" is too large").arg(Path("sparse.png")).toStdString());
}

}  // namespace
