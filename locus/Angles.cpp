// Angle arithmetic of the tracer: the four-quadrant arctangent, folding into
// one turn, the angle condition, the locus direction and the trial point.
#include "locus/Engine.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/Globals.h"
#include "locus/Internal.h"

namespace w2 {

void CALCPIE() { Globals::pie = std::atan(1.0) * 4.0; }

void ARCTAN() {
  const double num = Globals::num;
  const double den = Globals::den;
  const double pie = Globals::pie;
  if (den > 0) {
    Globals::angle = std::atan(num / den);
  } else if (den < 0 && num > 0) {
    Globals::angle = std::atan(num / den) + pie;
  } else if (den < 0 && num < 0) {
    Globals::angle = std::atan(num / den) - pie;
  } else if (den < 0 && num == 0) {
    Globals::angle = pie;
  } else if (den == 0 && num > 0) {
    Globals::angle = pie / 2;
  } else if (den == 0 && num < 0) {
    Globals::angle = -pie / 2;
  } else if (den == 0 && num == 0) {
    Globals::angle = 0;
  }
  // otherwise (a non-number involved) angle keeps its value
}

void REDUCE() {
  double a = Globals::angle;
  const double pie = Globals::pie;
  if (!std::isfinite(a)) return;  // NaN and infinities pass through unchanged
  const double turn = 2.0 * pie;
  // An angle so large that subtracting a turn no longer changes it would never
  // leave the loops below: bring it near one turn first.
  if (std::fabs(a) > turn * 1e6) a = std::remainder(a, turn);
  while (a > pie) a = a - turn;
  while (a < -pie) a = a + turn;
  Globals::angle = a;
}

namespace {
// The running product of the angle condition is kept between these
// magnitudes (largest component), and so is every factor before it is
// multiplied in: a product of two such numbers neither overflows nor
// underflows. Rescaling is by powers of two and leaves the argument exact.
constexpr double kProductLow = 1e-150;
constexpr double kProductHigh = 1e150;

inline void ScaleToOne(double& re, double& im) {
  const int e = std::ilogb(std::max(std::fabs(re), std::fabs(im)));
  re = std::scalbn(re, -e);
  im = std::scalbn(im, -e);
}

// (pr + j pi) := (pr + j pi) * (c + j d).
inline void TimesPlainFactor(double& pr, double& pi, double c, double d) {
  const double re = pr * c - pi * d;
  const double im = pr * d + pi * c;
  pr = re;
  pi = im;
}

// (pr + j pi) := (pr + j pi) * (c + j d). A factor of exactly zero (the point
// on a pole or zero) is left out, as its angle counts 0 in the sum of angles.
// False when the factor or the product is not a finite number.
inline bool TimesFactor(double& pr, double& pi, double c, double d) {
  if (c == 0 && d == 0) return true;
  const double m = std::max(std::fabs(c), std::fabs(d));
  if (!(m >= kProductLow && m <= kProductHigh)) {
    if (!std::isfinite(c) || !std::isfinite(d)) return false;
    ScaleToOne(c, d);
  }
  TimesPlainFactor(pr, pi, c, d);
  const double p = std::max(std::fabs(pr), std::fabs(pi));
  if (!(p >= kProductLow && p <= kProductHigh)) {
    if (!std::isfinite(pr) || !std::isfinite(pi) || p == 0) return false;
    ScaleToOne(pr, pi);
  }
  return true;
}

// Sum of the terms' angles, one ARCTAN per zero and pole, unreduced.
double SumOfAngles(double sigma, double omega, const detail::Rows& zeros, const detail::Rows& poles) {
  double phi = 0;
  for (int i = 1; i <= zeros.count; ++i) {
    Globals::num = omega - zeros.im(i);
    Globals::den = sigma - zeros.re(i);
    ARCTAN();
    phi = phi + Globals::angle;
  }
  for (int i = 1; i <= poles.count; ++i) {
    Globals::num = omega - poles.im(i);
    Globals::den = sigma - poles.re(i);
    ARCTAN();
    phi = phi - Globals::angle;
  }
  return phi;
}

// The same angle as the argument of one product: prod (s - z_i) times
// prod conj(s - p_i), one atan2 in place of one arctangent per term. False
// (nothing computed) when a difference is not a finite number.
bool ProductAngle(double sigma, double omega, const detail::Rows& zeros, const detail::Rows& poles,
                  double& angle) {
  double pr = 1, pi = 0;
  for (int i = 1; i <= zeros.count; ++i)
    if (!TimesFactor(pr, pi, sigma - zeros.re(i), omega - zeros.im(i))) return false;
  for (int i = 1; i <= poles.count; ++i)
    if (!TimesFactor(pr, pi, sigma - poles.re(i), poles.im(i) - omega)) return false;
  angle = std::atan2(pi, pr);
  return true;
}

// The delay and feedback terms, then one fold into [-pie, pie].
double ReducedCondition(double terms, double omega, const detail::Terms& t) {
  double phi = terms;
  if (t.delay) phi = phi - omega * Globals::tau;
  if (t.negativeFeedback) phi = phi - Globals::pie;
  Globals::angle = phi;
  REDUCE();
  return Globals::angle;
}

// Within this distance of half a turn the sign of the condition is a matter
// of rounding; there the sum of the terms' angles decides it, which puts a
// point on the negative real axis at +pie as ARCTAN does.
constexpr double kHalfTurnMargin = 1e-9;
}  // namespace

void PHASE() {
  const double sigma = Globals::sigma;
  const double omega = Globals::omega;
  const detail::Terms t = detail::CurrentTerms();
  const detail::Rows& zeros = t.zeros;
  const detail::Rows& poles = t.poles;
  double terms = 0;
  if (std::isfinite(sigma) && std::isfinite(omega) && ProductAngle(sigma, omega, zeros, poles, terms)) {
    const double phi = ReducedCondition(terms, omega, t);
    if (std::fabs(phi) < Globals::pie - kHalfTurnMargin) {
      // num and den are left as the last term of the sum would leave them.
      if (poles.count > 0) {
        Globals::num = omega - poles.im(poles.count);
        Globals::den = sigma - poles.re(poles.count);
      } else if (zeros.count > 0) {
        Globals::num = omega - zeros.im(zeros.count);
        Globals::den = sigma - zeros.re(zeros.count);
      }
      Globals::phi = phi;
      return;
    }
  }
  Globals::phi = ReducedCondition(SumOfAngles(sigma, omega, zeros, poles), omega, t);
}

// Locus function F at (sigma, omega) into funcx (imaginary part) and funcy
// (real part); shared with the Newton correction.
namespace detail {

Rows ZeroRows() { return Rows::Of(Globals::a, Globals::m); }
Rows PoleRows() { return Rows::Of(Globals::b, Globals::n); }

Terms CurrentTerms() {
  Terms t;
  t.zeros = ZeroRows();
  t.poles = PoleRows();
  t.delay = detail::HasDelayTerm();
  t.negativeFeedback = Globals::inp(0, 3) == -1.0;
  // N factors of modulus 10^(-140/N) to 10^(140/N): every partial product
  // has a modulus within 1e-140 to 1e140, inside [kProductLow, kProductHigh]
  // with room for rounding, so TimesFactor would neither leave a factor out
  // nor rescale, and plain multiplication gives its product to the last bit.
  constexpr int kTabled = 64;
  static const std::array<double, kTabled + 1> lows = [] {
    std::array<double, kTabled + 1> a{};
    for (int k = 1; k <= kTabled; ++k) a[k] = std::pow(10.0, -280.0 / k);
    return a;
  }();
  const int factors = t.zeros.count + t.poles.count;
  if (factors > 0) {
    t.plainSquareLow = factors <= kTabled ? lows[factors] : std::pow(10.0, -280.0 / factors);
    t.plainSquareHigh = 1.0 / t.plainSquareLow;
  }
  return t;
}

void LocusFunction() {
  const double sigma = Globals::sigma;
  const double omega = Globals::omega;
  double fx = 0, fy = 0;
  const Rows zeros = ZeroRows();
  for (int i = 1; i <= zeros.count; ++i) {
    const double re = sigma - zeros.re(i);
    const double im = omega - zeros.im(i);
    const double inv = 1.0 / (re * re + im * im);
    fx = fx - im * inv;
    fy = fy + re * inv;
    Globals::real = re;
    Globals::imag = im;
  }
  const Rows poles = PoleRows();
  for (int i = 1; i <= poles.count; ++i) {
    const double re = sigma - poles.re(i);
    const double im = omega - poles.im(i);
    const double inv = 1.0 / (re * re + im * im);
    fx = fx + im * inv;
    fy = fy - re * inv;
    Globals::real = re;
    Globals::imag = im;
  }
  if (detail::HasDelayTerm()) fy = fy - Globals::tau;
  Globals::funcx = fx;
  Globals::funcy = fy;
}

void LocusFunctionAndPhase(const Terms& t) {
  const double sigma = Globals::sigma;
  const double omega = Globals::omega;
  const Rows& zeros = t.zeros;
  const Rows& poles = t.poles;
  double fx = 0, fy = 0;
  double pr = 1, pi = 0;
  bool plain = true;
  double re = 0, im = 0;
  for (int i = 1; i <= zeros.count; ++i) {
    re = sigma - zeros.re(i);
    im = omega - zeros.im(i);
    const double r2 = re * re + im * im;
    const double inv = 1.0 / r2;
    fx = fx - im * inv;
    fy = fy + re * inv;
    plain = plain & (r2 >= t.plainSquareLow) & (r2 <= t.plainSquareHigh);
    TimesPlainFactor(pr, pi, re, im);
  }
  for (int i = 1; i <= poles.count; ++i) {
    re = sigma - poles.re(i);
    im = omega - poles.im(i);
    const double r2 = re * re + im * im;
    const double inv = 1.0 / r2;
    fx = fx + im * inv;
    fy = fy - re * inv;
    plain = plain & (r2 >= t.plainSquareLow) & (r2 <= t.plainSquareHigh);
    TimesPlainFactor(pr, pi, re, -im);
  }
  if (zeros.count + poles.count > 0) {
    Globals::real = re;
    Globals::imag = im;
  }
  if (t.delay) fy = fy - Globals::tau;
  Globals::funcx = fx;
  Globals::funcy = fy;
  double terms = 0;
  bool product = true;
  if (plain)
    terms = std::atan2(pi, pr);
  else  // some factor needs the tests: the product again, factor by factor
    product = std::isfinite(sigma) && std::isfinite(omega) && ProductAngle(sigma, omega, zeros, poles, terms);
  if (product) {
    const double phi = ReducedCondition(terms, omega, t);
    if (std::fabs(phi) < Globals::pie - kHalfTurnMargin) {
      if (zeros.count + poles.count > 0) {
        Globals::num = im;
        Globals::den = re;
      }
      Globals::phi = phi;
      return;
    }
  }
  Globals::phi = ReducedCondition(SumOfAngles(sigma, omega, zeros, poles), omega, t);
}

}  // namespace detail

void SLOPEANGLE() {
  detail::LocusFunction();
  detail::SlopeOfLocusFunction();
}

void detail::SlopeOfLocusFunction() {
  Globals::num = Globals::funcx;
  Globals::den = -Globals::funcy;
  ARCTAN();
  Globals::psi = Globals::angle;
}

void COORDINATES() {
  Globals::sigma = Globals::sigma0 + Globals::delta * std::cos(Globals::psi);
  Globals::omega = Globals::omega0 + Globals::delta * std::sin(Globals::psi);
}

}  // namespace w2
