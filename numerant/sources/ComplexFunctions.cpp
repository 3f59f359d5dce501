// Elementary functions of a complex number given as two RR parts, at the
// precision in force (the powers work 16 bits above it).
//
// Every kernel reads its arguments into working values before it writes a
// result part, so a result may be the same RR as an argument. Each product
// and quotient is measured first: one that would leave the exponent range
// makes the kernel answer Overflow instead of computing it.
//
// Exp, Sin and Cos sum their power series for |z| <= 1. Beyond that they use
// the closed forms through the real exp, sin, cos, sinh and cosh, which reduce
// their own arguments, at 16 extra bits; a series there would lose its
// significance to cancellation and need ever more terms.
#include "kernels.h"

#include <algorithm>

namespace numerant {

namespace {

const std::int64_t kLimit = kMagnitudeLimit;

enum class Tiny { Refuse, Flush };

// r = a * b. A product beyond the range fails; one below it fails as well,
// or becomes 0 where it only feeds a sum that it cannot change (series terms).
bool gmul(RR& r, const RR& a, const RR& b, Tiny mode = Tiny::Refuse) {
  if (NTL::IsZero(a) || NTL::IsZero(b)) {
    NTL::clear(r);
    return true;
  }
  const std::int64_t s = Lg2(a) + Lg2(b);
  if (s > kLimit) return false;
  if (s < -kLimit) {
    if (mode == Tiny::Flush) {
      NTL::clear(r);
      return true;
    }
    return false;
  }
  NTL::mul(r, a, b);
  return true;
}

// r = a / b, b nonzero.
bool gdiv(RR& r, const RR& a, const RR& b) {
  if (NTL::IsZero(a)) {
    NTL::clear(r);
    return true;
  }
  if (!quotientGuard(a, b)) return false;
  NTL::div(r, a, b);
  return true;
}

bool pairInRange(const RR& a, const RR& b) {
  if (NTL::IsZero(a) || NTL::IsZero(b)) return true;
  const std::int64_t s = Lg2(a) + Lg2(b);
  return s <= kLimit && s >= -kLimit;
}

bool isZero(const RR& a, const RR& b) { return NTL::IsZero(a) && NTL::IsZero(b); }

RR piValue() {
  RR pi;
  NTL::ComputePi(pi);
  return pi;
}

RR halfPi() {
  RR h;
  NTL::div(h, piValue(), 2.0);
  return h;
}

// u + vi = 0 + 0i.
KStatus zeroResult(RR& u, RR& v) {
  NTL::clear(u);
  NTL::clear(v);
  return KStatus::Ok;
}

using Kernel = KStatus (*)(RR&, RR&, const RR&, const RR&);

// u + vi = -i k(x + yi).
KStatus timesMinusI(RR& u, RR& v, Kernel k, const RR& x, const RR& y) {
  RR p, q;
  KStatus st = k(p, q, x, y);
  if (st != KStatus::Ok) return st;
  u = q;
  NTL::negate(v, p);
  return KStatus::Ok;
}

// A hyperbolic function or its inverse through the circular one at iz = -b + ai:
// u + vi = -i k(iz).
KStatus throughCircular(RR& u, RR& v, Kernel k, const RR& a, const RR& b) {
  RR nb;
  NTL::negate(nb, b);
  return timesMinusI(u, v, k, nb, a);
}

KStatus mulImpl(Complex& q, const Complex& f, const Complex& g, Tiny mode) {
  const RR &a = f.re, &b = f.im, &c = g.re, &d = g.im;
  RR re, im;
  const bool inRange = pairInRange(a, c) && pairInRange(a, d) && pairInRange(b, c) && pairInRange(b, d);
  if (!inRange) {
    // Some product lies outside the range: only series terms may drop it.
    if (mode == Tiny::Refuse) return KStatus::Overflow;
    RR ac, bd, ad, bc;
    if (!gmul(ac, a, c, mode) || !gmul(bd, b, d, mode) || !gmul(ad, a, d, mode) || !gmul(bc, b, c, mode))
      return KStatus::Overflow;
    NTL::sub(re, ac, bd);
    NTL::add(im, ad, bc);
  } else {
    mulParts(re, im, a, b, c, d);
  }
  q.re = re;
  q.im = im;
  return KStatus::Ok;
}

// The modulus sqrt(a*a + b*b), b*b first.
KStatus modulus(RR& r, const RR& a, const RR& b) {
  // Kept between calls (the library runs on one thread): NTL reuses their storage.
  static RR& bb = *new RR;
  static RR& aa = *new RR;
  static RR& s = *new RR;
  if (!gmul(bb, b, b) || !gmul(aa, a, a)) return KStatus::Overflow;
  NTL::add(s, aa, bb);
  NTL::SqrRoot(r, s);
  return KStatus::Ok;
}

// |z| <= 1, measured without leaving the exponent range.
bool withinUnitDisk(const RR& a, const RR& b) {
  if (Lg2(a) > 1 || Lg2(b) > 1) return false;
  RR aa, bb, s;
  gmul(aa, a, a, Tiny::Flush);
  gmul(bb, b, b, Tiny::Flush);
  NTL::add(s, aa, bb);
  return s <= 1.0;
}

// Rounds a value computed at raised precision to the precision in force.
void roundTo(RR& out, const RR& in, long p) { NTL::RoundToPrecision(out, in, p); }

// ---- series for |z| <= 1 ---------------------------------------------------------------------
void expSeries(RR& u, RR& v, const RR& a, const RR& b) {
  const Complex z{a, b};
  Complex T, S;
  NTL::set(T.re);
  S = T;
  RR cu = S.re, cv = S.im;
  double n = 1;
  for (;;) {
    mulImpl(T, z, T, Tiny::Flush);  // terms stay below 1 in magnitude: no overflow
    NTL::div(T.re, T.re, n);
    NTL::div(T.im, T.im, n);
    NTL::add(S.re, S.re, T.re);
    NTL::add(S.im, S.im, T.im);
    if (S.re == cu && S.im == cv) break;
    cu = S.re;
    cv = S.im;
    n += 1;
  }
  u = cu;
  v = cv;
}

// sine (odd) or cosine (even) series.
void trigSeries(RR& u, RR& v, const RR& a, const RR& b, bool sine) {
  const Complex z{a, b};
  Complex w, T, S;
  mulImpl(w, z, z, Tiny::Flush);
  double k;
  if (sine) {
    T = z;
    k = 2;
  } else {
    NTL::set(T.re);
    k = 1;
  }
  S = T;
  RR cu = S.re, cv = S.im;
  for (;;) {
    mulImpl(T, w, T, Tiny::Flush);
    NTL::negate(T.re, T.re);
    NTL::negate(T.im, T.im);
    NTL::div(T.re, T.re, k * (k + 1));
    NTL::div(T.im, T.im, k * (k + 1));
    NTL::add(S.re, S.re, T.re);
    NTL::add(S.im, S.im, T.im);
    if (S.re == cu && S.im == cv) break;
    cu = S.re;
    cv = S.im;
    k += 2;
  }
  u = cu;
  v = cv;
}

// ---- closed forms for |z| > 1 ------------------------------------------------------------------
KStatus expClosed(RR& u, RR& v, const RR& a, const RR& b) {
  if (Lg2(a) >= 28) return KStatus::Overflow;
  if (Lg2(b) > 1000) return KStatus::BadArgument;
  const long p = RR::precision();
  RR ru, rv;
  {
    PrecisionScope raised(p + 16);
    RR ea;
    NTL::exp(ea, a);
    if (NTL::IsZero(b)) {
      ru = ea;
    } else {
      RR cb, sb;
      myCosRR(cb, b);
      mySinRR(sb, b);
      if (!gmul(ru, ea, cb) || !gmul(rv, ea, sb)) return KStatus::Overflow;
    }
  }
  roundTo(u, ru, p);
  roundTo(v, rv, p);
  return KStatus::Ok;
}

KStatus trigClosed(RR& u, RR& v, const RR& a, const RR& b, bool sine) {
  if (Lg2(b) >= 28) return KStatus::Overflow;
  if (Lg2(a) > 1000) return KStatus::BadArgument;
  const long p = RR::precision();
  RR ru, rv;
  {
    PrecisionScope raised(p + 16);
    RR sa, ca;
    mySinRR(sa, a);
    myCosRR(ca, a);
    if (NTL::IsZero(b)) {
      ru = sine ? sa : ca;
    } else {
      RR ch, sh;
      myCoshRR(ch, b);
      mySinhRR(sh, b);
      if (sine) {
        // sin(a + bi) = sin a cosh b + i cos a sinh b
        if (!gmul(ru, sa, ch) || !gmul(rv, ca, sh)) return KStatus::Overflow;
      } else {
        // cos(a + bi) = cos a cosh b - i sin a sinh b
        if (!gmul(ru, ca, ch) || !gmul(rv, sa, sh)) return KStatus::Overflow;
        NTL::negate(rv, rv);
      }
    }
  }
  roundTo(u, ru, p);
  roundTo(v, rv, p);
  return KStatus::Ok;
}

// acos for a >= 0 (z not 0, 1): atan(sqrt(1 - z^2) / z).
KStatus acosRight(RR& u, RR& v, const RR& a, const RR& b) {
  RR sr, si;
  KStatus st = mySqrC(sr, si, a, b);
  if (st != KStatus::Ok) return st;
  Complex W;
  NTL::sub(W.re, 1.0, sr);
  NTL::negate(W.im, si);
  st = mySqrtC(W.re, W.im, W.re, W.im);
  if (st != KStatus::Ok) return st;
  if (isZero(W.re, W.im)) {
    // z * z rounded to exactly 1: z is 1 at this precision.
    return zeroResult(u, v);
  }
  Complex Q;
  st = Div(Q, W, Complex{a, b});
  if (st != KStatus::Ok) return st;
  return myATanC(u, v, Q.re, Q.im);
}

// Logarithm of a nonzero complex base for the powers, its angle moved into
// (-pi/2, 3pi/2] for the third quadrant.
// The real part, log |z| = log(a^2 + b^2) / 2, takes the squares at the
// parts' own bits: a base made at a higher precision may have a modulus that
// rounds to 1 at this one while its powers still leave the range.
KStatus powerLog(Complex& L, const RR& xa, const RR& xb) {
  KStatus st = myLogC(L.re, L.im, xa, xb);
  if (st != KStatus::Ok) return st;
  const long own = std::max(NTL::NumBits(xa.mantissa()), NTL::NumBits(xb.mantissa()));
  if (own > RR::precision()) {
    RR s;
    {
      PrecisionScope wide(2 * own + 2);
      RR aa, bb;
      if (!gmul(aa, xa, xa, Tiny::Flush) || !gmul(bb, xb, xb, Tiny::Flush)) return KStatus::Overflow;
      NTL::add(s, aa, bb);
    }
    if (NTL::IsZero(s)) return KStatus::Overflow;
    NTL::log(L.re, s);
    NTL::div(L.re, L.re, 2.0);
  }
  if (NTL::sign(xa) < 0 && NTL::sign(xb) < 0) {
    RR twoPi;
    NTL::mul(twoPi, piValue(), 2.0);
    NTL::add(L.im, L.im, twoPi);
  }
  return KStatus::Ok;
}

}  // namespace

namespace {

// The temporaries of mulParts, kept between calls (the library runs on one
// thread) so that NTL reuses their storage instead of allocating each time.
struct MulScratch {
  RR r, i, p, t, s1, s2, m, nb;
};

}  // namespace

void mulParts(RR& re, RR& im, const RR& a, const RR& b, const RR& c, const RR& d) {
  static MulScratch& scratch = *new MulScratch;
  const bool az = NTL::IsZero(a), bz = NTL::IsZero(b), cz = NTL::IsZero(c), dz = NTL::IsZero(d);
  RR &r = scratch.r, &i = scratch.i, &nb = scratch.nb;
  if (!az && !bz && !cz && !dz) {
    RR &p = scratch.p, &t = scratch.t, &s1 = scratch.s1, &s2 = scratch.s2, &m = scratch.m;
    NTL::mul(p, a, c);
    NTL::mul(t, b, d);
    NTL::add(s1, a, b);
    NTL::add(s2, c, d);
    NTL::mul(m, s1, s2);
    NTL::sub(m, m, p);
    NTL::sub(i, m, t);
    NTL::sub(r, p, t);
  } else if (az) {
    NTL::negate(nb, b);
    NTL::mul(r, nb, d);
    NTL::mul(i, b, c);
  } else if (bz) {
    NTL::mul(r, a, c);
    NTL::mul(i, a, d);
  } else if (cz) {
    NTL::negate(nb, b);
    NTL::mul(r, nb, d);
    NTL::mul(i, a, d);
  } else {
    NTL::mul(r, a, c);
    NTL::mul(i, b, c);
  }
  re = r;
  im = i;
}

bool divParts(RR& re, RR& im, const RR& a, const RR& b, const RR& c, const RR& d, RealQuotient quotient) {
  const bool az = NTL::IsZero(a), bz = NTL::IsZero(b), cz = NTL::IsZero(c), dz = NTL::IsZero(d);
  RR r, i;
  if (bz && dz) {
    if (!quotient(r, a, c)) return false;
  } else if (az && cz) {
    if (!quotient(r, b, d)) return false;
  } else if (az && dz) {
    if (!quotient(i, b, c)) return false;
  } else if (bz && cz) {
    RR na;
    NTL::negate(na, a);
    if (!quotient(i, na, d)) return false;
  } else {
    RR dd, cc, n, p, t, s1, s2, m, sum;
    NTL::mul(dd, d, d);
    NTL::mul(cc, c, c);
    NTL::add(n, cc, dd);
    NTL::mul(p, a, c);
    NTL::mul(t, b, d);
    NTL::add(s1, a, b);
    NTL::sub(s2, c, d);
    NTL::mul(m, s1, s2);
    NTL::sub(m, m, p);
    NTL::add(m, m, t);
    NTL::add(sum, p, t);
    if (!quotient(i, m, n) || !quotient(r, sum, n)) return false;
  }
  re = r;
  im = i;
  return true;
}

const char* statusException(KStatus s) {
  switch (s) {
    case KStatus::Ok:
      return nullptr;
    case KStatus::Overflow:
      return kOverflowOrUnderflow;
    case KStatus::BadArgument:
      return kBadArgument;
    case KStatus::DivideByZero:
      return kDivideByZero;
  }
  return kBadArgument;
}

void myATan2(RR& z, RR y, RR x) {
  const bool yz = NTL::IsZero(y), xz = NTL::IsZero(x);
  if (yz && xz) {
    NTL::clear(z);
    return;
  }
  const RR pi = piValue();
  if (xz) {
    NTL::div(z, pi, 2.0);
    if (NTL::sign(y) < 0) NTL::negate(z, z);
    return;
  }
  if (yz) {
    if (NTL::sign(x) > 0)
      NTL::clear(z);
    else
      z = pi;
    return;
  }
  RR t, ang;
  const std::int64_t d = Lg2(y) - Lg2(x);
  if (d > kLimit) {
    NTL::div(ang, pi, 2.0);  // |y / x| beyond the range: a right angle to the last bit
  } else if (d < -kLimit) {
    NTL::clear(ang);  // |y / x| below the range
  } else {
    RR ay, ax;
    NTL::abs(ay, y);
    NTL::abs(ax, x);
    NTL::div(t, ay, ax);
    myArctan(ang, t);
  }
  const bool xneg = NTL::sign(x) < 0, yneg = NTL::sign(y) < 0;
  if (xneg && !yneg)
    NTL::sub(z, pi, ang);
  else if (xneg && yneg)
    NTL::sub(z, ang, pi);
  else if (!xneg && yneg)
    NTL::negate(z, ang);
  else
    z = ang;
}

KStatus Mul(Complex& q, const Complex& f, const Complex& g) { return mulImpl(q, f, g, Tiny::Refuse); }

KStatus Div(Complex& q, const Complex& f, const Complex& g) {
  const RR &a = f.re, &b = f.im, &c = g.re, &d = g.im;
  if (isZero(c, d)) return KStatus::DivideByZero;
  const bool az = NTL::IsZero(a), bz = NTL::IsZero(b), cz = NTL::IsZero(c), dz = NTL::IsZero(d);
  const bool onePart = (bz && dz) || (az && cz) || (az && dz) || (bz && cz);
  // The three-product formula needs every product of parts in range.
  if (!onePart && (!pairInRange(a, c) || !pairInRange(a, d) || !pairInRange(b, c) || !pairInRange(b, d) ||
                   !pairInRange(c, c) || !pairInRange(d, d)))
    return KStatus::Overflow;
  RR re, im;
  if (!divParts(re, im, a, b, c, d, &gdiv)) return KStatus::Overflow;
  q.re = re;
  q.im = im;
  return KStatus::Ok;
}

KStatus mySqrC(RR& u, RR& v, const RR& a, const RR& b) {
  RR bb, aa, ta, ru, rv;
  if (!gmul(bb, b, b) || !gmul(aa, a, a)) return KStatus::Overflow;
  NTL::mul(ta, a, 2.0);
  if (!gmul(rv, ta, b)) return KStatus::Overflow;
  NTL::sub(ru, aa, bb);
  u = ru;
  v = rv;
  return KStatus::Ok;
}

KStatus myAbsC(RR& r, const RR& a, const RR& b) {
  RR m;
  KStatus st = modulus(m, a, b);
  if (st != KStatus::Ok) return st;
  r = m;
  return KStatus::Ok;
}

KStatus mySqrtC(RR& u, RR& v, const RR& a, const RR& b) {
  if (isZero(a, b)) return zeroResult(u, v);
  RR r;
  KStatus st = modulus(r, a, b);
  if (st != KStatus::Ok) return st;
  const bool bneg = NTL::sign(b) < 0;
  RR c, t, ru, rv;
  NTL::div(c, a, r);
  NTL::add(t, 1.0, c);
  NTL::mul(t, r, t);
  NTL::div(t, t, 2.0);
  if (NTL::sign(t) < 0) NTL::clear(t);  // parts carrying more bits than the precision
  NTL::SqrRoot(ru, t);
  NTL::sub(t, 1.0, c);
  NTL::mul(t, r, t);
  NTL::div(t, t, 2.0);
  if (NTL::sign(t) < 0) NTL::clear(t);
  NTL::SqrRoot(rv, t);
  if (bneg) NTL::negate(rv, rv);
  u = ru;
  v = rv;
  return KStatus::Ok;
}

KStatus myLogC(RR& u, RR& v, const RR& a, const RR& b) {
  if (isZero(a, b)) return zeroResult(u, v);
  RR r, ru, rv;
  KStatus st = modulus(r, a, b);
  if (st != KStatus::Ok) return st;
  NTL::log(ru, r);
  myATan2(rv, b, a);
  u = ru;
  v = rv;
  return KStatus::Ok;
}

KStatus myExpC(RR& u, RR& v, const RR& a, const RR& b) {
  if (withinUnitDisk(a, b)) {
    expSeries(u, v, a, b);
    return KStatus::Ok;
  }
  return expClosed(u, v, a, b);
}

KStatus mySinC(RR& u, RR& v, const RR& a, const RR& b) {
  if (withinUnitDisk(a, b)) {
    trigSeries(u, v, a, b, true);
    return KStatus::Ok;
  }
  return trigClosed(u, v, a, b, true);
}

KStatus myCosC(RR& u, RR& v, const RR& a, const RR& b) {
  if (withinUnitDisk(a, b)) {
    trigSeries(u, v, a, b, false);
    return KStatus::Ok;
  }
  return trigClosed(u, v, a, b, false);
}

KStatus myTanC(RR& u, RR& v, const RR& a, const RR& b) {
  Complex c, s;
  KStatus st = myCosC(c.re, c.im, a, b);
  if (st != KStatus::Ok) return st;
  if (isZero(c.re, c.im)) return KStatus::DivideByZero;  // a pole of the tangent
  st = mySinC(s.re, s.im, a, b);
  if (st != KStatus::Ok) return st;
  Complex q;
  st = Div(q, s, c);
  if (st != KStatus::Ok) return st;
  u = q.re;
  v = q.im;
  return KStatus::Ok;
}

// The hyperbolic functions through the circular ones at iz = -b + ai.
KStatus myCoshC(RR& u, RR& v, const RR& a, const RR& b) {
  RR nb;
  NTL::negate(nb, b);
  return myCosC(u, v, nb, a);
}

KStatus mySinhC(RR& u, RR& v, const RR& a, const RR& b) { return throughCircular(u, v, &mySinC, a, b); }

KStatus myTanhC(RR& u, RR& v, const RR& a, const RR& b) { return throughCircular(u, v, &myTanC, a, b); }

KStatus myATanC(RR& u, RR& v, const RR& a, const RR& b) {
  const bool realArgument = NTL::IsZero(b);
  if (isZero(a, b) || (NTL::IsZero(a) && b == -1.0)) return zeroResult(u, v);
  Complex N, D, Q, L;
  NTL::sub(N.re, 1.0, b);
  N.im = a;
  NTL::add(D.re, 1.0, b);
  NTL::negate(D.im, a);
  KStatus st = Div(Q, N, D);
  if (st != KStatus::Ok) return st;
  st = myLogC(L.re, L.im, Q.re, Q.im);
  if (st != KStatus::Ok) return st;
  NTL::div(u, L.im, 2.0);
  if (realArgument) {
    NTL::clear(v);
  } else {
    NTL::negate(L.re, L.re);
    NTL::div(v, L.re, 2.0);
  }
  return KStatus::Ok;
}

KStatus myASinC(RR& u, RR& v, const RR& a, const RR& b) {
  if (isZero(a, b)) return zeroResult(u, v);
  const bool negativeReal = NTL::sign(a) < 0;
  if (NTL::IsZero(b) && (a == 1.0 || a == -1.0)) {
    u = halfPi();
    if (negativeReal) NTL::negate(u, u);
    NTL::clear(v);
    return KStatus::Ok;
  }
  const Complex z{a, b};
  RR sr, si;
  KStatus st = mySqrC(sr, si, a, b);
  if (st != KStatus::Ok) return st;
  Complex W;
  NTL::sub(W.re, 1.0, sr);
  NTL::negate(W.im, si);
  st = mySqrtC(W.re, W.im, W.re, W.im);
  if (st != KStatus::Ok) return st;
  if (isZero(W.re, W.im)) {
    // z * z rounded to exactly 1: z is +-1 at this precision.
    u = halfPi();
    if (negativeReal) NTL::negate(u, u);
    NTL::clear(v);
    return KStatus::Ok;
  }
  Complex Q;
  st = Div(Q, z, W);
  if (st != KStatus::Ok) return st;
  return myATanC(u, v, Q.re, Q.im);
}

KStatus myACosC(RR& u, RR& v, const RR& a, const RR& b) {
  if (NTL::IsZero(b)) {
    if (a == 1.0) return zeroResult(u, v);
    if (a == -1.0) {
      u = piValue();
      NTL::clear(v);
      return KStatus::Ok;
    }
    if (NTL::IsZero(a)) {
      u = halfPi();
      NTL::clear(v);
      return KStatus::Ok;
    }
  }
  if (NTL::sign(a) < 0) {
    // acos(z) = pi - acos(-z)
    RR na, nb, p, q;
    NTL::negate(na, a);
    NTL::negate(nb, b);
    KStatus st = acosRight(p, q, na, nb);
    if (st != KStatus::Ok) return st;
    NTL::sub(u, piValue(), p);
    NTL::negate(v, q);
    return KStatus::Ok;
  }
  return acosRight(u, v, a, b);
}

KStatus myASinhC(RR& u, RR& v, const RR& a, const RR& b) { return throughCircular(u, v, &myASinC, a, b); }

KStatus myATanhC(RR& u, RR& v, const RR& a, const RR& b) { return throughCircular(u, v, &myATanC, a, b); }

KStatus myACoshC(RR& u, RR& v, const RR& a, const RR& b) { return timesMinusI(u, v, &myACosC, a, b); }

KStatus myPowCRR(RR& u, RR& v, const RR& xa, const RR& xb, const RR& y) {
  if (isZero(xa, xb)) return zeroResult(u, v);
  PrecisionScope raised(RR::precision() + 16);
  Complex L, E;
  KStatus st = powerLog(L, xa, xb);
  if (st != KStatus::Ok) return st;
  if (!gmul(E.re, y, L.re) || !gmul(E.im, y, L.im)) return KStatus::Overflow;
  return myExpC(u, v, E.re, E.im);
}

KStatus myPowCC(RR& u, RR& v, const RR& xa, const RR& xb, const RR& ya, const RR& yb) {
  if (isZero(xa, xb)) {
    const int s = NTL::sign(ya);
    if (s < 0) return KStatus::DivideByZero;  // 0 to a negative power
    if (s == 0) return KStatus::BadArgument;  // 0^(0 + bi) has no value
    return zeroResult(u, v);
  }
  const Complex y{ya, yb};
  PrecisionScope raised(RR::precision() + 16);
  Complex L, E;
  KStatus st = powerLog(L, xa, xb);
  if (st != KStatus::Ok) return st;
  st = Mul(E, y, L);
  if (st != KStatus::Ok) return st;
  return myExpC(u, v, E.re, E.im);
}

KStatus myPowRRC(RR& u, RR& v, const RR& x, const RR& ya, const RR& yb) {
  if (NTL::IsZero(x)) return zeroResult(u, v);
  const Complex y{ya, yb};
  const bool negative = NTL::sign(x) < 0;
  PrecisionScope raised(RR::precision() + 16);
  Complex E;
  if (negative) {
    Complex L;
    NTL::log(L.re, exactAbs(x));
    NTL::conv(L.im, 3.141592653589793);  // the Double nearest pi, as the angle of a negative base
    KStatus st = Mul(E, y, L);
    if (st != KStatus::Ok) return st;
  } else {
    RR l;
    NTL::log(l, x);
    if (!gmul(E.re, y.re, l) || !gmul(E.im, y.im, l)) return KStatus::Overflow;
  }
  return myExpC(u, v, E.re, E.im);
}

}  // namespace numerant
