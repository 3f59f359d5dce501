// ExtInteger through the real host: the class operators, texts, gcd, modular
// arithmetic, powers, primality and the random generator. Expected values are
// textbook arithmetic (floor division, Euclid's classic pairs, Fermat and
// Carmichael numbers, Mersenne primes).
#include "number_fixture.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <cmath>
#include <ctime>
#include <limits>

using namespace numbers;

namespace {

// Fixture that adds ExtInteger shortcuts to Numbers: op sends an operator method to an ExtInteger
// receiver, fn1 calls a one-argument global function and returns its result as text, and sequence
// records the generator's output so two runs can be compared.
class Integers : public Numbers {
 protected:
  // The declaration names the method within class ExtInteger, and the argument is moved into the
  // call.
  HostRef op(const std::string& decl, const HostRef& self, HostArg x) { return method("ExtInteger", decl, self, std::move(x)); }
  // The call result's object is turned into text with SZ, so a nil result reads as an empty
  // string.
  std::string fn1(const std::string& decl, HostArg x) { return SZ(call(decl, {std::move(x)}).object); }
  // n pairs of ExtRandom and ExtIntRandom(30) texts.
  std::vector<std::string> sequence(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      // Float texts land at even indexes and integer texts at odd ones, which the [0, 1) check in
      // GeneratorIsSeededAtLoadAndReseeds relies on when it steps by 2.
      out.push_back(S(call("ExtRandom() As ExtFloat", {}).object));
      out.push_back(SZ(call("ExtIntRandom(numDigits As Integer) As ExtInteger", {HostArg(30)}).object));
    }
    return out;
  }
};

TEST_F(Integers, FloorDivisionAndModuloTakeTheSignOfTheDivisor) {
  struct Row {
    const char* decl;
    const char* self;
    HostArg arg;
    const char* want;
  };
  // The rows expect Double and ExtFloat arguments to be made whole before the integer step, in two
  // ways: Modulo and ModuloRight floor them (-0.5 becomes -1, so 7 mod -1 is 0), while Add,
  // Subtract, Multiply and Divide drop the fraction toward zero (7 + -2.9 is 7 + -2 = 5, and 7 *
  // -2.9 is -14). A zero modulus gives the dividend back, so 7 mod 0.5 is 7 mod 0 = 7. Right
  // variants put the argument on the left: 7 SubtractRight 2.9 is 2 - 7 = -5.
  const std::vector<Row> rows = {
      {"Operator_Modulo(x As ExtInteger) As ExtInteger", "7", HostArg(Z("-2")), "-1"},
      {"Operator_Modulo(x As ExtInteger) As ExtInteger", "-7", HostArg(Z("2")), "1"},
      {"Operator_Modulo(x As ExtInteger) As ExtInteger", "7", HostArg(Z("0")), "7"},
      {"Operator_Modulo(x As Double) As ExtInteger", "7", 0.5, "7"},
      {"Operator_Modulo(x As Double) As ExtInteger", "7", -0.5, "0"},
      {"Operator_Modulo(x As ExtFloat) As ExtInteger", "7", HostArg(F("0.5")), "7"},
      {"Operator_Modulo(x As ExtFloat) As ExtInteger", "7", HostArg(F("-0.5")), "0"},
      {"Operator_ModuloRight(x As ExtFloat) As ExtInteger", "3", HostArg(F("-7.5")), "1"},   // -8 mod 3
      {"Operator_ModuloRight(x As Double) As ExtInteger", "0", -7.5, "-8"},
      {"Operator_Divide(x As ExtInteger) As ExtInteger", "-7", HostArg(Z("2")), "-4"},
      {"Operator_Divide(x As Double) As ExtInteger", "7", 2.5, "3"},
      {"Operator_Divide(x As Double) As ExtInteger", "-7", 2.5, "-4"},
      {"Operator_DivideRight(x As Double) As ExtInteger", "2", -7.5, "-4"},
      {"Operator_Add(x As Double) As ExtInteger", "7", 2.9, "9"},
      {"Operator_Add(x As Double) As ExtInteger", "7", -2.9, "5"},
      {"Operator_AddRight(x As Double) As ExtInteger", "7", 2.9, "9"},
      {"Operator_Subtract(x As Double) As ExtInteger", "7", 2.9, "5"},
      {"Operator_SubtractRight(x As Double) As ExtInteger", "7", 2.9, "-5"},
      {"Operator_Multiply(x As Double) As ExtInteger", "7", -2.9, "-14"},
      {"Operator_MultiplyRight(x As Double) As ExtInteger", "7", 2147483647.5, "15032385529"},
      {"Operator_Add(x As ExtInteger) As ExtInteger", "999999999", HostArg(Z("1")), "1000000000"},
      {"Operator_Subtract(x As ExtInteger) As ExtInteger", "0", HostArg(Z("1000000007")), "-1000000007"},
      {"Operator_Multiply(x As ExtInteger) As ExtInteger", "-123456789", HostArg(Z("987654321")), "-121932631112635269"},
  };
  // Each row builds a fresh receiver from its text, and the streamed decl and self identify a
  // failing row.
  for (const Row& r : rows) EXPECT_EQ(SZ(op(r.decl, Z(r.self), r.arg)), r.want) << r.decl << " " << r.self;
  // Negate and Convert take no argument, so they are called as slots on the receiver rather than
  // through op. Convert keeps the value and its sign.
  EXPECT_EQ(SZ(slot("ExtInteger.Operator_Negate() As ExtInteger").callObject(Z("5"))), "-5");
  EXPECT_EQ(SZ(slot("ExtInteger.Operator_Convert() As ExtInteger").callObject(Z("-5"))), "-5");
}

TEST_F(Integers, DivisionByZeroAndBadDoublesRaise) {
  // The live count is taken before the block and compared after it, so every object made inside,
  // including those of calls that raise, must be released once the braces close.
  const auto live = host->liveObjects();
  {
    // seven and zero are shared by all rows, and each Row holds its own copy of these refs.
    HostRef seven = Z("7"), zero = Z("0");
    struct Row {
      const char* decl;
      HostRef self;
      HostArg arg;
      const char* exception;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A Double that truncates to zero counts as a zero divisor, whether it is 0.5 or -0.9, and
    // DivideRight with receiver 0 divides 3 by zero. A value outside the signed 32-bit range
    // raises an overflow even when it is only just past the edge (2147483648.0). NaN and the
    // infinities raise a bad-argument exception instead.
    const std::vector<Row> rows = {
        {"Operator_Divide(x As ExtInteger) As ExtInteger", seven, HostArg(zero), "ExtDivideByZeroException"},
        {"Operator_Divide(x As Double) As ExtInteger", seven, 0.5, "ExtDivideByZeroException"},
        {"Operator_Divide(x As Double) As ExtInteger", seven, -0.9, "ExtDivideByZeroException"},
        {"Operator_DivideRight(x As Double) As ExtInteger", zero, 3.0, "ExtDivideByZeroException"},
        {"Operator_Add(x As Double) As ExtInteger", seven, 2147483648.0, "ExtOverflowOrUnderflowException"},
        {"Operator_Multiply(x As Double) As ExtInteger", seven, -2147483649.0, "ExtOverflowOrUnderflowException"},
        {"Operator_Subtract(x As Double) As ExtInteger", seven, 1e300, "ExtOverflowOrUnderflowException"},
        {"Operator_Add(x As Double) As ExtInteger", seven, std::nan(""), "ExtBadArgumentException"},
        {"Operator_Divide(x As Double) As ExtInteger", seven, inf, "ExtBadArgumentException"},
        {"Operator_DivideRight(x As Double) As ExtInteger", seven, -inf, "ExtBadArgumentException"},
        {"Operator_Modulo(x As Double) As ExtInteger", seven, std::nan(""), "ExtBadArgumentException"},
        {"Operator_ModuloRight(x As Double) As ExtInteger", seven, inf, "ExtBadArgumentException"},
    };
    // raised returns the name of the exception class, or an empty string when the call completes.
    for (const Row& r : rows) EXPECT_EQ(raised([&] { op(r.decl, r.self, r.arg); }), r.exception) << r.decl;
    // The edges of the 32-bit range are accepted.
    EXPECT_EQ(SZ(op("Operator_Add(x As Double) As ExtInteger", Z("0"), -2147483648.9)), "-2147483648");
    // The Double constructor and the Double comparison refuse NaN and infinity as the operators
    // do.
    EXPECT_EQ(raised([&] { slot("ExtInteger.Constructor(x As Double)").construct(std::nan("")); }), "ExtBadArgumentException");
    EXPECT_EQ(raised([&] { slot("ExtInteger.Operator_Compare(x As Double) As Integer").callInteger(seven, inf); }),
              "ExtBadArgumentException");
  }
  // After the scope, the count must match the count from before it.
  EXPECT_EQ(host->liveObjects(), live);
}

TEST_F(Integers, DoubleConstructorAndComparisonUseTheFloor) {
  auto make = slot("ExtInteger.Constructor(x As Double)");
  // The Double constructor floors, so -2.5 becomes -3. 1e20 is exact as a double and keeps all 21
  // digits, well past the 32-bit limit that the Double operators impose.
  EXPECT_EQ(SZ(make.construct(-2.5)), "-3");
  EXPECT_EQ(SZ(make.construct(1e20)), "100000000000000000000");
  EXPECT_EQ(SZ(make.construct(2.0)), "2");
  auto cmpD = slot("ExtInteger.Operator_Compare(x As Double) As Integer");
  // Comparison floors the Double first, so 2 equals 2.5 and -3 equals -2.5, while 1.5 floors to 1
  // and is below 2.
  EXPECT_EQ(cmpD.callInteger(Z("2"), 2.5), 0);
  EXPECT_EQ(cmpD.callInteger(Z("2"), 1.5), 1);
  EXPECT_EQ(cmpD.callInteger(Z("-3"), -2.5), 0);
  EXPECT_EQ(cmpD.callInteger(Z("-3"), -1.0), -1);
  auto cmpZ = slot("ExtInteger.Operator_Compare(x As ExtInteger) As Integer");
  // Both operands lie above the signed 64-bit range, so this comparison needs the full-width path.
  EXPECT_EQ(cmpZ.callInteger(Z("10000000000000000000"), Z("9999999999999999999")), 1);
  // A nil argument compares as equal.
  EXPECT_EQ(cmpZ.callInteger(Z("5"), nullptr), 0);
}

TEST_F(Integers, TextReaderAndWriter) {
  struct Row {
    const char* text;
    const char* value;  // nullptr: refused
  };
  // Leading spaces, tabs and newlines are skipped, one sign and any leading zeros are taken, and
  // reading stops at the first non-digit, so "  -007xyz" reads as -7 and an empty text as 0. A
  // sign must be followed at once by a digit, and a carriage return is not skipped, so "- 5", "+",
  // "--5" and "\r5" are refused.
  const Row rows[] = {
      {"  -007xyz", "-7"}, {"+12", "12"}, {"\t\n5", "5"}, {" \t-0042 rest", "-42"}, {"", "0"},
      {"1000000000", "1000000000"}, {"-1000000007", "-1000000007"}, {"123456789012345678", "123456789012345678"},
      {"- 5", nullptr}, {"- 1", nullptr}, {"abc", nullptr}, {"+", nullptr}, {"\r5", nullptr}, {"--5", nullptr},
  };
  for (const Row& r : rows) {
    // A blank instance is made first and the String constructor is then called on it, so the row
    // can check that a refused text leaves that instance at 0.
    HostRef z = host->newInstance("ExtInteger");
    std::string ex = raised([&] { slot("ExtInteger.Constructor(inputString As String)").call(z, r.text); });
    if (r.value) {
      EXPECT_EQ(ex, "") << r.text;
      EXPECT_EQ(SZ(z), r.value) << r.text;
    } else {
      EXPECT_EQ(ex, "ExtBadEntryNumberException") << r.text;
      EXPECT_EQ(SZ(z), "0") << r.text;
    }
  }
  EXPECT_EQ(slot("Str(x As ExtInteger) As String").callString(Z("-90")), "-90");
  // An empty ref prints as an empty string, not as "0".
  EXPECT_EQ(SZ(HostRef()), "");
  // 10^9 and powers of ten: a one followed by zeros, inner chunks padded.
  auto pow = slot("Pow(x As ExtInteger, y As Double) As ExtInteger");
  EXPECT_EQ(SZ(pow.callObject(Z("10"), 9.0)), "1000000000");
  // A run of 99999 zeros checks that every inner chunk of a long number keeps its padding.
  EXPECT_EQ(SZ(pow.callObject(Z("10"), 99999.0)), "1" + std::string(99999, '0'));
}

TEST_F(Integers, HundredThousandDigitsRoundTrip) {
  // The 100000 digits come from a fixed linear congruential sequence, one digit from the upper
  // bits of each step, so the text is the same on every run. The unsigned arithmetic wraps modulo
  // 2^32.
  std::string digits;
  unsigned v = 12345;
  for (int i = 0; i < 100000; ++i) {
    v = v * 1103515245u + 12345u;
    digits.push_back(static_cast<char>('0' + (v >> 16) % 10));
  }
  // The first digit is forced to be nonzero, because the reader drops leading zeros and the round
  // trip would then differ.
  digits[0] = '7';
  EXPECT_EQ(SZ(Z(digits)), digits);
  EXPECT_EQ(SZ(Z("-" + digits)), "-" + digits);
  // A value known by its digit count: 3^100000 has floor(100000 log10 3) + 1 = 47713 digits.
  HostRef p = slot("Pow(x As ExtInteger, y As Double) As ExtInteger").callObject(Z("3"), 100000.0);
  const std::string t = SZ(p);
  EXPECT_EQ(t.size(), 47713u);
  // Reading the writer's own text back must give the same text.
  EXPECT_EQ(SZ(Z(t)), t);
}

TEST_F(Integers, GreatestCommonDivisor) {
  struct Row {
    const char *a, *b, *g;
  };
  // The gcd is never negative, gcd(0, 0) is 0 and gcd(0, n) is |n|. For 1071 and 462, Euclid runs
  // 1071 = 2*462 + 147, then 462 = 3*147 + 21, then 147 = 7*21, which gives 21.
  const Row rows[] = {
      {"-12", "18", "6"}, {"0", "0", "0"}, {"0", "7", "7"}, {"-7", "0", "7"}, {"1071", "462", "21"},
      {"12345678901234567890", "98765432109876543210", "900000000090"},
      {"832040", "514229", "1"},  // consecutive Fibonacci numbers
  };
  auto g2 = slot("gcd(x As ExtInteger, y As ExtInteger) As ExtInteger");
  // The three-argument form writes the gcd into its first argument and returns nothing.
  auto g3 = slot("gcd(z As ExtInteger, x As ExtInteger, y As ExtInteger)");
  for (const Row& r : rows) {
    EXPECT_EQ(SZ(g2.callObject(Z(r.a), Z(r.b))), r.g) << r.a << " " << r.b;
    // z starts at 99 so the check can see that it was overwritten, including in the gcd(0, 0) = 0
    // row.
    HostRef z = Z("99");
    g3.call(z, Z(r.a), Z(r.b));
    EXPECT_EQ(SZ(z), r.g);
  }
}

TEST_F(Integers, ModularArithmeticChecksFirst) {
  struct Row {
    std::string decl;
    std::vector<const char*> args;
    const char* want;  // nullptr: ExtBadArgumentException
  };
  const std::string n3 = "(x As ExtInteger, y As ExtInteger, n As ExtInteger) As ExtInteger";
  // The operands must already be reduced, lying in [0, n) with n at least 2, or
  // ExtBadArgumentException is raised. SubMod 2 - 5 is -3 + 7 = 4. InvMod of 3 mod 7 is 5 because
  // 15 = 2*7 + 1. A negative exponent in PowerMod goes through the inverse, so 3^-1 mod 7 is 5,
  // while 2^-1 mod 4 is refused because 2 has no inverse mod 4. Any x^0 is 1.
  const std::vector<Row> rows = {
      {"AddMod" + n3, {"5", "6", "7"}, "4"},
      {"AddMod" + n3, {"7", "1", "7"}, nullptr},   // x not below n
      {"AddMod" + n3, {"1", "1", "1"}, nullptr},   // n < 2
      {"AddMod" + n3, {"1", "-1", "7"}, nullptr},  // y below 0
      {"SubMod" + n3, {"2", "5", "7"}, "4"},
      {"MulMod" + n3, {"3", "5", "7"}, "1"},
      {"MulMod" + n3, {"3", "7", "7"}, nullptr},
      {"NegateMod(x As ExtInteger, n As ExtInteger) As ExtInteger", {"0", "5"}, "0"},
      {"NegateMod(x As ExtInteger, n As ExtInteger) As ExtInteger", {"2", "5"}, "3"},
      {"SqrMod(x As ExtInteger, n As ExtInteger) As ExtInteger", {"3", "7"}, "2"},
      {"SqrMod(x As ExtInteger, n As ExtInteger) As ExtInteger", {"-3", "7"}, nullptr},
      {"InvMod(x As ExtInteger, n As ExtInteger) As ExtInteger", {"3", "7"}, "5"},
      {"InvMod(x As ExtInteger, n As ExtInteger) As ExtInteger", {"2", "4"}, nullptr},
      {"PowerMod(x As ExtInteger, e As ExtInteger, n As ExtInteger) As ExtInteger", {"4", "13", "497"}, "445"},
      {"PowerMod(x As ExtInteger, e As ExtInteger, n As ExtInteger) As ExtInteger", {"3", "-1", "7"}, "5"},
      {"PowerMod(x As ExtInteger, e As ExtInteger, n As ExtInteger) As ExtInteger", {"2", "-1", "4"}, nullptr},
      {"PowerMod(x As ExtInteger, e As ExtInteger, n As ExtInteger) As ExtInteger", {"2", "0", "4"}, "1"},
  };
  const auto live = host->liveObjects();
  for (const Row& r : rows) {
    std::vector<HostArg> args;
    // Each text becomes a fresh ExtInteger argument.
    for (const char* a : r.args) args.emplace_back(Z(a));
    if (r.want) {
      EXPECT_EQ(SZ(call(r.decl, args).object), r.want) << r.decl << " " << r.args[0];
    } else {
      EXPECT_EQ(raised([&] { call(r.decl, args); }), "ExtBadArgumentException") << r.decl << " " << r.args[0];
    }
  }
  EXPECT_EQ(host->liveObjects(), live);  // the placeholders of refused calls are released
  // The overload with an Integer exponent must match the ExtInteger-exponent results, including
  // the negative exponent.
  auto pm2 = slot("PowerMod(x As ExtInteger, e As Integer, n As ExtInteger) As ExtInteger");
  EXPECT_EQ(SZ(pm2.callObject(Z("3"), -1, Z("7"))), "5");
  EXPECT_EQ(SZ(pm2.callObject(Z("4"), 13, Z("497"))), "445");
  HostRef z = Z("11");
  // The four-argument form writes its result into z and returns nothing.
  slot("PowerMod(z As ExtInteger, x As ExtInteger, e As ExtInteger, n As ExtInteger)").call(z, Z("4"), Z("13"), Z("497"));
  EXPECT_EQ(SZ(z), "445");
  // 9 is not below 7, so the call is refused, and z keeps its earlier 445.
  EXPECT_EQ(raised([&] {
              slot("PowerMod(z As ExtInteger, x As ExtInteger, e As ExtInteger, n As ExtInteger)").call(z, Z("9"), Z("1"), Z("7"));
            }),
            "ExtBadArgumentException");
  EXPECT_EQ(SZ(z), "445");
  // InvModStatus reports whether an inverse exists without raising for a non-invertible 2 mod 4.
  // An unreduced 9 mod 7 still raises.
  auto status = slot("InvModStatus(x As ExtInteger, n As ExtInteger) As Boolean");
  EXPECT_EQ(raised([&] { EXPECT_FALSE(status.callBoolean(Z("2"), Z("4"))); }), "");
  EXPECT_TRUE(status.callBoolean(Z("3"), Z("7")));
  EXPECT_EQ(raised([&] { status.callBoolean(Z("9"), Z("7")); }), "ExtBadArgumentException");
  // A nil argument gives x back without an exception.
  HostRef five = Z("5");
  // The result is compared with the very ref passed as x.
  EXPECT_EQ(call("AddMod" + n3, {HostArg(five), nullptr, HostArg(Z("7"))}).object, five);
}

TEST_F(Integers, PrimalityTest) {
  auto prime = slot("IsItPrime(x As ExtInteger, numTrials As Integer) As Boolean");
  // numTrials sets how many rounds the test runs.
  EXPECT_TRUE(prime.callBoolean(Z("170141183460469231731687303715884105727"), 20));  // 2^127 - 1
  EXPECT_TRUE(prime.callBoolean(Z("2"), 1));
  // 561 = 3*11*17.
  EXPECT_FALSE(prime.callBoolean(Z("561"), 20));  // Carmichael
  EXPECT_FALSE(prime.callBoolean(Z("1"), 10));
  EXPECT_FALSE(prime.callBoolean(Z("-7"), 10));
  EXPECT_FALSE(prime.callBoolean(Z("340282366920938463463374607431768211457"), 20));  // F7 = 2^128 + 1
  // A zero value or zero trials raise rather than return false, unlike 1 and -7 above.
  EXPECT_EQ(raised([&] { prime.callBoolean(Z("0"), 10); }), "ExtBadArgumentException");
  EXPECT_EQ(raised([&] { prime.callBoolean(Z("7"), 0); }), "ExtBadArgumentException");
}

TEST_F(Integers, PowerIsExactAndKeepsItsRefusals) {
  auto pow = slot("Pow(x As ExtInteger, y As Double) As ExtInteger");
  struct Row {
    const char* x;
    double y;
    const char* want;
  };
  // The exponent loses its fraction, so 4.9 acts as 4 and 5^0.5 is 5^0 = 1. Negative exponents
  // give 0 in these rows, for 5 and for -1 alike.
  const Row rows[] = {
      {"3", 4.9, "81"}, {"-2", 3.0, "-8"}, {"-1", 7.0, "-1"}, {"5", 0.5, "1"}, {"5", -1.0, "0"},
      {"0", 2.0, "0"},  {"-1", -3.0, "0"}, {"2", 100.0, "1267650600228229401496703205376"},
  };
  for (const Row& r : rows) EXPECT_EQ(SZ(pow.callObject(Z(r.x), r.y)), r.want) << r.x << "^" << r.y;
  // 0^0 and zero raised to a negative power are refused.
  EXPECT_EQ(raised([&] { pow.callObject(Z("0"), 0.0); }), "ExtBadArgumentException");
  EXPECT_EQ(raised([&] { pow.callObject(Z("0"), -2.0); }), "ExtBadArgumentException");
  // Huge exponents raise an overflow instead of building a number with hundreds of millions of
  // bits.
  EXPECT_EQ(raised([&] { pow.callObject(Z("2"), 3e8); }), "ExtOverflowOrUnderflowException");
  EXPECT_EQ(raised([&] { pow.callObject(Z("2"), 1e10); }), "ExtOverflowOrUnderflowException");
  EXPECT_EQ(raised([&] { pow.callObject(Z("2"), std::nan("")); }), "ExtBadArgumentException");
  // (2^20 - 1)^n is -1 modulo 2^20 for odd n: exact to the last bit.
  HostRef big = pow.callObject(Z("1048575"), 30001.0);
  // Floor modulo by 2^20 maps -1 to 1048575, so this check needs the low 20 bits of a result of
  // about 600020 bits (20 * 30001) to be exact.
  EXPECT_EQ(SZ(slot("ExtInteger.Operator_Modulo(x As ExtInteger) As ExtInteger").callObject(big, Z("1048576"))), "1048575");
  // 0 and 1 come back as themselves; the host keeps the count right.
  HostRef one = Z("1");
  {
    // r lives in an inner scope so it is released before the reference count is checked.
    HostRef r = pow.callObject(one, 5.0);
    EXPECT_EQ(r, one);
  }
  // A count of 1 shows that the ref handed back by Pow was balanced when r went out of scope.
  EXPECT_EQ(one.refCount(), 1);
  EXPECT_EQ(SZ(one), "1");
}

TEST_F(Integers, RemaindersRootsLogarithmsAndShifts) {
  // DivRem writes the floored quotient into z and returns the remainder.
  auto divrem = slot("DivRem(z As ExtInteger, x As ExtInteger, y As ExtInteger) As ExtInteger");
  HostRef z = Z("0");
  // 7 / -2 floors to -4 with remainder 7 - 8 = -1. For -7 / 2 the quotient is again -4 and the
  // remainder is 1.
  EXPECT_EQ(SZ(divrem.callObject(z, Z("7"), Z("-2"))), "-1");
  EXPECT_EQ(SZ(z), "-4");
  EXPECT_EQ(SZ(divrem.callObject(z, Z("-7"), Z("2"))), "1");
  EXPECT_EQ(SZ(z), "-4");
  {
    // A zero divisor raises nothing here. The call returns z itself and leaves -4 in it.
    HostRef back = divrem.callObject(z, Z("7"), Z("0"));
    EXPECT_EQ(back, z);
  }
  EXPECT_EQ(z.refCount(), 1);
  EXPECT_EQ(SZ(z), "-4");

  // Sqrt floors, so 15 gives 3.
  EXPECT_EQ(fn1("Sqrt(x As ExtInteger) As ExtInteger", Z("15")), "3");
  EXPECT_EQ(fn1("Sqrt(x As ExtInteger) As ExtInteger", Z("16")), "4");
  EXPECT_EQ(raised([&] { call("Sqrt(x As ExtInteger) As ExtInteger", {HostArg(Z("-1"))}); }), "ExtNegativeNumberException");
  auto lg2 = slot("Lg2(x As ExtInteger) As Integer");
  // Lg2 returns the number of binary digits: 1 has one, and 8 = 1000 in binary has four.
  EXPECT_EQ(lg2.callInteger(Z("1")), 1);
  EXPECT_EQ(lg2.callInteger(Z("8")), 4);
  // Zero raises ExtNegativeOrZeroException, while a negative Sqrt argument raises
  // ExtNegativeNumberException.
  EXPECT_EQ(raised([&] { lg2.callInteger(Z("0")); }), "ExtNegativeOrZeroException");
  auto log = slot("Log(x As ExtInteger) As Double");
  EXPECT_EQ(log.callDouble(Z("1")), 0.0);
  // Log is the natural logarithm: ln 1000 = 3 ln 10.
  EXPECT_NEAR(log.callDouble(Z("1000")), 3 * std::log(10.0), 1e-12);
  EXPECT_EQ(raised([&] { log.callDouble(Z("-4")); }), "ExtNegativeOrZeroException");
  EXPECT_EQ(fn1("Abs(x As ExtInteger) As ExtInteger", Z("-12")), "12");
  // Squaring drops the sign: 111111111^2 = 12345678987654321.
  EXPECT_EQ(fn1("Sqr(x As ExtInteger) As ExtInteger", Z("-111111111")), "12345678987654321");

  auto shl = slot("shiftLeft(x As ExtInteger, y As Integer) As ExtInteger");
  auto shr = slot("shiftRight(x As ExtInteger, y As Integer) As ExtInteger");
  // Only the size of the count matters, so shiftLeft by -2 shifts left by 2 and shiftRight by -2
  // shifts right by 2.
  EXPECT_EQ(SZ(shl.callObject(Z("3"), -2)), "12");
  EXPECT_EQ(SZ(shr.callObject(Z("12"), -2)), "3");
  // A right shift by 2^31 clears every bit of 12345.
  EXPECT_EQ(SZ(shr.callObject(Z("12345"), std::numeric_limits<std::int32_t>::min())), "0");  // |y| in 64 bits

  auto toD = slot("ConvToDouble(x As ExtInteger) As Double");
  const std::string e308 = "1" + std::string(308, '0');
  // 10^308 lies below the largest double, about 1.8e308, and converts. 2*10^308 lies above it and
  // raises.
  EXPECT_NEAR(toD.callDouble(Z(e308)) / 1e308, 1.0, 1e-15);
  EXPECT_EQ(raised([&] { toD.callDouble(Z("2" + std::string(308, '0'))); }), "ExtOverflowOrUnderflowException");
  // ConvToExtInteger floors -2.9 to -3, while Equate with a Double drops the fraction and gives
  // -2.
  EXPECT_EQ(fn1("ConvToExtInteger(x As Double) As ExtInteger", -2.9), "-3");
  HostRef e = Z("0");
  slot("Equate(z As ExtInteger, x As Double)").call(e, -2.9);
  EXPECT_EQ(SZ(e), "-2");
  // 3e9 is outside the 32-bit range, and the refused Equate leaves e at -2.
  EXPECT_EQ(raised([&] { slot("Equate(z As ExtInteger, x As Double)").call(e, 3e9); }), "ExtOverflowOrUnderflowException");
  EXPECT_EQ(SZ(e), "-2");
  // A nil target raises NilObjectException.
  EXPECT_EQ(raised([&] { slot("Equate(z As ExtInteger, x As ExtInteger)").call(nullptr, e); }), "NilObjectException");
  // The ExtFloat conversion floors as well, so -2.5 gives -3.
  EXPECT_EQ(SZ(call("ConvToExtInteger(x As ExtFloat) As ExtInteger", {HostArg(F("-2.5"))}).object), "-3");
  EXPECT_EQ(S(call("ConvToExtFloat(x As ExtInteger) As ExtFloat", {HostArg(Z("-12345"))}).object), "-12345");
}

// ---- the random generator -------------------------------------------------------------------

TEST_F(Integers, GeneratorIsSeededAtLoadAndReseeds) {
  // Right after loading, the sequence is the one of the seed 286464305.
  const std::string first = S(call("ExtRandom() As ExtFloat", {}).object);
  slot("ExtReseed(Seed As ExtInteger)").call(Z("286464305"));
  EXPECT_EQ(S(call("ExtRandom() As ExtFloat", {}).object), first);
  slot("ExtReseed(Seed As Double)").call(-286464305.0);  // |seed|
  EXPECT_EQ(S(call("ExtRandom() As ExtFloat", {}).object), first);

  slot("ExtReseed(Seed As Double)").call(42.0);
  const auto a = sequence(5);
  // The host is dropped and set up again, and seed 42 (42.7 floored) must repeat the recorded
  // sequence. The seed alone fixes the output, whatever state the first load left.
  host.reset();
  SetUp();  // a second load of the library
  slot("ExtReseed(Seed As ExtFloat)").call(F("42.7"));  // floor 42
  EXPECT_EQ(sequence(5), a);
  // Values lie where they must: [0, 1) and below 2^99 (30 digits: 99 bits).
  for (std::size_t i = 0; i < a.size(); i += 2) EXPECT_EQ(a[i].substr(0, 2), "0.") << a[i];
  // A NaN seed is refused.
  EXPECT_EQ(raised([&] { slot("ExtReseed(Seed As Double)").call(std::nan("")); }), "ExtBadArgumentException");
}

// Clock function given to the library so that the clock seed is the same on every run.
long long fixedClock() { return 1700000000LL; }  // 2023-11-14 22:13:20 UTC

TEST_F(Integers, ZeroSeedUsesTheCalendarClock) {
  std::string path = QCoreApplication::applicationDirPath().toStdString() + "/libnumerant.so";
  // RTLD_NOLOAD returns a handle only if the host has already loaded the library, and loads
  // nothing new.
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_TRUE(lib);
  using SetClock = void (*)(long long (*)());
  // The library's hook takes a function that returns the clock time as seconds.
  auto setClock = reinterpret_cast<SetClock>(dlsym(lib, "NumerantSetSeedClock"));
  ASSERT_TRUE(setClock);
  setClock(&fixedClock);
  // 0.75 floors to 0, and a zero seed makes the generator seed itself from the hooked clock.
  slot("ExtReseed(Seed As ExtFloat)").call(F("0.75"));  // floor 0: the clock
  const std::string fromClock = S(call("ExtRandom() As ExtFloat", {}).object);
  setClock(nullptr);
  std::time_t t = fixedClock();
  std::tm tm{};
  localtime_r(&t, &tm);
  // The expected seed is rebuilt from the local calendar fields with 30-day months and 360-day
  // years: seconds + 60*minutes + 3600*hours + 86400*day of month + 2592000*month + 31104000*years
  // since 1900. tm_mon counts from 0.
  const long long seed = tm.tm_sec + 60LL * tm.tm_min + 3600LL * tm.tm_hour + 86400LL * tm.tm_mday +
                         2592000LL * tm.tm_mon + 31104000LL * tm.tm_year;
  // Reseeding with that number directly must give the same first value as the clock-seeded draw.
  slot("ExtReseed(Seed As ExtInteger)").call(Z(std::to_string(seed)));
  EXPECT_EQ(S(call("ExtRandom() As ExtFloat", {}).object), fromClock);
  // dlclose balances the handle taken by dlopen.
  dlclose(lib);
}

TEST_F(Integers, RandomIntegerDigitLimits) {
  auto rnd = slot("ExtIntRandom(numDigits As Integer) As ExtInteger");
  // Zero and negative digit counts give 0.
  EXPECT_EQ(SZ(rnd.callObject(0)), "0");
  EXPECT_EQ(SZ(rnd.callObject(-5)), "0");
  for (int i = 0; i < 20; ++i) {
    HostRef r = rnd.callObject(1);  // 3 bits
    // Three bits hold at most 7, so each draw must compare at or below 7.
    EXPECT_LE(slot("ExtInteger.Operator_Compare(x As Double) As Integer").callInteger(r, 7.0), 0);
  }
  const auto live = host->liveObjects();
  // 80807125 is refused as an overflow, one more than the largest accepted count below, and the
  // refused calls leave no objects behind.
  EXPECT_EQ(raised([&] { rnd.callObject(80807125); }), "ExtOverflowOrUnderflowException");
  EXPECT_EQ(raised([&] { rnd.callObject(700000000); }), "ExtOverflowOrUnderflowException");
  EXPECT_EQ(host->liveObjects(), live);
  HostRef most = rnd.callObject(80807124);  // 268435455 bits
  // The bound is not an equality, because the top bits of the draw may be zero.
  EXPECT_LE(slot("Lg2(x As ExtInteger) As Integer").callInteger(most), 268435455);
}

}  // namespace
