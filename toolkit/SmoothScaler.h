#pragma once
#include <QImage>
#include <QSize>

namespace toolkit {

// Keeps one smoothly scaled copy of a picture for a device size, so repaints do not scale again.
class SmoothScaler {
 public:
  // The picture scaled to logicalSize at the given device pixel ratio, ready for QPainter::drawImage.
  const QImage& Scaled(const QImage& source, const QSize& logicalSize, qreal devicePixelRatio);
  void Clear() { scaled_ = QImage(); }

 private:
  QImage scaled_;
  qint64 sourceKey_ = 0;
  QSize deviceSize_;
};

}  // namespace toolkit
