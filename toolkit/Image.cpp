#include "toolkit/Image.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "toolkit/Dispatch.h"
#include "toolkit/Failure.h"
#include "toolkit/PictureLoader.h"

namespace toolkit {

Image::Image(QWidget* parent, const QString& name) : QWidget(parent) {
  setObjectName(name);
  // Controls are visible unless hidden, also when created under a window that is already on screen.
  if (parent) show();
}

void Image::SetBounds(int left, int top, int width, int height) {
  if (autoSize_ && HasPicture()) {
    setGeometry(left, top, pictureSize_.width(), pictureSize_.height());
  } else {
    setGeometry(left, top, width, height);
  }
}

void Image::SetPicture(const QImage& picture) { TakePicture(picture, picture.size(), {}, {}); }

void Image::LoadFromFile(const QString& fileName) {
  const QImage picture = LoadPictureFile(fileName);
  TakePicture(picture, picture.size(), {}, {});
}

void Image::LoadFromResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw Failure(QStringLiteral("Cannot open file \"%1\"").arg(path));
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) throw Failure(QStringLiteral("Cannot open file \"%1\"").arg(path));
  const QSize size = PictureSize(bytes, path);
  TakePicture({}, size, bytes, path);
}

void Image::ClearPicture() { TakePicture({}, {}, {}, {}); }

bool Image::HasPicture() const { return !picture_.isNull() || !pendingBytes_.isEmpty(); }

QImage Image::Picture() const {
  DecodePending();
  return picture_;
}

void Image::SetAutoSize(bool on) {
  autoSize_ = on;
  if (autoSize_ && HasPicture()) resize(pictureSize_);
}

void Image::SetStretch(bool on) {
  if (stretch_ == on) return;
  stretch_ = on;
  update();
}

void Image::TakePicture(const QImage& picture, const QSize& size, const QByteArray& pendingBytes,
                        const QString& name) {
  picture_ = picture;
  pendingBytes_ = pendingBytes;
  pendingName_ = name;
  pictureSize_ = size;
  scaler_.Clear();
  if (autoSize_ && HasPicture()) resize(pictureSize_);
  update();
}

void Image::DecodePending() const {
  if (pendingBytes_.isEmpty()) return;
  const QByteArray bytes = std::exchange(pendingBytes_, QByteArray());
  picture_ = DecodePicture(bytes, pendingName_);
}

void Image::paintEvent(QPaintEvent*) {
  if (!HasPicture()) return;
  try {
    DecodePending();
  } catch (const std::exception&) {
    // A stored picture that does not decode shows nothing, as a picture-less control does.
    return;
  }
  if (picture_.isNull()) return;
  QPainter painter(this);
  // Only an unscaled picture on a high-density screen is resampled while painting; asking for smooth painting
  // otherwise would start Qt's drawing threads for nothing, which costs start-up time.
  if (!stretch_ && devicePixelRatioF() != 1.0) painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (stretch_) {
    painter.drawImage(QPoint(0, 0), scaler_.Scaled(picture_, size(), devicePixelRatioF()));
  } else {
    painter.drawImage(QPoint(0, 0), picture_);
  }
}

void Image::Press(QMouseEvent* event, bool doubleClick) {
  click_.Press(event->button(), doubleClick);
  const QPoint at = event->position().toPoint();
  if (OnMouseDown) Dispatch(OnMouseDown, this, event->button(), event->modifiers(), at.x(), at.y());
}

void Image::mousePressEvent(QMouseEvent* event) { Press(event, false); }

void Image::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, true); }

void Image::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (click_.Release(event->button(), at, rect()) && OnClick) Dispatch(OnClick, this);
  if (OnMouseUp) Dispatch(OnMouseUp, this, event->button(), event->modifiers(), at.x(), at.y());
}

}  // namespace toolkit
