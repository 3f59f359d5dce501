// Fraction arithmetic kernels: sums, differences, products, quotients,
// squares and integer powers of fract values, cancelling common factors
// before multiplying.
#include "numberKernels.h"

namespace numerant {

namespace {

bool addOrSub(fract& r, const fract& x, const fract& y, bool add) {
  ZZ a = x.num, b = x.den, c = y.num, d = y.den, g, t;
  reduce(g, b, d);  // g = gcd of the denominators; b, d the cofactors
  ZZ n = a * d;
  if (add)
    n += b * c;
  else
    n -= b * c;
  // Cancel the numerator against each factor of g * b * d in turn.
  reduce(t, n, g);
  reduce(t, n, b);
  reduce(t, n, d);
  r.num = n;
  r.den = g * b * d;
  return true;
}

}  // namespace

bool addF(fract& r, const fract& x, const fract& y) { return addOrSub(r, x, y, true); }
bool subF(fract& r, const fract& x, const fract& y) { return addOrSub(r, x, y, false); }

bool mulF(fract& r, const fract& x, const fract& y) {
  ZZ a = x.num, b = x.den, c = y.num, d = y.den, g;
  reduce(g, a, d);
  reduce(g, b, c);
  r.num = a * c;
  r.den = b * d;
  return true;
}

bool divF(fract& r, const fract& x, const fract& y) {
  ZZ a = x.num, b = x.den, c = y.num, d = y.den, g;
  const bool negative = NTL::sign(c) < 0;
  reduce(g, a, c);
  reduce(g, b, d);
  r.num = a * d;
  r.den = b * c;
  if (negative) {
    NTL::negate(r.num, r.num);
    NTL::negate(r.den, r.den);
  }
  return true;
}

bool sqrF(fract& r, const fract& x) {
  NTL::sqr(r.num, x.num);
  NTL::sqr(r.den, x.den);
  return true;
}

void powZZ_long(ZZ& r, const ZZ& x, long n) {
  if (n <= 0) {
    NTL::set(r);
    return;
  }
  if (NTL::IsZero(x)) {
    NTL::clear(r);
    return;
  }
  NTL::power(r, x, n);
}

bool myPowF(fract& r, const fract& x, long n) {
  if (n >= 0) {
    powZZ_long(r.num, x.num, n);
    powZZ_long(r.den, x.den, n);
    return true;
  }
  const long m = -n;  // 64 bits: the negation of -2^31 fits
  ZZ P, Q;
  powZZ_long(P, x.num, m);
  powZZ_long(Q, x.den, m);
  r.num = Q;
  r.den = NTL::abs(P);
  if (NTL::sign(P) < 0) NTL::negate(r.num, r.num);
  return true;
}

}  // namespace numerant
