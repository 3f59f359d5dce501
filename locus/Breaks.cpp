// Break points: where branches meet and part again.
#include <cmath>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/Internal.h"

namespace w2 {

// Newton iteration from (sigma, omega) on F(s) = Σ1/(s−z) − Σ1/(s−p): funcy and funcx hold F's
// real and imaginary parts, funcxy and funcxx those of F', and each pass steps by −F/F'.
void BREAKSEARCH() {
  const detail::Rows zeros = detail::ZeroRows();
  const detail::Rows poles = detail::PoleRows();
  for (int pass = 0; pass < 21; ++pass) {
    // Once F is exactly zero the later passes are skipped; the first pass tests whatever funcx and
    // funcy held on entry.
    if (Globals::funcx == 0.0 && Globals::funcy == 0.0) continue;
    const double sigma = Globals::sigma;
    const double omega = Globals::omega;
    double fx = 0, fy = 0, fxx = 0, fxy = 0;
    auto term = [&](double x, double y, double sign) {
      const double r2 = x * x + y * y;
      const double r4 = r2 * r2;
      fy += sign * x / r2;
      fx += sign * (-y / r2);
      fxy += sign * (-(x * x - y * y) / r4);
      fxx += sign * (2 * x * y / r4);
      Globals::real = x;
      Globals::imag = y;
    };
    for (int i = 1; i <= zeros.count; ++i) term(sigma - zeros.re(i), omega - zeros.im(i), 1.0);
    for (int i = 1; i <= poles.count; ++i) term(sigma - poles.re(i), omega - poles.im(i), -1.0);
    Globals::funcx = fx;
    Globals::funcy = fy;
    Globals::funcxx = fxx;
    Globals::funcxy = fxy;
    // d is |F'|²; a zero d gives a non-finite step, which the check after the loop rejects.
    const double d = fxx * fxx + fxy * fxy;
    Globals::sigma = sigma + (-fx * fxx - fy * fxy) / d;
    Globals::omega = omega + (fy * fxx - fx * fxy) / d;
  }
  Globals::sigmabreak = Globals::sigma;
  Globals::omegabreak = Globals::omega;
  const bool finite = std::isfinite(Globals::sigmabreak) && std::isfinite(Globals::omegabreak);
  // The result is kept only within delta of (sigma0, omega0) on each axis: with delta 0.01 and
  // sigma0 = −1, a break at −1.005 is accepted.
  if (finite && std::fabs(Globals::sigmabreak - Globals::sigma0) <= Globals::delta &&
      std::fabs(Globals::omegabreak - Globals::omega0) <= Globals::delta) {
    Globals::breaksearch_succeeded = true;
  } else {
    // A search that ends elsewhere (or on no number at all) falls back to
    // the current point.
    Globals::breaksearch_succeeded = false;
    Globals::sigmabreak = Globals::sigma = Globals::sigma0;
    Globals::omegabreak = Globals::omega = Globals::omega0;
  }
}

void BREAKINANGLE() {
  Globals::num = Globals::omegabreak - Globals::omega0prev;
  Globals::den = Globals::sigmabreak - Globals::sigma0prev;
  ARCTAN();
  Globals::psibreakin = Globals::angle;
}

void BREAKOUTANGLE() {
  const double pie = Globals::pie;
  Globals::delta = 4 * Globals::delta;
  // Tries psibreakin − pie·k/(k+1) (−pie/2, −2pie/3, … −5pie/6) and keeps the first whose step of
  // the quadrupled delta finds the locus within pie/8 of it; otherwise the k = 5 direction stays.
  // delta is left quadrupled after return.
  for (int k = 1; k <= 5; ++k) {
    Globals::angle = Globals::psibreakin - pie * k / (k + 1);
    REDUCE();
    Globals::psibreakout = Globals::angle;
    Globals::psi = Globals::psibreakout;
    COORDINATES();
    SLOPEANGLE();
    Globals::angle = Globals::psi - Globals::psibreakout;
    REDUCE();
    if (std::fabs(Globals::angle) < pie / 8) break;
  }
}

void MISSEDBREAKLIST() {
  const double pie = Globals::pie;
  auto& list = Globals::breaklist;
  bool commensurable = false;
  // Checks whether some even multiple, 2 to 20, of the angle between the out- and in-directions
  // lies within 0.05·pie of 0 or ±pie; a right angle qualifies at j = 2. Otherwise the list is
  // untouched.
  for (int j = 2; j <= 20; j += 2) {
    Globals::angle = (Globals::psibreakout - Globals::psibreakin) * j;
    REDUCE();
    const double a = std::fabs(Globals::angle);
    if (a > 0.95 * pie || a < 0.05 * pie) {
      commensurable = true;
      break;
    }
  }
  if (!commensurable) return;

  // A pending row within 0.001 of this break is freed rather than added again, and the count drops
  // by one.
  for (int i = 1; i <= 10; ++i) {
    if (list(i, 1) == kBreakPending && std::fabs(Globals::sigmabreak - list(i, 2)) < 0.001 &&
        std::fabs(Globals::omegabreak - list(i, 3)) < 0.001) {
      for (int c = 1; c <= 4; ++c) list(i, c) = 0.0;
      Globals::missedbreakcounter = Globals::missedbreakcounter - 1;
      return;
    }
  }

  // Breaks lying exactly on a frame edge line are not listed, and nothing is listed when all ten
  // rows are taken.
  if (Globals::sigmabreak != Globals::xi && Globals::sigmabreak != Globals::xa &&
      Globals::omegabreak != Globals::yi && Globals::omegabreak != Globals::ya) {
    for (int i = 1; i <= 10; ++i) {
      if (list(i, 1) == kBreakFree) {
        list(i, 1) = kBreakPending;
        list(i, 2) = Globals::sigmabreak;
        list(i, 3) = Globals::omegabreak;
        list(i, 4) = Globals::psibreakout;
        Globals::missedbreakcounter = Globals::missedbreakcounter + 1;
        return;
      }
    }
  }
}

}  // namespace w2
