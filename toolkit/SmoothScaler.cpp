#include "toolkit/SmoothScaler.h"

#include <cmath>

namespace toolkit {

const QImage& SmoothScaler::Scaled(const QImage& source, const QSize& logicalSize, qreal devicePixelRatio) {
  const QSize deviceSize(static_cast<int>(std::lround(logicalSize.width() * devicePixelRatio)),
                         static_cast<int>(std::lround(logicalSize.height() * devicePixelRatio)));
  if (scaled_.isNull() || sourceKey_ != source.cacheKey() || deviceSize_ != deviceSize) {
    // QImage's smooth scaling averages over the source, which bilinear painting does not when shrinking a lot.
    scaled_ = source.size() == deviceSize
                  ? source
                  : source.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled_.setDevicePixelRatio(devicePixelRatio);
    sourceKey_ = source.cacheKey();
    deviceSize_ = deviceSize;
  }
  return scaled_;
}

}  // namespace toolkit
