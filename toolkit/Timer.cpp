/*
 * Wraps a QTimer and keeps period and switch apart: a period set while off is only remembered, and
 * Restart applies it at switching on. Each timeout reaches OnTimer through Fire and Dispatch.
 */
#include "toolkit/Timer.h"

#include <QWidget>

#include "toolkit/Dispatch.h"
#include "toolkit/Pace.h"

namespace toolkit {

Timer::Timer(QObject* parent, const QString& name) : QObject(parent) {
  setObjectName(name);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Timer::Fire);
}

void Timer::SetInterval(int milliseconds) {
  if (interval_ == milliseconds) return;
  interval_ = milliseconds;
  if (enabled_) Restart();
}

void Timer::SetEnabled(bool on) {
  // Switching on twice must not reach Restart, which would begin the count again.
  if (enabled_ == on) return;
  enabled_ = on;
  if (enabled_) {
    Restart();
  } else {
    timer_.stop();
  }
}

void Timer::Restart() {
  // A zero period never fires, as with the Windows timer.
  if (interval_ <= 0) {
    timer_.stop();
    return;
  }
  timer_.start(Pace::TimerInterval(interval_));
}

void Timer::Fire() {
  if (OnTimer) Dispatch(OnTimer, qobject_cast<QWidget*>(parent()));
}

}  // namespace toolkit
