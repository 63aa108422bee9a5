#pragma once
// Where a player clicks in the game's windows, relative to each window's client area.
#include <QPoint>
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

// The circle of option 1 to 4 in the question window: inside its panel, one row of 32 pixels per option.
inline QPoint OptionCircle(int option) { return {3 + 16 + 12, 2 + 160 + 32 * option + 12}; }

// The middle of the message window, where its text takes the dismissing click.
inline QPoint MessageMiddle() { return {225, 76}; }
