#pragma once
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

// Small helpers shared by the control tests: exact mouse events and rendering onto a known background.
namespace widget_test {

// Sends one mouse event straight to a widget, as the application would after its window found the target.
inline void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, modifiers,
                    QPointingDevice::primaryPointingDevice());
  QApplication::sendEvent(widget, &event);
}

// The widget and its children painted over a plain white background, at one device pixel per pixel.
inline QImage Render(QWidget* widget, QColor background = Qt::white) {
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

}  // namespace widget_test
