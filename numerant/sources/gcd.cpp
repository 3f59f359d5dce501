// The library's greatest common divisor and the size test of its operands, the
// size test of integer powers, and the conversions of Doubles to integers.
#include "numberKernels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace numerant {

void gcd(ZZ& g, const ZZ& a, const ZZ& b) {
  // The number library's half-gcd steps: the divisor >= 0 that Euclid's
  // remainders give, in far less than their quadratic time.
  NTL::GCD(g, a, b);
}

bool gcdFits(const ZZ& a, const ZZ& b) { return std::min(NTL::NumBits(a), NTL::NumBits(b)) <= kGcdBits; }

bool powerFits(const ZZ& x, long n) {
  if (n <= 0 || NTL::NumBits(x) <= 1) return true;
  // log2 |x| to double precision is ample against a limit of 2^28 bits.
  const double bits = static_cast<double>(n) * (NTL::log(NTL::abs(x)) / std::log(2.0));
  return bits < static_cast<double>(kMagnitudeLimit);
}

bool trunc32OrRaise(double d, long& out) {
  if (!finiteOrRaise(d)) return false;
  double t = std::trunc(d);
  if (t < -2147483648.0 || t > 2147483647.0) {
    raise(kOverflowOrUnderflow);
    return false;
  }
  out = static_cast<long>(t);
  return true;
}

bool floorOrRaise(double d, ZZ& out) {
  if (!finiteOrRaise(d)) return false;
  NTL::conv(out, std::floor(d));
  return true;
}

}  // namespace numerant
