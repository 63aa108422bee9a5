#pragma once
#include <cstdint>

namespace game {

// The four messages of the game, numbered as the message window knows them.
enum class MessageKind : std::int32_t { WellDone = 1, WrongAnswer, Dead, Won };

}  // namespace game
