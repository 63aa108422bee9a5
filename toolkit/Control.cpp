/*
 * Turns Qt's mouse events into the toolkit's own: presses and releases feed the click rule, and
 * handlers run through Dispatch, so an exception from one does not reach Qt's event loop.
 */
#include "toolkit/Control.h"

#include <QMouseEvent>

#include "toolkit/Dispatch.h"

namespace toolkit {

Control::Control(QWidget* parent, const QString& name) : QWidget(parent) {
  setObjectName(name);
  // Controls are visible unless hidden, also when created under a window that is already on screen.
  if (parent) show();
}

void Control::SetBounds(int left, int top, int width, int height) {
  const QSize size = SizeFor(QSize(width, height));
  setGeometry(left, top, size.width(), size.height());
}

void Control::Clicked() {
  if (OnClick) Dispatch(OnClick, this);
}

void Control::Press(QMouseEvent* event, bool doubleClick) {
  // A double-click reaches the rule as a plain press when doubleClickPresses_ is on, so its
  // release can click again.
  click_.Press(event->button(), doubleClick && !doubleClickPresses_);
  const QPoint at = event->position().toPoint();
  if (OnMouseDown) Dispatch(OnMouseDown, this, event->button(), event->modifiers(), at.x(), at.y());
}

void Control::mousePressEvent(QMouseEvent* event) { Press(event, false); }

void Control::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, true); }

void Control::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // The click is raised before OnMouseUp, so OnClick handlers run first.
  if (click_.Release(event->button(), at, rect())) Clicked();
  if (OnMouseUp) Dispatch(OnMouseUp, this, event->button(), event->modifiers(), at.x(), at.y());
}

}  // namespace toolkit
