/*
 * Turns a name's last digit into 0..9, so "A10" gives 0.
 */
#include "core/TrailingNumber.h"

namespace game {

int TrailingNumber(std::string_view name) {
  if (name.empty()) return -1;
  const char last = name.back();
  return last >= '0' && last <= '9' ? last - '0' : -1;
}

}  // namespace game
