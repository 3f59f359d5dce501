// Hyperbolic functions and their inverses, base-10 logarithm and power of ten,
// on one RR value at the precision in force.
//
// The range tests refuse only large arguments (Lg2 of 28 or more); a tiny
// argument is computed. Where a series would square an argument so small
// that the square leaves the exponent range, the series is cut to its first
// term, which is then the value to the working precision.
#include "kernels.h"

#include <cmath>

namespace numerant {

namespace {

bool magnitudeBelowTenth(const RR& x) {
  RR ax;
  NTL::abs(ax, x);
  return ax < 0.1;  // 0.1 as the double nearest to it
}

// 10^30000, read from its text at the current precision.
RR bigThreshold() {
  RR t;
  NTL::conv(t, "1e30000");
  return t;
}

const double kLn2Double = 0.6931471805599453;  // ln 2 rounded to 53 bits

bool tooLargeForExp(const RR& x) { return Lg2(x) >= 28; }

}  // namespace

bool mySinhRR(RR& y, const RR& x) {
  if (!magnitudeBelowTenth(x)) {
    if (tooLargeForExp(x)) {
      NTL::clear(y);
      return false;
    }
    RR a, inv, d;
    NTL::exp(a, x);
    NTL::div(inv, 1.0, a);
    NTL::sub(d, a, inv);
    NTL::div(y, d, 2.0);
    return true;
  }
  if (NTL::IsZero(x) || isTinyForSeries(x)) {
    y = x;
    return true;
  }
  RR sum, term, q, s;
  NTL::set(term);
  NTL::mul(q, x, x);
  double k = 2;
  for (;;) {
    NTL::add(s, sum, term);
    if (s == sum) break;
    sum = s;
    NTL::mul(term, term, q);
    NTL::div(term, term, (k + 1) * k);
    k += 2;
  }
  NTL::mul(y, x, sum);
  return true;
}

bool myCoshRR(RR& y, const RR& x) {
  if (tooLargeForExp(x)) {
    NTL::clear(y);
    return false;
  }
  RR a, inv, s;
  NTL::exp(a, x);
  NTL::div(inv, 1.0, a);
  NTL::add(s, a, inv);
  NTL::div(y, s, 2.0);
  return true;
}

bool myTanhRR(RR& y, const RR& x) {
  RR s, c;
  if (!mySinhRR(s, x)) return false;
  if (!myCoshRR(c, x)) return false;
  NTL::div(y, s, c);
  return true;
}

void myAsnhRR(RR& y, const RR& x) {
  RR ax, r;
  NTL::abs(ax, x);
  if (ax > bigThreshold()) {
    NTL::log(r, ax);
    NTL::add(r, r, kLn2Double);
  } else if (!(ax < 0.1)) {
    RR sq, t;
    NTL::mul(sq, x, x);
    NTL::add(sq, sq, 1.0);
    NTL::SqrRoot(t, sq);
    NTL::add(t, ax, t);
    NTL::log(r, t);
  } else {
    if (NTL::IsZero(x) || isTinyForSeries(x)) {
      y = x;
      return;
    }
    RR sum, term, f, s, nx;
    NTL::set(term);
    NTL::negate(nx, x);
    NTL::mul(f, nx, x);
    double k = 2;
    for (;;) {
      NTL::add(s, sum, term);
      if (s == sum) break;
      sum = s;
      NTL::mul(term, term, f);
      NTL::mul(term, term, (k - 1) * (k - 1));
      NTL::div(term, term, (k + 1) * k);
      k += 2;
    }
    NTL::mul(y, x, sum);
    return;
  }
  if (NTL::sign(x) < 0)
    NTL::negate(y, r);
  else
    y = r;
}

void myAcshRR(RR& y, const RR& x) {
  if (x < 1.0) return;
  if (x > bigThreshold()) {
    RR r;
    NTL::log(r, x);
    NTL::add(y, r, kLn2Double);
    return;
  }
  RR sq, t;
  NTL::mul(sq, x, x);
  NTL::sub(sq, sq, 1.0);
  NTL::SqrRoot(t, sq);
  NTL::add(t, x, t);
  NTL::log(y, t);
}

void myAtnhRR(RR& y, const RR& x) {
  RR ax;
  NTL::abs(ax, x);
  if (ax >= 1.0) return;
  if (!(ax < 0.1)) {
    RR num, den, q, l;
    NTL::add(num, 1.0, x);
    NTL::sub(den, 1.0, x);
    NTL::div(q, num, den);
    NTL::log(l, q);
    NTL::div(y, l, 2.0);
    return;
  }
  if (NTL::IsZero(x) || isTinyForSeries(x)) {
    y = x;
    return;
  }
  RR sum, term, q, power, s;
  NTL::set(term);
  NTL::set(power);
  NTL::mul(q, x, x);
  double k = 3;
  for (;;) {
    NTL::add(s, sum, term);
    if (s == sum) break;
    sum = s;
    NTL::mul(power, power, q);
    NTL::div(term, power, k);
    k += 2;
  }
  NTL::mul(y, x, sum);
}

void logtenRR(RR& y, const RR& x) { NTL::log10(y, x); }

bool tenxRR(RR& y, const RR& x) {
  PrecisionScope scope(RR::precision() + 16);
  RR ln10, a;
  NTL::log(ln10, RR(10.0));
  if (Lg2(x) + Lg2(ln10) > kMagnitudeLimit) {  // the product itself would leave the range
    NTL::clear(y);
    return false;
  }
  if (isTinyForSeries(x)) {  // 10^x is 1 to the working precision
    NTL::set(y);
    return true;
  }
  NTL::mul(a, x, ln10);
  if (Lg2(a) >= 28) {
    NTL::clear(y);
    return false;
  }
  NTL::exp(y, a);
  return true;
}

}  // namespace numerant
