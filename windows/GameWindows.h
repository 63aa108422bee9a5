#pragma once
#include "core/GameView.h"

// The windows as the rules see them: each call goes to the window that owns that part of the game.
class GameWindows : public game::GameView {
 public:
  void SetMarkerVisible(int markerIndex, bool visible) override;
  void MovePirate(game::Waypoint point) override;
  void WalkLeg(int leg) override;
  void AskQuestion(int step) override;
  void ShowMessageKind(game::MessageKind kind) override;
  void CentreMapWindow() override;
  void MoveMapOffScreen() override;
  void Pause(int milliseconds) override;
};
