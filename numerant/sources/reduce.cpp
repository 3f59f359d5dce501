// Reduction of a pair of integers by their greatest common divisor.
#include "numberKernels.h"

namespace numerant {

void reduce(ZZ& g, ZZ& a, ZZ& b) {
  if (NTL::IsZero(a) || NTL::IsZero(b)) {
    NTL::set(g);
    return;
  }
  gcd(g, a, b);
  NTL::div(a, a, g);  // exact: both are multiples of g
  NTL::div(b, b, g);
}

}  // namespace numerant
