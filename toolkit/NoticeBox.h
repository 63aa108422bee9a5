#pragma once
#include <QString>
#include <functional>

#include "toolkit/ScopedOverride.h"

namespace toolkit {

// A plain message box with no owner window, no icon and one OK button, its text shown as plain text; waits until it
// is closed.
class NoticeBox {
 public:
  using Observer = std::function<void(const QString& caption, const QString& text)>;

  static void Show(const QString& caption, const QString& text);

  // While alive, boxes go to its observer instead of the screen (for tests); the newest capture alive gets them, and
  // an empty observer puts them back on the screen. When it goes, what held without it is back.
  class Capture : public ScopedOverride<Capture, Observer> {
   public:
    using ScopedOverride::ScopedOverride;
  };
};

}  // namespace toolkit
