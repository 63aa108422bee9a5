#pragma once
#include <QString>
#include <functional>

namespace toolkit {

// The standard error box: caption "Game", an error icon, one OK button, modal; the text is shown as plain text.
class ErrorBox {
 public:
  using Observer = std::function<void(const QString& text)>;

  // The box's text for a failure message: a full stop is appended when the last character sorts after ".".
  static QString TextFor(const QString& message);
  // Shows the box for a failure message and waits until it is closed.
  static void Show(const QString& message);
  // While an observer is set, boxes go to it instead of the screen (for tests).
  static void SetObserver(Observer observer);
};

}  // namespace toolkit
