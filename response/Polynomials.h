// Multiplying a set of roots out into the coefficients of their monic
// polynomial, the one routine behind the open-loop polynomials of the
// transient and the frequency responses and the z-plane closed loop.
#pragma once

#include "app/BoundedArray.h"

namespace w2 {

/// Writes the real coefficients of (x - root 1)...(x - root count) into
/// out(1..count + 1), constant term at index 1 and the leading 1 at index
/// count + 1; root i is table(i, 1) + j table(i, 2). With count <= 0 only
/// out(1) := 1 is written. Entries of `out` above count + 1 and its index 0
/// are left as they are.
///
/// The product is built in complex arithmetic, one factor after another, with
/// every coefficient updated from the values before the update; the imaginary
/// parts are dropped at the end without a test (for roots in conjugate pairs
/// they are rounding residue). Yields once per factor.
void MultiplyOut(int count, const BoundedArray<double>& table, BoundedArray<double>& out);

}  // namespace w2
