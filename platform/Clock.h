// The tick clock: ticks (sixtieths of a second) and microseconds.
//
// The program reads time only through plat::Clock. Tests install a TestClock,
// which advances by a fixed step on every plat::Yield(), so that a wait of 180
// ticks costs no real time.
#pragma once

#include <cstdint>
#include <memory>

namespace plat {

/// A source of time. The default one reads the steady clock.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  /// Microseconds since an arbitrary fixed start.
  virtual double Microseconds() = 0;
  /// Called by plat::Yield() on every call (before it decides whether to pump
  /// events).
  virtual void OnYield() {}
};

/// A clock for tests: starts at 0 and advances only when told to, or by
/// `stepPerYield` microseconds on every Yield (one tick by default).
class TestClock : public ClockSource {
 public:
  explicit TestClock(double stepPerYield = 1e6 / 60.0) : step_(stepPerYield) {}
  double Microseconds() override { return now_; }
  void OnYield() override { now_ += step_; }
  void Advance(double micros) { now_ += micros; }
  void AdvanceTicks(double ticks) { now_ += ticks * 1e6 / 60.0; }
  void SetStep(double micros) { step_ = micros; }

 private:
  double now_ = 0.0;
  double step_;
};

/// A clock for tests that moves on at every reading as well as on every
/// Yield (1 ms each), so that a wait that does not yield still ends quickly.
class RunningClock : public ClockSource {
 public:
  double Microseconds() override { return now_ += 1000.0; }
  void OnYield() override { now_ += 1000.0; }

 private:
  double now_ = 0.0;
};

class Clock {
 public:
  /// Ticks (1/60 s) since the clock's start.
  static std::int64_t Ticks();
  /// Microseconds since the clock's start.
  static double Microseconds();
  /// Replaces the source (nullptr: back to the steady clock). Returns the
  /// source that was installed before, if it was a replacement.
  static std::unique_ptr<ClockSource> Install(std::unique_ptr<ClockSource> source);
  /// The installed source (never null).
  static ClockSource& Source();
};

/// Installs a TestClock for the life of the object and restores the previous
/// source afterwards.
class ScopedTestClock {
 public:
  explicit ScopedTestClock(double stepPerYield = 1e6 / 60.0);
  ~ScopedTestClock();
  ScopedTestClock(const ScopedTestClock&) = delete;
  ScopedTestClock& operator=(const ScopedTestClock&) = delete;
  TestClock& clock() { return *clock_; }

 private:
  TestClock* clock_;
  std::unique_ptr<ClockSource> previous_;
};

}  // namespace plat
