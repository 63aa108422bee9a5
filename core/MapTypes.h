#pragma once
#include <cstdint>
#include <span>

namespace game {

// A point on the map: the pirate's top-left corner, in pixels of the map window's client area.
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

}  // namespace game
