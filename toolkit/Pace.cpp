/*
 * Provides a blocking sleep and a scaled timer interval, each steered by the newest override that
 * sets it. Both search from the newest override downwards, pass over those that leave their
 * setting unset, and fall back to the real sleep or a scale of 1.0.
 */
#include "toolkit/Pace.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace toolkit {

void Pace::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  for (const Override* o = Override::Newest(); o; o = o->Below()) {
    const std::optional<Sleeper>& sleeper = o->Held().sleeper;
    if (!sleeper) continue;
    if (*sleeper) {
      (*sleeper)(milliseconds);
      return;
    }
    break;  // an empty sleeper asks for the real sleep
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int Pace::TimerInterval(int milliseconds) {
  double scale = 1.0;
  for (const Override* o = Override::Newest(); o; o = o->Below()) {
    if (o->Held().timerScale) {
      scale = *o->Held().timerScale;
      break;
    }
  }
  // A period of 100 ms at a scale of 0.25 becomes 25 ms.
  return static_cast<int>(std::lround(milliseconds * scale));
}

namespace {

// A scale below zero would make timers fire before they were started.
double Scale(double asked) { return asked < 0 ? 0.0 : asked; }

}  // namespace

// The unset scale lets TimerInterval look further down for one.
Pace::Override::Override(Sleeper sleeper) : ScopedOverride(Steering{std::move(sleeper), std::nullopt}) {}

Pace::Override::Override(double timerScale) : ScopedOverride(Steering{std::nullopt, Scale(timerScale)}) {}

Pace::Override::Override(Sleeper sleeper, double timerScale)
    : ScopedOverride(Steering{std::move(sleeper), Scale(timerScale)}) {}

}  // namespace toolkit
