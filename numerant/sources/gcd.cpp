// The library's own greatest common divisor (Euclid on absolute values), the
// size test of integer powers, and the conversions of Doubles to integers.
#include "numberKernels.h"

#include <cmath>
#include <limits>

namespace numerant {

void gcd(ZZ& g, const ZZ& a, const ZZ& b) {
  ZZ u = NTL::abs(a), v = NTL::abs(b), w;
  while (!NTL::IsZero(v)) {
    NTL::rem(w, u, v);
    u = v;
    v = w;
  }
  g = u;
}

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
