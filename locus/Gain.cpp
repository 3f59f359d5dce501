// Loop gain at a point of the plane: K = 1/|G(s) e^(-s tau)|.
#include <cmath>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/Internal.h"

namespace w2 {

namespace {

// Returns K; writes real/imag of the last difference into the two outputs.
double ComputeGain(double sigma, double omega, double& lastRe, double& lastIm) {
  bool exactHit = false;
  double k = 1;
  for (int i = 1; i <= Globals::n; ++i) {
    lastRe = sigma - Globals::b(i, 1);
    lastIm = omega - Globals::b(i, 2);
    if (lastRe == 0 && lastIm == 0) exactHit = true;
    k = k * (lastRe * lastRe + lastIm * lastIm);
  }
  for (int i = 1; i <= Globals::m; ++i) {
    lastRe = sigma - Globals::a(i, 1);
    lastIm = omega - Globals::a(i, 2);
    if (lastRe == 0 && lastIm == 0) exactHit = true;
    k = k / ((lastRe * lastRe + lastIm * lastIm) + 1e-99);
  }
  k = std::sqrt(k);
  const bool delay = detail::HasDelayTerm();
  if (delay) k = std::exp(sigma * Globals::tau) * k;

  // The plain products overflow (or underflow) with many distant poles even
  // where the ratio is ordinary: recompute those cases as a sum of logarithms.
  if ((!std::isfinite(k) || k == 0) && !exactHit) {
    double logk = 0;
    for (int i = 1; i <= Globals::n; ++i) {
      const double re = sigma - Globals::b(i, 1);
      const double im = omega - Globals::b(i, 2);
      logk += std::log(std::hypot(re, im));
    }
    for (int i = 1; i <= Globals::m; ++i) {
      const double re = sigma - Globals::a(i, 1);
      const double im = omega - Globals::a(i, 2);
      const double d2 = re * re + im * im;
      logk -= (std::isfinite(d2) ? 0.5 * std::log(d2 + 1e-99) : std::log(std::hypot(re, im)));
    }
    if (delay) logk += sigma * Globals::tau;
    if (!std::isnan(logk)) k = std::exp(logk);
  }
  return k;
}

}  // namespace

double GAIN(double sigma, double omega) {
  double re = Globals::real, im = Globals::imag;
  const double k = ComputeGain(sigma, omega, re, im);
  Globals::real = re;
  Globals::imag = im;
  Globals::k = k;
  return k;
}

double GainAt(double sigma, double omega) {
  double re = 0, im = 0;
  return ComputeGain(sigma, omega, re, im);
}

}  // namespace w2
