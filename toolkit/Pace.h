#pragma once
#include <functional>
#include <optional>

#include "toolkit/ScopedOverride.h"

namespace toolkit {

// The program's waits. The game keeps the real pace; tests steer it through a Pace::Override.
class Pace {
 public:
  using Sleeper = std::function<void(int milliseconds)>;

  // Blocks the thread without handling events.
  static void Sleep(int milliseconds);
  // The interval a timer of the given period really waits.
  static int TimerInterval(int milliseconds);

  // While alive, replaces the sleeper (an empty one sleeps for real), the timer scale (1.0 is the real pace) or both;
  // what it leaves alone comes from the overrides made before it. When it goes, what held without it is back.
  struct Steering {
    std::optional<Sleeper> sleeper;
    std::optional<double> timerScale;
  };
  class Override : public ScopedOverride<Override, Steering> {
   public:
    explicit Override(Sleeper sleeper);
    explicit Override(double timerScale);
    Override(Sleeper sleeper, double timerScale);
  };
};

}  // namespace toolkit
