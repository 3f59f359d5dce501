// ExtFloat module functions: conversions, absolute value, integer rounding,
// the in-place Equate/Add/Subtract/Multiply/Divide, square, rounding to a
// number of bits, pi, and the elementary functions (roots, logarithms,
// exponential, circular and hyperbolic functions and their inverses, powers).
//
// Every argument is tested before NTL sees it; a refused call raises one of
// the library's exceptions and returns its placeholder without making a
// result object.
#include "kernels.h"

#include <cmath>

namespace numerant {

namespace {

// ---- in-place arithmetic ------------------------------------------------------------------
enum class Op { Add, Sub, Mul, Div };

// z = x op y after the nil and finiteness tests; z may be x or y.
void applyInPlace(Obj z, const RR& x, const RR& y, Op op) {
  // Every refusal returns before z is touched, so a refused call leaves the target holding its old
  // value.
  if (op == Op::Div && NTL::IsZero(y)) {
    raise(kDivideByZero);
    return;
  }
  // Only Mul and Div are guarded. Add and Sub go straight to NTL.
  if ((op == Op::Mul && !productGuard(x, y)) || (op == Op::Div && !quotientGuard(x, y))) {
    raise(kOverflowOrUnderflow);
    return;
  }
  // The result goes to a temporary because x and y may be references into z's own data. Writing z
  // first would change an operand midway, as in Add(a, a, a).
  RR r;
  switch (op) {
    case Op::Add:
      NTL::add(r, x, y);
      break;
    case Op::Sub:
      NTL::sub(r, x, y);
      break;
    case Op::Mul:
      NTL::mul(r, x, y);
      break;
    case Op::Div:
      NTL::div(r, x, y);
      break;
  }
  rrData(z) = r;
}

// All three objects must be present. The target is never created here, only overwritten.
void inPlaceFF(Obj z, Obj x, Obj y, Op op) {
  if (!z || !x || !y) {
    raise(kHostNilObject);
    return;
  }
  applyInPlace(z, rrData(x), rrData(y), op);
}

void inPlaceFD(Obj z, Obj x, double y, Op op) {
  if (!z || !x) {
    raise(kHostNilObject);
    return;
  }
  // Nil is tested before finiteness, so a nil target with a NaN reports kHostNilObject only.
  if (!finiteOrRaise(y)) return;
  applyInPlace(z, rrData(x), exactDouble(y), op);
}

void inPlaceDF(Obj z, double x, Obj y, Op op) {
  if (!z || !y) {
    raise(kHostNilObject);
    return;
  }
  if (!finiteOrRaise(x)) return;
  applyInPlace(z, exactDouble(x), rrData(y), op);
}

void inPlaceDD(Obj z, double x, double y, Op op) {
  if (!z) {
    raise(kHostNilObject);
    return;
  }
  // Short-circuit: when x is refused, y is not tested, so only one exception is raised.
  if (!finiteOrRaise(x) || !finiteOrRaise(y)) return;
  applyInPlace(z, exactDouble(x), exactDouble(y), op);
}

// ---- one-argument functions ----------------------------------------------------------------
// Nil: the nil argument comes back and nothing is raised.
template <class F>
Obj unaryOrNil(Obj x, F compute) {
  // compute gets a reference into x's own value, so each function below reads the argument without
  // copying it.
  if (!x) return x;
  return compute(rrData(x));
}

// ---- powers -----------------------------------------------------------------------------------
const long kWholeProductLimit = 4096;

// x^n for a whole n > 0 by squaring, at enough extra bits that the result
// rounds to the precision in force as the plain product would.
RR powerBySquaring(const RR& x, const ZZ& n) {
  // The precision in force is captured before raising it, so the final rounding returns to the
  // caller's precision.
  const long p = RR::precision();
  RR r;
  {
    // NumBits(n) + 16 extra bits cover the roundings of the loop. With p = 150 and n = 5000 (13
    // bits), the loop runs at 179 bits.
    PrecisionScope raised(p + NTL::NumBits(n) + 16);
    RR base = x;
    NTL::set(r);
    const long bits = NTL::NumBits(n);
    // Left-to-right binary powering. For n = 5 (binary 101), r goes 1, then x, then x^2, then x^4,
    // then x^5.
    for (long i = bits - 1; i >= 0; --i) {
      NTL::mul(r, r, r);
      if (NTL::bit(n, i)) NTL::mul(r, r, base);
    }
  }
  RR out;
  // Rounding happens once, at the end, back to p bits.
  NTL::RoundToPrecision(out, r, p);
  return out;
}

// x^y once the nil tests are done and the Doubles converted. `placeholder` is
// returned after a refusal; `wholeByProducts` marks the form whose whole
// positive exponents are computed by products.
Obj powCore(const RR& x, const RR& y, Obj placeholder, bool wholeByProducts) {
  // Checks run in order: domain, exponent size, then result range. A result object is made only
  // after all of them pass.
  const bool xZero = NTL::IsZero(x), yZero = NTL::IsZero(y);
  // Domain.
  if (xZero && NTL::sign(y) <= 0) return raiseAndReturn(kBadArgument, placeholder);
  // A negative base needs an integer exponent, so (-8)^0.5 is refused rather than producing a
  // complex value.
  if (NTL::sign(x) < 0 && !isItIntegerRR(y)) return raiseAndReturn(kBadArgument, placeholder);
  // Range: y * Lg2(x) at most 2^28 in magnitude.
  const std::int64_t lx = Lg2(x);
  if (lx != 0) {
    if (Lg2(y) > 40) return raiseAndReturn(kOverflowOrUnderflow, placeholder);  // |y * Lg2(x)| >= 2^39
    RR t, l;
    // The Lg2 value is turned into an RR so the product with y cannot overflow a machine integer.
    NTL::conv(l, static_cast<long>(lx));
    NTL::mul(t, y, l);
    NTL::abs(t, t);
    if (t > static_cast<double>(kMagnitudeLimit)) return raiseAndReturn(kOverflowOrUnderflow, placeholder);
  }
  // Range of the result itself: y * log2|x| must stay inside the exponent
  // range (Lg2 understates log2 |x| for |x| < 1). |x| keeps all of x's bits:
  // a base made at a higher precision may round to 1 at this one while its
  // powers still leave the range. The logarithm is kept for the exponential
  // route.
  const long p = RR::precision();
  RR L;
  // L stays zero when the block below is skipped: zero x, zero y, or |x| = 1. The exponential
  // route relies on that zero.
  const RR ax = exactAbs(x);
  if (!xZero && !yZero && ax != 1.0) {
    // The extra 16 bits last only for this block. The scope restores p on exit, including on the
    // early returns.
    PrecisionScope raised(p + 16);
    NTL::log(L, ax);
    if (Lg2(y) + Lg2(L) > 40) return raiseAndReturn(kOverflowOrUnderflow, placeholder);
    RR w, ln2;
    NTL::mul(w, y, L);
    // Dividing by ln 2 turns y·ln|x| into y·log2|x|, the power of two the result would carry.
    NTL::log(ln2, RR(2.0));
    NTL::div(w, w, ln2);
    NTL::abs(w, w);
    if (w >= static_cast<double>(kMagnitudeLimit - 1)) return raiseAndReturn(kOverflowOrUnderflow, placeholder);
  }

  // A failed creation returns the null, with no exception from this function.
  Obj result = hostNewInstance("ExtFloat");
  if (!result) return result;
  RR& r = rrData(result);
  // x = 0 with y <= 0 was refused above, so this branch sees a nonzero base and gives exactly 1.
  if (yZero) {
    NTL::set(r);
    return result;
  }
  // Reached only for y > 0, so 0^y is exactly 0.
  if (xZero) {
    NTL::clear(r);
    return result;
  }
  // Only PowRR_D passes true. A whole positive exponent then skips the logarithm entirely.
  if (wholeByProducts && NTL::sign(y) > 0 && isItIntegerRR(y)) {
    ZZ n;
    NTL::conv(n, y);
    // Up to 4096, plain repeated products at the caller's precision are used. y = 3 gives acc =
    // x·x·x after three multiplications.
    if (n <= kWholeProductLimit) {
      RR acc;
      NTL::set(acc);
      long count = 0;
      // n <= 4096 here, so it fits in a long.
      NTL::conv(count, n);
      for (long i = count; i > 0; --i) NTL::mul(acc, acc, x);
      r = acc;
    } else {
      // Larger exponents go through powerBySquaring.
      r = powerBySquaring(x, n);
    }
    return result;
  }
  {
    // exp(y·ln|x|) at p + 16 bits. x = -1 with y = 3 gives e = 0 and r = 1, then the sign flip
    // gives -1.
    PrecisionScope raised(p + 16);
    RR e;
    NTL::mul(e, y, L);  // L = 0 when |x| = 1
    NTL::exp(r, e);
    // A negative base reaches here only with an integer y, so an odd y makes the result negative.
    if (NTL::sign(x) < 0 && !isItEvenIntegerRR(y)) NTL::negate(r, r);
  }
  return result;
}

}  // namespace

extern "C" {

// ---- conversions and rounding ---------------------------------------------------------------
Obj convRR_D(double x) {
  // A non-finite Double gives nil after finiteOrRaise raises.
  if (!finiteOrRaise(x)) return nullptr;
  RR v = fromDouble(x);
  return newRR([&](RR& r) { r = v; });
}

// Nil raises and returns 0.0, which is also what a zero value returns.
double convD_RR(Obj x) {
  if (!x) {
    raise(kHostNilObject);
    return 0.0;
  }
  const RR& v = rrData(x);
  // Zero is handled first because it lies below the lower bound and would otherwise be refused.
  if (NTL::IsZero(v)) return 0.0;
  RR lo, hi, a;
  // The bounds are decimal roundings of the smallest normal and largest Double. A magnitude like
  // 1e-310 or 1e309 raises instead of converting.
  NTL::conv(lo, "2.225e-308");
  NTL::conv(hi, "1.797e308");
  NTL::abs(a, v);
  if (a < lo || a > hi) {
    raise(kOverflowOrUnderflow);
    return 0.0;
  }
  double d = 0.0;
  NTL::conv(d, v);
  return d;
}

// Nonnegative values are copied as they are; negative ones are negated.
Obj AbsRR(Obj x) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  const RR& a = rrData(x);
  return newRR([&](RR& r) {
    if (NTL::sign(a) >= 0)
      r = a;
    else
      NTL::negate(r, a);
  });
}

// Toward zero: -2.7 gives -2, while FloorRR gives -3 and CeilRR gives -2.
Obj TruncRR(Obj x) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  const RR& a = rrData(x);
  return newRR([&](RR& r) { NTL::trunc(r, a); });
}

Obj RoundRR(Obj x) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  const RR& a = rrData(x);
  return newRR([&](RR& r) { NTL::round(r, a); });
}

Obj FloorRR(Obj x) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  const RR& a = rrData(x);
  return newRR([&](RR& r) { NTL::floor(r, a); });
}

Obj CeilRR(Obj x) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  const RR& a = rrData(x);
  return newRR([&](RR& r) { NTL::ceil(r, a); });
}

// ---- in place -----------------------------------------------------------------------------------
void myEquate(Obj z, Obj x) {
  // Both objects must exist. Only z's value changes.
  if (!z || !x) {
    raise(kHostNilObject);
    return;
  }
  RR v = rrData(x);  // mantissa and exponent unchanged
  rrData(z) = v;
}

void myEquateRR_D(Obj z, double x) {
  if (!z) {
    raise(kHostNilObject);
    return;
  }
  if (!finiteOrRaise(x)) return;
  // The Double goes in through exactDouble after the nil and finiteness tests.
  rrData(z) = exactDouble(x);
}

// Each wrapper computes z = x op y in argument order. mySubD_RR(z, 10, y) with y = 4 sets z to 6.
void myAdd(Obj z, Obj x, Obj y) { inPlaceFF(z, x, y, Op::Add); }
void myAddRR_D(Obj z, Obj x, double y) { inPlaceFD(z, x, y, Op::Add); }
void myAddD_RR(Obj z, double x, Obj y) { inPlaceDF(z, x, y, Op::Add); }
void myAddD_D(Obj z, double x, double y) { inPlaceDD(z, x, y, Op::Add); }
void mySub(Obj z, Obj x, Obj y) { inPlaceFF(z, x, y, Op::Sub); }
void mySubRR_D(Obj z, Obj x, double y) { inPlaceFD(z, x, y, Op::Sub); }
void mySubD_RR(Obj z, double x, Obj y) { inPlaceDF(z, x, y, Op::Sub); }
void mySubD_D(Obj z, double x, double y) { inPlaceDD(z, x, y, Op::Sub); }
void myMul(Obj z, Obj x, Obj y) { inPlaceFF(z, x, y, Op::Mul); }
void myMulRR_D(Obj z, Obj x, double y) { inPlaceFD(z, x, y, Op::Mul); }
void myMulD_RR(Obj z, double x, Obj y) { inPlaceDF(z, x, y, Op::Mul); }
void myMulD_D(Obj z, double x, double y) { inPlaceDD(z, x, y, Op::Mul); }
void myDiv(Obj z, Obj x, Obj y) { inPlaceFF(z, x, y, Op::Div); }
void myDivRR_D(Obj z, Obj x, double y) { inPlaceFD(z, x, y, Op::Div); }
void myDivD_RR(Obj z, double x, Obj y) { inPlaceDF(z, x, y, Op::Div); }
void myDivD_D(Obj z, double x, double y) { inPlaceDD(z, x, y, Op::Div); }

// ---- square, bits, pi -------------------------------------------------------------------------------
Obj SqrRR(Obj x) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  const RR& a = rrData(x);
  // Squaring is refused by the same guard as a product of a with itself, and the argument comes
  // back as the placeholder.
  if (!productGuard(a, a)) return raiseAndReturn(kOverflowOrUnderflow, x);
  return newRR([&](RR& r) { NTL::sqr(r, a); });
}

Obj myRoundToPrecision(Obj x, std::int32_t p) {
  // The precision range is tested before nil, so a bad p raises even with a nil x. A nil x with a
  // good p returns nil silently.
  if (p < 1 || p > kMaxPrecision) return raiseAndReturn(kOverflowOrUnderflow, x);
  if (!x) return nullptr;
  const RR& a = rrData(x);
  return newRR([&](RR& r) { NTL::RoundToPrecision(r, a, p); });
}

Obj PiRR() {
  // Computed at whatever precision is in force at the call.
  return newRR([](RR& r) { NTL::ComputePi(r); });
}

// ---- ExtFraction to ExtFloat ---------------------------------------------------------------------
Obj ConvToRR(Obj x) {
  // The ExtFraction's numerator and denominator are converted separately, then divided.
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  const fract& f = fractData(x);
  // A zero denominator yields 0 rather than raising.
  if (NTL::IsZero(f.den)) return newRR([](RR& r) { NTL::clear(r); });
  RR n, d;
  NTL::conv(n, f.num);
  NTL::conv(d, f.den);
  // This refusal returns nil, not the argument.
  if (!quotientGuard(n, d)) return raiseAndReturn(kOverflowOrUnderflow, nullptr);
  return newRR([&](RR& r) { NTL::div(r, n, d); });
}

// ---- elementary functions ------------------------------------------------------------------------
Obj SqrtRR(Obj x) {
  // Negative input raises kNegativeNumber, and the argument is returned as the placeholder.
  if (!x) return raiseAndReturn(kHostNilObject, x);
  const RR& a = rrData(x);
  if (NTL::sign(a) < 0) return raiseAndReturn(kNegativeNumber, x);
  return newRR([&](RR& r) { NTL::SqrRoot(r, a); });
}

// Zero and negatives raise. A nil argument returns nil with no exception.
Obj LogRR(Obj x) {
  return unaryOrNil(x, [&](const RR& a) {
    if (NTL::sign(a) <= 0) return raiseAndReturn(kNegativeOrZero, x);
    return newRR([&](RR& r) { NTL::log(r, a); });
  });
}

// Returns a Double, not an ExtFloat. A nil argument gives 0.0 without raising.
double Log2RR(Obj x) {
  if (!x) return 0.0;
  const RR& a = rrData(x);
  if (NTL::sign(a) <= 0) {
    raise(kNegativeOrZero);
    return 0.0;
  }
  return static_cast<double>(Lg2RR(a));
}

Obj ExpRR(Obj x) {
  return unaryOrNil(x, [&](const RR& a) {
    // Arguments whose Lg2 reaches 28 are refused before NTL::exp is called.
    if (Lg2(a) >= 28) return raiseAndReturn(kOverflowOrUnderflow, x);
    return newRR([&](RR& r) { NTL::exp(r, a); });
  });
}

// NTL's sine and cosine refuse |x| >= 2^1000 through their fatal path.
Obj SinRR(Obj x) {
  return unaryOrNil(x, [&](const RR& a) {
    // The bound keeps arguments away from the size NTL refuses, so a raise replaces a fatal stop.
    if (Lg2(a) > 1000) return raiseAndReturn(kBadArgument, x);
    return newRR([&](RR& r) { mySinRR(r, a); });
  });
}

Obj CosRR(Obj x) {
  return unaryOrNil(x, [&](const RR& a) {
    if (Lg2(a) > 1000) return raiseAndReturn(kBadArgument, x);
    return newRR([&](RR& r) { myCosRR(r, a); });
  });
}

// Cosine is computed first, so a zero denominator is caught before sine is evaluated.
Obj TanRR(Obj x) {
  return unaryOrNil(x, [&](const RR& a) {
    if (Lg2(a) > 1000) return raiseAndReturn(kBadArgument, x);
    RR c, s, q;
    myCosRR(c, a);
    if (NTL::IsZero(c)) return raiseAndReturn(kDivideByZero, x);  // a pole of the tangent
    mySinRR(s, a);
    if (!quotientGuard(s, c)) return raiseAndReturn(kOverflowOrUnderflow, x);
    NTL::div(q, s, c);
    // The quotient is already computed; the lambda only copies it into the new object.
    return newRR([&](RR& r) { r = q; });
  });
}

Obj ASinRR(Obj x) {
  return unaryOrNil(x, [&](const RR& a) {
    // The domain is closed: exactly -1 and 1 are accepted.
    if (a < -1.0 || a > 1.0) return raiseAndReturn(kBadArgument, x);
    return newRR([&](RR& r) { myArcsin(r, a); });
  });
}

Obj ACosRR(Obj x) {
  return unaryOrNil(x, [&](const RR& a) {
    if (a < -1.0 || a > 1.0) return raiseAndReturn(kBadArgument, x);
    return newRR([&](RR& r) { myArccos(r, a); });
  });
}

Obj ATanRR(Obj x) {
  // Arctangent is defined for every real, so there is no domain test.
  return unaryOrNil(x, [&](const RR& a) { return newRR([&](RR& r) { myArctan(r, a); }); });
}

Obj ATan2RR(Obj y, Obj x) {
  // If either operand is nil, x comes back with no exception. Both values are copied before
  // myATan2 runs.
  if (!y || !x) return x;
  RR yv = rrData(y), xv = rrData(x);
  return newRR([&](RR& r) { myATan2(r, yv, xv); });
}

Obj SinhRR(Obj x) {
  return unaryOrNil(x, [&](const RR& a) {
    // Same bound as ExpRR, since sinh, cosh and tanh are checked like the exponential.
    if (Lg2(a) >= 28) return raiseAndReturn(kOverflowOrUnderflow, x);
    return newRR([&](RR& r) { mySinhRR(r, a); });
  });
}

Obj CoshRR(Obj x) {
  return unaryOrNil(x, [&](const RR& a) {
    if (Lg2(a) >= 28) return raiseAndReturn(kOverflowOrUnderflow, x);
    return newRR([&](RR& r) { myCoshRR(r, a); });
  });
}

Obj TanhRR(Obj x) {
  return unaryOrNil(x, [&](const RR& a) {
    if (Lg2(a) >= 28) return raiseAndReturn(kOverflowOrUnderflow, x);
    return newRR([&](RR& r) { myTanhRR(r, a); });
  });
}

Obj ASinhRR(Obj x) {
  // Inverse hyperbolic sine accepts every real.
  return unaryOrNil(x, [&](const RR& a) { return newRR([&](RR& r) { myAsnhRR(r, a); }); });
}

Obj ACoshRR(Obj x) {
  return unaryOrNil(x, [&](const RR& a) {
    // 1 itself is accepted; anything below it raises.
    if (a < 1.0) return raiseAndReturn(kBadArgument, x);
    return newRR([&](RR& r) { myAcshRR(r, a); });
  });
}

Obj ATanhRR(Obj x) {
  return unaryOrNil(x, [&](const RR& a) {
    // The interval is open, so ±1 raise kBadArgument.
    if (a <= -1.0 || a >= 1.0) return raiseAndReturn(kBadArgument, x);
    return newRR([&](RR& r) { myAtnhRR(r, a); });
  });
}

Obj PowRR_RR(Obj x, Obj y) {
  // The base is the placeholder on refusal. Whole exponents here take the exponential route.
  if (!x || !y) return x;
  RR xv = rrData(x), yv = rrData(y);
  return powCore(xv, yv, x, false);
}

Obj PowRR_D(Obj x, double y) {
  // Only this form computes whole positive exponents by products, so Pow(x, 3.0) multiplies rather
  // than using exp and log.
  if (!x) return x;
  if (!finiteOrRaise(y)) return x;
  RR yv = fromDouble(y);
  RR xv = rrData(x);
  return powCore(xv, yv, x, true);
}

Obj PowD_RR(double x, Obj y) {
  // The ExtFloat exponent y serves as the placeholder, since the base is a Double.
  if (!y) return y;
  if (!finiteOrRaise(x)) return y;
  RR xv = fromDouble(x);
  RR yv = rrData(y);
  return powCore(xv, yv, y, false);
}

}  // extern "C"

// Binds the module functions to slots 14 to 61 of otherRRMethods, plus slot 5 of
// otherExtFractionMethods for ConvToRR.
static const Rows kExtFloatFunctionRows{
    {Table::otherRRMethods, 14, "ConvToExtFloat(x As Double) As ExtFloat", NUMERANT_FN(convRR_D)},
    {Table::otherRRMethods, 15, "ConvToDouble(x As ExtFloat) As Double", NUMERANT_FN(convD_RR)},
    {Table::otherRRMethods, 16, "Abs(x As ExtFloat) As ExtFloat", NUMERANT_FN(AbsRR)},
    {Table::otherRRMethods, 17, "Trunc(x As ExtFloat) As ExtFloat", NUMERANT_FN(TruncRR)},
    {Table::otherRRMethods, 18, "Round(x As ExtFloat) As ExtFloat", NUMERANT_FN(RoundRR)},
    {Table::otherRRMethods, 19, "Floor(x As ExtFloat) As ExtFloat", NUMERANT_FN(FloorRR)},
    {Table::otherRRMethods, 20, "Ceil(x As ExtFloat) As ExtFloat", NUMERANT_FN(CeilRR)},
    {Table::otherRRMethods, 21, "Equate(z As ExtFloat, x As ExtFloat)", NUMERANT_FN(myEquate)},
    {Table::otherRRMethods, 22, "Equate(z As ExtFloat, x As Double)", NUMERANT_FN(myEquateRR_D)},
    {Table::otherRRMethods, 23, "Add(z As ExtFloat, x As ExtFloat, y As ExtFloat)", NUMERANT_FN(myAdd)},
    {Table::otherRRMethods, 24, "Add(z As ExtFloat, x As ExtFloat, y As Double)", NUMERANT_FN(myAddRR_D)},
    {Table::otherRRMethods, 25, "Add(z As ExtFloat, x As Double, y As ExtFloat)", NUMERANT_FN(myAddD_RR)},
    {Table::otherRRMethods, 26, "Add(z As ExtFloat, x As Double, y As Double)", NUMERANT_FN(myAddD_D)},
    {Table::otherRRMethods, 27, "Subtract(z As ExtFloat, x As ExtFloat, y As ExtFloat)", NUMERANT_FN(mySub)},
    {Table::otherRRMethods, 28, "Subtract(z As ExtFloat, x As ExtFloat, y As Double)", NUMERANT_FN(mySubRR_D)},
    {Table::otherRRMethods, 29, "Subtract(z As ExtFloat, x As Double, y As ExtFloat)", NUMERANT_FN(mySubD_RR)},
    {Table::otherRRMethods, 30, "Subtract(z As ExtFloat, x As Double, y As Double)", NUMERANT_FN(mySubD_D)},
    {Table::otherRRMethods, 31, "Multiply(z As ExtFloat, x As ExtFloat, y As ExtFloat)", NUMERANT_FN(myMul)},
    {Table::otherRRMethods, 32, "Multiply(z As ExtFloat, x As ExtFloat, y As Double)", NUMERANT_FN(myMulRR_D)},
    {Table::otherRRMethods, 33, "Multiply(z As ExtFloat, x As Double, y As ExtFloat)", NUMERANT_FN(myMulD_RR)},
    {Table::otherRRMethods, 34, "Multiply(z As ExtFloat, x As Double, y As Double)", NUMERANT_FN(myMulD_D)},
    {Table::otherRRMethods, 35, "Divide(z As ExtFloat, x As ExtFloat, y As ExtFloat)", NUMERANT_FN(myDiv)},
    {Table::otherRRMethods, 36, "Divide(z As ExtFloat, x As ExtFloat, y As Double)", NUMERANT_FN(myDivRR_D)},
    {Table::otherRRMethods, 37, "Divide(z As ExtFloat, x As Double, y As ExtFloat)", NUMERANT_FN(myDivD_RR)},
    {Table::otherRRMethods, 38, "Divide(z As ExtFloat, x As Double, y As Double)", NUMERANT_FN(myDivD_D)},
    {Table::otherRRMethods, 39, "Sqr(x As ExtFloat) As ExtFloat", NUMERANT_FN(SqrRR)},
    {Table::otherRRMethods, 40, "Sqrt(x As ExtFloat) As ExtFloat", NUMERANT_FN(SqrtRR)},
    {Table::otherRRMethods, 41, "Log(x As ExtFloat) As ExtFloat", NUMERANT_FN(LogRR)},
    {Table::otherRRMethods, 42, "Lg2(x As ExtFloat) As Double", NUMERANT_FN(Log2RR)},
    {Table::otherRRMethods, 43, "Exp(x As ExtFloat) As ExtFloat", NUMERANT_FN(ExpRR)},
    {Table::otherRRMethods, 44, "Sin(x As ExtFloat) As ExtFloat", NUMERANT_FN(SinRR)},
    {Table::otherRRMethods, 45, "Cos(x As ExtFloat) As ExtFloat", NUMERANT_FN(CosRR)},
    {Table::otherRRMethods, 46, "Tan(x As ExtFloat) As ExtFloat", NUMERANT_FN(TanRR)},
    {Table::otherRRMethods, 47, "ASin(x As ExtFloat) As ExtFloat", NUMERANT_FN(ASinRR)},
    {Table::otherRRMethods, 48, "ACos(x As ExtFloat) As ExtFloat", NUMERANT_FN(ACosRR)},
    {Table::otherRRMethods, 49, "ATan(x As ExtFloat) As ExtFloat", NUMERANT_FN(ATanRR)},
    {Table::otherRRMethods, 50, "ATan2(y As ExtFloat, x As ExtFloat) As ExtFloat", NUMERANT_FN(ATan2RR)},
    {Table::otherRRMethods, 51, "Sinh(x As ExtFloat) As ExtFloat", NUMERANT_FN(SinhRR)},
    {Table::otherRRMethods, 52, "Cosh(x As ExtFloat) As ExtFloat", NUMERANT_FN(CoshRR)},
    {Table::otherRRMethods, 53, "Tanh(x As ExtFloat) As ExtFloat", NUMERANT_FN(TanhRR)},
    {Table::otherRRMethods, 54, "ASinh(x As ExtFloat) As ExtFloat", NUMERANT_FN(ASinhRR)},
    {Table::otherRRMethods, 55, "ACosh(x As ExtFloat) As ExtFloat", NUMERANT_FN(ACoshRR)},
    {Table::otherRRMethods, 56, "ATanh(x As ExtFloat) As ExtFloat", NUMERANT_FN(ATanhRR)},
    {Table::otherRRMethods, 57, "Pow(x As ExtFloat, y As ExtFloat) As ExtFloat", NUMERANT_FN(PowRR_RR)},
    {Table::otherRRMethods, 58, "Pow(x As ExtFloat, y As Double) As ExtFloat", NUMERANT_FN(PowRR_D)},
    {Table::otherRRMethods, 59, "Pow(x As Double, y As ExtFloat) As ExtFloat", NUMERANT_FN(PowD_RR)},
    {Table::otherRRMethods, 60, "RoundToPrecision(x As ExtFloat, p As Integer) As ExtFloat", NUMERANT_FN(myRoundToPrecision)},
    {Table::otherRRMethods, 61, "Pi() As ExtFloat", NUMERANT_FN(PiRR)},
    {Table::otherExtFractionMethods, 5, "ConvToExtFloat(x As ExtFraction) As ExtFloat", NUMERANT_FN(ConvToRR)},
};

}  // namespace numerant
