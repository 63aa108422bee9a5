#pragma once

namespace game {

inline constexpr int kRoadCount = 3;

// 3, 5 or 7 for roads 1..3; 0 for any other road.
constexpr int StepsOfRoad(int road) { return road >= 1 && road <= kRoadCount ? 2 * road + 1 : 0; }

// The leg that leads to the treasure: one past the road's last step.
constexpr int TreasureLeg(int road) { return StepsOfRoad(road) + 1; }

}  // namespace game
