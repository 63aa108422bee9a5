// The intro window: the story, the road choice and where the window stands.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <optional>
#include <cstdio>

#include "tests/support/GameHarness.h"
#include "tests/support/WidgetTestTools.h"
#include "toolkit/EndProgram.h"
#include "pictureloader/PictureLoader.h"
#include "windows/Forms.h"
#include "windows/Story.h"
#include "windows/MapWindow.h"
#include "windows/IntroWindow.h"

namespace {

TEST(IntroWindow, LayoutAsStored) {
  GameHarness harness;
  harness.Start();
  EXPECT_EQ(Form2->windowTitle(), QStringLiteral("SplashForm"));
  EXPECT_EQ(Form2->size(), QSize(389, 512));
  EXPECT_TRUE(Form2->isVisible());
  EXPECT_TRUE(Form2->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(Form2->Panel2->isVisibleTo(Form2));
  EXPECT_EQ(Form2->ElLabel2->Caption(), QStringLiteral("Please choice you road"));
  EXPECT_EQ(Form2->ElLabel1->Font().family(), QStringLiteral("Monotype Corsiva"));
  EXPECT_EQ(Form2->ElLabel1->Font().pixelSize(), 16);
  EXPECT_EQ(Form2->ElLabel2->Font().pixelSize(), 19);
  EXPECT_TRUE(Form2->Img12->HasPicture());
  EXPECT_TRUE(Form2->Img13->HasPicture());
  EXPECT_EQ(Form2->Img16->geometry(), QRect(216, 440, 66, 65));
  // The seal lies over the story's area, the road buttons above the road panel's pictures.
  EXPECT_GT(Form2->Panel2->children().indexOf(Form2->Img16), Form2->Panel2->children().indexOf(Form2->ElLabel1));
  // Qt paints siblings in the order of children(), so a larger index lies on top. The story's
  // panel must cover the road panel until its own Go hides it.
  EXPECT_GT(Form2->Panel1->children().indexOf(Form2->Panel2), Form2->Panel1->children().indexOf(Form2->Panel3));
  for (auto* button : {Form2->RadioBox1, Form2->RadioBox2, Form2->RadioBox3}) {
    EXPECT_GT(Form2->Panel3->children().indexOf(button), Form2->Panel3->children().indexOf(Form2->Img15));
    EXPECT_EQ(button->y(), 360);
  }
}

TEST(IntroWindow, TheStoryHasSixIndentedParagraphs) {
  const QString story = CaptainsStory();
  EXPECT_EQ(story.size(), 1069);
  const QStringList paragraphs = story.split(QStringLiteral("\r\n"));
  ASSERT_EQ(paragraphs.size(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i + 1);
    // The fourth paragraph is indented by four spaces, the others by two. The check of the
    // character right after the indent makes these widths exact, not just minimums.
    const int indent = i == 3 ? 4 : 2;
    EXPECT_EQ(paragraphs[i].left(indent), QString(indent, QLatin1Char(' ')));
    EXPECT_NE(paragraphs[i].at(indent), QLatin1Char(' '));
    EXPECT_FALSE(paragraphs[i].contains(QLatin1Char('\n')) || paragraphs[i].contains(QLatin1Char('\r')));
  }
  EXPECT_EQ(story.count(QLatin1Char('\n')), 5);
}

// Renders the label alone on a transparent ground, so a pixel with any alpha counts as ink. Rows
// are scanned downwards, which leaves the lowest inked one in lastInkedRow, or -1 if nothing was
// drawn. Adding the label's y turns that row into the panel coordinates in which the seal is
// placed.
TEST(IntroWindow, TheWrappedStoryEndsAboveTheSeal) {
  GameHarness harness;
  harness.Start();
  const toolkit::Label* story = Form2->ElLabel1;
  // QFontInfo names the face really in use, not the one asked for. A substitute would wrap the
  // text differently and make the measured height meaningless.
  ASSERT_EQ(QFontInfo(story->Font()).family(), QStringLiteral("Monotype Corsiva")) << "measured in the game's face";
  const QImage drawn = widget_test::Render(Form2->ElLabel1, Qt::transparent);
  int lastInkedRow = -1;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (qAlpha(drawn.pixel(x, y)) != 0) lastInkedRow = y;
    }
  }
  ASSERT_GE(lastInkedRow, 0) << "the story is drawn";
  EXPECT_LT(story->y() + lastInkedRow, Form2->Img16->y()) << "the letter runs under the seal";
}

// The position is half of what the desktop's right and bottom edges leave over, less 70
// vertically. For 1024 by 768 that is (1024 - 389) / 2 = 317 and (768 - 512) / 2 - 70 = 58.
TEST(IntroWindow, StartPositionIsCentredOnAllScreensAndSeventyPixelsHigh) {
  struct Row {
    QRect desktop;
    QPoint expected;
  };
  // The fourth row tells the right edge from the width: that desktop spans x -1920 to 1920, so the
  // result is (1920 - 389) / 2 = 765, not the 1725 of the third row. In the last row (300 - 389) /
  // 2 is -44.5 and must give -44, as integer division does, not -45.
  const Row rows[] = {{QRect(0, 0, 1024, 768), QPoint(317, 58)},
                      {QRect(0, 0, 800, 600), QPoint(205, -26)},
                      {QRect(0, 0, 3840, 1080), QPoint(1725, 214)},     // two screens side by side
                      {QRect(-1920, 0, 3840, 1080), QPoint(765, 214)},  // a screen left of the primary
                      {QRect(0, 0, 300, 300), QPoint(-44, -176)}};      // truncates toward zero
  for (const Row& row : rows) {
    EXPECT_EQ(TForm2::StartPosition(row.desktop, QSize(389, 512)), row.expected) << row.desktop.width();
  }
}

// Two screens side by side, the primary on the left and a wider one on its right.
const QRect kPrimaryScreen(0, 0, 1280, 1024);
// The pair spans 3200 by 1080, so a window of 389 by 512 would stand at 1405,214, across the
// primary's right edge at 1280. Centring on the primary alone gives a clearly different place.
const QRect kSecondScreen(1280, 0, 1920, 1080);

// Runs in a program of its own on the two screens: the intro is centred on the pair, the map on the primary.
void PlaceOnTwoScreens() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  // Ending here still exits with code 0. The test fails all the same, because PLACED is never
  // written.
  if (screens.size() != 2 || screens[0]->geometry() != kPrimaryScreen || screens[1]->geometry() != kSecondScreen) {
    std::fprintf(stderr, "not the two screens (%d)\n", int(screens.size()));
    toolkit::EndProgram();
  }
  GameHarness harness;
  harness.Start();
  // The union covers both screens. QRect::right() and bottom() name the last pixel inside, hence
  // the + 1 below to get the edge itself.
  const QRect desktop = kPrimaryScreen | kSecondScreen;
  const QPoint intro(Form2->Left(), Form2->Top());
  const QPoint expected((desktop.right() + 1 - Form2->OuterWidth()) / 2,
                        (desktop.bottom() + 1 - Form2->OuterHeight()) / 2 - 70);
  // The map is parked off screen until a road is chosen, so its position can be compared only
  // after this call.
  harness.ChooseRoad(1);
  const int mapLeft = (kPrimaryScreen.width() - Form1->OuterWidth()) / 2;
  std::fprintf(stderr, "intro at %d,%d (want %d,%d), map at %d (want %d)\n", intro.x(), intro.y(), expected.x(),
               expected.y(), Form1->Left(), mapLeft);
  std::fprintf(stderr, "%s\n", intro == expected && Form1->Left() == mapLeft ? "PLACED" : "MISPLACED");
  toolkit::EndProgram();
}

TEST(IntroWindowDeathTest, OnTwoScreensTheIntroIsCentredOnThePairAndTheMapOnThePrimary) {
  // The offscreen platform takes its screens from a file; a program of its own starts with them. The death test's
  // child runs this body again with the parent's platform setting: it writes no file of its own, which it would leave.
  const QByteArray previous = qgetenv("QT_QPA_PLATFORM");
  // Declared outside the block so that the folder and its screen file last until the child has
  // run.
  std::optional<QTemporaryDir> folder;
  if (!previous.contains("configfile=")) {
    folder.emplace();
    ASSERT_TRUE(folder->isValid());
    QFile config(folder->filePath(QStringLiteral("screens.json")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // Each arg() fills the lowest-numbered marker still left, so the calls must keep the order
    // name, x, y, width, height.
    auto screen = [](const char* name, const QRect& r) {
      return QStringLiteral(R"({"name": "%1", "x": %2, "y": %3, "width": %4, "height": %5, "logicalDpi": 96,)"
                            R"( "logicalBaseDpi": 96, "dpr": 1})")
          .arg(QLatin1String(name)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    config.write(QStringLiteral(R"({"screens": [%1, %2]})")
                     .arg(screen("Left", kPrimaryScreen), screen("Right", kSecondScreen))
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
  }
  // The exit code says nothing about the placement, so the text decides. The leading line break in
  // the pattern matters: without it, MISPLACED would match as well.
  EXPECT_EXIT(PlaceOnTwoScreens(), testing::ExitedWithCode(0), "\nPLACED\n");
  qputenv("QT_QPA_PLATFORM", previous);
}

// The first click uncovers the road choice and the second presses Go there with no road selected.
// Road 0 means none chosen, and -1000 is where the map waits off screen.
TEST(IntroWindow, GoWithoutARoadDoesNothing) {
  GameHarness harness;
  harness.Start();
  GameHarness::Click(Form2->Img14);
  GameHarness::Click(Form2->Img15);
  EXPECT_TRUE(Form2->isVisible());
  EXPECT_EQ(Form1->GameState.Road, 0);
  EXPECT_EQ(Form1->Left(), -1000);
}

TEST(IntroWindow, TheLastRoadSelectedBeforeGoIsTheRoad) {
  GameHarness harness;
  harness.Start();
  GameHarness::Click(Form2->Img14);
  GameHarness::Click(Form2->RadioBox2);
  for (TImg1* marker : Form1->Markers) EXPECT_EQ(marker->isVisibleTo(Form1), marker == Form1->Img19);
  // Shown by hand as a probe: the handler for a road selection hides this marker, so it stays
  // visible only if the next click runs no handler.
  Form1->Img1->show();
  GameHarness::Click(Form2->RadioBox2);  // already selected: no event, nothing hidden again
  EXPECT_TRUE(Form1->Img1->isVisibleTo(Form1));
  GameHarness::Click(Form2->RadioBox3);
  EXPECT_FALSE(Form1->Img1->isVisibleTo(Form1)) << "selecting another road hides the step markers again";
  GameHarness::Click(Form2->Img15);
  EXPECT_FALSE(Form2->isVisible());
  // The road comes from the selection standing at Go, here the third, although the second was
  // selected first.
  EXPECT_EQ(Form1->GameState.Road, 3);
  EXPECT_EQ(Form1->GameState.CorrectCount, 0);
  for (TImg1* marker : Form1->Markers) {
    EXPECT_EQ(marker->isVisibleTo(Form1), marker == Form1->Img19 || marker == Form1->Img111) << qPrintable(marker->objectName());
  }
  EXPECT_EQ(Form1->Pirat1->pos(), QPoint(124, 536));
  EXPECT_NE(Form1->Left(), -1000);
}

// One click changes the picture three times: hovering gives Go3, pressing Go1, releasing Go3
// again. By then the click has hidden the button's panel, but the hover moves on only in the idle
// step, which resets the old button to Go2 and gives the other Go3 without any pointer movement.
TEST(IntroWindow, TheStorysGoUncoversTheRoadChoiceAndTheHoverPassesToItsGo) {
  GameHarness harness;
  harness.Start();
  const QImage go1 = pictureloader::LoadPictureFile(QStringLiteral("Go1.jpg"));
  const QImage go2 = pictureloader::LoadPictureFile(QStringLiteral("Go2.jpg"));
  const QImage go3 = pictureloader::LoadPictureFile(QStringLiteral("Go3.jpg"));
  GameHarness::PointAt(Form2->Img14);
  EXPECT_EQ(Form2->Img14->Picture(), go3);
  GameHarness::Press(Form2->Img14);
  EXPECT_EQ(Form2->Img14->Picture(), go1);
  GameHarness::Release(Form2->Img14);
  EXPECT_FALSE(Form2->Panel2->isVisibleTo(Form2));
  EXPECT_EQ(Form2->Img14->Picture(), go3) << "the release comes after the click and loads the hover look";
  GameHarness::RunIdle();
  EXPECT_EQ(Form2->Img14->Picture(), go2) << "the hidden button is left";
  EXPECT_EQ(Form2->Img15->Picture(), go3) << "the road panel's Go is entered";
  // The one box is the notice about the music from the start. A picture that failed to load would
  // have added another.
  EXPECT_TRUE(harness.boxes.size() == 1);
}

TEST(IntroWindow, AMissingGoPictureIsReportedAtEachEventAndTheButtonKeepsItsLook) {
  GameHarness harness({.keepMusic = false, .prepare = [](const QString& folder) { QFile::remove(folder + "/Go3.jpg"); }});
  harness.Start();
  // Drops the start's music notice, so that the one box counted below can only come from the
  // hover.
  harness.boxes.clear();
  const QImage stored = Form2->Img14->Picture();
  GameHarness::PointAt(Form2->Img14);
  ASSERT_EQ(harness.boxes.size(), 1);
  EXPECT_EQ(harness.boxes[0], QStringLiteral("Cannot open file \"%1/Go3.jpg\". No such file or directory.").arg(harness.Folder()));
  EXPECT_EQ(Form2->Img14->Picture(), stored);
}

}  // namespace
