// Requests whose results would leave the library's limits: each is refused
// with one of the library's exceptions through the host and the process goes
// on. Operands here are built the hard way (at a higher precision than the
// call runs at, or by chains of calls) because that is how the limits were
// once slipped past.
#include "number_fixture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace numbers;

namespace {

const char* const kOverflow = "ExtOverflowOrUnderflowException";

class Bounds : public Numbers {
 protected:
  HostRef C(const HostRef& re, const HostRef& im) {
    return slot("ConvToExtComplex(x As ExtFloat, y As ExtFloat) as ExtComplex").callObject(re, im);
  }
  HostRef IA(const std::string& a, const std::string& b) { return I(a, b); }
  // 2^k, made in one call.
  HostRef two(int k) { return call("shiftLeft(x As ExtInteger, y As Integer) As ExtInteger", {HostArg(Z("1")), k}).object; }
  HostRef add(const HostRef& a, const HostRef& b) {
    return slot("ExtInteger.Operator_Add(x As ExtInteger) As ExtInteger").callObject(a, b);
  }
  int lg2(const HostRef& x) { return slot("Lg2(x As ExtInteger) As Integer").callInteger(x); }
  HostRef QZ(const HostRef& num, const HostRef& den) {
    return slot("ExtFraction.Constructor(num As ExtInteger, den As ExtInteger)").construct(num, den);
  }
  HostRef num(const HostRef& q) { return slot("ExtFraction.Num() As ExtInteger").callObject(q); }
  HostRef den(const HostRef& q) { return slot("ExtFraction.Den() As ExtInteger").callObject(q); }

  struct Case {
    std::string what;
    std::function<void()> run;
    const char* exception;  // "" when the call is answered
  };
  void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(raised(c.run), c.exception) << c.what;
  }
};

const int kLimitBits = 268435456;  // 2^28
const int kMinInt = std::numeric_limits<std::int32_t>::min();

// A base just below 1 made at 4096 bits rounds to 1 at 53 bits; its powers
// still leave the exponent range and must be refused, not computed.
TEST_F(Bounds, PowersOfABaseCarryingMoreBitsThanThePrecision) {
  const std::string nines = "0." + std::string(70, '9');
  const std::string past = "1." + std::string(69, '0') + "1";
  setBits(4096);
  const HostRef below = F(nines), above = F(past), neg = F("-" + nines);
  const HostRef yBig = F("1e100");
  const HostRef iaBelow = IA(nines, nines);
  const HostRef cxBelow = C(below, F("0"));
  setBits(53);
  const auto live = host->liveObjects();
  struct Row {
    const char* decl;
    HostArg x, y;
  };
  const std::vector<Row> rows = {
      {"Pow(x As ExtFloat, y As Double) As ExtFloat", below, 1e100},
      {"Pow(x As ExtFloat, y As Double) As ExtFloat", above, 1e100},
      {"Pow(x As ExtFloat, y As Double) As ExtFloat", neg, 1e100},
      {"Pow(x As ExtFloat, y As Double) As ExtFloat", below, -1e100},
      {"Pow(x As ExtFloat, y As Double) As ExtFloat", below, 1.5e100},
      {"Pow(x As ExtFloat, y As ExtFloat) As ExtFloat", below, yBig},
      {"Pow(x As ExtFloat, y As ExtFloat) As ExtFloat", above, yBig},
      {"Pow(x As IAExtFloat, y As Double) As IAExtFloat", iaBelow, 1e100},
      {"Pow(x As IAExtFloat, y As Double) As IAExtFloat", iaBelow, 1.5e100},
      {"Pow(x As ExtComplex, y As Double) as ExtComplex", cxBelow, 1e100},
      {"Pow(x As ExtComplex, y As ExtFloat) as ExtComplex", cxBelow, yBig},
      {"Pow(x As ExtComplex, y As ExtComplex) as ExtComplex", cxBelow, C(yBig, F("0"))},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(raised([&] { call(r.decl, {r.x, r.y}); }), kOverflow) << r.decl;
    EXPECT_EQ(bits(), 53) << r.decl;
  }
  EXPECT_LE(host->liveObjects(), live + 2);  // the complex exponent made above
  // Far smaller exponents still give the true value: (1 - 1e-70)^(1e69) = e^-0.1.
  EXPECT_NEAR(D(call("Pow(x As ExtFloat, y As Double) As ExtFloat", {below, 1e69}).object), 0.9048374180359595, 1e-15);
  EXPECT_NEAR(D(call("Pow(x As ExtFloat, y As ExtFloat) As ExtFloat", {below, F("1e69")}).object), 0.9048374180359595,
              1e-15);
  // The Double 1e69 is an even whole number.
  EXPECT_NEAR(D(call("Pow(x As ExtFloat, y As Double) As ExtFloat", {neg, 1e69}).object), 0.9048374180359595, 1e-15);
  const HostRef cx = call("Pow(x As ExtComplex, y As Double) as ExtComplex", {cxBelow, 1e69}).object;
  EXPECT_NEAR(D(slot("ExtComplex.Real() As ExtFloat").callObject(cx)), 0.9048374180359595, 1e-15);
}

// Integers stay within 2^28 bits: every producer that could pass that size
// refuses from its operands' sizes, before any memory is taken.
TEST_F(Bounds, IntegerResultsStayWithinTheMagnitudeLimit) {
  const HostRef top = two(kLimitBits - 1);  // 2^28 bits, the largest size
  ASSERT_EQ(lg2(top), kLimitBits);
  const HostRef over = add(top, top);  // 2^28 + 1 bits: only sums pass the limit, by a bit a call
  ASSERT_EQ(lg2(over), kLimitBits + 1);
  const HostRef half = two(kLimitBits / 2);  // 2^27 + 1 bits
  const HostRef three = Z("3"), five = Z("5"), seven = Z("7"), z = Z("0");
  const std::string shl = "shiftLeft(x As ExtInteger, y As Integer) As ExtInteger";
  const std::string mul = "ExtInteger.Operator_Multiply(x As ExtInteger) As ExtInteger";
  const std::string mulD = "ExtInteger.Operator_Multiply(x As Double) As ExtInteger";
  const std::string mulIn = "Multiply(z As ExtInteger, x As ExtInteger, y As ExtInteger)";
  const std::string sqr = "Sqr(x As ExtInteger) As ExtInteger";
  const std::string pm = "PowerMod(x As ExtInteger, e As ExtInteger, n As ExtInteger) As ExtInteger";
  const std::string pm2 = "PowerMod(x As ExtInteger, e As Integer, n As ExtInteger) As ExtInteger";
  const std::string pm3 = "PowerMod(z As ExtInteger, x As ExtInteger, e As ExtInteger, n As ExtInteger)";
  auto c1 = [&](const std::string& d, HostArg a) { return [=, this] { call(d, {a}); }; };
  auto c2 = [&](const std::string& d, HostArg a, HostArg b) { return [=, this] { call(d, {a, b}); }; };
  auto c3 = [&](const std::string& d, HostArg a, HostArg b, HostArg c) { return [=, this] { call(d, {a, b, c}); }; };
  auto c4 = [&](const std::string& d, HostArg a, HostArg b, HostArg c, HostArg e) {
    return [=, this] { call(d, {a, b, c, e}); };
  };
  expectAll({
      // Once ended the process after eight calls, or with a later PowerMod on the result.
      {"shiftLeft(3, -2^31)", c2(shl, three, kMinInt), kOverflow},
      {"shiftLeft(13, -1466256875)", c2(shl, Z("13"), -1466256875), kOverflow},
      {"shiftLeft(2^28 bits, 1)", c2(shl, top, 1), kOverflow},
      {"shiftLeft(0, -2^31)", c2(shl, z, kMinInt), ""},
      {"shiftLeft(3, 2^28 - 2)", c2(shl, three, kLimitBits - 2), ""},  // exactly 2^28 bits
      {"shiftLeft(3, 2^28 - 1)", c2(shl, three, kLimitBits - 1), kOverflow},
      {"2^28 bits times 3", c2(mul, top, three), kOverflow},
      {"2^(2^27) squared by a product", c2(mul, half, half), kOverflow},
      {"2^28 bits times 1 (sizes add, as for floats)", c2(mul, top, Z("1")), kOverflow},
      {"2^28 bits times the Double 3", c2(mulD, top, 3.0), kOverflow},
      {"2^(2^27) times 2^(2^27), in place", c3(mulIn, z, half, half), kOverflow},
      {"Sqr(2^(2^27))", c1(sqr, half), kOverflow},
      {"PowerMod with a modulus over the limit", c3(pm, three, five, over), kOverflow},
      {"PowerMod, Integer exponent, modulus over the limit", c3(pm2, three, 5, over), kOverflow},
      {"PowerMod in place, modulus over the limit", c4(pm3, z, three, five, over), kOverflow},
      {"PowerMod with an exponent over the limit", c3(pm, three, over, seven), kOverflow},

      {"InvMod with a modulus over the limit", c2("InvMod(x As ExtInteger, n As ExtInteger) As ExtInteger", three, over),
       kOverflow},
      {"InvModStatus with a modulus over the limit",
       c2("InvModStatus(x As ExtInteger, n As ExtInteger) As Boolean", three, over), kOverflow},
  });
  // A refused in-place product leaves z as it was; answered calls give the true values.
  EXPECT_EQ(SZ(z), "0");
  EXPECT_EQ(lg2(call(shl, {HostArg(three), kLimitBits - 2}).object), kLimitBits);
  EXPECT_EQ(lg2(call(mul, {HostArg(two(1 << 20)), HostArg(two(1 << 21))}).object), (1 << 20) + (1 << 21) + 1);
  EXPECT_EQ(SZ(call(pm, {HostArg(three), HostArg(five), HostArg(seven)}).object), "5");  // 243 mod 7
}

// Work that grows faster than the operands: a greatest common divisor takes
// operands whose smaller one has at most 2^21 bits, and a modular power at
// most NumBits(e) * (limbs(n)^2 + 256) <= 2^31 word products.
TEST_F(Bounds, GcdAndModularPowersAreBoundedInWork) {
  const std::string gcd = "gcd(x As ExtInteger, y As ExtInteger) As ExtInteger";
  const std::string gcdIn = "gcd(z As ExtInteger, x As ExtInteger, y As ExtInteger)";
  const std::string pm = "PowerMod(x As ExtInteger, e As ExtInteger, n As ExtInteger) As ExtInteger";
  const HostRef one = Z("1"), seven = Z("7"), z = Z("0");
  const HostRef bigOdd = add(two(1 << 21), one), biggerOdd = add(two((1 << 21) + 5), one);  // 2^21 + 1 bits and more
  const HostRef m521 = slot("ExtInteger.Operator_Subtract(x As ExtInteger) As ExtInteger").callObject(two(521), one);
  const HostRef m521less = slot("ExtInteger.Operator_Subtract(x As ExtInteger) As ExtInteger").callObject(m521, one);
  auto c2 = [&](const std::string& d, HostArg a, HostArg b) { return [=, this] { call(d, {a, b}); }; };
  auto c3 = [&](const std::string& d, HostArg a, HostArg b, HostArg c) { return [=, this] { call(d, {a, b, c}); }; };
  expectAll({
      {"gcd of two numbers over 2^21 bits", c2(gcd, bigOdd, biggerOdd), kOverflow},
      {"gcd in place, both over 2^21 bits", c3(gcdIn, z, biggerOdd, bigOdd), kOverflow},
      {"InvMod modulo a number over 2^21 bits", c2("InvMod(x As ExtInteger, n As ExtInteger) As ExtInteger", bigOdd, biggerOdd),
       kOverflow},
      {"PowerMod with a 2^23-bit exponent", c3(pm, Z("3"), two(1 << 23), seven), kOverflow},
      {"PowerMod modulo a 2^20-bit number, 1024-bit exponent", c3(pm, Z("3"), two(1023), two(1 << 20)), kOverflow},
      {"PowerMod, negative exponent, both over 2^21 bits", c3(pm, bigOdd, Z("-1"), biggerOdd), kOverflow},
  });
  EXPECT_EQ(SZ(z), "0");
  // One small operand keeps any size: gcd(2^(2^28 - 1), 6) = 2, gcd(2^21 + 1 bits, 7).
  EXPECT_EQ(SZ(call(gcd, {HostArg(two(kLimitBits - 1)), HostArg(Z("6"))}).object), "2");
  EXPECT_EQ(SZ(call(gcd, {HostArg(Z("12")), HostArg(Z("-18"))}).object), "6");
  // 2^(2^21) = 2^(3 * 699050 + 2) = 4 * 8^699050 = 4 mod 7, so 2^(2^21) + 1 = 5 mod 7.
  EXPECT_EQ(SZ(call(gcd, {HostArg(bigOdd), HostArg(seven)}).object), "1");
  // Fermat: 3^(p - 1) = 1 mod p for the prime p = 2^521 - 1.
  EXPECT_EQ(SZ(call(pm, {HostArg(Z("3")), HostArg(m521less), HostArg(m521)}).object), "1");
}

// Decimal texts are written for integers of at most 2^23 bits (2,525,223
// digits); beyond that a text takes seconds and is refused.
TEST_F(Bounds, TextsOfHugeIntegersAreRefused) {
  const HostRef big = two(1 << 23);  // 2^23 + 1 bits
  const HostRef limit = two((1 << 23) - 1);  // 2^23 bits
  EXPECT_EQ(raised([&] { EXPECT_EQ(SZ(big), ""); }), kOverflow);
  EXPECT_EQ(raised([&] { SQ(QZ(Z("1"), big)); }), kOverflow);
  EXPECT_EQ(raised([&] { SQ2(QZ(big, Z("3"))); }), kOverflow);
  // 2^8388607 has floor(8388607 log10 2) + 1 = 2525223 digits and ends in 8 (2^(4k+3)).
  const std::string text = SZ(limit);
  EXPECT_EQ(text.size(), 2525223u);
  EXPECT_EQ(text.back(), '8');
  EXPECT_EQ(text.substr(0, 6), "213224");  // 2^8388607 = 2.13224...e2525222
}

// The primality test takes at most 1000 trials, and no more Miller-Rabin work
// than (trials + 1) * bits^2 <= 2^28, so a call answers within a second.
TEST_F(Bounds, PrimalityTestIsBoundedInTrialsAndWork) {
  auto prime = slot("IsItPrime(x As ExtInteger, numTrials As Integer) As Boolean");
  auto mersenne = [&](int p) {  // 2^p - 1
    return slot("ExtInteger.Operator_Subtract(x As ExtInteger) As ExtInteger").callObject(two(p), Z("1"));
  };
  const HostRef m521 = mersenne(521), m4423 = mersenne(4423), m11213 = mersenne(11213);
  auto check = [&](const HostRef& x, int trials) { return [=, &prime] { prime.callBoolean(x, trials); }; };
  expectAll({
      {"7 with 2^31 - 1 trials", check(Z("7"), 2147483647), "ExtBadArgumentException"},
      {"7 with 1001 trials", check(Z("7"), 1001), "ExtBadArgumentException"},
      {"M521 with 1000 trials", check(m521, 1000), kOverflow},
      {"M11213 with 2 trials", check(m11213, 2), kOverflow},
      {"an odd 2^28-bit number", check(add(two(kLimitBits - 1), Z("1")), 1), kOverflow},
  });
  EXPECT_TRUE(prime.callBoolean(Z("7"), 1000));
  EXPECT_TRUE(prime.callBoolean(m521, 900));
  EXPECT_TRUE(prime.callBoolean(m4423, 10));
  EXPECT_FALSE(prime.callBoolean(mersenne(4409), 10));  // 4409 is prime, 2^4409 - 1 is not
  // Even numbers need no Miller-Rabin round at any size.
  EXPECT_FALSE(prime.callBoolean(two(kLimitBits - 1), 1000));
  EXPECT_TRUE(prime.callBoolean(Z("2"), 1000));
}

// Fraction powers and products refuse a numerator or denominator beyond 2^28 bits.
TEST_F(Bounds, FractionResultsStayWithinTheMagnitudeLimit) {
  const std::string powL = "ExtFraction.Operator_Power(x As Integer) As ExtFraction";
  const std::string powZ = "ExtFraction.Operator_Power(x As ExtInteger) As ExtFraction";
  const std::string modL = "Pow(x As ExtFraction, y As Integer) As ExtFraction";
  const std::string modZ = "Pow(x As ExtFraction, y As ExtInteger) As ExtFraction";
  const HostRef big = Q("12345678901234567890123456789012345678901234567890/7"), twoThirds = Q(2, 3);
  const HostRef wide = QZ(two(kLimitBits / 2), Z("3")), tall = QZ(Z("1"), two(kLimitBits / 2));
  auto p2 = [&](const std::string& d, HostArg a, HostArg b) { return [=, this] { call(d, {a, b}); }; };
  auto op = [&](const std::string& d, const HostRef& a, HostArg b) {
    return [=, this] { method("ExtFraction", d, a, b); };
  };
  expectAll({
      // Once ended the process (out of memory), or took seconds.
      {"(big/7)^(2^30 - 1)", p2(powL, big, 1073741823), kOverflow},
      {"(2/3)^-401753755", p2(powL, twoThirds, -401753755), kOverflow},
      {"(2/3)^-2^31", p2(powL, twoThirds, kMinInt), kOverflow},
      {"(2/3)^(2^28) by an ExtInteger", p2(powZ, twoThirds, Z("268435456")), kOverflow},
      {"module Pow, Integer exponent", p2(modL, twoThirds, 268435456), kOverflow},
      {"module Pow, ExtInteger exponent", p2(modZ, big, Z("-20000000")), kOverflow},
      {"(1/2)^(2^28)", p2(powL, Q(1, 2), kLimitBits), kOverflow},
      {"(1/2)^(2^24)", p2(powL, Q(1, 2), 1 << 24), ""},
      {"(-1/1)^(2^30 - 1)", p2(powL, Q(-1, 1), 1073741823), ""},
      {"wide times wide", op("Operator_Multiply(y As ExtFraction) As ExtFraction", wide, wide), kOverflow},
      {"tall divided by wide", op("Operator_Divide(y As ExtFraction) As ExtFraction", tall, wide), kOverflow},
      {"tall plus tall", op("Operator_Add(y As ExtFraction) As ExtFraction", tall, QZ(Z("1"), add(two(kLimitBits / 2), Z("1")))),
       kOverflow},
      {"Sqr(wide)", [&] { call("Sqr(x As ExtFraction) As ExtFraction", {wide}); }, kOverflow},
      {"wide plus 1/3", op("Operator_Add(y As ExtFraction) As ExtFraction", wide, Q(1, 3)), ""},
      // Cancelling would take a greatest common divisor of two numbers over 2^21 bits.
      {"wide times 1/(2^(2^22) + 1)",
       op("Operator_Multiply(y As ExtFraction) As ExtFraction", wide, QZ(Z("1"), add(two(1 << 22), Z("1")))), kOverflow},
      {"tall plus 1/3", op("Operator_Add(y As ExtFraction) As ExtFraction", tall, Q(1, 3)), kOverflow},
  });
  // Comparing needs no cancelling, at any size.
  EXPECT_EQ(slot("ExtFraction.Operator_Compare(x As ExtFraction) As Integer").callInteger(tall, Q(1, 3)), -1);
  EXPECT_EQ(slot("ExtFraction.Operator_Compare(x As ExtFraction) As Integer").callInteger(wide, wide), 0);
  EXPECT_EQ(slot("ExtFraction.Operator_Compare(x As Integer) As Integer").callInteger(Q(-7, 2), -3), -1);
  // Answered powers are exact: (3/2)^100000 has floor(100000 log2 3) + 1 bits above and 100001 below.
  const HostRef p = call(powL, {HostArg(Q(3, 2)), 100000}).object;
  EXPECT_EQ(lg2(num(p)), static_cast<int>(std::floor(100000 * std::log2(3.0))) + 1);
  EXPECT_EQ(lg2(den(p)), 100001);
  EXPECT_EQ(SQ(call(powL, {HostArg(Q(-1, 1)), 1073741823}).object), "-1");
}

}  // namespace
