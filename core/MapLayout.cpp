#include "core/MapLayout.h"

#include "core/RouteLegs.h"
#include "core/Roads.h"

namespace game {

const std::array<MarkerInfo, kMarkerCount> kMarkers = {{
    {"Img1", 1, 1, 1, 313, 138, 43, 38, true},
    {"Img2", 1, 2, 2, 464, 192, 46, 42, false},
    {"Img3", 1, 3, 3, 621, 130, 47, 40, false},
    {"Imge1", 2, 1, 4, 234, 265, 48, 41, false},
    {"Imge2", 2, 2, 5, 385, 257, 48, 41, true},
    {"Imge3", 2, 3, 6, 540, 278, 47, 49, false},
    {"Imge4", 2, 4, 7, 630, 325, 53, 42, false},
    {"Imge5", 2, 5, 8, 708, 316, 41, 36, false},
    {"Img19", 0, 0, 77, 760, 195, 46, 40, true},
    {"Img111", 3, 1, 9, 235, 579, 49, 44, false},
    {"Img112", 3, 2, 10, 265, 504, 47, 46, false},
    {"Img113", 3, 3, 11, 358, 498, 46, 41, true},
    {"Img114", 3, 4, 12, 338, 400, 49, 49, true},
    {"Img115", 3, 5, 13, 418, 432, 42, 48, false},
    {"Img116", 3, 6, 14, 566, 395, 45, 41, true},
    {"Img117", 3, 7, 15, 737, 391, 47, 43, false},
}};

int StepMarkerIndex(int road, int step) {
  if (step < 1 || step > StepsOfRoad(road)) return -1;
  for (int i = 0; i < kMarkerCount; ++i) {
    if (kMarkers[i].Road == road && kMarkers[i].Step == step) return i;
  }
  return -1;
}

Waypoint StartPoint(int road) {
  const RouteLeg first = FindRouteLeg(road, 1);
  return first.empty() ? Waypoint{0, 0} : first.front();
}

RouteLeg FindRouteLeg(int road, int leg) {
  for (const StoredRouteLeg& stored : kStoredRouteLegs) {
    if (stored.Road == road && stored.Leg == leg) return stored.Waypoints;
  }
  return {};
}

}  // namespace game
