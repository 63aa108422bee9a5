#pragma once
#include <array>
#include <cstdint>

namespace game {

struct QuestionEntry {
  const char* Text;
  std::array<const char*, 4> Options;  // options 1..4 at indices 0..3, in display order
  std::int32_t CorrectOption;          // 1..4
};

inline constexpr int kVariantsPerStep = 4;

// The entry at (road 1..3, step 1..steps of the road, variant 1..4), or nullptr outside the bank.
const QuestionEntry* LookupEntry(int road, int step, int variant);

}  // namespace game
