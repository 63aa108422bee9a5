#pragma once
#include <QString>
#include <functional>

#include "toolkit/ScopedOverride.h"

namespace toolkit {

// The standard error box: caption "Game", an error icon, one OK button, modal; the text is shown as plain text.
class ErrorBox {
 public:
  using Observer = std::function<void(const QString& text)>;

  // The box's text for a failure message: a full stop is appended when the last character sorts after ".".
  static QString TextFor(const QString& message);
  // Shows the box for a failure message and waits until it is closed.
  static void Show(const QString& message);

  // While alive, boxes go to its observer instead of the screen (for tests); the newest capture alive gets them, and
  // an empty observer puts them back on the screen. When it goes, what held without it is back.
  class Capture : public ScopedOverride<Capture, Observer> {
   public:
    using ScopedOverride::ScopedOverride;
  };
};

}  // namespace toolkit
