#include "toolkit/HoverTracker.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

#include "toolkit/Control.h"
#include "toolkit/Dispatch.h"

namespace toolkit {
namespace {

void Notify(QWidget* control, bool entering) {
  // A widget that is not a Control gives a null guard and gets no notification.
  QPointer<Control> guard(dynamic_cast<Control*>(control));
  if (!guard) return;
  Dispatch([&] {
    if (!guard) return;
    if (entering) {
      guard->MouseEnterNotification();
    } else {
      guard->MouseLeaveNotification();
    }
  });
}

}  // namespace

// Found in the idle step rather than from Qt's Enter and Leave events: those come inside every processEvents, the
// pirate's walk's included, whereas the game's hover pictures change only once the loop is idle, for the control
// under the pointer then.
void HoverTracker::Step() {
  QWidget* found = QApplication::widgetAt(QCursor::pos());
  if (found == current_) return;
  QPointer<QWidget> previous = current_;
  QWidget* capture = capture_;
  // Stored before the handlers run, so a Step reached from one of them does not report the same
  // change twice.
  current_ = found;
  if (previous && (!capture || previous == capture)) Notify(previous, false);
  if (found && (!capture || found == capture)) Notify(found, true);
}

void HoverTracker::Observe(QObject* receiver, QEvent* event) {
  if (!receiver->isWidgetType()) return;
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    if (!capture_) capture_ = static_cast<QWidget*>(receiver);
  } else if (event->type() == QEvent::MouseButtonRelease) {
    if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) capture_ = nullptr;
  }
}

}  // namespace toolkit
