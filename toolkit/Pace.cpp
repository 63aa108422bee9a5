#include "toolkit/Pace.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace toolkit {

void Pace::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  for (const Override* o = Newest(); o; o = o->below_) {
    if (!o->sleeper_) continue;
    if (*o->sleeper_) {
      (*o->sleeper_)(milliseconds);
      return;
    }
    break;  // an empty sleeper asks for the real sleep
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int Pace::TimerInterval(int milliseconds) {
  double scale = 1.0;
  for (const Override* o = Newest(); o; o = o->below_) {
    if (o->timerScale_) {
      scale = *o->timerScale_;
      break;
    }
  }
  return static_cast<int>(std::lround(milliseconds * scale));
}

Pace::Override::Override(Sleeper sleeper) : Override(std::optional<Sleeper>(std::move(sleeper)), std::nullopt) {}

Pace::Override::Override(double timerScale) : Override(std::nullopt, timerScale) {}

Pace::Override::Override(Sleeper sleeper, double timerScale)
    : Override(std::optional<Sleeper>(std::move(sleeper)), std::optional<double>(timerScale)) {}

Pace::Override::Override(std::optional<Sleeper> sleeper, std::optional<double> timerScale)
    : sleeper_(std::move(sleeper)), below_(Newest()) {
  if (timerScale) timerScale_ = *timerScale < 0 ? 0.0 : *timerScale;
  Newest() = this;
}

Pace::Override::~Override() {
  Override** link = &Newest();
  while (*link != this) link = &(*link)->below_;
  *link = below_;
}

Pace::Override*& Pace::Newest() {
  static Override* newest = nullptr;
  return newest;
}

}  // namespace toolkit
