// IAExtFloat module functions: the power with a Double exponent, Equate,
// absolute value, square, square root and the elementary functions, each
// evaluated at the two bounds and ordered.
#include "kernels.h"
#include "numberKernels.h"

#include <cmath>

namespace numerant {

namespace {

// The end-point scheme: u = f(a), v = f(b) (once for a point), smaller first,
// then a point result is widened. `check` returns the exception to raise or nullptr.
template <class Check, class F>
Obj endPoints(Obj x, Check check, F f, bool order = true) {
  // A nil x is returned as is. The check runs before any evaluation, so a domain error raises and
  // makes nothing.
  if (!x) return x;
  const IAData& d = iaData(x);
  if (const char* e = check(d)) return raiseAndReturn(e, nullptr);
  RR u, v;
  f(u, d.a);
  // A point is evaluated only once, so u == v and adjustIA can widen it afterwards.
  if (d.b == d.a)
    v = u;
  else
    f(v, d.b);
  IAData z;
  // With order set, a decreasing function still yields lower <= upper: cos over [0, 1] gives u =
  // 1, v = cos 1, stored as [cos 1, 1]. Callers whose function increases may pass false.
  if (order && v < u) {
    z.a = v;
    z.b = u;
  } else {
    z.a = u;
    z.b = v;
  }
  adjustIA(z);
  return newIA(z);
}

// No domain test; used for ATan, ASinh and the second pass in Tan.
const char* none(const IAData&) { return nullptr; }

// |x| >= 2^27 at either end: exp and the hyperbolic functions leave the range.
const char* expRange(const IAData& d) {
  return (Lg2(d.a) >= 28 || Lg2(d.b) >= 28) ? kOverflowOrUnderflow : nullptr;
}

// NTL's sine and cosine refuse arguments of 2^1000 or more.
const char* trigRange(const IAData& d) {
  return (Lg2(d.a) > 1000 || Lg2(d.b) > 1000) ? kBadArgument : nullptr;
}

// The endpoints -1 and 1 are accepted here, unlike the open test in ATanh.
const char* unitClosed(const IAData& d) {
  return (d.a < -1.0 || d.a > 1.0 || d.b < -1.0 || d.b > 1.0) ? kBadArgument : nullptr;
}

// Exponents up to this many use repeated products; larger ones use binary powering.
const long kWholeProductLimit = 4096;

// x^n for a whole n > 0: n products for small n, binary powering above.
const char* wholePower(IAData& z, const IAData& x, long n) {
  // acc starts at [1, 1]. On error acc is dropped and z is left untouched.
  IAData acc;
  NTL::set(acc.a);
  NTL::set(acc.b);
  if (n <= kWholeProductLimit) {
    for (long i = 0; i < n; ++i)
      if (const char* e = MulIAIAgen(acc, acc, x)) return e;
  } else {
    IAData base = x;
    // Binary powering for n = 5: bit 1 multiplies acc by x, base becomes x^2 and then x^4, and the
    // last bit multiplies acc by x^4.
    for (long k = n;;) {
      if (k & 1)
        if (const char* e = MulIAIAgen(acc, acc, base)) return e;
      k >>= 1;
      if (!k) break;
      if (const char* e = MulIAIAgen(base, base, base)) return e;
    }
  }
  z = acc;
  return nullptr;
}

// |y * log2|t|| would leave the exponent range (t != 0).
bool powerLeavesRange(const RR& y, const RR& t) {
  RR l, w;
  const RR at = exactAbs(t);  // every bit of t, not t rounded to the precision in force
  // |t| = 1 has log 0, so any y keeps the result at 1.
  if (at == 1.0) return false;
  // The log and product run at 16 extra bits while raised is in scope.
  PrecisionScope raised(RR::precision() + 16);
  NTL::log(l, at);
  // If the bit lengths of y and ln|t| add past 40, the product is taken as out of range without
  // forming it.
  if (Lg2(y) + Lg2(l) > 40) return true;
  // w = |y * ln|t| / ln 2| = |y * log2|t||: y = 3, t = 8 gives 9.
  NTL::mul(w, y, l);
  NTL::div(w, w, NTL::log(RR(2.0)));
  NTL::abs(w, w);
  return w >= static_cast<double>(kMagnitudeLimit - 1);
}

}  // namespace

extern "C" {

Obj PowIA_D(Obj x, double yd) {
  // A nil x is returned as is; a non-finite exponent gives nil.
  if (!x) return x;
  if (!finiteOrRaise(yd)) return nullptr;
  const IAData d = iaData(x);
  RR y;
  convertDoubleToRR(y, yd);
  // Zero lies in [a, b], bounds included.
  const bool spansZero = NTL::sign(d.a) <= 0 && NTL::sign(d.b) >= 0;
  const bool whole = isItIntegerRR(y);
  // 0 to a power y <= 0 is refused, so [-1, 2]^0 raises even though y is zero.
  if (spansZero && NTL::sign(y) <= 0) return raiseAndReturn(kBadArgument, nullptr);
  if (NTL::sign(d.b) < 0 && !whole) return raiseAndReturn(kBadArgument, nullptr);
  // An interval reaching below 0 has no real power for a fractional exponent.
  if (NTL::sign(d.a) < 0 && !whole) return raiseAndReturn(kBadArgument, nullptr);
  // Range: y * Lg2 and y * log2 of both ends.
  for (const RR* t : {&d.a, &d.b}) {
    // Zero bounds are skipped; every nonzero bound must pass both the coarse Lg2 test and
    // powerLeavesRange.
    if (NTL::IsZero(*t)) continue;
    if (Lg2(y) > 40) return raiseAndReturn(kOverflowOrUnderflow, nullptr);
    RR m, l;
    NTL::conv(l, static_cast<long>(Lg2(*t)));
    NTL::mul(m, y, l);
    NTL::abs(m, m);
    if (m > static_cast<double>(kMagnitudeLimit)) return raiseAndReturn(kOverflowOrUnderflow, nullptr);
    if (powerLeavesRange(y, *t)) return raiseAndReturn(kOverflowOrUnderflow, nullptr);
  }
  IAData z;
  // y = 0 reaches here only for intervals without zero, so the result is exactly [1, 1].
  if (NTL::IsZero(y)) {
    NTL::set(z.a);
    NTL::set(z.b);
    return newIA(z);
  }
  // z is still the default-built interval, returned as [0, 0].
  if (NTL::IsZero(d.a) && NTL::IsZero(d.b)) return newIA(z);  // [0, 0] for y > 0
  // A positive whole exponent uses interval products, not exp and log.
  if (whole && NTL::sign(y) > 0) {
    long n = 0;
    NTL::conv(n, y);  // below 2^28: the range test bounds it
    if (const char* e = wholePower(z, d, n)) return raiseAndReturn(e, nullptr);
    return newIA(z);
  }
  const long p = RR::precision();
  {
    PrecisionScope raised(p + 16);
    // |t|^y = exp(y * ln|t|) at 16 extra bits.
    auto powAbs = [&](RR& r, const RR& t) {
      if (NTL::IsZero(t)) {
        NTL::clear(r);  // only [0, b] with y > 0 comes here
        return;
      }
      RR l, e;
      NTL::log(l, exactAbs(t));
      NTL::mul(e, y, l);
      NTL::exp(r, e);
    };
    RR u, v;
    powAbs(u, d.a);
    if (d.b == d.a)
      v = u;
    else
      powAbs(v, d.b);
    // A negative bound gets here only with a whole negative y. An odd y gives negative results:
    // [-3, -2]^-1 gives 1/3 and 1/2, negated, then ordered as [-1/2, -1/3].
    if (NTL::sign(d.a) < 0 && !isItEvenIntegerRR(y)) {
      NTL::negate(u, u);
      NTL::negate(v, v);
    }
    z.a = v < u ? v : u;
    z.b = v < u ? u : v;
  }
  // adjustIA runs after the raised precision scope, so a point is widened at the caller's
  // precision.
  adjustIA(z);
  return newIA(z);
}

void EquateIA_IA(Obj z, Obj x) {
  // A nil on either side raises and copies nothing.
  if (!z || !x) {
    raise(kHostNilObject);
    return;
  }
  // x is copied to a local first, then into z's data.
  IAData c = iaData(x);
  iaData(z) = c;
}

Obj AbsIA(Obj x) {
  if (!x) return x;
  const IAData& d = iaData(x);
  IAData z = d;
  // Only an interval wholly below zero is reflected: [-3, -1] gives [1, 3]. Any other is returned
  // as a copy.
  if (NTL::sign(d.b) < 0) {
    NTL::negate(z.a, d.b);
    NTL::negate(z.b, d.a);
  }
  return newIA(z);
}

Obj SqrIA(Obj x) {
  if (!x) return x;
  const IAData& d = iaData(x);
  for (const RR* t : {&d.a, &d.b}) {
    // Twice Lg2 of each bound must stay within ±kMagnitudeLimit before squaring.
    const std::int64_t m = 2 * Lg2(*t);
    if (m > kMagnitudeLimit || m < -kMagnitudeLimit) return raiseAndReturn(kOverflowOrUnderflow, nullptr);
  }
  IAData z;
  if (const char* e = MulIAIAgen(z, d, d)) return raiseAndReturn(e, nullptr);
  return newIA(z);
}

Obj SqrtIA(Obj x) {
  // Unlike the other functions, a nil x raises here.
  if (!x) return raiseAndReturn(kHostNilObject, x);
  // A negative bound raises; since sqrt increases, ordering is turned off.
  return endPoints(
      x, [](const IAData& d) { return (NTL::sign(d.a) < 0 || NTL::sign(d.b) < 0) ? kNegativeNumber : nullptr; },
      [](RR& r, const RR& t) { NTL::SqrRoot(r, t); }, false);
}

Obj LogIA(Obj x) {
  // Both bounds must be strictly positive.
  return endPoints(
      x, [](const IAData& d) { return (NTL::sign(d.a) <= 0 || NTL::sign(d.b) <= 0) ? kNegativeOrZero : nullptr; },
      [](RR& r, const RR& t) { NTL::log(r, t); });
}

Obj ExpIA(Obj x) {
  return endPoints(x, expRange, [](RR& r, const RR& t) { NTL::exp(r, t); });
}

Obj SinIA(Obj x) {
  return endPoints(x, trigRange, [](RR& r, const RR& t) { mySinRR(r, t); });
}

Obj CosIA(Obj x) {
  return endPoints(x, trigRange, [](RR& r, const RR& t) { myCosRR(r, t); });
}

// The cosines are tested before anything is made: a zero cosine is a pole.
Obj TanIA(Obj x) {
  if (!x) return x;
  const IAData& d = iaData(x);
  // Both ends are checked before endPoints: a zero cosine raises divide-by-zero, and an
  // out-of-range sin/cos quotient raises overflow.
  if (const char* e = trigRange(d)) return raiseAndReturn(e, nullptr);
  for (const RR* t : {&d.a, &d.b}) {
    RR c, s;
    myCosRR(c, *t);
    if (NTL::IsZero(c)) return raiseAndReturn(kDivideByZero, nullptr);
    mySinRR(s, *t);
    if (!quotientGuard(s, c)) return raiseAndReturn(kOverflowOrUnderflow, nullptr);
  }
  // The checks are done, so endPoints runs with none and recomputes sin/cos at each bound.
  return endPoints(x, none, [](RR& r, const RR& t) {
    RR c, s;
    myCosRR(c, t);
    mySinRR(s, t);
    NTL::div(r, s, c);
  });
}

Obj ASinIA(Obj x) { return endPoints(x, unitClosed, [](RR& r, const RR& t) { myArcsin(r, t); }); }
Obj ACosIA(Obj x) { return endPoints(x, unitClosed, [](RR& r, const RR& t) { myArccos(r, t); }); }
Obj ATanIA(Obj x) { return endPoints(x, none, [](RR& r, const RR& t) { myArctan(r, t); }); }
Obj SinhIA(Obj x) { return endPoints(x, expRange, [](RR& r, const RR& t) { mySinhRR(r, t); }); }
Obj CoshIA(Obj x) { return endPoints(x, expRange, [](RR& r, const RR& t) { myCoshRR(r, t); }); }
Obj TanhIA(Obj x) { return endPoints(x, expRange, [](RR& r, const RR& t) { myTanhRR(r, t); }); }
Obj ASinhIA(Obj x) { return endPoints(x, none, [](RR& r, const RR& t) { myAsnhRR(r, t); }); }

Obj ACoshIA(Obj x) {
  // Both bounds must be at least 1.
  return endPoints(
      x, [](const IAData& d) { return (d.a < 1.0 || d.b < 1.0) ? kBadArgument : nullptr; },
      [](RR& r, const RR& t) { myAcshRR(r, t); });
}

Obj ATanhIA(Obj x) {
  return endPoints(
      x,
      [](const IAData& d) {
        // The interval must lie strictly inside (-1, 1); ±1 is rejected.
        return (d.a <= -1.0 || d.a >= 1.0 || d.b <= -1.0 || d.b >= 1.0) ? kBadArgument : nullptr;
      },
      [](RR& r, const RR& t) { myAtnhRR(r, t); });
}

}  // extern "C"

// These are the module-level entries in the otherIAMethods table, in slots 1 through 19.
static const Rows kIAFunctionRows{
    {Table::otherIAMethods, 1, "Pow(x As IAExtFloat, y As Double) As IAExtFloat", NUMERANT_FN(PowIA_D)},
    {Table::otherIAMethods, 2, "Equate(z As IAExtFloat, x As IAExtFloat)", NUMERANT_FN(EquateIA_IA)},
    {Table::otherIAMethods, 3, "Abs(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(AbsIA)},
    {Table::otherIAMethods, 4, "Sqr(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(SqrIA)},
    {Table::otherIAMethods, 5, "Sqrt(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(SqrtIA)},
    {Table::otherIAMethods, 6, "Log(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(LogIA)},
    {Table::otherIAMethods, 7, "Exp(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(ExpIA)},
    {Table::otherIAMethods, 8, "Sin(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(SinIA)},
    {Table::otherIAMethods, 9, "Cos(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(CosIA)},
    {Table::otherIAMethods, 10, "Tan(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(TanIA)},
    {Table::otherIAMethods, 11, "ASin(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(ASinIA)},
    {Table::otherIAMethods, 12, "ACos(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(ACosIA)},
    {Table::otherIAMethods, 13, "ATan(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(ATanIA)},
    {Table::otherIAMethods, 14, "Sinh(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(SinhIA)},
    {Table::otherIAMethods, 15, "Cosh(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(CoshIA)},
    {Table::otherIAMethods, 16, "Tanh(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(TanhIA)},
    {Table::otherIAMethods, 17, "ASinh(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(ASinhIA)},
    {Table::otherIAMethods, 18, "ACosh(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(ACoshIA)},
    {Table::otherIAMethods, 19, "ATanh(x As IAExtFloat) As IAExtFloat", NUMERANT_FN(ATanhIA)},
};

}  // namespace numerant
