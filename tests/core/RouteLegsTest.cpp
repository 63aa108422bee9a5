/*
 * Holds the stored waypoints of the three roads to fixed figures and to rules about how the pirate
 * moves. kLegFacts has a row for each leg, and most tests loop over it and fetch the stored leg
 * with FindRouteLeg. Element 0 of a stored leg is not walked to, so the tests about moves go
 * through WalkOf, which puts the place where the pirate really stands in front of the walked
 * waypoints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/MapLayout.h"

namespace game {
namespace {

constexpr int kClientWidth = 945;
constexpr int kClientHeight = 709;
// A waypoint places the sprite's top left corner, so the lower edge lies at Y + 137 and the middle
// at X + 28.5.
constexpr int kSpriteWidth = 57;
constexpr int kSpriteHeight = 137;

struct LegFacts {
  int Road;
  int Leg;
  // Name of the marker where the leg ends. The last leg of each road has "Img19", the treasure
  // marker.
  const char* LeadsTo;
  // Counts the waypoints after element 0, so a leg with 30 here has 31 stored.
  int Walked;
  Waypoint Element0;
  Waypoint FirstWalked;
  Waypoint LastWalked;
  // Taken over the walked waypoints only: road 1 leg 1 has a MinY of -6 although its element 0
  // lies at -10.
  int MinX, MaxX, MinY, MaxY;
};

const LegFacts kLegFacts[] = {
    {1, 1, "Img1", 30, {174, -10}, {177, -6}, {302, 33}, 177, 302, -6, 33},
    {1, 2, "Img2", 32, {302, 33}, {309, 33}, {456, 92}, 309, 456, 33, 92},
    {1, 3, "Img3", 41, {456, 92}, {463, 92}, {614, 26}, 463, 614, 20, 96},
    {1, 4, "Img19", 73, {614, 28}, {617, 28}, {752, 96}, 617, 752, -6, 96},
    {2, 1, "Imge1", 39, {108, 176}, {111, 175}, {227, 165}, 111, 227, 156, 175},
    {2, 2, "Imge2", 57, {227, 165}, {229, 164}, {379, 156}, 229, 379, 132, 164},
    {2, 3, "Imge3", 50, {379, 156}, {382, 156}, {532, 177}, 382, 532, 154, 177},
    {2, 4, "Imge4", 45, {532, 180}, {532, 184}, {622, 220}, 532, 622, 184, 259},
    {2, 5, "Imge5", 19, {622, 220}, {626, 220}, {700, 208}, 626, 700, 198, 220},
    {2, 6, "Img19", 32, {700, 208}, {703, 207}, {753, 96}, 703, 757, 96, 207},
    {3, 1, "Img111", 21, {124, 536}, {130, 534}, {231, 477}, 130, 231, 477, 534},
    {3, 2, "Img112", 22, {231, 477}, {237, 477}, {256, 406}, 237, 257, 406, 478},
    {3, 3, "Img113", 19, {260, 404}, {263, 401}, {352, 397}, 263, 352, 397, 401},
    {3, 4, "Img114", 25, {352, 397}, {351, 394}, {331, 302}, 323, 351, 302, 394},
    {3, 5, "Img115", 19, {331, 302}, {336, 300}, {410, 334}, 336, 410, 290, 334},
    {3, 6, "Img116", 40, {410, 334}, {416, 330}, {556, 293}, 416, 556, 293, 333},
    {3, 7, "Img117", 34, {556, 293}, {560, 291}, {732, 287}, 560, 732, 256, 291},
    {3, 8, "Img19", 40, {732, 287}, {741, 289}, {761, 108}, 739, 778, 108, 289},
};

// The last leg leads to the treasure and the ones before it to the step markers. Any road other
// than 1 and 2 is treated as road 3.
int LastLeg(int road) { return road == 1 ? 4 : road == 2 ? 6 : 8; }

// Left as a square so that limits can be compared in whole numbers, for example 3 to 6 pixels as 9
// to 36.
int SquaredDistance(Waypoint a, Waypoint b) { return (a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y); }

// Where the pirate stands before the leg's first move: the road's start point, or the end of the leg before.
Waypoint StandingBefore(int road, int leg) {
  if (leg == 1) return StartPoint(road);
  // The end of the leg before is used and not the leg's own element 0, because the two differ at
  // three joins.
  return FindRouteLeg(road, leg - 1).back();
}

// The walked positions of a leg, preceded by where the pirate stands before it.
std::vector<Waypoint> WalkOf(int road, int leg) {
  const RouteLeg stored = FindRouteLeg(road, leg);
  std::vector<Waypoint> walk{StandingBefore(road, leg)};
  // Skipping element 0 keeps the numbering: from 1 on, walk[i] is the stored element i, which is
  // what the failure messages call it.
  walk.insert(walk.end(), stored.begin() + 1, stored.end());
  return walk;
}

std::string Describe(const LegFacts& facts) {
  return "road " + std::to_string(facts.Road) + " leg " + std::to_string(facts.Leg);
}

TEST(RouteLegsTest, EachLegKeepsItsCountEndsAndRanges) {
  for (const LegFacts& facts : kLegFacts) {
    SCOPED_TRACE(Describe(facts));
    const RouteLeg stored = FindRouteLeg(facts.Road, facts.Leg);
    // Asserted before any element is read. The smallest count in the table is 19, so element 1 and
    // the walked range exist once this holds.
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(facts.Walked + 1));
    EXPECT_EQ(stored[0], facts.Element0);
    EXPECT_EQ(stored[1], facts.FirstWalked);
    EXPECT_EQ(stored.back(), facts.LastWalked);
    const auto walked = stored.subspan(1);
    const auto [minX, maxX] = std::minmax_element(walked.begin(), walked.end(),
                                                  [](Waypoint a, Waypoint b) { return a.X < b.X; });
    const auto [minY, maxY] = std::minmax_element(walked.begin(), walked.end(),
                                                  [](Waypoint a, Waypoint b) { return a.Y < b.Y; });
    EXPECT_EQ(minX->X, facts.MinX);
    EXPECT_EQ(maxX->X, facts.MaxX);
    EXPECT_EQ(minY->Y, facts.MinY);
    EXPECT_EQ(maxY->Y, facts.MaxY);
  }
}

TEST(RouteLegsTest, EachLegLeadsToItsMarker) {
  for (const LegFacts& facts : kLegFacts) {
    SCOPED_TRACE(Describe(facts));
    const int index = facts.Leg == LastLeg(facts.Road) ? kTreasureMarker : StepMarkerIndex(facts.Road, facts.Leg);
    // The index goes straight into kMarkers, so a negative one has to stop the test.
    ASSERT_GE(index, 0);
    EXPECT_EQ(std::string(kMarkers[index].Name), facts.LeadsTo);
  }
}

TEST(RouteLegsTest, LastWalkedWaypointPutsThePiratesFeetBelowItsMarker) {
  for (const LegFacts& facts : kLegFacts) {
    SCOPED_TRACE(Describe(facts));
    const bool treasureOfRoad3 = facts.Road == 3 && facts.Leg == LastLeg(3);
    const MarkerInfo& marker =
        facts.Leg == LastLeg(facts.Road) ? kMarkers[kTreasureMarker] : kMarkers[StepMarkerIndex(facts.Road, facts.Leg)];
    const Waypoint last = FindRouteLeg(facts.Road, facts.Leg).back();
    // In half pixels, so the sprite's and the marker's centres stay whole numbers.
    const int rightOfCentre = (2 * last.X + kSpriteWidth) - (2 * marker.Left + marker.Width);
    // Twice the distance from the marker's centre down to the sprite's lower edge, so the range of
    // 22 to 36 below means 11 to 18 pixels.
    const int belowCentre = 2 * (last.Y + kSpriteHeight) - (2 * marker.Top + marker.Height);
    if (treasureOfRoad3) {
      // Road 3 ends outside the common ranges, 6.5 pixels to the right of the marker's centre and
      // 30 below it, so its values are fixed exactly.
      EXPECT_EQ(rightOfCentre, 13);
      EXPECT_EQ(belowCentre, 60);
    } else {
      EXPECT_LE(std::abs(rightOfCentre), 12);
      EXPECT_GE(belowCentre, 22);
      EXPECT_LE(belowCentre, 36);
    }
  }
}

TEST(RouteLegsTest, EachLegStartsWhereThePreviousEndedExceptAtThreeJoins) {
  const struct {
    int Road;
    int Leg;
    Waypoint Element0;
    Waypoint PreviousEnd;
    // Length of the first move at the join, from PreviousEnd straight to element 1. For road 1 leg
    // 4 that is (614, 26) to (617, 28), the root of 9 + 4, about 3.6.
    double FirstMove;
  } offJoins[] = {
      {1, 4, {614, 28}, {614, 26}, 3.6},
      {2, 4, {532, 180}, {532, 177}, 7.0},
      {3, 3, {260, 404}, {256, 406}, 8.6},
  };
  for (const LegFacts& facts : kLegFacts) {
    if (facts.Leg == 1) continue;
    SCOPED_TRACE(Describe(facts));
    const RouteLeg stored = FindRouteLeg(facts.Road, facts.Leg);
    const Waypoint previousEnd = FindRouteLeg(facts.Road, facts.Leg - 1).back();
    const auto off = std::find_if(std::begin(offJoins), std::end(offJoins),
                                  [&](const auto& join) { return join.Road == facts.Road && join.Leg == facts.Leg; });
    if (off == std::end(offJoins)) {
      EXPECT_EQ(stored[0], previousEnd);
    } else {
      EXPECT_EQ(stored[0], off->Element0);
      EXPECT_EQ(previousEnd, off->PreviousEnd);
      EXPECT_NEAR(std::sqrt(SquaredDistance(previousEnd, stored[1])), off->FirstMove, 0.05);
    }
  }
}

TEST(RouteLegsTest, Road2Leg5IsTheSurveyedLeg) {
  const Waypoint expected[] = {{622, 220}, {626, 220}, {630, 219}, {633, 218}, {637, 218}, {642, 216}, {647, 214},
                               {651, 211}, {657, 210}, {663, 206}, {665, 201}, {668, 198}, {674, 198}, {679, 198},
                               {681, 201}, {685, 203}, {690, 203}, {692, 206}, {698, 208}, {700, 208}};
  const RouteLeg stored = FindRouteLeg(2, 5);
  // std::equal below gets no end for the second range, so the lengths must match before it runs.
  ASSERT_EQ(stored.size(), std::size(expected));
  EXPECT_TRUE(std::equal(stored.begin(), stored.end(), std::begin(expected)));
}

TEST(RouteLegsTest, PirateStandsStillOnlyOnceOnRoad3Leg2) {
  const RouteLeg road3leg2 = FindRouteLeg(3, 2);
  ASSERT_GT(road3leg2.size(), 17u);
  EXPECT_EQ(road3leg2[16], (Waypoint{251, 434}));
  EXPECT_EQ(road3leg2[17], (Waypoint{251, 434}));
  for (const LegFacts& facts : kLegFacts) {
    const std::vector<Waypoint> walk = WalkOf(facts.Road, facts.Leg);
    for (std::size_t i = 1; i < walk.size(); ++i) {
      const bool theRepeat = facts.Road == 3 && facts.Leg == 2 && i == 17;
      // Works both ways: the one named move must stand still, and no other may.
      EXPECT_EQ(walk[i] == walk[i - 1], theRepeat) << Describe(facts) << ", move into element " << i;
    }
  }
}

TEST(RouteLegsTest, MovesAreShortAndThreeInFourOfThreeToSixPixels) {
  for (const LegFacts& facts : kLegFacts) {
    SCOPED_TRACE(Describe(facts));
    const std::vector<Waypoint> walk = WalkOf(facts.Road, facts.Leg);
    int moves = 0;
    int usual = 0;
    for (std::size_t i = 1; i < walk.size(); ++i) {
      const int squared = SquaredDistance(walk[i - 1], walk[i]);
      if (squared == 0) continue;  // the one beat of standing still, checked on its own
      ++moves;
      // The limit lies just under the root of 2, so a diagonal step of one pixel passes and a
      // straight one of one pixel fails.
      EXPECT_GE(std::sqrt(squared), 1.4) << "move into element " << i;
      EXPECT_LE(std::sqrt(squared), 14.2) << "move into element " << i;
      if (squared >= 3 * 3 && squared <= 6 * 6) ++usual;
    }
    // Three quarters in whole numbers: a leg of 20 moves needs 15 usual ones, as 4 * 15 = 3 * 20.
    EXPECT_GE(4 * usual, 3 * moves) << usual << " of " << moves << " moves are 3 to 6 pixels";
  }
}

// The pace is set by hand, not even: about a quarter of all moves are shuffles under 3 pixels or strides over 6.
TEST(RouteLegsTest, ThePaceOverAllRoutesIsUneven) {
  int moves = 0;
  int usual = 0;
  // A start value for the minimum, far above the square of any move the test before this allows,
  // about 202.
  int shortest = kClientWidth * kClientWidth;
  int longest = 0;
  for (const LegFacts& facts : kLegFacts) {
    const std::vector<Waypoint> walk = WalkOf(facts.Road, facts.Leg);
    for (std::size_t i = 1; i < walk.size(); ++i) {
      const int squared = SquaredDistance(walk[i - 1], walk[i]);
      if (squared == 0) continue;  // the one beat of standing still
      ++moves;
      if (squared >= 3 * 3 && squared <= 6 * 6) ++usual;
      shortest = std::min(shortest, squared);
      longest = std::max(longest, squared);
    }
  }
  EXPECT_GE(10 * usual, 7 * moves) << usual << " of " << moves << " moves are 3 to 6 pixels";
  // The usual moves must make up between 70 and 80 percent. This upper limit is the one that fails
  // if the routes are smoothed to an even pace.
  EXPECT_LE(10 * usual, 8 * moves) << usual << " of " << moves << " moves are 3 to 6 pixels";
  EXPECT_LT(std::sqrt(shortest), 2.0);
  EXPECT_GT(std::sqrt(longest), 10.0);
}

TEST(RouteLegsTest, SpriteNeverLeavesTheClientAreaSidewaysOrAtTheBottom) {
  bool aboveTheTop = false;
  for (const LegFacts& facts : kLegFacts) {
    SCOPED_TRACE(Describe(facts));
    const RouteLeg stored = FindRouteLeg(facts.Road, facts.Leg);
    for (std::size_t i = 0; i < stored.size(); ++i) {
      EXPECT_GE(stored[i].X, 0) << "element " << i;
      EXPECT_LE(stored[i].X + kSpriteWidth, kClientWidth) << "element " << i;
      EXPECT_LE(stored[i].Y + kSpriteHeight, kClientHeight) << "element " << i;
      // Element 0 is left out because it is not walked; on road 1 leg 1 it lies at -10. The bounds
      // above do include it.
      const bool negative = i > 0 && stored[i].Y < 0;
      EXPECT_TRUE(!negative || (facts.Road == 1 && (facts.Leg == 1 || facts.Leg == 4))) << "element " << i;
      aboveTheTop = aboveTheTop || negative;
    }
  }
  // At least one walked waypoint must lie above the top edge, so the exception for road 1 is one
  // the routes make use of.
  EXPECT_TRUE(aboveTheTop);
}

TEST(RouteLegsTest, TotalsAndWalkingTimes) {
  const struct {
    int Road;
    int Walked;
    double Seconds;
  } roads[] = {{1, 176, 88.0}, {2, 242, 121.0}, {3, 220, 110.0}};
  int stored = 0;
  int walked = 0;
  for (const auto& road : roads) {
    int roadWalked = 0;
    for (int leg = 1; leg <= LastLeg(road.Road); ++leg) {
      const RouteLeg waypoints = FindRouteLeg(road.Road, leg);
      stored += static_cast<int>(waypoints.size());
      // Takes off element 0, which costs no walking time.
      roadWalked += static_cast<int>(waypoints.size()) - 1;
    }
    EXPECT_EQ(roadWalked, road.Walked) << "road " << road.Road;
    EXPECT_DOUBLE_EQ(roadWalked * 0.5, road.Seconds) << "road " << road.Road;
    walked += roadWalked;
  }
  // Each of the 18 legs stores one element more than is walked: 638 + 18 = 656.
  EXPECT_EQ(stored, 656);
  EXPECT_EQ(walked, 638);

  // Half a second a waypoint: the shortest legs take 9.5 s, road 1's treasure leg 36.5 s.
  for (const auto& [road, leg] : {std::pair{2, 5}, std::pair{3, 3}, std::pair{3, 5}}) {
    // These three legs have 19 walked waypoints each, and 19 * 0.5 = 9.5.
    EXPECT_DOUBLE_EQ((FindRouteLeg(road, leg).size() - 1) * 0.5, 9.5) << "road " << road << " leg " << leg;
  }
  EXPECT_DOUBLE_EQ((FindRouteLeg(1, 4).size() - 1) * 0.5, 36.5);
  for (const LegFacts& facts : kLegFacts) {
    // The same sum for each leg shows that none is shorter or longer than the extremes named
    // above.
    const double seconds = (FindRouteLeg(facts.Road, facts.Leg).size() - 1) * 0.5;
    EXPECT_GE(seconds, 9.5) << Describe(facts);
    EXPECT_LE(seconds, 36.5) << Describe(facts);
  }
}

}  // namespace
}  // namespace game
