#pragma once
// Where a player clicks in the game's windows, relative to each window's client area.
#include <QPoint>
#include <cstddef>
#include <cstring>

#include "core/MapLayout.h"

// The middle of a marker on the map.
inline QPoint MarkerCentre(const char* name) {
  for (const game::MarkerInfo& m : game::kMarkers) {
    if (std::strcmp(m.Name, name) == 0) return {m.Left + m.Width / 2, m.Top + m.Height / 2};
  }
  return {};
}

inline QPoint TreasureCentre() { return MarkerCentre(game::kMarkers[game::kTreasureMarker].Name); }

// The name of the marker that opens the road's step.
inline const char* StepMarker(int road, int step) {
  return game::kMarkers[static_cast<std::size_t>(game::StepMarkerIndex(road, step))].Name;
}

// The Go under the story, which stands where the road's Go then does, inside the intro's framed panel.
inline QPoint StoryGo() { return {2 + 296 + 37, 2 + 471 + 12}; }

// The middle of the radio button of road 1 to 3 in the intro.
inline QPoint RoadChoice(int road) {
  constexpr int kLeft[] = {200, 272, 336};
  return {2 + kLeft[road - 1] + 12, 2 + 360 + 12};
}

// The circle of option 1 to 4 in the question window: inside its panel, one row of 32 pixels per option.
inline QPoint OptionCircle(int option) { return {3 + 16 + 12, 2 + 160 + 32 * option + 12}; }

// The middle of the message window, where its text takes the dismissing click.
inline QPoint MessageMiddle() { return {225, 76}; }
