#pragma once
#include <QString>
#include <functional>

namespace toolkit {

// A plain message box with no owner window, no icon and one OK button, its text shown as plain text; waits until it
// is closed.
class NoticeBox {
 public:
  using Observer = std::function<void(const QString& caption, const QString& text)>;

  static void Show(const QString& caption, const QString& text);
  // While an observer is set, boxes go to it instead of the screen (for tests).
  static void SetObserver(Observer observer);
};

}  // namespace toolkit
