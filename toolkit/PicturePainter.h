#pragma once
#include <QImage>

#include "toolkit/SmoothScaler.h"

class QPainter;
class QWidget;

namespace toolkit {

// Draws a picture control's picture: at its own size from the top-left, clipped, or scaled smoothly to the control.
class PicturePainter {
 public:
  void SetStretch(bool on) { stretch_ = on; }
  bool Stretch() const { return stretch_; }
  // Drops the scaled copy kept of the picture shown before.
  void Forget() { scaler_.Clear(); }
  void Paint(QPainter& painter, const QWidget& control, const QImage& picture);

 private:
  bool stretch_ = false;
  SmoothScaler scaler_;
};

}  // namespace toolkit
