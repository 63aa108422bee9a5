// Every still picture of the game: the files that ship beside the program and the ones stored with the windows.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QString>
#include <cctype>
#include <string>
#include <vector>

#include "core/MapLayout.h"
#include "pictureloader/PictureLoader.h"

namespace {

// Checks each picture against a table of expected facts, then checks the looks that the windows
// depend on. Each row of the table becomes one parameterised test, which looks at the file's raw
// bytes, then decodes it through Qt and through the game's own decoder and holds both results to
// the row. The remaining tests compare the compiled-in copies with their source files and measure
// pixels for the crosses, the Go plates and the backgrounds under text. They share only constant
// data, so they can run in any order. Source files are found under the path compiled in as
// GAME_SOURCE_DIR, so that tree must be there at run time.
enum class Format { Jpeg, Png };

struct PictureFile {
  const char* path;  // inside the source tree
  Format format;
  int width;
  int height;
  // Whether the decoded image has an alpha channel, not whether a pixel is really see-through.
  bool alpha;
  bool progressive;  // JPEG only
};

// Replacing a picture means updating its row, since sizes are compared exactly. Paths must still
// differ once PictureName has turned their punctuation into underscores.
const std::vector<PictureFile> kPictures = {
    {"assets/ship/map.jpg", Format::Jpeg, 945, 709, false, false},
    {"assets/ship/Palm.jpg", Format::Jpeg, 378, 503, false, true},
    {"assets/ship/Fon.jpg", Format::Jpeg, 380, 504, false, false},
    {"assets/ship/Go1.jpg", Format::Jpeg, 75, 25, false, false},
    {"assets/ship/Go2.jpg", Format::Jpeg, 75, 25, false, false},
    {"assets/ship/Go3.jpg", Format::Jpeg, 75, 25, false, false},
    {"assets/ship/cross/cross1.png", Format::Png, 43, 38, true, false},
    {"assets/ship/cross/cross2.png", Format::Png, 46, 42, true, false},
    {"assets/ship/cross/cross3.png", Format::Png, 47, 40, true, false},
    {"assets/ship/cross/cross4.png", Format::Png, 48, 41, true, false},
    {"assets/ship/cross/cross5.png", Format::Png, 48, 41, true, false},
    {"assets/ship/cross/cross6.png", Format::Png, 47, 49, true, false},
    {"assets/ship/cross/cross7.png", Format::Png, 53, 42, true, false},
    {"assets/ship/cross/cross8.png", Format::Png, 41, 36, true, false},
    {"assets/ship/cross/cross9.png", Format::Png, 49, 44, true, false},
    {"assets/ship/cross/cross10.png", Format::Png, 47, 46, true, false},
    {"assets/ship/cross/cross11.png", Format::Png, 46, 41, true, false},
    {"assets/ship/cross/cross12.png", Format::Png, 49, 49, true, false},
    {"assets/ship/cross/cross13.png", Format::Png, 42, 48, true, false},
    {"assets/ship/cross/cross14.png", Format::Png, 45, 41, true, false},
    {"assets/ship/cross/cross15.png", Format::Png, 47, 43, true, false},
    {"assets/ship/cross/cross77.png", Format::Png, 46, 40, true, false},
    {"assets/stored/parchment.jpg", Format::Jpeg, 811, 1164, false, true},
    {"assets/stored/skull.jpg", Format::Jpeg, 68, 68, false, false},
    {"assets/stored/intro_background.png", Format::Png, 1772, 2515, true, false},
    {"assets/stored/seal.png", Format::Png, 66, 65, true, false},
    {"assets/stored/go.jpg", Format::Jpeg, 75, 25, false, false},
};

QString SourcePath(const QString& relative) { return QStringLiteral(GAME_SOURCE_DIR "/") + relative; }

// An unreadable file and an empty one both give an empty array, so the file test asserts that
// there are bytes before it looks at them.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The frame marker of a JPEG: 0xC2 for a progressive picture, 0xC0 or 0xC1 for a sequential one; 0 if none.
int JpegFrameMarker(const QByteArray& bytes) {
  // Steps over the two-byte start-of-image marker; from there on, at stands on the first byte of a
  // segment.
  qsizetype at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF) return 0;
    const int marker = static_cast<unsigned char>(bytes[at + 1]);
    // C4, C8 and CC lie in the same range but do not open a frame. The frame header comes before
    // the compressed scan data, so the walk need not cross any.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return marker;
    // The length is big-endian and counts its own two bytes but not the marker's. A segment at 2
    // with length bytes 00 10 is 16 long, so the next one starts at 2 + 2 + 16 = 20.
    const int length = (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    at += 2 + length;
  }
  return 0;
}

// The area must be non-empty and lie inside the image. QRect's bottom and right are the last row
// and column inside it, hence the <=: a 75 by 25 area at the origin covers x 0 to 74 and y 0 to
// 24, 1875 pixels.
double MeanGrey(const QImage& image, const QRect& area) {
  double sum = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) sum += qGray(image.pixel(x, y));
  return sum / (area.width() * area.height());
}

class PictureFileTest : public testing::TestWithParam<PictureFile> {};

TEST_P(PictureFileTest, HasItsFormatSizeAlphaAndScanMode) {
  const PictureFile& picture = GetParam();
  const QString path = SourcePath(QString::fromLatin1(picture.path));
  const QByteArray bytes = ReadAll(path);
  ASSERT_FALSE(bytes.isEmpty()) << picture.path;

  if (picture.format == Format::Jpeg) {
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("FFD8FF"))) << picture.path;
    const int frame = JpegFrameMarker(bytes);
    // A sequential picture must be baseline: 0xC1 fails here although JpegFrameMarker reports it.
    EXPECT_EQ(frame, picture.progressive ? 0xC2 : 0xC0) << picture.path;
  } else {
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("89504E470D0A1A0A"))) << picture.path;
  }

  QImageReader reader(path);
  EXPECT_EQ(reader.format(), picture.format == Format::Jpeg ? QByteArray("jpeg") : QByteArray("png"));
  EXPECT_EQ(reader.size(), QSize(picture.width, picture.height)) << picture.path;
  const QImage viaQt = reader.read();
  ASSERT_FALSE(viaQt.isNull()) << picture.path << ": " << reader.errorString().toStdString();
  EXPECT_EQ(viaQt.hasAlphaChannel(), picture.alpha) << picture.path;

  // The game reads its pictures with its own decoders; they must take every file as Qt does.
  const QImage viaGame = pictureloader::DecodePicture(bytes, path);
  // A null QImage measures 0 by 0, so one coming back from the decoder fails this comparison.
  EXPECT_EQ(viaGame.size(), QSize(picture.width, picture.height)) << picture.path;
  EXPECT_EQ(viaGame.hasAlphaChannel(), picture.alpha) << picture.path;
}

// GoogleTest needs unique names without punctuation: assets/ship/Go1.jpg becomes
// assets_ship_Go1_jpg. The cast matters because isalnum is undefined for negative char values.
std::string PictureName(const testing::TestParamInfo<PictureFile>& info) {
  std::string name;
  for (const char* c = info.param.path; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(AllPictures, PictureFileTest, testing::ValuesIn(kPictures), PictureName);

TEST(PicturesTest, StoredPicturesAreCompiledInUnderTheirNames) {
  for (const PictureFile& picture : kPictures) {
    const QString relative = QString::fromLatin1(picture.path);
    const QString folder = QStringLiteral("assets/stored/");
    if (!relative.startsWith(folder)) continue;
    // For example, assets/stored/seal.png is looked up as :/stored/seal.png.
    const QString resource = QStringLiteral(":/stored/") + relative.mid(folder.size());
    EXPECT_EQ(ReadAll(resource), ReadAll(SourcePath(relative))) << resource.toStdString();
  }
}

TEST(PicturesTest, EachMarkerHasACrossOfItsOwnSizeThatLeavesTheCornersClear) {
  for (const game::MarkerInfo& marker : game::kMarkers) {
    const QString path = SourcePath(QStringLiteral("assets/ship/cross/cross%1.png").arg(marker.Tag));
    const QImage cross(path);
    ASSERT_FALSE(cross.isNull()) << path.toStdString();
    EXPECT_EQ(cross.size(), QSize(marker.Width, marker.Height)) << marker.Name;
    // These are the last pixel indices, not the size: a 43 by 38 cross gives 42 and 37. The fifth
    // point below is the middle of the top edge.
    const int w = cross.width() - 1, h = cross.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h), QPoint(w / 2, 0)})
      EXPECT_EQ(qAlpha(cross.pixel(corner)), 0) << marker.Name << " at " << corner.x() << "," << corner.y();
    const QColor middle = cross.pixelColor(cross.width() / 2, cross.height() / 2);
    EXPECT_EQ(middle.alpha(), 255) << marker.Name;
    EXPECT_GT(middle.red(), middle.green() + 60) << marker.Name << ": the cross is red where its strokes meet";
  }
}

TEST(PicturesTest, GoPlateIsDarkerPressedAndBrighterUnderThePointer) {
  const QRect plate(0, 0, 75, 25);
  const double pressed = MeanGrey(QImage(SourcePath(QStringLiteral("assets/ship/Go1.jpg"))), plate);
  const double normal = MeanGrey(QImage(SourcePath(QStringLiteral("assets/ship/Go2.jpg"))), plate);
  const double hover = MeanGrey(QImage(SourcePath(QStringLiteral("assets/ship/Go3.jpg"))), plate);
  // Neighbouring states must differ by more than 10 grey levels, so pressed and hover end up more
  // than 20 apart.
  EXPECT_LT(pressed + 10, normal);
  EXPECT_LT(normal + 10, hover);
  // Compares decoded pixels, so the two files need not be identical byte for byte.
  EXPECT_EQ(QImage(SourcePath(QStringLiteral("assets/stored/go.jpg"))),
            QImage(SourcePath(QStringLiteral("assets/ship/Go2.jpg"))));
}

struct TextArea {
  const char* path;
  QSize shown;  // the size the window stretches the picture to
  QRect text;   // where black text is drawn over it, in shown pixels
};

// Black text must stay readable: the picture under it is light on average and nearly free of dark ink.
TEST(PicturesTest, BackgroundsStayLightWhereTextIsDrawn) {
  const std::vector<TextArea> areas = {
      {"assets/ship/Fon.jpg", {380, 504}, QRect(32, 32, 337, 433)},
      {"assets/ship/Fon.jpg", {394, 330}, QRect(20, 20, 354, 290)},
      {"assets/ship/Palm.jpg", {378, 503}, QRect(214, 302, 163, 18)},
      {"assets/ship/Palm.jpg", {378, 503}, QRect(198, 358, 165, 25)},
      {"assets/stored/parchment.jpg", {446, 148}, QRect(20, 14, 400, 120)},
  };
  for (const TextArea& area : areas) {
    // The text rectangles are in window pixels, so the picture is stretched first, out of
    // proportion where the window does so: the 811 by 1164 parchment becomes 446 by 148.
    const QImage shown = QImage(SourcePath(QString::fromLatin1(area.path)))
                             .scaled(area.shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_FALSE(shown.isNull()) << area.path;
    EXPECT_GT(MeanGrey(shown, area.text), 185.0) << area.path;
    int dark = 0;
    for (int y = area.text.top(); y <= area.text.bottom(); ++y)
      for (int x = area.text.left(); x <= area.text.right(); ++x) dark += qGray(shown.pixel(x, y)) < 110;
    // Fewer than one pixel in fifty may be darker than 110. The 163 by 18 area has 2934 pixels,
    // and whole-number division gives a limit of 58, so 57 dark ones still pass.
    EXPECT_LT(dark, area.text.width() * area.text.height() / 50) << area.path;
  }
}

}  // namespace
