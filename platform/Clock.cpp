/*
 * Keeps one process-wide time source behind static Clock calls, which read its microseconds and
 * turn them into ticks. The default source is the steady clock. Install swaps the source and hands
 * back the old one. ScopedTestClock uses Install to put a TestClock in place for its lifetime and
 * restores the previous source when it is destroyed.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>

namespace plat {

namespace {

class SteadyClock : public ClockSource {
 public:
  double Microseconds() override {
    const auto d = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration<double, std::micro>(d).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The source is a function-local static, created on the first call, so Source has a clock to
// return from the start.
std::unique_ptr<ClockSource>& Installed() {
  static std::unique_ptr<ClockSource> source = std::make_unique<SteadyClock>();
  return source;
}

}  // namespace

ClockSource& Clock::Source() { return *Installed(); }

double Clock::Microseconds() { return Installed()->Microseconds(); }

std::int64_t Clock::Ticks() {
  // The small allowance keeps a sum of 1/60 s steps from falling just short.
  return static_cast<std::int64_t>(std::floor(Installed()->Microseconds() * 60.0 / 1e6 + 1e-6));
}

std::unique_ptr<ClockSource> Clock::Install(std::unique_ptr<ClockSource> source) {
  if (!source) source = std::make_unique<SteadyClock>();
  std::unique_ptr<ClockSource> old = std::move(Installed());
  Installed() = std::move(source);
  return old;
}

ScopedTestClock::ScopedTestClock(double step) {
  auto c = std::make_unique<TestClock>(step);
  // The raw pointer is taken before ownership moves into Clock. It stays valid while this clock is
  // installed.
  clock_ = c.get();
  previous_ = Clock::Install(std::move(c));
}

ScopedTestClock::~ScopedTestClock() { Clock::Install(std::move(previous_)); }

}  // namespace plat
