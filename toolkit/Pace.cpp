#include "toolkit/Pace.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace toolkit {

void Pace::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  if (const Sleeper& sleeper = CurrentSleeper()) {
    sleeper(milliseconds);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

int Pace::TimerInterval(int milliseconds) {
  return static_cast<int>(std::lround(milliseconds * CurrentTimerScale()));
}

void Pace::SetSleeper(Sleeper sleeper) { CurrentSleeper() = std::move(sleeper); }

void Pace::SetTimerScale(double scale) { CurrentTimerScale() = scale < 0 ? 0 : scale; }

Pace::Sleeper& Pace::CurrentSleeper() {
  static Sleeper sleeper;
  return sleeper;
}

double& Pace::CurrentTimerScale() {
  static double scale = 1.0;
  return scale;
}

}  // namespace toolkit
