#pragma once
#include <QPoint>
#include <QRect>
#include <Qt>

namespace toolkit {

// The Windows toolkit's click rule: a left press (not a double-click) followed by a left release inside the control.
class ClickTracker {
 public:
  void Press(Qt::MouseButton button, bool doubleClick) {
    if (button == Qt::LeftButton) armed_ = !doubleClick;
  }
  // True when this release completes a click; only a left release ends the pending press.
  bool Release(Qt::MouseButton button, const QPoint& position, const QRect& bounds) {
    if (button != Qt::LeftButton) return false;
    const bool click = armed_ && bounds.contains(position);
    armed_ = false;
    return click;
  }

 private:
  bool armed_ = false;
};

}  // namespace toolkit
