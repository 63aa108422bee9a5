#pragma once
#include <string_view>

namespace game {

// The last character of a control's name read as a decimal digit ("Img115" gives 5); -1 when it is not a digit.
int TrailingNumber(std::string_view name);

}  // namespace game
