/*
 * Tests the timer through a real Qt event loop: remaining times show whether a period was kept,
 * restarted or scaled, and counted handler calls show when it fires. A pace of zero makes long
 * intervals due at once, so the firing tests need no real waiting.
 */
#include "toolkit/Timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <thread>

#include "toolkit/ErrorBox.h"
#include "pictureloader/Failure.h"
#include "toolkit/Pace.h"

using toolkit::Pace;
using toolkit::Timer;

namespace {

class TimerTest : public testing::Test {
 protected:
  // Handles events until the condition holds or a generous bound of rounds has passed.
  template <typename Condition>
  static bool ProcessUntil(Condition condition) {
    // The condition is tested before each round, so no further events are handled once it holds.
    for (int round = 0; round < 10000 && !condition(); ++round) QCoreApplication::processEvents();
    return condition();
  }
};

TEST_F(TimerTest, SwitchingOnAgainKeepsTheRunningPeriod) {
  Timer timer(nullptr, QStringLiteral("Timer1"));
  timer.SetInterval(10000);
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.RemainingTime(), -1);
  timer.SetEnabled(true);
  const int first = timer.RemainingTime();
  // Long enough to show in the remaining time: a kept period has dropped by about 40 ms, a
  // restarted one would be back near 10000.
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  timer.SetEnabled(true);
  const int again = timer.RemainingTime();
  EXPECT_LT(again, first);
  timer.SetEnabled(false);
  EXPECT_EQ(timer.RemainingTime(), -1);
  timer.SetEnabled(true);
  EXPECT_GT(timer.RemainingTime(), again);  // off and on again: a fresh period
}

TEST_F(TimerTest, PeriodIsScaledByThePace) {
  const Pace::Override quarterPace(0.25);
  Timer timer(nullptr);
  timer.SetInterval(5000);
  timer.SetEnabled(true);
  EXPECT_LE(timer.RemainingTime(), 1250);
  // The scaled period is 5000 * 0.25 = 1250 ms; the lower bound leaves 250 ms for a slow machine.
  EXPECT_GT(timer.RemainingTime(), 1000);
  EXPECT_EQ(timer.Interval(), 5000);
}

TEST_F(TimerTest, FiresRepeatedlyWithTheParentAsSenderUntilSwitchedOff) {
  const Pace::Override atOnce(0.0);
  QWidget window;
  Timer timer(&window, QStringLiteral("Timer1"));
  timer.SetInterval(5000);
  int fired = 0;
  timer.OnTimer = [&](QWidget* sender) {
    EXPECT_EQ(sender, &window);
    ++fired;
  };
  QCoreApplication::processEvents();
  EXPECT_EQ(fired, 0);
  timer.SetEnabled(true);
  ASSERT_TRUE(ProcessUntil([&] { return fired >= 3; }));
  timer.SetEnabled(false);
  const int atStop = fired;
  // Gives a timer that was still running, and due at once, ample chance to fire again.
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(fired, atStop);
}

TEST_F(TimerTest, AFailingHandlerIsReportedAndTheTimerGoesOn) {
  const Pace::Override atOnce(0.0);
  QStringList boxes;
  const toolkit::ErrorBox::Capture capture([&](const QString& text) { boxes << text; });
  Timer timer(nullptr);
  timer.SetInterval(100);
  int fired = 0;
  timer.OnTimer = [&](QWidget* sender) {
    EXPECT_EQ(sender, nullptr);
    // The count goes up before the throw, so only the first call fails and the second can end the
    // wait.
    if (++fired == 1) throw pictureloader::Failure(QStringLiteral("Timer handler failed"));
  };
  timer.SetEnabled(true);
  ASSERT_TRUE(ProcessUntil([&] { return fired >= 2; }));
  // Exactly one box is expected, and its text ends in a full stop that the thrown message lacks.
  EXPECT_EQ(boxes, QStringList{"Timer handler failed."});
}

}  // namespace
