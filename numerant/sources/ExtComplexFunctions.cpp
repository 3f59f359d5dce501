// ExtComplex module functions: the imaginary unit, the in-place copy, the
// conversions from real pairs, the modulus, and the elementary functions,
// each a thin wrapper around its complex kernel.
//
// A wrapper computes into working values first and makes its result object
// only when the kernel succeeded; a refusal raises the exception the kernel's
// status names and returns the first object argument as the placeholder.
#include "kernels.h"

namespace numerant {

namespace {

using UnaryKernel = KStatus (*)(RR&, RR&, const RR&, const RR&);

// Shared body of the elementary functions: a null x raises kHostNilObject and returns nullptr;
// otherwise the kernel computes the two result parts into u and v from x's real and imaginary
// parts.
Obj unary(Obj x, UnaryKernel kernel) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  const Complex& s = cxData(x);
  RR u, v;
  KStatus st = kernel(u, v, s.re, s.im);
  // On any status other than Ok, the mapped exception is raised and x is returned, so no result
  // object is built from partial values.
  if (st != KStatus::Ok) return raiseAndReturn(statusException(st), x);
  return newComplex(u, v);
}

// Common tail of the Pow wrappers once their kernel has filled u and v.
Obj finish(KStatus st, const RR& u, const RR& v, Obj placeholder) {
  if (st != KStatus::Ok) return raiseAndReturn(statusException(st), placeholder);
  return newComplex(u, v);
}

}  // namespace

extern "C" {

// A fresh 0 + 1i object is built on each call.
Obj ImaginaryUnit() {
  RR re, im;
  NTL::conv(re, 0.0);
  NTL::conv(im, 1.0);
  return newComplex(re, im);
}

// Writes x's value into the existing object z instead of creating a new one; a null z or x raises
// kHostNilObject and changes nothing.
void EquateC_C(Obj z, Obj x) {
  if (!z || !x) {
    raise(kHostNilObject);
    return;
  }
  Complex v = cxData(x);  // both parts bit for bit
  cxData(z) = v;
}

Obj ConvC_FF(Obj x, Obj y) {
  // Either null argument raises kHostNilObject and returns nullptr.
  if (!x || !y) return raiseAndReturn(kHostNilObject, nullptr);
  return newComplex(rrData(x), rrData(y));
}

Obj ConvC_DD(double x, double y) {
  // Both doubles must be finite; with no object argument to hand back, a refusal returns nullptr.
  if (!finiteOrRaise(x) || !finiteOrRaise(y)) return nullptr;
  return newComplex(fromDouble(x), fromDouble(y));
}

Obj ConvC_FD(Obj x, double y) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  // Unlike ConvC_DD, a non-finite double here returns the object argument x as the placeholder.
  if (!finiteOrRaise(y)) return x;
  return newComplex(rrData(x), fromDouble(y));
}

Obj ConvC_DF(double x, Obj y) {
  if (!y) return raiseAndReturn(kHostNilObject, nullptr);
  if (!finiteOrRaise(x)) return y;
  return newComplex(fromDouble(x), rrData(y));
}

Obj AbsC(Obj x) {
  // The modulus is real, so the result is an ExtFloat and this cannot go through unary, which
  // builds a complex.
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  const Complex& s = cxData(x);
  RR r;
  KStatus st = myAbsC(r, s.re, s.im);
  if (st != KStatus::Ok) return raiseAndReturn(statusException(st), x);
  return newRR([&](RR& out) { out = r; });
}

// Each elementary function only picks its kernel; every kernel must fit UnaryKernel, taking the
// two result parts first and the two input parts after.
Obj SqrC(Obj x) { return unary(x, &mySqrC); }
Obj SqrtC(Obj x) { return unary(x, &mySqrtC); }
Obj ExpC(Obj x) { return unary(x, &myExpC); }
Obj LogC(Obj x) { return unary(x, &myLogC); }
Obj SinC(Obj x) { return unary(x, &mySinC); }
Obj CosC(Obj x) { return unary(x, &myCosC); }
Obj TanC(Obj x) { return unary(x, &myTanC); }
Obj ASinC(Obj x) { return unary(x, &myASinC); }
Obj ACosC(Obj x) { return unary(x, &myACosC); }
Obj ATanC(Obj x) { return unary(x, &myATanC); }
Obj SinhC(Obj x) { return unary(x, &mySinhC); }
Obj CoshC(Obj x) { return unary(x, &myCoshC); }
Obj TanhC(Obj x) { return unary(x, &myTanhC); }
Obj ASinhC(Obj x) { return unary(x, &myASinhC); }
Obj ACoshC(Obj x) { return unary(x, &myACoshC); }
Obj ATanhC(Obj x) { return unary(x, &myATanhC); }

Obj PowC_C(Obj x, Obj y) {
  // With either argument null, x is returned even though it may itself be nullptr.
  if (!x || !y) return raiseAndReturn(kHostNilObject, x);
  const Complex &b = cxData(x), &e = cxData(y);
  RR u, v;
  return finish(myPowCC(u, v, b.re, b.im, e.re, e.im), u, v, x);
}

Obj PowC_RR(Obj x, Obj y) {
  if (!x || !y) return raiseAndReturn(kHostNilObject, x);
  const Complex& b = cxData(x);
  RR u, v;
  // The ExtFloat exponent goes to myPowCRR as it stands, with no conversion.
  return finish(myPowCRR(u, v, b.re, b.im, rrData(y)), u, v, x);
}

Obj PowRR_C(Obj x, Obj y) {
  if (!x || !y) return raiseAndReturn(kHostNilObject, x);
  const Complex& e = cxData(y);
  RR u, v;
  return finish(myPowRRC(u, v, rrData(x), e.re, e.im), u, v, x);
}

Obj PowC_D(Obj x, double y) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  // y is converted only after the finiteness check, and then shares myPowCRR with PowC_RR.
  if (!finiteOrRaise(y)) return x;
  const RR e = fromDouble(y);
  const Complex& b = cxData(x);
  RR u, v;
  return finish(myPowCRR(u, v, b.re, b.im, e), u, v, x);
}

Obj PowD_C(double x, Obj y) {
  if (!y) return raiseAndReturn(kHostNilObject, nullptr);
  // y is the only object argument, so it is the placeholder both for a non-finite x and for a
  // refused kernel.
  if (!finiteOrRaise(x)) return y;
  const RR base = fromDouble(x);
  const Complex& e = cxData(y);
  RR u, v;
  return finish(myPowRRC(u, v, base, e.re, e.im), u, v, y);
}

}  // extern "C"

// Fills otherComplexMethods slot 1 and slots 4 to 30; slots 2 and 3 are bound in kExtComplexRows.
static const Rows kExtComplexFunctionRows{
    {Table::otherComplexMethods, 1, "__I() as ExtComplex", NUMERANT_FN(ImaginaryUnit)},
    {Table::otherComplexMethods, 4, "Equate(z As ExtComplex, x As ExtComplex)", NUMERANT_FN(EquateC_C)},
    {Table::otherComplexMethods, 5, "ConvToExtComplex(x As ExtFloat, y As ExtFloat) as ExtComplex", NUMERANT_FN(ConvC_FF)},
    {Table::otherComplexMethods, 6, "ConvToExtComplex(x As Double, y As Double) as ExtComplex", NUMERANT_FN(ConvC_DD)},
    {Table::otherComplexMethods, 7, "ConvToExtComplex(x As ExtFloat, y As Double) as ExtComplex", NUMERANT_FN(ConvC_FD)},
    {Table::otherComplexMethods, 8, "ConvToExtComplex(x As Double, y As ExtFloat) as ExtComplex", NUMERANT_FN(ConvC_DF)},
    {Table::otherComplexMethods, 9, "Abs(x As ExtComplex) as ExtFloat", NUMERANT_FN(AbsC)},
    {Table::otherComplexMethods, 10, "Sqr(x As ExtComplex) as ExtComplex", NUMERANT_FN(SqrC)},
    {Table::otherComplexMethods, 11, "Sqrt(x As ExtComplex) as ExtComplex", NUMERANT_FN(SqrtC)},
    {Table::otherComplexMethods, 12, "Exp(x As ExtComplex) as ExtComplex", NUMERANT_FN(ExpC)},
    {Table::otherComplexMethods, 13, "Log(x As ExtComplex) as ExtComplex", NUMERANT_FN(LogC)},
    {Table::otherComplexMethods, 14, "Sin(x As ExtComplex) as ExtComplex", NUMERANT_FN(SinC)},
    {Table::otherComplexMethods, 15, "Cos(x As ExtComplex) as ExtComplex", NUMERANT_FN(CosC)},
    {Table::otherComplexMethods, 16, "Tan(x As ExtComplex) as ExtComplex", NUMERANT_FN(TanC)},
    {Table::otherComplexMethods, 17, "ASin(x As ExtComplex) as ExtComplex", NUMERANT_FN(ASinC)},
    {Table::otherComplexMethods, 18, "ACos(x As ExtComplex) as ExtComplex", NUMERANT_FN(ACosC)},
    {Table::otherComplexMethods, 19, "ATan(x As ExtComplex) as ExtComplex", NUMERANT_FN(ATanC)},
    {Table::otherComplexMethods, 20, "Sinh(x As ExtComplex) as ExtComplex", NUMERANT_FN(SinhC)},
    {Table::otherComplexMethods, 21, "Cosh(x As ExtComplex) as ExtComplex", NUMERANT_FN(CoshC)},
    {Table::otherComplexMethods, 22, "Tanh(x As ExtComplex) as ExtComplex", NUMERANT_FN(TanhC)},
    {Table::otherComplexMethods, 23, "ASinh(x As ExtComplex) as ExtComplex", NUMERANT_FN(ASinhC)},
    {Table::otherComplexMethods, 24, "ACosh(x As ExtComplex) as ExtComplex", NUMERANT_FN(ACoshC)},
    {Table::otherComplexMethods, 25, "ATanh(x As ExtComplex) as ExtComplex", NUMERANT_FN(ATanhC)},
    {Table::otherComplexMethods, 26, "Pow(x As ExtComplex, y As ExtComplex) as ExtComplex", NUMERANT_FN(PowC_C)},
    {Table::otherComplexMethods, 27, "Pow(x As ExtComplex, y As ExtFloat) as ExtComplex", NUMERANT_FN(PowC_RR)},
    {Table::otherComplexMethods, 28, "Pow(x As ExtFloat, y As ExtComplex) as ExtComplex", NUMERANT_FN(PowRR_C)},
    {Table::otherComplexMethods, 29, "Pow(x As ExtComplex, y As Double) as ExtComplex", NUMERANT_FN(PowC_D)},
    {Table::otherComplexMethods, 30, "Pow(x As Double, y As ExtComplex) as ExtComplex", NUMERANT_FN(PowD_C)},
};

}  // namespace numerant
