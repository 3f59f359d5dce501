// Angle arithmetic of the tracer: the four-quadrant arctangent, folding into
// one turn, the angle condition, the locus direction and the trial point.
#include "locus/Engine.h"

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
inline bool HasDelayTerm() { return Globals::tau > 0 && Globals::inp(0, 2) == 1.0; }
}  // namespace

void PHASE() {
  const double sigma = Globals::sigma;
  const double omega = Globals::omega;
  double phi = 0;
  const detail::Rows zeros = detail::ZeroRows();
  for (int i = 1; i <= zeros.count; ++i) {
    Globals::num = omega - zeros.im(i);
    Globals::den = sigma - zeros.re(i);
    ARCTAN();
    phi = phi + Globals::angle;
  }
  const detail::Rows poles = detail::PoleRows();
  for (int i = 1; i <= poles.count; ++i) {
    Globals::num = omega - poles.im(i);
    Globals::den = sigma - poles.re(i);
    ARCTAN();
    phi = phi - Globals::angle;
  }
  if (HasDelayTerm()) phi = phi - omega * Globals::tau;
  if (Globals::inp(0, 3) == -1.0) phi = phi - Globals::pie;
  Globals::angle = phi;
  REDUCE();
  Globals::phi = Globals::angle;
}

// Locus function F at (sigma, omega) into funcx (imaginary part) and funcy
// (real part); shared with the Newton correction.
namespace detail {

Rows ZeroRows() { return Rows::Of(Globals::a, Globals::m); }
Rows PoleRows() { return Rows::Of(Globals::b, Globals::n); }

void LocusFunction() {
  const double sigma = Globals::sigma;
  const double omega = Globals::omega;
  double fx = 0, fy = 0;
  const Rows zeros = ZeroRows();
  for (int i = 1; i <= zeros.count; ++i) {
    const double re = sigma - zeros.re(i);
    const double im = omega - zeros.im(i);
    const double r2 = re * re + im * im;
    fx = fx - im / r2;
    fy = fy + re / r2;
    Globals::real = re;
    Globals::imag = im;
  }
  const Rows poles = PoleRows();
  for (int i = 1; i <= poles.count; ++i) {
    const double re = sigma - poles.re(i);
    const double im = omega - poles.im(i);
    const double r2 = re * re + im * im;
    fx = fx + im / r2;
    fy = fy - re / r2;
    Globals::real = re;
    Globals::imag = im;
  }
  if (HasDelayTerm()) fy = fy - Globals::tau;
  Globals::funcx = fx;
  Globals::funcy = fy;
}

}  // namespace detail

void SLOPEANGLE() {
  detail::LocusFunction();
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
