// The angle condition on large, clustered and extreme systems against the
// sum of the terms' angles worked out in long double: after folding into one
// turn both agree to 1e-12 rad.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LocusFixture.h"
#include "TraceSystems.h"

namespace {

const long double kPiL = 3.141592653589793238462643383279502884L;

struct PhaseCase {
  std::string what;
  std::vector<cplx> poles, zeros;
  std::vector<cplx> points;  // where the condition is evaluated
};

// arg G(s) - omega tau - (pi for negative feedback), as a sum of angles.
long double ConditionBySum(const PhaseCase& c, cplx s, double tau, double feedback) {
  long double sum = 0;
  for (cplx z : c.zeros) {
    const long double re = static_cast<long double>(s.real()) - z.real();
    const long double im = static_cast<long double>(s.imag()) - z.imag();
    if (re != 0 || im != 0) sum += std::atan2(im, re);
  }
  for (cplx p : c.poles) {
    const long double re = static_cast<long double>(s.real()) - p.real();
    const long double im = static_cast<long double>(s.imag()) - p.imag();
    if (re != 0 || im != 0) sum -= std::atan2(im, re);
  }
  sum -= static_cast<long double>(s.imag()) * tau;
  if (feedback < 0) sum -= kPiL;
  return sum;
}

// A 7 x 7 grid over the plotted square -6..2 x -4..4 (none of its points on a
// pole or zero of the systems below).
std::vector<cplx> Grid() {
  std::vector<cplx> g;
  for (int i = 0; i < 7; ++i)
    for (int k = 0; k < 7; ++k) g.emplace_back(-5.93 + 1.31 * i, -3.87 + 1.29 * k);
  return g;
}

std::vector<PhaseCase> Cases() {
  std::vector<PhaseCase> cases = {
      {"s(s+1)(s+2)", {0, -1, -2}, {}, Grid()},
      {"(s+2)/((s+1)^2+1)", {{-1, 1}, {-1, -1}}, {-2}, Grid()},
      {"(s+1)(s+2) break-away", {-1, -2}, {}, Grid()},
      {"pole and zero", {-1}, {-2}, Grid()},
  };
  const testsupport::TraceSystem big = testsupport::SpreadSystem("", "", 20, 20);
  cases.push_back({"20 poles, 20 zeros", big.poles, big.zeros, Grid()});
  const testsupport::TraceSystem cluster = testsupport::PoleClusterSystem();
  PhaseCase clustered{"clusters of poles 1e-3 apart", cluster.poles, cluster.zeros, Grid()};
  for (cplx c : {cplx(-1, 0), cplx(-2, 1), cplx(-3, -2)})  // inside and just beside a cluster
    for (cplx d : {cplx(0, 1e-4), cplx(2e-4, 3e-4), cplx(-1e-3, -1e-5), cplx(0.01, 0.01)})
      clustered.points.push_back(c + d);
  cases.push_back(clustered);
  // A pole and a zero 1e-9 apart: their angles nearly cancel far away and
  // differ wildly between them.
  PhaseCase close{"pole and zero 1e-9 apart", {-1, -3, {-2, 1}, {-2, -1}}, {-1 + 1e-9}, Grid()};
  for (cplx d : {cplx(5e-10, 0), cplx(5e-10, 1e-10), cplx(0, 1e-9), cplx(-1e-9, -1e-9)})
    close.points.push_back(cplx(-1, 0) + d);
  cases.push_back(close);
  // Points 1e-200 and 1e200 away from a pole of the large system (whose
  // first pole lies on the real axis at -0.3).
  PhaseCase extreme{"points 1e-200 and 1e200 from a pole", big.poles, big.zeros,
                    {{-0.3, 1e-200}, {-0.3, -1e-200}, {1e200, 0}, {-0.3, 1e200}, {-1e200, -1e200},
                     {1e200, 1e200}}};
  cases.push_back(extreme);
  return cases;
}

}  // namespace

TEST_F(LocusTest, PhaseAgreesWithTheSumOfTheTermsAnglesOnLargeAndExtremeSystems) {
  int compared = 0;
  for (const PhaseCase& c : Cases()) {
    for (double feedback : {-1.0, 1.0}) {
      for (double tau : {0.0, 0.7}) {
        Input(c.poles, c.zeros, -6, 2, -4, 4, 1.0, feedback, tau);
        Prepare();
        ASSERT_EQ(Globals::n, static_cast<int>(c.poles.size())) << c.what;
        for (cplx s : c.points) {
          // The delay term at an enormous omega is all rounding: no reference.
          if (tau > 0 && std::fabs(s.imag()) > 1e3) continue;
          Globals::sigma = s.real();
          Globals::omega = s.imag();
          Globals::funcx = 11, Globals::funcy = 12, Globals::real = 13, Globals::imag = 14;
          w2::PHASE();
          const double phi = Globals::phi;
          ASSERT_LE(std::fabs(phi), Globals::pie) << c.what << " at " << s;
          const long double want = ConditionBySum(c, s, tau, feedback);
          const long double off = std::remainder(static_cast<long double>(phi) - want, 2 * kPiL);
          EXPECT_LT(std::fabs(static_cast<double>(off)), 1e-12)
              << c.what << " at " << s << " tau " << tau << " feedback " << feedback << ": phi " << phi;
          EXPECT_EQ(Globals::angle, phi);
          // The angle condition leaves the locus function's registers alone.
          EXPECT_EQ(Globals::funcx, 11);
          EXPECT_EQ(Globals::funcy, 12);
          EXPECT_EQ(Globals::real, 13);
          EXPECT_EQ(Globals::imag, 14);
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 1000);
}

TEST_F(LocusTest, PhaseOnTheRealAxisAndOnPolesKeepsHalfTurnsAsArctanDoes) {
  // On the real axis every term is 0 or pie (pie, never -pie, to the left of
  // a pole or zero), and a point on a pole or zero adds nothing for it.
  Input({0, -1, -2}, {-3}, -6, 2, -4, 4, 1.0, 1.0);  // positive feedback: no pie subtracted
  Prepare();
  const double pie = Globals::pie;
  struct Case { double s, want; } cases[] = {
      {1, 0},          // right of everything
      {-0.5, -pie},    // one pole to the right: -pie
      {-1.5, 0},       // two poles: -2 pie, folded to 0
      {-2.5, -pie},    // three poles: -3 pie folds to -pie
      {-4, 0},         // zero and three poles: pie - 3 pie = -2 pie, folded to 0
      {-1, -pie},      // on the pole at -1: only the pole at 0 counts
      {0, 0},          // on the pole at 0: nothing to its right
  };
  for (const auto& c : cases) {
    Globals::sigma = c.s;
    Globals::omega = 0;
    w2::PHASE();
    EXPECT_EQ(Globals::phi, c.want) << c.s;
  }
}

// The Newton correction evaluates the condition together with the locus
// function F = sum 1/(s - z) - sum 1/(s - p). Wherever it stops, both agree
// with sums worked out in long double: the condition also at points so near
// and far that the product of the factors needs rescaling, F where its
// squared distances are numbers (not beyond 1e-100 to 1e100).
TEST_F(LocusTest, NewtonPassAgreesWithTheSumsOfTheTermsAtNearFarAndOrdinaryPoints) {
  for (const PhaseCase& c : Cases()) {
    for (double tau : {0.0, 0.7}) {
      Input(c.poles, c.zeros, -6, 2, -4, 4, 1.0, -1.0, tau);
      Prepare();
      for (cplx s0 : c.points) {
        if (tau > 0 && std::fabs(s0.imag()) > 1e3) continue;
        for (double delta : {1e-250, 1e-6, 0.05}) {
          Globals::sigma0 = s0.real();
          Globals::omega0 = s0.imag();
          Globals::psi = 0.3;
          Globals::delta = delta;
          w2::NEWTRAPH();
          const cplx s(Globals::sigma, Globals::omega);
          const std::string where = c.what + " from " + std::to_string(s0.real()) + "," +
                                    std::to_string(s0.imag()) + " delta " + std::to_string(delta);
          const double phi = Globals::phi;
          if (!std::isfinite(phi)) continue;  // a point on a pole or zero: no condition
          const long double want = ConditionBySum(c, s, tau, -1.0);
          const long double off = std::remainder(static_cast<long double>(phi) - want, 2 * kPiL);
          EXPECT_LT(std::fabs(static_cast<double>(off)), 1e-12) << where;

          long double fx = 0, fy = 0;  // imaginary and real part of F
          bool ordinary = true;
          auto add = [&](cplx q, int sign) {
            const long double re = static_cast<long double>(s.real()) - q.real();
            const long double im = static_cast<long double>(s.imag()) - q.imag();
            const long double r2 = re * re + im * im;
            ordinary = ordinary && r2 >= 1e-200L && r2 <= 1e200L;
            fx -= sign * im / r2;
            fy += sign * re / r2;
          };
          for (cplx z : c.zeros) add(z, 1);
          for (cplx p : c.poles) add(p, -1);
          fy -= tau;
          const long double scale = std::max(std::fabs(fx), std::fabs(fy));
          if (ordinary) {
            EXPECT_LE(std::fabs(Globals::funcx - fx), 1e-12 * scale) << where;
            EXPECT_LE(std::fabs(Globals::funcy - fy), 1e-12 * scale) << where;
          }
        }
      }
    }
  }
}
