#pragma once
#include <cstdint>

namespace game {

// The program's one pseudo-random generator.
class RandomGenerator {
 public:
  // State from the low 32 bits of the monotonic high-resolution clock.
  void SeedFromClock();
  void Seed(std::uint32_t seed);
  // Uniform in 0..range-1; range must be positive.
  std::int32_t Below(std::int32_t range);

 private:
  std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

RandomGenerator& ProgramRandom();

// Reseeds the program's generator from the clock and draws variant 1, 2 or 3. The draw is below 3: the fourth
// variant of each step is kept in the bank as a reserve that the game never asks.
int ChooseVariant();

}  // namespace game
