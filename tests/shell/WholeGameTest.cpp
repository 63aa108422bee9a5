// Whole games as a player plays them, on the real windows, from the story to death or the treasure.
#include <gtest/gtest.h>

#include <regex>

#include "core/Roads.h"
#include "tests/support/GameHarness.h"
#include "toolkit/Application.h"
#include "windows/Forms.h"
#include "windows/MapWindow.h"
#include "windows/QuestionWindow.h"
#include "windows/MessageWindow.h"

namespace {

struct GameCase {
  const char* name;
  int road;
  const char* answers;  // one letter per step: R right, W wrong
  const char* expected;  // the summary line the game must end with
};

void PrintTo(const GameCase& c, std::ostream* out) { *out << c.name; }

// Plays a road with the given answers, then claims the treasure, and lets the final message end the program.
void PlayRoad(const GameCase& c) {
  GameHarness harness;
  harness.ReportAtEnd();
  harness.Start();
  harness.ChooseRoad(c.road);
  for (const char* a = c.answers; *a; ++a) {
    harness.WalkToNextStep();
    if (!Form3->isVisible()) return;  // the summary then lacks the message and the test fails
    harness.Answer(*a == 'R');
    toolkit::Application::ProcessMessages();
  }
  harness.ClaimTreasure();
  // The final message's timer ends the program in the loop.
  for (int i = 0; i < 100; ++i) toolkit::Application::ProcessMessages();
}

class WholeGame : public testing::TestWithParam<GameCase> {};

TEST_P(WholeGame, EndsAsTheRulesSay) {
  const GameCase& c = GetParam();
  EXPECT_EXIT(PlayRoad(c), testing::ExitedWithCode(0), std::regex_replace(c.expected, std::regex(R"([\[\]])"), R"(\$&)"));
}

INSTANTIATE_TEST_SUITE_P(
    AllRoads, WholeGame,
    testing::Values(
        GameCase{"Road1AllRight", 1, "RRR", "SUMMARY messages=WellDone,WellDone,WellDone,Won road=1 correct=3 wrong=0 shown=Img19 boxes=1\n"},
        GameCase{"Road2AllRight", 2, "RRRRR", "SUMMARY messages=WellDone,WellDone,WellDone,WellDone,WellDone,Won road=2 correct=5 wrong=0 shown=Img19 boxes=1\n"},
        GameCase{"Road3AllRight", 3, "RRRRRRR", "SUMMARY messages=WellDone,WellDone,WellDone,WellDone,WellDone,WellDone,WellDone,Won road=3 correct=7 wrong=0 shown=Img19 boxes=1\n"},
        GameCase{"Road2WrongAtLastStep", 2, "RRRRW", "SUMMARY messages=WellDone,WellDone,WellDone,WellDone,WrongAnswer,Won road=2 correct=4 wrong=1 shown=Img19 boxes=1\n"},
        GameCase{"Road2WrongFirst", 2, "WRRRR", "SUMMARY messages=WrongAnswer,WellDone,WellDone,WellDone,WellDone,Won road=2 correct=4 wrong=1 shown=Img19 boxes=1\n"},
        GameCase{"Road3TwoWrong", 3, "RWRRWRR", "SUMMARY messages=WellDone,WrongAnswer,WellDone,WellDone,WrongAnswer,WellDone,WellDone,Won road=3 correct=5 wrong=2 shown=Img19 boxes=1\n"},
        GameCase{"Road3OneWrong", 3, "RRRRRRW", "SUMMARY messages=WellDone,WellDone,WellDone,WellDone,WellDone,WellDone,WrongAnswer,Won road=3 correct=6 wrong=1 shown=Img19 boxes=1\n"},
        GameCase{"Road1DeathAtFirst", 1, "W", "SUMMARY messages=Dead road=1 correct=0 wrong=0 shown=Img2,Img19 boxes=1\n"},
        GameCase{"Road1DeathAtLast", 1, "RRW", "SUMMARY messages=WellDone,WellDone,Dead road=1 correct=2 wrong=0 shown=Img19 boxes=1\n"},
        GameCase{"Road2DeathAtSecondWrong", 2, "RWRW", "SUMMARY messages=WellDone,WrongAnswer,WellDone,Dead road=2 correct=2 wrong=2 shown=Imge5,Img19 boxes=1\n"},
        GameCase{"Road3DeathAtThirdWrong", 3, "WWRW", "SUMMARY messages=WrongAnswer,WrongAnswer,WellDone,Dead road=3 correct=1 wrong=3 shown=Img19,Img115 boxes=1\n"}),
    [](const testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

// Before the road is complete the treasure is only a spot on the map.
TEST(WholeGameTreasure, ClickBeforeTheEndDoesNothing) {
  GameHarness harness;
  harness.Start();
  harness.ChooseRoad(2);
  for (int step = 0; step < 4; ++step) {
    harness.WalkToNextStep();
    harness.Answer(true);
  }
  toolkit::Application::ProcessMessages();
  const int left = Form1->Left();
  const std::size_t sleepsBefore = harness.sleeps.size();
  EXPECT_FALSE(harness.ClaimTreasure().has_value());
  EXPECT_EQ(Form1->Left(), left);
  EXPECT_EQ(harness.sleeps.size(), sleepsBefore);
  EXPECT_EQ(Form1->GameState.CorrectCount, 4);
  EXPECT_TRUE(Form1->Imge5->isVisibleTo(Form1));
}

}  // namespace
