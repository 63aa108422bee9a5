#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace game {

struct Waypoint {
  std::int32_t X;
  std::int32_t Y;
  friend bool operator==(const Waypoint&, const Waypoint&) = default;
};

// Element 0 is the leg's start point and is never walked; elements 1..N are walked in order.
using RouteLeg = std::span<const Waypoint>;

struct MarkerInfo {
  const char* Name;  // the control name; its last digit is the step a click passes on
  int Road;          // 1..3, 0 for the treasure
  int Step;          // 1..7, 0 for the treasure
  int Tag;           // number of the cross picture
  int Left, Top, Width, Height;
  bool AutoSize;
};

inline constexpr int kMarkerCount = 16;
inline constexpr int kTreasureMarker = 8;  // index of Img19 in kMarkers

// The markers in stacking order, lowest first (core/MapMarkers.cpp, made from tools/map_data.json).
extern const std::array<MarkerInfo, kMarkerCount> kMarkers;

// Index into kMarkers of a road's step marker, or -1 when the road has no such step.
int StepMarkerIndex(int road, int step);

// Element 0 of the road's leg 1; {0, 0} for a road outside 1..3.
Waypoint StartPoint(int road);

// The stored leg (element 0 included), or an empty span when the road has no such leg.
RouteLeg FindRouteLeg(int road, int leg);

}  // namespace game
