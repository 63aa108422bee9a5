/*
 * Checks the range, spread and seeding of random draws. Draws starts a new generator from a given
 * seed, so tests built on it can compare whole sequences, while the ChooseVariant test sets no
 * seed and relies on many draws.
 */
#include "core/RandomGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace game {
namespace {

std::vector<std::int32_t> Draws(std::uint32_t seed, std::int32_t range, int count) {
  RandomGenerator generator;
  generator.Seed(seed);
  std::vector<std::int32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(generator.Below(range));
  return values;
}

TEST(RandomGeneratorTest, ChooseVariantDrawsOnlyTheFirstThreeVariantsAndEachOfThem) {
  // Indexed by variant; the assertions keep the index between 1 and 3.
  std::array<int, 5> seen{};
  for (int i = 0; i < 3000; ++i) {
    const int variant = ChooseVariant();
    ASSERT_GE(variant, 1);
    ASSERT_LE(variant, 3);
    ++seen[variant];
  }
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
}

TEST(RandomGeneratorTest, BelowStaysInRange) {
  // The last range is the largest std::int32_t.
  for (std::int32_t range : {1, 2, 3, 7, 1000, 0x7fffffff}) {
    SCOPED_TRACE("range " + std::to_string(range));
    for (std::int32_t value : Draws(42, range, 2000)) {
      ASSERT_GE(value, 0);
      ASSERT_LT(value, range);
    }
  }
}

TEST(RandomGeneratorTest, TheSameSeedRepeatsTheSequenceAndNeighbouringSeedsDiffer) {
  EXPECT_EQ(Draws(7, 1000, 50), Draws(7, 1000, 50));
  EXPECT_NE(Draws(7, 1000, 50), Draws(8, 1000, 50));
}

TEST(RandomGeneratorTest, DrawsBelowThreeAreEvenlySpread) {
  std::array<int, 3> counts{};
  for (std::int32_t value : Draws(2024, 3, 30000)) ++counts[value];
  for (int value = 0; value < 3; ++value) {
    SCOPED_TRACE("value " + std::to_string(value));
    // The standard deviation is about 82, so 400 leaves nearly five of them on either side.
    EXPECT_NEAR(counts[value], 10000, 400);
  }
}

TEST(RandomGeneratorTest, ReseedingFromTheClockStartsANewSequence) {
  RandomGenerator generator;
  generator.Seed(1);
  const std::int32_t fromFixedSeed = generator.Below(0x7fffffff);
  bool differed = false;
  // A single draw may match by chance, so one difference in twenty tries is enough.
  for (int i = 0; i < 20 && !differed; ++i) {
    generator.SeedFromClock();
    differed = generator.Below(0x7fffffff) != fromFixedSeed;
  }
  EXPECT_TRUE(differed);
}

}  // namespace
}  // namespace game
