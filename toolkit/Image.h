#pragma once
#include <QByteArray>
#include <QImage>

#include "toolkit/Control.h"
#include "toolkit/PicturePainter.h"

namespace toolkit {

// The picture control: shows one picture, unscaled from the top-left or stretched.
class Image : public Control {
  Q_OBJECT
 public:
  Image(QWidget* parent, const QString& name) : Control(parent, name) {}

  void SetPicture(const QImage& picture);
  // Loads a picture file; on failure the old picture stays and the Failure goes to the caller.
  void LoadFromFile(const QString& fileName);
  // Takes a picture stored in the program (":/stored/NAME"); it is decoded only when first painted or asked for.
  void LoadFromResource(const QString& path);
  void ClearPicture();
  bool HasPicture() const;
  // The picture, decoded now if it was still waiting; a null image when there is none.
  QImage Picture() const;
  // Whether the picture is decoded (a stored picture that has not been seen yet is not); for tests.
  bool PictureDecoded() const { return pendingBytes_.isEmpty(); }

  // On: the control takes the size of every picture put into it and keeps that size when the picture is cleared.
  void SetAutoSize(bool on);
  bool AutoSize() const { return autoSize_; }
  // On: the picture is scaled smoothly to the control; off: drawn at its own size from the top-left, clipped.
  void SetStretch(bool on);
  bool Stretch() const { return painter_.Stretch(); }
  // Pictures keep their alpha either way; the setting is kept as the windows give it.
  void SetTransparent(bool on) { transparent_ = on; }
  bool Transparent() const { return transparent_; }

  int Tag = 0;

 protected:
  // With AutoSize on and a picture in, the picture's size.
  QSize SizeFor(const QSize& asked) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void TakePicture(const QImage& picture, const QSize& size, const QByteArray& pendingBytes, const QString& name);
  void DecodePending() const;

  mutable QImage picture_;
  mutable QByteArray pendingBytes_;
  QString pendingName_;
  QSize pictureSize_;
  bool autoSize_ = false;
  bool transparent_ = false;
  PicturePainter painter_;
};

}  // namespace toolkit
