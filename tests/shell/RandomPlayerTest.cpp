// A player who does anything at all, anywhere, also while the pirate walks: the game never crashes, hangs, shows a
// failure or loses its way, and ends with status 0. Each run's seed is printed; GAME_RANDOM_PLAYER_SEED=<seed>
// replays its events (the game's own question draw still comes from the clock).
#include <gtest/gtest.h>

#include <QCursor>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

#include "core/Roads.h"
#include "tests/support/GameHarness.h"
#include "toolkit/Application.h"
#include "toolkit/Pace.h"
#include "windows/Forms.h"
#include "windows/MapWindow.h"
#include "windows/IntroWindow.h"
#include "windows/QuestionWindow.h"
#include "windows/MessageWindow.h"

namespace {

const QString kMusicNotice = QString::fromUtf8("В полной версии игры присутствует фоновая музыка");

// Events one run sends at most; a game still going then is closed.
constexpr long kEventBudget = 1500;
// Seconds after which a run counts as hung.
constexpr unsigned kWatchdogSeconds = 150;

enum Kind { kClick, kPress, kRelease, kDoubleClick, kMove, kKey, kKindCount };
const char* const kKindNames[kKindCount] = {"clicks", "presses", "releases", "doubleclicks", "moves", "keys"};

class RandomPlayer {
 public:
  RandomPlayer(GameHarness& harness, unsigned seed, int road) : harness_(harness), random_(seed), road_(road) {}

  long Events() const { return events_; }
  const std::array<long, kKindCount>& Counts() const { return counts_; }
  long DuringWalks() const { return duringWalks_; }
  const QStringList& Lost() const { return lost_; }
  bool Spent() const { return events_ >= kEventBudget; }

  // Between the waypoints of a walk the queued events are handled at the walk's next look at the queue.
  void WhileSleeping() {
    if (Spent() || nesting_ >= 3 || !Chance(0.6)) return;
    QTimer::singleShot(0, [this] {
      ++nesting_;
      for (int n = Between(1, 3); n > 0 && !Spent(); --n) {
        ++duringWalks_;
        One(true);
      }
      --nesting_;
    });
  }

  // One event at a random or a purposeful place; the idle step only outside walks, as the loop runs it.
  void One(bool walking) {
    QWidget* window = nullptr;
    QPoint at;
    Aim(window, at);
    if (!window || !window->windowHandle()) return;
    QWindow* handle = window->windowHandle();
    const Kind kind = Kind(Between(0, kKindCount - 1));
    const Qt::MouseButton button = Chance(0.85) ? Qt::LeftButton : Chance(0.5) ? Qt::RightButton : Qt::MiddleButton;
    ++events_;
    ++counts_[kind];
    switch (kind) {
      case kClick:
        QTest::mouseClick(handle, button, {}, at);
        break;
      case kPress:
        QTest::mousePress(handle, button, {}, at);
        break;
      case kRelease:
        QTest::mouseRelease(handle, button, {}, at);
        break;
      case kDoubleClick:
        QTest::mouseDClick(handle, button, {}, at);
        break;
      case kMove:
        QCursor::setPos(handle->mapToGlobal(at));
        if (!walking) GameHarness::RunIdle();
        break;
      case kKey: {
        static const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab,
                                       Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                                       Qt::Key_A, Qt::Key_1, Qt::Key_F4};
        const Qt::Key key = keys[Between(0, int(std::size(keys)) - 1)];
        QTest::keyClick(handle, key, key == Qt::Key_F4 ? Qt::AltModifier : Qt::NoModifier);
        break;
      }
      default:
        break;
    }
    if (!walking) {
      if (Chance(0.2)) GameHarness::RunIdle();
      CheckTheWay();
      harness_.Snapshot();
    }
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  static QPoint Inside(QWidget* window, QWidget* control, QPoint local) {
    return control->mapTo(window, local);
  }
  QPoint SomewhereIn(QWidget* control) {
    return QPoint(Between(0, std::max(0, control->width() - 1)), Between(0, std::max(0, control->height() - 1)));
  }

  // Mostly anywhere on the screen where a window shows; now and then where a player who wants to get on would click.
  // A window off the screen cannot be clicked, and one in front takes the point (message, question, intro, map).
  void Aim(QWidget*& window, QPoint& at) {
    if (QWidget* control = Chance(0.35) ? Purpose() : nullptr) {
      window = control->window();
      at = Inside(window, control, SomewhereIn(control));
      if (OnScreen(window).contains(window->mapToGlobal(at))) return;
    }
    window = nullptr;
    QRect reach;
    for (QWidget* form : Forms()) reach |= OnScreen(form);
    if (reach.isEmpty()) return;
    const QPoint global(Between(reach.left(), reach.right()), Between(reach.top(), reach.bottom()));
    for (QWidget* form : Forms()) {
      if (OnScreen(form).contains(global)) {
        window = form;
        at = form->mapFromGlobal(global);
        break;
      }
    }
    // This player is set on one road: any road button he hits is his road's.
    if (window == Form2) {
      QWidget* hit = window->childAt(at);
      if (hit == Form2->RadioBox1 || hit == Form2->RadioBox2 || hit == Form2->RadioBox3) {
        at = Inside(window, MyRoadButton(), SomewhereIn(MyRoadButton()));
      }
    }
  }

  // The windows in front first.
  static std::array<QWidget*, 4> Forms() {
    return {static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form2),
            static_cast<QWidget*>(Form1)};
  }
  static QRect OnScreen(QWidget* form) {
    if (!form || !form->isVisible()) return {};
    return QRect(form->mapToGlobal(QPoint(0, 0)), form->size()) & form->screen()->geometry();
  }

  QWidget* MyRoadButton() const {
    return road_ == 1 ? Form2->RadioBox1 : road_ == 2 ? Form2->RadioBox2 : Form2->RadioBox3;
  }

  QWidget* Purpose() {
    if (Form4->isVisible()) return Form4->Panel1;
    if (Form3->isVisible()) {
      // Mostly right, so that games run long; wrong now and then, so that lives are lost too.
      const int option = Chance(0.85) ? Form3->CorrectOption : (Form3->CorrectOption + Between(0, 2)) % 4 + 1;
      QWidget* buttons[] = {Form3->RadioBox1, Form3->RadioBox2, Form3->RadioBox3, Form3->RadioBox4};
      QWidget* labels[] = {Form3->ElLabel3, Form3->ElLabel4, Form3->ElLabel5, Form3->ElLabel6};
      return Chance(0.7) ? buttons[(option + 3) % 4] : labels[(option + 3) % 4];
    }
    if (Form2->isVisible()) {
      if (Form2->Panel2->isVisibleTo(Form2)) return Form2->Img14;
      return Chance(0.5) ? MyRoadButton() : static_cast<QWidget*>(Form2->Img15);
    }
    if (QWidget* marker = harness_.ShownStepMarker()) return marker;
    return Form1->Img19;
  }

  // What must hold after every event whatever came before. The rules refuse no click, so a marker clicked again
  // during its walk asks its step again and the counts may pass the road's steps: that is not losing the way.
  void CheckTheWay() {
    const game::GameState& s = Form1->GameState;
    int shownSteps = 0;
    for (int i = 0; i < game::kMarkerCount; ++i) {
      if (i != game::kTreasureMarker && Form1->Markers[std::size_t(i)]->isVisibleTo(Form1)) ++shownSteps;
    }
    if (s.Road < 0 || s.Road > game::kRoadCount) lost_ << QStringLiteral("road %1").arg(s.Road);
    if (chosenRoad_ != 0 && s.Road != chosenRoad_) lost_ << QStringLiteral("road %1 after %2").arg(s.Road).arg(chosenRoad_);
    if (s.Road != 0) chosenRoad_ = s.Road;
    if (s.Road != 0 && shownSteps > 1) lost_ << QStringLiteral("%1 step markers on show").arg(shownSteps);
    if (s.Step < 0 || s.Step > game::StepsOfRoad(s.Road)) lost_ << QStringLiteral("step %1").arg(s.Step);
    if (Form3->isVisible() && (Form3->CorrectOption < 1 || Form3->CorrectOption > 4))
      lost_ << QStringLiteral("a question with right option %1").arg(Form3->CorrectOption);
    if (!Form1->Img19->isVisibleTo(Form1)) lost_ << QStringLiteral("the treasure marker is hidden");
    if (!Form1->isVisible()) lost_ << QStringLiteral("the map window is gone");
  }

  GameHarness& harness_;
  std::mt19937 random_;
  int road_;
  long events_ = 0;
  long duringWalks_ = 0;
  int nesting_ = 0;
  int chosenRoad_ = 0;
  std::array<long, kKindCount> counts_{};
  QStringList lost_;
};

struct Run {
  int road;
  int number;
};

std::string RunName(const Run& run) { return "Road" + std::to_string(run.road) + "Run" + std::to_string(run.number); }

void Play(const Run& run, unsigned seed) {
  alarm(kWatchdogSeconds);  // a hang ends the child by SIGALRM, and the test fails
  GameHarness harness;
  RandomPlayer player(harness, seed, run.road);
  int road = 0;
  long waypoints = 0;
  const toolkit::Pace::Override pace([&](int ms) {
    harness.sleeps.push_back(ms);
    if (ms == 500) ++waypoints;
    player.WhileSleeping();
  });
  bool closed = false;
  harness.atEnd = [&] {
    QStringList wrong = player.Lost();
    for (const QString& box : harness.boxes.mid(1)) wrong << QStringLiteral("box [%1]").arg(box);
    if (harness.boxes.value(0) != kMusicNotice) wrong << QStringLiteral("no music notice first");
    std::string counts;
    for (int k = 0; k < kKindCount; ++k) counts += " " + std::string(kKindNames[k]) + "=" + std::to_string(player.Counts()[std::size_t(k)]);
    const std::string line = "RANDOM PLAYER seed=" + std::to_string(seed) + " road=" + std::to_string(road) +
                             " events=" + std::to_string(player.Events()) + counts +
                             " during-walks=" + std::to_string(player.DuringWalks()) +
                             " waypoints=" + std::to_string(waypoints) + " ended=" + (closed ? "closed" : "by-itself");
    std::fprintf(stderr, "%s\n", line.c_str());
    // GAME_RANDOM_PLAYER_LOG=<file> collects the runs' figures.
    if (const char* log = std::getenv("GAME_RANDOM_PLAYER_LOG")) {
      if (FILE* file = std::fopen(log, "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
      }
    }
    std::fprintf(stderr, "WAY %s\n", wrong.isEmpty() ? "kept" : wrong.mid(0, 5).join("; ").toUtf8().constData());
  };
  harness.ReportAtEnd();
  harness.Start();
  while (!player.Spent()) {
    player.One(false);
    road = Form1->GameState.Road;
  }
  // A game that has not ended by itself is ended as a player would: the intro window's close.
  closed = true;
  Form2->close();
}

unsigned SeedFor(const Run& run) {
  if (const char* given = std::getenv("GAME_RANDOM_PLAYER_SEED")) return unsigned(std::strtoul(given, nullptr, 10));
  // The death test's child runs this again: it takes the seed its parent drew.
  const std::string inherited = "GAME_RANDOM_PLAYER_SEED_" + RunName(run);
  if (const char* drawn = std::getenv(inherited.c_str())) return unsigned(std::strtoul(drawn, nullptr, 10));
  const unsigned seed = std::random_device{}();
  setenv(inherited.c_str(), std::to_string(seed).c_str(), 1);
  return seed;
}

class RandomPlayerTest : public testing::TestWithParam<Run> {};

TEST_P(RandomPlayerTest, NeverCrashesHangsOrLosesItsWay) {
  const unsigned seed = SeedFor(GetParam());
  SCOPED_TRACE("replay with GAME_RANDOM_PLAYER_SEED=" + std::to_string(seed));
  EXPECT_EXIT(Play(GetParam(), seed), testing::ExitedWithCode(0), "RANDOM PLAYER seed=[0-9]+ .*\nWAY kept\nSUMMARY ");
}

INSTANTIATE_TEST_SUITE_P(AllRoads, RandomPlayerTest,
                         testing::Values(Run{1, 1}, Run{1, 2}, Run{1, 3}, Run{2, 1}, Run{2, 2}, Run{2, 3}, Run{3, 1},
                                         Run{3, 2}, Run{3, 3}),
                         [](const testing::TestParamInfo<Run>& info) { return RunName(info.param); });

}  // namespace
