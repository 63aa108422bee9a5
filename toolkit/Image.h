#pragma once
#include <QByteArray>
#include <QImage>
#include <QWidget>

#include "toolkit/ClickTracker.h"
#include "toolkit/Events.h"
#include "toolkit/SmoothScaler.h"

namespace toolkit {

// The picture control: shows one picture, unscaled from the top-left or stretched, and raises click and mouse events.
class Image : public QWidget {
  Q_OBJECT
 public:
  Image(QWidget* parent, const QString& name);

  void SetBounds(int left, int top, int width, int height);

  void SetPicture(const QImage& picture);
  // Loads a picture file; on failure the old picture stays and the Failure goes to the caller.
  void LoadFromFile(const QString& fileName);
  // Takes a picture stored in the program (":/stored/NAME"); it is decoded only when first painted or asked for.
  void LoadFromResource(const QString& path);
  void ClearPicture();
  bool HasPicture() const;
  // The picture, decoded now if it was still waiting; a null image when there is none.
  QImage Picture() const;
  // Whether the picture is decoded (a stored picture that has not been seen yet is not).
  bool PictureDecoded() const { return pendingBytes_.isEmpty(); }

  // On: the control takes the size of every picture put into it and keeps that size when the picture is cleared.
  void SetAutoSize(bool on);
  bool AutoSize() const { return autoSize_; }
  // On: the picture is scaled smoothly to the control; off: drawn at its own size from the top-left, clipped.
  void SetStretch(bool on);
  bool Stretch() const { return stretch_; }
  // Pictures keep their alpha either way; the setting is kept as the windows give it.
  void SetTransparent(bool on) { transparent_ = on; }
  bool Transparent() const { return transparent_; }

  int Tag = 0;
  NotifyEvent OnClick;
  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;

  // The pointer came onto the control / left it; raised from the idle step by the hover tracker.
  virtual void MouseEnterNotification() {}
  virtual void MouseLeaveNotification() {}

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void TakePicture(const QImage& picture, const QSize& size, const QByteArray& pendingBytes, const QString& name);
  void DecodePending() const;
  void Press(QMouseEvent* event, bool doubleClick);

  mutable QImage picture_;
  mutable QByteArray pendingBytes_;
  QString pendingName_;
  QSize pictureSize_;
  bool autoSize_ = false;
  bool stretch_ = false;
  bool transparent_ = false;
  mutable SmoothScaler scaler_;
  ClickTracker click_;
};

}  // namespace toolkit
