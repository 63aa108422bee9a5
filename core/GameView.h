#pragma once
#include "core/MapTypes.h"
#include "core/MessageKind.h"

namespace game {

// What the rules ask of the windows. The rules call these in the order the game's steps require and never wait themselves.
class GameView {
 public:
  virtual ~GameView() = default;
  virtual void SetMarkerVisible(int markerIndex, bool visible) = 0;  // index into kMarkers
  virtual void MovePirate(Waypoint point) = 0;
  virtual void WalkLeg(int leg) = 0;          // returns when the walk is over
  virtual void AskQuestion(int step) = 0;     // shows the question; does not wait for the answer
  // Returns with the message up, without waiting for it to go; for Won the call itself sleeps 100 ms and handles
  // the pending events before the chest comes.
  virtual void ShowMessageKind(MessageKind kind) = 0;
  virtual void CentreMapWindow() = 0;         // left edge to (primary screen width - outer width) / 2
  virtual void MoveMapOffScreen() = 0;        // left edge to -1000
  virtual void Pause(int milliseconds) = 0;   // blocks the thread without handling events
};

}  // namespace game
