// ExtInteger: the class's method table (text and Double constructors,
// arithmetic with ExtInteger and Double operands, floor division and modulo
// with the sign of the divisor, comparisons).
#include "numberKernels.h"

namespace numerant {

namespace {

// Folds a compare result into -1, 0 or 1.
int sign3(long c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

// a mod b with the sign of b; b = 0 leaves a.
ZZ modOrSelf(const ZZ& a, const ZZ& b) {
  // NTL::rem gives the remainder with the divisor's sign: -7 mod 3 is 2, and 7 mod -3 is -2.
  if (NTL::IsZero(b)) return a;
  ZZ r;
  NTL::rem(r, a, b);
  return r;
}

}  // namespace

extern "C" {

// Row 2: the text's value; empty text is 0; refused text raises and leaves 0.
void ZZConstructor2(Obj self, const PluginString* s) {
  if (!self) return;
  ZZ& v = zzData(self);
  // Cleared first so empty text gives 0.
  NTL::clear(v);
  std::string text = stringArg(s);
  if (text.empty()) return;
  if (!ConvZZ_S(v, text.c_str())) {
    // Cleared again so a refused text leaves 0, whatever the parse wrote.
    NTL::clear(v);
    raise(kBadEntryNumber);
  }
}

// Row 3: floor(x).
void ZZConstructor3(Obj self, double x) {
  if (!self) return;
  ZZ& v = zzData(self);
  // Cleared first so a Double that floorOrRaise refuses leaves 0.
  NTL::clear(v);
  ZZ f;
  if (!floorOrRaise(x, f)) return;
  v = f;
}

// Operator_Convert returns a new copy; a null self gives null.
Obj ZZToZZ(Obj self) { return self ? newZZ(zzData(self)) : nullptr; }

Obj NegateZZ(Obj self) {
  if (!self) return raiseAndReturn(kHostNilObject, nullptr);
  return newZZ(-zzData(self));
}

Obj AddZZ_ZZ(Obj self, Obj x) {
  if (!self) return self;
  // A null self returns null without raising; a null x raises and also returns null.
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  return newZZ(zzData(self) + zzData(x));
}

Obj SubZZ_ZZ(Obj self, Obj x) {
  if (!self) return self;
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  return newZZ(zzData(self) - zzData(x));
}

Obj MulZZ_ZZ(Obj self, Obj x) {
  if (!self) return self;
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  // A product has at most the sum of the operands' bit counts; that bound is tested before
  // multiplying.
  if (!sizeFits(bitsOf(zzData(self)) + bitsOf(zzData(x)))) return raiseAndReturn(kOverflowOrUnderflow, self);
  return newZZ(zzData(self) * zzData(x));
}

Obj DivZZ_ZZ(Obj self, Obj x) {
  if (!self) return self;
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  if (NTL::IsZero(zzData(x))) return raiseAndReturn(kDivideByZero, self);
  // ZZ's operator/ floors: -7 / 2 gives -4.
  return newZZ(zzData(self) / zzData(x));
}

// Rows 10 and 11: self + trunc32(x).
Obj AddZZ_D(Obj self, double x) {
  if (!self) return self;
  long k = 0;
  // When trunc32OrRaise refuses x, self itself is returned and no new object is made.
  if (!trunc32OrRaise(x, k)) return self;
  return newZZ(zzData(self) + k);
}

Obj SubZZ_D(Obj self, double x) {
  if (!self) return self;
  long k = 0;
  if (!trunc32OrRaise(x, k)) return self;
  return newZZ(zzData(self) - k);
}

Obj SubD_ZZ(Obj self, double x) {
  if (!self) return self;
  long k = 0;
  if (!trunc32OrRaise(x, k)) return self;
  return newZZ(k - zzData(self));
}

// Rows 14 and 15.
Obj MulZZ_D(Obj self, double x) {
  if (!self) return self;
  long k = 0;
  if (!trunc32OrRaise(x, k)) return self;
  // The product bound is tested the same way as in MulZZ_ZZ, using k's bit count.
  if (!sizeFits(bitsOf(zzData(self)) + bitsOf(ZZ(k)))) return raiseAndReturn(kOverflowOrUnderflow, self);
  return newZZ(zzData(self) * k);
}

Obj DivZZ_D(Obj self, double x) {
  if (!self) return self;
  long k = 0;
  if (!trunc32OrRaise(x, k)) return self;
  if (k == 0) return raiseAndReturn(kDivideByZero, self);
  ZZ q;
  // NTL::div floors, as operator/ does.
  NTL::div(q, zzData(self), ZZ(k));
  return newZZ(q);
}

// floor(floor(x) / self).
Obj DivD_ZZ(Obj self, double x) {
  if (!self) return self;
  ZZ f;
  if (!floorOrRaise(x, f)) return self;
  // x is converted first, so a refused x is reported before a zero self.
  if (NTL::IsZero(zzData(self))) return raiseAndReturn(kDivideByZero, self);
  return newZZ(f / zzData(self));
}

Obj ZZ_mod_ZZ(Obj self, Obj x) {
  // Every modulo overload raises and returns null on a null operand.
  if (!self || !x) return raiseAndReturn(kHostNilObject, nullptr);
  return newZZ(modOrSelf(zzData(self), zzData(x)));
}

Obj ZZ_mod_RR(Obj self, Obj x) {
  if (!self || !x) return raiseAndReturn(kHostNilObject, nullptr);
  ZZ f;
  NTL::conv(f, rrData(x));  // floor of the exact value
  return newZZ(modOrSelf(zzData(self), f));
}

Obj RR_mod_ZZ(Obj self, Obj x) {
  if (!self || !x) return raiseAndReturn(kHostNilObject, nullptr);
  ZZ f;
  NTL::conv(f, rrData(x));
  // The operands are reversed: floor(x) mod self.
  return newZZ(modOrSelf(f, zzData(self)));
}

Obj ZZ_mod_D(Obj self, double x) {
  if (!self) return raiseAndReturn(kHostNilObject, nullptr);
  ZZ f;
  // A refused x returns null, not self.
  if (!floorOrRaise(x, f)) return nullptr;
  return newZZ(modOrSelf(zzData(self), f));
}

Obj D_mod_ZZ(Obj self, double x) {
  if (!self) return raiseAndReturn(kHostNilObject, nullptr);
  ZZ f;
  if (!floorOrRaise(x, f)) return nullptr;
  return newZZ(modOrSelf(f, zzData(self)));
}

std::int32_t CompareZZ_ZZ(Obj self, Obj x) {
  if (!self || !x) return 0;
  return sign3(NTL::compare(zzData(self), zzData(x)));
}

std::int32_t CompareZZ_D(Obj self, double x) {
  if (!self) return 0;
  ZZ f;
  // A refused x compares as 0.
  if (!floorOrRaise(x, f)) return 0;
  return sign3(NTL::compare(zzData(self), f));
}

}  // extern "C"

// Rows of the ExtInteger class table; AddZZ_D and MulZZ_D each serve both the left and the right
// form.
static const Rows kExtIntegerRows{
    {Table::ZZMethods, 2, "Constructor(inputString As String)", NUMERANT_FN(ZZConstructor2)},
    {Table::ZZMethods, 3, "Constructor(x As Double)", NUMERANT_FN(ZZConstructor3)},
    {Table::ZZMethods, 4, "Operator_Convert() As ExtInteger", NUMERANT_FN(ZZToZZ)},
    {Table::ZZMethods, 5, "Operator_Negate() As ExtInteger", NUMERANT_FN(NegateZZ)},
    {Table::ZZMethods, 6, "Operator_Add(x As ExtInteger) As ExtInteger", NUMERANT_FN(AddZZ_ZZ)},
    {Table::ZZMethods, 7, "Operator_Subtract(x As ExtInteger) As ExtInteger", NUMERANT_FN(SubZZ_ZZ)},
    {Table::ZZMethods, 8, "Operator_Multiply(x As ExtInteger) As ExtInteger", NUMERANT_FN(MulZZ_ZZ)},
    {Table::ZZMethods, 9, "Operator_Divide(x As ExtInteger) As ExtInteger", NUMERANT_FN(DivZZ_ZZ)},
    {Table::ZZMethods, 10, "Operator_Add(x As Double) As ExtInteger", NUMERANT_FN(AddZZ_D)},
    {Table::ZZMethods, 11, "Operator_AddRight(x As Double) As ExtInteger", NUMERANT_FN(AddZZ_D)},
    {Table::ZZMethods, 12, "Operator_Subtract(x As Double) As ExtInteger", NUMERANT_FN(SubZZ_D)},
    {Table::ZZMethods, 13, "Operator_SubtractRight(x As Double) As ExtInteger", NUMERANT_FN(SubD_ZZ)},
    {Table::ZZMethods, 14, "Operator_Multiply(x As Double) As ExtInteger", NUMERANT_FN(MulZZ_D)},
    {Table::ZZMethods, 15, "Operator_MultiplyRight(x As Double) As ExtInteger", NUMERANT_FN(MulZZ_D)},
    {Table::ZZMethods, 16, "Operator_Divide(x As Double) As ExtInteger", NUMERANT_FN(DivZZ_D)},
    {Table::ZZMethods, 17, "Operator_DivideRight(x As Double) As ExtInteger", NUMERANT_FN(DivD_ZZ)},
    {Table::ZZMethods, 18, "Operator_Modulo(x As ExtInteger) As ExtInteger", NUMERANT_FN(ZZ_mod_ZZ)},
    {Table::ZZMethods, 19, "Operator_Modulo(x As ExtFloat) As ExtInteger", NUMERANT_FN(ZZ_mod_RR)},
    {Table::ZZMethods, 20, "Operator_ModuloRight(x As ExtFloat) As ExtInteger", NUMERANT_FN(RR_mod_ZZ)},
    {Table::ZZMethods, 21, "Operator_Modulo(x As Double) As ExtInteger", NUMERANT_FN(ZZ_mod_D)},
    {Table::ZZMethods, 22, "Operator_ModuloRight(x As Double) As ExtInteger", NUMERANT_FN(D_mod_ZZ)},
    {Table::ZZMethods, 23, "Operator_Compare(x As ExtInteger) As Integer", NUMERANT_FN(CompareZZ_ZZ)},
    {Table::ZZMethods, 24, "Operator_Compare(x As Double) As Integer", NUMERANT_FN(CompareZZ_D)},
};

}  // namespace numerant
