#pragma once
#include <QApplication>
#include <QAbstractButton>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTimer>
#include <QWidget>
#include <ostream>
#include <vector>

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

// One step of a mouse sequence sent with SendMouse.
struct MouseStep {
  QEvent::Type type;
  Qt::MouseButton button;
  QPoint at;
};
constexpr QEvent::Type kPress = QEvent::MouseButtonPress;
constexpr QEvent::Type kRelease = QEvent::MouseButtonRelease;
constexpr QEvent::Type kDouble = QEvent::MouseButtonDblClick;

// The widget and its children painted over a plain white background, at one device pixel per pixel.
inline QImage Render(QWidget* widget, QColor background = Qt::white) {
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// What a real modal message box showed.
struct SeenBox {
  QString caption;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  std::vector<QMessageBox::StandardButton> buttons;

  bool operator==(const SeenBox&) const = default;
  friend void PrintTo(const SeenBox& box, std::ostream* out) {
    *out << "{caption \"" << box.caption.toStdString() << "\", text \"" << box.text.toStdString() << "\", format "
         << int(box.format) << ", icon " << int(box.icon) << ", buttons";
    for (QMessageBox::StandardButton button : box.buttons) *out << ' ' << std::hex << int(button) << std::dec;
    *out << '}';
  }
};

// While it lives, every modal message box that comes up is recorded and closed by its first button, from the box's
// own loop, as a user would close it.
class ModalBoxCloser {
 public:
  ModalBoxCloser() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      SeenBox seen{box->windowTitle(), box->text(), box->textFormat(), box->icon(), {}};
      for (QAbstractButton* button : box->buttons()) seen.buttons.push_back(box->standardButton(button));
      seen_.push_back(seen);
      if (box->buttons().isEmpty()) {
        box->reject();
      } else {
        box->buttons().first()->click();
      }
    });
    poll_.start(10);
  }
  const std::vector<SeenBox>& Seen() const { return seen_; }

 private:
  QTimer poll_;
  std::vector<SeenBox> seen_;
};

}  // namespace widget_test
