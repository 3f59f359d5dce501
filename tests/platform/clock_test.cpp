// The tick clock and its test double.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/EventPump.h"

namespace {

TEST(Clock, TicksAreSixtiethsOfTheMicrosecondClock) {
  plat::ScopedTestClock scoped;
  auto& c = scoped.clock();
  EXPECT_EQ(plat::Clock::Ticks(), 0);
  c.Advance(1e6);  // one second
  EXPECT_EQ(plat::Clock::Ticks(), 60);
  EXPECT_DOUBLE_EQ(plat::Clock::Microseconds(), 1e6);
  c.Advance(16666);  // just short of the next tick
  EXPECT_EQ(plat::Clock::Ticks(), 60);
  c.Advance(1);
  EXPECT_EQ(plat::Clock::Ticks(), 61);
  c.AdvanceTicks(180);
  EXPECT_EQ(plat::Clock::Ticks(), 241);
}

TEST(Clock, EveryYieldAdvancesTheTestClockByItsStep) {
  plat::ScopedTestClock scoped;
  for (int i = 0; i < 60; ++i) plat::Yield();
  EXPECT_EQ(plat::Clock::Ticks(), 60);
  scoped.clock().SetStep(1e6);
  plat::Yield();
  EXPECT_EQ(plat::Clock::Ticks(), 120);
}

TEST(Clock, TheWaitUnderTheTestClockTakesNoRealTime) {
  plat::ScopedTestClock scoped;
  // 3 s of clock time in 180 yields: a wait that read the real clock would
  // yield on for 3 s, each yield a tick more.
  plat::WaitMoreThan(179);
  EXPECT_EQ(plat::Clock::Ticks(), 180);
  plat::WaitMoreThan(-1);
  plat::WaitMoreThan(-6);
  EXPECT_EQ(plat::Clock::Ticks(), 180);
}

TEST(Clock, TheSteadyClockComesBackAndMovesForward) {
  {
    plat::ScopedTestClock scoped;
    scoped.clock().Advance(5e12);
  }
  const double a = plat::Clock::Microseconds();
  const double b = plat::Clock::Microseconds();
  EXPECT_LT(a, 1e12);  // the test clock's time is gone
  EXPECT_GE(b, a);
}

}  // namespace
