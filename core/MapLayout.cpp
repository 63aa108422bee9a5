/*
 * Looks up markers and legs by linear search, returning -1, an empty span or {0, 0} when nothing
 * matches.
 */
#include "core/MapLayout.h"

#include "core/RouteLegs.h"
#include "core/Roads.h"

namespace game {

int StepMarkerIndex(int road, int step) {
  // Rejects step 0 early, so the treasure's entry, stored with step 0, can't be returned as a step
  // marker.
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
