// IAExtFloat: the interval class's method table (constructors from texts,
// Doubles and ExtFloat values, the bounds, negation, the four operators with
// interval, ExtFloat and Double operands, comparison) and the interval
// kernels shared with the interval functions.
#include "numberKernels.h"

namespace numerant {

namespace {

// Returns |t| * 2^-p, where p is the precision in force; for p = 100 and t = 3 that is 3 / 2^100,
// about one unit in the last place of t.
RR scaledByPrecision(const RR& t) {
  RR w;
  NTL::mul(w, t, NTL::power2_RR(-RR::precision()));
  NTL::abs(w, w);
  return w;
}

// [t, t + w] for t > 0, [t - w, t] otherwise.
void widenAway(IAData& z, const RR& t) {
  // w is zero only for t = 0, so [0, 0] stays a point. Otherwise the bound further from zero moves
  // outward by w, and t stays the other bound: t = -4 gives [-4 - w, -4].
  RR w = scaledByPrecision(t);
  RR lo = t, hi = t;
  if (NTL::sign(t) > 0)
    NTL::add(hi, t, w);
  else
    NTL::sub(lo, t, w);
  z.a = lo;
  z.b = hi;
}

// Returns false as soon as any of the four bounds has Lg2 at or above kMagnitudeLimit, before any
// sum is formed.
bool sumGuard(const IAData& x, const IAData& y) {
  for (const RR* v : {&x.a, &x.b, &y.a, &y.b})
    if (Lg2(*v) >= kMagnitudeLimit) return false;
  return true;
}

// Makes a degenerate interval [v, v] with no widening, so an ExtFloat operand is taken as exact.
IAData point(const RR& v) { return IAData{v, v}; }

using Kernel = const char* (*)(IAData&, const IAData&, const IAData&);

Obj run(Kernel k, const IAData& x, const IAData& y) {
  IAData z;
  // A kernel reports failure by returning a message; it is raised and nil is returned, so no
  // object is made from a half-written z.
  if (const char* e = k(z, x, y)) return raiseAndReturn(e, nullptr);
  return newIA(z);
}

}  // namespace

// ---- kernels ----------------------------------------------------------------------------------
void widenRounded(IAData& z, const RR& t) {
  // Zero is exact, so [0, 0] is never widened.
  if (NTL::IsZero(t)) {
    NTL::clear(z.a);
    NTL::clear(z.b);
    return;
  }
  // A mantissa shorter than the precision means t was not rounded and is kept as a point: with p =
  // 100, a 20-bit mantissa gives [t, t]. A full-length one is treated as possibly rounded and
  // widened.
  if (NTL::NumBits(t.mantissa()) < RR::precision()) {
    z = point(t);
    return;
  }
  widenAway(z, t);
}

void adjustIA(IAData& z) {
  // Only a nonzero point is widened; a proper interval or [0, 0] is left alone, so repeated calls
  // do not keep growing the result.
  if (z.a != z.b) return;
  if (NTL::IsZero(z.a)) return;
  RR t = z.a;
  widenAway(z, t);
}

// Zero is stored exactly. Any other double goes through widenRounded, so a mantissa that fills the
// precision is widened.
void convertDoubleToIA(IAData& z, double d) {
  if (d == 0.0) {
    NTL::clear(z.a);
    NTL::clear(z.b);
    return;
  }
  RR t;
  convertDoubleToRR(t, d);
  widenRounded(z, t);
}

const char* AddIAIAGen(IAData& z, const IAData& x, const IAData& y) {
  if (!sumGuard(x, y)) return kOverflowOrUnderflow;
  // The sums go into temporaries before z is written, so z may be the same object as x or y.
  RR a, b;
  NTL::add(a, x.a, y.a);
  NTL::add(b, x.b, y.b);
  z.a = a;
  z.b = b;
  return nullptr;
}

const char* SubIAIAGen(IAData& z, const IAData& x, const IAData& y) {
  if (!sumGuard(x, y)) return kOverflowOrUnderflow;
  RR a, b;
  // Lower bound a - d and upper bound b - c: [1, 2] - [0.5, 1] = [0, 1.5].
  NTL::sub(a, x.a, y.b);
  NTL::sub(b, x.b, y.a);
  z.a = a;
  z.b = b;
  return nullptr;
}

const char* MulIAIAgen(IAData& z, const IAData& x, const IAData& y) {
  // productGuard is applied to all four bound pairs, so an out-of-range product raises even when
  // that product is not a final bound.
  for (const RR* u : {&x.a, &x.b})
    for (const RR* v : {&y.a, &y.b})
      if (!productGuard(*u, *v)) return kOverflowOrUnderflow;
  // Two points: a zero factor gives an exact [0, 0]. Mantissas of 20 and 30 bits, 50 < p, give an
  // exact product kept as a point. Longer mantissas may round, so the product is widened.
  if (x.a == x.b && y.a == y.b) {
    if (NTL::IsZero(x.a) || NTL::IsZero(y.a)) {
      NTL::clear(z.a);
      NTL::clear(z.b);
      return nullptr;
    }
    const long p = RR::precision();
    RR q;
    NTL::mul(q, x.a, y.a);
    if (NTL::NumBits(x.a.mantissa()) + NTL::NumBits(y.a.mantissa()) < p)
      z = point(q);
    else
      widenAway(z, q);
    return nullptr;
  }
  RR p1, p2, p3, p4;
  NTL::mul(p1, x.a, y.a);
  NTL::mul(p2, x.a, y.b);
  NTL::mul(p3, x.b, y.a);
  NTL::mul(p4, x.b, y.b);
  // In the general case the result spans the least and greatest of the four bound products: [-1,
  // 2] * [3, 4] gives -3, -4, 6, 8, so [-4, 8]. Temporaries let z alias x, which wholePower relies
  // on.
  RR lo = p1, hi = p1;
  for (const RR* v : {&p2, &p3, &p4}) {
    if (*v < lo) lo = *v;
    if (*v > hi) hi = *v;
  }
  z.a = lo;
  z.b = hi;
  return nullptr;
}

const char* DivIAIAgen(IAData& z, const IAData& x, const IAData& y) {
  // A divisor with a zero bound, or with a < 0 < b, raises divide-by-zero before any reciprocal is
  // formed.
  if (NTL::IsZero(y.a) || NTL::IsZero(y.b) || (NTL::sign(y.a) < 0 && NTL::sign(y.b) > 0)) return kDivideByZero;
  const RR one(1.0);
  if (!quotientGuard(one, y.a) || !quotientGuard(one, y.b)) return kOverflowOrUnderflow;
  IAData r;
  // With a divisor that has no zero, [1/b, 1/a] is its reciprocal: [2, 4] gives [0.25, 0.5], and
  // the quotient is x times that.
  NTL::div(r.a, 1.0, y.b);
  NTL::div(r.b, 1.0, y.a);
  return MulIAIAgen(z, x, r);
}

extern "C" {

// ---- constructors ------------------------------------------------------------------------------
void IAConstructor2(Obj self, const PluginString* s) {
  // A nil self does nothing. The bounds are cleared first, so empty or rejected text leaves [0,
  // 0].
  if (!self) return;
  IAData& z = iaData(self);
  NTL::clear(z.a);
  NTL::clear(z.b);
  std::string text = stringArg(s);
  // Empty text is not an error; the interval stays [0, 0].
  if (text.empty()) return;
  if (!verifyInputStringRR(text.c_str())) {
    raise(kBadEntryNumber);
    return;
  }
  RR t;
  readDecimalRR(t, text.c_str());
  widenRounded(z, t);
}

void IAConstructor3(Obj self, const PluginString* as, const PluginString* bs) {
  if (!self) return;
  IAData& z = iaData(self);
  NTL::clear(z.a);
  NTL::clear(z.b);
  std::string ta = stringArg(as), tb = stringArg(bs);
  RR a, b;
  // An empty string leaves its bound at zero: ("", "5") gives [0, 5], and ("", "-1") fails the
  // order test below.
  if (!ta.empty()) {
    if (!verifyInputStringRR(ta.c_str())) {
      raise(kBadEntryNumber);
      return;
    }
    readDecimalRR(a, ta.c_str());
  }
  if (!tb.empty()) {
    if (!verifyInputStringRR(tb.c_str())) {
      raise(kBadEntryNumber);
      return;
    }
    readDecimalRR(b, tb.c_str());
  }
  // Bounds are stored as parsed, without widening; equal bounds make a point.
  if (b < a) {
    raise(kBadEntryNumber);
    return;
  }
  z.a = a;
  z.b = b;
}

void IAConstructor4(Obj self, double x) {
  if (!self) return;
  IAData& z = iaData(self);
  NTL::clear(z.a);
  NTL::clear(z.b);
  // If finiteOrRaise rejects x, the object keeps [0, 0].
  if (!finiteOrRaise(x)) return;
  convertDoubleToIA(z, x);
}

void IAConstructor5(Obj self, double a, double b) {
  if (!self) return;
  IAData& z = iaData(self);
  NTL::clear(z.a);
  NTL::clear(z.b);
  if (!finiteOrRaise(a) || !finiteOrRaise(b)) return;
  if (a > b) {
    raise(kBadEntryNumber);
    return;
  }
  // Both doubles become exact bounds, unlike the single-double constructor, which may widen.
  z.a = exactDouble(a);
  z.b = exactDouble(b);
}

void IAConstructor6(Obj self, Obj x) {
  if (!self) return;
  IAData& z = iaData(self);
  NTL::clear(z.a);
  NTL::clear(z.b);
  if (!x) {
    raise(kHostNilObject);
    return;
  }
  // One ExtFloat goes through widenRounded, so a full-length mantissa gives a narrow interval
  // rather than a point.
  RR t = rrData(x);
  widenRounded(z, t);
}

void IAConstructor7(Obj self, Obj a, Obj b) {
  if (!self) return;
  IAData& z = iaData(self);
  NTL::clear(z.a);
  NTL::clear(z.b);
  if (!a || !b) {
    raise(kHostNilObject);
    return;
  }
  // The order is checked before copying. The bounds are taken unwidened, and b < a leaves [0, 0].
  if (rrData(b) < rrData(a)) {
    raise(kBadEntryNumber);
    return;
  }
  RR ta = rrData(a), tb = rrData(b);
  z.a = ta;
  z.b = tb;
}

Obj aPart(Obj self) {
  if (!self) return nullptr;
  // The lower bound is copied into a new ExtFloat; a nil self gives nil.
  return newRR([&](RR& r) { r = iaData(self).a; });
}

Obj bPart(Obj self) {
  if (!self) return nullptr;
  return newRR([&](RR& r) { r = iaData(self).b; });
}

Obj NegateIA(Obj self) {
  if (!self) return nullptr;
  const IAData& x = iaData(self);
  IAData z;
  // -[a, b] = [-b, -a]; the swap keeps the lower bound first.
  NTL::negate(z.a, x.b);
  NTL::negate(z.b, x.a);
  return newIA(z);
}

// ---- operators -----------------------------------------------------------------------------------
// A nil self gives nil; a nil operand raises the host's NilObjectException.
#define IA_OPERANDS(self, x)                                \
  if (!self) return nullptr;                                \
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);

// A nil self gives nil. A non-finite double gives nil after finiteOrRaise handles it.
#define IA_DOUBLE(self, x)       \
  if (!self) return nullptr;     \
  if (!finiteOrRaise(x)) return nullptr;

Obj AddIA_IA(Obj self, Obj x) {
  IA_OPERANDS(self, x)
  return run(AddIAIAGen, iaData(self), iaData(x));
}
// The ExtFloat is an exact point. The same entry serves Operator_AddRight, since addition
// commutes.
Obj AddIA_RR(Obj self, Obj x) {
  IA_OPERANDS(self, x)
  return run(AddIAIAGen, iaData(self), point(rrData(x)));
}
Obj AddIA_D(Obj self, double x) {
  IA_DOUBLE(self, x)
  IAData d;
  convertDoubleToIA(d, x);
  return run(AddIAIAGen, iaData(self), d);
}
Obj SubIA_IA(Obj self, Obj x) {
  IA_OPERANDS(self, x)
  return run(SubIAIAGen, iaData(self), iaData(x));
}
Obj SubIA_RR(Obj self, Obj x) {
  IA_OPERANDS(self, x)
  return run(SubIAIAGen, iaData(self), point(rrData(x)));
}
// The operands are swapped to compute x - self for Operator_SubtractRight: self = [1, 2], x = 5
// gives [3, 4].
Obj SubRR_IA(Obj self, Obj x) {
  IA_OPERANDS(self, x)
  return run(SubIAIAGen, point(rrData(x)), iaData(self));
}
Obj SubIA_D(Obj self, double x) {
  IA_DOUBLE(self, x)
  return run(SubIAIAGen, iaData(self), point(exactDouble(x)));
}
Obj SubD_IA(Obj self, double x) {
  IA_DOUBLE(self, x)
  return run(SubIAIAGen, point(exactDouble(x)), iaData(self));
}
Obj MulIA_IA(Obj self, Obj x) {
  IA_OPERANDS(self, x)
  return run(MulIAIAgen, iaData(self), iaData(x));
}
// Also registered for Operator_MultiplyRight.
Obj MulIA_RR(Obj self, Obj x) {
  IA_OPERANDS(self, x)
  return run(MulIAIAgen, iaData(self), point(rrData(x)));
}
Obj MulIA_D(Obj self, double x) {
  IA_DOUBLE(self, x)
  return run(MulIAIAgen, iaData(self), point(exactDouble(x)));
}
Obj DivIA_IA(Obj self, Obj x) {
  IA_OPERANDS(self, x)
  return run(DivIAIAgen, iaData(self), iaData(x));
}
// An exact zero divisor makes a [0, 0] point and raises divide-by-zero.
Obj DivIA_RR(Obj self, Obj x) {
  IA_OPERANDS(self, x)
  return run(DivIAIAgen, iaData(self), point(rrData(x)));
}
// Computes x / self for Operator_DivideRight; a self with a zero bound or straddling zero raises.
Obj DivRR_IA(Obj self, Obj x) {
  IA_OPERANDS(self, x)
  return run(DivIAIAgen, point(rrData(x)), iaData(self));
}
Obj DivIA_D(Obj self, double x) {
  IA_DOUBLE(self, x)
  return run(DivIAIAgen, iaData(self), point(exactDouble(x)));
}
Obj DivD_IA(Obj self, double x) {
  IA_DOUBLE(self, x)
  return run(DivIAIAgen, point(exactDouble(x)), iaData(self));
}

#undef IA_OPERANDS
#undef IA_DOUBLE

// Overlapping or touching intervals compare equal.
std::int32_t CompareIA_IA(Obj self, Obj x) {
  // A nil on either side gives 0 without raising. [1, 2] vs [3, 4] gives -1, and [1, 2] vs [2, 3]
  // gives 0 because they touch.
  if (!self || !x) return 0;
  const IAData& s = iaData(self);
  const IAData& o = iaData(x);
  if (s.b < o.a) return -1;
  if (s.a > o.b) return 1;
  return 0;
}

}  // extern "C"

// Each row gives the table, the slot, the host signature and the function. The Add and Multiply
// Right slots reuse the left functions, while Subtract and Divide Right map to the swapped
// functions.
static const Rows kIARows{
    {Table::IAMethods, 2, "Constructor(inputString As String)", NUMERANT_FN(IAConstructor2)},
    {Table::IAMethods, 3, "Constructor(aString As String, bString As String)", NUMERANT_FN(IAConstructor3)},
    {Table::IAMethods, 4, "Constructor(x As Double)", NUMERANT_FN(IAConstructor4)},
    {Table::IAMethods, 5, "Constructor(a As Double, b As Double)", NUMERANT_FN(IAConstructor5)},
    {Table::IAMethods, 6, "Constructor(x As ExtFloat)", NUMERANT_FN(IAConstructor6)},
    {Table::IAMethods, 7, "Constructor(a As ExtFloat, b As ExtFloat)", NUMERANT_FN(IAConstructor7)},
    {Table::IAMethods, 8, "a() As ExtFloat", NUMERANT_FN(aPart)},
    {Table::IAMethods, 9, "b() As ExtFloat", NUMERANT_FN(bPart)},
    {Table::IAMethods, 10, "Operator_Negate() As IAExtFloat", NUMERANT_FN(NegateIA)},
    {Table::IAMethods, 11, "Operator_Add(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(AddIA_IA)},
    {Table::IAMethods, 12, "Operator_Add(x As ExtFloat) As IAExtFloat", NUMERANT_FN(AddIA_RR)},
    {Table::IAMethods, 13, "Operator_AddRight(x As ExtFloat) As IAExtFloat", NUMERANT_FN(AddIA_RR)},
    {Table::IAMethods, 14, "Operator_Add(x As Double) As IAExtFloat", NUMERANT_FN(AddIA_D)},
    {Table::IAMethods, 15, "Operator_AddRight(x As Double) As IAExtFloat", NUMERANT_FN(AddIA_D)},
    {Table::IAMethods, 16, "Operator_Subtract(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(SubIA_IA)},
    {Table::IAMethods, 17, "Operator_Subtract(x As ExtFloat) As IAExtFloat", NUMERANT_FN(SubIA_RR)},
    {Table::IAMethods, 18, "Operator_SubtractRight(x As ExtFloat) As IAExtFloat", NUMERANT_FN(SubRR_IA)},
    {Table::IAMethods, 19, "Operator_Subtract(x As Double) As IAExtFloat", NUMERANT_FN(SubIA_D)},
    {Table::IAMethods, 20, "Operator_SubtractRight(x As Double) As IAExtFloat", NUMERANT_FN(SubD_IA)},
    {Table::IAMethods, 21, "Operator_Multiply(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(MulIA_IA)},
    {Table::IAMethods, 22, "Operator_Multiply(x As ExtFloat) As IAExtFloat", NUMERANT_FN(MulIA_RR)},
    {Table::IAMethods, 23, "Operator_MultiplyRight(x As ExtFloat) As IAExtFloat", NUMERANT_FN(MulIA_RR)},
    {Table::IAMethods, 24, "Operator_Multiply(x As Double) As IAExtFloat", NUMERANT_FN(MulIA_D)},
    {Table::IAMethods, 25, "Operator_MultiplyRight(x As Double) As IAExtFloat", NUMERANT_FN(MulIA_D)},
    {Table::IAMethods, 26, "Operator_Divide(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(DivIA_IA)},
    {Table::IAMethods, 27, "Operator_Divide(x As ExtFloat) As IAExtFloat", NUMERANT_FN(DivIA_RR)},
    {Table::IAMethods, 28, "Operator_DivideRight(x As ExtFloat) As IAExtFloat", NUMERANT_FN(DivRR_IA)},
    {Table::IAMethods, 29, "Operator_Divide(x As Double) As IAExtFloat", NUMERANT_FN(DivIA_D)},
    {Table::IAMethods, 30, "Operator_DivideRight(x As Double) As IAExtFloat", NUMERANT_FN(DivD_IA)},
    {Table::IAMethods, 31, "Operator_Compare(x As IAExtFloat) As Integer", NUMERANT_FN(CompareIA_IA)},
};

}  // namespace numerant
