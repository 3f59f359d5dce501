// ExtFloat: the class's method table (constructors, arithmetic with ExtFloat,
// Double and ExtInteger operands, modulo into ExtInteger, comparisons).
#include "myTypedef.h"

namespace numerant {

namespace {

// Builds a fresh ExtInteger holding a mod b. If the object cannot be made, the null comes back and
// nothing is computed. With NTL::rem, -7 mod 3 gives 2 and 7 mod -3 gives -2.
Obj remainderOf(const ZZ& a, const ZZ& b) {
  Obj r = hostNewInstance("ExtInteger");
  if (!r) return r;
  // A zero divisor raises nothing: the remainder is a itself, so 5 mod 0 gives 5.
  if (NTL::IsZero(b))
    zzData(r) = a;
  else
    NTL::rem(zzData(r), a, b);  // floor division: 0 or the sign of b
  return r;
}

// Folds NTL::compare into exactly -1, 0 or 1, the values Operator_Compare hands back to the host.
int cmp(const RR& a, const RR& b) { return NTL::compare(a, b) < 0 ? -1 : (NTL::compare(a, b) > 0 ? 1 : 0); }

}  // namespace

extern "C" {

// Row 2: the number in the text; empty text is 0, text that is not a number raises.
void RRConstructor2(Obj self, const PluginString* s) {
  // A nil receiver is left alone without raising.
  if (!self) return;
  RR& v = rrData(self);
  // Clearing first means that empty text, and text refused below, both leave the value at 0.
  NTL::clear(v);
  std::string text = stringArg(s);
  if (text.empty()) return;
  // The text is checked before readDecimalRR sees it, so the parser only ever gets text that
  // passed verifyInputStringRR.
  if (!verifyInputStringRR(text.c_str())) {
    raise(kBadEntryNumber);
    return;
  }
  readDecimalRR(v, text.c_str());
}

// Row 3: D(x).
void RRConstructor3(Obj self, double x) {
  if (!self) return;
  RR& v = rrData(self);
  NTL::clear(v);
  // When finiteOrRaise refuses x, the value stays at the zero set just above.
  if (!finiteOrRaise(x)) return;
  convertDoubleToRR(v, x);
}

// A nil receiver gives nil back without raising, unlike NegateRR, which raises.
Obj RRToRR(Obj self) {
  if (!self) return nullptr;
  const RR& a = rrData(self);
  return newRR([&](RR& r) { r = a; });  // exact copy, no rounding
}

Obj NegateRR(Obj self) {
  // Nil raises kHostNilObject and still returns nil, so the host sees both the exception and an
  // empty result.
  if (!self) return raiseAndReturn(kHostNilObject, nullptr);
  const RR& a = rrData(self);
  return newRR([&](RR& r) { NTL::negate(r, a); });
}

// ---- ExtFloat operand -------------------------------------------------------------
Obj AddRR_RR(Obj self, Obj x) {
  // A nil receiver returns nil silently. A nil operand raises and hands back the receiver itself
  // rather than a new object.
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  const RR &a = rrData(self), &b = rrData(x);
  return newRR([&](RR& r) { NTL::add(r, a, b); });
}

Obj SubRR_RR(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  const RR &a = rrData(self), &b = rrData(x);
  return newRR([&](RR& r) { NTL::sub(r, a, b); });
}

Obj MulRR_RR(Obj self, Obj x) {
  // Unlike Add, Subtract and Divide, a nil receiver here also raises.
  if (!self) return raiseAndReturn(kHostNilObject, nullptr);
  if (!x) return raiseAndReturn(kHostNilObject, self);
  const RR &a = rrData(self), &b = rrData(x);
  // productGuard is consulted before NTL::mul, so a refused product creates no object and returns
  // the receiver.
  if (!productGuard(a, b)) return raiseAndReturn(kOverflowOrUnderflow, self);
  return newRR([&](RR& r) { NTL::mul(r, a, b); });
}

Obj DivRR_RR(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  const RR &a = rrData(self), &b = rrData(x);
  // The zero test comes before quotientGuard, so dividing by zero always reports kDivideByZero,
  // not overflow.
  if (NTL::IsZero(b)) return raiseAndReturn(kDivideByZero, self);
  if (!quotientGuard(a, b)) return raiseAndReturn(kOverflowOrUnderflow, self);
  return newRR([&](RR& r) { NTL::div(r, a, b); });
}

// ---- Double operand (D(x) first) ------------------------------------------------------
Obj AddRR_D(Obj self, double x) {
  // The Double is tested before the receiver's nil test, so a non-finite x raises even when self
  // is nil, and self is returned either way.
  if (!finiteOrRaise(x)) return self;
  RR d = fromDouble(x);
  if (!self) return nullptr;
  const RR& a = rrData(self);
  return newRR([&](RR& r) { NTL::add(r, a, d); });
}

Obj SubRR_D(Obj self, double x) {
  if (!finiteOrRaise(x)) return self;
  RR d = fromDouble(x);
  if (!self) return nullptr;
  const RR& a = rrData(self);
  return newRR([&](RR& r) { NTL::sub(r, a, d); });
}

// Operands are reversed for Operator_SubtractRight, giving x - self: self = 2 and x = 10 give 8.
Obj SubD_RR(Obj self, double x) {
  if (!finiteOrRaise(x)) return self;
  RR d = fromDouble(x);
  if (!self) return nullptr;
  const RR& a = rrData(self);
  return newRR([&](RR& r) { NTL::sub(r, d, a); });
}

Obj MulRR_D(Obj self, double x) {
  if (!finiteOrRaise(x)) return self;
  RR d = fromDouble(x);
  if (!self) return nullptr;
  const RR& a = rrData(self);
  if (!productGuard(a, d)) return raiseAndReturn(kOverflowOrUnderflow, self);
  return newRR([&](RR& r) { NTL::mul(r, a, d); });
}

Obj DivRR_D(Obj self, double x) {
  if (!finiteOrRaise(x)) return self;
  RR d = fromDouble(x);
  if (!self) return nullptr;
  // The zero test is on the Double itself, and -0.0 == 0.0 holds, so both signed zeros raise
  // kDivideByZero.
  if (x == 0.0) return raiseAndReturn(kDivideByZero, self);
  const RR& a = rrData(self);
  if (!quotientGuard(a, d)) return raiseAndReturn(kOverflowOrUnderflow, self);
  return newRR([&](RR& r) { NTL::div(r, a, d); });
}

// Computes x / self for Operator_DivideRight, so the zero test is on the receiver, not on x.
Obj DivD_RR(Obj self, double x) {
  if (!finiteOrRaise(x)) return self;
  RR d = fromDouble(x);
  if (!self) return nullptr;
  const RR& a = rrData(self);
  if (NTL::IsZero(a)) return raiseAndReturn(kDivideByZero, self);
  if (!quotientGuard(d, a)) return raiseAndReturn(kOverflowOrUnderflow, self);
  return newRR([&](RR& r) { NTL::div(r, d, a); });
}

// ---- ExtInteger operand ------------------------------------------------------------------
Obj AddRR_ZZ(Obj self, Obj x) {
  // The ExtInteger is turned into an RR through fromZZ before the sum. AddRight and MultiplyRight
  // reuse these functions because the operations commute.
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  RR n = fromZZ(zzData(x));
  const RR& a = rrData(self);
  return newRR([&](RR& r) { NTL::add(r, a, n); });
}

Obj SubRR_ZZ(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  RR n = fromZZ(zzData(x));
  const RR& a = rrData(self);
  return newRR([&](RR& r) { NTL::sub(r, a, n); });
}

// Reversed for SubtractRight: integer minus float. A receiver of 0.5 with x = 3 gives 2.5.
Obj SubZZ_RR(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  RR n = fromZZ(zzData(x));
  const RR& a = rrData(self);
  return newRR([&](RR& r) { NTL::sub(r, n, a); });
}

Obj MulRR_ZZ(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  RR n = fromZZ(zzData(x));
  const RR& a = rrData(self);
  if (!productGuard(a, n)) return raiseAndReturn(kOverflowOrUnderflow, self);
  return newRR([&](RR& r) { NTL::mul(r, a, n); });
}

Obj DivRR_ZZ(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  // The integer is tested for zero before any conversion work is done.
  if (NTL::IsZero(zzData(x))) return raiseAndReturn(kDivideByZero, self);
  RR n = fromZZ(zzData(x));
  const RR& a = rrData(self);
  if (!quotientGuard(a, n)) return raiseAndReturn(kOverflowOrUnderflow, self);
  return newRR([&](RR& r) { NTL::div(r, a, n); });
}

// Computes integer / self, so a zero receiver is the refused case.
Obj DivZZ_RR(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  const RR& a = rrData(self);
  if (NTL::IsZero(a)) return raiseAndReturn(kDivideByZero, self);
  RR n = fromZZ(zzData(x));
  if (!quotientGuard(n, a)) return raiseAndReturn(kOverflowOrUnderflow, self);
  return newRR([&](RR& r) { NTL::div(r, n, a); });
}

// ---- modulo: floor of both operands, remainder of floor division ------------------------------
Obj RR_mod_RR(Obj self, Obj x) {
  // Either operand nil raises and returns self, which is nil when the receiver is the nil one. The
  // result is a new ExtInteger, not an ExtFloat.
  if (!self || !x) return raiseAndReturn(kHostNilObject, self);
  ZZ a, b;
  NTL::conv(a, rrData(self));
  NTL::conv(b, rrData(x));
  return remainderOf(a, b);
}

// The Double is checked first. A nil receiver then raises and returns nil.
Obj RR_mod_D(Obj self, double x) {
  if (!finiteOrRaise(x)) return self;
  if (!self) return raiseAndReturn(kHostNilObject, nullptr);
  ZZ a, b;
  NTL::conv(a, rrData(self));
  NTL::conv(b, x);
  return remainderOf(a, b);
}

// The operands are swapped for ModuloRight: the Double is the dividend and the receiver is the
// divisor.
Obj D_mod_RR(Obj self, double x) {
  if (!finiteOrRaise(x)) return self;
  if (!self) return raiseAndReturn(kHostNilObject, nullptr);
  ZZ a, b;
  NTL::conv(a, x);
  NTL::conv(b, rrData(self));
  return remainderOf(a, b);
}

// ---- comparisons -----------------------------------------------------------------------------------
std::int32_t CompareRR_RR(Obj self, Obj x) {
  // A nil on either side compares as equal (0) without raising.
  if (!self || !x) return 0;
  return cmp(rrData(self), rrData(x));
}

std::int32_t CompareRR_D(Obj self, double x) {
  // A refused Double also yields 0, so the caller cannot tell it apart from equality except by the
  // raised exception.
  if (!finiteOrRaise(x)) return 0;
  RR d = fromDouble(x);
  if (!self) return 0;
  return cmp(rrData(self), d);
}

std::int32_t CompareRR_ZZ(Obj self, Obj x) {
  if (!self || !x) return 0;
  return cmp(rrData(self), fromZZ(zzData(x)));
}

}  // extern "C"

// Each row binds a host signature to a slot of RRMethods, slots 2 to 31. The Right forms of Add
// and Multiply share the plain functions, while SubtractRight, DivideRight and ModuloRight use the
// reversed-operand ones.
static const Rows kExtFloatRows{
    {Table::RRMethods, 2, "Constructor(inputString As String)", NUMERANT_FN(RRConstructor2)},
    {Table::RRMethods, 3, "Constructor(x As Double)", NUMERANT_FN(RRConstructor3)},
    {Table::RRMethods, 4, "Operator_Convert() As ExtFloat", NUMERANT_FN(RRToRR)},
    {Table::RRMethods, 5, "Operator_Negate() As ExtFloat", NUMERANT_FN(NegateRR)},
    {Table::RRMethods, 6, "Operator_Add(x As ExtFloat) As ExtFloat", NUMERANT_FN(AddRR_RR)},
    {Table::RRMethods, 7, "Operator_Subtract(x As ExtFloat) As ExtFloat", NUMERANT_FN(SubRR_RR)},
    {Table::RRMethods, 8, "Operator_Multiply(x As ExtFloat) As ExtFloat", NUMERANT_FN(MulRR_RR)},
    {Table::RRMethods, 9, "Operator_Divide(x As ExtFloat) As ExtFloat", NUMERANT_FN(DivRR_RR)},
    {Table::RRMethods, 10, "Operator_Add(x As Double) As ExtFloat", NUMERANT_FN(AddRR_D)},
    {Table::RRMethods, 11, "Operator_AddRight(x As Double) As ExtFloat", NUMERANT_FN(AddRR_D)},
    {Table::RRMethods, 12, "Operator_Subtract(x As Double) As ExtFloat", NUMERANT_FN(SubRR_D)},
    {Table::RRMethods, 13, "Operator_SubtractRight(x As Double) As ExtFloat", NUMERANT_FN(SubD_RR)},
    {Table::RRMethods, 14, "Operator_Multiply(x As Double) As ExtFloat", NUMERANT_FN(MulRR_D)},
    {Table::RRMethods, 15, "Operator_MultiplyRight(x As Double) As ExtFloat", NUMERANT_FN(MulRR_D)},
    {Table::RRMethods, 16, "Operator_Divide(x As Double) As ExtFloat", NUMERANT_FN(DivRR_D)},
    {Table::RRMethods, 17, "Operator_DivideRight(x As Double) As ExtFloat", NUMERANT_FN(DivD_RR)},
    {Table::RRMethods, 18, "Operator_Add(x As ExtInteger) As ExtFloat", NUMERANT_FN(AddRR_ZZ)},
    {Table::RRMethods, 19, "Operator_AddRight(x As ExtInteger) As ExtFloat", NUMERANT_FN(AddRR_ZZ)},
    {Table::RRMethods, 20, "Operator_Subtract(x As ExtInteger) As ExtFloat", NUMERANT_FN(SubRR_ZZ)},
    {Table::RRMethods, 21, "Operator_SubtractRight(x As ExtInteger) As ExtFloat", NUMERANT_FN(SubZZ_RR)},
    {Table::RRMethods, 22, "Operator_Multiply(x As ExtInteger) As ExtFloat", NUMERANT_FN(MulRR_ZZ)},
    {Table::RRMethods, 23, "Operator_MultiplyRight(x As ExtInteger) As ExtFloat", NUMERANT_FN(MulRR_ZZ)},
    {Table::RRMethods, 24, "Operator_Divide(x As ExtInteger) As ExtFloat", NUMERANT_FN(DivRR_ZZ)},
    {Table::RRMethods, 25, "Operator_DivideRight(x As ExtInteger) As ExtFloat", NUMERANT_FN(DivZZ_RR)},
    {Table::RRMethods, 26, "Operator_Modulo(x As ExtFloat) As ExtInteger", NUMERANT_FN(RR_mod_RR)},
    {Table::RRMethods, 27, "Operator_Modulo(x As Double) As ExtInteger", NUMERANT_FN(RR_mod_D)},
    {Table::RRMethods, 28, "Operator_ModuloRight(x As Double) As ExtInteger", NUMERANT_FN(D_mod_RR)},
    {Table::RRMethods, 29, "Operator_Compare(x As ExtFloat) As Integer", NUMERANT_FN(CompareRR_RR)},
    {Table::RRMethods, 30, "Operator_Compare(x As Double) As Integer", NUMERANT_FN(CompareRR_D)},
    {Table::RRMethods, 31, "Operator_Compare(x As ExtInteger) As Integer", NUMERANT_FN(CompareRR_ZZ)},
};

}  // namespace numerant
