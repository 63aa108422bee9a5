// The animations, the music and the font of the game, checked as files: what they store, and that Qt reads them.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <set>
#include <string>
#include <vector>

#include "core/QuestionBank.h"
#include "core/Roads.h"
#include "tests/assets/AsfHeaderReader.h"
#include "tests/assets/GifBlockReader.h"
#include "tests/support/GameHarness.h"
#include "toolkit/Label.h"
#include "windows/Forms.h"
#include "windows/MapWindow.h"
#include "windows/IntroWindow.h"
#include "windows/QuestionWindow.h"
#include "windows/MessageWindow.h"

namespace {

// Checks the animations, music and font on two levels: as raw bytes, through the block readers in
// media_check, and as the result Qt gives when it decodes or loads the same file. One table of
// expected values drives the parameterised GIF tests, and further tests compare decoded frames
// with each other. The font tests gather the letters the running game shows and then ask the font
// for each one. Paths are built on GAME_SOURCE_DIR, so the result does not depend on the working
// directory.
QString SourceFile(const char* relative) { return QStringLiteral(GAME_SOURCE_DIR "/") + QLatin1String(relative); }

// A file that cannot be opened gives an empty array, just as an empty file does. A caller has to
// turn that into a failure itself, by asserting that there is data or by searching for text that
// must be present.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

struct ExpectedFrame {
  int left, top, width, height;
  // In hundredths of a second, the unit a GIF stores: 50 is half a second.
  int delayCs;
  int disposal;  // 1 leave in place, 2 restore to background
};

// The table size and the transparent index are given once for the whole animation, because each
// frame is expected to use the global colour table and the same transparent entry.
struct Animation {
  const char* name;
  const char* path;
  int width, height;
  int tableSize;
  int transparentIndex;
  std::vector<ExpectedFrame> frames;
};

// GoogleTest finds this function by the namespace of Animation, so it has to stay beside that
// type. Failure messages then show the path instead of a dump of the struct's bytes.
void PrintTo(const Animation& a, std::ostream* os) { *os << a.path; }

// The third chest frame has disposal 1, so it is still on the canvas when the 1 by 1 fourth frame
// is drawn over it. That is how the decoded fourth frame can equal the third.
const std::vector<Animation> kAnimations = {
    {"pirate", "assets/stored/pirate.gif", 67, 147, 256, 255,
     {{0, 0, 67, 147, 50, 2}, {0, 0, 67, 147, 50, 2}, {0, 0, 67, 147, 50, 2}, {0, 0, 67, 147, 50, 1}}},
    {"chest", "assets/stored/chest.gif", 115, 113, 256, 40,
     {{0, 0, 115, 113, 10, 2}, {0, 0, 115, 113, 10, 2}, {0, 0, 115, 113, 44, 1}, {0, 0, 1, 1, 10, 2}}},
};

class AnimationFileTest : public testing::TestWithParam<Animation> {};

TEST_P(AnimationFileTest, StoresExactlyItsFrameTable) {
  const Animation& want = GetParam();
  const QByteArray data = ReadAll(SourceFile(want.path));
  ASSERT_FALSE(data.isEmpty()) << want.path;
  const auto gif = media_check::ReadGifBlocks(data);
  ASSERT_TRUE(gif.has_value()) << "not a well-formed GIF";
  EXPECT_EQ(gif->version, QByteArray("GIF89a"));
  EXPECT_EQ(gif->width, want.width);
  EXPECT_EQ(gif->height, want.height);
  EXPECT_EQ(gif->globalTableSize, want.tableSize);
  // The next line dereferences the optional, so a missing block has to end the test here. A stored
  // count of 0 means endless repetition.
  ASSERT_TRUE(gif->loopCount.has_value()) << "no NETSCAPE2.0 loop block";
  EXPECT_EQ(*gif->loopCount, 0) << "loops forever";
  EXPECT_TRUE(gif->trailerFound);
  // Equal lengths keep gif->frames[i] in range in the loop below, which counts by the expected
  // frames.
  ASSERT_EQ(gif->frames.size(), want.frames.size());
  for (size_t i = 0; i < want.frames.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i + 1);
    const media_check::GifFrameBlock& got = gif->frames[i];
    const ExpectedFrame& f = want.frames[i];
    EXPECT_EQ(got.left, f.left);
    EXPECT_EQ(got.top, f.top);
    EXPECT_EQ(got.width, f.width);
    EXPECT_EQ(got.height, f.height);
    EXPECT_FALSE(got.localTable);
    // Delay, disposal and transparent index are stored in the frame's graphic control extension,
    // so the three checks after this one mean something only if the frame has one.
    ASSERT_TRUE(got.hasControl);
    EXPECT_EQ(got.delayCs, f.delayCs);
    EXPECT_EQ(got.disposal, f.disposal);
    EXPECT_EQ(got.transparentIndex, want.transparentIndex);
  }
}

// Each read() gives the next frame already composed on the full canvas. The fourth chest frame is
// therefore expected at 115 by 113 here, although its own block covers a single pixel. The corners
// tested are the two upper ones.
TEST_P(AnimationFileTest, QtDecodesEveryFrameOnTheWholeScreenWithTransparentCorners) {
  const Animation& want = GetParam();
  QImageReader reader(SourceFile(want.path));
  ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
  EXPECT_EQ(reader.imageCount(), int(want.frames.size()));
  EXPECT_TRUE(reader.supportsAnimation());
  for (size_t i = 0; i < want.frames.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i + 1);
    const QImage frame = reader.read();
    ASSERT_FALSE(frame.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(frame.size(), QSize(want.width, want.height));
    EXPECT_TRUE(frame.hasAlphaChannel());
    EXPECT_EQ(qAlpha(frame.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(frame.pixel(want.width - 1, 0)), 0);
  }
}

// The lambda supplies the last part of each test name, such as "pirate". Names have to be unique
// and made of letters, digits and underscores, which limits what the table may use as a name.
INSTANTIATE_TEST_SUITE_P(Media, AnimationFileTest, testing::ValuesIn(kAnimations),
                         [](const testing::TestParamInfo<Animation>& info) { return std::string(info.param.name); });

// read() returns a null image after the last frame and also on an error, so a damaged file just
// gives a shorter list. Callers assert the frame count for this reason. Converting to one format
// lets frames be compared by their pixels.
std::vector<QImage> DecodedFrames(const char* path) {
  QImageReader reader(SourceFile(path));
  std::vector<QImage> frames;
  for (QImage image = reader.read(); !image.isNull(); image = reader.read())
    frames.push_back(image.convertToFormat(QImage::Format_ARGB32));
  return frames;
}

// Adds 1 for each pixel whose alpha is exactly 255; partly transparent pixels do not count.
int OpaquePixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) == 255;
  return n;
}

TEST(PirateAnimation, EveryFrameIsAFigureInANewPose) {
  const std::vector<QImage> frames = DecodedFrames("assets/stored/pirate.gif");
  ASSERT_EQ(frames.size(), 4u);
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i + 1);
    // A figure fills a good part of the picture, never all of it.
    const int opaque = OpaquePixels(frames[i]);
    // The picture has 67 * 147 = 9849 pixels, and integer division gives the limits 1969 and 7386.
    // A frame passes with 1970 to 7385 opaque pixels.
    EXPECT_GT(opaque, 67 * 147 / 5);
    EXPECT_LT(opaque, 67 * 147 * 3 / 4);
    // The remainder wraps the last frame round to the first, so the step from frame 4 back to
    // frame 1 has to show a change too.
    EXPECT_TRUE(frames[i] != frames[(i + 1) % frames.size()]);
  }
}

TEST(ChestAnimation, OpensAndItsLastFrameAddsNothing) {
  const std::vector<QImage> frames = DecodedFrames("assets/stored/chest.gif");
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_TRUE(frames[0] != frames[1]);
  EXPECT_TRUE(frames[1] != frames[2]);
  // The open lid reaches higher than the closed one: more of the picture is covered.
  EXPECT_GT(OpaquePixels(frames[2]), OpaquePixels(frames[0]));
  EXPECT_TRUE(frames[3] == frames[2]);
}

TEST(Music, IsWindowsMediaAudioOfTheRightLength) {
  const QByteArray data = ReadAll(SourceFile("assets/ship/Fon_music.wma"));
  ASSERT_FALSE(data.isEmpty());
  EXPECT_EQ(data.left(16), media_check::AsfHeaderGuid());
  // 30 to 90 seconds at 96 to 128 kbit/s, with room for the container.
  EXPECT_GT(data.size(), 300 * 1024);
  // At 96 kbit/s, 30 seconds take 360,000 bytes; at 128 kbit/s, 90 seconds take 1,440,000. The
  // limits of 307,200 and 1,638,400 bytes leave a margin on both sides.
  EXPECT_LT(data.size(), 1600 * 1024);
  const auto header = media_check::ReadAsfHeader(data);
  ASSERT_TRUE(header.has_value());
  EXPECT_GE(header->playSeconds, 30.0);
  EXPECT_LE(header->playSeconds, 90.0);
  // Exactly one stream makes streams[0] valid and leaves no place for a second track.
  ASSERT_EQ(header->streams.size(), 1u);
  const media_check::AsfStream& audio = header->streams[0];
  EXPECT_TRUE(audio.audio);
  EXPECT_EQ(audio.formatTag, 0x0161);
  EXPECT_EQ(audio.sampleRate, 44100);
  EXPECT_GE(audio.channels, 1);
  EXPECT_LE(audio.channels, 2);
}

TEST(Music, HeaderReaderRefusesWhatIsNoAsf) {
  EXPECT_FALSE(media_check::ReadAsfHeader(QByteArray("RIFF....WAVEfmt ")).has_value());
  QByteArray cut = ReadAll(SourceFile("assets/ship/Fon_music.wma")).left(64);
  // Without this check a missing file would give an empty array, and the refusal below would say
  // nothing about a header that is cut short.
  ASSERT_EQ(cut.size(), 64);
  EXPECT_FALSE(media_check::ReadAsfHeader(cut).has_value());
}

TEST(GifBlocks, ReaderRefusesCutAndForeignData) {
  const QByteArray whole = ReadAll(SourceFile("assets/stored/chest.gif"));
  ASSERT_FALSE(whole.isEmpty());
  // The first half still starts as a proper GIF, so it must be refused for ending too early; the
  // PNG bytes on the next line must be refused for their signature.
  EXPECT_FALSE(media_check::ReadGifBlocks(whole.left(whole.size() / 2)).has_value());
  EXPECT_FALSE(media_check::ReadGifBlocks(QByteArray("\x89PNG\r\n\x1a\n0000000000")).has_value());
}

// What the game shows, so that a new text cannot bring in a letter the font lacks: captions, bank, notice.
std::set<char32_t> LettersOfTheShownTexts() {
  GameHarness harness;
  // The message boxes and the four forms are read after the start, and the harness stays alive
  // until the function returns.
  harness.Start();
  QStringList texts = harness.boxes;
  EXPECT_FALSE(texts.isEmpty()) << "the music notice";
  for (QWidget* window : std::initializer_list<QWidget*>{Form1, Form2, Form3, Form4}) {
    // findChildren searches the whole tree below the window, so labels nested in other widgets are
    // included, whether they are visible or not.
    for (const toolkit::Label* label : window->findChildren<toolkit::Label*>()) texts.append(label->Caption());
  }
  for (int road = 1; road <= game::kRoadCount; ++road) {
    for (int step = 1; step <= game::StepsOfRoad(road); ++step) {
      for (int variant = 1; variant <= game::kVariantsPerStep; ++variant) {
        const game::QuestionEntry* entry = game::LookupEntry(road, step, variant);
        texts.append(QString::fromLatin1(entry->Text));
        for (const char* option : entry->Options) texts.append(QString::fromLatin1(option));
      }
    }
  }
  std::set<char32_t> letters;
  for (const QString& text : texts) {
    // UCS-4 joins surrogate pairs into one code point, so each element is a whole character. Line
    // breaks are left out because they need no glyph.
    for (char32_t c : text.toUcs4()) {
      if (c != U'\r' && c != U'\n') letters.insert(c);
    }
  }
  return letters;
}

// Registers the font before each test and removes it afterwards, so that no test relies on a
// registration left by another.
class GameFont : public testing::Test {
 protected:
  void SetUp() override {
    id_ = QFontDatabase::addApplicationFont(path_);
    ASSERT_GE(id_, 0) << "Qt refuses the font";
  }
  void TearDown() override {
    // TearDown runs even after the assertion in SetUp has failed. The id is then -1, and there is
    // nothing to remove.
    if (id_ >= 0) QFontDatabase::removeApplicationFont(id_);
  }
  const QString path_ = SourceFile("assets/ship/MTCORSVA.TTF");
  const QString family_ = QStringLiteral("Monotype Corsiva");
  int id_ = -1;
};

TEST_F(GameFont, IsTheFamilyTheLabelsAskFor) {
  // The first check asks what this very file provides, the second whether the family can be found
  // in the general list by its name.
  EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id_).contains(family_));
  EXPECT_TRUE(QFontDatabase::families().contains(family_));
  const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family_);
  EXPECT_TRUE(systems.contains(QFontDatabase::Latin));
  EXPECT_TRUE(systems.contains(QFontDatabase::Cyrillic));
}

TEST_F(GameFont, IsAnUprightTrueTypeFaceWithEveryLetterOfTheTexts) {
  // Loads the face straight from the file at 32 pixels, without a lookup by family, so no other
  // installed font can answer in its place.
  const QRawFont raw(path_, 32);
  ASSERT_TRUE(raw.isValid());
  EXPECT_EQ(raw.familyName(), family_);
  EXPECT_EQ(raw.style(), QFont::StyleNormal);
  EXPECT_EQ(raw.weight(), int(QFont::Normal));
  EXPECT_FALSE(raw.fontTable("glyf").isEmpty()) << "TrueType outlines";
  // Table tags have four characters, so the blank after CFF is part of the name. An absent table
  // is returned as an empty array.
  EXPECT_TRUE(raw.fontTable("CFF ").isEmpty());
  const std::set<char32_t> letters = LettersOfTheShownTexts();
  ASSERT_FALSE(letters.empty());
  // EXPECT lets the loop go on, so a single run lists all the missing letters by their hexadecimal
  // code points.
  for (char32_t c : letters) EXPECT_TRUE(raw.supportsCharacter(c)) << "U+" << std::hex << int(c);
}

TEST(GameFontFile, ShipsWithItsLicence) {
  const QByteArray licence = ReadAll(SourceFile("assets/ship/MTCORSVA.LICENSE.txt"));
  EXPECT_TRUE(licence.contains("GNU AFFERO GENERAL PUBLIC LICENSE"));
  EXPECT_TRUE(licence.contains("As a special exception"));
  EXPECT_TRUE(licence.contains("Z003"));
}

}  // namespace
