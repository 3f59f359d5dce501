// Inverse circular functions on one RR value at the precision in force.
#include "kernels.h"

namespace numerant {

namespace {

RR piValue() {
  RR pi;
  NTL::ComputePi(pi);
  return pi;
}

}  // namespace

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
