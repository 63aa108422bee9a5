/*
 * Decodes a whole GIF into memory and plays it with a single-shot timer. Each timeout that may
 * advance goes through Advance, which moves the index, runs the handler and has Schedule time the
 * next frame. Schedule does nothing while the animation is off, the control is hidden or fewer
 * than two frames exist, so loading, switching on and showing call it again.
 */
#include "toolkit/GifAnimator.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "toolkit/Dispatch.h"
#include "pictureloader/Failure.h"
#include "toolkit/GifFrameDelays.h"
#include "toolkit/Pace.h"
#include "toolkit/SystemColours.h"

namespace toolkit {

using pictureloader::Failure;

namespace {

constexpr int kDefaultDelay = 100;

}  // namespace

GifAnimator::GifAnimator(QWidget* parent, const QString& name) : Control(parent, name) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (CanAdvance()) Advance();
  });
}

void GifAnimator::LoadFromResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw Failure(QStringLiteral("Cannot open file \"%1\"").arg(path));
  QByteArray bytes = file.readAll();
  const std::vector<int> delays = GifFrameDelays(bytes);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  std::vector<Frame> frames;
  while (reader.canRead()) {
    const QImage image = reader.read();
    if (image.isNull()) break;
    const std::size_t n = frames.size();
    // Delays pair with images by position: with two delays and three images, the third gets
    // kDefaultDelay.
    frames.push_back({image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      n < delays.size() ? delays[n] : kDefaultDelay});
  }
  // Up to here only locals have changed, so a failed load leaves the previous picture playing.
  if (frames.empty()) throw Failure(QStringLiteral("Invalid GIF image \"%1\"").arg(path));
  timer_.stop();
  frames_ = std::move(frames);
  index_ = 0;
  painter_.Forget();
  update();
  Schedule();
}

void GifAnimator::SetStretch(bool on) {
  painter_.SetStretch(on);
  update();
}

void GifAnimator::SetTransparent(bool on) {
  transparent_ = on;
  update();
}

void GifAnimator::SetAnimate(bool on) {
  if (animate_ == on) return;
  animate_ = on;
  if (animate_) {
    Schedule();
  } else {
    timer_.stop();
  }
}

int GifAnimator::FrameDelay(int frame) const {
  if (frame < 1 || frame > FrameCount()) return 0;
  return frames_[frame - 1].delay;
}

void GifAnimator::Step() {
  if (!CanAdvance()) return;
  // Schedule leaves a running timer alone, so without this stop the new frame would get only the
  // old one's remaining time.
  timer_.stop();
  Advance();
}

bool GifAnimator::CanAdvance() const { return animate_ && isVisible() && frames_.size() > 1; }

void GifAnimator::Schedule() {
  if (!CanAdvance() || timer_.isActive()) return;
  timer_.start(Pace::TimerInterval(frames_[index_].delay));
}

void GifAnimator::Advance() {
  const int last = FrameCount() - 1;
  // With three frames and no loop, the timeout at index 2 ends the animation there, without
  // raising OnFrameChanged.
  if (index_ == last && !loop_) {
    animate_ = false;
    return;
  }
  index_ = index_ == last ? 0 : index_ + 1;
  update();
  if (OnFrameChanged) Dispatch(OnFrameChanged, this);
  Schedule();
}

void GifAnimator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!transparent_) painter.fillRect(rect(), kButtonFace);
  if (frames_.empty()) return;
  painter_.Paint(painter, *this, frames_[index_].image);
}

void GifAnimator::showEvent(QShowEvent*) { Schedule(); }

// The frame's delay starts afresh when the control is shown again.
void GifAnimator::hideEvent(QHideEvent*) { timer_.stop(); }

}  // namespace toolkit
