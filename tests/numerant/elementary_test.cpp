// ExtFloat module functions through the real host: in-place arithmetic,
// conversions and rounding, the elementary functions, their refusals, and
// the powers. Values are checked against independent decimal expansions and
// the C library's double functions.
#include "elementary_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace elementary;

namespace {

// The Double form of Equate loads a Double by its exact binary value, which is used below to
// compare against the decimal conversion.
const char* const kEquate = "Equate(z As ExtFloat, x As Double)";
const char* const kPowFF = "Pow(x As ExtFloat, y As ExtFloat) As ExtFloat";
const char* const kPowFD = "Pow(x As ExtFloat, y As Double) As ExtFloat";
const char* const kPowDF = "Pow(x As Double, y As ExtFloat) As ExtFloat";

// 2^150, exactly.
const char* const kTwoTo150 = "1427247692705959881058285969449495136382746624";

}  // namespace

// ---- in place -------------------------------------------------------------------------------------

TEST_F(Elementary, InPlaceFunctionsWriteIntoZ) {
  // Forty digits are enough to show the binary tail of the Double 0.1.
  setBits(200);
  setDigits(40);
  HostRef z = F("0");
  // A Double enters by its exact binary value, unlike ConvToExtFloat's decimal one.
  slot(kEquate).call(z, 0.1);
  EXPECT_EQ(S(z), "0.1000000000000000055511151231257827021182");
  HostRef decimal = fn("ConvToExtFloat(x As Double) As ExtFloat", 0.1);
  EXPECT_EQ(S(decimal), "0.1");
  EXPECT_NE(cmpF(z, decimal), 0);

  struct Row {
    const char* decl;
    std::vector<HostArg> xy;
    const char* text;
  };
  // Each row prepends a fresh z holding 99, so a call that wrote nothing would show 99. Worked
  // example: Divide(7.5, -2) gives -3.75.
  HostRef a = F("7.5"), b = F("-2");
  const std::vector<Row> rows = {
      {"Add(z As ExtFloat, x As ExtFloat, y As ExtFloat)", {a, b}, "5.5"},
      {"Add(z As ExtFloat, x As ExtFloat, y As Double)", {a, 0.25}, "7.75"},
      {"Add(z As ExtFloat, x As Double, y As ExtFloat)", {0.25, b}, "-1.75"},
      {"Add(z As ExtFloat, x As Double, y As Double)", {0.5, 0.25}, "0.75"},
      {"Subtract(z As ExtFloat, x As ExtFloat, y As ExtFloat)", {a, b}, "9.5"},
      {"Subtract(z As ExtFloat, x As ExtFloat, y As Double)", {a, 0.5}, "7"},
      {"Subtract(z As ExtFloat, x As Double, y As ExtFloat)", {1.0, b}, "3"},
      {"Subtract(z As ExtFloat, x As Double, y As Double)", {1.0, 0.25}, "0.75"},
      {"Multiply(z As ExtFloat, x As ExtFloat, y As ExtFloat)", {a, b}, "-15"},
      {"Multiply(z As ExtFloat, x As ExtFloat, y As Double)", {a, 2.0}, "15"},
      {"Multiply(z As ExtFloat, x As Double, y As ExtFloat)", {0.5, b}, "-1"},
      {"Multiply(z As ExtFloat, x As Double, y As Double)", {0.5, 0.5}, "0.25"},
      {"Divide(z As ExtFloat, x As ExtFloat, y As ExtFloat)", {a, b}, "-3.75"},
      {"Divide(z As ExtFloat, x As ExtFloat, y As Double)", {a, 2.5}, "3"},
      {"Divide(z As ExtFloat, x As Double, y As ExtFloat)", {1.0, b}, "-0.5"},
      {"Divide(z As ExtFloat, x As Double, y As Double)", {1.0, 8.0}, "0.125"},
  };
  for (const Row& r : rows) {
    HostRef out = F("99");
    std::vector<HostArg> args{out};
    args.insert(args.end(), r.xy.begin(), r.xy.end());
    slot(r.decl).invoke(args);
    EXPECT_EQ(S(out), r.text) << r.decl;
  }
  // z may be x and y at once.
  HostRef w = F("1.5");
  slot("Add(z As ExtFloat, x As ExtFloat, y As ExtFloat)").call(w, w, w);
  EXPECT_EQ(S(w), "3");
  slot("Multiply(z As ExtFloat, x As ExtFloat, y As ExtFloat)").call(w, w, w);
  EXPECT_EQ(S(w), "9");
  slot("Equate(z As ExtFloat, x As ExtFloat)").call(w, a);
  EXPECT_EQ(S(w), "7.5");
}

// Each refused call starts with z = 42 and must leave it printing 42.
TEST_F(Elementary, InPlaceRefusalsLeaveZAsItWas) {
  HostRef x = F("5"), zero = F("0");
  // 2^(2^27) exactly (Lg2 = 2^27 + 1), and 2^(2^27 - 3) (Lg2 = 2^27 - 2).
  HostRef big = fn2(kPowFD, F("2"), 134217728.0);
  HostRef lesser = fn2(kPowFD, F("2"), 134217725.0);
  struct Row {
    const char* decl;
    std::vector<HostArg> args;  // z is prepended
    const char* exception;
  };
  const double nan = std::nan("");
  // Division by +0 and by -0.0 are both refused. big · big has an Lg2 sum of 2^28 + 2. big / (0.25
  // / big) is 2^(2^28 + 2), which overflows. A nil operand in any position raises
  // NilObjectException, and NaN and infinite Doubles are refused.
  const std::vector<Row> rows = {
      {"Divide(z As ExtFloat, x As ExtFloat, y As ExtFloat)", {x, zero}, "ExtDivideByZeroException"},
      {"Divide(z As ExtFloat, x As ExtFloat, y As Double)", {x, 0.0}, "ExtDivideByZeroException"},
      {"Divide(z As ExtFloat, x As Double, y As ExtFloat)", {1.0, zero}, "ExtDivideByZeroException"},
      {"Divide(z As ExtFloat, x As Double, y As Double)", {1.0, -0.0}, "ExtDivideByZeroException"},
      {"Multiply(z As ExtFloat, x As ExtFloat, y As ExtFloat)", {big, big}, "ExtOverflowOrUnderflowException"},
      {"Divide(z As ExtFloat, x As ExtFloat, y As ExtFloat)", {big, div(F("0.25"), big)}, "ExtOverflowOrUnderflowException"},
      {"Add(z As ExtFloat, x As ExtFloat, y As ExtFloat)", {x, nullptr}, "NilObjectException"},
      {"Subtract(z As ExtFloat, x As Double, y As ExtFloat)", {1.0, nullptr}, "NilObjectException"},
      {"Multiply(z As ExtFloat, x As ExtFloat, y As Double)", {nullptr, 2.0}, "NilObjectException"},
      {"Add(z As ExtFloat, x As Double, y As Double)", {nan, 1.0}, "ExtBadArgumentException"},
      {"Equate(z As ExtFloat, x As ExtFloat)", {nullptr}, "NilObjectException"},
      {kEquate, {std::numeric_limits<double>::infinity()}, "ExtBadArgumentException"},
  };
  for (const Row& r : rows) {
    HostRef z = F("42");
    std::vector<HostArg> args{z};
    args.insert(args.end(), r.args.begin(), r.args.end());
    EXPECT_EQ(raised([&] { slot(r.decl).invoke(args); }), r.exception) << r.decl;
    EXPECT_EQ(S(z), "42") << r.decl;
  }
  // A nil z.
  EXPECT_EQ(raised([&] { slot("Add(z As ExtFloat, x As Double, y As Double)").call(nullptr, 1.0, 2.0); }),
            "NilObjectException");
  // The product guard at its edge: Lg2 sum 2^28 - 1 computes.
  HostRef z = F("0");
  // The Lg2 sum is (2^27 + 1) + (2^27 - 2) = 2^28 - 1, which is allowed. The product 2^(2^28 - 3)
  // has Lg2 2^28 - 2 = 268435454.
  EXPECT_EQ(raised([&] { slot("Multiply(z As ExtFloat, x As ExtFloat, y As ExtFloat)").call(z, big, lesser); }), "");
  EXPECT_EQ(slot("Lg2(x As ExtFloat) As Double").callDouble(z), 268435454.0);
}

// ---- conversions and rounding -------------------------------------------------------------------------

TEST_F(Elementary, ConvToDoubleKeepsTheDoubleRange) {
  // 2.3e-308 lies just above the smallest normal double, about 2.225e-308, and converts. 2.2e-308
  // and the subnormal -1e-320 lie below it and are refused. 1.7975e308 is refused while 1e308
  // converts.
  const char* const conv = "ConvToDouble(x As ExtFloat) As Double";
  EXPECT_EQ(slot(conv).callDouble(F("1e308")), 1e308);
  EXPECT_EQ(slot(conv).callDouble(F("-2.5")), -2.5);
  EXPECT_EQ(slot(conv).callDouble(F("0")), 0.0);
  EXPECT_EQ(slot(conv).callDouble(F("2.3e-308")), 2.3e-308);
  for (const char* out : {"1.7975e308", "-1.7975e308", "1e400", "2.2e-308", "-1e-320", "1e-400000"})
    EXPECT_EQ(raised([&] { slot(conv).callDouble(F(out)); }), "ExtOverflowOrUnderflowException") << out;
  // Pi() must round to the same double as M_PI.
  EXPECT_EQ(D(slot("Pi() As ExtFloat").callObject()), M_PI);
}

TEST_F(Elementary, RoundingFunctions) {
  struct Row {
    const char* fn;
    const char* x;
    const char* want;
  };
  // Round(-2.25) gives -2 and Round(2.75) gives 3. Floor and Ceil differ from Trunc only on the
  // side of zero they move to.
  const Row rows[] = {
      {"Trunc", "-2.5", "-2"}, {"Floor", "-2.5", "-3"}, {"Ceil", "-2.5", "-2"}, {"Round", "-2.25", "-2"},
      {"Trunc", "2.75", "2"},  {"Floor", "2.75", "2"},  {"Ceil", "2.75", "3"},  {"Round", "2.75", "3"},
      {"Abs", "-2.5", "2.5"},  {"Abs", "3", "3"},       {"Abs", "0", "0"},      {"Sqr", "-1.5", "2.25"},
  };
  for (const Row& r : rows) EXPECT_EQ(S(rf(r.fn, F(r.x))), r.want) << r.fn << "(" << r.x << ")";

  const char* const rtp = "RoundToPrecision(x As ExtFloat, p As Integer) As ExtFloat";
  // Each result must be the same at 64 and 300 bits, so RoundToPrecision depends on p, not on the
  // current precision. 7 = 111b rounds to 8 at one bit. 1.75 = 1.11b lies halfway between 1.5 and
  // 2 at two bits and goes to the even mantissa, 2.
  for (int p : {64, 300}) {
    setBits(p);
    EXPECT_EQ(S(fn2(rtp, F("5"), 1)), "4");  // a tie goes to the even mantissa
    EXPECT_EQ(S(fn2(rtp, F("7"), 1)), "8");
    EXPECT_EQ(S(fn2(rtp, F("1.75"), 2)), "2");
  }
  // p of 0, negative, or 2^28 is refused. A nil x comes back nil without an exception.
  for (int bad : {0, -1, 268435456})
    EXPECT_EQ(raised([&] { fn2(rtp, F("5"), bad); }), "ExtOverflowOrUnderflowException") << bad;
  EXPECT_FALSE(fn2(rtp, nullptr, 10));
  // Sqr's guard: Lg2 = 2^27 + 1 is refused, Lg2 = 2^27 computes.
  HostRef big = fn2(kPowFD, F("2"), 134217728.0);
  EXPECT_EQ(raised([&] { rf("Sqr", big); }), "ExtOverflowOrUnderflowException");
  EXPECT_EQ(raised([&] { rf("Sqr", fn2(kPowFD, F("2"), 134217727.0)); }), "");
}

TEST_F(Elementary, AbsRoundsANegativeValueToTheNewPrecision) {
  // Both thirds are made at 200 bits and then read back at 64 bits. Abs of the negative one must
  // print as a third divided afresh at 64 bits, so it is rounded to the new precision.
  setBits(200);
  HostRef third = div(F("1"), F("3"));
  HostRef minusThird = div(F("-1"), F("3"));
  setBits(64);
  setDigits(40);
  EXPECT_EQ(S(rf("Abs", third)), S(third));  // kept bit for bit
  EXPECT_EQ(S(rf("Abs", minusThird)), S(div(F("1"), F("3"))));
}

TEST_F(Elementary, ExtFractionConvertsToExtFloat) {
  // A host-made ExtFraction (0/1) whose num and den are written by swapping
  // in the integers of host-made ExtInteger objects. An ExtInteger's data is
  // one pointer to its digits, so a swap keeps each owned exactly once.
  struct Fraction {
    const char *num, *den, *want;
  };
  const Fraction rows[] = {
      {"3", "4", "0.75"}, {"-1", "8", "-0.125"}, {"5", "0", "0"}, {"0", "7", "0"}, {"1", "3", "0.3333333333333333"}};
  // ConvToExtFloat on an ExtFraction whose integers are written in directly.
  const plat::HostSlot conv = slot("ConvToExtFloat(x As ExtFraction) As ExtFloat");
  // The modulo operator is the route by which the test obtains a host-made ExtInteger from each
  // digit string.
  const plat::HostSlot floorOf = slot("ExtFloat.Operator_Modulo(x As ExtFloat) As ExtInteger");
  for (const Fraction& f : rows) {
    HostRef x = host->newInstance("ExtFraction");
    ASSERT_TRUE(x);
    HostRef n = floorOf.callObject(F(f.num), F("0.5")), d = floorOf.callObject(F(f.den), F("0.5"));
    // The test treats the fraction's data as two pointers, numerator first. After the swaps, n and
    // d hold the fraction's former integers and release them when they go out of scope.
    auto** block = static_cast<void**>(x.data());
    std::swap(block[0], *static_cast<void**>(n.data()));
    std::swap(block[1], *static_cast<void**>(d.data()));
    // A zero denominator gives 0, not an exception, and 1/3 prints to the fixture's default
    // digits.
    EXPECT_EQ(S(conv.callObject(x)), f.want) << f.num << "/" << f.den;
  }
  EXPECT_EQ(raised([&] { conv.callObject(nullptr); }), "NilObjectException");
}

// ---- elementary functions -------------------------------------------------------------------------------

TEST_F(Elementary, KeldraPrecisionConstants) {
  // Each constant must match the 50-digit expansion exactly at Keldra's precision. Two examples
  // are 4·ATan(1) = pi and Pow(2, 0.5) = sqrt 2 in both Pow forms.
  keldraPrecision();
  EXPECT_EQ(S(mulD(rf("ATan", F("1")), 4.0)), kPi);
  EXPECT_EQ(S(rf("Exp", F("1"))), kE);
  EXPECT_EQ(S(rf("Log", F("2"))), kLn2);
  EXPECT_EQ(S(rf("Sqrt", F("2"))), kSqrt2);
  EXPECT_EQ(S(slot("Pi() As ExtFloat").callObject()), kPi);
  EXPECT_EQ(S(fn2(kPowFD, F("2"), 0.5)), kSqrt2);
  EXPECT_EQ(S(fn2(kPowFF, F("2"), F("0.5"))), kSqrt2);
  EXPECT_EQ(bits(), 200);
}

TEST_F(Elementary, ExactAndKnownValues) {
  keldraPrecision();
  struct Row {
    const char* fn;
    const char* x;
    const char* want;
  };
  const Row rows[] = {
      {"Sqrt", "0", "0"},          {"Sqrt", "6.25", "2.5"},     {"Log", "1", "0"},
      {"Exp", "0", "1"},           {"Sin", "0", "0"},           {"Cos", "0", "1"},
      {"Tan", "0", "0"},           {"ASin", "1", kHalfPi},      {"ASin", "-1", "-1.5707963267948966192313216916397514420985846996876"},
      {"ASin", "0", "0"},          {"ASin", "0.5", kSixthPi},   {"ACos", "1", "0"},
      {"ACos", "0", kHalfPi},      {"ACos", "-1", kPi},         {"ACos", "0.5", kThirdPi},
      {"ACos", "-0.5", kTwoThirdsPi}, {"ATan", "1", kQuarterPi}, {"ATan", "-1", "-0.78539816339744830961566084581987572104929234984378"},
      {"ATan", "0", "0"},          {"Sinh", "0", "0"},          {"Cosh", "0", "1"},
      {"Tanh", "0", "0"},          {"ASinh", "0", "0"},         {"ACosh", "1", "0"},
      {"ACosh", "2", kAcosh2},     {"ATanh", "0", "0"},
  };
  for (const Row& r : rows) EXPECT_EQ(S(rf(r.fn, F(r.x))), r.want) << r.fn << "(" << r.x << ")";

  // Lg2 is floor(log2 x) + 1.
  const char* const lg2 = "Lg2(x As ExtFloat) As Double";
  // Worked values: 3 gives floor(1.58) + 1 = 2, 0.5 gives -1 + 1 = 0, and 0.25 gives -1. A nil
  // argument returns 0 without an exception.
  const std::pair<const char*, double> lg[] = {{"1", 1}, {"3", 2}, {"4", 3}, {"0.75", 0}, {"0.5", 0}, {"0.25", -1}};
  for (const auto& [x, want] : lg) EXPECT_EQ(slot(lg2).callDouble(F(x)), want) << x;
  EXPECT_EQ(slot(lg2).callDouble(nullptr), 0.0);

  // ATan2(y, x): the angle of (x, y) in (-pi, pi].
  const char* const atan2 = "ATan2(y As ExtFloat, x As ExtFloat) As ExtFloat";
  struct Angle {
    const char *y, *x, *want;
  };
  // ATan2(0, 0) gives 0 rather than refusing. (-1, -1) gives -3pi/4, and (0, -1) gives +pi, the
  // closed end of the range.
  const Angle angles[] = {
      {"0", "0", "0"},   {"1", "0", kHalfPi},   {"-1", "0", "-1.5707963267948966192313216916397514420985846996876"},
      {"0", "1", "0"},   {"0", "-1", kPi},      {"1", "-1", kThreeQuartersPi},
      {"-1", "-1", "-2.3561944901923449288469825374596271631478770495313"},
      {"1", "1", kQuarterPi},
  };
  for (const Angle& a : angles) EXPECT_EQ(S(fn2(atan2, F(a.y), F(a.x))), a.want) << a.y << ", " << a.x;
  // Magnitudes too far apart for the quotient: the nearest axis angle.
  HostRef huge = fn2(kPowFD, F("2"), 134217728.0), tiny = div(F("0.25"), huge);
  EXPECT_EQ(S(fn2(atan2, huge, tiny)), kHalfPi);
  EXPECT_EQ(S(fn2(atan2, tiny, mulD(huge, -1.0))), kPi);
  EXPECT_FALSE(fn2(atan2, F("1"), nullptr));
}

TEST_F(Elementary, FunctionsAgreeWithTheDoubleLibrary) {
  struct Row {
    const char* fn;
    double x;
    double (*ref)(double);
  };
  const Row rows[] = {
      {"Sqrt", 7.25, std::sqrt},   {"Log", 1234.5, std::log},   {"Exp", -3.75, std::exp},   {"Exp", 40.5, std::exp},
      {"Sin", 2.5, std::sin},      {"Sin", 1e6, std::sin},      {"Cos", -7.125, std::cos},  {"Tan", 1.25, std::tan},
      {"ASin", -0.375, std::asin}, {"ACos", 0.875, std::acos},  {"ACos", -0.875, std::acos}, {"ATan", 3.5, std::atan},
      {"ATan", -0.03125, std::atan}, {"ATan", 1e20, std::atan}, {"Sinh", 0.0625, std::sinh}, {"Sinh", -2.5, std::sinh},
      {"Cosh", -3.5, std::cosh},   {"Tanh", 0.75, std::tanh},   {"ASinh", 0.0625, std::asinh}, {"ASinh", -12.5, std::asinh},
      {"ACosh", 1.5, std::acosh},  {"ATanh", 0.05, std::atanh}, {"ATanh", -0.5, std::atanh}, {"ATanh", 0.5, std::atanh},
  };
  // The results are read back as doubles and must be within 4e-16 relative of the C++ library at
  // both 64 and 200 bits. The rows include 1e6 for Sin and 1e20 for ATan.
  for (int p : {64, 200}) {
    setBits(p);
    for (const Row& r : rows) {
      HostRef x = fn("ConvToExtFloat(x As Double) As ExtFloat", r.x);
      const double got = D(rf(r.fn, x)), want = r.ref(r.x);
      EXPECT_NEAR(got, want, 4e-16 * std::max(1.0, std::abs(want))) << r.fn << "(" << r.x << ") at " << p;
    }
  }
  // Series and closed forms meet at 0.1.
  // sinh(x) - sinh(x - 2^-200) = 2^-200 cosh(0.1) to 1e-18, x the double 0.1.
  setBits(300);
  HostRef x = F("0");
  slot(kEquate).call(x, 0.1);
  HostRef step = div(F("1"), fn2(kPowFD, F("2"), 200.0));
  HostRef diff = sub(rf("Sinh", x), rf("Sinh", sub(x, step)));
  EXPECT_NEAR(D(div(diff, step)), 1.0050041680558035, 1e-15);
  // ATanh must be odd exactly as printed.
  EXPECT_EQ(S(rf("ATanh", F("-0.5"))), "-" + S(rf("ATanh", F("0.5"))));
  // ASinh beyond 10^30000 uses ln|x| + ln 2.
  setDigits(20);
  // -(ln(2e30000) + ln 2) = -(30000·ln 10 + ln 4) ≈ -(69077.5528 + 1.3863) = -69078.939.
  EXPECT_EQ(S(rf("ASinh", F("-2e30000"))), "-69078.939084182490411");
}

TEST_F(Elementary, RefusalsRaiseTheNamedExceptionAndReturnTheArgument) {
  setBits(64);
  // The count of live objects is taken before the block. The braces release every HostRef made
  // inside, so the last check shows that no refusal leaks an object.
  const auto live = host->liveObjects();
  {
    struct Row {
      const char* fn;
      HostRef x;
      const char* exception;
    };
    const HostRef justAboveOne = F("1.000000000000000001"), justBelowMinusOne = F("-1.000000000000000001");
    const HostRef twoTo27 = F("134217728"), twoTo1000 = fn2(kPowFD, F("2"), 1000.0);
    // At 64 bits 1e-18 is larger than the last place of 1, about 1.1e-19, so the just-outside
    // arguments really lie beyond ±1. Even -1e-300 is refused by Sqrt, and ATanh refuses both ends
    // ±1.
    const std::vector<Row> rows = {
        {"Sqrt", F("-1"), "ExtNegativeNumberException"},
        {"Sqrt", F("-1e-300"), "ExtNegativeNumberException"},
        {"Sqrt", HostRef(), "NilObjectException"},
        {"Log", F("0"), "ExtNegativeOrZeroException"},
        {"Log", F("-1"), "ExtNegativeOrZeroException"},
        {"ASin", justAboveOne, "ExtBadArgumentException"},
        {"ASin", justBelowMinusOne, "ExtBadArgumentException"},
        {"ACos", justAboveOne, "ExtBadArgumentException"},
        {"ACos", justBelowMinusOne, "ExtBadArgumentException"},
        {"ACosh", F("0.5"), "ExtBadArgumentException"},
        {"ATanh", F("1"), "ExtBadArgumentException"},
        {"ATanh", F("-1"), "ExtBadArgumentException"},
        {"Exp", twoTo27, "ExtOverflowOrUnderflowException"},
        {"Exp", mulD(twoTo27, -1.0), "ExtOverflowOrUnderflowException"},
        {"Sinh", twoTo27, "ExtOverflowOrUnderflowException"},
        {"Cosh", twoTo27, "ExtOverflowOrUnderflowException"},
        {"Tanh", twoTo27, "ExtOverflowOrUnderflowException"},
        // NTL's sine and cosine would end the process at 2^1000 and beyond.
        {"Sin", twoTo1000, "ExtBadArgumentException"},
        {"Cos", mulD(twoTo1000, -1.5), "ExtBadArgumentException"},
        {"Tan", twoTo1000, "ExtBadArgumentException"},
    };
    for (const Row& r : rows) {
      // A nil argument prints as "nil" in the failure message.
      EXPECT_EQ(raised([&] { rf(r.fn, r.x); }), r.exception) << r.fn << "(" << (r.x ? S(r.x) : "nil") << ")";
    }
    EXPECT_EQ(raised([&] { slot("Lg2(x As ExtFloat) As Double").callDouble(F("-1")); }), "ExtNegativeOrZeroException");
    EXPECT_EQ(raised([&] { slot("Lg2(x As ExtFloat) As Double").callDouble(F("0")); }), "ExtNegativeOrZeroException");
    // Just inside the ranges.
    EXPECT_EQ(raised([&] { rf("Exp", F("134217727.5")); }), "");
    EXPECT_EQ(raised([&] { rf("Cosh", F("-134217727")); }), "");
    EXPECT_EQ(raised([&] { rf("Sin", F("1e300")); }), "");
    // Nil arguments come back without an exception (Sqrt apart).
    EXPECT_FALSE(rf("Exp", nullptr));
    EXPECT_FALSE(rf("ASin", nullptr));
  }
  EXPECT_EQ(host->liveObjects(), live);
  EXPECT_EQ(bits(), 64);
}

TEST_F(Elementary, TinyArgumentsAreComputed) {
  setBits(64);
  // cosh(1e-9) = 1 + 5e-19, which rounds to the double 1.0 exactly.
  EXPECT_NEAR(D(rf("Exp", F("1e-9"))), 1.000000001, 1e-16);
  EXPECT_NEAR(D(rf("Sinh", F("1e-9"))), 1e-9, 1e-25);
  EXPECT_EQ(D(rf("Cosh", F("1e-9"))), 1.0);
  EXPECT_NEAR(D(rf("Tanh", F("-1e-9"))), -1e-9, 1e-25);
  // Far below the double range: the first series term is the value.
  HostRef tiny = fn2(kPowFD, F("0.5"), 200000000.0);
  for (const char* f : {"Sinh", "Tanh", "ASinh", "ATanh", "ATan", "ASin"}) EXPECT_EQ(cmpF(rf(f, tiny), tiny), 0) << f;
  EXPECT_EQ(S(rf("Exp", tiny)), "1");
  EXPECT_EQ(S(rf("Cosh", tiny)), "1");
  setDigits(16);
  EXPECT_EQ(S(rf("ACos", tiny)), "1.570796326794897");
  // Huge arguments of the inverse tangents.
  EXPECT_EQ(S(rf("ATan", div(F("1"), tiny))), "1.570796326794897");
}

// The textbook series sin x = x - x^3/3! + ..., cos x = 1 - x^2/2! + ... and
// tan = sin / cos, summed by hand in exact fractions to 71 digits, at 200
// bits: 2^-8 lies where NTL's own functions answer, 2^-20 and 2^-60 where a
// few series terms do, 2^-110 where cos x rounds to 1 and sin x to x.
TEST_F(Elementary, SmallCircularArgumentsFollowTheSeries) {
  setBits(200);
  setDigits(60);
  struct Case {
    const char* f;
    double halvings;
    const char* want;
  } const cases[] = {
      {"Sin", 8, "3.9062400659001165546570789919174978808701612852912549625041330671594979e-3"},
      {"Cos", 8, "9.9999237061517002188458802514468951727862873637027241833122589107624338e-1"},
      {"Tan", 8, "3.9062698683361918394093317676956998710770126084423549639389652132314765e-3"},
      {"Sin", 20, "9.5367431640610543971033527264930654980150669873983875388881578748970711e-7"},
      {"Cos", 20, "9.9999999999954525264911357034690133684385823577463126432241468890539365e-1"},
      {"Tan", 20, "9.5367431640653912057932957303052268358719302930110225554630606803282345e-7"},
      {"Sin", 60, "8.6736173798840354720596224069595336903186992553335792455482843151239087e-19"},
      {"Cos", 60, "9.9999999999999999999999999999999999962384180773686799745000430808888138e-1"},
      {"Tan", 60, "8.6736173798840354720596224069595336935813514893328415089034313697521825e-19"},
      {"Sin", 110, "7.7037197775489434122239117703397092741524065928615527809597551822654734e-34"},
      {"Cos", 110, "9.9999999999999999999999999999999999999999999999999999999999999999970326e-1"},
      {"Tan", 110, "7.7037197775489434122239117703397092741524065928615527809597551822677593e-34"},
  };
  for (const Case& c : cases) {
    // x is 2^-halvings, exact at any precision.
    const HostRef x = fn2(kPowFD, F("0.5"), c.halvings);
    const HostRef want = F(c.want);
    // Within two units of the 200th bit (one for the result, one for reading `want`).
    EXPECT_LE(std::abs(D(sub(rf(c.f, x), want)) / D(want)), std::ldexp(1.0, -198)) << c.f << " 2^-" << c.halvings;
  }
  // 1 - 2^-121 is exact at 200 bits and the next term, 2^-240/24, rounds away.
  EXPECT_EQ(cmpF(rf("Cos", fn2(kPowFD, F("0.5"), 60.0)), sub(F("1"), fn2(kPowFD, F("0.5"), 121.0))), 0);
  EXPECT_EQ(bits(), 200);
}

// Arguments whose exponent is far below the precision take no longer than
// small ones (NTL's cosine alone takes minutes here): cos x is 1, sin x and
// tan x are x, an interval still holds the value, a complex argument follows.
TEST_F(Elementary, CircularFunctionsOfVeryTinyArgumentsRoundToTheFirstTerm) {
  setBits(64);
  setDigits(16);
  // The same 2^-200000000 as above. The Tan of -tiny check shows the sign is kept.
  const HostRef tiny = fn2(kPowFD, F("0.5"), 200000000.0);
  EXPECT_EQ(S(rf("Cos", tiny)), "1");
  EXPECT_EQ(cmpF(rf("Sin", tiny), tiny), 0);
  EXPECT_EQ(cmpF(rf("Tan", tiny), tiny), 0);
  EXPECT_EQ(cmpF(rf("Tan", sub(F("0"), tiny)), sub(F("0"), tiny)), 0);

  // A point interval at tiny. encloses calls the interval form of f and checks that the given
  // value lies between its ends a and b.
  const HostRef point = slot("IAExtFloat.Constructor(x As ExtFloat)").construct(tiny);
  auto encloses = [&](const char* f, const HostRef& value) {
    const HostRef r = fn(std::string(f) + "(x As IAExtFloat) As IAExtFloat", point);
    const HostRef a = slot("IAExtFloat.a() As ExtFloat").callObject(r);
    const HostRef b = slot("IAExtFloat.b() As ExtFloat").callObject(r);
    return cmpF(a, value) <= 0 && cmpF(value, b) <= 0;
  };
  EXPECT_TRUE(encloses("Tan", tiny));
  EXPECT_TRUE(encloses("Sin", tiny));
  EXPECT_TRUE(encloses("Cos", F("1")));

  // cos(x + 0i) = 1 and exp(0 + xi) = 1 + xi.
  const HostRef onReal = CF(tiny, F("0"));
  EXPECT_EQ(S(re(cf("Cos", onReal))), "1");
  EXPECT_EQ(cmpF(re(cf("Sin", onReal)), tiny), 0);
  const HostRef turn = cf("Exp", CF(F("0"), tiny));
  EXPECT_EQ(S(re(turn)), "1");
  EXPECT_EQ(cmpF(im(turn), tiny), 0);
}

TEST_F(Elementary, ArcsineOfAValueMadeAtHigherPrecision) {
  // 1 - 2^-150 made at 200 bits and used at 64 bits: A * A rounds to 1.
  setBits(200);
  // kTwoTo150 makes a equal to 1 - 2^-150, exact at 200 bits. At 64 bits a·a rounds to 1, so the
  // results land exactly on ±pi/2, 0 and pi.
  HostRef a = sub(F("1"), div(F("1"), F(kTwoTo150)));
  HostRef minusA = mulD(a, -1.0);
  setBits(64);
  setDigits(16);
  EXPECT_EQ(S(rf("ASin", a)), "1.570796326794897");
  EXPECT_EQ(S(rf("ASin", minusA)), "-1.570796326794897");
  EXPECT_EQ(S(rf("ACos", minusA)), "3.141592653589793");
  EXPECT_EQ(S(rf("ACos", a)), "0");
  // ATanh of a, just below 1, must not be refused.
  EXPECT_EQ(raised([&] { rf("ATanh", a); }), "");
}

// ---- powers ------------------------------------------------------------------------------------------------

TEST_F(Elementary, PowerValuesAndRefusals) {
  keldraPrecision();
  struct Row {
    const char *x, *y, *want;  // want = nullptr: refused with `exception`
    const char* exception;
  };
  // Negative bases work with whole exponents. (-1) to 2^28 and to 2^28 - 1 give 1 and -1. 1 to
  // 2^28 + 1 is refused, so the exponent size alone can refuse. 0^0, 0^-1 and (-8)^0.5 are
  // refused. 4^(2^27) = 2^(2^28) and 0.25^(2^27) = 2^(-2^28) are refused.
  const Row rows[] = {
      {"-2", "3", "-8", nullptr},  {"-2", "2", "4", nullptr},   {"-2", "0", "1", nullptr},
      {"0", "2", "0", nullptr},    {"3", "2", "9", nullptr},    {"2", "-2", "0.25", nullptr},
      {"-2", "-3", "-0.125", nullptr}, {"-1", "268435456", "1", nullptr}, {"-1", "268435455", "-1", nullptr},
      {"1", "268435457", nullptr, "ExtOverflowOrUnderflowException"},
      {"0", "0", nullptr, "ExtBadArgumentException"},
      {"0", "-1", nullptr, "ExtBadArgumentException"},
      {"-8", "0.5", nullptr, "ExtBadArgumentException"},
      {"4", "134217728", nullptr, "ExtOverflowOrUnderflowException"},
      {"0.25", "134217728", nullptr, "ExtOverflowOrUnderflowException"},
      {"0.5", "1e30", nullptr, "ExtOverflowOrUnderflowException"},
      {"3", "1e200", nullptr, "ExtOverflowOrUnderflowException"},
  };
  for (const Row& r : rows) {
    // Each row runs through all three forms. The Double operand comes from std::stod of the same
    // text, so the expected strings hold for every form.
    for (const char* decl : {kPowFF, kPowFD, kPowDF}) {
      const std::string d = decl;
      HostRef x = F(r.x), y = F(r.y);
      auto call = [&] {
        if (d == kPowFF) return fn2(d, x, y);
        if (d == kPowFD) return fn2(d, x, std::stod(r.y));
        return fn2(d, std::stod(r.x), y);
      };
      if (r.want) {
        EXPECT_EQ(S(call()), r.want) << r.x << "^" << r.y << " by " << d;
      } else {
        EXPECT_EQ(raised(call), r.exception) << r.x << "^" << r.y << " by " << d;
      }
      // No form may leave the precision changed, whether it returns or refuses.
      EXPECT_EQ(bits(), 200) << d;
    }
  }
  // (-8)^(1/3): a negative base with an exponent that is not whole.
  EXPECT_EQ(raised([&] { fn2(kPowFF, F("-8"), div(F("1"), F("3"))); }), "ExtBadArgumentException");
  // The range test passes y * Lg2(x) = 2^28 exactly.
  EXPECT_EQ(raised([&] { fn2(kPowFF, F("2"), F("134217728")); }), "");
  EXPECT_EQ(bits(), 200);
  // 3^2.5 = 9 sqrt 3, by the exponential route.
  setDigits(30);
  // 9·sqrt 3 = 9 · 1.7320508075688772935... = 15.58845726811989564...
  EXPECT_EQ(S(fn2(kPowFD, F("3"), 2.5)), "15.5884572681198956417470170736");
  // The Double base enters by its decimal value.
  EXPECT_EQ(S(fn2(kPowDF, 0.1, F("2"))), "0.01");
  // Nil arguments return the argument named by the form, without an exception.
  EXPECT_FALSE(fn2(kPowFF, nullptr, F("2")));
  // A nil y returns x itself, the same reference. A nil x, or a nil y in the Double-base form,
  // returns nil.
  HostRef x = F("2");
  EXPECT_EQ(fn2(kPowFF, x, nullptr), x);
  EXPECT_FALSE(fn2(kPowDF, 2.0, nullptr));
  EXPECT_EQ(raised([&] { fn2(kPowFD, F("2"), std::nan("")); }), "ExtBadArgumentException");
}

TEST_F(Elementary, LongWholePowersStayQuick) {
  setBits(64);
  // 2.7e8 multiplications by the plain loop; by squaring it is immediate.
  EXPECT_EQ(S(fn2(kPowFD, F("1"), 268435456.0)), "1");
  EXPECT_EQ(S(fn2(kPowFD, F("-1"), 268435455.0)), "-1");
  EXPECT_EQ(raised([&] { fn2(kPowFD, F("0.5"), 268435456.0); }), "ExtOverflowOrUnderflowException");
  EXPECT_EQ(raised([&] { fn2(kPowFD, F("0.75"), 1e300); }), "ExtOverflowOrUnderflowException");
  // (1 + 1e-7)^1e8 = e^(1e8 ln(1 + 1e-7)) = 22026.454781577306... The base's
  // rounding error grows 1e8-fold: at 64 bits it would show in the 12th digit.
  setBits(200);
  // At 200 bits the base's rounding error is far too small to reach the 1e-9 tolerance even after
  // growing 1e8-fold. Both the Double and the ExtFloat exponent forms must agree.
  EXPECT_NEAR(D(fn2(kPowFD, F("1.0000001"), 1e8)), 22026.454781577306, 1e-9);
  EXPECT_NEAR(D(fn2(kPowFF, F("1.0000001"), F("1e8"))), 22026.454781577306, 1e-9);
  // y * Lg2(x) = 2^28 exactly: 1.5^(2^28) = 2^157024675.62...
  HostRef edge = fn2(kPowFD, F("1.5"), 268435456.0);
  // log2 1.5 ≈ 0.58496, so the exponent is 268435456 · 0.58496 ≈ 157024675.6. Its floor plus 1 is
  // 157024676.
  EXPECT_EQ(slot("Lg2(x As ExtFloat) As Double").callDouble(edge), 157024676.0);
  EXPECT_EQ(bits(), 200);
}

TEST_F(Elementary, RecordsRegisterInTheirTableOrder) {
  // Within each module table the records follow one another as listed.
  const std::vector<std::string> all = host->declarations();
  // Each text must be registered and appear after the previous one. ASSERT_NE returns from the
  // lambda only, so a missing text ends that list's check and the next list still runs.
  auto order = [&](const std::vector<const char*>& texts) {
    long last = -1;
    for (const char* t : texts) {
      const auto it = std::find(all.begin(), all.end(), t);
      ASSERT_NE(it, all.end()) << t;
      const long at = it - all.begin();
      EXPECT_GT(at, last) << t;
      last = at;
    }
  };
  order({"Str(x As ExtFloat) as String", "ConvToExtFloat(x As Double) As ExtFloat", "ConvToDouble(x As ExtFloat) As Double",
         "Abs(x As ExtFloat) As ExtFloat", "Ceil(x As ExtFloat) As ExtFloat", "Equate(z As ExtFloat, x As ExtFloat)",
         "Divide(z As ExtFloat, x As Double, y As Double)", "Sqr(x As ExtFloat) As ExtFloat",
         "Sqrt(x As ExtFloat) As ExtFloat", "Lg2(x As ExtFloat) As Double", "ATan2(y As ExtFloat, x As ExtFloat) As ExtFloat",
         kPowFF, kPowFD, kPowDF, "RoundToPrecision(x As ExtFloat, p As Integer) As ExtFloat", "Pi() As ExtFloat"});
  // The complex records form their own table, checked separately from the ExtFloat one.
  order({"__I() as ExtComplex", "ExtStr(x As ExtComplex) as String", "Str(x As ExtComplex) as String",
         "Equate(z As ExtComplex, x As ExtComplex)", "ConvToExtComplex(x As Double, y As ExtFloat) as ExtComplex",
         "Abs(x As ExtComplex) as ExtFloat", "Sqr(x As ExtComplex) as ExtComplex", "ATanh(x As ExtComplex) as ExtComplex",
         "Pow(x As ExtComplex, y As ExtComplex) as ExtComplex", "Pow(x As Double, y As ExtComplex) as ExtComplex"});
  // Keldra binds these texts.
  for (const char* t : {"Abs(x As ExtFloat) As ExtFloat", "Log(x As ExtFloat) As ExtFloat", "__I() as ExtComplex",
                        "Abs(x As ExtComplex) as ExtFloat", "Sqr(x As ExtComplex) as ExtComplex",
                        "Exp(x As ExtComplex) as ExtComplex", "Pow(x As ExtComplex, y As Double) as ExtComplex",
                        "ConvToExtFloat(x As ExtFraction) As ExtFloat"})
    EXPECT_TRUE(host->bind(t)) << t;
}
