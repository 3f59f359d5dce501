// Circular functions and their inverses on one RR value at the precision in
// force.
#include "kernels.h"

namespace numerant {

namespace {

RR piValue() {
  RR pi;
  NTL::ComputePi(pi);
  return pi;
}

// Small arguments take the series with a fixed number of terms: NTL's cosine
// takes time that grows with the argument's binary exponent (seconds near
// 2^-30000000), and the series needs no more work however small x is.
constexpr long kSeriesTerms = 8;
constexpr long kSeriesGuardBits = 32;

// True when |x|^(2 * kSeriesTerms + 2), the size of the first term the short
// series leaves out relative to its leading term, lies below the precision
// with the guard bits to spare.
bool fewTermsSuffice(const RR& x, long p) {
  return -Lg2(x) * (2 * kSeriesTerms + 2) >= p + kSeriesGuardBits;
}

// sum over n = 0 .. kSeriesTerms of (-1)^n x^(2n + odd) / (2n + odd)!, taken
// with the guard bits and rounded to the precision p.
void shortSeries(RR& y, const RR& x, bool odd, long p) {
  RR sum, term, square;
  {
    PrecisionScope raised(p + kSeriesGuardBits);
    NTL::mul(square, x, x);
    if (odd)
      NTL::ConvPrec(term, x, p + kSeriesGuardBits);
    else
      NTL::set(term);
    sum = term;
    for (long n = 1; n <= kSeriesTerms; ++n) {
      const long k = 2 * n + (odd ? 1 : 0);
      NTL::mul(term, term, square);
      NTL::div(term, term, static_cast<double>(k * (k - 1)));
      NTL::negate(term, term);
      NTL::add(sum, sum, term);
    }
  }
  NTL::RoundToPrecision(y, sum, p);
}

}  // namespace

void mySinRR(RR& y, const RR& x) {
  const long p = RR::precision();
  if (NTL::IsZero(x)) {
    NTL::clear(y);
  } else if (isTinyForSeries(x)) {
    NTL::RoundToPrecision(y, x, p);  // sin x = x - x^3/6 + ...: x to the precision
  } else if (fewTermsSuffice(x, p)) {
    shortSeries(y, x, true, p);
  } else {
    NTL::sin(y, x);
  }
}

void myCosRR(RR& y, const RR& x) {
  const long p = RR::precision();
  if (NTL::IsZero(x) || isTinyForSeries(x)) {
    NTL::set(y);  // cos x = 1 - x^2/2 + ...: 1 to the precision
  } else if (fewTermsSuffice(x, p)) {
    shortSeries(y, x, false, p);
  } else {
    NTL::cos(y, x);
  }
}

void myArctan(RR& y, const RR& x) {
  RR A = x;
  if (NTL::IsZero(A)) {
    NTL::clear(y);
    return;
  }
  const bool negative = NTL::sign(A) < 0;
  if (negative) NTL::negate(A, A);
  if (A == 1.0) {
    NTL::div(y, piValue(), 4.0);
    if (negative) NTL::negate(y, y);
    return;
  }
  const bool inverted = A > 1.0;
  if (inverted) NTL::div(A, 1.0, A);

  RR r;
  if (isTinyForSeries(A)) {
    // arctan A = A - A^3/3 + ...: the later terms lie below the precision, and
    // the halvings below would square 1/A out of the exponent range.
    r = A;
  } else {
    // Four exact half-angle steps: tan(t) -> tan(t/2).
    RR t, sq;
    for (int i = 0; i < 4; ++i) {
      NTL::div(t, 1.0, A);
      NTL::mul(sq, t, t);
      NTL::add(sq, sq, 1.0);
      NTL::SqrRoot(sq, sq);
      NTL::add(t, t, sq);
      NTL::div(A, 1.0, t);
    }
    RR previous, power, f, term;
    r = A;
    previous = r;
    power = r;
    NTL::negate(f, r);
    NTL::mul(f, f, r);
    double k = 3;
    for (;;) {
      NTL::mul(power, f, power);
      NTL::div(term, power, k);
      NTL::add(r, r, term);
      if (r == previous) break;
      previous = r;
      k += 2;
    }
    NTL::mul(r, r, 16.0);
  }
  if (inverted) {
    RR half;
    NTL::div(half, piValue(), 2.0);
    NTL::sub(r, half, r);
  }
  if (negative) NTL::negate(r, r);
  y = r;
}

void myArcsin(RR& y, const RR& x) {
  RR A = x;
  if (NTL::IsZero(A)) {
    NTL::clear(y);
    return;
  }
  const bool negative = NTL::sign(A) < 0;
  if (negative) NTL::negate(A, A);
  RR r;
  if (isTinyForSeries(A)) {
    r = A;  // arcsin A = A + A^3/6 + ...
  } else {
    RR d;
    NTL::mul(d, A, A);
    NTL::sub(d, 1.0, d);
    if (NTL::IsZero(d)) {
      // A is 1, or so close to it (made at a higher precision) that A * A
      // rounds to 1: the angle is a right angle at this precision.
      NTL::div(r, piValue(), 2.0);
    } else {
      RR q;
      NTL::SqrRoot(d, d);
      NTL::div(q, A, d);
      myArctan(r, q);
    }
  }
  if (negative) NTL::negate(r, r);
  y = r;
}

void myArccos(RR& y, const RR& x) {
  RR A = x;
  RR half;
  NTL::div(half, piValue(), 2.0);
  if (NTL::IsZero(A)) {
    y = half;
    return;
  }
  const bool negative = NTL::sign(A) < 0;
  if (negative) NTL::negate(A, A);
  RR r;
  if (isTinyForSeries(A)) {
    NTL::sub(r, half, A);  // arccos A = pi/2 - arcsin A
  } else {
    RR d, q;
    NTL::mul(d, A, A);
    NTL::sub(d, 1.0, d);
    NTL::SqrRoot(d, d);
    NTL::div(q, d, A);
    myArctan(r, q);
  }
  if (negative) {
    RR pi = piValue();
    NTL::sub(r, pi, r);
  }
  y = r;
}

}  // namespace numerant
