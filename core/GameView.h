#pragma once
#include "core/MapLayout.h"

namespace game {

// What the rules ask of the windows. The rules call these in the order the game's steps require and never wait themselves.
class GameView {
 public:
  virtual ~GameView() = default;
  virtual void SetMarkerVisible(int markerIndex, bool visible) = 0;  // index into kMarkers
  virtual void MovePirate(Waypoint point) = 0;
  virtual void WalkLeg(int leg) = 0;          // returns when the walk is over
  virtual void AskQuestion(int step) = 0;     // shows the question; does not wait for the answer
  virtual void ShowMessageKind(int kind) = 0; // 1 well done, 2 wrong answer, 3 dead, 4 won; does not wait
  virtual void CentreMapWindow() = 0;         // left edge to (primary screen width - outer width) / 2
  virtual void MoveMapOffScreen() = 0;        // left edge to -1000
  virtual void Pause(int milliseconds) = 0;   // blocks the thread without handling events
};

}  // namespace game
