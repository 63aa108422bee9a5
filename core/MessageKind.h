#pragma once
#include <cstdint>

namespace game {

// The four messages of the game; the message window picks its text and picture by the kind.
enum class MessageKind : std::int32_t { WellDone = 1, WrongAnswer, Dead, Won };

inline constexpr MessageKind kMessageKinds[] = {MessageKind::WellDone, MessageKind::WrongAnswer, MessageKind::Dead,
                                                MessageKind::Won};

// The kind's name as written in the code ("WellDone" ... "Won"); nullptr for a value outside the four.
constexpr const char* MessageKindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::WellDone: return "WellDone";
    case MessageKind::WrongAnswer: return "WrongAnswer";
    case MessageKind::Dead: return "Dead";
    case MessageKind::Won: return "Won";
  }
  return nullptr;
}

}  // namespace game
