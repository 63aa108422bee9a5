/*
 * Holds the map's fixed data against literal values: the marker table, the lookup of step markers,
 * the starting points and the route legs. The lookups are also called with roads, steps and legs
 * that do not exist, where they must answer with -1, the origin or an empty leg. The roads have 3,
 * 5 and 7 steps, and each has one leg more than it has steps.
 */
#include "core/MapLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Markers are compared by position, so moving a row in kMarkers fails here even if its values stay
// the same. Img19 stands between the markers of roads 2 and 3.
TEST(MapLayoutTest, MarkersStandInStackingOrderWithTheirPlacesAndSizes) {
  const MarkerInfo expected[] = {
      {"Img1", 1, 1, 1, 313, 138, 43, 38, true},       {"Img2", 1, 2, 2, 464, 192, 46, 42, false},
      {"Img3", 1, 3, 3, 621, 130, 47, 40, false},      {"Imge1", 2, 1, 4, 234, 265, 48, 41, false},
      {"Imge2", 2, 2, 5, 385, 257, 48, 41, true},      {"Imge3", 2, 3, 6, 540, 278, 47, 49, false},
      {"Imge4", 2, 4, 7, 630, 325, 53, 42, false},     {"Imge5", 2, 5, 8, 708, 316, 41, 36, false},
      {"Img19", 0, 0, 77, 760, 195, 46, 40, true},     {"Img111", 3, 1, 9, 235, 579, 49, 44, false},
      {"Img112", 3, 2, 10, 265, 504, 47, 46, false},   {"Img113", 3, 3, 11, 358, 498, 46, 41, true},
      {"Img114", 3, 4, 12, 338, 400, 49, 49, true},    {"Img115", 3, 5, 13, 418, 432, 42, 48, false},
      {"Img116", 3, 6, 14, 566, 395, 45, 41, true},    {"Img117", 3, 7, 15, 737, 391, 47, 43, false},
  };
  // Equal lengths keep expected[i] in range, as the loop counts by kMarkers.
  ASSERT_EQ(std::size(expected), kMarkers.size());
  for (std::size_t i = 0; i < kMarkers.size(); ++i) {
    const MarkerInfo& want = expected[i];
    const MarkerInfo& got = kMarkers[i];
    SCOPED_TRACE(want.Name);
    EXPECT_EQ(std::string(got.Name), want.Name);
    EXPECT_EQ(got.Road, want.Road);
    EXPECT_EQ(got.Step, want.Step);
    EXPECT_EQ(got.Tag, want.Tag);
    EXPECT_EQ(got.Left, want.Left);
    EXPECT_EQ(got.Top, want.Top);
    EXPECT_EQ(got.Width, want.Width);
    EXPECT_EQ(got.Height, want.Height);
    EXPECT_EQ(got.AutoSize, want.AutoSize);
  }
}

TEST(MapLayoutTest, TreasureMarkerIsImg19WithPicture77) {
  // kTreasureMarker is an index into kMarkers, so it has to move with the row when the table is
  // reordered.
  const MarkerInfo& treasure = kMarkers[kTreasureMarker];
  EXPECT_EQ(std::string(treasure.Name), "Img19");
  EXPECT_EQ(treasure.Road, 0);
  EXPECT_EQ(treasure.Step, 0);
  EXPECT_EQ(treasure.Tag, 77);
}

TEST(MapLayoutTest, StepMarkerOfEachStepNamesThatStepInItsLastDigit) {
  const struct {
    int Road;
    int Steps;
  } roads[] = {{1, 3}, {2, 5}, {3, 7}};
  for (const auto& road : roads) {
    for (int step = 1; step <= road.Steps; ++step) {
      SCOPED_TRACE(testing::Message() << "road " << road.Road << " step " << step);
      const int index = StepMarkerIndex(road.Road, step);
      // A missing step gives -1, so the range has to be asserted before the index is used on the
      // table.
      ASSERT_GE(index, 0);
      ASSERT_LT(index, kMarkerCount);
      EXPECT_NE(index, kTreasureMarker);
      EXPECT_EQ(kMarkers[index].Road, road.Road);
      EXPECT_EQ(kMarkers[index].Step, step);
      const std::string name = kMarkers[index].Name;
      // Subtracting '0' turns the last character into its number: "Img113" gives 3. This works
      // while a road has at most nine steps.
      EXPECT_EQ(name.back() - '0', step);
    }
  }
}

TEST(MapLayoutTest, StepMarkerIndexOfAMissingStepIsMinusOne) {
  const struct {
    // Road 0 with step 0 matches the values stored for Img19, yet the lookup must not return that
    // marker. The other pairs lie outside the steps or the roads.
    int Road;
    int Step;
  } missing[] = {{0, 0}, {0, 1}, {1, 0}, {1, 4}, {2, 6}, {3, 8}, {3, 0}, {4, 1}, {-1, 1}, {1, -1}};
  for (const auto& pair : missing) {
    EXPECT_EQ(StepMarkerIndex(pair.Road, pair.Step), -1) << "road " << pair.Road << " step " << pair.Step;
  }
}

// The two sources must agree: otherwise the pirate, placed at the start when a road is chosen,
// would not stand where leg 1 begins.
TEST(MapLayoutTest, StartPointIsElement0OfLeg1) {
  const struct {
    int Road;
    Waypoint Start;
  } starts[] = {{1, {174, -10}}, {2, {108, 176}}, {3, {124, 536}}};
  for (const auto& row : starts) {
    SCOPED_TRACE(testing::Message() << "road " << row.Road);
    EXPECT_EQ(StartPoint(row.Road), row.Start);
    const RouteLeg first = FindRouteLeg(row.Road, 1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0], row.Start);
  }
}

// The origin stands for "no such road"; none of the real starting points has this value.
TEST(MapLayoutTest, StartPointOutsideTheRoadsIsOrigin) {
  for (int road : {0, 4, -1}) {
    EXPECT_EQ(StartPoint(road), (Waypoint{0, 0})) << "road " << road;
  }
}

TEST(MapLayoutTest, FindRouteLegHasNoLegOutsideTheRoads) {
  const struct {
    int Road;
    int Leg;
  } missing[] = {{0, 0}, {0, 1}, {0, 4}, {1, 0}, {1, 5}, {2, 0}, {2, 7}, {3, 0}, {3, 9}, {4, 1}, {-1, 1}, {1, -1}};
  // The upper limit is one past the last leg, not one past the last step: road 1 has 3 steps and 4
  // legs, so leg 5 is the first one missing.
  for (const auto& pair : missing) {
    EXPECT_TRUE(FindRouteLeg(pair.Road, pair.Leg).empty()) << "road " << pair.Road << " leg " << pair.Leg;
  }
}

TEST(MapLayoutTest, FindRouteLegHasEveryLegOfEachRoad) {
  const struct {
    int Road;
    int Legs;
  } roads[] = {{1, 4}, {2, 6}, {3, 8}};
  for (const auto& road : roads) {
    for (int leg = 1; leg <= road.Legs; ++leg) {
      // Two waypoints are the least that describe a movement, one to leave and one to reach.
      EXPECT_GE(FindRouteLeg(road.Road, leg).size(), 2u) << "road " << road.Road << " leg " << leg;
    }
  }
}

}  // namespace
}  // namespace game
