// ExtFraction: the class's method table (constructors from integers and
// texts, arithmetic with ExtFraction, ExtInteger and Integer operands,
// powers, comparisons, the mixed and plain texts) and its module functions.
#include "numberKernels.h"

#include <algorithm>

namespace numerant {

namespace {

// Lifts an integer k to the fraction k/1, so Integer and ExtInteger operands go through the same
// arithmetic and comparison paths as ExtFraction operands; for example, whole(5) gives 5/1.
fract whole(const ZZ& k) {
  fract f;
  f.num = k;
  NTL::set(f.den);
  return f;
}

// The two-number constructors: the pair unreduced, the sign on the numerator.
void setPair(Obj self, const ZZ& num, const ZZ& den) {
  fract& f = fractData(self);
  // A zero denominator first resets self to 0/1, so the object still holds a valid value after the
  // raise.
  if (NTL::IsZero(den)) {
    NTL::clear(f.num);
    NTL::set(f.den);
    raise(kBadArgument);
    return;
  }
  // Negating both parts moves the sign onto the numerator and keeps the denominator positive,
  // which compareF relies on: 3/-4 becomes -3/4, and -2/-6 becomes 2/6, still unreduced.
  if (NTL::sign(den) < 0) {
    f.num = -num;
    f.den = -den;
  } else {
    f.num = num;
    f.den = den;
  }
}

// Selects both the kernel that apply runs and the size bounds that resultFits checks.
enum class Op { Add, Sub, Mul, Div };

// Runs the chosen kernel into a fresh fract and wraps it with newF; it checks nothing itself, so
// in this file it is reached only through applyOrRaise after the zero and size tests.
Obj apply(const fract& x, const fract& y, Op op) {
  fract r;
  switch (op) {
    case Op::Add:
      addF(r, x, y);
      break;
    case Op::Sub:
      subF(r, x, y);
      break;
    case Op::Mul:
      mulF(r, x, y);
      break;
    case Op::Div:
      divF(r, x, y);
      break;
  }
  return newF(r);
}

// Bits of the numerator and the denominator of x op y before cancelling, an
// upper bound of the result's sizes; and the greatest common divisors the
// kernel takes to cancel: sums cancel against both denominators, products
// and quotients crosswise.
bool resultFits(const fract& x, const fract& y, Op op) {
  // For a sum, (p/q) + (r/s) = (p*s + r*q)/(q*s), so the bounds are a+d and b+c bits; for example,
  // 3/4 + 5/7 has a=2, b=3, c=3, d=3, giving a numerator bound of max(5,6)+1 = 7 bits (the result
  // is 41, 6 bits) and a denominator bound of 6 bits (the result is 28, 5 bits).
  const std::int64_t a = bitsOf(x.num), b = bitsOf(x.den), c = bitsOf(y.num), d = bitsOf(y.den);
  switch (op) {
    case Op::Add:
    case Op::Sub:
      // The +1 covers the carry of adding two products; sums also need both denominators within
      // kGcdBits, because cancelling takes gcds against them.
      return sizeFits(std::max(a + d, b + c) + 1) && sizeFits(b + d) && b <= kGcdBits && d <= kGcdBits;
    case Op::Mul:
      return sizeFits(a + c) && sizeFits(b + d) && gcdFits(x.num, y.den) && gcdFits(x.den, y.num);
    case Op::Div:
      // Division multiplies by the reciprocal y.den/y.num, so the bounds are a+d over b+c, and the
      // gcd pairs are numerator with numerator and denominator with denominator.
      return sizeFits(a + d) && sizeFits(b + c) && gcdFits(x.num, y.num) && gcdFits(x.den, y.den);
  }
  // Reached only for a value outside the four enumerators; it refuses rather than computing.
  return false;
}

// x op y; a zero divisor, or a result beyond the magnitude limit, raises and
// returns `self`.
Obj applyOrRaise(Obj self, const fract& x, const fract& y, Op op) {
  // The zero divisor is tested before the size bounds, so 1/0 reports divide-by-zero and never
  // overflow; a zero y in Add, Sub or Mul goes on normally.
  if (op == Op::Div && NTL::IsZero(y.num)) return raiseAndReturn(kDivideByZero, self);
  if (!resultFits(x, y, op)) return raiseAndReturn(kOverflowOrUnderflow, self);
  return apply(x, y, op);
}

// The exponent bound, 1073741824; power tests |n| against it before narrowing n to a long.
const ZZ kExponentLimit = ZZ(1L << 30);

// self^n. Exponents of 2^30 or more in magnitude overflow, the base 1/1 apart.
Obj power(Obj self, const ZZ& n) {
  const fract& f = fractData(self);
  const bool zero = NTL::IsZero(f.num);
  // 0^0 is refused as a bad argument, and 0 to a negative power as a division by zero, before any
  // result is built.
  if (zero && NTL::IsZero(n)) return raiseAndReturn(kBadArgument, self);
  if (zero && NTL::sign(n) < 0) return raiseAndReturn(kDivideByZero, self);
  fract r;
  NTL::set(r.den);
  // Any nonzero base to the power 0 gives 1/1.
  if (NTL::IsZero(n)) {
    NTL::set(r.num);
    return newF(r);
  }
  // r.num is still a default ZZ, which is zero, and r.den was set to 1, so a zero base to a
  // positive power yields 0/1 for every exponent size.
  if (zero) return newF(r);  // 0/1
  // Only 1/1 is exempt from the exponent limit, because it is tested first; -1/1 is not, so
  // (-1)^(2^30) overflows.
  if (NTL::IsOne(f.num) && NTL::IsOne(f.den)) {
    NTL::set(r.num);
    return newF(r);
  }
  if (NTL::abs(n) >= kExponentLimit) return raiseAndReturn(kOverflowOrUnderflow, self);
  long k = 0;
  // |n| < 2^30 at this point, so the value fits k.
  NTL::conv(k, n);
  // Numerator and denominator of the power each stay within the magnitude limit.
  const long m = k < 0 ? -k : k;  // 64 bits: the negation of -2^31 fits
  // Both parts are tested with |k|, since a negative exponent raises the same magnitudes, only
  // with numerator and denominator in swapped places.
  if (!powerFits(f.num, m) || !powerFits(f.den, m)) return raiseAndReturn(kOverflowOrUnderflow, self);
  myPowF(r, f, k);
  return newF(r);
}

// The sign of x - y, which is the sign of x.num * y.den - y.num * x.den (both
// denominators are positive): no common factor needs cancelling for it.
int compareF(const fract& x, const fract& y) {
  // Cross products are exact at any size; for example, 1/3 against 2/5 compares 5 with 6, giving
  // -1.
  const long c = NTL::compare(x.num * y.den, y.num * x.den);
  // Folds NTL's result into -1, 0 or 1 for the host's Operator_Compare.
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The texts; a numerator or denominator too long to write raises and gives "".
PluginString* fractText(Obj self, std::string (*write)(const fract&)) {
  // A null self gives an empty text without raising.
  if (!self) return newHostString("");
  const fract& f = fractData(self);
  // Both parts are tested before any writing, so an oversized part produces no partial text.
  if (!textFits(f.num) || !textFits(f.den)) {
    raise(kOverflowOrUnderflow);
    return newHostString("");
  }
  return newHostString(write(f));
}

}  // namespace

extern "C" {

Obj ExtFractionNum(Obj self) {
  // Returns a new ExtInteger holding a copy of the numerator; a failed instance gives null, and a
  // null self leaves the new instance as created.
  Obj r = hostNewInstance("ExtInteger");
  if (r && self) zzData(r) = fractData(self).num;
  return r;
}

Obj ExtFractionDen(Obj self) {
  Obj r = hostNewInstance("ExtInteger");
  if (r && self) zzData(r) = fractData(self).den;
  return r;
}

PluginString* ExtFractionStr(Obj self) { return fractText(self, &FractToStr); }
PluginString* ExtFractionStr2(Obj self) { return fractText(self, &FractToStr2); }

// ---- constructors ----------------------------------------------------------------------------
void NewExtFraction(Obj self, Obj num, Obj den) {
  // A null self returns silently; a null operand raises and leaves self untouched.
  if (!self) return;
  if (!num || !den) {
    raise(kHostNilObject);
    return;
  }
  ZZ n = zzData(num), d = zzData(den);
  setPair(self, n, d);
}

void NewExtFractionZZ(Obj self, Obj x) {
  if (!self) return;
  if (!x) {
    raise(kHostNilObject);
    return;
  }
  // Replaces both parts, so the denominator becomes 1 whatever self held before.
  fractData(self) = whole(zzData(x));
}

void NewExtFractionLL(Obj self, std::int32_t num, std::int32_t den) {
  // Both 32-bit arguments are widened to long before becoming ZZ; a zero denominator is handled by
  // setPair.
  if (self) setPair(self, ZZ(static_cast<long>(num)), ZZ(static_cast<long>(den)));
}

void NewExtFractionL(Obj self, std::int32_t x) {
  if (self) fractData(self) = whole(ZZ(static_cast<long>(x)));
}

void NewExtFractionZZL(Obj self, Obj num, std::int32_t den) {
  if (!self) return;
  if (!num) {
    raise(kHostNilObject);
    return;
  }
  ZZ n = zzData(num);
  setPair(self, n, ZZ(static_cast<long>(den)));
}

void NewExtFractionLZZ(Obj self, std::int32_t num, Obj den) {
  if (!self) return;
  if (!den) {
    raise(kHostNilObject);
    return;
  }
  ZZ d = zzData(den);
  setPair(self, ZZ(static_cast<long>(num)), d);
}

// Empty text is 0/1; refused text raises ExtBadArgumentException and leaves 0/1.
void NewExtFractionS(Obj self, const PluginString* s) {
  if (!self) return;
  // Self is reset to 0/1 first, so every return below leaves a valid value: empty text, or text
  // cut to empty by a NUL, gives 0/1.
  fract& f = fractData(self);
  NTL::clear(f.num);
  NTL::set(f.den);
  std::string text = stringArg(s);
  const std::size_t nul = text.find('\0');  // a NUL ends the text
  if (nul != std::string::npos) text.resize(nul);
  if (text.empty()) return;
  fract read;
  // The text is parsed into a separate fract, so a refused text cannot leave a partial value in
  // self.
  if (!StrToFract(read, text)) {
    raise(kBadArgument);
    return;
  }
  f = read;
}

// ---- operators -------------------------------------------------------------------------------
Obj ExtFractionNegate(Obj self) {
  // A null self still returns a new 0/1 rather than null; the denominator is copied unchanged, so
  // it stays positive.
  fract r;
  NTL::set(r.den);
  if (self) {
    r.num = -fractData(self).num;
    r.den = fractData(self).den;
  }
  return newF(r);
}

Obj FAddF(Obj self, Obj y) {
  // A null operand returns self unchanged without raising, unlike the ExtInteger overloads such as
  // FSubZZ, which raise kHostNilObject.
  if (!self || !y) return self;
  return applyOrRaise(self, fractData(self), fractData(y), Op::Add);
}
Obj FAddL(Obj self, std::int32_t y) {
  if (!self) return self;
  // The table binds this to both Add and AddRight, since addition commutes.
  return applyOrRaise(self, fractData(self), whole(ZZ(static_cast<long>(y))), Op::Add);
}
Obj FSubF(Obj self, Obj y) {
  if (!self || !y) return self;
  return applyOrRaise(self, fractData(self), fractData(y), Op::Sub);
}
Obj FSubL(Obj self, std::int32_t y) {
  if (!self) return self;
  return applyOrRaise(self, fractData(self), whole(ZZ(static_cast<long>(y))), Op::Sub);
}
Obj FSubZZ(Obj self, Obj y) {
  if (!self) return self;
  if (!y) return raiseAndReturn(kHostNilObject, self);
  return applyOrRaise(self, fractData(self), whole(zzData(y)), Op::Sub);
}
Obj LSubF(Obj self, std::int32_t x) {
  if (!self) return self;
  // The operands are swapped here: x - self, for SubtractRight.
  return applyOrRaise(self, whole(ZZ(static_cast<long>(x))), fractData(self), Op::Sub);
}
Obj ZZSubF(Obj self, Obj x) {
  if (!self) return self;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  return applyOrRaise(self, whole(zzData(x)), fractData(self), Op::Sub);
}
Obj FMulF(Obj self, Obj y) {
  if (!self || !y) return self;
  return applyOrRaise(self, fractData(self), fractData(y), Op::Mul);
}
Obj FMulL(Obj self, std::int32_t y) {
  if (!self) return self;
  // The table binds this to both Multiply and MultiplyRight; FMulZZ is shared the same way.
  return applyOrRaise(self, fractData(self), whole(ZZ(static_cast<long>(y))), Op::Mul);
}
Obj FMulZZ(Obj self, Obj y) {
  if (!self) return self;
  if (!y) return raiseAndReturn(kHostNilObject, self);
  return applyOrRaise(self, fractData(self), whole(zzData(y)), Op::Mul);
}
Obj FDivF(Obj self, Obj y) {
  if (!self || !y) return self;
  return applyOrRaise(self, fractData(self), fractData(y), Op::Div);
}
Obj FDivL(Obj self, std::int32_t y) {
  if (!self) return self;
  return applyOrRaise(self, fractData(self), whole(ZZ(static_cast<long>(y))), Op::Div);
}
Obj LDivF(Obj self, std::int32_t x) {
  if (!self) return self;
  // Computes x / self, so a zero self is the divisor, and applyOrRaise raises divide-by-zero.
  return applyOrRaise(self, whole(ZZ(static_cast<long>(x))), fractData(self), Op::Div);
}
Obj FDivZZ(Obj self, Obj y) {
  if (!self) return self;
  if (!y) return raiseAndReturn(kHostNilObject, self);
  return applyOrRaise(self, fractData(self), whole(zzData(y)), Op::Div);
}
Obj ZZDivF(Obj self, Obj x) {
  if (!self) return self;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  return applyOrRaise(self, whole(zzData(x)), fractData(self), Op::Div);
}

Obj myPowFL(Obj self, std::int32_t x) {
  if (!self) return self;
  // The 32-bit exponent is widened and passed through the same refusals as an ExtInteger exponent.
  return power(self, ZZ(static_cast<long>(x)));
}
Obj myPowFZZ(Obj self, Obj x) {
  if (!self) return self;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  return power(self, zzData(x));
}

std::int32_t CompareFF(Obj self, Obj x) {
  // A null operand reads as "equal" (0) without raising; CompareFZZ raises on a null x but also
  // returns 0.
  if (!self || !x) return 0;
  return compareF(fractData(self), fractData(x));
}
std::int32_t CompareFL(Obj self, std::int32_t x) {
  if (!self) return 0;
  return compareF(fractData(self), whole(ZZ(static_cast<long>(x))));
}
std::int32_t CompareFZZ(Obj self, Obj x) {
  if (!self) return 0;
  if (!x) {
    raise(kHostNilObject);
    return 0;
  }
  return compareF(fractData(self), whole(zzData(x)));
}

// ---- module functions -------------------------------------------------------------------------
Obj AbsF(Obj x) {
  if (!x) return x;
  // Only the numerator needs abs, since the denominator is kept positive.
  fract r = fractData(x);
  NTL::abs(r.num, r.num);
  return newF(r);
}

Obj SqrF(Obj x) {
  if (!x) return x;
  const fract& f = fractData(x);
  // Squaring doubles each part's bit count; both are tested before sqrF runs.
  if (!sizeFits(2 * bitsOf(f.num)) || !sizeFits(2 * bitsOf(f.den))) return raiseAndReturn(kOverflowOrUnderflow, x);
  fract r;
  sqrF(r, f);
  return newF(r);
}

// The module Pow functions forward to the operator versions, so they share all refusals.
Obj PowFL(Obj x, std::int32_t y) { return myPowFL(x, y); }
Obj PowFZZ(Obj x, Obj y) { return myPowFZZ(x, y); }

}  // extern "C"

// Each row gives the host table, the entry's index, its host signature and the bound function; one
// function may serve several rows, such as ExtFractionStr for Str, ExtStr and the module Str.
static const Rows kExtFractionRows{
    {Table::ExtFractionMethods, 1, "Num() As ExtInteger", NUMERANT_FN(ExtFractionNum)},
    {Table::ExtFractionMethods, 2, "Den() As ExtInteger", NUMERANT_FN(ExtFractionDen)},
    {Table::ExtFractionMethods, 3, "Str() as String", NUMERANT_FN(ExtFractionStr)},
    {Table::ExtFractionMethods, 4, "Str2() as String", NUMERANT_FN(ExtFractionStr2)},
    {Table::ExtFractionMethods, 6, "Constructor(num As ExtInteger, den As ExtInteger)", NUMERANT_FN(NewExtFraction)},
    {Table::ExtFractionMethods, 7, "Constructor(x As ExtInteger)", NUMERANT_FN(NewExtFractionZZ)},
    {Table::ExtFractionMethods, 8, "Constructor(num As Integer, den As Integer)", NUMERANT_FN(NewExtFractionLL)},
    {Table::ExtFractionMethods, 9, "Constructor(x As Integer)", NUMERANT_FN(NewExtFractionL)},
    {Table::ExtFractionMethods, 10, "Constructor(num As ExtInteger, den As Integer)", NUMERANT_FN(NewExtFractionZZL)},
    {Table::ExtFractionMethods, 11, "Constructor(num As Integer, den As ExtInteger)", NUMERANT_FN(NewExtFractionLZZ)},
    {Table::ExtFractionMethods, 12, "Constructor(inputString As String)", NUMERANT_FN(NewExtFractionS)},
    {Table::ExtFractionMethods, 13, "Operator_Negate() As ExtFraction", NUMERANT_FN(ExtFractionNegate)},
    {Table::ExtFractionMethods, 14, "Operator_Add(y As ExtFraction) As ExtFraction", NUMERANT_FN(FAddF)},
    {Table::ExtFractionMethods, 15, "Operator_Add(y As Integer) As ExtFraction", NUMERANT_FN(FAddL)},
    {Table::ExtFractionMethods, 16, "Operator_AddRight(x As Integer) As ExtFraction", NUMERANT_FN(FAddL)},
    {Table::ExtFractionMethods, 17, "Operator_Subtract(y As ExtFraction) As ExtFraction", NUMERANT_FN(FSubF)},
    {Table::ExtFractionMethods, 18, "Operator_Subtract(y As Integer) As ExtFraction", NUMERANT_FN(FSubL)},
    {Table::ExtFractionMethods, 19, "Operator_Subtract(y As ExtInteger) As ExtFraction", NUMERANT_FN(FSubZZ)},
    {Table::ExtFractionMethods, 20, "Operator_SubtractRight(x As Integer) As ExtFraction", NUMERANT_FN(LSubF)},
    {Table::ExtFractionMethods, 21, "Operator_SubtractRight(x As ExtInteger) As ExtFraction", NUMERANT_FN(ZZSubF)},
    {Table::ExtFractionMethods, 22, "Operator_Multiply(y As ExtFraction) As ExtFraction", NUMERANT_FN(FMulF)},
    {Table::ExtFractionMethods, 23, "Operator_Multiply(y As Integer) As ExtFraction", NUMERANT_FN(FMulL)},
    {Table::ExtFractionMethods, 24, "Operator_MultiplyRight(x As Integer) As ExtFraction", NUMERANT_FN(FMulL)},
    {Table::ExtFractionMethods, 25, "Operator_Multiply(y As ExtInteger) As ExtFraction", NUMERANT_FN(FMulZZ)},
    {Table::ExtFractionMethods, 26, "Operator_MultiplyRight(x As ExtInteger) As ExtFraction", NUMERANT_FN(FMulZZ)},
    {Table::ExtFractionMethods, 27, "Operator_Divide(y As ExtFraction) As ExtFraction", NUMERANT_FN(FDivF)},
    {Table::ExtFractionMethods, 28, "Operator_Divide(y As Integer) As ExtFraction", NUMERANT_FN(FDivL)},
    {Table::ExtFractionMethods, 29, "Operator_DivideRight(x As Integer) As ExtFraction", NUMERANT_FN(LDivF)},
    {Table::ExtFractionMethods, 30, "Operator_Divide(y As ExtInteger) As ExtFraction", NUMERANT_FN(FDivZZ)},
    {Table::ExtFractionMethods, 31, "Operator_DivideRight(x As ExtInteger) As ExtFraction", NUMERANT_FN(ZZDivF)},
    {Table::ExtFractionMethods, 32, "Operator_Power(x As Integer) As ExtFraction", NUMERANT_FN(myPowFL)},
    {Table::ExtFractionMethods, 33, "Operator_Power(x As ExtInteger) As ExtFraction", NUMERANT_FN(myPowFZZ)},
    {Table::ExtFractionMethods, 34, "Operator_Compare(x As ExtFraction) As Integer", NUMERANT_FN(CompareFF)},
    {Table::ExtFractionMethods, 35, "Operator_Compare(x As Integer) As Integer", NUMERANT_FN(CompareFL)},
    {Table::ExtFractionMethods, 36, "Operator_Compare(x As ExtInteger) As Integer", NUMERANT_FN(CompareFZZ)},
    {Table::otherExtFractionMethods, 1, "ExtStr(x As ExtFraction) As String", NUMERANT_FN(ExtFractionStr)},
    {Table::otherExtFractionMethods, 2, "ExtStr2(x As ExtFraction) As String", NUMERANT_FN(ExtFractionStr2)},
    {Table::otherExtFractionMethods, 3, "Str(x As ExtFraction) As String", NUMERANT_FN(ExtFractionStr)},
    {Table::otherExtFractionMethods, 4, "Str2(x As ExtFraction) As String", NUMERANT_FN(ExtFractionStr2)},
    {Table::otherExtFractionMethods, 6, "Abs(x As ExtFraction) As ExtFraction", NUMERANT_FN(AbsF)},
    {Table::otherExtFractionMethods, 7, "Sqr(x As ExtFraction) As ExtFraction", NUMERANT_FN(SqrF)},
    {Table::otherExtFractionMethods, 8, "Pow(x As ExtFraction, y As Integer) As ExtFraction", NUMERANT_FN(PowFL)},
    {Table::otherExtFractionMethods, 9, "Pow(x As ExtFraction, y As ExtInteger) As ExtFraction", NUMERANT_FN(PowFZZ)},
};

}  // namespace numerant
