// Open-loop and z-plane closed-loop polynomials, and the closed-loop poles as
// the eigenvalues of the balanced companion matrix of the characteristic
// polynomial.
#include "response/ClosedLoop.h"

#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "platform/EventPump.h"
#include "poly/CompanionRoots.h"
#include "response/Polynomials.h"

namespace w2 {

namespace {
long gRootsCalls = 0;

void ClearPolynomials() {
  for (int i = 1; i <= 21; ++i) {
    Globals::olnum(i) = 0.0;
    Globals::olden(i) = 0.0;
  }
}

/// wr/wi resized to upper bound n with entries 1..n at 0.
void ZeroRoots(int count) {
  Globals::wr.Redim(count);
  Globals::wi.Redim(count);
  for (int i = 1; i <= count; ++i) {
    Globals::wr(i) = 0.0;
    Globals::wi(i) = 0.0;
  }
}
}  // namespace

long RootsCalls() { return gRootsCalls; }

void OpenLoopPolynomials() {
  ClearPolynomials();
  MultiplyOut(Globals::m, Globals::a, Globals::olnum);
  MultiplyOut(Globals::n, Globals::b, Globals::olden);
}

void TRANSIENT03_SCOMPOLTF() { OpenLoopPolynomials(); }

void TRANSIENT08_ZCOMPCLTF() {
  const int zeros = Globals::m;
  const int poles = Globals::n;
  const double gain = Globals::k;
  ClearPolynomials();
  MultiplyOut(zeros, Globals::a, Globals::olnum);
  const int numTerms = zeros <= 0 ? 1 : zeros + 1;
  for (int i = 1; i <= numTerms; ++i) Globals::olnum(i) = gain * Globals::olnum(i);
  MultiplyOut(poles, Globals::b, Globals::olden);
  const double sign = Globals::inp(0, 3);
  for (int i = 1; i <= poles + 1; ++i) {
    if (sign == -1.0) {
      Globals::olden(i) = Globals::olnum(i) + Globals::olden(i);
    } else if (sign == 1.0) {
      Globals::olden(i) = Globals::olden(i) - Globals::olnum(i);
    }
  }
}

bool ROOTS() {
  ++gRootsCalls;
  const int poles = Globals::n < 0 ? 0 : Globals::n;
  const double gain = Globals::k;
  const double sign = Globals::inp(0, 3);

  // The characteristic polynomial C = D + k N or D - k N.
  auto& c = Globals::clden;
  c.Redim(21);
  for (int i = 1; i <= 21; ++i) c(i) = 0.0;
  if (sign == -1.0) {
    for (int i = 1; i <= poles + 1; ++i) c(i) = Globals::olden(i) + gain * Globals::olnum(i);
  }
  if (sign == 1.0) {
    for (int i = 1; i <= poles + 1; ++i) c(i) = Globals::olden(i) - gain * Globals::olnum(i);
  }

  // A closed loop without a leading coefficient has roots at infinity, and a
  // non-finite coefficient gives a matrix the iteration cannot work on (its
  // balancing would never end): no roots at all rather than invented ones.
  bool usable = std::isfinite(gain) && c(poles + 1) != 0.0;
  for (int i = 1; i <= poles + 1 && usable; ++i) usable = std::isfinite(c(i));
  if (!usable) {
    ZeroRoots(poles);
    return false;
  }

  // Exact-zero low coefficients are roots at the origin; the leading one is
  // not 0, so the removal stops below it.
  int z = 0;
  while (z < poles && c(z + 1) == 0.0) ++z;
  const int d = poles - z;
  if (z > 0) {
    for (int i = 1; i <= d + 1; ++i) c(i) = c(i + z);
  }
  c.Redim(d + 1);
  ZeroRoots(poles);  // entries d + 1..n are the roots at the origin

  bool ok = true;
  if (d >= 1) {
    std::vector<double> coef(static_cast<std::size_t>(d) + 2, 0.0);
    for (int i = 1; i <= d + 1; ++i) coef[i] = c(i);
    std::vector<double> re, im;
    poly::EigenHooks hooks;
    hooks.yield = [] { plat::Yield(); };
    hooks.giveUp = poly::GiveUpPolicy::StopAtThirtyZeroed;
    const poly::EigenStatus status = poly::CompanionEigenvalues(coef, re, im, hooks);
    for (int i = 1; i <= d; ++i) {
      Globals::wr(i) = re[i];
      Globals::wi(i) = im[i];
    }
    ok = status == poly::EigenStatus::Ok;
  }
  if (!ok) return false;

  // Stable straight insertion by real part.
  auto& rootRe = Globals::wr;
  auto& rootIm = Globals::wi;
  for (int j = 2; j <= poles; ++j) {
    const double ar = rootRe(j);
    const double ai = rootIm(j);
    int i = j - 1;
    while (i >= 1 && rootRe(i) > ar) {
      rootRe(i + 1) = rootRe(i);
      rootIm(i + 1) = rootIm(i);
      --i;
    }
    rootRe(i + 1) = ar;
    rootIm(i + 1) = ai;
    plat::Yield();
  }
  return true;
}

}  // namespace w2
