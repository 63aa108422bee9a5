#pragma once
#include <QWidget>
#include <functional>

namespace toolkit {

// A plain event: the control that raised it.
using NotifyEvent = std::function<void(QWidget* Sender)>;
// A mouse button event: the control, the button, the keys held, and the point in the control's client pixels.
using MouseEvent =
    std::function<void(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;

}  // namespace toolkit
