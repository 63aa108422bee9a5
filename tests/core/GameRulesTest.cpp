/*
 * Drives GameRules with a plain GameState and a RecordingGameView, which turns each view call into
 * a line of text. The tests put the state where they need it, or play there through ChooseRoad,
 * OpenStep and JudgeAnswer, and then compare the recorded lines, the four state values or both.
 * Since whole lists are compared, the order of the view calls is part of what is fixed here. The
 * last two tests join the single steps into longer games that end with ClaimTreasure.
 */
#include "core/GameRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/Roads.h"
#include "tests/core/RecordingGameView.h"

namespace game {
namespace {

using Calls = std::vector<std::string>;

// The rules work on the state and view held here, so a test can assign state after construction
// and still steer them. The two must stay declared before rules, because members are initialised
// in the order of declaration.
struct Fixture {
  GameState state;
  RecordingGameView view;
  GameRules rules{state, view};
};

// The arguments follow the order used when a test fills GameState with braces: step, road,
// correct, wrong. The case tables mostly put the road first, so take care when copying values.
void ExpectState(const GameState& state, int step, int road, int correct, int wrong) {
  EXPECT_EQ(state.Step, step);
  EXPECT_EQ(state.Road, road);
  EXPECT_EQ(state.CorrectCount, correct);
  EXPECT_EQ(state.WrongCount, wrong);
}

TEST(GameRulesTest, HideStepMarkersHidesTheFifteenStepMarkersInOrderAndNothingElse) {
  Fixture f;
  // Four different values, none of them zero, make a reset or a swap of any two visible in the
  // check at the end.
  f.state = {2, 3, 4, 1};
  f.rules.HideStepMarkers();
  // The list runs road by road, with 3, 5 and 7 markers. Img19, the treasure marker, is not in it.
  EXPECT_EQ(f.view.Calls, (Calls{"Hide Img1", "Hide Img2", "Hide Img3", "Hide Imge1", "Hide Imge2",
                                 "Hide Imge3", "Hide Imge4", "Hide Imge5", "Hide Img111", "Hide Img112",
                                 "Hide Img113", "Hide Img114", "Hide Img115", "Hide Img116", "Hide Img117"}));
  ExpectState(f.state, 2, 3, 4, 1);
}

TEST(GameRulesTest, ChooseRoadShowsTheFirstMarkerPlacesThePirateAndCentresTheMap) {
  const struct {
    int road;
    Calls calls;
  } cases[] = {
      {1, {"Show Img1", "MovePirate 174,-10", "CentreMapWindow"}},
      {2, {"Show Imge1", "MovePirate 108,176", "CentreMapWindow"}},
      {3, {"Show Img111", "MovePirate 124,536", "CentreMapWindow"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("road " + std::to_string(c.road));
    Fixture f;
    // The counts start at 2 and 1 to show that choosing a road does not clear them; the step stays
    // at 0 as well.
    f.state = {0, 0, 2, 1};
    f.rules.ChooseRoad(c.road);
    EXPECT_EQ(f.view.Calls, c.calls);
    ExpectState(f.state, 0, c.road, 2, 1);
  }
}

TEST(GameRulesTest, OpenStepSetsTheStepWalksThenAsks) {
  // Road 0 and steps beyond a road's end, such as step 7 on road 1, are included: OpenStep does
  // not check its step against the road but passes it on to the view.
  for (int road = 0; road <= 3; ++road) {
    for (int step = 1; step <= 7; ++step) {
      SCOPED_TRACE("road " + std::to_string(road) + " step " + std::to_string(step));
      Fixture f;
      f.state = {0, road, 1, 1};
      f.rules.OpenStep(step);
      EXPECT_EQ(f.view.Calls, (Calls{"WalkLeg " + std::to_string(step), "AskQuestion " + std::to_string(step)}));
      ExpectState(f.state, step, road, 1, 1);
    }
  }
}

TEST(GameRulesTest, OpeningTheOpenStepAgainWalksAndAsksAgain) {
  Fixture f;
  f.rules.ChooseRoad(2);
  f.rules.OpenStep(3);
  // Drops the calls of the first opening, so the comparison sees the second one alone.
  f.view.Calls.clear();
  f.rules.OpenStep(3);
  EXPECT_EQ(f.view.Calls, (Calls{"WalkLeg 3", "AskQuestion 3"}));
  ExpectState(f.state, 3, 2, 0, 0);
}

// The rows show when a wrong answer is fatal. On road 1 it always is, and WrongCount stays as it
// was. On the other roads the count rises first, and the answer is fatal when it reaches exactly 2
// on road 2 or 3 on road 3. Past that value the plain message returns: road 2 going from 2 to 3
// gives WrongAnswer. The markers move on in every row, whether the answer was right, wrong or
// fatal.
TEST(GameRulesTest, JudgeAnswerCountsShowsTheMessageThenAdvancesTheMarkers) {
  const struct {
    int road, step, correctBefore, wrongBefore;
    bool right;
    MessageKind kind;
    int correctAfter, wrongAfter;
    Calls markers;
  } cases[] = {
      {1, 1, 0, 0, true, MessageKind::WellDone, 1, 0, {"Hide Img1", "Show Img2"}},
      {1, 2, 1, 0, false, MessageKind::Dead, 1, 0, {"Hide Img2", "Show Img3"}},
      {1, 3, 2, 0, false, MessageKind::Dead, 2, 0, {"Hide Img3", "Show Img19"}},
      {2, 1, 0, 0, true, MessageKind::WellDone, 1, 0, {"Hide Imge1", "Show Imge2"}},
      {2, 2, 1, 0, false, MessageKind::WrongAnswer, 1, 1, {"Hide Imge2", "Show Imge3"}},
      {2, 3, 1, 1, false, MessageKind::Dead, 1, 2, {"Hide Imge3", "Show Imge4"}},
      {2, 4, 1, 1, true, MessageKind::WellDone, 2, 1, {"Hide Imge4", "Show Imge5"}},
      {2, 5, 2, 2, false, MessageKind::WrongAnswer, 2, 3, {"Hide Imge5", "Show Img19"}},
      {3, 1, 0, 0, false, MessageKind::WrongAnswer, 0, 1, {"Hide Img111", "Show Img112"}},
      {3, 2, 0, 1, false, MessageKind::WrongAnswer, 0, 2, {"Hide Img112", "Show Img113"}},
      {3, 3, 0, 2, false, MessageKind::Dead, 0, 3, {"Hide Img113", "Show Img114"}},
      {3, 4, 3, 0, true, MessageKind::WellDone, 4, 0, {"Hide Img114", "Show Img115"}},
      {3, 5, 3, 3, false, MessageKind::WrongAnswer, 3, 4, {"Hide Img115", "Show Img116"}},
      {3, 7, 6, 2, true, MessageKind::WellDone, 7, 2, {"Hide Img117", "Show Img19"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("road " + std::to_string(c.road) + " step " + std::to_string(c.step) + " wrong before " +
                 std::to_string(c.wrongBefore) + (c.right ? " right" : " wrong"));
    Fixture f;
    f.state = {c.step, c.road, c.correctBefore, c.wrongBefore};
    // The right option is 2 throughout, so 2 stands for a right answer and 3 for a wrong one.
    f.rules.JudgeAnswer(c.right ? 2 : 3, 2);
    ExpectState(f.state, c.step, c.road, c.correctAfter, c.wrongAfter);
    // The message has to be recorded before the two marker calls, so the expected list begins with
    // it.
    Calls expected{RecordingGameView::Line(c.kind)};
    expected.insert(expected.end(), c.markers.begin(), c.markers.end());
    EXPECT_EQ(f.view.Calls, expected);
  }
}

TEST(GameRulesTest, JudgeAnswerComparesTheChosenOptionWithTheRightOne) {
  for (int correct = 1; correct <= 4; ++correct) {
    for (int option = 1; option <= 4; ++option) {
      SCOPED_TRACE("option " + std::to_string(option) + " right " + std::to_string(correct));
      Fixture f;
      // Road 3 with no wrong answers yet keeps a first mistake from being fatal, so each mismatch
      // gives WrongAnswer and raises the count by one.
      f.state = {1, 3, 0, 0};
      f.rules.JudgeAnswer(option, correct);
      // Only the first call is compared, because the marker changes follow it.
      EXPECT_EQ(f.view.Calls.front(), option == correct ? "Message WellDone" : "Message WrongAnswer");
      EXPECT_EQ(f.state.CorrectCount, option == correct ? 1 : 0);
      EXPECT_EQ(f.state.WrongCount, option == correct ? 0 : 1);
    }
  }
}

// With road 0 there is no marker to swap. A right answer still gives its message and its point,
// but a wrong one leaves no trace in the view or the counts.
TEST(GameRulesTest, JudgeAnswerWithoutARoadCountsOnlyARightAnswer) {
  Fixture right;
  right.state = {2, 0, 0, 0};
  right.rules.JudgeAnswer(1, 1);
  EXPECT_EQ(right.view.Calls, (Calls{"Message WellDone"}));
  ExpectState(right.state, 2, 0, 1, 0);

  Fixture wrong;
  wrong.state = {2, 0, 0, 0};
  wrong.rules.JudgeAnswer(1, 4);
  EXPECT_TRUE(wrong.view.Calls.empty());
  ExpectState(wrong.state, 2, 0, 0, 0);
}

// The last step of each road, 3, 5 or 7, uncovers Img19 instead of another step marker. The method
// takes road and step as arguments and leaves the state alone.
TEST(GameRulesTest, AdvanceMarkersSwapsTheAnsweredMarkerForTheNext) {
  const struct {
    int road, step;
    const char* hide;
    const char* show;
  } cases[] = {
      {1, 1, "Img1", "Img2"},     {1, 2, "Img2", "Img3"},     {1, 3, "Img3", "Img19"},
      {2, 1, "Imge1", "Imge2"},   {2, 2, "Imge2", "Imge3"},   {2, 3, "Imge3", "Imge4"},
      {2, 4, "Imge4", "Imge5"},   {2, 5, "Imge5", "Img19"},   {3, 1, "Img111", "Img112"},
      {3, 2, "Img112", "Img113"}, {3, 3, "Img113", "Img114"}, {3, 4, "Img114", "Img115"},
      {3, 5, "Img115", "Img116"}, {3, 6, "Img116", "Img117"}, {3, 7, "Img117", "Img19"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("road " + std::to_string(c.road) + " step " + std::to_string(c.step));
    Fixture f;
    f.state = {c.step, c.road, 1, 1};
    f.rules.AdvanceMarkers(c.road, c.step);
    EXPECT_EQ(f.view.Calls, (Calls{std::string("Hide ") + c.hide, std::string("Show ") + c.show}));
    ExpectState(f.state, c.step, c.road, 1, 1);
  }
}

TEST(GameRulesTest, AdvanceMarkersOutsideTheRoadChangesNothing) {
  // The pairs lie just before and just after each road. Road 0 with step 0 matters most, because
  // the treasure marker carries these very values in the marker table and must not be taken for a
  // step.
  const std::pair<int, int> cases[] = {{1, 0}, {1, 4}, {2, 0}, {2, 6}, {3, 0}, {3, 8}, {0, 0}, {0, 1}, {4, 1}, {-1, 1}};
  for (const auto& [road, step] : cases) {
    SCOPED_TRACE("road " + std::to_string(road) + " step " + std::to_string(step));
    Fixture f;
    f.rules.AdvanceMarkers(road, step);
    EXPECT_TRUE(f.view.Calls.empty());
  }
}

TEST(GameRulesTest, TreasureTestPassesOnlyForTheListedCounts) {
  // (road, CorrectCount, WrongCount) that pass; road 3 with seven right answers passes with any WrongCount.
  std::vector<std::tuple<int, int, int>> passing = {{1, 3, 0}, {1, 3, 1}, {1, 3, 2}, {1, 3, 3}, {1, 3, 4},
                                                    {2, 5, 0}, {2, 5, 1}, {2, 5, 2}, {2, 5, 3}, {2, 5, 4},
                                                    {2, 4, 1}, {3, 7, 0}, {3, 7, 1}, {3, 7, 2}, {3, 7, 3},
                                                    {3, 7, 4}, {3, 6, 1}, {3, 5, 2}};
  // Tries 5 * 9 * 5 = 225 states, including ones that no game reaches. The count of right answers
  // has to match exactly: road 1 passes with 3 but not with 4. The list above names wrong counts
  // up to 4, so a higher limit in the loop needs more entries there.
  for (int road = 0; road <= 4; ++road) {
    for (int correct = 0; correct <= 8; ++correct) {
      for (int wrong = 0; wrong <= 4; ++wrong) {
        SCOPED_TRACE("road " + std::to_string(road) + " correct " + std::to_string(correct) + " wrong " +
                     std::to_string(wrong));
        Fixture f;
        f.state = {3, road, correct, wrong};
        const bool expected =
            std::find(passing.begin(), passing.end(), std::tuple{road, correct, wrong}) != passing.end();
        EXPECT_EQ(f.rules.TreasureTestPasses(), expected);
      }
    }
  }
}

// The walk uses the leg after the last step: road 1 has 3 steps, so leg 4 leads to the treasure.
// The win message comes last, after the map has been moved away.
TEST(GameRulesTest, ClaimTreasureWalksPausesHidesTheMapThenShowsTheWin) {
  const struct {
    int road, correct, wrong;
    const char* leg;
  } cases[] = {{1, 3, 0, "WalkLeg 4"}, {2, 4, 1, "WalkLeg 6"}, {2, 5, 0, "WalkLeg 6"},
               {3, 5, 2, "WalkLeg 8"}, {3, 6, 1, "WalkLeg 8"}, {3, 7, 3, "WalkLeg 8"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("road " + std::to_string(c.road));
    Fixture f;
    f.state = {StepsOfRoad(c.road), c.road, c.correct, c.wrong};
    f.rules.ClaimTreasure();
    EXPECT_EQ(f.view.Calls, (Calls{c.leg, "Pause 400", "MoveMapOffScreen", "Message Won"}));
    ExpectState(f.state, StepsOfRoad(c.road), c.road, c.correct, c.wrong);
  }
}

// Near misses for each road. On road 2, four right answers pass with exactly one wrong, so both 4
// and 0 and 4 and 2 are refused. A refused claim makes no view call at all, not even the walk.
TEST(GameRulesTest, ClaimTreasureBeforeTheRoadIsDoneDoesNothing) {
  const struct {
    int road, correct, wrong;
  } cases[] = {{0, 0, 0}, {1, 2, 0}, {1, 2, 1}, {2, 4, 0}, {2, 3, 1}, {2, 4, 2}, {2, 3, 2},
               {3, 6, 0}, {3, 5, 1}, {3, 6, 2}, {3, 4, 2}, {3, 4, 3}, {3, 6, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("road " + std::to_string(c.road) + " correct " + std::to_string(c.correct) + " wrong " +
                 std::to_string(c.wrong));
    Fixture f;
    f.state = {2, c.road, c.correct, c.wrong};
    f.rules.ClaimTreasure();
    EXPECT_TRUE(f.view.Calls.empty());
    ExpectState(f.state, 2, c.road, c.correct, c.wrong);
  }
}

TEST(GameRulesTest, RoadTwoWithItsOnlyWrongAnswerAtTheLastStepWins) {
  Fixture f;
  f.rules.HideStepMarkers();
  f.rules.ChooseRoad(2);
  for (int step = 1; step <= 5; ++step) {
    f.rules.OpenStep(step);
    // Option 1 against the right option 2 makes step 5 the one mistake. The result of 4 right and
    // 1 wrong is the pair road 2 accepts besides five right answers.
    f.rules.JudgeAnswer(step == 5 ? 1 : 2, 2);
  }
  ExpectState(f.state, 5, 2, 4, 1);
  f.view.Calls.clear();
  f.rules.ClaimTreasure();
  EXPECT_EQ(f.view.Calls, (Calls{"WalkLeg 6", "Pause 400", "MoveMapOffScreen", "Message Won"}));
}

TEST(GameRulesTest, AFatalAnswerLeavesTheNextMarkerOpenAndTheTreasureShut) {
  Fixture f;
  f.rules.ChooseRoad(1);
  f.rules.OpenStep(1);
  f.view.Calls.clear();
  // A fatal answer on road 1 ends nothing in the rules: the marker of step 2 still appears and the
  // next steps can be played.
  f.rules.JudgeAnswer(4, 1);
  EXPECT_EQ(f.view.Calls, (Calls{"Message Dead", "Hide Img1", "Show Img2"}));
  f.rules.OpenStep(2);
  f.rules.JudgeAnswer(1, 1);
  f.rules.OpenStep(3);
  f.rules.JudgeAnswer(1, 1);
  // The fatal answer was not counted, so the state holds 2 right and 0 wrong. Road 1 needs 3
  // right, so the claim below has to stay without effect.
  ExpectState(f.state, 3, 1, 2, 0);
  f.view.Calls.clear();
  f.rules.ClaimTreasure();
  EXPECT_TRUE(f.view.Calls.empty());
}

}  // namespace
}  // namespace game
