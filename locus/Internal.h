// Helpers shared by the engine's own files; not part of its public face.
#pragma once

#include "app/ViewState.h"

namespace plat {
class Surface;
}

namespace w2::detail {

/// The delay term e^(-s tau) is part of the loop: a positive delay on the
/// s-plane.
inline bool HasDelayTerm() { return Globals::tau > 0 && Globals::SPlane(); }

/// Rows 1..count of a point table (column 1 real, column 2 imaginary part),
/// read without a bounds check per element: the count is checked against
/// the table once, when the view is made. Valid until the table is resized.
struct Rows {
  const double* base = nullptr;
  int stride = 0;
  int count = 0;
  double re(int i) const { return base[i * stride + 1]; }
  double im(int i) const { return base[i * stride + 2]; }
  template <class Table>
  static Rows Of(const Table& t, int count) {
    Rows r;
    if (count <= 0) return r;
    (void)t(count, 2);  // throws when rows 1..count do not exist
    r.base = &t(0, 0);
    r.stride = t.Ubound(2) + 1;
    r.count = count;
    return r;
  }
};
Rows ZeroRows();  // Globals::a, rows 1..m
Rows PoleRows();  // Globals::b, rows 1..n

/// The terms of the angle condition as the tables and the input record hold
/// them now: made once for a run of evaluations that changes none of them.
struct Terms {
  Rows zeros, poles;
  bool delay = false;             // the s-plane delay term applies
  bool negativeFeedback = false;  // half a turn is subtracted
  // Squared moduli of the factors (s - z), (s - p) for which the product of
  // all of them needs no range tests.
  double plainSquareLow = 0, plainSquareHigh = 0;
};
Terms CurrentTerms();

/// Locus function F at (Globals::sigma, Globals::omega): funcx (imaginary
/// part) and funcy (real part), with the s-plane delay term where it applies.
void LocusFunction();

/// LocusFunction and PHASE at the same point in one pass over the poles and
/// zeros, leaving every register as the two calls in that order would.
void LocusFunctionAndPhase(const Terms& t);

/// SLOPEANGLE from the locus function already in funcx and funcy: psi (and
/// num, den, angle) as SLOPEANGLE at the point they were computed for.
void SlopeOfLocusFunction();

/// Red line between two Double pixel positions, rounded to whole pixels;
/// nothing is drawn when a coordinate is not a number.
void RedLine(double x0, double y0, double x1, double y1);

}  // namespace w2::detail
