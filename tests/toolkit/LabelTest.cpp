/*
 * Checks the text label by its measured size, by the pixels it renders and by the mouse events it
 * raises. Text position, shadow and background are judged from rendered images, where near-black
 * pixels count as text and near-white ones as empty background. Size tests mostly compare one
 * caption with another or with font metrics instead of fixed numbers, so they do not depend on
 * exact glyph widths.
 */
#include "toolkit/Label.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include "tests/support/WidgetTestTools.h"

using toolkit::Label;

namespace {

QImage RenderLabel(Label& label) { return widget_test::Render(&label); }

// The wide gap between ink and paper is deliberate: smoothed glyph edges and the grey shadow fall
// in between and count as neither.
bool IsInk(QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }
bool IsPaper(QColor c) { return c.red() > 250 && c.green() > 250 && c.blue() > 250; }

// Thick strokes give plenty of solid ink pixels, and the transparent background leaves white paper
// around them.
void BigBoldText(Label& label) {
  label.SetFontFace(QStringLiteral("DejaVu Sans"));
  label.SetFontHeight(32);
  label.SetBold(true);
  label.SetTransparent(true);
}

TEST(LabelTest, KeepsTheCaptionExactly) {
  QWidget parent;
  Label label(&parent, QStringLiteral("ElLabel2"));
  // Double blanks, blanks before a line break and CRLF pairs are all details that normalising the
  // text would lose.
  const QString caption = QStringLiteral("Ups! Wrong answer!  \r\nYour chance decreases, \r\nbe careful!");
  label.SetCaption(caption);
  EXPECT_EQ(label.Caption(), caption);
  EXPECT_EQ(label.objectName(), QStringLiteral("ElLabel2"));
}

TEST(LabelTest, ShadowIsTheTextInButtonShadowTwoPixelsRightAndDown) {
  QWidget parent;
  Label plain(&parent, QStringLiteral("ElLabel1"));
  plain.SetBounds(0, 0, 120, 50);
  BigBoldText(plain);
  plain.SetCaption(QStringLiteral("HIL"));
  Label shadowed(&parent, QStringLiteral("ElLabel3"));
  shadowed.SetBounds(0, 0, 120, 50);
  BigBoldText(shadowed);
  shadowed.SetCaption(QStringLiteral("HIL"));
  shadowed.SetShadow(true);

  const QImage a = RenderLabel(plain);
  const QImage b = RenderLabel(shadowed);
  int shadowPixels = 0;
  // Stopping two short of each edge keeps the lookup at x + 2, y + 2 inside the image.
  for (int y = 0; y + 2 < a.height(); ++y) {
    for (int x = 0; x + 2 < a.width(); ++x) {
      if (IsInk(a.pixelColor(x, y))) {
        ASSERT_TRUE(IsInk(b.pixelColor(x, y))) << "text stays on top at " << x << "," << y;
      }
      // Picks the places where the shadow is not covered by text: with ink at 10, 10 and paper at
      // 12, 12 in the plain label, the shadowed one must be grey at 12, 12.
      if (IsInk(a.pixelColor(x, y)) && IsPaper(a.pixelColor(x + 2, y + 2))) {
        const QColor s = b.pixelColor(x + 2, y + 2);
        // The range allows for smoothed edges; the equal channels below require a neutral grey.
        ASSERT_NEAR(s.red(), 128, 30) << x + 2 << "," << y + 2;
        ASSERT_EQ(s.red(), s.green());
        ASSERT_EQ(s.green(), s.blue());
        ++shadowPixels;
      }
    }
  }
  // Keeps the loop from passing without having found a single shadow pixel to check.
  EXPECT_GT(shadowPixels, 20);
  EXPECT_FALSE(b == a);
}

TEST(LabelTest, AutoSizeFollowsTheTextAndLineBreaks) {
  QWidget parent;
  Label label(&parent, QStringLiteral("ElLabel3"));
  // Too small for any text, so growth must come from the auto size, while the position has to
  // stay.
  label.SetBounds(40, 193, 5, 5);
  label.SetFontFace(QStringLiteral("DejaVu Sans"));
  label.SetFontPoints(14);
  label.SetAutoSize(true);
  label.SetCaption(QStringLiteral("went"));
  const QSize oneWord = label.size();
  EXPECT_EQ(label.pos(), QPoint(40, 193));
  EXPECT_GT(oneWord.width(), 5);
  label.SetCaption(QStringLiteral("went away"));
  EXPECT_GT(label.width(), oneWord.width());
  EXPECT_EQ(label.height(), oneWord.height());
  label.SetCaption(QStringLiteral("went\r\naway"));
  // Two lines need about twice the height of one; two pixels of slack allow for spacing between
  // lines.
  EXPECT_GE(label.height(), 2 * oneWord.height() - 2);

  // The counterpart: without auto size, even text too long for the label leaves its bounds alone.
  Label fixed(&parent, QStringLiteral("ElLabel2"));
  fixed.SetBounds(32, 56, 329, 105);
  fixed.SetCaption(QStringLiteral("a text far longer than the label is wide, a text far longer than the label is wide"));
  EXPECT_EQ(fixed.size(), QSize(329, 105));
}

// An option ending in a blank is pressed on its blank too: the auto size adds the blanks in full after the text,
// also in an italic face whose last letter leans out over them.
TEST(LabelTest, AutoSizeCountsTrailingBlanksInFull) {
  // The destructor unregisters the font even when a fatal assertion leaves the test early.
  // addApplicationFont returns -1 on failure, hence the check that follows.
  struct GameFont {
    int id = QFontDatabase::addApplicationFont(QStringLiteral(GAME_SOURCE_DIR "/assets/ship/MTCORSVA.TTF"));
    ~GameFont() { QFontDatabase::removeApplicationFont(id); }
  } gameFont;
  ASSERT_GE(gameFont.id, 0);
  for (const char* face : {"DejaVu Sans", "Monotype Corsiva"}) {
    SCOPED_TRACE(face);
    QWidget parent;
    Label label(&parent, QStringLiteral("ElLabel4"));
    label.SetFontFace(QString::fromLatin1(face));
    label.SetFontPoints(14);
    label.SetAutoSize(true);
    // If the face were missing, Qt would quietly substitute another, and the italic case would not
    // be tested.
    ASSERT_TRUE(QFontInfo(label.Font()).exactMatch());
    auto widthOf = [&](const char* caption) {
      label.SetCaption(QString::fromLatin1(caption));
      return label.width();
    };
    const QFontMetrics metrics(label.Font());
    EXPECT_EQ(widthOf("is being ") - widthOf("is being"), metrics.horizontalAdvance(QStringLiteral(" ")));
    EXPECT_EQ(widthOf("is leaving; miss  ") - widthOf("is leaving; miss"),
              metrics.horizontalAdvance(QStringLiteral("  ")));
    // The last line is the widest one here, so its trailing blank must count in a caption of
    // several lines too.
    EXPECT_EQ(widthOf("was\r\nis being ") - widthOf("is being"), metrics.horizontalAdvance(QStringLiteral(" ")));
  }
}

TEST(LabelTest, WordWrapBreaksLongLinesWithinTheWidth) {
  QWidget parent;
  // Supplies the height of a single line in the same face and default size, as the measure for the
  // wrapped label.
  Label oneLine(&parent, QStringLiteral("ElLabel1"));
  oneLine.SetFontFace(QStringLiteral("DejaVu Sans"));
  oneLine.SetAutoSize(true);
  oneLine.SetCaption(QStringLiteral("one"));
  Label label(&parent, QStringLiteral("ElLabel2"));
  label.SetBounds(0, 0, 100, 10);
  label.SetFontFace(QStringLiteral("DejaVu Sans"));
  label.SetWordWrap(true);
  label.SetAutoSize(true);
  label.SetCaption(QStringLiteral("one two three four five six seven"));
  EXPECT_EQ(label.width(), 100);
  // More than two line heights, so the text was broken into at least three lines, while the width
  // stayed at 100.
  EXPECT_GT(label.height(), 2 * oneLine.height());
}

struct PointsCase {
  int points;
  int pixels;
};

class LabelPointsTest : public testing::TestWithParam<PointsCase> {};

TEST_P(LabelPointsTest, PointsArePixelsAtNinetySixDpi) {
  Label label(nullptr, QStringLiteral("ElLabel1"));
  label.SetFontPoints(GetParam().points);
  EXPECT_EQ(label.Font().pixelSize(), GetParam().pixels);
}

// Pixels are points times 96 / 72, rounded to the nearest: 14 points give 18.67 and so 19, 16
// points give 21.33 and so 21.
INSTANTIATE_TEST_SUITE_P(Sizes, LabelPointsTest,
                         testing::Values(PointsCase{12, 16}, PointsCase{14, 19}, PointsCase{16, 21},
                                         PointsCase{18, 24}));

TEST(LabelTest, CentredTextStandsInTheMiddle) {
  QWidget parent;
  Label label(&parent, QStringLiteral("ElLabel4"));
  label.SetBounds(0, 0, 200, 40);
  BigBoldText(label);
  label.SetCaption(QStringLiteral("I"));
  auto inkColumns = [&] {
    const QImage shown = RenderLabel(label);
    // Columns are scanned from left to right, so first is set once and last ends at the rightmost
    // ink. Both remain -1 when nothing was drawn, which the assertion below catches.
    int first = -1, last = -1;
    for (int x = 0; x < shown.width(); ++x)
      for (int y = 0; y < shown.height(); ++y)
        if (IsInk(shown.pixelColor(x, y))) {
          if (first < 0) first = x;
          last = x;
        }
    return std::pair(first, last);
  };
  const auto left = inkColumns();
  ASSERT_GE(left.first, 0);
  EXPECT_LT(left.first, 20);
  label.SetAlignment(Qt::AlignHCenter);
  const auto centred = inkColumns();
  // The middle of the ink should lie at half the width of 200; the tolerance covers uneven space
  // at the sides of the glyph.
  EXPECT_NEAR((centred.first + centred.second) / 2, 100, 6);
}

TEST(LabelTest, OpaqueLabelFillsItsArea) {
  QWidget parent;
  Label label(&parent, QStringLiteral("ElLabel1"));
  label.SetBounds(0, 0, 10, 10);
  // A label is opaque unless told otherwise and fills its area with light grey; once transparent,
  // it lets the white of the render show.
  EXPECT_EQ(RenderLabel(label).pixelColor(5, 5), QColor(240, 240, 240));
  label.SetTransparent(true);
  EXPECT_EQ(RenderLabel(label).pixelColor(5, 5), QColor(Qt::white));
}

TEST(LabelTest, RaisesMouseDownAndClick) {
  QWidget parent;
  Label label(&parent, QStringLiteral("ElLabel5"));
  label.SetBounds(0, 0, 50, 20);
  QStringList words;
  label.OnMouseDown = [&](QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    EXPECT_EQ(sender, &label);
    words << QStringLiteral("down%1@%2,%3").arg(int(button)).arg(x).arg(y);
  };
  label.OnClick = [&](QWidget*) { words << "click"; };
  using widget_test::SendMouse;
  SendMouse(&label, QEvent::MouseButtonPress, Qt::RightButton, {4, 5});
  SendMouse(&label, QEvent::MouseButtonRelease, Qt::RightButton, {4, 5});
  SendMouse(&label, QEvent::MouseButtonPress, Qt::LeftButton, {6, 7});
  SendMouse(&label, QEvent::MouseButtonRelease, Qt::LeftButton, {6, 7});
  // The number is Qt's button value, 2 for right and 1 for left. The right button raises a down
  // but no click.
  EXPECT_EQ(words, (QStringList{"down2@4,5", "down1@6,7", "click"}));
}

}  // namespace
