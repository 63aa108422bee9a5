/*
 * Produces the game's random numbers with a PCG generator, whose 64-bit state advances linearly
 * while a scrambled 32-bit value is taken from the old state. ProgramRandom shares one instance,
 * and ChooseVariant reseeds it before drawing, so an earlier Seed does not influence the variant.
 */
#include "core/RandomGenerator.h"

#include <chrono>

namespace game {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

}  // namespace

void RandomGenerator::SeedFromClock() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  Seed(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks)));
}

void RandomGenerator::Seed(std::uint32_t seed) {
  // PCG's own seeding: one step before and after adding the seed spreads nearby seeds apart.
  state_ = 0;
  state_ = state_ * kMultiplier + kIncrement;
  state_ += seed;
  state_ = state_ * kMultiplier + kIncrement;
}

std::int32_t RandomGenerator::Below(std::int32_t range) {
  const auto bound = static_cast<std::uint32_t>(range);
  // Rejecting the low remainder keeps every value equally likely.
  const std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rotation is 0; a shift by 32 would be undefined.
    const std::uint32_t value = (xorshifted >> rotation) | (xorshifted << ((0u - rotation) & 31u));
    // For range 3 the threshold is 1, so only 0 is redrawn.
    if (value >= threshold) return static_cast<std::int32_t>(value % bound);
  }
}

RandomGenerator& ProgramRandom() {
  static RandomGenerator generator;
  return generator;
}

int ChooseVariant() {
  RandomGenerator& generator = ProgramRandom();
  generator.SeedFromClock();
  return generator.Below(3) + 1;
}

}  // namespace game
