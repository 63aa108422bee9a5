// The map window: its layout, the hover crosses, the pirate's walk, the treasure and the music.
#include <gtest/gtest.h>

#include <QDir>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <optional>

#include "core/MapLayout.h"
#include "tests/support/GameHarness.h"
#include "toolkit/Application.h"
#include "toolkit/Pace.h"
#include "pictureloader/PictureLoader.h"
#include "windows/Forms.h"
#include "windows/MapWindow.h"
#include "windows/IntroWindow.h"
#include "windows/QuestionWindow.h"
#include "windows/MessageWindow.h"

namespace {

// Gives the position as text, such as "124,536", the form in which the walk logs are compared.
QString At(const toolkit::GifAnimator* pirate) {
  return QStringLiteral("%1,%2").arg(pirate->x()).arg(pirate->y());
}

TEST(MapWindow, LayoutAsStored) {
  GameHarness harness;
  harness.Start();
  EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Game"));
  EXPECT_EQ(Form1->size(), QSize(945, 709));
  EXPECT_EQ(Form1->pos(), QPoint(-1000, 2));
  EXPECT_TRUE(Form1->Image1->HasPicture());
  EXPECT_EQ(Form1->Image1->size(), QSize(945, 709));
  const QObjectList children = Form1->children();
  // Starting from the map picture's index and raising it with each marker proves in one pass that
  // the markers lie above the picture and in the table's order. The pirate is then checked against
  // the last of them.
  int previous = children.indexOf(Form1->Image1);
  for (int i = 0; i < game::kMarkerCount; ++i) {
    const game::MarkerInfo& info = game::kMarkers[i];
    TImg1* marker = Form1->Markers[i];
    SCOPED_TRACE(info.Name);
    EXPECT_EQ(marker->objectName(), QString::fromLatin1(info.Name));
    EXPECT_EQ(marker->geometry(), QRect(info.Left, info.Top, info.Width, info.Height));
    EXPECT_EQ(marker->Tag, info.Tag);
    EXPECT_EQ(marker->AutoSize(), info.AutoSize);
    EXPECT_FALSE(marker->HasPicture());
    EXPECT_TRUE(marker->isVisibleTo(Form1));
    const int index = children.indexOf(marker);
    EXPECT_GT(index, previous) << "markers stack in the table's order";
    previous = index;
  }
  EXPECT_GT(children.indexOf(Form1->Pirat1), previous);
  EXPECT_EQ(Form1->Pirat1->geometry(), QRect(0, 0, 57, 137));
  EXPECT_FALSE(Form1->Pirat1->Animate());
  EXPECT_EQ(Form1->GameState.CorrectCount, 0);
  EXPECT_EQ(harness.boxes, QStringList{QString::fromUtf8("В полной версии игры присутствует фоновая музыка")});
}

TEST(MapWindow, HoverShowsTheMarkersCrossAndLeavingClearsIt) {
  GameHarness harness;
  harness.Start();
  // The map starts at x -1000 with the intro showing. It is brought on screen and the intro taken
  // away before the pointer is aimed at a marker.
  Form1->move(0, 2);
  Form2->hide();
  TImg1* spot = Form1->Img1;  // AutoSize on
  GameHarness::PointAt(spot);
  EXPECT_TRUE(spot->HasPicture());
  const QImage cross = pictureloader::LoadPictureFile(harness.Folder() + QStringLiteral("/cross/cross1.png"));
  EXPECT_EQ(spot->Picture(), cross);
  // Pointing at another marker is what makes the first one lose its cross, so this step tests
  // leaving and entering at once.
  GameHarness::PointAt(Form1->Img19);
  EXPECT_FALSE(spot->HasPicture());
  EXPECT_EQ(spot->size(), cross.size()) << "an AutoSize marker keeps the size of the last cross";
  EXPECT_TRUE(Form1->Img19->HasPicture());
  EXPECT_TRUE(harness.boxes.size() == 1);
}

// The two failures are told apart: a cross file that is absent leaves the marker empty in silence,
// while one that exists but can't be decoded also raises a box. Both are set up in the scratch
// folder through the prepare hook.
TEST(MapWindow, AMissingCrossShowsNothingAndABrokenOneIsReported) {
  GameHarness harness({.keepMusic = false, .prepare = [](const QString& folder) {
                         QFile::remove(folder + "/cross/cross2.png");
                         QFile broken(folder + "/cross/cross3.png");
                         broken.open(QIODevice::WriteOnly | QIODevice::Truncate);
                         broken.write("not a picture");
                       }});
  harness.Start();
  Form1->move(0, 2);
  Form2->hide();
  harness.boxes.clear();
  GameHarness::PointAt(Form1->Img2);
  EXPECT_FALSE(Form1->Img2->HasPicture());
  EXPECT_TRUE(harness.boxes.isEmpty());
  GameHarness::PointAt(Form1->Img3);
  EXPECT_FALSE(Form1->Img3->HasPicture());
  ASSERT_EQ(harness.boxes.size(), 1);
  EXPECT_TRUE(harness.boxes[0].startsWith(QStringLiteral("PNG error")) || harness.boxes[0].contains("PNG"))
      << harness.boxes[0].toStdString();
}

// Records, at every pause and every event processing, where the pirate stood.
struct WalkLog {
  // Attach replaces the real pause with one that notes the position and posts a zero timer. That
  // timer fires at the next event processing and notes the position again, so the order of entries
  // shows whether a move came before or after it. The callbacks hold this log and the harness by
  // address: the log must stay where it is, and the harness must outlive it.
  QStringList entries;
  std::optional<toolkit::Pace::Override> pace;
  void Attach(GameHarness& harness) {
    pace.emplace([this, &harness](int ms) {
      harness.sleeps.push_back(ms);
      entries.append(QStringLiteral("sleep %1 @").arg(ms) + At(Form1->Pirat1));
      QTimer::singleShot(0, [this] { entries.append(QStringLiteral("process @") + At(Form1->Pirat1)); });
    });
  }
};

// Timers are posted only by pauses, so the processing before the first pause leaves no entry. For
// a leg A, B, C the log reads sleep B, process C, sleep C, process C, the last from the processing
// that follows the final pause.
TEST(MapWindow, AWalkMovesThenProcessesThenPausesAtEveryWaypoint) {
  GameHarness harness;
  harness.Start();
  harness.ChooseRoad(2);
  WalkLog log;
  log.Attach(harness);
  Form1->GameState.Step = 1;
  Form1->WalkLeg(1);
  const game::RouteLeg leg = game::FindRouteLeg(2, 1);
  QStringList expected;
  // The leg's first waypoint is where the pirate already stands, so the moves begin at index 1.
  for (std::size_t i = 1; i < leg.size(); ++i) {
    const QString at = QStringLiteral("%1,%2").arg(leg[i].X).arg(leg[i].Y);
    if (i > 1) expected.append(QStringLiteral("process @") + at);
    expected.append(QStringLiteral("sleep 500 @") + at);
  }
  expected.append(QStringLiteral("process @") + QStringLiteral("%1,%2").arg(leg.back().X).arg(leg.back().Y));
  EXPECT_EQ(log.entries, expected);
  EXPECT_FALSE(Form1->Pirat1->Animate());
}

// Here the pause comes before the processing, so both entries of a pair show the same place: for
// A, B, C that is sleep B, process B, sleep C, process C.
TEST(MapWindow, OnRoadTwoLegThreeEachPositionIsPaintedAfterItsPause) {
  GameHarness harness;
  harness.Start();
  harness.ChooseRoad(2);
  WalkLog log;
  log.Attach(harness);
  Form1->WalkLeg(3);
  const game::RouteLeg leg = game::FindRouteLeg(2, 3);
  QStringList expected;
  for (std::size_t i = 1; i < leg.size(); ++i) {
    const QString at = QStringLiteral("%1,%2").arg(leg[i].X).arg(leg[i].Y);
    expected.append(QStringLiteral("sleep 500 @") + at);
    expected.append(QStringLiteral("process @") + at);
  }
  EXPECT_EQ(log.entries, expected);
}

// Tries both ways to have no leg: no road at all, then a road with a leg number it lacks. Neither
// may move the pirate or pause.
TEST(MapWindow, AWalkOfNoLegOnlySwitchesTheAnimation) {
  GameHarness harness;
  harness.Start();
  const QPoint before = Form1->Pirat1->pos();
  Form1->WalkLeg(1);  // no road chosen yet
  Form1->GameState.Road = 1;
  Form1->WalkLeg(5);
  EXPECT_EQ(Form1->Pirat1->pos(), before);
  EXPECT_TRUE(harness.sleeps.empty());
}

TEST(MapWindow, AClickOnTheMarkerDuringAWalkWalksTheLegAgainInsideIt) {
  GameHarness harness;
  harness.Start();
  harness.ChooseRoad(1);
  // A leg of n + 1 waypoints has n moves and as many pauses.
  const std::size_t n = game::FindRouteLeg(1, 1).size() - 1;
  const toolkit::Pace::Override pace([&](int ms) {
    harness.sleeps.push_back(ms);
    // The count equals three just once, since the nested walk keeps adding to the same list, so a
    // single click is sent. With n = 10 the pauses add up to 3 + 10 + 7 = 20.
    if (harness.sleeps.size() == 3) QTimer::singleShot(0, [] { GameHarness::Click(Form1->Img1); });
  });
  harness.WalkToNextStep();
  // Three beats of the first walk, the whole nested walk, then the rest of the first.
  EXPECT_EQ(harness.sleeps.size(), 2 * n);
  EXPECT_TRUE(Form3->isVisible());
  const game::Waypoint end = game::FindRouteLeg(1, 1).back();
  EXPECT_EQ(Form1->Pirat1->pos(), QPoint(end.X, end.Y));
  // The nested walk must not count as a further step.
  EXPECT_EQ(Form1->GameState.Step, 1);
}

TEST(MapWindow, TheWinWalksPausesGoesOffScreenAndOnlyThenShowsTheWin) {
  GameHarness harness;
  harness.Start();
  harness.ChooseRoad(1);
  // Three right answers complete the first three legs, which leaves the fourth, the one to the
  // treasure.
  for (int i = 0; i < 3; ++i) {
    harness.WalkToNextStep();
    harness.Answer(true);
  }
  QStringList seen;
  const toolkit::Pace::Override pace([&](int ms) {
    // Pauses of 500 are the walk's own beats and are left out, so only the two around the win
    // remain. The flag is 1 only when both the message window and its win label show.
    if (ms != 500) seen.append(QStringLiteral("sleep %1 left %2 message %3").arg(ms).arg(Form1->Left()).arg(Form4->isVisible() && Form4->ElLabel4->isVisibleTo(Form4)));
  });
  // Read before the claim, which sends the map to -1000.
  const int centred = Form1->Left();
  EXPECT_EQ(harness.ClaimTreasure(), game::MessageKind::Won);
  EXPECT_EQ(seen, (QStringList{QStringLiteral("sleep 400 left %1 message 0").arg(centred),
                               QStringLiteral("sleep 100 left -1000 message 1")}));
  const game::Waypoint end = game::FindRouteLeg(1, 4).back();
  EXPECT_EQ(Form1->Pirat1->pos(), QPoint(end.X, end.Y));
}

TEST(MapWindow, TheMapIsCentredOnThePrimaryScreenWhenTheRoadIsChosen) {
  GameHarness harness;
  harness.Start();
  harness.ChooseRoad(3);
  // Only the horizontal position is centred; the top stays at 2.
  EXPECT_EQ(Form1->Left(), (QGuiApplication::primaryScreen()->geometry().width() - Form1->OuterWidth()) / 2);
  EXPECT_EQ(Form1->Top(), 2);
}

// Notes when its window is activated.
class ActivationSeen : public QObject {
 public:
  bool seen = false;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) seen = true;
    // False lets the event go on to the window, whose own reaction to it is what the test is
    // after.
    return false;
  }
};

// Activates the window as the platform does on a click, and returns the window active once that has settled.
QWidget* ActiveAfterActivating(QWidget* window) {
  ActivationSeen activation;
  window->installEventFilter(&activation);
  window->activateWindow();
  // Waits up to two seconds for the event itself. If it never comes the function returns null,
  // which matches no window and so fails the caller's check.
  const bool activated = QTest::qWaitFor([&] { return activation.seen; }, 2000);
  window->removeEventFilter(&activation);
  if (!activated) return nullptr;
  // The handler's own activation goes through the platform's queue as well.
  (void)QTest::qWaitFor([&] { return QApplication::activeWindow() != window; }, 300);
  // The wait above ends early if another window takes over. Its result is ignored, because a
  // window that keeps the activation is a valid outcome too.
  return QApplication::activeWindow();
}

TEST(MapWindow, WhileAQuestionIsOpenActivatingTheMapHandsFocusBack) {
  GameHarness harness;
  harness.Start();
  harness.ChooseRoad(1);
  // On screen and before any question, the map keeps the activation it is given.
  EXPECT_EQ(ActiveAfterActivating(Form1), Form1);
  harness.WalkToNextStep();
  ASSERT_TRUE(Form3->isVisible());
  // The same activation that the map kept a moment ago must now end at the question window.
  EXPECT_EQ(ActiveAfterActivating(Form1), Form3);
  EXPECT_TRUE(Form3->isVisible());
}

TEST(MapWindow, TheMusicPlaysAgainEachTimeItEnds) {
  GameHarness harness({.keepMusic = true, .prepare = [](const QString& folder) {
                         // QFile::copy doesn't overwrite, so the old track has to go first. The
                         // short one lets two passes end within the time allowed.
                         QFile::remove(folder + "/Fon_music.wma");
                         QFile::copy(QStringLiteral(GAME_SOURCE_DIR "/tests/toolkit/fixtures/short.wma"),
                                     folder + "/Fon_music.wma");
                       }});
  harness.Start();
  EXPECT_TRUE(harness.boxes.isEmpty());
  int ends = 0;
  // The wrapper only counts and then calls the handler it replaced, so the game still reacts to
  // each notification.
  auto original = Form1->MediaPlayer1->OnNotify;
  Form1->MediaPlayer1->OnNotify = [&](QObject* sender, toolkit::MediaPlayer::NotifyValue value) {
    if (value == toolkit::MediaPlayer::NotifyValue::Successful) ++ends;
    original(sender, value);
  };
  // Waits at most 200 times 50 ms, ten seconds, and stops at the second end. One end would prove
  // only that the track played; a second needs a restart.
  for (int i = 0; i < 200 && ends < 2; ++i) QTest::qWait(50);
  EXPECT_GE(ends, 2);
}

}  // namespace
