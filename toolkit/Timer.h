#pragma once
#include <QObject>
#include <QTimer>

#include "toolkit/Events.h"

namespace toolkit {

// A repeating window timer: off by default, 1000 ms; switching it on while it runs keeps its current period.
class Timer : public QObject {
  Q_OBJECT
 public:
  explicit Timer(QObject* parent, const QString& name = QString());

  // A new period while running starts the count afresh, as the Windows timer does.
  void SetInterval(int milliseconds);
  int Interval() const { return interval_; }
  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }
  // Milliseconds until the next event, -1 while off (for tests).
  int RemainingTime() const { return timer_.remainingTime(); }

  // Sender is the parent widget, or nullptr when the parent is no widget.
  NotifyEvent OnTimer;

 private:
  void Restart();
  void Fire();

  QTimer timer_;
  int interval_ = 1000;
  bool enabled_ = false;
};

}  // namespace toolkit
