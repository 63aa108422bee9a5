/*
 * Runs the same expectations over several control classes, which reach the tests as factories and
 * are handled as plain Control objects. One group checks construction and visibility, the other
 * sends mouse events straight to a control and compares what its handlers recorded with a table.
 * That table holds two expected lists, because a radio button answers a double-click differently.
 * The factories and sequences are multiplied, so a new entry in either table adds a whole row of
 * tests.
 */
#include "toolkit/Control.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "tests/support/WidgetTestTools.h"
#include "toolkit/GifAnimator.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/RadioButton.h"

using toolkit::Control;
using widget_test::kDouble;
using widget_test::kPress;
using widget_test::kRelease;
using widget_test::MouseStep;
using widget_test::SendMouse;

namespace {

struct Kind {
  const char* name;
  // Builds a fresh control, so no state passes from one test to the next; the parent may be null.
  std::function<std::unique_ptr<Control>(QWidget* parent)> make;
  friend void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }
};

// The name becomes both the test's suffix and the control's object name. The lambda keeps only the
// pointer, so pass a string literal.
template <typename T>
Kind KindOf(const char* name) {
  return {name, [name](QWidget* parent) { return std::make_unique<T>(parent, QString::fromLatin1(name)); }};
}

// The order counts: the table below picks entries 1 to 4 by index, so a kind put in front of the
// others shifts that choice.
const Kind kKinds[] = {KindOf<toolkit::Image>("Image"), KindOf<toolkit::Label>("Label"),
                       KindOf<toolkit::Panel>("Panel"), KindOf<toolkit::RadioButton>("RadioButton"),
                       KindOf<toolkit::GifAnimator>("GifAnimator")};
// The image's mouse events have a table of their own in its tests.
const Kind kKindsButImage[] = {kKinds[1], kKinds[2], kKinds[3], kKinds[4]};

class ControlKindTest : public testing::TestWithParam<Kind> {};

TEST_P(ControlKindTest, TakesNameAndBoundsAndIsShownUnderAParentEvenOneAlreadyOnScreen) {
  EXPECT_TRUE(GetParam().make(nullptr)->isHidden()) << "a control without parent is no window of its own";
  QWidget window;
  window.resize(100, 100);
  // Shown before the control exists: Qt does not show a child added to a visible parent by itself,
  // so the control has to do it.
  window.show();
  // Declared after the window, so it is destroyed first; otherwise the window would delete its
  // child and the pointer would delete it again.
  const std::unique_ptr<Control> control = GetParam().make(&window);
  control->SetBounds(7, 8, 30, 40);
  EXPECT_TRUE(control->isVisible());
  EXPECT_EQ(control->objectName(), QString::fromLatin1(GetParam().name));
  EXPECT_EQ(control->geometry(), QRect(7, 8, 30, 40));
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlKindTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

struct Sequence {
  const char* name;
  std::vector<MouseStep> steps;
  QStringList expected;
  // A radio button takes the second press of a double-click as a press.
  QStringList expectedByRadioButton;
  friend void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }
};

class ControlMouseTest : public testing::TestWithParam<std::tuple<Kind, Sequence>> {};

TEST_P(ControlMouseTest, RaisesMouseAndClickEventsByTheClickRule) {
  const auto& [kind, sequence] = GetParam();
  QWidget window;
  const std::unique_ptr<Control> control = kind.make(&window);
  // Inside means 0 to 24 on both axes, so the release at x = 30 in the table falls outside.
  control->SetBounds(0, 0, 25, 25);
  QStringList words;
  auto button = [](Qt::MouseButton b) { return b == Qt::LeftButton ? "L" : "R"; };
  // The handlers write into one list, so the comparison also proves the order: the click comes
  // after the press and before the release is reported.
  control->OnClick = [&](QWidget* sender) { words << (sender == control.get() ? "click" : "click from elsewhere"); };
  control->OnMouseDown = [&](QWidget*, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    words << QStringLiteral("down%1@%2,%3").arg(button(b)).arg(x).arg(y);
  };
  control->OnMouseUp = [&](QWidget*, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
    words << QStringLiteral("up%1").arg(button(b));
  };
  for (const MouseStep& step : sequence.steps) SendMouse(control.get(), step.type, step.button, step.at);
  const bool radio = qobject_cast<toolkit::RadioButton*>(control.get()) != nullptr;
  EXPECT_EQ(words, radio ? sequence.expectedByRadioButton : sequence.expected);
}

// A click needs an ordinary left press and a release within the bounds. A double-click's second
// press sent alone therefore gives down and up without a click, except on a radio button.
const Sequence kSequences[] = {
    {"LeftInside",
     {{kPress, Qt::LeftButton, {3, 4}}, {kRelease, Qt::LeftButton, {5, 5}}},
     {"downL@3,4", "click", "upL"},
     {"downL@3,4", "click", "upL"}},
    {"LeftReleasedOutside",
     {{kPress, Qt::LeftButton, {3, 4}}, {kRelease, Qt::LeftButton, {30, 5}}},
     {"downL@3,4", "upL"},
     {"downL@3,4", "upL"}},
    {"Right",
     {{kPress, Qt::RightButton, {1, 1}}, {kRelease, Qt::RightButton, {1, 1}}},
     {"downR@1,1", "upR"},
     {"downR@1,1", "upR"}},
    {"DoubleClickPressAlone",
     {{kDouble, Qt::LeftButton, {2, 2}}, {kRelease, Qt::LeftButton, {2, 2}}},
     {"downL@2,2", "upL"},
     {"downL@2,2", "click", "upL"}},
};

// Four kinds times four sequences make 16 tests, with names such as Label_LeftInside.
INSTANTIATE_TEST_SUITE_P(Controls, ControlMouseTest,
                         testing::Combine(testing::ValuesIn(kKindsButImage), testing::ValuesIn(kSequences)),
                         [](const testing::TestParamInfo<std::tuple<Kind, Sequence>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
