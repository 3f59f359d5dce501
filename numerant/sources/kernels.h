// The library's own function kernels on NTL values: the real kernels (units
// hyperbolic and myTrigFunctions), the predicates the powers share (in the
// host-interface unit myTypedef), and the complex kernels (unit
// ComplexFunctions).
//
// Kernels never call the host and make no host object. The real ones take
// their argument inside the domain their caller has tested. The complex ones
// report by status what a caller must refuse: a kernel that returns anything
// but Ok has written nothing its caller may use, and it never reaches NTL's
// fatal error path.
#pragma once

#include "myTypedef.h"

namespace numerant {

// ---- predicates ------------------------------------------------------------------------
std::int64_t Lg2RR(const RR& x);  // binary magnitude, 64-bit
bool isItIntegerRR(const RR& x);
bool isItEvenIntegerRR(const RR& x);

// |x| with every bit of x, whatever the precision in force. A value made at a
// higher precision may round to 1 at the current one; guards that measure
// log |x| must see its true distance from 1.
RR exactAbs(const RR& x);

// True when x is so small that x * x lies below the working precision
// relative to 1 (terms beyond the first of a series vanish). Zero is not tiny.
bool isTinyForSeries(const RR& x);

// Sets the bit precision for a scope and restores the old one when it ends.
class PrecisionScope {
 public:
  explicit PrecisionScope(long bits) : saved_(RR::precision()) { RR::SetPrecision(bits); }
  ~PrecisionScope() { RR::SetPrecision(saved_); }
  PrecisionScope(const PrecisionScope&) = delete;
  PrecisionScope& operator=(const PrecisionScope&) = delete;
  long saved() const { return saved_; }

 private:
  long saved_;
};

// ---- real kernels (result first, argument second) ------------------------------------------
// hyperbolic
bool mySinhRR(RR& y, const RR& x);  // false (y = 0) when Lg2(x) >= 28
bool myCoshRR(RR& y, const RR& x);  // false (y = 0) when Lg2(x) >= 28
bool myTanhRR(RR& y, const RR& x);  // false (y unchanged) when either above refuses
void myAsnhRR(RR& y, const RR& x);
void myAcshRR(RR& y, const RR& x);  // x >= 1, else y unchanged
void myAtnhRR(RR& y, const RR& x);  // -1 < x < 1, else y unchanged
void logtenRR(RR& y, const RR& x);  // x > 0
bool tenxRR(RR& y, const RR& x);    // false (y = 0) when Lg2(x ln 10) >= 28
// myTrigFunctions. Sine and cosine answer small arguments in bounded time:
// below about 2^-(precision/2) they round to x and 1, a little above through a
// short series; |x| > 2^1000 must be refused before (NTL's fatal path).
void mySinRR(RR& y, const RR& x);
void myCosRR(RR& y, const RR& x);
void myArctan(RR& y, const RR& x);
void myArcsin(RR& y, const RR& x);  // -1 <= x <= 1
void myArccos(RR& y, const RR& x);  // -1 <= x <= 1

// ---- complex kernels ------------------------------------------------------------------------
enum class KStatus { Ok, Overflow, BadArgument, DivideByZero };

// The exception class a status stands for (nullptr for Ok).
const char* statusException(KStatus s);

// The angle of the point (x, y), in (-pi, pi]; never fails.
void myATan2(RR& z, RR y, RR x);

// q = f * g and q = f / g with magnitude guards (Overflow when a product or
// quotient would leave the exponent range; g = 0 gives DivideByZero).
KStatus Mul(Complex& q, const Complex& f, const Complex& g);
KStatus Div(Complex& q, const Complex& f, const Complex& g);

// The arithmetic under Mul and Div and the ExtComplex operators, which guard
// their operands in their own ways first.
// (a + bi)(c + di) into re and im: three real products when all four parts are
// nonzero, two by the zero-part rules otherwise.
void mulParts(RR& re, RR& im, const RR& a, const RR& b, const RR& c, const RR& d);
// (a + bi) / (c + di) into re and im, c + di nonzero: the four zero-part cases,
// then the three-product formula over n = c*c + d*d. `quotient` does each real
// division and may refuse one (false), which leaves re and im unwritten.
using RealQuotient = bool (*)(RR& r, const RR& x, const RR& y);
bool divParts(RR& re, RR& im, const RR& a, const RR& b, const RR& c, const RR& d, RealQuotient quotient);

KStatus mySqrC(RR& u, RR& v, const RR& a, const RR& b);
KStatus mySqrtC(RR& u, RR& v, const RR& a, const RR& b);
KStatus myAbsC(RR& r, const RR& a, const RR& b);
KStatus myLogC(RR& u, RR& v, const RR& a, const RR& b);
KStatus myExpC(RR& u, RR& v, const RR& a, const RR& b);
KStatus mySinC(RR& u, RR& v, const RR& a, const RR& b);
KStatus myCosC(RR& u, RR& v, const RR& a, const RR& b);
KStatus myTanC(RR& u, RR& v, const RR& a, const RR& b);
KStatus mySinhC(RR& u, RR& v, const RR& a, const RR& b);
KStatus myCoshC(RR& u, RR& v, const RR& a, const RR& b);
KStatus myTanhC(RR& u, RR& v, const RR& a, const RR& b);
KStatus myATanC(RR& u, RR& v, const RR& a, const RR& b);
KStatus myASinC(RR& u, RR& v, const RR& a, const RR& b);
KStatus myACosC(RR& u, RR& v, const RR& a, const RR& b);
KStatus myASinhC(RR& u, RR& v, const RR& a, const RR& b);
KStatus myACoshC(RR& u, RR& v, const RR& a, const RR& b);
KStatus myATanhC(RR& u, RR& v, const RR& a, const RR& b);
// Powers: the result keeps 16 bits more than the precision in force.
KStatus myPowCC(RR& u, RR& v, const RR& xa, const RR& xb, const RR& ya, const RR& yb);
KStatus myPowCRR(RR& u, RR& v, const RR& xa, const RR& xb, const RR& y);
KStatus myPowRRC(RR& u, RR& v, const RR& x, const RR& ya, const RR& yb);

}  // namespace numerant
