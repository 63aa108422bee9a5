#pragma once
#include "toolkit/Control.h"

namespace toolkit {

// A flat radio button without caption. Selecting it clears the others of its group under the same parent.
class RadioButton : public Control {
  Q_OBJECT
 public:
  RadioButton(QWidget* parent, const QString& name);
  ~RadioButton() override;

  // Buttons of one parent with the same non-zero index form a group; 0 joins none.
  void SetGroupIndex(int index) { groupIndex_ = index; }
  bool Checked() const { return checked_; }
  // Sets the state without an event and without touching the other buttons.
  void SetChecked(bool checked);
  // On: Tab and clicks give it the keyboard focus and a released Space selects it; off: no focus, no keys.
  void SetTakesFocus(bool on);
  // A press of this mouse button on a control that stands for this button (an option's text). A left press starts
  // a click held for this button: the next left release anywhere in the application completes it. Other buttons
  // start nothing. As with a mouse capture, one button at most holds such a click: starting one drops any other's.
  void BeginCapturedClick(Qt::MouseButton pressed);
  // Drops this button's held click, if it holds one: no later release completes it. Hiding the button does this too.
  void CancelCapturedClick();
  bool CapturingClick() const;

 protected:
  // A click selects the button; OnClick then comes after the others of its group are cleared.
  void Clicked() override { Select(); }
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Selects the button as a click or a released Space does: nothing when it is selected already.
  void Select();

  int groupIndex_ = 0;
  bool checked_ = false;
  bool takesFocus_ = true;
};

}  // namespace toolkit
