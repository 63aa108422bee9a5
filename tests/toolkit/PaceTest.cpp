/*
 * Checks that Pace::Override replaces the sleeper, the timer scale or both, and that what it
 * leaves out still comes from the override beneath it. Fake sleepers write down their name and the
 * pause, so the order of the notes shows who was in force at each Sleep. The tests also remove
 * overrides in and out of nesting order.
 */
#include "toolkit/Pace.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using toolkit::Pace;

namespace {

// Each sleeper notes its name and the pause it was asked for.
class Sleeps {
 public:
  // The sleeper keeps a pointer to this object, so the object must outlive the overrides that use
  // it.
  Pace::Sleeper Named(const char* name) {
    return [this, name](int ms) { seen_.push_back(std::string(name) + ' ' + std::to_string(ms)); };
  }
  // What was noted since the last call.
  std::vector<std::string> Take() { return std::exchange(seen_, {}); }

 private:
  std::vector<std::string> seen_;
};

using Seen = std::vector<std::string>;

TEST(PaceOverride, SteersWhileAliveAndGivesBackWhatHeldBeforeWhenItGoes) {
  Sleeps sleeps;
  {
    const Pace::Override outer(sleeps.Named("outer"), 0.5);
    // The scale touches timer intervals only: the sleeper is still asked for the full 500, while
    // an interval of 400 becomes 400 * 0.5 = 200.
    Pace::Sleep(500);
    EXPECT_EQ(Pace::TimerInterval(400), 200);
    {
      const Pace::Override inner(sleeps.Named("inner"));  // the scale stays the outer one's
      Pace::Sleep(500);
      EXPECT_EQ(Pace::TimerInterval(400), 200);
      {
        const Pace::Override atOnce(0.0);  // the sleeper stays the inner one's
        Pace::Sleep(400);
        EXPECT_EQ(Pace::TimerInterval(400), 0);
      }
      EXPECT_EQ(Pace::TimerInterval(400), 200);
      {
        // An empty sleeper brings the real sleep back, so this pause is missing from the notes; 1
        // ms keeps the test quick.
        const Pace::Override realSleep(Pace::Sleeper{});
        Pace::Sleep(1);
      }
      Pace::Sleep(100);
    }
    Pace::Sleep(300);
    EXPECT_EQ(Pace::TimerInterval(400), 200);
    EXPECT_EQ(sleeps.Take(), (Seen{"outer 500", "inner 500", "inner 400", "inner 100", "outer 300"}));
  }
  Pace::Sleep(1);
  EXPECT_EQ(sleeps.Take(), Seen{}) << "the real sleep is back";
  EXPECT_EQ(Pace::TimerInterval(400), 400);
}

TEST(PaceOverride, OneThatGoesBeforeANewerOneLeavesTheNewerInForce) {
  Sleeps sleeps;
  std::optional<Pace::Override> older(std::in_place, sleeps.Named("older"), 0.5);
  std::optional<Pace::Override> newer(std::in_place, sleeps.Named("newer"));
  // The newer override set no scale of its own, so the 0.5 goes with the older one and 400 stays
  // 400.
  older.reset();
  Pace::Sleep(500);
  EXPECT_EQ(sleeps.Take(), Seen{"newer 500"});
  EXPECT_EQ(Pace::TimerInterval(400), 400) << "the older one's scale went with it";
  newer.reset();
  Pace::Sleep(1);
  EXPECT_EQ(sleeps.Take(), Seen{});
}

}  // namespace
