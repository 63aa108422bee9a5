#pragma once
#include <string>
#include <vector>

#include "core/GameView.h"
#include "core/MapLayout.h"

namespace game {

// Writes every call from the rules down as a line of text, so a test can compare whole sequences.
class RecordingGameView : public GameView {
 public:
  std::vector<std::string> Calls;

  void SetMarkerVisible(int markerIndex, bool visible) override {
    Calls.push_back(std::string(visible ? "Show " : "Hide ") + MarkerName(markerIndex));
  }
  void MovePirate(Waypoint point) override {
    Calls.push_back("MovePirate " + std::to_string(point.X) + "," + std::to_string(point.Y));
  }
  void WalkLeg(int leg) override { Calls.push_back("WalkLeg " + std::to_string(leg)); }
  void AskQuestion(int step) override { Calls.push_back("AskQuestion " + std::to_string(step)); }
  void ShowMessageKind(MessageKind kind) override { Calls.push_back(Line(kind)); }
  void CentreMapWindow() override { Calls.push_back("CentreMapWindow"); }
  void MoveMapOffScreen() override { Calls.push_back("MoveMapOffScreen"); }
  void Pause(int milliseconds) override { Calls.push_back("Pause " + std::to_string(milliseconds)); }

  // The line a message is written down as: "Message WellDone", ... "Message Won".
  static std::string Line(MessageKind kind) {
    const char* name = MessageKindName(kind);
    return "Message " + (name ? std::string(name) : std::to_string(static_cast<int>(kind)));
  }

 private:
  // An index outside kMarkers is written down rather than looked up, so the test reports it instead of crashing.
  static std::string MarkerName(int index) {
    if (index < 0 || index >= kMarkerCount) return "#" + std::to_string(index);
    return kMarkers[index].Name;
  }
};

}  // namespace game
