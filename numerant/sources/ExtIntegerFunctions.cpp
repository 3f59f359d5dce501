// ExtInteger module functions: texts, conversions, in-place arithmetic,
// roots and logarithms, the power with a Double exponent, division with
// remainder, gcd, shifts, modular arithmetic, primality, random numbers and
// re-seeding of the random generator.
#include "numberKernels.h"

#include <cmath>
#include <ctime>

namespace numerant {

namespace {

// The clock of the zero seed; tests replace it to fix the time.
long long (*g_clock)() = nullptr;

std::time_t now() { return g_clock ? static_cast<std::time_t>(g_clock()) : std::time(nullptr); }

// Seeds the generator with |seed|, or with a value of the local calendar time for 0.
void ReseedGen(const ZZ& seed) {
  ZZ s = NTL::abs(seed);
  if (NTL::IsZero(s)) {
    std::time_t t = now();
    std::tm local{};
    localtime_r(&t, &local);
    s = ZZ(local.tm_sec) + ZZ(60) * local.tm_min + ZZ(3600) * local.tm_hour + ZZ(86400) * local.tm_mday +
        ZZ(2592000) * local.tm_mon + ZZ(31104000) * local.tm_year;
  }
  NTL::SetSeed(s);
}

// The tests of the modular functions, in their order: n >= 2, 0 <= x < n,
// then 0 <= y < n when y is given.
bool modArgsOk(const ZZ& x, const ZZ* y, const ZZ& n) {
  if (n < 2) return false;
  if (NTL::sign(x) < 0 || x >= n) return false;
  if (y && (NTL::sign(*y) < 0 || *y >= n)) return false;
  return true;
}

bool coprime(const ZZ& x, const ZZ& n) {
  ZZ g;
  gcd(g, x, n);
  return NTL::IsOne(g);
}

// x^e mod n after the tests; a negative e needs x invertible modulo n.
bool powerModOk(const ZZ& x, const ZZ& e, const ZZ& n) {
  if (!modArgsOk(x, nullptr, n)) return false;
  return NTL::sign(e) >= 0 || coprime(x, n);
}

// The primality test runs a Miller-Rabin round per trial (and one more of its
// own), each costing about NumBits(x)^2 word products at the sizes that can
// finish. A call may spend (numTrials + 1) * NumBits(x)^2 <= 2^28 of them,
// well under a second: one trial takes numbers up to 11585 bits, 1000 trials
// (the most a call may ask for) up to 518 bits.
constexpr std::int32_t kMaxPrimeTrials = 1000;
constexpr double kPrimeTestWork = 268435456.0;

// The modular functions make their result first, so a refusal returns a new 0.
Obj modRefused(Obj placeholder) { return raiseAndReturn(kBadArgument, placeholder); }

// Operands of InvMod and PowerMod stay within the magnitude limit.
bool operandsFit(const ZZ& x, const ZZ& n) { return sizeFits(bitsOf(x)) && sizeFits(bitsOf(n)); }

// x^e mod n takes about 1.5 NumBits(e) products modulo n, each costing about
// limbs(n)^2 word products plus a fixed part; a call may spend
// NumBits(e) * (limbs(n)^2 + 256) <= 2^31 of them, near a second. A negative
// exponent also takes the inverse of x, a greatest common divisor.
constexpr double kPowerModWork = 2147483648.0;

bool powerModFits(const ZZ& x, const ZZ& e, const ZZ& n) {
  if (!operandsFit(e, n)) return false;
  const double limbs = std::ceil(static_cast<double>(NTL::NumBits(n)) / 64.0);
  if (static_cast<double>(NTL::NumBits(e)) * (limbs * limbs + 256.0) > kPowerModWork) return false;
  return NTL::sign(e) >= 0 || gcdFits(x, n);
}

}  // namespace

extern "C" {

// A test hook: replaces the clock of the zero seed (null restores the real clock).
__attribute__((visibility("default"))) void NumerantSetSeedClock(long long (*clock)()) { g_clock = clock; }

// ---- texts and conversions ------------------------------------------------------------------------
PluginString* ZZToS2(Obj x) {
  if (!x) return newHostString("");
  if (!textFits(zzData(x))) {
    raise(kOverflowOrUnderflow);
    return newHostString("");
  }
  return newHostString(ZZ2Str(zzData(x)));
}

Obj convZZ_D(double x) {
  ZZ f;
  if (!floorOrRaise(x, f)) return nullptr;
  return newZZ(f);
}

double convD_ZZ(Obj x) {
  if (!x) {
    raise(kHostNilObject);
    return 0.0;
  }
  const ZZ& v = zzData(x);
  if (NTL::NumBits(v) > 1100) {  // far beyond the Double range; no RR needed
    raise(kOverflowOrUnderflow);
    return 0.0;
  }
  RR limit, a;
  NTL::conv(limit, "1.797e308");
  NTL::conv(a, v);
  NTL::abs(a, a);
  if (a > limit) {
    raise(kOverflowOrUnderflow);
    return 0.0;
  }
  return NTL::to_double(v);
}

// z = floor(x / y); returns x mod y. y = 0: z unchanged, z itself returned.
Obj DivRemZZ(Obj z, Obj x, Obj y) {
  if (!z || !x || !y) return raiseAndReturn(kHostNilObject, nullptr);
  if (NTL::IsZero(zzData(y))) return z;
  ZZ q, r;
  NTL::DivRem(q, r, zzData(x), zzData(y));
  zzData(z) = q;
  return newZZ(r);
}

void EquateZZ_ZZ(Obj z, Obj x) {
  if (!z || !x) {
    raise(kHostNilObject);
    return;
  }
  zzData(z) = zzData(x);
}

void EquateZZ_D(Obj z, double x) {
  if (!z) {
    raise(kHostNilObject);
    return;
  }
  long k = 0;
  if (!trunc32OrRaise(x, k)) return;
  NTL::conv(zzData(z), k);
}

Obj AbsZZ(Obj x) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  return newZZ(NTL::abs(zzData(x)));
}

void myAddZZ(Obj z, Obj x, Obj y) {
  if (!z || !x || !y) {
    raise(kHostNilObject);
    return;
  }
  NTL::add(zzData(z), zzData(x), zzData(y));
}

void mySubtractZZ(Obj z, Obj x, Obj y) {
  if (!z || !x || !y) {
    raise(kHostNilObject);
    return;
  }
  NTL::sub(zzData(z), zzData(x), zzData(y));
}

void myMultiplyZZ(Obj z, Obj x, Obj y) {
  if (!z || !x || !y) {
    raise(kHostNilObject);
    return;
  }
  if (!sizeFits(bitsOf(zzData(x)) + bitsOf(zzData(y)))) {
    raise(kOverflowOrUnderflow);
    return;
  }
  ZZ p = zzData(x) * zzData(y);
  zzData(z) = p;
}

Obj SqrZZ(Obj x) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  if (!sizeFits(2 * bitsOf(zzData(x)))) return raiseAndReturn(kOverflowOrUnderflow, x);
  ZZ s;
  NTL::sqr(s, zzData(x));
  return newZZ(s);
}

Obj SqrtZZ(Obj x) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  if (NTL::sign(zzData(x)) < 0) return raiseAndReturn(kNegativeNumber, x);
  ZZ s;
  NTL::SqrRoot(s, zzData(x));
  return newZZ(s);
}

double LogZZ(Obj x) {
  if (!x) {
    raise(kHostNilObject);
    return 0.0;
  }
  if (NTL::sign(zzData(x)) <= 0) {
    raise(kNegativeOrZero);
    return 0.0;
  }
  return NTL::log(zzData(x));
}

std::int32_t Log2ZZ(Obj x) {
  if (!x) {
    raise(kHostNilObject);
    return 0;
  }
  if (NTL::sign(zzData(x)) <= 0) {
    raise(kNegativeOrZero);
    return 0;
  }
  return static_cast<std::int32_t>(NTL::NumBits(zzData(x)));
}

// x^trunc32(y), exact. The refusals of the logarithm route stay: a result
// needing more than 2^28 bits of working precision overflows.
Obj powZZ_D(Obj x, double y) {
  if (!x) return x;
  const ZZ& v = zzData(x);
  if (NTL::IsZero(v) && !(y > 0.0) && !std::isnan(y)) return raiseAndReturn(kBadArgument, x);
  if (NTL::IsZero(v) || NTL::IsOne(v)) return x;
  long n = 0;
  if (!trunc32OrRaise(y, n)) return x;
  if (n > 0) {
    const long long p = static_cast<long long>(NTL::NumBits(v)) * n + 20;
    if (p > kMagnitudeLimit) return raiseAndReturn(kOverflowOrUnderflow, x);
  }
  ZZ r;
  if (n == 0)
    NTL::set(r);
  else if (n < 0)
    NTL::clear(r);
  else
    NTL::power(r, v, n);
  return newZZ(r);
}

// A random integer of floor(numDigits * log2 10) bits.
Obj myIntRnd(std::int32_t numDigits) {
  Obj r = hostNewInstance("ExtInteger");
  // Floored in double precision and compared before any narrowing.
  const double bits = std::floor(static_cast<double>(numDigits) * std::log(10.0) / std::log(2.0));
  if (bits > static_cast<double>(kMaxPrecision)) return raiseAndReturn(kOverflowOrUnderflow, r);
  if (!r) return r;
  const long b = static_cast<long>(bits);
  if (b > 0) NTL::RandomBits(zzData(r), b);
  return r;
}

std::int32_t isItPrime(Obj x, std::int32_t numTrials) {
  if (!x) {
    raise(kHostNilObject);
    return 0;
  }
  const ZZ& v = zzData(x);
  if (NTL::IsZero(v) || numTrials <= 0 || numTrials > kMaxPrimeTrials) {
    raise(kBadArgument);
    return 0;
  }
  if (v <= 1) return 0;
  if (!NTL::IsOdd(v)) return v == 2 ? 1 : 0;
  const double bits = static_cast<double>(NTL::NumBits(v));
  if ((static_cast<double>(numTrials) + 1.0) * bits * bits > kPrimeTestWork) {
    raise(kOverflowOrUnderflow);
    return 0;
  }
  return NTL::ProbPrime(v, numTrials) ? 1 : 0;
}

Obj myGCD(Obj x, Obj y) {
  if (!x || !y) return raiseAndReturn(kHostNilObject, nullptr);
  if (!gcdFits(zzData(x), zzData(y))) return raiseAndReturn(kOverflowOrUnderflow, x);
  ZZ g;
  gcd(g, zzData(x), zzData(y));
  return newZZ(g);
}

void myGCD2(Obj z, Obj x, Obj y) {
  if (!z || !x || !y) {
    raise(kHostNilObject);
    return;
  }
  if (!gcdFits(zzData(x), zzData(y))) {
    raise(kOverflowOrUnderflow);
    return;
  }
  ZZ g;
  gcd(g, zzData(x), zzData(y));
  zzData(z) = g;
}

// x * 2^|y| and x >> |y|; |y| is formed in 64 bits.
Obj shiftLeft(Obj x, std::int32_t y) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  const long k = std::labs(static_cast<long>(y));
  if (!NTL::IsZero(zzData(x)) && !sizeFits(bitsOf(zzData(x)) + k)) return raiseAndReturn(kOverflowOrUnderflow, x);
  return newZZ(zzData(x) << k);
}

Obj shiftRight(Obj x, std::int32_t y) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  const long k = std::labs(static_cast<long>(y));
  return newZZ(zzData(x) >> k);
}

// ---- modular arithmetic ---------------------------------------------------------------------------
Obj myAddMod(Obj x, Obj y, Obj n) {
  if (!x || !y || !n) return x;
  Obj r = newZZ(ZZ());
  if (!modArgsOk(zzData(x), &zzData(y), zzData(n))) return modRefused(r);
  if (r) NTL::AddMod(zzData(r), zzData(x), zzData(y), zzData(n));
  return r;
}

Obj mySubMod(Obj x, Obj y, Obj n) {
  if (!x || !y || !n) return x;
  Obj r = newZZ(ZZ());
  if (!modArgsOk(zzData(x), &zzData(y), zzData(n))) return modRefused(r);
  if (r) NTL::SubMod(zzData(r), zzData(x), zzData(y), zzData(n));
  return r;
}

Obj myNegateMod(Obj x, Obj n) {
  if (!x || !n) return x;
  Obj r = newZZ(ZZ());
  if (!modArgsOk(zzData(x), nullptr, zzData(n))) return modRefused(r);
  if (r) NTL::SubMod(zzData(r), ZZ(0), zzData(x), zzData(n));
  return r;
}

Obj myMulMod(Obj x, Obj y, Obj n) {
  if (!x || !y || !n) return x;
  Obj r = newZZ(ZZ());
  if (!modArgsOk(zzData(x), &zzData(y), zzData(n))) return modRefused(r);
  if (r) NTL::MulMod(zzData(r), zzData(x), zzData(y), zzData(n));
  return r;
}

Obj mySqrMod(Obj x, Obj n) {
  if (!x || !n) return x;
  Obj r = newZZ(ZZ());
  if (!modArgsOk(zzData(x), nullptr, zzData(n))) return modRefused(r);
  if (r) NTL::SqrMod(zzData(r), zzData(x), zzData(n));
  return r;
}

Obj myInvMod(Obj x, Obj n) {
  if (!x || !n) return x;
  Obj r = newZZ(ZZ());
  if (!operandsFit(zzData(x), zzData(n)) || !gcdFits(zzData(x), zzData(n))) return raiseAndReturn(kOverflowOrUnderflow, r);
  if (!modArgsOk(zzData(x), nullptr, zzData(n)) || !coprime(zzData(x), zzData(n))) return modRefused(r);
  if (r) NTL::InvMod(zzData(r), zzData(x), zzData(n));
  return r;
}

std::int32_t myInvModStatus(Obj x, Obj n) {
  if (!x || !n) return 0;
  if (!operandsFit(zzData(x), zzData(n)) || !gcdFits(zzData(x), zzData(n))) {
    raise(kOverflowOrUnderflow);
    return 0;
  }
  if (!modArgsOk(zzData(x), nullptr, zzData(n))) {
    raise(kBadArgument);
    return 0;
  }
  return coprime(zzData(x), zzData(n)) ? 1 : 0;
}

Obj myPowerMod(Obj x, Obj e, Obj n) {
  if (!x || !e || !n) return x;
  Obj r = newZZ(ZZ());
  if (!powerModFits(zzData(x), zzData(e), zzData(n))) return raiseAndReturn(kOverflowOrUnderflow, r);
  if (!powerModOk(zzData(x), zzData(e), zzData(n))) return modRefused(r);
  if (r) NTL::PowerMod(zzData(r), zzData(x), zzData(e), zzData(n));
  return r;
}

Obj myPowerMod2(Obj x, std::int32_t e, Obj n) {
  if (!x || !n) return x;
  Obj r = newZZ(ZZ());
  const ZZ ez(static_cast<long>(e));
  if (!powerModFits(zzData(x), ez, zzData(n))) return raiseAndReturn(kOverflowOrUnderflow, r);
  if (!powerModOk(zzData(x), ez, zzData(n))) return modRefused(r);
  if (r) NTL::PowerMod(zzData(r), zzData(x), ez, zzData(n));
  return r;
}

void myPowerMod3(Obj z, Obj x, Obj e, Obj n) {
  if (!z || !x || !e || !n) return;
  if (!powerModFits(zzData(x), zzData(e), zzData(n))) {
    raise(kOverflowOrUnderflow);
    return;
  }
  if (!powerModOk(zzData(x), zzData(e), zzData(n))) {
    raise(kBadArgument);
    return;
  }
  ZZ r;
  NTL::PowerMod(r, zzData(x), zzData(e), zzData(n));
  zzData(z) = r;
}

// ---- random numbers and ExtFloat conversions ---------------------------------------------------------
void Reseed_ZZ(Obj seed) {
  if (seed) ReseedGen(zzData(seed));
}

void Reseed_RR(Obj seed) {
  if (!seed) return;
  ZZ f;
  NTL::conv(f, rrData(seed));
  ReseedGen(f);
}

void Reseed_D(double seed) {
  ZZ f;
  if (floorOrRaise(seed, f)) ReseedGen(f);
}

Obj myRnd() {
  return newRR([](RR& r) { NTL::random(r); });
}

Obj convRR_ZZ(Obj x) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  if (NTL::NumBits(zzData(x)) > kMagnitudeLimit) return raiseAndReturn(kOverflowOrUnderflow, nullptr);
  return newRR([&](RR& r) { NTL::conv(r, zzData(x)); });
}

Obj convZZ_RR(Obj x) {
  if (!x) return raiseAndReturn(kHostNilObject, nullptr);
  ZZ f;
  NTL::conv(f, rrData(x));
  return newZZ(f);
}

void convZZ_RR2(Obj z, Obj x) {
  if (!z) return;
  if (!x) {
    raise(kHostNilObject);
    return;
  }
  ZZ f;
  NTL::conv(f, rrData(x));
  zzData(z) = f;
}

}  // extern "C"

static const Rows kExtIntegerFunctionRows{
    {Table::otherZZMethods, 1, "ExtStr(x As ExtInteger) As String", NUMERANT_FN(ZZToS2)},
    {Table::otherZZMethods, 2, "Str(x As ExtInteger) As String", NUMERANT_FN(ZZToS2)},
    {Table::otherZZMethods, 3, "ConvToExtInteger(x As Double) As ExtInteger", NUMERANT_FN(convZZ_D)},
    {Table::otherZZMethods, 4, "ConvToDouble(x As ExtInteger) As Double", NUMERANT_FN(convD_ZZ)},
    {Table::otherZZMethods, 5, "DivRem(z As ExtInteger, x As ExtInteger, y As ExtInteger) As ExtInteger", NUMERANT_FN(DivRemZZ)},
    {Table::otherZZMethods, 6, "Equate(z As ExtInteger, x As ExtInteger)", NUMERANT_FN(EquateZZ_ZZ)},
    {Table::otherZZMethods, 7, "Equate(z As ExtInteger, x As Double)", NUMERANT_FN(EquateZZ_D)},
    {Table::otherZZMethods, 8, "Abs(x As ExtInteger) As ExtInteger", NUMERANT_FN(AbsZZ)},
    {Table::otherZZMethods, 9, "Add(z As ExtInteger, x As ExtInteger, y As ExtInteger)", NUMERANT_FN(myAddZZ)},
    {Table::otherZZMethods, 10, "Subtract(z As ExtInteger, x As ExtInteger, y As ExtInteger)", NUMERANT_FN(mySubtractZZ)},
    {Table::otherZZMethods, 11, "Multiply(z As ExtInteger, x As ExtInteger, y As ExtInteger)", NUMERANT_FN(myMultiplyZZ)},
    {Table::otherZZMethods, 12, "Sqr(x As ExtInteger) As ExtInteger", NUMERANT_FN(SqrZZ)},
    {Table::otherZZMethods, 13, "Sqrt(x As ExtInteger) As ExtInteger", NUMERANT_FN(SqrtZZ)},
    {Table::otherZZMethods, 14, "Log(x As ExtInteger) As Double", NUMERANT_FN(LogZZ)},
    {Table::otherZZMethods, 15, "Lg2(x As ExtInteger) As Integer", NUMERANT_FN(Log2ZZ)},
    {Table::otherZZMethods, 16, "Pow(x As ExtInteger, y As Double) As ExtInteger", NUMERANT_FN(powZZ_D)},
    {Table::otherZZMethods, 17, "ExtIntRandom(numDigits As Integer) As ExtInteger", NUMERANT_FN(myIntRnd)},
    {Table::otherZZMethods, 18, "IsItPrime(x As ExtInteger, numTrials As Integer) As Boolean", NUMERANT_FN(isItPrime)},
    {Table::otherZZMethods, 19, "gcd(x As ExtInteger, y As ExtInteger) As ExtInteger", NUMERANT_FN(myGCD)},
    {Table::otherZZMethods, 20, "gcd(z As ExtInteger, x As ExtInteger, y As ExtInteger)", NUMERANT_FN(myGCD2)},
    {Table::otherZZMethods, 21, "shiftLeft(x As ExtInteger, y As Integer) As ExtInteger", NUMERANT_FN(shiftLeft)},
    {Table::otherZZMethods, 22, "shiftRight(x As ExtInteger, y As Integer) As ExtInteger", NUMERANT_FN(shiftRight)},
    {Table::otherZZMethods, 23, "AddMod(x As ExtInteger, y As ExtInteger, n As ExtInteger) As ExtInteger", NUMERANT_FN(myAddMod)},
    {Table::otherZZMethods, 24, "SubMod(x As ExtInteger, y As ExtInteger, n As ExtInteger) As ExtInteger", NUMERANT_FN(mySubMod)},
    {Table::otherZZMethods, 25, "NegateMod(x As ExtInteger, n As ExtInteger) As ExtInteger", NUMERANT_FN(myNegateMod)},
    {Table::otherZZMethods, 26, "MulMod(x As ExtInteger, y As ExtInteger, n As ExtInteger) As ExtInteger", NUMERANT_FN(myMulMod)},
    {Table::otherZZMethods, 27, "SqrMod(x As ExtInteger, n As ExtInteger) As ExtInteger", NUMERANT_FN(mySqrMod)},
    {Table::otherZZMethods, 28, "InvMod(x As ExtInteger, n As ExtInteger) As ExtInteger", NUMERANT_FN(myInvMod)},
    {Table::otherZZMethods, 29, "InvModStatus(x As ExtInteger, n As ExtInteger) As Boolean", NUMERANT_FN(myInvModStatus)},
    {Table::otherZZMethods, 30, "PowerMod(x As ExtInteger, e As ExtInteger, n As ExtInteger) As ExtInteger", NUMERANT_FN(myPowerMod)},
    {Table::otherZZMethods, 31, "PowerMod(x As ExtInteger, e As Integer, n As ExtInteger) As ExtInteger", NUMERANT_FN(myPowerMod2)},
    {Table::otherZZMethods, 32, "PowerMod(z As ExtInteger, x As ExtInteger, e As ExtInteger, n As ExtInteger)", NUMERANT_FN(myPowerMod3)},
    {Table::otherRRMethods, 1, "ExtReseed(Seed As ExtInteger)", NUMERANT_FN(Reseed_ZZ)},
    {Table::otherRRMethods, 2, "ExtReseed(Seed As ExtFloat)", NUMERANT_FN(Reseed_RR)},
    {Table::otherRRMethods, 3, "ExtReseed(Seed As Double)", NUMERANT_FN(Reseed_D)},
    {Table::otherRRMethods, 4, "ExtRandom() As ExtFloat", NUMERANT_FN(myRnd)},
    {Table::otherRRMethods, 11, "ConvToExtFloat(x As ExtInteger) As ExtFloat", NUMERANT_FN(convRR_ZZ)},
    {Table::otherRRMethods, 12, "ConvToExtInteger(x As ExtFloat) As ExtInteger", NUMERANT_FN(convZZ_RR)},
    {Table::otherRRMethods, 13, "ConvToExtInteger(z As ExtInteger, x As ExtFloat)", NUMERANT_FN(convZZ_RR2)},
};

}  // namespace numerant
