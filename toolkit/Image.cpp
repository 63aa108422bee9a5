/*
 * Holds one picture for a control and paints it, either decoded from the outset or kept as encoded
 * bytes until it is needed. Loading, setting and clearing all go through TakePicture, which
 * replaces image, bytes, name and size together, so a picture sits in picture_ or in
 * pendingBytes_, not in both. Picture and paintEvent first call DecodePending, which turns waiting
 * bytes into the image.
 */
#include "toolkit/Image.h"

#include <QFile>
#include <QPainter>
#include <utility>

#include "pictureloader/Failure.h"
#include "pictureloader/PictureLoader.h"
#include "toolkit/StartUpWork.h"

namespace toolkit {

using pictureloader::Failure;

QSize Image::SizeFor(const QSize& asked) const { return autoSize_ && HasPicture() ? pictureSize_ : asked; }

void Image::SetPicture(const QImage& picture) { TakePicture(picture, picture.size(), {}, {}); }

void Image::LoadFromFile(const QString& fileName) {
  StartUpWork::AwaitPicture(fileName);
  const QImage picture = pictureloader::LoadPictureFile(fileName);
  TakePicture(picture, picture.size(), {}, {});
}

void Image::LoadFromResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw Failure(QStringLiteral("Cannot open file \"%1\"").arg(path));
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) throw Failure(QStringLiteral("Cannot open file \"%1\"").arg(path));
  // The size is needed now: with AutoSize on, TakePicture resizes the control while the bytes are
  // still undecoded.
  const QSize size = pictureloader::PictureSize(bytes, path);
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
  if (painter_.Stretch() == on) return;
  painter_.SetStretch(on);
  update();
}

void Image::TakePicture(const QImage& picture, const QSize& size, const QByteArray& pendingBytes,
                        const QString& name) {
  picture_ = picture;
  pendingBytes_ = pendingBytes;
  pendingName_ = name;
  pictureSize_ = size;
  // After a clear, paintEvent returns before it reaches the painter, so the old scaled copy would
  // otherwise stay in memory.
  painter_.Forget();
  if (autoSize_ && HasPicture()) resize(pictureSize_);
  update();
}

void Image::DecodePending() const {
  if (pendingBytes_.isEmpty()) return;
  // Taken out before decoding, so a decode that throws is not repeated at each repaint; HasPicture
  // is false from then on.
  const QByteArray bytes = std::exchange(pendingBytes_, QByteArray());
  picture_ = pictureloader::DecodePicture(bytes, pendingName_);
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
  painter_.Paint(painter, *this, picture_);
}

}  // namespace toolkit
