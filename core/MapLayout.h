#pragma once
#include "core/MapMarkers.h"
#include "core/MapTypes.h"

namespace game {

// Index into kMarkers of a road's step marker, or -1 when the road has no such step.
int StepMarkerIndex(int road, int step);

// Element 0 of the road's leg 1; {0, 0} for a road outside 1..3.
Waypoint StartPoint(int road);

// The stored leg (element 0 included), or an empty span when the road has no such leg.
RouteLeg FindRouteLeg(int road, int leg);

}  // namespace game
