// ExtComplex: the class's method table (constructors, parts, conjugate,
// arithmetic with ExtComplex, ExtFloat, ExtInteger and Double operands,
// comparison) and its text form.
#include "kernels.h"

#include <cstring>

namespace numerant {

namespace {

// True only when both parts are exactly zero; the complex and right-hand divisions use it to raise
// kDivideByZero before any guard or division runs.
bool isZero(const Complex& z) { return NTL::IsZero(z.re) && NTL::IsZero(z.im); }

// ---- operations with a real operand r -------------------------------------------------
Obj addReal(Obj self, const RR& r) {
  // Adds r to the real part only and copies the imaginary part, so (3 + 4i) + 2 gives 5 + 4i; the
  // AddRight rows reuse it because the sum does not depend on side.
  const Complex& s = cxData(self);
  return newCx([&](Complex& z) {
    NTL::add(z.re, s.re, r);
    z.im = s.im;  // copied bit for bit
  });
}

Obj subReal(Obj self, const RR& r) {
  const Complex& s = cxData(self);
  return newCx([&](Complex& z) {
    NTL::sub(z.re, s.re, r);
    z.im = s.im;
  });
}

// Computes r − self rather than self − r, so both parts change: 2 − (3 + 4i) gives −1 − 4i; the
// SubtractRight rows call it.
Obj realSub(Obj self, const RR& r) {
  const Complex& s = cxData(self);
  return newCx([&](Complex& z) {
    NTL::sub(z.re, r, s.re);
    NTL::negate(z.im, s.im);
  });
}

Obj mulReal(Obj self, const RR& r) {
  const Complex& s = cxData(self);
  // Both parts are scaled by r, so both part products are checked first; if productGuard refuses
  // either, nothing is built and self comes back as the placeholder with kOverflowOrUnderflow
  // raised.
  if (!productGuard(s.re, r) || !productGuard(s.im, r)) return raiseAndReturn(kOverflowOrUnderflow, self);
  return newCx([&](Complex& z) {
    NTL::mul(z.re, s.re, r);
    NTL::mul(z.im, s.im, r);
  });
}

// r has been tested for zero by the caller, as each row's order requires.
Obj divReal(Obj self, const RR& r) {
  const Complex& s = cxData(self);
  // Both part quotients are checked before dividing, with the same refusal path as mulReal.
  if (!quotientGuard(s.re, r) || !quotientGuard(s.im, r)) return raiseAndReturn(kOverflowOrUnderflow, self);
  return newCx([&](Complex& z) {
    NTL::div(z.re, s.re, r);
    NTL::div(z.im, s.im, r);
  });
}

// r / self = r (a - bi) / (a^2 + b^2); self has been tested for zero.
Obj realDiv(Obj self, const RR& r) {
  const Complex& s = cxData(self);
  const RR &a = s.re, &b = s.im;
  // Guards r·a and r·b, which the scaled numerator stands for, and a² and b², which make up the
  // denominator.
  if (!productGuard(r, a) || !productGuard(r, b) || !productGuard(a, a) || !productGuard(b, b))
    return raiseAndReturn(kOverflowOrUnderflow, self);
  // t = r / n is computed once and then scales a and −b; for r = 2 and self = 1 + i, n = 2, t = 1
  // and the result is 1 − i.
  RR bb, aa, n, t, nb;
  NTL::mul(bb, b, b);
  NTL::mul(aa, a, a);
  NTL::add(n, aa, bb);
  NTL::div(t, r, n);
  NTL::negate(nb, b);
  return newCx([&](Complex& z) {
    NTL::mul(z.re, a, t);
    NTL::mul(z.im, nb, t);
  });
}

// The operators divide without a guard of their own: their operand guards come first.
bool plainQuotient(RR& r, const RR& x, const RR& y) {
  // Returns true unconditionally, so divParts sees every one of its divisions as accepted.
  NTL::div(r, x, y);
  return true;
}

int cmp(const RR& a, const RR& b) {
  // NTL::compare's result is clamped to −1, 0 or 1 so CompareCC can return it directly.
  long c = NTL::compare(a, b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Reads one part of the text constructor; a refused part raises and stays 0.
void readPart(RR& part, const std::string& text) {
  if (!verifyInputStringRR(text.c_str())) {
    raise(kBadEntryNumber);
    return;
  }
  // Parsing runs only after the text has passed verifyInputStringRR.
  readDecimalRR(part, text.c_str());
}

}  // namespace

extern "C" {

// Row 2: "re,im"; the comma is the only separator, and a missing imaginary
// text reads as "0".
void ComplexConstructor2(Obj self, const PluginString* s) {
  // A null self returns silently, without raising.
  if (!self) return;
  Complex& z = cxData(self);
  // Both parts are cleared first, so empty text, or any part refused by readPart, leaves that part
  // at 0.
  NTL::clear(z.re);
  NTL::clear(z.im);
  std::string text = stringArg(s);
  if (text.empty()) return;
  // Each part is read up to its first NUL.
  const std::size_t comma = text.find(',');
  // With no comma, substr(0, npos) takes the whole text as the real part: "1.5,-2" splits into
  // "1.5" and "-2", while "3" gives real "3" and imaginary "0".
  const std::string reText = text.substr(0, comma);
  const std::string imText = comma == std::string::npos ? std::string("0") : text.substr(comma + 1);
  // The parts are read independently, so a refused real part still lets the imaginary part be
  // read.
  readPart(z.re, reText.c_str());
  readPart(z.im, imText.c_str());
}

void FFToC(Obj self, Obj xRe, Obj xIm) {
  // A null self returns silently; a null part raises kHostNilObject and leaves both parts of self
  // as they were.
  if (!self) return;
  Complex& z = cxData(self);
  if (!xRe || !xIm) {
    raise(kHostNilObject);
    return;
  }
  z.re = rrData(xRe);
  z.im = rrData(xIm);
}

void DDToC(Obj self, double xRe, double xIm) {
  if (!self) return;
  Complex& z = cxData(self);
  // The || stops at the first refused value, so a non-finite xRe leaves xIm unchecked; on refusal
  // self keeps its previous parts.
  if (!finiteOrRaise(xRe) || !finiteOrRaise(xIm)) return;
  convertDoubleToRR(z.re, xRe);
  convertDoubleToRR(z.im, xIm);
}

Obj RealPart(Obj self) {
  // A null self raises kHostNilObject and returns nullptr; otherwise a new ExtFloat holds a copy
  // of the real part.
  if (!self) return raiseAndReturn(kHostNilObject, nullptr);
  const Complex& s = cxData(self);
  return newRR([&](RR& r) { r = s.re; });
}

Obj ImagPart(Obj self) {
  // Same path as RealPart, copying the imaginary part instead.
  if (!self) return raiseAndReturn(kHostNilObject, nullptr);
  const Complex& s = cxData(self);
  return newRR([&](RR& r) { r = s.im; });
}

Obj Conjugate(Obj self) {
  // Keeps the real part and negates the imaginary part: 3 + 4i gives 3 − 4i.
  if (!self) return raiseAndReturn(kHostNilObject, nullptr);
  const Complex& s = cxData(self);
  return newCx([&](Complex& z) {
    z.re = s.re;
    NTL::negate(z.im, s.im);
  });
}

// ---- ExtComplex operand ----------------------------------------------------------------
Obj AddC_C(Obj self, Obj x) {
  // In every operator a null self returns nullptr without raising, while a null x raises
  // kHostNilObject and returns self as the placeholder.
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  const Complex &s = cxData(self), &o = cxData(x);
  return newCx([&](Complex& z) {
    NTL::add(z.re, s.re, o.re);
    NTL::add(z.im, s.im, o.im);
  });
}

Obj SubC_C(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  const Complex &s = cxData(self), &o = cxData(x);
  return newCx([&](Complex& z) {
    NTL::sub(z.re, s.re, o.re);
    NTL::sub(z.im, s.im, o.im);
  });
}

Obj MulC_C(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  const Complex &s = cxData(self), &o = cxData(x);
  const RR &a = s.re, &b = s.im, &c = o.re, &d = o.im;
  // The four cross products a·c, a·d, b·c and b·d are the terms of (a + bi)(c + di), so all four
  // are guarded before mulParts runs.
  if (!productGuard(a, c) || !productGuard(a, d) || !productGuard(b, c) || !productGuard(b, d))
    return raiseAndReturn(kOverflowOrUnderflow, self);
  return newCx([&](Complex& z) { mulParts(z.re, z.im, a, b, c, d); });
}

Obj DivC_C(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  const Complex &s = cxData(self), &o = cxData(x);
  // The zero test comes before the guards, so dividing by 0 + 0i raises kDivideByZero rather than
  // an overflow.
  if (isZero(o)) return raiseAndReturn(kDivideByZero, self);
  const RR &a = s.re, &b = s.im, &c = o.re, &d = o.im;
  // Besides the cross products, c² and d² are guarded as the terms of the denominator c² + d².
  if (!productGuard(a, c) || !productGuard(a, d) || !productGuard(b, c) || !productGuard(b, d) ||
      !productGuard(c, c) || !productGuard(d, d))
    return raiseAndReturn(kOverflowOrUnderflow, self);
  RR re, im;
  // The quotient is computed into locals, so the result object is made only after divParts
  // returns.
  divParts(re, im, a, b, c, d, &plainQuotient);
  return newCx([&](Complex& z) {
    z.re = re;
    z.im = im;
  });
}

// ---- ExtFloat operand ----------------------------------------------------------------------
Obj AddC_RR(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  // Serves both the Add and AddRight rows for ExtFloat.
  return addReal(self, rrData(x));
}
Obj SubC_RR(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  return subReal(self, rrData(x));
}
Obj SubRR_C(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  // In the right-hand rows x is the left operand, so x − self is computed.
  return realSub(self, rrData(x));
}
Obj MulC_RR(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  return mulReal(self, rrData(x));
}
Obj DivC_RR(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  // The divisor is tested here because divReal expects a nonzero r.
  if (NTL::IsZero(rrData(x))) return raiseAndReturn(kDivideByZero, self);
  return divReal(self, rrData(x));
}
Obj DivRR_C(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  // Here self is the divisor, so it is tested instead of x; a zero x simply gives 0.
  if (isZero(cxData(self))) return raiseAndReturn(kDivideByZero, self);
  return realDiv(self, rrData(x));
}

// ---- ExtInteger operand --------------------------------------------------------------------
Obj AddC_ZZ(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  // fromZZ turns the ExtInteger into an RR so the real-operand helpers serve this operand type
  // too.
  return addReal(self, fromZZ(zzData(x)));
}
Obj SubC_ZZ(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  return subReal(self, fromZZ(zzData(x)));
}
Obj SubZZ_C(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  return realSub(self, fromZZ(zzData(x)));
}
Obj MulC_ZZ(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  return mulReal(self, fromZZ(zzData(x)));
}
Obj DivC_ZZ(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  // The integer is tested for zero before it is converted.
  if (NTL::IsZero(zzData(x))) return raiseAndReturn(kDivideByZero, self);
  return divReal(self, fromZZ(zzData(x)));
}
Obj DivZZ_C(Obj self, Obj x) {
  if (!self) return nullptr;
  if (!x) return raiseAndReturn(kHostNilObject, self);
  if (isZero(cxData(self))) return raiseAndReturn(kDivideByZero, self);
  return realDiv(self, fromZZ(zzData(x)));
}

// ---- Double operand --------------------------------------------------------------------------
Obj AddC_D(Obj self, double x) {
  // Finiteness is checked before self, so a non-finite x raises and returns self even when self is
  // null.
  if (!finiteOrRaise(x)) return self;
  if (!self) return nullptr;
  return addReal(self, fromDouble(x));
}
Obj SubC_D(Obj self, double x) {
  if (!finiteOrRaise(x)) return self;
  if (!self) return nullptr;
  return subReal(self, fromDouble(x));
}
Obj SubD_C(Obj self, double x) {
  if (!finiteOrRaise(x)) return self;
  if (!self) return nullptr;
  return realSub(self, fromDouble(x));
}
Obj MulC_D(Obj self, double x) {
  if (!finiteOrRaise(x)) return self;
  RR r = fromDouble(x);
  if (!self) return nullptr;
  return mulReal(self, r);
}
Obj DivC_D(Obj self, double x) {
  if (!finiteOrRaise(x)) return self;
  RR r = fromDouble(x);
  if (!self) return nullptr;
  // The zero test uses the double itself; r is already converted but goes unused on this path.
  if (x == 0.0) return raiseAndReturn(kDivideByZero, self);
  return divReal(self, r);
}
Obj DivD_C(Obj self, double x) {
  if (!finiteOrRaise(x)) return self;
  RR r = fromDouble(x);
  if (!self) return nullptr;
  // As in the other DivideRight rows, self is the divisor and is the value tested.
  if (isZero(cxData(self))) return raiseAndReturn(kDivideByZero, self);
  return realDiv(self, r);
}

std::int32_t CompareCC(Obj self, Obj x) {
  // A null operand compares as equal and nothing is raised.
  if (!self || !x) return 0;
  const Complex &s = cxData(self), &o = cxData(x);
  // Order is lexicographic: real parts first, imaginary parts only on a tie, so 1 + 5i against 2 +
  // 0i gives −1, and 2 + 1i against 2 + 3i also gives −1.
  int c = cmp(s.re, o.re);
  return c != 0 ? c : cmp(s.im, o.im);
}

// Text form: real part, " , ", imaginary part.
PluginString* ComplexToS2(Obj x) {
  // A null argument gives an empty host string rather than raising.
  if (!x) return newHostString(std::string());
  const Complex& z = cxData(x);
  return newHostString(RR2Str(z.re) + " , " + RR2Str(z.im));
}

}  // extern "C"

// Each row binds a host method table, a slot number and a signature to an exported function; the
// AddRight and MultiplyRight slots reuse the left-hand functions, and ExtStr and Str share
// ComplexToS2. otherComplexMethods slots 2 and 3 are filled here, the others by
// kExtComplexFunctionRows.
static const Rows kExtComplexRows{
    {Table::ComplexMethods, 2, "Constructor(inputString As String)", NUMERANT_FN(ComplexConstructor2)},
    {Table::ComplexMethods, 3, "Constructor(xRe As ExtFloat, xIm As ExtFloat)", NUMERANT_FN(FFToC)},
    {Table::ComplexMethods, 4, "Constructor(xRe As Double, xIm As Double)", NUMERANT_FN(DDToC)},
    {Table::ComplexMethods, 5, "Real() As ExtFloat", NUMERANT_FN(RealPart)},
    {Table::ComplexMethods, 6, "Imag() As ExtFloat", NUMERANT_FN(ImagPart)},
    {Table::ComplexMethods, 7, "Conjugate() As ExtComplex", NUMERANT_FN(Conjugate)},
    {Table::ComplexMethods, 8, "Operator_Add(x As ExtComplex) As ExtComplex", NUMERANT_FN(AddC_C)},
    {Table::ComplexMethods, 9, "Operator_Subtract(x As ExtComplex) As ExtComplex", NUMERANT_FN(SubC_C)},
    {Table::ComplexMethods, 10, "Operator_Multiply(x As ExtComplex) As ExtComplex", NUMERANT_FN(MulC_C)},
    {Table::ComplexMethods, 11, "Operator_Divide(x As ExtComplex) As ExtComplex", NUMERANT_FN(DivC_C)},
    {Table::ComplexMethods, 12, "Operator_Add(x As ExtFloat) As ExtComplex", NUMERANT_FN(AddC_RR)},
    {Table::ComplexMethods, 13, "Operator_AddRight(x As ExtFloat) As ExtComplex", NUMERANT_FN(AddC_RR)},
    {Table::ComplexMethods, 14, "Operator_Subtract(x As ExtFloat) As ExtComplex", NUMERANT_FN(SubC_RR)},
    {Table::ComplexMethods, 15, "Operator_SubtractRight(x As ExtFloat) As ExtComplex", NUMERANT_FN(SubRR_C)},
    {Table::ComplexMethods, 16, "Operator_Multiply(x As ExtFloat) As ExtComplex", NUMERANT_FN(MulC_RR)},
    {Table::ComplexMethods, 17, "Operator_MultiplyRight(x As ExtFloat) As ExtComplex", NUMERANT_FN(MulC_RR)},
    {Table::ComplexMethods, 18, "Operator_Divide(x As ExtFloat) As ExtComplex", NUMERANT_FN(DivC_RR)},
    {Table::ComplexMethods, 19, "Operator_DivideRight(x As ExtFloat) As ExtComplex", NUMERANT_FN(DivRR_C)},
    {Table::ComplexMethods, 20, "Operator_Add(x As ExtInteger) As ExtComplex", NUMERANT_FN(AddC_ZZ)},
    {Table::ComplexMethods, 21, "Operator_AddRight(x As ExtInteger) As ExtComplex", NUMERANT_FN(AddC_ZZ)},
    {Table::ComplexMethods, 22, "Operator_Subtract(x As ExtInteger) As ExtComplex", NUMERANT_FN(SubC_ZZ)},
    {Table::ComplexMethods, 23, "Operator_SubtractRight(x As ExtInteger) As ExtComplex", NUMERANT_FN(SubZZ_C)},
    {Table::ComplexMethods, 24, "Operator_Multiply(x As ExtInteger) As ExtComplex", NUMERANT_FN(MulC_ZZ)},
    {Table::ComplexMethods, 25, "Operator_MultiplyRight(x As ExtInteger) As ExtComplex", NUMERANT_FN(MulC_ZZ)},
    {Table::ComplexMethods, 26, "Operator_Divide(x As ExtInteger) As ExtComplex", NUMERANT_FN(DivC_ZZ)},
    {Table::ComplexMethods, 27, "Operator_DivideRight(x As ExtInteger) As ExtComplex", NUMERANT_FN(DivZZ_C)},
    {Table::ComplexMethods, 28, "Operator_Add(x As Double) As ExtComplex", NUMERANT_FN(AddC_D)},
    {Table::ComplexMethods, 29, "Operator_AddRight(x As Double) As ExtComplex", NUMERANT_FN(AddC_D)},
    {Table::ComplexMethods, 30, "Operator_Subtract(x As Double) As ExtComplex", NUMERANT_FN(SubC_D)},
    {Table::ComplexMethods, 31, "Operator_SubtractRight(x As Double) As ExtComplex", NUMERANT_FN(SubD_C)},
    {Table::ComplexMethods, 32, "Operator_Multiply(x As Double) As ExtComplex", NUMERANT_FN(MulC_D)},
    {Table::ComplexMethods, 33, "Operator_MultiplyRight(x As Double) As ExtComplex", NUMERANT_FN(MulC_D)},
    {Table::ComplexMethods, 34, "Operator_Divide(x As Double) As ExtComplex", NUMERANT_FN(DivC_D)},
    {Table::ComplexMethods, 35, "Operator_DivideRight(x As Double) As ExtComplex", NUMERANT_FN(DivD_C)},
    {Table::ComplexMethods, 36, "Operator_Compare(x As ExtComplex) As Integer", NUMERANT_FN(CompareCC)},
    {Table::otherComplexMethods, 2, "ExtStr(x As ExtComplex) as String", NUMERANT_FN(ComplexToS2)},
    {Table::otherComplexMethods, 3, "Str(x As ExtComplex) as String", NUMERANT_FN(ComplexToS2)},
};

}  // namespace numerant
