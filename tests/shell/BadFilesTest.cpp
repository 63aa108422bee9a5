// Every file the game reads, spoiled in every way: each shows what it must at the moment it is asked for, and a
// whole game still plays to its end with status 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

// clang-format off
#include <stdio.h>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "core/MapLayout.h"
#include "tests/support/GameHarness.h"
#include "toolkit/Application.h"
#include "toolkit/ErrorBox.h"
#include "pictureloader/Failure.h"
#include "toolkit/MediaPlayer.h"
#include "pictureloader/PictureLoader.h"
#include "toolkit/ProgramFolder.h"
#include "windows/Forms.h"
#include "windows/MapWindow.h"
#include "windows/IntroWindow.h"
#include "windows/QuestionWindow.h"
#include "windows/MessageWindow.h"

namespace {

enum class Spoil { Missing, Empty, Truncated, RandomBytes, OtherFormat, Directory };

const char* SpoilName(Spoil spoil) {
  switch (spoil) {
    case Spoil::Missing: return "Missing";
    case Spoil::Empty: return "Empty";
    case Spoil::Truncated: return "Truncated";
    case Spoil::RandomBytes: return "RandomBytes";
    case Spoil::OtherFormat: return "OtherFormat";
    case Spoil::Directory: return "Directory";
  }
  return "";
}

const QString kMusicNotice = QString::fromUtf8("В полной версии игры присутствует фоновая музыка");
const QString kFace = QStringLiteral("Monotype Corsiva");

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

// Where a file cut "in the middle" is cut: inside the picture data, so the headers stay whole.
qsizetype MiddleOfPictureData(const QByteArray& bytes, const QString& name) {
  if (name.endsWith(QLatin1String(".jpg"))) {
    const qsizetype scan = bytes.indexOf("\xFF\xDA");
    if (scan >= 0) {
      const qsizetype data = scan + 2 + ((uchar(bytes[scan + 2]) << 8) | uchar(bytes[scan + 3]));
      return data + (bytes.size() - data) / 2;
    }
  } else if (name.endsWith(QLatin1String(".png"))) {
    const qsizetype idat = bytes.indexOf("IDAT");
    if (idat >= 4) {
      const qsizetype length = qsizetype((uchar(bytes[idat - 4]) << 24) | (uchar(bytes[idat - 3]) << 16) |
                                         (uchar(bytes[idat - 2]) << 8) | uchar(bytes[idat - 1]));
      return idat + 4 + length / 2;
    }
  }
  return bytes.size() / 2;
}

// Bytes that start with no picture's signature, the same for a name in every run.
QByteArray RandomBytes(const QString& name, qsizetype size) {
  std::mt19937 random(static_cast<unsigned>(qHash(name, 0)));
  QByteArray bytes(size, Qt::Uninitialized);
  for (char& byte : bytes) byte = char(random() & 0xFF);
  bytes[0] = 'x';
  return bytes;
}

// A good file of the other kind under this name: PNG bytes for a JPEG name and JPEG bytes for everything else.
QByteArray OtherFormat(const QString& folder, const QString& name) {
  return ReadAll(folder + (name.endsWith(QLatin1String(".jpg")) ? QStringLiteral("/cross/cross1.png")
                                                                 : QStringLiteral("/Go1.jpg")));
}

void SpoilFile(const QString& folder, const QString& name, Spoil spoil) {
  const QString path = folder + QLatin1Char('/') + name;
  const QByteArray good = ReadAll(path);
  ASSERT_FALSE(good.isEmpty()) << "the game's copy lacks " << name.toStdString();
  switch (spoil) {
    case Spoil::Missing:
      ASSERT_TRUE(QFile::remove(path));
      break;
    case Spoil::Empty:
      WriteAll(path, {});
      break;
    case Spoil::Truncated:
      WriteAll(path, good.left(MiddleOfPictureData(good, name)));
      break;
    case Spoil::RandomBytes:
      WriteAll(path, RandomBytes(name, good.size()));
      break;
    case Spoil::OtherFormat:
      WriteAll(path, OtherFormat(folder, name));
      break;
    case Spoil::Directory:
      ASSERT_TRUE(QFile::remove(path));
      ASSERT_TRUE(QDir().mkdir(path));
      break;
  }
}

QString CannotOpen(const QString& path, int error) {
  return QStringLiteral("Cannot open file \"%1\". %2.").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// The libjpeg message a spoiled JPEG must stop at.
int JpegCode(Spoil spoil) {
  switch (spoil) {
    case Spoil::Empty: return JERR_INPUT_EMPTY;
    case Spoil::Truncated: return JWRN_JPEG_EOF;
    default: return JERR_NO_SOI;  // random bytes and a PNG do not start as a JPEG does
  }
}

// The error box's text for a spoiled picture at this full path.
QString PictureBox(const QString& path, Spoil spoil) {
  if (spoil == Spoil::Missing) return CannotOpen(path, ENOENT);
  if (spoil == Spoil::Directory) return CannotOpen(path, EISDIR);
  if (path.endsWith(QLatin1String(".jpg"))) return QStringLiteral("JPEG error #%1.").arg(JpegCode(spoil));
  // libpng's wording is its own: the box must carry the loader's message for this very file.
  try {
    pictureloader::LoadPictureFile(path);
  } catch (const pictureloader::Failure& failure) {
    return failure.Message().startsWith(QLatin1String("PNG error: ")) ? toolkit::ErrorBox::TextFor(failure.Message())
                                                                       : QStringLiteral("(not a PNG error)");
  }
  return QStringLiteral("(the spoiled picture loads)");
}

QString Quoted(const QStringList& boxes) { return boxes.isEmpty() ? QStringLiteral("[]") : "[" + boxes.join("] [") + "]"; }

// Collects what differs from the expectation; printed when the program ends.
struct Checks {
  QStringList failures;
  void Boxes(const char* moment, const QStringList& got, const QStringList& want) {
    if (got != want) failures << QStringLiteral("%1: boxes %2, want %3").arg(moment, Quoted(got), Quoted(want));
  }
  void That(bool ok, const char* what) {
    if (!ok) failures << QString::fromLatin1(what);
  }
  // When the program ends, every box after the mark must be this text (the file asked for again), then the verdict.
  void PrintAtEnd(GameHarness& harness, qsizetype mark, const QString& box) {
    harness.atEnd = [this, &harness, mark, box] {
      for (const QString& later : harness.boxes.mid(mark)) {
        if (later != box) failures << QStringLiteral("later box [%1]").arg(later);
      }
      std::fprintf(stderr, "CHECKS %s\n", failures.isEmpty() ? "ok" : failures.join("; ").toUtf8().constData());
    };
  }
};

QStringList Since(const GameHarness& harness, qsizetype from) { return harness.boxes.mid(from); }

// Plays every step left with right answers and claims the treasure; the won message ends the program.
void PlayToTheEnd(GameHarness& harness) {
  while (harness.ShownStepMarker()) {
    harness.WalkToNextStep();
    if (!Form3->isVisible()) return;
    harness.Answer(true);
    toolkit::Application::ProcessMessages();
  }
  harness.ClaimTreasure();
  for (int i = 0; i < 100; ++i) toolkit::Application::ProcessMessages();
}

// Moves on with right answers until the marker is on show (the treasure is on show from the road's choice on).
void PlayUntilShown(GameHarness& harness, QWidget* marker) {
  while (!marker->isVisibleTo(Form1) && harness.ShownStepMarker()) {
    harness.WalkToNextStep();
    harness.Answer(true);
    toolkit::Application::ProcessMessages();
  }
}

// Puts the pointer on a part of the control that nothing covers (the pirate may stand over a marker), as a player
// would; false when every part is covered.
bool PointAtUncovered(QWidget* control) {
  toolkit::Application::ProcessMessages();  // a window just moved settles first
  for (int y = 0; y < control->height(); y += 3) {
    for (int x = 0; x < control->width(); x += 3) {
      const QPoint global = control->mapToGlobal(QPoint(x, y));
      if (QApplication::widgetAt(global) == control) {
        QCursor::setPos(global);
        GameHarness::RunIdle();
        return true;
      }
    }
  }
  return false;
}

// Gives the player time to find out whether the file plays: a spoiled file fails at its first frames.
bool PlaysAfterAWhile() {
  for (int i = 0; i < 50; ++i) {
    toolkit::Application::ProcessMessages();
    QThread::msleep(20);
  }
  return Form1->MediaPlayer1->Playing();
}

struct BadFile {
  const char* name;  // relative to the game's folder
  Spoil spoil;
  friend void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name << " " << SpoilName(bad.spoil); }
};

void PlayWith(const BadFile& bad) {
  const QString name = QString::fromLatin1(bad.name);
  const bool music = name == QLatin1String("Fon_music.wma");
  const bool font = name == QLatin1String("MTCORSVA.TTF");
  const bool absent = bad.spoil == Spoil::Missing || bad.spoil == Spoil::Directory;
  GameHarness harness({.keepMusic = music, .prepare = [&](const QString& folder) { SpoilFile(folder, name, bad.spoil); }});
  Checks checks;  // the program ends inside this function, so the checks outlive every handler
  harness.ReportAtEnd();
  const QString path = harness.Folder() + QLatin1Char('/') + name;
  const QString box = music || font ? QString() : PictureBox(path, bad.spoil);

  harness.Start();
  checks.PrintAtEnd(harness, 0, QStringLiteral("(a start-up box)"));
  QStringList atStart{kMusicNotice};
  if (name == QLatin1String("map.jpg")) atStart = {box, kMusicNotice};
  if (name == QLatin1String("Palm.jpg")) atStart = {kMusicNotice, box};
  if (name == QLatin1String("Fon.jpg")) atStart = {kMusicNotice, box, box};  // the intro's and the question's
  if (music) atStart = absent ? QStringList{kMusicNotice} : QStringList{};
  checks.Boxes("start-up", harness.boxes, atStart);
  const qsizetype afterStart = harness.boxes.size();
  if (name == QLatin1String("Palm.jpg")) checks.That(!Form2->Img13->HasPicture(), "the story's picture was tried");
  // A file cut in the middle keeps its header and its first half, which plays as any playable file; every other
  // spoiled file plays nothing. None says anything.
  if (music && !absent) {
    const bool plays = bad.spoil == Spoil::Truncated;
    checks.That(PlaysAfterAWhile() == plays, plays ? "the first half of the music does not play" : "the spoiled music plays");
  }
  if (font) {
    checks.That(!QFontDatabase::families().contains(kFace), "the spoiled font was registered");
    checks.That(QFontInfo(Form2->ElLabel1->font()).family() != kFace, "the story label got the spoiled face");
  }

  if (name.startsWith(QLatin1String("Go"))) {
    const QStringList one{box};
    if (name == QLatin1String("Go3.jpg")) {
      harness.PointAt(Form2->Img14);
      checks.Boxes("entering Go", Since(harness, afterStart), one);
      GameHarness::Press(Form2->Img14);
      GameHarness::Release(Form2->Img14);
      checks.Boxes("releasing Go", Since(harness, afterStart), {box, box});
    } else if (name == QLatin1String("Go2.jpg")) {
      harness.PointAt(Form2->Img14);
      harness.PointAt(Form2->Img16);
      checks.Boxes("leaving Go", Since(harness, afterStart), one);
    } else {
      harness.PointAt(Form2->Img14);
      GameHarness::Press(Form2->Img14);
      checks.Boxes("pressing Go", Since(harness, afterStart), one);
      GameHarness::Release(Form2->Img14);
    }
  }

  const game::MarkerInfo* info = nullptr;
  for (const game::MarkerInfo& m : game::kMarkers) {
    if (name == QStringLiteral("cross/cross%1.png").arg(m.Tag)) info = &m;
  }
  const int road = info && info->Road ? info->Road : 1;
  harness.ChooseRoad(road);
  if (info) {
    TImg1* marker = Form1->Markers[std::size_t(info - game::kMarkers.data())];
    PlayUntilShown(harness, marker);
    checks.That(marker->isVisibleTo(Form1), "the marker never came on show");
    const qsizetype before = harness.boxes.size();
    checks.That(PointAtUncovered(marker), "the marker is wholly covered");
    checks.Boxes("hovering the marker", Since(harness, before), absent ? QStringList{} : QStringList{box});
    checks.That(!marker->HasPicture(), "the marker shows a spoiled cross");
    harness.PointAt(Form1->Image1);
  }
  // Whatever comes later is this same file asked for again, and nothing else.
  checks.PrintAtEnd(harness, harness.boxes.size(), box);
  PlayToTheEnd(harness);
}

std::vector<BadFile> AllBadFiles() {
  std::vector<std::string> names = {"map.jpg", "Palm.jpg", "Fon.jpg", "Go1.jpg", "Go2.jpg", "Go3.jpg", "Fon_music.wma",
                                    "MTCORSVA.TTF"};
  for (const game::MarkerInfo& m : game::kMarkers) names.push_back("cross/cross" + std::to_string(m.Tag) + ".png");
  static std::vector<std::string> kept;
  kept = names;
  std::vector<BadFile> cases;
  for (const std::string& n : kept) {
    for (Spoil s : {Spoil::Missing, Spoil::Empty, Spoil::Truncated, Spoil::RandomBytes, Spoil::OtherFormat,
                    Spoil::Directory}) {
      cases.push_back({n.c_str(), s});
    }
  }
  return cases;
}

class BadFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, ShowWhatTheyMustAndTheGameStillEnds) {
  EXPECT_EXIT(PlayWith(GetParam()), testing::ExitedWithCode(0), "CHECKS ok\nSUMMARY messages=(WellDone,)+Won road=");
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryWay, BadFiles, testing::ValuesIn(AllBadFiles()),
                         [](const testing::TestParamInfo<BadFile>& info) {
                           std::string name = std::string(info.param.name) + "_" + SpoilName(info.param.spoil);
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace

namespace {

// Started from another folder: the plain names are looked up there and fail; the font and crosses still load.
void PlayFromAnotherFolder() {
  GameHarness harness(GameHarness::Options{}, QStringLiteral("game"));
  Checks checks;
  harness.ReportAtEnd();
  // Inside the harness's scratch folder, which goes when the program ends.
  const QString elsewhere = harness.Scratch() + QStringLiteral("/elsewhere");
  QDir().mkpath(elsewhere);
  QDir::setCurrent(elsewhere);
  const QString cwd = QDir::currentPath();
  auto missing = [&](const char* name) { return CannotOpen(cwd + QLatin1Char('/') + QLatin1String(name), ENOENT); };
  harness.Start();
  checks.PrintAtEnd(harness, 0, QStringLiteral("(a start-up box)"));
  checks.Boxes("start-up", harness.boxes,
               {missing("map.jpg"), kMusicNotice, missing("Palm.jpg"), missing("Fon.jpg")});
  checks.That(!Form2->Img13->HasPicture(), "the story's picture was tried");
  checks.That(QFontDatabase::families().contains(kFace), "the font of the program's folder was not registered");
  const qsizetype afterStart = harness.boxes.size();
  harness.PointAt(Form2->Img14);
  checks.Boxes("entering Go", Since(harness, afterStart), {missing("Go3.jpg")});
  harness.ChooseRoad(1);
  checks.That(PointAtUncovered(Form1->Img19), "the treasure is wholly covered");
  checks.That(Form1->Img19->HasPicture(), "the treasure's cross from the program's folder is not shown");
  harness.PointAt(Form1->Image1);
  // From here on only the Go pictures can be asked for again.
  harness.atEnd = [&] {
    for (const QString& later : harness.boxes.mid(afterStart)) {
      if (!later.contains(QLatin1String("/Go"))) checks.failures << QStringLiteral("later box [%1]").arg(later);
    }
    std::fprintf(stderr, "CHECKS %s\n", checks.failures.isEmpty() ? "ok" : checks.failures.join("; ").toUtf8().constData());
  };
  PlayToTheEnd(harness);
}

TEST(BadFolders, StartedFromAnotherFolderTheNamesBesideTheProgramAreNotFound) {
  EXPECT_EXIT(PlayFromAnotherFolder(), testing::ExitedWithCode(0),
              "CHECKS ok\nSUMMARY messages=(WellDone,)+Won road=1");
}

// Blanks, Cyrillic letters and both kinds of quotes in the game's folder.
const QString kOddFolder = QString::fromUtf8("Игра 'пират' \"1\" ");

void PlayFromAnOddFolder(bool withMissingFiles) {
  GameHarness harness({.keepMusic = false,
                       .prepare =
                           [&](const QString& folder) {
                             if (!withMissingFiles) return;
                             QFile::remove(folder + "/map.jpg");
                             QFile::remove(folder + "/Go3.jpg");
                             QFile::remove(folder + "/cross/cross77.png");
                             WriteAll(folder + "/cross/cross77.png", "not a picture");
                           }},
                      kOddFolder + QStringLiteral("/game"));
  Checks checks;
  harness.ReportAtEnd();
  const QString folder = harness.Folder();
  checks.That(folder.contains(kOddFolder) && QDir::currentPath() == folder, "the game does not run in the odd folder");
  harness.Start();
  checks.PrintAtEnd(harness, 0, QStringLiteral("(a start-up box)"));
  const QString mapBox = CannotOpen(folder + QStringLiteral("/map.jpg"), ENOENT);
  checks.Boxes("start-up", harness.boxes, withMissingFiles ? QStringList{mapBox, kMusicNotice} : QStringList{kMusicNotice});
  checks.That(Form1->Image1->HasPicture() != withMissingFiles, "the map");
  checks.That(Form2->Img12->HasPicture() && Form2->Img13->HasPicture(), "the intro's pictures did not load");
  checks.That(Form3->Img11->HasPicture(), "the question's picture did not load");
  checks.That(QFontDatabase::families().contains(kFace), "the font was not registered");
  const qsizetype afterStart = harness.boxes.size();
  harness.PointAt(Form2->Img14);
  const QString goBox = CannotOpen(folder + QStringLiteral("/Go3.jpg"), ENOENT);
  checks.Boxes("entering Go", Since(harness, afterStart), withMissingFiles ? QStringList{goBox} : QStringList{});
  harness.ChooseRoad(1);
  const qsizetype beforeCross = harness.boxes.size();
  checks.That(PointAtUncovered(Form1->Img19), "the treasure is wholly covered");
  checks.That(Form1->Img19->HasPicture() != withMissingFiles, "the treasure's cross");
  if (withMissingFiles) {
    try {
      pictureloader::LoadPictureFile(folder + QStringLiteral("/cross/cross77.png"));
    } catch (const pictureloader::Failure& failure) {
      checks.Boxes("hovering the treasure", Since(harness, beforeCross), {toolkit::ErrorBox::TextFor(failure.Message())});
    }
  } else {
    checks.Boxes("hovering the treasure", Since(harness, beforeCross), {});
  }
  harness.PointAt(Form1->Image1);
  checks.PrintAtEnd(harness, harness.boxes.size(), goBox);
  PlayToTheEnd(harness);
}

TEST(BadFolders, AFolderWithBlanksCyrillicAndQuotesLoadsEverything) {
  EXPECT_EXIT(PlayFromAnOddFolder(false), testing::ExitedWithCode(0),
              "CHECKS ok\nSUMMARY messages=(WellDone,)+Won road=1");
}

TEST(BadFolders, MessagesCarryAFolderWithBlanksCyrillicAndQuotesExactly) {
  EXPECT_EXIT(PlayFromAnOddFolder(true), testing::ExitedWithCode(0),
              "CHECKS ok\nSUMMARY messages=(WellDone,)+Won road=1");
}

}  // namespace
