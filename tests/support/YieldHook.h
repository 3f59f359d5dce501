// A test clock that acts from inside a running loop: it advances one tick
// (or `step` microseconds) per yield and runs a hook on every yield, so a test can press a key, ask for a
// quit or close a window at a chosen point of long work.
#pragma once

#include <functional>
#include <memory>

#include "platform/Clock.h"

namespace testsupport {

class HookClock : public plat::ClockSource {
 public:
  std::function<void()> onYield;
  double step = 1e6 / 60.0;
  double Microseconds() override { return now_; }
  void OnYield() override {
    now_ += step;
    if (onYield) onYield();
  }

 private:
  double now_ = 0.0;
};

/// Installs a HookClock for its lifetime.
class ScopedHookClock {
 public:
  ScopedHookClock() {
    auto c = std::make_unique<HookClock>();
    clock = c.get();
    previous_ = plat::Clock::Install(std::move(c));
  }
  ~ScopedHookClock() { plat::Clock::Install(std::move(previous_)); }
  ScopedHookClock(const ScopedHookClock&) = delete;
  ScopedHookClock& operator=(const ScopedHookClock&) = delete;
  HookClock* clock;

 private:
  std::unique_ptr<plat::ClockSource> previous_;
};

}  // namespace testsupport
