#pragma once
#include <QString>

#include "pictureloader/Failure.h"

namespace pictureloader {

// The biggest picture the game shows is 1772 x 2515 (4.46 MP); these caps admit much larger replacements
// while a hostile header can claim no more than 64 MiB of pixels.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr qint64 kMaxPicturePixels = 16 * 1024 * 1024;

// Refuses a picture beyond the caps; called before anything of the picture's size is allocated.
inline void CheckPictureSize(qint64 width, qint64 height) {
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      width * height > kMaxPicturePixels) {
    throw Failure(QStringLiteral("Picture too large (%1 x %2)").arg(width).arg(height));
  }
}

}  // namespace pictureloader
