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

  // While alive, boxes go to its observer instead of the screen (for tests); the newest capture alive gets them, and
  // an empty observer puts them back on the screen. When it goes, what held without it is back.
  class Capture {
   public:
    explicit Capture(Observer observer);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

   private:
    friend class NoticeBox;
    Observer observer_;
    Capture* below_;  // the capture made before this one that is still alive
  };

 private:
  static Capture*& Newest();
};

}  // namespace toolkit
