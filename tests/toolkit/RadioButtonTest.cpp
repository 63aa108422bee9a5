/*
 * Drives radio buttons with synthetic mouse and key events and checks which are selected and which
 * raise OnClick. The fixture builds the buttons on two bare panels and logs the sender's name at
 * each OnClick, so a test compares the log with the names it expects, in order. Selection is
 * exclusive among buttons that share both a parent and a nonzero group index. A click can also be
 * held by a button while the events go to another widget, and the later tests follow such a click
 * from its start to its release or cancellation.
 */
#include "toolkit/RadioButton.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QStringList>
#include <memory>
#include <vector>

#include "tests/support/WidgetTestTools.h"
#include "toolkit/Label.h"

using toolkit::RadioButton;
using widget_test::SendMouse;

namespace {

class RadioButtonTest : public testing::Test {
 protected:
  // The returned pointer stays good while buttons_ grows, because the vector moves the owning
  // pointers and not the buttons. The size is read after the push, so the first button stands at y
  // = 32 and the second at y = 64; a test may replace the logging handler set here.
  RadioButton* Add(QWidget* parent, const QString& name, int group) {
    buttons_.push_back(std::make_unique<RadioButton>(parent, name));
    RadioButton* button = buttons_.back().get();
    button->SetBounds(0, 32 * int(buttons_.size()), 25, 25);
    button->SetGroupIndex(group);
    button->OnClick = [this](QWidget* sender) { clicks_ << sender->objectName(); };
    return button;
  }
  static void Click(RadioButton* button) {
    SendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton, {12, 12});
    SendMouse(button, QEvent::MouseButtonRelease, Qt::LeftButton, {12, 12});
  }
  static void Key(QWidget* target, QEvent::Type type, int key) {
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QApplication::sendEvent(target, &event);
  }

  // The panels must be declared before buttons_: members are destroyed in reverse order, so the
  // buttons go first and leave their parents. The other way round, a panel would delete its
  // children and the unique_ptrs would delete them again.
  QWidget panel_;
  QWidget otherPanel_;
  std::vector<std::unique_ptr<RadioButton>> buttons_;
  QStringList clicks_;
};

TEST_F(RadioButtonTest, ClickSelectsAfterClearingTheGroupWithoutTheirEvents) {
  RadioButton* one = Add(&panel_, QStringLiteral("RadioBox1"), 1);
  RadioButton* two = Add(&panel_, QStringLiteral("RadioBox2"), 1);
  RadioButton* three = Add(&panel_, QStringLiteral("RadioBox3"), 1);
  RadioButton* otherGroup = Add(&panel_, QStringLiteral("RadioBox4"), 2);
  RadioButton* otherParent = Add(&otherPanel_, QStringLiteral("RadioBox5"), 1);
  // Selecting from code raises no OnClick, which is why neither of these two names is in the log
  // at the end.
  otherGroup->SetChecked(true);
  otherParent->SetChecked(true);
  bool othersClearedFirst = false;
  // The state is sampled inside the handler, since a check after the click could not tell whether
  // the group was cleared before or after the event.
  three->OnClick = [&](QWidget* sender) {
    othersClearedFirst = !two->Checked() && three->Checked();
    clicks_ << sender->objectName();
  };

  Click(two);
  EXPECT_TRUE(two->Checked());
  Click(three);
  EXPECT_TRUE(othersClearedFirst);
  EXPECT_FALSE(one->Checked());
  EXPECT_FALSE(two->Checked());
  EXPECT_TRUE(three->Checked());
  EXPECT_TRUE(otherGroup->Checked());
  EXPECT_TRUE(otherParent->Checked());
  EXPECT_EQ(clicks_, (QStringList{"RadioBox2", "RadioBox3"}));
}

TEST_F(RadioButtonTest, ClickOnTheSelectedButtonDoesNothing) {
  RadioButton* one = Add(&panel_, QStringLiteral("RadioBox1"), 1);
  Click(one);
  Click(one);
  EXPECT_TRUE(one->Checked());
  EXPECT_EQ(clicks_, QStringList{"RadioBox1"});
}

TEST_F(RadioButtonTest, OnlyALeftPressAndReleaseOnTheButtonIsAClick) {
  RadioButton* one = Add(&panel_, QStringLiteral("RadioBox1"), 1);
  SendMouse(one, QEvent::MouseButtonPress, Qt::RightButton, {12, 12});
  SendMouse(one, QEvent::MouseButtonRelease, Qt::RightButton, {12, 12});
  SendMouse(one, QEvent::MouseButtonPress, Qt::LeftButton, {12, 12});
  // The button is 25 pixels wide, so x = 40 lies outside it and the release does not complete the
  // click that the press began.
  SendMouse(one, QEvent::MouseButtonRelease, Qt::LeftButton, {40, 12});
  EXPECT_FALSE(one->Checked());
  EXPECT_TRUE(clicks_.isEmpty());
}

// Group 0 means no group: both buttons share the parent and the index, yet the second click leaves
// the first one selected.
TEST_F(RadioButtonTest, UncheckingRaisesNothingAndGroupZeroClearsNoOne) {
  RadioButton* one = Add(&panel_, QStringLiteral("RadioBox1"), 0);
  RadioButton* two = Add(&panel_, QStringLiteral("RadioBox2"), 0);
  Click(one);
  Click(two);
  EXPECT_TRUE(one->Checked());
  EXPECT_TRUE(two->Checked());
  one->SetChecked(false);
  two->SetChecked(false);
  EXPECT_EQ(clicks_, (QStringList{"RadioBox1", "RadioBox2"}));
}

TEST_F(RadioButtonTest, ReleasedSpaceSelectsOnlyWhenTheButtonTakesFocus) {
  RadioButton* road = Add(&panel_, QStringLiteral("RadioBox1"), 1);
  RadioButton* option = Add(&panel_, QStringLiteral("RadioBox2"), 2);
  option->SetTakesFocus(false);
  EXPECT_EQ(road->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(option->focusPolicy(), Qt::NoFocus);

  Key(road, QEvent::KeyPress, Qt::Key_Space);
  // The press alone selects nothing; the release does.
  EXPECT_FALSE(road->Checked());
  Key(road, QEvent::KeyRelease, Qt::Key_Space);
  EXPECT_TRUE(road->Checked());

  Key(option, QEvent::KeyPress, Qt::Key_Space);
  Key(option, QEvent::KeyRelease, Qt::Key_Space);
  Key(option, QEvent::KeyRelease, Qt::Key_Return);
  EXPECT_FALSE(option->Checked());
  EXPECT_EQ(clicks_, QStringList{"RadioBox1"});
}

TEST_F(RadioButtonTest, CapturedClickCompletesAtTheNextLeftReleaseSentElsewhere) {
  RadioButton* one = Add(&panel_, QStringLiteral("RadioBox1"), 1);
  RadioButton* three = Add(&panel_, QStringLiteral("RadioBox3"), 1);
  one->SetChecked(true);
  toolkit::Label option(&panel_, QStringLiteral("ElLabel5"));
  option.SetBounds(40, 257, 200, 20);
  int labelClicks = 0;
  option.OnClick = [&](QWidget*) { ++labelClicks; };
  option.OnMouseDown = [&](QWidget*, Qt::MouseButton pressed, Qt::KeyboardModifiers, int, int) {
    // The label passes its press on, so from here the button waits for the release although the
    // events are still sent to the label.
    three->BeginCapturedClick(pressed);
  };

  SendMouse(&option, QEvent::MouseButtonPress, Qt::LeftButton, {3, 3});
  EXPECT_TRUE(three->CapturingClick());
  SendMouse(&option, QEvent::MouseButtonRelease, Qt::RightButton, {3, 3});
  EXPECT_FALSE(three->Checked());
  EXPECT_TRUE(three->CapturingClick());
  // The point is far outside both the label and the button: a held click completes wherever the
  // left button is released.
  SendMouse(&option, QEvent::MouseButtonRelease, Qt::LeftButton, {500, 500});
  EXPECT_TRUE(three->Checked());
  EXPECT_FALSE(one->Checked());
  EXPECT_FALSE(three->CapturingClick());
  EXPECT_EQ(labelClicks, 0);  // the button had the mouse, so the label saw no release
  EXPECT_EQ(clicks_, QStringList{"RadioBox3"});

  SendMouse(&option, QEvent::MouseButtonPress, Qt::LeftButton, {3, 3});
  SendMouse(&option, QEvent::MouseButtonRelease, Qt::LeftButton, {3, 3});
  EXPECT_EQ(clicks_, QStringList{"RadioBox3"});  // already selected: nothing
}

TEST_F(RadioButtonTest, OneButtonAtMostHoldsAClickOnlyALeftPressStartsOneAndHidingDropsIt) {
  RadioButton* two = Add(&panel_, QStringLiteral("RadioBox2"), 1);
  RadioButton* three = Add(&panel_, QStringLiteral("RadioBox3"), 1);
  // Hiding a widget that was never shown sends no hide event, so the panel has to be visible for
  // the hide() below to reach the buttons.
  panel_.show();
  // The release goes to a panel that is the parent of neither button, so what completes the click
  // is the hold and not the event's target.
  auto leftReleaseElsewhere = [&] { SendMouse(&otherPanel_, QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5}); };

  for (Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) three->BeginCapturedClick(other);
  EXPECT_FALSE(three->CapturingClick());
  three->BeginCapturedClick(Qt::LeftButton);
  two->BeginCapturedClick(Qt::LeftButton);
  EXPECT_FALSE(three->CapturingClick()) << "starting a second held click drops the first";
  EXPECT_TRUE(two->CapturingClick());
  leftReleaseElsewhere();
  EXPECT_EQ(clicks_, QStringList{"RadioBox2"});

  three->BeginCapturedClick(Qt::LeftButton);
  panel_.hide();
  EXPECT_FALSE(three->CapturingClick());
  leftReleaseElsewhere();
  three->BeginCapturedClick(Qt::LeftButton);
  three->CancelCapturedClick();
  leftReleaseElsewhere();
  // Covers both ways of dropping the hold: had hiding or cancelling left it in place, one of the
  // two releases would have selected this button.
  EXPECT_FALSE(three->Checked());
  EXPECT_EQ(clicks_, QStringList{"RadioBox2"});
}

TEST_F(RadioButtonTest, DrawsADotOnlyWhenChecked) {
  RadioButton* one = Add(&panel_, QStringLiteral("RadioBox1"), 1);
  one->SetTakesFocus(false);
  const QImage empty = widget_test::Render(one);
  one->SetChecked(true);
  const QImage dotted = widget_test::Render(one);
  EXPECT_EQ(empty.size(), QSize(25, 25));
  // Pixel 12,12 is the centre of the 25 by 25 button. The grey limits are wide apart, light above
  // 200 and dark below 80, so the exact shades may change without failing the test.
  EXPECT_GT(qGray(empty.pixel(12, 12)), 200);
  EXPECT_LT(qGray(dotted.pixel(12, 12)), 80);
  EXPECT_EQ(empty.pixelColor(0, 0), QColor(Qt::white));
}

}  // namespace
