#include "core/GameRules.h"

#include "core/MapLayout.h"
#include "core/Roads.h"

namespace game {

void GameRules::HideStepMarkers() {
  for (int road = 1; road <= kRoadCount; ++road) {
    for (int step = 1; step <= StepsOfRoad(road); ++step) {
      view_.SetMarkerVisible(StepMarkerIndex(road, step), false);
    }
  }
}

void GameRules::ChooseRoad(int road) {
  state_.Road = road;
  const int first = StepMarkerIndex(road, 1);
  if (first >= 0) view_.SetMarkerVisible(first, true);
  view_.MovePirate(StartPoint(road));
  view_.CentreMapWindow();
}

void GameRules::OpenStep(int step) {
  // Stored before the question appears, because JudgeAnswer is not told which step it judges.
  state_.Step = step;
  view_.WalkLeg(step);
  view_.AskQuestion(step);
}

void GameRules::JudgeAnswer(int option, int correctOption) {
  if (option == correctOption) {
    ++state_.CorrectCount;
    view_.ShowMessageKind(MessageKind::WellDone);
  } else if (state_.Road == 1) {
    // Road 1 forgives no wrong answer, road 2 one, road 3 two: the next one is fatal. Road 1 leaves WrongCount at 0
    // on its fatal answer while roads 2 and 3 count theirs too (GameRulesTest pins both), so the three branches do
    // not fold into one formula.
    view_.ShowMessageKind(MessageKind::Dead);
  } else if (state_.Road == 2) {
    // Tested before the increment: on road 2 the first wrong answer sees 0 and is forgiven, the
    // second sees 1 and is fatal.
    view_.ShowMessageKind(state_.WrongCount == 1 ? MessageKind::Dead : MessageKind::WrongAnswer);
    ++state_.WrongCount;
  } else if (state_.Road == 3) {
    view_.ShowMessageKind(state_.WrongCount == 2 ? MessageKind::Dead : MessageKind::WrongAnswer);
    ++state_.WrongCount;
  }
  AdvanceMarkers(state_.Road, state_.Step);
}

void GameRules::AdvanceMarkers(int road, int step) {
  const int answered = StepMarkerIndex(road, step);
  if (answered < 0) return;
  view_.SetMarkerVisible(answered, false);
  // After the road's last step the treasure marker takes the place of a next step.
  const int next = step < StepsOfRoad(road) ? StepMarkerIndex(road, step + 1) : kTreasureMarker;
  view_.SetMarkerVisible(next, true);
}

bool GameRules::TreasureTestPasses() const {
  const int c = state_.CorrectCount;
  const int w = state_.WrongCount;
  // Each road's ways of answering every step without a fatal answer, written out rather than summed.
  switch (state_.Road) {
    case 1: return c == 3;
    case 2: return c == 5 || (c == 4 && w == 1);
    // A third wrong answer makes w 3, which matches no case here.
    case 3: return c == 7 || (c == 6 && w == 1) || (c == 5 && w == 2);
    default: return false;
  }
}

void GameRules::ClaimTreasure() {
  // A failed test leaves the view and state untouched.
  if (!TreasureTestPasses()) return;
  view_.WalkLeg(TreasureLeg(state_.Road));
  view_.Pause(400);
  view_.MoveMapOffScreen();
  view_.ShowMessageKind(MessageKind::Won);
}

}  // namespace game
