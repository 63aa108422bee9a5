/*
 * Checks TrailingNumber on fixed names, then on the names in kMarkers, where the result must equal
 * the marker's Step.
 */
#include "core/TrailingNumber.h"

#include <gtest/gtest.h>

#include "core/MapLayout.h"

namespace game {
namespace {

TEST(TrailingNumberTest, ReadsTheLastCharacterAsADigit) {
  const struct {
    const char* name;
    // Only the last character counts: "Img115" gives 5, not 115.
    int number;
  } cases[] = {{"Img3", 3},      {"Imge4", 4}, {"Img115", 5}, {"Img117", 7}, {"RadioBox1", 1},
               {"RadioBox4", 4}, {"Img19", 9}, {"x0", 0},     {"7", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TrailingNumber(c.name), c.number);
  }
}

TEST(TrailingNumberTest, ANameNotEndingInADigitGivesMinusOne) {
  // The slash is the character just before '0' in ASCII, so "Img1/" catches a digit range that
  // starts one too low.
  for (const char* name : {"", "Img", "Img1a", "Radio Box ", "Img1/"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(TrailingNumber(name), -1);
  }
}

TEST(TrailingNumberTest, EveryStepMarkerPassesOnItsOwnStep) {
  for (const MarkerInfo& marker : kMarkers) {
    // Markers with Road 0 are left out, so their names need not end in their Step.
    if (marker.Road == 0) continue;
    SCOPED_TRACE(marker.Name);
    EXPECT_EQ(TrailingNumber(marker.Name), marker.Step);
  }
}

}  // namespace
}  // namespace game
