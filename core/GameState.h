#pragma once
#include <cstdint>

namespace game {

// The one game of the run; all four fields are 0 when the map window is created.
struct GameState {
  std::int32_t Step = 0;
  std::int32_t Road = 0;
  std::int32_t CorrectCount = 0;
  std::int32_t WrongCount = 0;
};

}  // namespace game
