// A whole game of the built program on a desktop, played to the win by a player who reads each question off the
// screen: the right answers, the treasure, the map gone from the screen again, and the end when the win message goes.
#include <gtest/gtest.h>

#ifdef GAME_HAVE_X11
#include "tests/shell/RealPlayer.h"

namespace {

class WinOnDesktop : public ProgramOnDesktop {
 protected:
  // The win's message up alone: the map gone from the screen, nothing else on it, and the game waiting for the click.
  void ExpectTheWinMessageAlone() {
    ASSERT_NE(message_, 0u) << "no win message after the treasure walk";
    EXPECT_FALSE(probe_->Viewable(map_)) << "the map is on the display at the win";
    // A compositing window manager (mutter) repaints where the map stood a moment after it went.
    const auto changed = [&] { return probe_->ChangedPixelsOutside(probe_->Frame(message_)); };
    WaitFor([&] { return changed() == 0; }, 3000);
    EXPECT_EQ(changed(), 0) << "something besides the message is on the screen";
    ASSERT_FALSE(game_.waitForFinished(0)) << "the game ended before its win message was clicked";
  }
};

TEST_P(WinOnDesktop, AWholeGameToTheWinTakesTheMapOffTheScreenAndEndsWhenTheWinMessageIsClicked) {
  ASSERT_NO_FATAL_FAILURE(StartToTheStory());
  // Road 1, the shortest whole game.
  ASSERT_NO_FATAL_FAILURE(ChooseRoad(1));
  ExpectOneEntryReadingGame("with the map up");
  ASSERT_NO_FATAL_FAILURE(PlayEveryStep(Answering::Right, [&] { ExpectOneEntryReadingGame("with the question up"); }));
  // The treasure: the walk, the pause, and the win with the map gone from the screen.
  WalkToTheTreasure();
  ASSERT_NO_FATAL_FAILURE(ExpectTheWinMessageAlone());
  ASSERT_NO_FATAL_FAILURE(ClickMessageAway());
  ExpectEndedWithZero();
}

// Each desktop's game is a test program of its own in the suite, so that the long walks run side by side.
INSTANTIATE_TEST_SUITE_P(WindowManagers, WinOnDesktop,
                         testing::ValuesIn(EveryDesktop({100, 150, 200})),
                         [](const testing::TestParamInfo<DesktopKind>& info) { return DesktopName(info.param); });

}  // namespace
#endif
