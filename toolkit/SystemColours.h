#pragma once
#include <QColor>

namespace toolkit {

// The Windows system colours the controls paint with, the same on every desktop whatever its theme.
inline constexpr QColor kButtonFace(240, 240, 240);
inline constexpr QColor kButtonHighlight(255, 255, 255);
inline constexpr QColor kButtonShadow(128, 128, 128);
inline constexpr QColor kWindowText(0, 0, 0);

}  // namespace toolkit
