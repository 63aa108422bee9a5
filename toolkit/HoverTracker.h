#pragma once
#include <QPointer>
#include <QWidget>

class QEvent;

namespace toolkit {

// Tells controls that the pointer came onto them or left them, from the idle step only.
class HoverTracker {
 public:
  // Compares the topmost visible control under the pointer with the last one found and notifies both.
  void Step();
  // Keeps track of the control holding the mouse capture while a button is down.
  void Observe(QObject* receiver, QEvent* event);

 private:
  QPointer<QWidget> current_;
  QPointer<QWidget> capture_;
};

}  // namespace toolkit
