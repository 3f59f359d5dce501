// Shared set-up of the response computation tests: fresh shared state, no
// plot window (the link's stand-ins), a test clock that does not move (so a
// yield never pumps events), and the system under test written straight into
// the pole and zero tables.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <vector>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/WindowLink.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "response/Response.h"
#include "TraceSystems.h"
#include "YieldHook.h"

using cplx = std::complex<double>;

class ResponseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals::Initialize();
    Globals::ResetScalars();
    plat::ResetGateForTests();
    w2::Link() = w2::PlotWindowLink{};
    w2::CALCPIE();
  }
  void TearDown() override {
    w2::Link() = w2::PlotWindowLink{};
    plat::ResetGateForTests();
  }

  /// Poles into b(1..n), zeros into a(1..m), the plane (+1 s, -1 z) and the
  /// feedback sign (-1 negative, +1 positive) into the input record.
  static void System(const std::vector<cplx>& poles, const std::vector<cplx>& zeros,
                     double feedback = -1.0, double plane = 1.0) {
    testsupport::LoadPoleZeroTables(poles, zeros, feedback, plane);
  }

  /// Entries from..to of a one-dimensional shared array.
  static std::vector<double> Entries(const BoundedArray<double>& arr, int from, int to) {
    std::vector<double> v;
    for (int i = from; i <= to; ++i) v.push_back(arr(i));
    return v;
  }

  /// The yields a call makes. A simulation yields once a pass and the root
  /// search once a balancing sweep or a QR step, so this is the work the call
  /// did, counted (the clock stands still meanwhile, as the fixture's does).
  static long YieldsOf(const std::function<void()>& call) {
    testsupport::ScopedHookClock hook;
    hook.clock->step = 0.0;
    long yields = 0;
    hook.clock->onYield = [&yields] { ++yields; };
    call();
    return yields;
  }

  plat::ScopedTestClock clock_{0.0};
};

/// Expects every entry of `got` within `tol` of `want`.
inline void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "entry " << i;
}
