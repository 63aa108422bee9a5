#pragma once
// The one player of the built program on a private desktop, for every test that plays it with the mouse. X11's macros
// clash with Qt's names: include this after any Qt widget header, and in place of RealProgram.h.
#ifdef GAME_HAVE_X11
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QSize>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/MapLayout.h"
#include "core/QuestionBank.h"
#include "core/Roads.h"
#include "tests/shell/PlayerTargets.h"
#include "tests/shell/QuestionLookAlike.h"
// After the widgets: X11's macros clash with Qt's names.
#include "tests/shell/RealProgram.h"

// How long the program takes to walk a leg: 500 ms per walked waypoint.
inline int WalkMilliseconds(int road, int leg) {
  return static_cast<int>(game::FindRouteLeg(road, leg).size() - 1) * 500;
}

// The program's pause between the end of the treasure walk and the win.
inline constexpr int kPauseBeforeWinMs = 400;

// Both rules read the question off the screen and click the right option or the one after it.
enum class Answering { Right, Wrong };

class RealPlayer : public RealProgram {
 protected:
  // The built program started from its own folder, and its story on show.
  void StartToTheStory() {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    WaitForTheStory();
  }

  // The story on show for a moment, as a player first sees it; intro_ and map_ are then the intro and map windows.
  void WaitForTheStory() {
    intro_ = WaitForMapped("SplashForm", Allowing(30000));
    ASSERT_NE(intro_, 0u) << "the intro window did not show:\n" << game_.readAll().toStdString();
    QThread::msleep(700);
    map_ = probe_->Named("Game");
    ASSERT_NE(map_, 0u) << "the map window does not exist";
  }

  // The story's Go, the road, the road's Go; then the map on screen, its frame centred across the top at 2.
  void ChooseRoad(int road) {
    road_ = road;
    const QPoint introAt = probe_->ClientOrigin(intro_);
    ClickAt(introAt + AtScale(StoryGo()));
    ClickAt(introAt + AtScale(RoadChoice(road)));
    ClickAt(introAt + AtScale(StoryGo()));
    ASSERT_TRUE(WaitFor([&] { return probe_->Viewable(map_); }, Allowing(10000))) << "the map did not come on screen";
    // A window manager may place it a moment after mapping it; the markers are clicked where it then stands.
    const auto placed = [&] { return MapInItsPlace(probe_->Frame(map_)); };
    ASSERT_TRUE(WaitFor(placed, Allowing(0)))
        << "the map's frame stands at " << probe_->Frame(map_).left() << ", " << probe_->Frame(map_).top();
  }

  // The step's marker clicked and the walk waited out; question_ is the question it brings, 0 when none comes.
  void ClickStepMarker(int step) {
    step_ = step;
    ClickAt(probe_->ClientOrigin(map_) + AtScale(MarkerCentre(StepMarker(road_, step))));
    question_ = WaitForMapped("Question", Allowing(WalkMilliseconds(road_, step)));
    // A moment to settle where it is put before it is read or clicked.
    if (question_) QThread::msleep(300);
  }

  void WalkToStep(int step) {
    ClickStepMarker(step);
    ASSERT_NE(question_, 0u) << "no question after the walk to " << StepMarker(road_, step);
  }

  // question_ answered by the rule; message_ is the message that comes up in its stead.
  void Answer(Answering rule) {
    int variant = 0;
    ASSERT_NO_FATAL_FAILURE(ReadTheQuestion(variant));
    const int right = game::LookupEntry(road_, step_, variant)->CorrectOption;
    const int option = rule == Answering::Right ? right : right % 4 + 1;
    ClickAt(probe_->ClientOrigin(question_) + AtScale(OptionCircle(option)));
    message_ = WaitForMapped("Message", Allowing(0));
    ASSERT_NE(message_, 0u) << "no message after the answer";
    EXPECT_FALSE(probe_->Viewable(question_));
  }

  // A click on message_ takes it away, or ends the game when it tells of the end.
  void ClickMessageAway() {
    ClickAt(probe_->ClientOrigin(message_) + AtScale(MessageMiddle()));
    ASSERT_TRUE(WaitFor([&] { return !probe_->Viewable(message_); }, Allowing(0)) || Ended(0)) << "the message stayed";
  }

  // Every step of the road answered by the rule of that step. A right answer must leave the game going.
  void PlayEveryStep(const std::function<Answering(int step)>& ruleOfStep,
                     const std::function<void()>& whileTheQuestionIsUp = {}) {
    for (int step = 1; step <= game::StepsOfRoad(road_); ++step) {
      SCOPED_TRACE(testing::Message() << "step " << step << " at " << StepMarker(road_, step));
      const Answering rule = ruleOfStep(step);
      ClickStepMarker(step);
      ASSERT_NE(question_, 0u) << "no question after the walk";
      if (whileTheQuestionIsUp) {
        ASSERT_NO_FATAL_FAILURE(whileTheQuestionIsUp());
      }
      ASSERT_NO_FATAL_FAILURE(Answer(rule));
      ASSERT_NO_FATAL_FAILURE(ClickMessageAway());
      if (rule == Answering::Right) {
        // A fatal answer's message would end the game at the click.
        ASSERT_FALSE(Ended(1000)) << "the answer ended the game";
        ASSERT_TRUE(probe_->Viewable(map_));
      }
    }
  }
  void PlayEveryStep(Answering rule, const std::function<void()>& whileTheQuestionIsUp = {}) {
    PlayEveryStep([rule](int) { return rule; }, whileTheQuestionIsUp);
  }

  // The treasure's marker clicked; message_ is the win's message after the walk and the pause, 0 when none comes.
  void WalkToTheTreasure() {
    ClickAt(probe_->ClientOrigin(map_) + AtScale(TreasureCentre()));
    message_ =
        WaitForMapped("Message", Allowing(WalkMilliseconds(road_, game::TreasureLeg(road_)) + kPauseBeforeWinMs));
  }

  // The map's frame centred across the screen with its top at 2 (at the desktop's scale).
  bool MapInItsPlace(const QRect& frame) const {
    return std::abs(frame.top() - AtScale(2)) <= Slack() &&
           std::abs(frame.left() - (ScreenSize().width() - frame.width()) / 2) <= Slack();
  }

  // The frame's corner where it stands at 100 %, times the desktop's scale.
  void ExpectAtScaledPlace(const QRect& frame, QPoint at100, const char* what) const {
    const QPoint expected = AtScale(at100);
    EXPECT_TRUE(std::abs(frame.left() - expected.x()) <= Slack() && std::abs(frame.top() - expected.y()) <= Slack())
        << what << " stands at " << frame.left() << ", " << frame.top() << " instead of " << expected.x() << ", "
        << expected.y();
  }

  void ExpectScaledSize(QSize size, QSize at100, const char* what) const {
    const QSize expected = AtScale(at100);
    EXPECT_TRUE(std::abs(size.width() - expected.width()) <= Slack() &&
                std::abs(size.height() - expected.height()) <= Slack())
        << what << " is " << size.width() << " x " << size.height() << " instead of " << expected.width() << " x "
        << expected.height();
  }

  // The game's windows as the player met them; question_ and message_ are the latest to come up.
  Window intro_ = 0;
  Window map_ = 0;
  Window question_ = 0;
  Window message_ = 0;
  int road_ = 0;
  int step_ = 0;

 private:
  QSize ScreenSize() const { return {DisplayWidth(x_, DefaultScreen(x_)), DisplayHeight(x_, DefaultScreen(x_))}; }

  // The variant of the step that question_ shows, told by its letters on the screen.
  void ReadTheQuestion(int& variant) {
    if (!lookAlike_) lookAlike_ = std::make_unique<QuestionLookAlike>();
    ASSERT_TRUE(lookAlike_->Ready()) << "the game's font or background picture is missing from its folder";
    // The pointer off every window, so that nothing of the question is lit up under it.
    MovePointer(QPoint(ScreenSize().width() - 1, ScreenSize().height() - 1));
    std::string report;
    variant = VariantOnShow(report);
    ASSERT_NE(variant, 0) << "the question on show is none of the step's, or cannot be told apart:" << report;
    EXPECT_NE(variant, game::kVariantsPerStep) << "the last variant is never asked";
  }

  // The variant whose drawing alone matches the screen, or 0 with what was seen in the report.
  int VariantOnShow(std::string& report) {
    const QRect area(probe_->ClientOrigin(question_), AtScale(QSize(402, 338)));
    int found = 0;
    // The window may still be painting its first picture: look again until one variant stands out.
    WaitFor(
        [&] {
          const QImage screen = probe_->Screenshot(area);
          std::ostringstream seen;
          std::vector<std::pair<int, int>> unlike;  // pixels unlike the screen, and the variant
          for (int variant = 1; variant <= game::kVariantsPerStep; ++variant) {
            const QImage drawn = lookAlike_->Showing(*game::LookupEntry(road_, step_, variant), Scale());
            unlike.emplace_back(DifferingPixels(drawn, screen), variant);
            seen << " variant " << variant << ": " << unlike.back().first;
          }
          report = " pixels unlike the screen," + seen.str();
          std::sort(unlike.begin(), unlike.end());
          // Another question's letters differ by thousands of pixels, the question on show by next to none.
          found = unlike[0].first * 10 < unlike[1].first && unlike[1].first > 500 ? unlike[0].second : 0;
          return found != 0;
        },
        Allowing(0));
    return found;
  }

  std::unique_ptr<QuestionLookAlike> lookAlike_;
};

// The player on each desktop a test is instantiated with; skipped where that window manager is not installed.
class ProgramOnDesktop : public RealPlayer, public testing::WithParamInterface<DesktopKind> {
 protected:
  void SetUp() override {
    RealPlayer::SetUp();
    if (IsSkipped()) return;
    if (!WindowManager::Installed(GetParam().wm)) GTEST_SKIP() << GetParam().wm.program << " is not installed";
    StartDesktop(GetParam().wm, GetParam().percent);
  }
};
#endif
