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
void ZeroRoots(int n) {
  Globals::wr.Redim(n);
  Globals::wi.Redim(n);
  for (int i = 1; i <= n; ++i) {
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
  const int m = Globals::m;
  const int n = Globals::n;
  const double k = Globals::k;
  ClearPolynomials();
  MultiplyOut(m, Globals::a, Globals::olnum);
  const int numTerms = m <= 0 ? 1 : m + 1;
  for (int i = 1; i <= numTerms; ++i) Globals::olnum(i) = k * Globals::olnum(i);
  MultiplyOut(n, Globals::b, Globals::olden);
  const double sign = Globals::inp(0, 3);
  for (int i = 1; i <= n + 1; ++i) {
    if (sign == -1.0) {
      Globals::olden(i) = Globals::olnum(i) + Globals::olden(i);
    } else if (sign == 1.0) {
      Globals::olden(i) = Globals::olden(i) - Globals::olnum(i);
    }
  }
}

bool ROOTS() {
  ++gRootsCalls;
  const int n = Globals::n < 0 ? 0 : Globals::n;
  const double k = Globals::k;
  const double sign = Globals::inp(0, 3);

  // The characteristic polynomial C = D + k N or D - k N.
  auto& c = Globals::clden;
  c.Redim(21);
  for (int i = 1; i <= 21; ++i) c(i) = 0.0;
  if (sign == -1.0) {
    for (int i = 1; i <= n + 1; ++i) c(i) = Globals::olden(i) + k * Globals::olnum(i);
  }
  if (sign == 1.0) {
    for (int i = 1; i <= n + 1; ++i) c(i) = Globals::olden(i) - k * Globals::olnum(i);
  }

  // A closed loop without a leading coefficient has roots at infinity, and a
  // non-finite coefficient gives a matrix the iteration cannot work on (its
  // balancing would never end): no roots at all rather than invented ones.
  bool usable = std::isfinite(k) && c(n + 1) != 0.0;
  for (int i = 1; i <= n + 1 && usable; ++i) usable = std::isfinite(c(i));
  if (!usable) {
    ZeroRoots(n);
    return false;
  }

  // Exact-zero low coefficients are roots at the origin; the leading one is
  // not 0, so the removal stops below it.
  int z = 0;
  while (z < n && c(z + 1) == 0.0) ++z;
  const int d = n - z;
  if (z > 0) {
    for (int i = 1; i <= d + 1; ++i) c(i) = c(i + z);
  }
  c.Redim(d + 1);
  ZeroRoots(n);  // entries d + 1..n are the roots at the origin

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
  auto& wr = Globals::wr;
  auto& wi = Globals::wi;
  for (int j = 2; j <= n; ++j) {
    const double ar = wr(j);
    const double ai = wi(j);
    int i = j - 1;
    while (i >= 1 && wr(i) > ar) {
      wr(i + 1) = wr(i);
      wi(i + 1) = wi(i);
      --i;
    }
    wr(i + 1) = ar;
    wi(i + 1) = ai;
    plat::Yield();
  }
  return true;
}

}  // namespace w2
