#pragma once
#include <QSize>
#include <QString>
#include <QWidget>

#include "toolkit/ClickTracker.h"
#include "toolkit/Events.h"

namespace toolkit {

// What every control shares: a name, visible once it has a parent, bounds, the click rule with its mouse events, and
// the pointer's coming and going as the hover tracker tells it.
class Control : public QWidget {
  Q_OBJECT
 public:
  Control(QWidget* parent, const QString& name);

  // A control sized by its content takes only the position (see SizeFor).
  void SetBounds(int left, int top, int width, int height);

  NotifyEvent OnClick;
  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;

  // The pointer came onto the control / left it; raised from the idle step by the hover tracker.
  virtual void MouseEnterNotification() {}
  virtual void MouseLeaveNotification() {}

 protected:
  // The size the control takes when asked for this one.
  virtual QSize SizeFor(const QSize& asked) const { return asked; }
  // A click completed on the control; raises OnClick unless the control gives clicks a meaning of its own.
  virtual void Clicked();
  // On: the second press of a double-click starts a click as a single press does; off (the default): it starts none.
  void SetDoubleClickPresses(bool on) { doubleClickPresses_ = on; }

  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Press(QMouseEvent* event, bool doubleClick);

  ClickTracker click_;
  bool doubleClickPresses_ = false;
};

}  // namespace toolkit
