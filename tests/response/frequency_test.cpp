// Frequency response data against an independent complex evaluation of
// kG/(1 + kG) or kG/(1 - kG) at the grid frequencies, and against the values
// worked out for the telling cases.
#include <cmath>
#include <limits>

#include "ResponseFixture.h"

namespace {

const double kPi = 3.14159265358979323846;

/// Product of (x - r) over the roots.
cplx Poly(const std::vector<cplx>& roots, cplx x) {
  cplx v(1, 0);
  for (const cplx& r : roots) v *= (x - r);
  return v;
}

struct Sample {
  double db, deg;
};

/// The closed loop k N / (D e^(x tau) -+ k N) at the point x.
Sample Reference(const std::vector<cplx>& poles, const std::vector<cplx>& zeros, double k,
                 double feedback, cplx x, double tau) {
  const cplx num = k * Poly(zeros, x);
  const cplx den = Poly(poles, x) * std::exp(x * tau) + (feedback < 0 ? num : -num);
  const cplx t = num / den;
  return {20.0 * std::log10(std::abs(t)), std::arg(t) * 180.0 / kPi};
}

/// Phases compared modulo a whole turn.
double PhaseGap(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return std::fabs(d);
}

class Frequency : public ResponseTest {
 protected:
  /// A new plot on a canvas `width` pixels wide, its polynomials and one trace.
  static void Trace(const std::vector<cplx>& poles, const std::vector<cplx>& zeros, double k,
                    double feedback, double plane, double tau = 0.0, int width = 424) {
    System(poles, zeros, feedback, plane);
    Globals::inp(0, 2) = plane;
    Globals::boundaryL = 3;
    Globals::boundaryR = width - 1;
    Globals::tau = tau;
    Globals::k = k;
    w2::FREQUENCY01_INITIALPARAMETERS();
    w2::FREQUENCY02_COMPOLTF();
    if (plane == 1.0) {
      w2::FREQUENCY03_SCOMPTRACES();
    } else {
      w2::FREQUENCY04_ZCOMPTRACES();
    }
  }

  /// Slot t against the reference at every sample.
  static void ExpectReference(int t, const std::vector<cplx>& poles, const std::vector<cplx>& zeros,
                              double k, double feedback, double plane, double tau = 0.0) {
    const BoundedArray<double>& mag = t == 1 ? Globals::trace1step_mag : Globals::trace2step_mag;
    const BoundedArray<double>& phs = t == 1 ? Globals::trace1imp_phs : Globals::trace2imp_phs;
    const int last = Globals::numfrequencies;
    ASSERT_EQ(mag.Ubound(), last);
    ASSERT_EQ(phs.Ubound(), last);
    for (int i = 0; i <= last; ++i) {
      const double f = Globals::minfrequency * std::pow(10.0, 2.0 * i / last);
      const cplx x = plane == 1.0 ? cplx(0, 2 * kPi * f) : std::exp(cplx(0, kPi * f));
      const Sample want = Reference(poles, zeros, k, feedback, x, plane == 1.0 ? tau : 0.0);
      EXPECT_NEAR(mag(i), want.db, 1e-9) << "sample " << i;
      EXPECT_LT(PhaseGap(phs(i), want.deg), 1e-9) << "sample " << i << ": " << phs(i) << " vs " << want.deg;
      EXPECT_GE(phs(i), -180.0);
      EXPECT_LE(phs(i), 180.0);
    }
  }
};

TEST_F(Frequency, NewPlotParameters) {
  struct Case {
    int width;
    double plane;
    int numfrequencies;
    double minfrequency;
  };
  const Case cases[] = {{424, 1.0, 374, 1.0}, {1000, 1.0, 950, 1.0}, {424, -1.0, 374, 0.01}};
  for (const Case& c : cases) {
    Globals::boundaryL = 3;
    Globals::boundaryR = c.width - 1;
    Globals::inp(0, 2) = c.plane;
    w2::FREQUENCY01_INITIALPARAMETERS();
    EXPECT_EQ(Globals::numfrequencies, c.numfrequencies);
    EXPECT_EQ(Globals::numdecades, 2);
    EXPECT_EQ(Globals::minfrequency, c.minfrequency);
    const int want[10] = {20, 40, 60, 80, 100, 150, 200, 300, 400, 500};
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(Globals::dbvalues(i), want[i]) << i;
  }
}

struct SCase {
  const char* name;
  std::vector<cplx> poles, zeros;
  double k, feedback, tau;
  int sample;
  double db, deg;  // NaN: not checked
};

TEST_F(Frequency, SPlaneAgainstTheClosedForm) {
  const double x = std::numeric_limits<double>::quiet_NaN();
  const SCase cases[] = {
      {"pole -1", {{-1, 0}}, {}, 1, -1, 0, 0, -16.3827, -72.3432},
      {"pole -1 at 100 Hz", {{-1, 0}}, {}, 1, -1, 0, 374, -55.9636, -89.8176},
      {"pole -1 positive", {{-1, 0}}, {}, 1, +1, 0, 0, -15.9636, -90.0},
      {"pole -1 delay 0.1", {{-1, 0}}, {}, 1, -1, 0.1, 0, -15.5279, -108.3787},
      {"1/(s(s+2)) k 4", {{0, 0}, {-2, 0}}, {}, 4, -1, 0, 0, -19.4714, -160.4960},
      {"1/(s(s+2)) k 2", {{0, 0}, {-2, 0}}, {}, 2, -1, 0, 0, -25.9177, -161.4639},
      {"1/(s(s+2)) k 2 at 100 Hz", {{0, 0}, {-2, 0}}, {}, 2, -1, 0, 374, -105.9066, x},
      {"double pole at 0", {{0, 0}, {0, 0}}, {}, 1, -1, 0, 0, -31.7043, -180.0},
      {"three poles -1", {{-1, 0}, {-1, 0}, {-1, 0}}, {}, 0.1, -1, 0, 374, -187.8908, 90.2736},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    Globals::tracecounter = 0;
    Trace(c.poles, c.zeros, c.k, c.feedback, 1.0, c.tau);
    ASSERT_EQ(Globals::tracecounter, 1);
    EXPECT_EQ(Globals::tracegain(1), c.k);
    EXPECT_NEAR(Globals::trace1step_mag(c.sample), c.db, 1e-4);
    if (!std::isnan(c.deg)) {
      EXPECT_NEAR(Globals::trace1imp_phs(c.sample), c.deg, 1e-4);
    }
    ExpectReference(1, c.poles, c.zeros, c.k, c.feedback, 1.0, c.tau);
  }
}

TEST_F(Frequency, ExactQuarterAndHalfTurns) {
  // A purely imaginary closed-loop denominator gives exactly -90 degrees; a
  // real negative one exactly -180, never +180.
  Trace({{-1, 0}}, {}, 1, +1, 1.0);
  for (int i = 0; i <= Globals::numfrequencies; ++i) ASSERT_EQ(Globals::trace1imp_phs(i), -90.0) << i;
  Globals::tracecounter = 0;
  Trace({{0, 0}, {0, 0}}, {}, 1, -1, 1.0);
  for (int i = 0; i <= Globals::numfrequencies; ++i) ASSERT_EQ(Globals::trace1imp_phs(i), -180.0) << i;
}

TEST_F(Frequency, TwentyPolesAndTwentyZerosReadNothingBeyondTheArrays) {
  const std::vector<cplx> poles(20, cplx(-1, 0));
  const std::vector<cplx> zeros(20, cplx(-2, 0));
  Trace(poles, zeros, 1, -1, 1.0);
  ASSERT_EQ(Globals::tracecounter, 1);
  ExpectReference(1, poles, zeros, 1, -1, 1.0);
}

TEST_F(Frequency, ComplexClustersOfOddAndEvenDegreeWithADelay) {
  // Twenty poles on a circle about -2 (conjugate pairs) over nineteen zeros
  // about -1, then the odd and even degrees swapped, each with and without
  // a delay, with either sign of feedback.
  auto ring = [](int count, double radius, double centre) {
    std::vector<cplx> v;
    for (int i = 0; i < count / 2; ++i) {
      const cplx p = centre + std::polar(radius, kPi / 2 + kPi * (i + 0.5) / count);
      v.push_back(p);
      v.push_back(std::conj(p));
    }
    if (count % 2 == 1) v.push_back(centre - radius);
    return v;
  };
  struct Case {
    int poles, zeros;
    double feedback, tau;
  };
  for (const Case& c : {Case{20, 19, -1, 0.0}, Case{20, 19, +1, 0.05}, Case{19, 8, -1, 0.2}, Case{19, 8, +1, 0.0}}) {
    SCOPED_TRACE(testing::Message() << c.poles << " poles, " << c.zeros << " zeros, feedback " << c.feedback
                                    << ", delay " << c.tau);
    const std::vector<cplx> poles = ring(c.poles, 1.0, -2.0);
    const std::vector<cplx> zeros = ring(c.zeros, 0.5, -1.0);
    Globals::tracecounter = 0;
    Trace(poles, zeros, 1.5, c.feedback, 1.0, c.tau, 1000);
    ASSERT_EQ(Globals::tracecounter, 1);
    ExpectReference(1, poles, zeros, 1.5, c.feedback, 1.0, c.tau);
  }
}

TEST_F(Frequency, ZPlaneAgainstTheClosedForm) {
  struct ZCase {
    const char* name;
    std::vector<cplx> poles;
    double feedback;
    int sample;
    double db;
  };
  const ZCase cases[] = {
      {"0.5/z", {{0.5, 0}}, -1, 0, -6.0206},
      {"0.5/z at the top", {{0.5, 0}}, -1, 374, -6.0206},
      {"0.5/(z - 1)", {{0.5, 0}}, +1, 374, -12.0412},
      {"pole 1", {{1, 0}}, -1, 374, -9.5424},
  };
  for (const ZCase& c : cases) {
    SCOPED_TRACE(c.name);
    Globals::tracecounter = 0;
    Trace(c.poles, {}, 0.5, c.feedback, -1.0);
    EXPECT_NEAR(Globals::trace1step_mag(c.sample), c.db, 1e-4);
    ExpectReference(1, c.poles, {}, 0.5, c.feedback, -1.0);
  }
  Globals::tracecounter = 0;
  Trace({{0.5, 0}}, {}, 0.5, -1, -1.0);
  EXPECT_NEAR(Globals::trace1imp_phs(0), -1.8, 1e-9);
}

TEST_F(Frequency, ZPlaneIgnoresTheDelayRegister) {
  Trace({{0.5, 0}}, {}, 0.5, -1, -1.0, 0.0);
  const auto mag = Entries(Globals::trace1step_mag, 0, Globals::numfrequencies);
  const auto phs = Entries(Globals::trace1imp_phs, 0, Globals::numfrequencies);
  Globals::tracecounter = 0;
  Trace({{0.5, 0}}, {}, 0.5, -1, -1.0, 0.7);
  EXPECT_EQ(Entries(Globals::trace1step_mag, 0, Globals::numfrequencies), mag);
  EXPECT_EQ(Entries(Globals::trace1imp_phs, 0, Globals::numfrequencies), phs);
}

TEST_F(Frequency, SlotsFillInOrderAndStopAtFour) {
  Trace({{-1, 0}}, {}, 2, -1, 1.0);
  const auto mag1 = Entries(Globals::trace1step_mag, 0, 374);
  w2::FREQUENCY03_SCOMPTRACES();  // the same gain again: the next slot, the same samples
  EXPECT_EQ(Globals::tracecounter, 2);
  EXPECT_EQ(Entries(Globals::trace2step_mag, 0, 374), mag1);
  EXPECT_EQ(Entries(Globals::trace1step_mag, 0, 374), mag1);

  // Four traces: nothing is resized, counted or stored.
  Globals::tracecounter = 4;
  Globals::tracegain(4) = 9.0;
  Globals::trace4step_mag.Redim(3);
  w2::FREQUENCY03_SCOMPTRACES();
  w2::FREQUENCY04_ZCOMPTRACES();
  EXPECT_EQ(Globals::tracecounter, 4);
  EXPECT_EQ(Globals::tracegain(4), 9.0);
  EXPECT_EQ(Globals::trace4step_mag.Ubound(), 3);

  // No poles: nothing changes.
  Globals::tracecounter = 2;
  Globals::n = 0;
  Globals::trace3step_mag.Redim(5);
  w2::FREQUENCY03_SCOMPTRACES();
  w2::FREQUENCY04_ZCOMPTRACES();
  EXPECT_EQ(Globals::tracecounter, 2);
  EXPECT_EQ(Globals::trace3step_mag.Ubound(), 5);
}

TEST_F(Frequency, TheKeyboardRecomputationBringsEveryTraceBackInItsSlot) {
  System({{-1, 0}, {-2, 0}}, {}, -1, 1.0);
  Globals::boundaryL = 3;
  Globals::boundaryR = 423;
  w2::FREQUENCY01_INITIALPARAMETERS();
  w2::FREQUENCY02_COMPOLTF();
  for (double k : {1.0, 2.0, 3.0}) {
    Globals::k = k;
    w2::FREQUENCY03_SCOMPTRACES();
  }
  // A rescale: another span, then every stored gain again from a count of 0.
  Globals::numdecades = 3;
  const int count = Globals::tracecounter;
  Globals::tracecounter = 0;
  for (int i = 1; i <= count; ++i) {
    Globals::k = Globals::tracegain(i);
    w2::FREQUENCY03_SCOMPTRACES();
  }
  EXPECT_EQ(Globals::tracecounter, 3);
  EXPECT_EQ(Entries(Globals::tracegain, 1, 3), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Globals::k, 3.0);
  // Slot 2 (gain 2) now spans three decades: its last sample lies at 1000 Hz.
  const cplx x(0, 2 * kPi * 1000.0);
  EXPECT_NEAR(Globals::trace2step_mag(374), Reference({{-1, 0}, {-2, 0}}, {}, 2, -1, x, 0).db, 1e-9);
}

TEST_F(Frequency, InfiniteMagnitudesKeepFinitePhases) {
  Trace({{-1, 0}, {-2, 0}}, {}, 0.0, -1, 1.0);
  for (int i = 0; i <= Globals::numfrequencies; ++i) {
    ASSERT_EQ(Globals::trace1step_mag(i), -std::numeric_limits<double>::infinity()) << i;
    ASSERT_TRUE(std::isfinite(Globals::trace1imp_phs(i))) << i;
  }
  // A double pole at the origin closed at k = w0^2 puts a closed-loop pole on
  // the first grid frequency: the denominator there is exactly 0.
  Globals::tracecounter = 0;
  const double w0 = 2.0 * Globals::pie * 1.0;
  Trace({{0, 0}, {0, 0}}, {}, std::pow(w0, 2), -1, 1.0);
  EXPECT_EQ(Globals::trace1step_mag(0), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isfinite(Globals::trace1imp_phs(0)));
}

// ---- moduli past the range of doubles ------------------------------------------

/// The closed loop in long double, whose range holds moduli far beyond those
/// of doubles: 20 log10 |k N / Dcl| and the angle of k N / Dcl in degrees, with
/// N and the open-loop D multiplied out factor by factor at the point x.
Sample WideReference(const std::vector<cplx>& poles, const std::vector<cplx>& zeros, long double k,
                     double feedback, std::complex<long double> x) {
  using wide = std::complex<long double>;
  wide n(1, 0), d(1, 0);
  for (const cplx& z : zeros) n *= x - wide(z.real(), z.imag());
  for (const cplx& p : poles) d *= x - wide(p.real(), p.imag());
  const wide kn = k * n;
  const wide t = kn / (d + (feedback < 0 ? kn : -kn));
  const long double pi = 3.141592653589793238462643383279502884L;
  return {static_cast<double>(20 * std::log10(std::abs(t))), static_cast<double>(std::arg(t) * 180 / pi)};
}

TEST_F(Frequency, ModuliWhoseSquaresLeaveTheRangeOfDoublesGiveTheResponsesValue) {
  // Far zeros or poles make |N|^2 or |D|^2 overflow a double (or the response
  // itself lie below its normal range) while the closed loop is ordinary.
  const std::vector<cplx> near = {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10};
  const std::vector<cplx> far17(10, cplx(-1e17, 0));
  const std::vector<cplx> far16(10, cplx(-1e16, 0));
  const std::vector<cplx> inside = {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5};
  struct Case {
    const char* name;
    std::vector<cplx> poles, zeros;
    double k, plane;
  };
  const Case cases[] = {
      // K of the point -1.5 on this locus.
      {"ten zeros at -1e17 over poles -1 ... -10", near, far17, 3.365e-166, 1.0},
      {"ten poles at -1e17, a gain of their scale", far17, {}, 1e165, 1.0},
      {"ten poles at -1e17, a response below the normal range", far17, {}, 1e-150, 1.0},
      {"both squares overflow", far16, far17, 1e-9, 1.0},
      {"z-plane: ten zeros at -1e17", inside, far17, 1e-170, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Globals::tracecounter = 0;
    Trace(c.poles, c.zeros, c.k, -1, c.plane);
    ASSERT_EQ(Globals::tracecounter, 1);
    const int last = Globals::numfrequencies;
    [&] {  // the first sample off the reference ends this case
      for (int i = 0; i <= last; ++i) {
        const long double f = Globals::minfrequency * std::pow(10.0L, 2.0L * i / last);
        const long double pi = 3.141592653589793238462643383279502884L;
        const std::complex<long double> x = c.plane == 1.0 ? std::complex<long double>(0, 2 * pi * f)
                                                           : std::exp(std::complex<long double>(0, pi * f));
        const Sample want = WideReference(c.poles, c.zeros, c.k, -1, x);
        ASSERT_TRUE(std::isfinite(want.db));
        ASSERT_NEAR(Globals::trace1step_mag(i), want.db, 1e-9) << "sample " << i;
        ASSERT_LT(PhaseGap(Globals::trace1imp_phs(i), want.deg), 1e-9)
            << "sample " << i << ": " << Globals::trace1imp_phs(i) << " vs " << want.deg;
      }
    }();
  }
}

TEST_F(Frequency, AResponseThatCannotBeComputedIsNotANumber) {
  // Twenty zeros at -1e17: N's constant coefficient, 1e340, is no double.
  const std::vector<cplx> poles(20, cplx(-1, 0));
  Trace(poles, std::vector<cplx>(20, cplx(-1e17, 0)), 1e-300, -1, 1.0);
  ASSERT_EQ(Globals::tracecounter, 1);
  for (int i = 0; i <= Globals::numfrequencies; ++i) {
    ASSERT_TRUE(std::isnan(Globals::trace1step_mag(i))) << i;
    ASSERT_TRUE(std::isnan(Globals::trace1imp_phs(i))) << i;
  }
}

TEST_F(Frequency, OrdinaryLoopsKeepTheirSamplesToTheLastBit) {
  // Samples recorded from the plain squared form, in both planes: where
  // nothing overflows, not one bit may change.
  struct Case {
    const char* name;
    std::vector<cplx> poles, zeros;
    double k, feedback, plane, tau;
    double mag[5], phs[5];
  };
  const int at[5] = {0, 57, 187, 301, 374};
  const Case cases[] = {
      {"(s+4)/((s+1)(s+2)(s+3)), delay 0.05", {-1, -2, -3}, {-4}, 2.0, -1, 1.0, 0.05,
       {-0x1.964e83df4d0ap+4, -0x1.2fae53387954ep+5, -0x1.07a2a0506e0c1p+6,
        -0x1.692a37fec59c5p+6, -0x1.a7a049172fa2bp+6},
       {-0x1.6454b013dbdf7p+7, 0x1.314488d1cf88p+7, 0x1.d333730ae70f9p+0,
        0x1.4f970a50272b4p+7, -0x1.67a29eee14e36p+7}},
      {"s-plane pair, positive feedback", {{-1, 2}, {-1, -2}, -5}, {-0.5}, 0.7, +1, 1.0, 0.0,
       {-0x1.24907ff63dd18p+5, -0x1.7dad3b996576ep+5, -0x1.2c30706b99c4cp+6,
        -0x1.8da57a05efcabp+6, -0x1.cc1a1107c483ep+6},
       {-0x1.facd53a22b2a9p+6, -0x1.2f31524553d0ep+7, -0x1.5c29cca0498d7p+7,
        -0x1.65167a3ea735p+7, -0x1.66d08702a514cp+7}},
      {"z-plane 0.3(z+0.5)/((z-0.5)(z-0.8))", {0.5, 0.8}, {-0.5}, 0.3, -1, -1.0, 0.0,
       {-0x1.bc1836cdf9361p+0, -0x1.b599542b73cbbp+0, -0x1.d0bff4c13e37fp-1,
        -0x1.60a9788ce1e15p+2, -0x1.89be6029e5cfdp+4},
       {-0x1.097eff95075a8p+1, -0x1.0c66654c67cccp+2, -0x1.652d2d93ba408p+4,
        -0x1.49a317e8d3818p+7, -0x1.68p+7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Globals::tracecounter = 0;
    Trace(c.poles, c.zeros, c.k, c.feedback, c.plane, c.tau);
    for (int j = 0; j < 5; ++j) {
      EXPECT_EQ(Globals::trace1step_mag(at[j]), c.mag[j]) << "sample " << at[j];
      EXPECT_EQ(Globals::trace1imp_phs(at[j]), c.phs[j]) << "sample " << at[j];
    }
  }
}

}  // namespace
