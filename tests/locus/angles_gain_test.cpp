// Angle arithmetic, the angle condition, the locus direction and the gain,
// checked against closed forms and std::complex.
#include <cmath>
#include <limits>
#include <random>

#include "LocusFixture.h"

namespace {
const double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

TEST_F(LocusTest, ArctanCasesIncludingAxesAndNonNumbers) {
  w2::CALCPIE();
  EXPECT_EQ(Globals::pie, std::atan(1.0) * 4.0);
  struct Case { double num, den, want; } cases[] = {
      {0, 0, 0},          {1, 0, kPi / 2},       {-1, 0, -kPi / 2}, {0, -1, kPi},
      {1, -1, 3 * kPi / 4}, {-1, -1, -3 * kPi / 4}, {1, 1, kPi / 4},   {-0.0, -1, kPi},
  };
  for (const auto& c : cases) {
    Globals::num = c.num;
    Globals::den = c.den;
    w2::ARCTAN();
    EXPECT_NEAR(Globals::angle, c.want, 1e-15) << c.num << "/" << c.den;
  }
  // A non-number denominator leaves angle as it was.
  Globals::angle = 0.123;
  Globals::num = 1;
  Globals::den = kNaN;
  w2::ARCTAN();
  EXPECT_EQ(Globals::angle, 0.123);
  Globals::num = kNaN;
  Globals::den = -1;
  w2::ARCTAN();
  EXPECT_EQ(Globals::angle, 0.123);
}

TEST_F(LocusTest, ReduceFoldsByWholeTurnsAndEndsOnAnyInput) {
  w2::CALCPIE();
  const double pie = Globals::pie;
  struct Case { double in, want; } cases[] = {
      {pie, pie}, {-pie, -pie}, {3 * pie, pie}, {-3 * pie, -pie}, {7, 7 - 2 * pie}, {0.5, 0.5},
  };
  for (const auto& c : cases) {
    Globals::angle = c.in;
    w2::REDUCE();
    EXPECT_EQ(Globals::angle, c.want) << c.in;
  }
  for (double v : {kInf, -kInf}) {
    Globals::angle = v;
    w2::REDUCE();
    EXPECT_EQ(Globals::angle, v);
  }
  Globals::angle = kNaN;
  w2::REDUCE();
  EXPECT_TRUE(std::isnan(Globals::angle));
  // Huge angles (a long delay at a large omega) end in range, equal to the
  // true remainder modulo a turn.
  for (double v : {1e300, -1e17, 2 * pie * 1e6 + 1.0, 123456789.0}) {
    Globals::angle = v;
    w2::REDUCE();
    EXPECT_LE(std::fabs(Globals::angle), pie) << v;
    EXPECT_NEAR(std::cos(Globals::angle), std::cos(std::remainder(v, 2 * pie)), 1e-9) << v;
  }
}

TEST_F(LocusTest, PhaseAndSlopeOnSmallSystems) {
  Input({-1}, {}, -10, 10, -10, 10);
  Prepare();
  auto phaseAt = [](double s, double w) {
    Globals::sigma = s;
    Globals::omega = w;
    w2::PHASE();
    return Globals::phi;
  };
  EXPECT_NEAR(phaseAt(-2, 0), 0, 1e-15);          // on the locus
  EXPECT_NEAR(phaseAt(0, 0), -Globals::pie, 1e-15);  // negative feedback: off it
  Globals::inp(0, 3) = 1.0;
  EXPECT_NEAR(phaseAt(0, 0), 0, 1e-15);           // positive feedback: on it
  Globals::inp(0, 3) = -1.0;

  // Delay term -omega*tau in the s-plane only.
  const double base = phaseAt(-1, 2);
  Globals::tau = 0.5;
  EXPECT_NEAR(phaseAt(-1, 2), base - 1.0, 1e-15);
  Globals::inp(0, 2) = -1.0;
  EXPECT_NEAR(phaseAt(-1, 2), base, 1e-15);
  Globals::inp(0, 2) = 1.0;
  Globals::tau = 0;

  // Slope: away from the pole at -2 (pi); towards the zero between pole and zero.
  Globals::sigma = -2;
  Globals::omega = 0;
  w2::SLOPEANGLE();
  EXPECT_NEAR(Globals::psi, Globals::pie, 1e-15);
  EXPECT_NEAR(Globals::funcy, 1, 1e-15);
  Input({-1}, {0}, -10, 10, -10, 10);
  Prepare();
  Globals::sigma = -0.5;
  Globals::omega = 0;
  w2::SLOPEANGLE();
  EXPECT_NEAR(Globals::funcy, -4, 1e-15);
  EXPECT_EQ(Globals::psi, 0);
  // With a delay only the real part of F drops by tau.
  Globals::tau = 0.25;
  w2::SLOPEANGLE();
  EXPECT_NEAR(Globals::funcy, -4.25, 1e-15);
  EXPECT_EQ(Globals::funcx, 0);

  Globals::sigma0 = 1;
  Globals::omega0 = 1;
  Globals::delta = 2;
  Globals::psi = Globals::pie / 2;
  w2::COORDINATES();
  EXPECT_NEAR(Globals::sigma, 1, 1e-15);
  EXPECT_EQ(Globals::omega, 3);
}

TEST_F(LocusTest, PhaseAndGainAgreeWithComplexArithmeticOnRandomSystems) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-5, 5);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<cplx> poles, zeros;
    const int np = 1 + trial % 6, nz = trial % 4;
    for (int i = 0; i < np; ++i) poles.emplace_back(u(rng), u(rng));
    for (int i = 0; i < nz; ++i) zeros.emplace_back(u(rng), u(rng));
    const double tau = (trial % 3 == 0) ? 0.3 : 0.0;
    const double fb = (trial % 2 == 0) ? -1.0 : 1.0;
    Input(poles, zeros, -10, 10, -10, 10, 1.0, fb, tau);
    Prepare();
    const cplx s(u(rng), u(rng));
    cplx g = 1;
    for (auto z : zeros) g *= (s - z);
    for (auto p : poles) g /= (s - p);
    // phase
    Globals::sigma = s.real();
    Globals::omega = s.imag();
    w2::PHASE();
    double want = std::remainder(std::arg(g) - s.imag() * tau - (fb < 0 ? kPi : 0), 2 * kPi);
    if (std::fabs(std::fabs(want) - kPi) > 1e-9) {
      EXPECT_NEAR(Globals::phi, want, 1e-12);
    }
    // gain, independent of the feedback sign
    const double k = w2::GAIN(s.real(), s.imag());
    const double kWant = std::exp(s.real() * tau) / std::abs(g);
    EXPECT_NEAR(k / kWant, 1.0, 1e-12);
    EXPECT_EQ(Globals::k, k);
  }
}

TEST_F(LocusTest, GainAtTextbookPointsAndAfterOverflow) {
  struct Case {
    std::vector<cplx> poles, zeros;
    double tau, plane;
    cplx s;
    double want, rel;
  } cases[] = {
      {{-1}, {}, 0, 1, {0, 0}, 1, 1e-15},
      {{-1}, {}, 0, 1, {-1, 0}, 0, 0},
      {{-1}, {}, 0, 1, {-1, 2}, 2, 1e-15},
      {{-1, -2}, {}, 0, 1, {-1.5, 1}, 1.25, 1e-15},
      {{-1}, {0}, 0, 1, {-0.5, 0}, 1, 1e-15},
      {{-1}, {0}, 0, 1, {0, 0}, std::sqrt(1e99), 1e-12},
      {{-2}, {}, 1, 1, {-1, 0}, std::exp(-1.0), 1e-15},
      {{-2}, {}, 1, -1, {-1, 0}, 1, 1e-15},
      {{}, {}, 0, 1, {3, 4}, 1, 0},
  };
  for (const auto& c : cases) {
    Input(c.poles, c.zeros, -10, 10, -10, 10, c.plane, -1, c.tau);
    Prepare();
    const double k = w2::GAIN(c.s.real(), c.s.imag());
    if (c.want == 0) {
      EXPECT_EQ(k, 0);
    } else {
      EXPECT_NEAR(k / c.want, 1.0, c.rel + 1e-15) << c.s;
    }
  }
  // 20 poles at 1e8 and 20 zeros at 1e8 + 1: the pole product overflows, the
  // ratio does not.
  std::vector<cplx> poles(20, cplx(1e8, 0)), zeros(20, cplx(1e8 + 1, 0));
  Input(poles, zeros, -10, 10, -10, 10);
  Prepare();
  const double k = w2::GAIN(0, 0);
  EXPECT_TRUE(std::isfinite(k));
  EXPECT_NEAR(k, std::pow(1e8 / (1e8 + 1), 20), 1e-12);
}
