/*
 * Drives the animated-picture widget with small GIFs that are built in memory and written to a
 * temporary folder, because the widget loads by path. Most playing tests take the fixture's shown
 * animator and call Step by hand, so the order of frames does not hang on timing; others let the
 * widget's own timer run through processEvents. The fixture's frame handler notes each frame
 * reached in a shared list, with frames counted from 1. A step moves the animation only when a
 * picture is loaded, animation is on and the widget is shown.
 */
#include "toolkit/GifAnimator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "tests/toolkit/TestGif.h"
#include "tests/support/WidgetTestTools.h"
#include "pictureloader/Failure.h"
#include "toolkit/Pace.h"

using test_gif::Frame;
using toolkit::GifAnimator;
using toolkit::Pace;

namespace {

// A chest-like animation on a 4 x 2 screen: red, left half green, right half blue, then a 1 x 1 frame adding nothing.
QByteArray ChestLike() {
  // The first four numbers place the frame on the screen. The sixth is its delay in hundredths of
  // a second, so 10 reads back as 100 ms and 44 as 440 ms. The last is the see-through palette
  // index, or -1 for none: the final frame is filled with index 0 while index 0 is see-through,
  // which is why it adds nothing.
  return test_gif::Build(4, 2, {
                                   Frame{0, 0, 4, 2, 1, 10, 2, -1},
                                   Frame{0, 0, 2, 2, 2, 10, 1, -1},
                                   Frame{2, 0, 2, 2, 3, 44, 1, -1},
                                   Frame{0, 0, 1, 1, 0, 10, 2, 0},
                               });
}

class GifAnimatorTest : public testing::Test {
 protected:
  // Each call takes the next number (anim1.gif, anim2.gif), so no earlier picture of the test is
  // overwritten. The file is closed when the function returns, which puts the bytes on disk before
  // a loader opens the path.
  QString Write(const QByteArray& bytes) {
    const QString path = folder_.filePath(QStringLiteral("anim%1.gif").arg(++files_));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // A shown window holding an animator of the chest-like picture, animation on, frames recorded.
  GifAnimator& ShownAnimator() {
    window_.resize(40, 40);
    animator_ = std::make_unique<GifAnimator>(&window_, QStringLiteral("RxGIFAnimator1"));
    animator_->SetBounds(0, 0, 4, 2);
    animator_->LoadFromResource(Write(ChestLike()));
    // Attached after the load, so the list holds only later changes and begins with 2, not with
    // the frame 1 that loading shows.
    animator_->OnFrameChanged = [this](QWidget* sender) {
      EXPECT_EQ(sender, animator_.get());
      seen_.push_back(animator_->CurrentFrame());
    };
    // Animation may be switched on before the window is shown; the animator is a child of the
    // window and becomes visible along with it.
    animator_->SetAnimate(true);
    window_.show();
    return *animator_;
  }

  QTemporaryDir folder_;
  int files_ = 0;
  QWidget window_;
  // Declared after the window so that it is destroyed first and leaves its parent. The other way
  // round, the window would delete its child and this pointer would delete it again.
  std::unique_ptr<GifAnimator> animator_;
  std::vector<int> seen_;
};

// Before a load both the frame count and the current frame are 0; loading alone moves to frame 1.
// No parent or visible window is needed to read frames and delays.
TEST_F(GifAnimatorTest, ReadsEveryFrameWithItsOwnDelay) {
  GifAnimator animator(nullptr, QStringLiteral("Pirat1"));
  EXPECT_EQ(animator.FrameCount(), 0);
  EXPECT_EQ(animator.CurrentFrame(), 0);
  animator.LoadFromResource(Write(ChestLike()));
  EXPECT_EQ(animator.FrameCount(), 4);
  EXPECT_EQ(animator.CurrentFrame(), 1);
  EXPECT_EQ(animator.FrameDelay(1), 100);
  EXPECT_EQ(animator.FrameDelay(3), 440);
  EXPECT_EQ(animator.FrameDelay(4), 100);
}

// The zero and the missing delay stand between 44 and 50, so a default given to the wrong frame,
// or a delay carried over from a neighbour, would show in the results 440, 100, 100, 500.
TEST_F(GifAnimatorTest, ZeroOrMissingDelaysCountAsOneHundredMilliseconds) {
  GifAnimator animator(nullptr, QStringLiteral("Pirat1"));
  animator.LoadFromResource(Write(test_gif::Build(1, 1, {
                                                            Frame{0, 0, 1, 1, 1, 44, 1, -1},
                                                            Frame{0, 0, 1, 1, 2, 0, 1, -1},
                                                            Frame{0, 0, 1, 1, 3, -1, 1, -1},
                                                            Frame{0, 0, 1, 1, 1, 50, 1, -1},
                                                        })));
  ASSERT_EQ(animator.FrameCount(), 4);
  EXPECT_EQ(animator.FrameDelay(1), 440);
  EXPECT_EQ(animator.FrameDelay(2), 100);
  EXPECT_EQ(animator.FrameDelay(3), 100);
  EXPECT_EQ(animator.FrameDelay(4), 500);
}

TEST_F(GifAnimatorTest, ShowsTheFramesInTurnAndLoops) {
  GifAnimator& animator = ShownAnimator();
  // From frame 1 the six steps reach 2, 3, 4, wrap round to 1, and go on to 2 and 3.
  for (int i = 0; i < 6; ++i) animator.Step();
  EXPECT_EQ(seen_, (std::vector<int>{2, 3, 4, 1, 2, 3}));
  EXPECT_EQ(animator.CurrentFrame(), 3);
}

TEST_F(GifAnimatorTest, StoppingInsideFrameChangedHoldsTheFrameJustReached) {
  GifAnimator& animator = ShownAnimator();
  int count = 0;
  animator.OnFrameChanged = [&](QWidget*) {
    // The count is compared before it grows, so animation goes off during the sixth change, which
    // lands on frame 3. The four steps left over must neither move the frame nor call the handler.
    if (count == 5) animator.SetAnimate(false);
    ++count;
  };
  for (int i = 0; i < 10; ++i) animator.Step();
  EXPECT_EQ(count, 6);
  EXPECT_FALSE(animator.Animate());
  EXPECT_EQ(animator.CurrentFrame(), 3);
}

TEST_F(GifAnimatorTest, RunsOnItsOwnTimerOnlyWhileShown) {
  // Holds for the whole test, so that the frames' delays cost no real waiting.
  const Pace::Override atOnce(0.0);
  GifAnimator& animator = ShownAnimator();
  // The limit on rounds lets the test fail at the next check instead of hanging if the timer never
  // fires.
  for (int round = 0; round < 10000 && seen_.size() < 3; ++round) QCoreApplication::processEvents();
  ASSERT_GE(seen_.size(), 3u);
  // Only the first three are compared, since the timer may have brought more changes before the
  // loop looked again.
  EXPECT_EQ((std::vector<int>(seen_.begin(), seen_.begin() + 3)), (std::vector<int>{2, 3, 4}));

  animator.hide();
  const int frame = animator.CurrentFrame();
  const std::size_t changes = seen_.size();
  for (int round = 0; round < 200; ++round) QCoreApplication::processEvents();
  // While hidden, a direct step must do as little as the timer.
  animator.Step();
  EXPECT_EQ(animator.CurrentFrame(), frame);
  EXPECT_EQ(seen_.size(), changes);

  animator.show();
  for (int round = 0; round < 10000 && seen_.size() == changes; ++round) QCoreApplication::processEvents();
  EXPECT_GT(seen_.size(), changes);
}

TEST_F(GifAnimatorTest, NeverShownStaysOnTheFirstFrame) {
  const Pace::Override atOnce(0.0);
  QWidget hiddenWindow;
  GifAnimator animator(&hiddenWindow, QStringLiteral("RxGIFAnimator1"));
  animator.LoadFromResource(Write(ChestLike()));
  int changes = 0;
  animator.OnFrameChanged = [&](QWidget*) { ++changes; };
  animator.SetAnimate(true);
  for (int round = 0; round < 200; ++round) QCoreApplication::processEvents();
  animator.Step();
  EXPECT_EQ(animator.CurrentFrame(), 1);
  EXPECT_EQ(changes, 0);
}

// The step taken while animation is off is neither made nor reported, and switching on again goes
// on from frame 2 rather than from the start.
TEST_F(GifAnimatorTest, AnimationOffKeepsTheFrame) {
  GifAnimator& animator = ShownAnimator();
  animator.Step();
  animator.SetAnimate(false);
  animator.Step();
  EXPECT_EQ(animator.CurrentFrame(), 2);
  animator.SetAnimate(true);
  animator.Step();
  EXPECT_EQ(animator.CurrentFrame(), 3);
  EXPECT_EQ(seen_, (std::vector<int>{2, 3}));
}

// Three of the six steps reach 2, 3 and 4. The others stay on 4 without a report, and by then the
// animator has switched its own animation off.
TEST_F(GifAnimatorTest, WithoutLoopTheAnimationEndsOnTheLastFrame) {
  GifAnimator& animator = ShownAnimator();
  animator.SetLoop(false);
  for (int i = 0; i < 6; ++i) animator.Step();
  EXPECT_EQ(seen_, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(animator.CurrentFrame(), 4);
  EXPECT_FALSE(animator.Animate());
}

TEST_F(GifAnimatorTest, PaintsComposedFramesStretchedOrNot) {
  GifAnimator& animator = ShownAnimator();
  animator.SetTransparent(true);
  for (int i = 0; i < 3; ++i) animator.Step();
  ASSERT_EQ(animator.CurrentFrame(), 4);
  QImage shown = widget_test::Render(&animator);
  EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::green));  // the 1 x 1 frame adds nothing to what stood there
  EXPECT_EQ(shown.pixelColor(3, 1), QColor(Qt::blue));

  // The 4 x 2 picture is now drawn ten times larger: (5, 10) falls in source column 0, which is
  // green, and (35, 10) in column 3, which is blue.
  animator.SetBounds(0, 0, 40, 20);
  animator.SetStretch(true);
  shown = widget_test::Render(&animator);
  EXPECT_EQ(shown.pixelColor(5, 10), QColor(Qt::green));
  EXPECT_EQ(shown.pixelColor(35, 10), QColor(Qt::blue));
}

TEST_F(GifAnimatorTest, TransparentPixelsShowWhatLiesBeneathOnlyWhenTransparent) {
  GifAnimator animator(nullptr, QStringLiteral("RxGIFAnimator1"));
  animator.resize(2, 1);
  // The whole frame is painted in its see-through index, so only the ground can show: the widget's
  // own grey at first, then the cyan of the canvas.
  animator.LoadFromResource(Write(test_gif::Build(2, 1, {Frame{0, 0, 2, 1, 0, 10, 1, 0}})));
  EXPECT_EQ(widget_test::Render(&animator, Qt::cyan).pixelColor(0, 0), QColor(240, 240, 240));
  animator.SetTransparent(true);
  EXPECT_EQ(widget_test::Render(&animator, Qt::cyan).pixelColor(0, 0), QColor(Qt::cyan));
}

TEST_F(GifAnimatorTest, ClickIsALeftPressAndReleaseInside) {
  GifAnimator& animator = ShownAnimator();
  int clicks = 0;
  animator.OnClick = [&](QWidget*) { ++clicks; };
  widget_test::SendMouse(&animator, QEvent::MouseButtonPress, Qt::LeftButton, {1, 1});
  widget_test::SendMouse(&animator, QEvent::MouseButtonRelease, Qt::LeftButton, {1, 1});
  EXPECT_EQ(clicks, 1);
}

TEST_F(GifAnimatorTest, UnreadablePictureFailsAndKeepsWhatWasLoaded) {
  GifAnimator animator(nullptr, QStringLiteral("RxGIFAnimator1"));
  animator.LoadFromResource(Write(ChestLike()));
  const QByteArray whole = ChestLike();
  // Twenty bytes keep the GIF signature and screen size but lose the frames, so this case looks
  // like a GIF at its start, unlike the plain text.
  for (const QByteArray& bad : {QByteArray("not a picture"), whole.left(20)}) {
    EXPECT_THROW(animator.LoadFromResource(Write(bad)), pictureloader::Failure);
    // Holds only if the new file is read in full before the old frames are let go.
    EXPECT_EQ(animator.FrameCount(), 4);
  }
  EXPECT_THROW(animator.LoadFromResource(folder_.filePath(QStringLiteral("none.gif"))), pictureloader::Failure);
}

}  // namespace
