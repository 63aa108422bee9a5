#pragma once
#include <array>

#include "core/MapTypes.h"

namespace game {

// Kept by hand beside the generated table: its array refuses more markers, and MapLayoutTest any other difference.
inline constexpr int kMarkerCount = 16;
inline constexpr int kTreasureMarker = 8;  // index of Img19 in kMarkers

// The markers in stacking order, lowest first (core/MapMarkers.cpp, made from tools/map_data.json).
extern const std::array<MarkerInfo, kMarkerCount> kMarkers;

}  // namespace game
