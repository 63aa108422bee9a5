#include "toolkit/RadioButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "toolkit/Dispatch.h"

namespace toolkit {
namespace {

// The one button whose held click the next left release completes.
QPointer<RadioButton>& Holder() {
  // QPointer turns null by itself when its button is destroyed.
  static QPointer<RadioButton> holder;
  return holder;
}

}  // namespace

RadioButton::RadioButton(QWidget* parent, const QString& name) : Control(parent, name) {
  // A button counts each press, also the second of a double-click.
  SetDoubleClickPresses(true);
  setFocusPolicy(Qt::StrongFocus);
  resize(25, 25);
}

RadioButton::~RadioButton() { CancelCapturedClick(); }

void RadioButton::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  update();
}

void RadioButton::SetTakesFocus(bool on) {
  takesFocus_ = on;
  setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
  if (!on && hasFocus()) clearFocus();
}

void RadioButton::BeginCapturedClick(Qt::MouseButton pressed) {
  if (pressed != Qt::LeftButton || Holder() == this) return;
  // This must come before Holder changes: CancelCapturedClick does nothing for a button that is no
  // longer the holder, and the previous button's filter would stay on the application.
  if (RadioButton* previous = Holder()) previous->CancelCapturedClick();
  Holder() = this;
  qApp->installEventFilter(this);
}

void RadioButton::CancelCapturedClick() {
  if (Holder() != this) return;
  Holder() = nullptr;
  qApp->removeEventFilter(this);
}

bool RadioButton::CapturingClick() const { return Holder() == this; }

// Grouped by parent and group index rather than by a QButtonGroup: the group is the button's own setting, as the
// windows' layouts give it, and a QButtonGroup takes only QAbstractButtons, which this Control is not.
void RadioButton::Select() {
  if (checked_) return;
  if (groupIndex_ != 0 && parentWidget()) {
    // Only direct children are searched, so buttons inside a nested panel keep their state even
    // with the same index.
    for (RadioButton* other : parentWidget()->findChildren<RadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (other != this && other->groupIndex_ == groupIndex_) other->SetChecked(false);
    }
  }
  SetChecked(true);
  if (OnClick) Dispatch(OnClick, this);
}

bool RadioButton::eventFilter(QObject* watched, QEvent* event) {
  // Only the release delivered to a widget counts: the one to the native window comes first and must pass on.
  if (CapturingClick() && event->type() == QEvent::MouseButtonRelease && watched->isWidgetType() &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // The capture ends before Select, so whatever OnClick leads to finds no click held and may
    // begin a new one. Returning true then keeps the release from the widget it was meant for.
    CancelCapturedClick();
    Select();
    return true;
  }
  return Control::eventFilter(watched, event);
}

void RadioButton::keyPressEvent(QKeyEvent* event) {
  // The press is swallowed here because the selection waits for the release.
  if (takesFocus_ && event->key() == Qt::Key_Space) return;
  Control::keyPressEvent(event);
}

void RadioButton::keyReleaseEvent(QKeyEvent* event) {
  // A held key also sends auto-repeated releases; only the real one counts.
  if (takesFocus_ && event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    Select();
    return;
  }
  Control::keyReleaseEvent(event);
}

void RadioButton::focusInEvent(QFocusEvent* event) {
  Control::focusInEvent(event);
  update();
}

void RadioButton::focusOutEvent(QFocusEvent* event) {
  Control::focusOutEvent(event);
  update();
}

void RadioButton::hideEvent(QHideEvent* event) {
  // A hidden window holds no mouse: the click begun on it is lost, not completed in whatever comes up next.
  CancelCapturedClick();
  Control::hideEvent(event);
}

void RadioButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal side = qMin(width(), height());
  // At 25 x 25 the circle is 15 wide, from 5 to 20, and the dot 7.5. Below a side of 17 the circle
  // stays at 7.
  const qreal diameter = qMax<qreal>(side - 10.0, 7.0);
  const QPointF centre(width() / 2.0, height() / 2.0);
  const QRectF circle(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
  painter.setPen(QPen(QColor(112, 112, 112), 1.0));
  painter.setBrush(Qt::white);
  // Half a pixel inwards on each side keeps the one-pixel outline within the circle's bounds.
  painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
  if (checked_) {
    const qreal dot = diameter * 0.5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(32, 32, 32));
    painter.drawEllipse(QRectF(centre.x() - dot / 2, centre.y() - dot / 2, dot, dot));
  }
  if (hasFocus()) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(64, 64, 64), 1.0, Qt::DotLine));
    // drawRect reaches one pixel past the rectangle's size at the right and bottom, so 1 there
    // gives the same gap as 2 at the left and top.
    painter.drawRect(circle.toAlignedRect().adjusted(-2, -2, 1, 1));
  }
}

}  // namespace toolkit
