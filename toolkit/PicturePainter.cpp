#include "toolkit/PicturePainter.h"

#include <QPainter>
#include <QWidget>

namespace toolkit {

void PicturePainter::Paint(QPainter& painter, const QWidget& control, const QImage& picture) {
  const qreal ratio = control.devicePixelRatioF();
  if (stretch_) {
    painter.drawImage(QPoint(0, 0), scaler_.Scaled(picture, control.size(), ratio));
    return;
  }
  // Only an unscaled picture on a high-density screen is resampled while painting; asking for smooth painting
  // otherwise would start Qt's drawing threads for nothing, which costs start-up time.
  if (ratio != 1.0) painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QPoint(0, 0), picture);
}

}  // namespace toolkit
