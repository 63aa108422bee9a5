#pragma once
#include <QWidget>
#include <functional>

namespace toolkit {

// Handlers are std::function members rather than signals: an event has one handler or none, assigned as the windows'
// layouts assign them and tested for being set, and the control runs it through Dispatch, which reports its failure.

// A plain event: the control that raised it.
using NotifyEvent = std::function<void(QWidget* Sender)>;
// A mouse button event: the control, the button, the keys held, and the point in the control's client pixels.
using MouseEvent =
    std::function<void(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;

}  // namespace toolkit
