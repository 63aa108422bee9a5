#pragma once
#include <array>

#include "core/MapTypes.h"

namespace game {

// One stored leg of one road, as written by tools/make_routes.py.
struct StoredRouteLeg {
  int Road;
  int Leg;
  RouteLeg Waypoints;  // element 0 first, then the walked waypoints
};

inline constexpr int kStoredRouteLegCount = 18;

// Every leg of the three roads, by road and then by leg number.
extern const std::array<StoredRouteLeg, kStoredRouteLegCount> kStoredRouteLegs;

}  // namespace game
