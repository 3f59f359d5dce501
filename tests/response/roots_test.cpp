// Closed-loop poles against roots known in closed form, and the calls that
// must fail cleanly: no leading coefficient, values that are not finite, and
// a block that will not split.
#include <cmath>
#include <limits>

#include "ResponseFixture.h"

namespace {

class Roots : public ResponseTest {
 protected:
  /// Open-loop polynomials of the system and gain k, ready for ROOTS.
  static void Loop(const std::vector<cplx>& poles, const std::vector<cplx>& zeros, double k,
                   double feedback = -1.0) {
    System(poles, zeros, feedback);
    w2::TRANSIENT03_SCOMPOLTF();
    Globals::k = k;
  }
  /// The loop, then ROOTS.
  static bool RootsOf(const std::vector<cplx>& poles, const std::vector<cplx>& zeros, double k,
                      double feedback = -1.0) {
    Loop(poles, zeros, k, feedback);
    return w2::ROOTS();
  }
  static std::vector<double> Wr() { return Entries(Globals::wr, 1, Globals::wr.Ubound()); }
  static std::vector<double> Wi() { return Entries(Globals::wi, 1, Globals::wi.Ubound()); }
};

TEST_F(Roots, FirstOrderLoopBothSigns) {
  ASSERT_TRUE(RootsOf({{-1, 0}}, {}, 0.5, -1));
  EXPECT_EQ(Wr(), (std::vector<double>{-1.5}));
  EXPECT_EQ(Wi(), (std::vector<double>{0}));
  ASSERT_TRUE(RootsOf({{-1, 0}}, {}, 0.5, +1));
  EXPECT_EQ(Wr(), (std::vector<double>{-0.5}));
}

TEST_F(Roots, SecondOrderLoopExactly) {
  struct Case {
    double k;
    std::vector<double> wr, wi;
  };
  // s^2 + 2s + K: a double root at K = 1, -1 -+ j at K = 2, 0 and -2 at K = 0.
  const Case cases[] = {{1.0, {-1, -1}, {0, 0}}, {2.0, {-1, -1}, {-1, 1}}, {0.0, {-2, 0}, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    ASSERT_TRUE(RootsOf({{0, 0}, {-2, 0}}, {}, c.k));
    EXPECT_EQ(Wr(), c.wr);
    EXPECT_EQ(Wi(), c.wi);
  }
  // K = 0: the root at the origin is taken out before the iteration.
  RootsOf({{0, 0}, {-2, 0}}, {}, 0.0);
  EXPECT_EQ(Globals::clden.Ubound(), 2);
  EXPECT_EQ(Globals::clden(1), 2.0);
  EXPECT_EQ(Globals::clden(2), 1.0);
}

TEST_F(Roots, RootsAtTheOriginAreExactZerosWithoutIteration) {
  ASSERT_TRUE(RootsOf({{0, 0}, {0, 0}}, {}, 0.0));
  EXPECT_EQ(Wr(), (std::vector<double>{0, 0}));
  EXPECT_EQ(Wi(), (std::vector<double>{0, 0}));
  EXPECT_EQ(Globals::clden.Ubound(), 1);
  EXPECT_EQ(Globals::clden(1), 1.0);
}

TEST_F(Roots, ThirdOrderLoopCrossesTheAxisAtGainSix) {
  // s^3 + 3s^2 + 2s + 6 = (s + 3)(s^2 + 2).
  ASSERT_TRUE(RootsOf({{0, 0}, {-1, 0}, {-2, 0}}, {}, 6.0));
  ExpectNear(Wr(), {-3, 0, 0}, 1e-9);
  ExpectNear(Wi(), {0, -std::sqrt(2.0), std::sqrt(2.0)}, 1e-9);
  EXPECT_EQ(Globals::wr(2), Globals::wr(3));
}

TEST_F(Roots, TenRealPolesComeOutAscending) {
  std::vector<cplx> poles;
  for (int i = 1; i <= 10; ++i) poles.emplace_back(-i, 0);
  ASSERT_TRUE(RootsOf(poles, {}, 0.0));
  std::vector<double> want;
  for (int i = 10; i >= 1; --i) want.push_back(-i);
  ExpectNear(Wr(), want, 1e-6);
  ExpectNear(Wi(), std::vector<double>(10, 0.0), 1e-6);
}

TEST_F(Roots, FourthRootsOfUnityNeedTheExceptionalShift) {
  // s^4 - 1: the first block takes fifteen sweeps, past the shift at ten.
  ASSERT_TRUE(RootsOf({{1, 0}, {-1, 0}, {0, 1}, {0, -1}}, {}, 0.0));
  ExpectNear(Wr(), {-1, 0, 0, 1}, 1e-12);
  ExpectNear(Wi(), {0, -1, 1, 0}, 1e-12);
  EXPECT_EQ(Globals::wr(2), Globals::wr(3));
  EXPECT_EQ(Globals::wi(1), 0.0);
  EXPECT_EQ(Globals::wi(4), 0.0);
}

TEST_F(Roots, CallsThatCannotSucceedFailAtOnceWithNoRootsLeft) {
  struct Case {
    const char* name;
    std::vector<cplx> poles, zeros;
    double feedback, k;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      // C = -1: no leading coefficient, the root would be at infinity.
      {"degree drops to 0", {{-1, 0}}, {{-2, 0}}, +1, 1.0},
      // C = -2s - 5: the balancing of an infinite column would never end.
      {"degree drops to 1", {{-1, 0}, {-3, 0}}, {{-2, 0}, {-4, 0}}, +1, 1.0},
      {"gain not a number", {{-1, 0}, {-3, 0}}, {}, -1, nan},
      // The constant term 1e400 overflows.
      {"coefficient overflows", {{1e200, 0}, {1e200, 0}}, {}, -1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Globals::wr.Redim(5);
    Globals::wr.Fill(9.0);
    Globals::wi.Redim(5);
    Globals::wi.Fill(9.0);
    bool ok = true;
    Loop(c.poles, c.zeros, c.k, c.feedback);
    // At once: not one balancing sweep or QR step.
    EXPECT_EQ(YieldsOf([&] { ok = w2::ROOTS(); }), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Globals::wr.Ubound(), Globals::n);
    EXPECT_EQ(Wr(), std::vector<double>(static_cast<std::size_t>(Globals::n), 0.0));
    EXPECT_EQ(Wi(), std::vector<double>(static_cast<std::size_t>(Globals::n), 0.0));
  }
}

TEST_F(Roots, ABlockThatWillNotSplitFailsWithoutTheEarlierRoots) {
  ASSERT_TRUE(RootsOf({{0, 0}, {-1, 0}, {-2, 0}}, {}, 6.0));
  // s^4 + 2s^2 + 1: double roots on the axis, more than thirty sweeps.
  bool ok = true;
  Loop({{0, 1}, {0, 1}, {0, -1}, {0, -1}}, {}, 0.0);
  const long yields = YieldsOf([&] { ok = w2::ROOTS(); });
  EXPECT_FALSE(ok);
  // The search gives up on the block after thirty steps: the two balancing
  // sweeps of the companion matrix (the first scales row 1 by 1/2, the second
  // changes nothing), thirty steps and the end of the block, a yield each.
  EXPECT_EQ(yields, 2 + 30 + 1);
  EXPECT_EQ(Wr(), std::vector<double>(4, 0.0));
  EXPECT_EQ(Wi(), std::vector<double>(4, 0.0));
}

}  // namespace
