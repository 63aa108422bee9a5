/*
 * Checks the picture control's mouse events, sizing, loading and painting by sending it events and
 * rendering it, or its parent, into an image. Event tests turn handler calls into a list of words,
 * so one comparison covers which events came and in what order. Pictures are handed over directly
 * or saved as PNG files in a temporary folder. One loaded as a resource gives its size at once but
 * is decoded only when it is painted or asked for, and the tests follow that through
 * PictureDecoded.
 */
#include "toolkit/Image.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/WidgetTestTools.h"
#include "pictureloader/Failure.h"
#include "toolkit/Panel.h"

using toolkit::Image;
using widget_test::kDouble;
using widget_test::kPress;
using widget_test::kRelease;
using widget_test::MouseStep;
using widget_test::Render;
using widget_test::SendMouse;

namespace {

QImage Filled(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// Records the events of an image as short words, in the order they come.
struct EventLog {
  QStringList words;
  // The handlers keep a pointer to this log, so it has to stay in place as long as events are sent
  // to the image.
  void Attach(Image& image) {
    image.OnClick = [this](QWidget*) { words << "click"; };
    image.OnMouseDown = [this](QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
      // A press records its position while a release does not, so a press at (3, 4) reads
      // downL@3,4. Any button but the left counts as R.
      words << QStringLiteral("down%1@%2,%3").arg(button == Qt::LeftButton ? "L" : "R").arg(x).arg(y);
    };
    image.OnMouseUp = [this](QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
      words << QStringLiteral("up%1").arg(button == Qt::LeftButton ? "L" : "R");
    };
  }
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct ClickCase {
  const char* name;
  std::vector<MouseStep> steps;
  QStringList expected;
};

class ImageClickTest : public testing::TestWithParam<ClickCase> {};

// A release inside the control raises the click first and the button-up after it, so the click
// handler runs while the release is still being handled.
TEST_P(ImageClickTest, RaisesMouseAndClickEventsInWindowsOrder) {
  QWidget parent;
  Image image(&parent, QStringLiteral("Img1"));
  image.SetBounds(0, 0, 20, 20);
  EventLog log;
  log.Attach(image);
  for (const MouseStep& step : GetParam().steps) SendMouse(&image, step.type, step.button, step.at);
  EXPECT_EQ(log.words, GetParam().expected);
}

// ReleaseOutside lets go at x = 25, beyond the control's width of 20, and so gives no click. The
// second press of a double click comes as an event of its own kind: it is reported as a press but
// prepares no click, so a full double click gives one click, not two. Letting go of the right
// button does not cancel a left press still being held.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ImageClickTest,
    testing::Values(
        ClickCase{"ReleaseInside", {{kPress, Qt::LeftButton, {3, 4}}, {kRelease, Qt::LeftButton, {5, 5}}},
                  {"downL@3,4", "click", "upL"}},
        ClickCase{"ReleaseOutside", {{kPress, Qt::LeftButton, {3, 4}}, {kRelease, Qt::LeftButton, {25, 5}}},
                  {"downL@3,4", "upL"}},
        ClickCase{"RightButton", {{kPress, Qt::RightButton, {1, 1}}, {kRelease, Qt::RightButton, {1, 1}}},
                  {"downR@1,1", "upR"}},
        ClickCase{"DoubleClickPress", {{kDouble, Qt::LeftButton, {2, 2}}, {kRelease, Qt::LeftButton, {2, 2}}},
                  {"downL@2,2", "upL"}},
        ClickCase{"FullDoubleClick",
                  {{kPress, Qt::LeftButton, {2, 2}},
                   {kRelease, Qt::LeftButton, {2, 2}},
                   {kDouble, Qt::LeftButton, {2, 2}},
                   {kRelease, Qt::LeftButton, {2, 2}}},
                  {"downL@2,2", "click", "upL", "downL@2,2", "upL"}},
        ClickCase{"RightReleaseKeepsLeftPress",
                  {{kPress, Qt::LeftButton, {2, 2}},
                   {kRelease, Qt::RightButton, {2, 2}},
                   {kRelease, Qt::LeftButton, {2, 2}}},
                  {"downL@2,2", "upR", "click", "upL"}}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST(ImageTest, ClickHandlerThatHidesTheImageStillGetsTheRelease) {
  QWidget parent;
  Image image(&parent, QStringLiteral("Img14"));
  image.SetBounds(0, 0, 20, 20);
  QStringList words;
  // Hiding the sender here changes its state in the middle of the release. The button-up that
  // follows must still arrive, and it must see the control already hidden.
  image.OnClick = [&](QWidget* sender) {
    words << "click";
    sender->hide();
  };
  image.OnMouseUp = [&](QWidget* sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    words << (sender->isHidden() ? "up-hidden" : "up-shown");
  };
  SendMouse(&image, kPress, Qt::LeftButton, {1, 1});
  SendMouse(&image, kRelease, Qt::LeftButton, {1, 1});
  EXPECT_EQ(words, (QStringList{"click", "up-hidden"}));
}

TEST(ImageTest, KeepsNameAndBounds) {
  QWidget parent;
  Image image(&parent, QStringLiteral("Img115"));
  image.SetBounds(7, 8, 30, 40);
  EXPECT_EQ(image.objectName(), QStringLiteral("Img115"));
  EXPECT_EQ(image.geometry(), QRect(7, 8, 30, 40));
  // This asks only about an explicit hide, so it is false although the parent was never shown.
  EXPECT_FALSE(image.isHidden());
}

// Switching auto-size on without a picture leaves the 10 x 10 bounds alone. A picture then changes
// the size but not the position (5, 6), and clearing it keeps the last size.
TEST(ImageTest, AutoSizeTakesEachPictureSizeAndKeepsItWhenCleared) {
  QWidget parent;
  Image image(&parent, QStringLiteral("Imge1"));
  image.SetBounds(5, 6, 10, 10);
  image.SetAutoSize(true);
  EXPECT_EQ(image.size(), QSize(10, 10));
  image.SetPicture(Filled(30, 20, Qt::red));
  EXPECT_EQ(image.geometry(), QRect(5, 6, 30, 20));
  image.ClearPicture();
  EXPECT_FALSE(image.HasPicture());
  EXPECT_EQ(image.size(), QSize(30, 20));
  // Smaller than the 30 x 20 kept from before, so auto-size has to shrink the control as well as
  // enlarge it.
  image.SetPicture(Filled(12, 13, Qt::red));
  EXPECT_EQ(image.size(), QSize(12, 13));
}

TEST(ImageTest, WithoutAutoSizeTheBoundsStay) {
  QWidget parent;
  Image image(&parent, QStringLiteral("Img12"));
  image.SetBounds(0, 0, 10, 10);
  image.SetPicture(Filled(30, 20, Qt::red));
  EXPECT_EQ(image.size(), QSize(10, 10));
}

class ImageFileTest : public testing::Test {
 protected:
  // The format is named outright, so the content is PNG whatever the file is called.
  QString Save(const QString& name, const QImage& picture) {
    const QString path = folder_.filePath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
  }
  QTemporaryDir folder_;
};

TEST_F(ImageFileTest, StoredPictureIsDecodedOnlyWhenSeenOrAskedFor) {
  const QString path = Save(QStringLiteral("seal.png"), Filled(6, 5, Qt::green));
  QWidget parent;
  parent.resize(40, 40);
  Image image(&parent, QStringLiteral("Img16"));
  // At 1 x 1, the later size of 6 x 5 can only have come from the file. The pixel probed at (3, 3)
  // also lies inside the control only once it has grown.
  image.SetBounds(1, 1, 1, 1);
  image.SetAutoSize(true);
  image.LoadFromResource(path);
  EXPECT_TRUE(image.HasPicture());
  EXPECT_FALSE(image.PictureDecoded());
  EXPECT_EQ(image.size(), QSize(6, 5));  // the size comes from the header alone

  const QImage shown = Render(&parent);
  EXPECT_TRUE(image.PictureDecoded());
  EXPECT_EQ(shown.pixelColor(3, 3), QColor(Qt::green));

  Image other(&parent, QStringLiteral("Img17"));
  other.LoadFromResource(path);
  EXPECT_FALSE(other.PictureDecoded());
  // Asking for the picture decodes it even though this control has not been painted.
  EXPECT_EQ(other.Picture().size(), QSize(6, 5));
  EXPECT_TRUE(other.PictureDecoded());
}

TEST_F(ImageFileTest, StoredPictureCoveredByAPanelIsNeverDecoded) {
  const QString path = Save(QStringLiteral("hidden.png"), Filled(8, 8, Qt::blue));
  QWidget window;
  window.resize(20, 20);
  Image covered(&window, QStringLiteral("Img11"));
  covered.SetBounds(0, 0, 20, 20);
  covered.SetStretch(true);
  covered.LoadFromResource(path);
  // Made after the image and with the same bounds, so it lies on top and covers the image
  // completely. The image is then not painted, and with no painting there is no decoding until the
  // panel is hidden.
  toolkit::Panel panel(&window, QStringLiteral("Panel3"));
  panel.SetBounds(0, 0, 20, 20);
  window.show();
  Render(&window);
  EXPECT_FALSE(covered.PictureDecoded());
  panel.hide();
  EXPECT_EQ(Render(&window).pixelColor(10, 10), QColor(Qt::blue));
  EXPECT_TRUE(covered.PictureDecoded());
}

TEST_F(ImageFileTest, FailedLoadKeepsTheOldPictureAndReportsToTheCaller) {
  QWidget parent;
  Image image(&parent, QStringLiteral("Img15"));
  image.SetPicture(Filled(4, 4, Qt::red));
  EXPECT_THROW(image.LoadFromFile(folder_.filePath(QStringLiteral("missing.jpg"))), pictureloader::Failure);
  // Stops the test here if the picture is gone, since the next check reads one of its pixels.
  ASSERT_TRUE(image.HasPicture());
  EXPECT_EQ(image.Picture().pixelColor(0, 0), QColor(Qt::red));

  // A failed load must not stand in the way of a later good one, which replaces the old picture.
  image.LoadFromFile(Save(QStringLiteral("Go2.png"), Filled(3, 3, Qt::blue)));
  EXPECT_EQ(image.Picture().pixelColor(0, 0), QColor(Qt::blue));
}

TEST(ImagePaintTest, StretchScalesThePictureToTheControl) {
  // Each pixel has its own colour, so a flipped or turned picture would show as well as a wrong
  // scale.
  QImage quarters(2, 2, QImage::Format_ARGB32);
  quarters.setPixelColor(0, 0, Qt::red);
  quarters.setPixelColor(1, 0, Qt::green);
  quarters.setPixelColor(0, 1, Qt::blue);
  quarters.setPixelColor(1, 1, Qt::yellow);
  QWidget parent;
  parent.resize(40, 40);
  Image image(&parent, QStringLiteral("Img11"));
  image.SetBounds(0, 0, 40, 40);
  image.SetPicture(quarters);

  // Unstretched, the picture fills only the 2 x 2 corner, and (20, 20) keeps the white ground of
  // the rendering.
  const QImage unscaled = Render(&parent);
  EXPECT_EQ(unscaled.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(unscaled.pixelColor(1, 1), QColor(Qt::yellow));
  EXPECT_EQ(unscaled.pixelColor(20, 20), QColor(Qt::white));

  image.SetStretch(true);
  const QImage stretched = Render(&parent);
  // Each source pixel now covers 20 x 20. The probes lie two pixels in from the corners, far from
  // the middle, where smooth scaling could mix the colours.
  EXPECT_EQ(stretched.pixelColor(2, 2), QColor(Qt::red));
  EXPECT_EQ(stretched.pixelColor(37, 2), QColor(Qt::green));
  EXPECT_EQ(stretched.pixelColor(2, 37), QColor(Qt::blue));
  EXPECT_EQ(stretched.pixelColor(37, 37), QColor(Qt::yellow));
}

TEST(ImagePaintTest, WithoutPictureTheControlIsAnInvisibleSpotThatStillTakesClicks) {
  QWidget parent;
  parent.resize(10, 10);
  Image image(&parent, QStringLiteral("Img19"));
  image.SetBounds(0, 0, 10, 10);
  image.SetTransparent(true);
  const QImage shown = Render(&parent, Qt::cyan);
  // The assertion stops at the first wrong pixel and prints its place, instead of reporting up to
  // a hundred of them.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(shown.pixelColor(x, y), QColor(Qt::cyan)) << x << "," << y;
  int clicks = 0;
  image.OnClick = [&](QWidget* sender) {
    EXPECT_EQ(sender, &image);
    ++clicks;
  };
  SendMouse(&image, kPress, Qt::LeftButton, {5, 5});
  SendMouse(&image, kRelease, Qt::LeftButton, {5, 5});
  EXPECT_EQ(clicks, 1);
}

TEST(ImagePaintTest, AlphaOfThePictureShowsWhatLiesBeneath) {
  QImage half(2, 1, QImage::Format_ARGB32);
  half.setPixelColor(0, 0, Qt::red);
  // Fully see-through black: a painter that ignored alpha would leave black here in place of the
  // cyan ground.
  half.setPixelColor(1, 0, QColor(0, 0, 0, 0));
  QWidget parent;
  parent.resize(2, 1);
  Image image(&parent, QStringLiteral("Img16"));
  image.SetBounds(0, 0, 2, 1);
  image.SetTransparent(true);
  image.SetPicture(half);
  const QImage shown = Render(&parent, Qt::cyan);
  EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(1, 0), QColor(Qt::cyan));
}

}  // namespace
