#pragma once
#include "core/GameState.h"
#include "core/GameView.h"
#include "core/MessageKind.h"

namespace game {

// The rules of one game. The state belongs to the map window; the rules only act on it.
class GameRules {
 public:
  GameRules(GameState& state, GameView& view) : state_(state), view_(view) {}

  void HideStepMarkers();
  void ChooseRoad(int road);
  void OpenStep(int step);
  void JudgeAnswer(int option, int correctOption);
  void AdvanceMarkers(int road, int step);
  void ClaimTreasure();
  bool TreasureTestPasses() const;
  // The map window's game state that the rules act on; the windows read the road from here.
  const GameState& State() const { return state_; }

 private:
  GameState& state_;
  GameView& view_;
};

}  // namespace game
