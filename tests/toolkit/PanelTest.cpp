/*
 * Renders a Panel inside a small parent widget and samples single pixels to check its two bevel
 * rings, then sends mouse events to check what counts as a click. The bevel cases list the colours
 * expected for each pairing of outer and inner bevel, and one parameterised test draws and probes
 * them all.
 */
#include "toolkit/Panel.h"

#include <gtest/gtest.h>

#include "tests/support/WidgetTestTools.h"
#include "toolkit/SystemColours.h"

using toolkit::Panel;
using Bevel = toolkit::Panel::Bevel;

namespace {

const QColor kLight = toolkit::kButtonHighlight;
const QColor kDark = toolkit::kButtonShadow;
// Meant to differ from both bevel colours, so that a pixel without a bevel can be told from one
// with it.
const QColor kFace(166, 202, 240);

struct BevelCase {
  const char* name;
  Bevel outer, inner;
  // Expected colours at the outer ring's top-left, top-right and bottom-right corners, then the inner ring's.
  QColor outerTopLeft, outerTopRight, outerBottomRight, innerTopLeft, innerBottomRight;
};

class PanelBevelTest : public testing::TestWithParam<BevelCase> {};

TEST_P(PanelBevelTest, DrawsOnePixelBevelsOutsideIn) {
  const BevelCase& c = GetParam();
  QWidget parent;
  // The panel fills the parent exactly, so the outer ring runs from (0, 0) to (9, 7) and the inner
  // one from (1, 1) to (8, 6).
  parent.resize(10, 8);
  Panel panel(&parent, QStringLiteral("Panel1"));
  panel.SetBounds(0, 0, 10, 8);
  panel.SetColor(kFace);
  panel.SetBevelOuter(c.outer);
  panel.SetBevelInner(c.inner);
  const QImage shown = widget_test::Render(&parent);
  EXPECT_EQ(shown.pixelColor(0, 0), c.outerTopLeft);
  EXPECT_EQ(shown.pixelColor(4, 0), c.outerTopLeft);
  EXPECT_EQ(shown.pixelColor(0, 4), c.outerTopLeft);
  // The top-right and bottom-left corners belong to the right and bottom edges: on a raised bevel
  // both are dark, like (9, 7), and not light.
  EXPECT_EQ(shown.pixelColor(9, 0), c.outerTopRight);
  EXPECT_EQ(shown.pixelColor(0, 7), c.outerTopRight);
  EXPECT_EQ(shown.pixelColor(9, 7), c.outerBottomRight);
  EXPECT_EQ(shown.pixelColor(5, 7), c.outerBottomRight);
  EXPECT_EQ(shown.pixelColor(1, 1), c.innerTopLeft);
  EXPECT_EQ(shown.pixelColor(4, 1), c.innerTopLeft);
  EXPECT_EQ(shown.pixelColor(8, 6), c.innerBottomRight);
  EXPECT_EQ(shown.pixelColor(8, 3), c.innerBottomRight);
  EXPECT_EQ(shown.pixelColor(4, 4), kFace);
}

// In the last case there is no outer bevel, so the inner one moves out to the edge: the outer
// fields hold its colours, and the pixels one step in already show the face.
INSTANTIATE_TEST_SUITE_P(
    Bevels, PanelBevelTest,
    testing::Values(BevelCase{"RaisedOverLowered", Bevel::Raised, Bevel::Lowered, kLight, kDark, kDark, kDark, kLight},
                    BevelCase{"LoweredOverRaised", Bevel::Lowered, Bevel::Raised, kDark, kLight, kLight, kLight, kDark},
                    BevelCase{"RaisedOnly", Bevel::Raised, Bevel::None, kLight, kDark, kDark, kFace, kFace},
                    BevelCase{"InnerAtTheEdgeWithoutOuter", Bevel::None, Bevel::Lowered, kDark, kLight, kLight, kFace,
                              kFace}),
    [](const testing::TestParamInfo<BevelCase>& info) { return std::string(info.param.name); });

TEST(PanelTest, ClickIsALeftPressAndReleaseInside) {
  QWidget parent;
  Panel panel(&parent, QStringLiteral("Panel1"));
  panel.SetBounds(0, 0, 20, 20);
  int clicks = 0;
  panel.OnClick = [&](QWidget* sender) {
    EXPECT_EQ(sender, &panel);
    ++clicks;
  };
  using widget_test::SendMouse;
  SendMouse(&panel, QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
  // The panel is 20 wide, so a release at x = 30 lies outside and cancels the click.
  SendMouse(&panel, QEvent::MouseButtonRelease, Qt::LeftButton, {30, 5});
  EXPECT_EQ(clicks, 0);
  SendMouse(&panel, QEvent::MouseButtonPress, Qt::RightButton, {5, 5});
  SendMouse(&panel, QEvent::MouseButtonRelease, Qt::RightButton, {5, 5});
  EXPECT_EQ(clicks, 0);
  SendMouse(&panel, QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
  // The release need not hit the point of the press; one inside the panel is enough.
  SendMouse(&panel, QEvent::MouseButtonRelease, Qt::LeftButton, {6, 6});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
