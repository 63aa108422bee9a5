#pragma once
#include <functional>

namespace toolkit {

// The program's waits. The game keeps the real pace; tests replace the sleeper and scale the timers.
class Pace {
 public:
  using Sleeper = std::function<void(int milliseconds)>;

  // Blocks the thread without handling events.
  static void Sleep(int milliseconds);
  // The interval a timer of the given period really waits.
  static int TimerInterval(int milliseconds);

  static void SetSleeper(Sleeper sleeper);  // an empty function restores the real sleep
  static void SetTimerScale(double scale);  // 1.0 is the real pace

 private:
  static Sleeper& CurrentSleeper();
  static double& CurrentTimerScale();
};

}  // namespace toolkit
