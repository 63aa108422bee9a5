#pragma once
#include <QImage>
#include <QTimer>
#include <vector>

#include "toolkit/Control.h"
#include "toolkit/PicturePainter.h"

namespace toolkit {

// An animated GIF picture: shows the frames in turn, each for its own delay, only while it is on screen.
//
// Built on QImageReader's composed frames (Qt applies the disposal) and a timer of its own rather than on QMovie:
// QMovie runs while hidden, reports frame 0 on start and cannot be paused per visibility without drift, whereas
// here a frame changes only by Advance, so every change is real, counted once, and a stop inside the handler holds.
class GifAnimator : public Control {
  Q_OBJECT
 public:
  GifAnimator(QWidget* parent, const QString& name);

  // Reads a GIF stored in the program (or any file) and shows its first frame; throws Failure when unreadable.
  void LoadFromResource(const QString& path);

  // On: each frame is scaled smoothly to the control; off: drawn at its own size from the top-left, clipped.
  void SetStretch(bool on);
  bool Stretch() const { return painter_.Stretch(); }
  // On: the transparent pixels show what lies beneath; off: they show the button-face colour.
  void SetTransparent(bool on);
  bool Transparent() const { return transparent_; }
  // On: after the last frame comes the first; off: the animation switches itself off on the last frame.
  void SetLoop(bool on) { loop_ = on; }
  // Off keeps the frame on show; on starts the current frame's delay afresh.
  void SetAnimate(bool on);
  bool Animate() const { return animate_; }

  // 1-based; 0 while nothing is loaded.
  int CurrentFrame() const { return frames_.empty() ? 0 : index_ + 1; }
  int FrameCount() const { return static_cast<int>(frames_.size()); }
  // The stored delay of a frame (1-based) in milliseconds, before Pace scales it.
  int FrameDelay(int frame) const;

  // Moves on now as if the current frame's delay had passed, under the same conditions as the timer
  // (animation on, shown, more than one frame); tests drive the frames with it.
  void Step();

  // Raised after each change of frame; it may switch the animation off, which then stays on that frame.
  NotifyEvent OnFrameChanged;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct Frame {
    QImage image;
    int delay;
  };
  bool CanAdvance() const;
  void Schedule();
  void Advance();

  std::vector<Frame> frames_;
  int index_ = 0;
  bool transparent_ = false;
  bool loop_ = true;
  bool animate_ = false;
  QTimer timer_;
  PicturePainter painter_;
};

}  // namespace toolkit
