// ExtComplex module functions through the real host: the imaginary unit,
// copies and conversions, the modulus, the elementary functions and the
// powers, with their special values, their refusals and the paths Keldra's
// Polynomial window takes. References are exact values, decimal expansions
// and std::complex<double>.
#include "elementary_fixture.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace elementary;
using cd = std::complex<double>;

namespace {

// The declaration texts of the complex Pow forms, used as keys when the tests look the functions
// up. Each must match the registered text exactly, including the lower-case "as" before the return
// type.
const char* const kPowCD = "Pow(x As ExtComplex, y As Double) as ExtComplex";
const char* const kPowCC = "Pow(x As ExtComplex, y As ExtComplex) as ExtComplex";
const char* const kPowCF = "Pow(x As ExtComplex, y As ExtFloat) as ExtComplex";
const char* const kPowFC = "Pow(x As ExtFloat, y As ExtComplex) as ExtComplex";
const char* const kPowDC = "Pow(x As Double, y As ExtComplex) as ExtComplex";

}  // namespace

// Covers five things: the unit, a root built the way Keldra builds one, Equate copying into an
// existing object, agreement between text and Double construction, and mixed ExtFloat/Double
// conversions. SC prints the real and imaginary parts separated by " , ".
TEST_F(Elementary, ImaginaryUnitCopiesAndConversions) {
  HostRef i = slot("__I() as ExtComplex").callObject();
  EXPECT_EQ(SC(i), "0 , 1");
  // A root as Keldra builds it: i times its imaginary part plus its real part.
  HostRef root = slot("ExtComplex.Operator_AddRight(x As Double) As ExtComplex")
                     .callObject(slot("ExtComplex.Operator_Multiply(x As Double) As ExtComplex").callObject(i, 3.0), 2.0);
  EXPECT_EQ(SC(root), "2 , 3");

  HostRef z = C(9, 9), x = C(-1.5, 0.25);
  // Equate writes x's value into the object z already refers to. The EXPECT_NE that follows shows
  // that z and x stay two distinct references rather than one being rebound to the other.
  slot("Equate(z As ExtComplex, x As ExtComplex)").call(z, x);
  EXPECT_EQ(SC(z), "-1.5 , 0.25");
  EXPECT_NE(z, x);
  // The first list has a nil z and the second a nil x. Both must raise NilObjectException, and in
  // the second case z must still read -1.5, 0.25, so the refusal comes before anything is written.
  for (auto args : {std::vector<HostArg>{nullptr, x}, std::vector<HostArg>{z, nullptr}}) {
    EXPECT_EQ(raised([&] { slot("Equate(z As ExtComplex, x As ExtComplex)").invoke(args); }), "NilObjectException");
    EXPECT_EQ(SC(z), "-1.5 , 0.25");
  }

  // At 200 bits the binary Double 0.1 differs from decimal 0.1. Because the comparison returns 0
  // at both 64 and 200 bits, ConvToExtComplex must take the Doubles by their decimal values, as
  // the text constructor does.
  for (int p : {64, 200}) {
    setBits(p);
    HostRef fromText = slot("ExtComplex.Constructor(inputString As String)").construct("0.1,0.2");
    HostRef conv = fn2("ConvToExtComplex(x As Double, y As Double) as ExtComplex", 0.1, 0.2);
    EXPECT_EQ(slot("ExtComplex.Operator_Compare(x As ExtComplex) As Integer").callInteger(conv, fromText), 0) << p;
  }
  // Forty digits make the 64-bit third print in full. An ExtFloat part must come through with the
  // same text as S(third), and a Double part as its decimal value.
  setDigits(40);
  HostRef third = div(F("1"), F("3"));
  EXPECT_EQ(SC(fn2("ConvToExtComplex(x As ExtFloat, y As Double) as ExtComplex", third, 0.5)), S(third) + " , 0.5");
  EXPECT_EQ(SC(fn2("ConvToExtComplex(x As Double, y As ExtFloat) as ExtComplex", -2.0, third)), "-2 , " + S(third));
  EXPECT_EQ(SC(CF(third, third)), S(third) + " , " + S(third));
  // A NaN Double in either part is refused; here the NaN is in the imaginary part.
  EXPECT_EQ(raised([&] { fn2("ConvToExtComplex(x As Double, y As Double) as ExtComplex", 1.0, std::nan("")); }),
            "ExtBadArgumentException");
}

// Abs returns the modulus as an ExtFloat. The 3-4-5 and 5-12-13 triangles give exact integers, and
// the zero value gives 0.
TEST_F(Elementary, ModulusSquareAndRoot) {
  const char* const abs = "Abs(x As ExtComplex) as ExtFloat";
  EXPECT_EQ(S(fn(abs, C(3, 4))), "5");
  EXPECT_EQ(S(fn(abs, C(0, 0))), "0");
  EXPECT_EQ(S(fn(abs, C(-5, 12))), "13");
  struct Row {
    const char* fn;
    double re, im;
    const char* want;
  };
  // Sqr: (1 + 2i)^2 = 1 - 4 + 4i = -3 + 4i. Sqrt returns the root with a non-negative real part:
  // (2 - i)^2 = 3 - 4i, (1 + i)^2 = 2i, (2 - 2i)^2 = -8i, and sqrt(-4) = 2i.
  const Row rows[] = {
      {"Sqr", 1, 2, "-3 , 4"},     {"Sqr", 0, 3, "-9 , 0"},   {"Sqr", -1.5, 0, "2.25 , 0"},
      {"Sqrt", -4, 0, "0 , 2"},   {"Sqrt", 0, 0, "0 , 0"},   {"Sqrt", 3, -4, "2 , -1"},
      {"Sqrt", 3, 4, "2 , 1"},    {"Sqrt", 0, 2, "1 , 1"},   {"Sqrt", 0, -8, "2 , -2"},
      {"Sqrt", 9, 0, "3 , 0"},
  };
  // The streamed suffix names the function and argument of any failing row.
  for (const Row& r : rows) EXPECT_EQ(SC(cf(r.fn, C(r.re, r.im))), r.want) << r.fn << "(" << r.re << ", " << r.im << ")";
  keldraPrecision();
  // At Keldra's 200 bits and 50 digits, the real root of 2 matches the 50-digit expansion exactly
  // and the imaginary part is exactly 0.
  EXPECT_EQ(SC(cf("Sqrt", C(2, 0))), std::string(kSqrt2) + " , 0");
}

TEST_F(Elementary, ExponentialLogarithmAndCircularFunctions) {
  keldraPrecision();
  struct Row {
    const char* fn;
    double re, im;
    std::string want;
  };
  const std::string pi = kPi, halfPi = kHalfPi;
  // Special values at Keldra precision. Log(0) gives "0 , 0" instead of refusing, and ATan at ±i
  // also gives "0 , 0". ACosh(0.5) = -i·acos(0.5) = -i·pi/3, so its imaginary part is negative.
  const std::vector<Row> rows = {
      {"Exp", 0, 0, "1 , 0"},         {"Log", 1, 0, "0 , 0"},          {"Log", 0, 0, "0 , 0"},
      {"Log", -1, 0, "0 , " + pi},    {"Log", 0, -1, "0 , -" + halfPi}, {"Sin", 0, 0, "0 , 0"},
      {"Cos", 0, 0, "1 , 0"},         {"Tan", 0, 0, "0 , 0"},          {"ATan", 0, 0, "0 , 0"},
      {"ATan", 0, 1, "0 , 0"},        {"ATan", 0, -1, "0 , 0"},        {"ATan", 1, 0, std::string(kQuarterPi) + " , 0"},
      {"ACos", 1, 0, "0 , 0"},        {"ACos", -1, 0, pi + " , 0"},    {"ACos", 0, 0, halfPi + " , 0"},
      {"ACos", 0.5, 0, std::string(kThirdPi) + " , 0"}, {"ACos", -0.5, 0, std::string(kTwoThirdsPi) + " , 0"},
      {"ASin", 1, 0, halfPi + " , 0"}, {"ASin", -1, 0, "-" + halfPi + " , 0"}, {"ASin", 0, 0, "0 , 0"},
      {"ASin", 0.5, 0, std::string(kSixthPi) + " , 0"},
      {"ACosh", 2, 0, std::string(kAcosh2) + " , 0"}, {"ACosh", 0.5, 0, "0 , -" + std::string(kThirdPi)},
      {"Exp", 1, 0, std::string(kE) + " , 0"},
  };
  for (const Row& r : rows) EXPECT_EQ(SC(cf(r.fn, C(r.re, r.im))), r.want) << r.fn << "(" << r.re << ", " << r.im << ")";
  // e^(pi i) = -1 within rounding.
  HostRef piI = CF(F("0"), slot("Pi() As ExtFloat").callObject());
  ExpectNear(DC(cf("Exp", piI)), cd(-1, 0), 1e-16, "Exp(pi i)");
}

// Each row is compared with the matching std::complex<double> function. ExpectNear scales the
// tolerance by max(1, |want|), so Exp(100) and Cos(0 + 50i) are checked relatively. The arguments
// include huge imaginary parts and a -1e-30 imaginary part.
TEST_F(Elementary, FunctionsAgreeWithStdComplex) {
  using Fn = cd (*)(const cd&);
  struct Row {
    const char* fn;
    cd z;
    Fn ref;
  };
  const std::vector<Row> rows = {
      {"Exp", {0.3, -0.7}, [](const cd& z) { return std::exp(z); }},
      {"Exp", {-50, 0}, [](const cd& z) { return std::exp(z); }},
      {"Exp", {100, 0}, [](const cd& z) { return std::exp(z); }},
      {"Exp", {2.5, 40}, [](const cd& z) { return std::exp(z); }},
      {"Exp", {-3, 1e9}, [](const cd& z) { return std::exp(z); }},
      {"Log", {-2, -3}, [](const cd& z) { return std::log(z); }},
      {"Sin", {0.4, 0.5}, [](const cd& z) { return std::sin(z); }},
      {"Sin", {1000, 0}, [](const cd& z) { return std::sin(z); }},
      {"Sin", {-2, 3}, [](const cd& z) { return std::sin(z); }},
      {"Cos", {0.2, -0.9}, [](const cd& z) { return std::cos(z); }},
      {"Cos", {0, 50}, [](const cd& z) { return std::cos(z); }},
      {"Cos", {7.5, -1e-30}, [](const cd& z) { return std::cos(z); }},
      {"Tan", {1.2, 0.4}, [](const cd& z) { return std::tan(z); }},
      {"Sinh", {0.3, 0.7}, [](const cd& z) { return std::sinh(z); }},
      {"Sinh", {-4, 2}, [](const cd& z) { return std::sinh(z); }},
      {"Cosh", {1.5, -0.25}, [](const cd& z) { return std::cosh(z); }},
      {"Tanh", {0.5, 0.5}, [](const cd& z) { return std::tanh(z); }},
      {"ASin", {0.3, 0.4}, [](const cd& z) { return std::asin(z); }},
      {"ASin", {-2, 1}, [](const cd& z) { return std::asin(z); }},
      {"ACos", {0.3, 0.4}, [](const cd& z) { return std::acos(z); }},
      {"ACos", {-2, -1}, [](const cd& z) { return std::acos(z); }},
      {"ATan", {0.5, -2}, [](const cd& z) { return std::atan(z); }},
      {"ATan", {3, 0}, [](const cd& z) { return std::atan(z); }},
      {"ASinh", {0.7, 0.2}, [](const cd& z) { return std::asinh(z); }},
      {"ATanh", {0.3, -0.6}, [](const cd& z) { return std::atanh(z); }},
  };
  // Results are read back as doubles, so both the 64-bit and the 200-bit runs must agree with the
  // double reference.
  for (int p : {64, 200}) {
    setBits(p);
    for (const Row& r : rows) {
      HostRef z = C(r.z.real(), r.z.imag());
      ExpectNear(DC(cf(r.fn, z)), r.ref(r.z), 1e-14,
                 std::string(r.fn) + "(" + std::to_string(r.z.real()) + ", " + std::to_string(r.z.imag()) + ")");
    }
    // acosh z = -i acos z: its imaginary part is 0 or negative; cosh of it is z.
    const cd z(0.4, 0.9);
    const cd w = DC(cf("ACosh", C(z.real(), z.imag())));
    EXPECT_LE(w.imag(), 0.0);
    ExpectNear(std::cosh(w), z, 1e-14, "cosh(ACosh z)");
  }
}

TEST_F(Elementary, ComplexPowers) {
  setBits(64);
  // The expected value is 2^(1/4)·(cos 5pi/8, sin 5pi/8) ≈ (-0.4551, 1.0987), which is half of the
  // angle 5pi/4 of -1 - i. Halving -3pi/4 instead would flip both signs.
  ExpectNear(DC(fn2(kPowCD, C(-1, -1), 0.5)), cd(-0.455089860562227, 1.098684113467810), 1e-15, "(-1-i)^0.5");
  ExpectNear(DC(fn2(kPowCD, C(1, -1), 2.0)), cd(0, -2), 1e-15, "(1-i)^2");
  // (-4)^0.5 = 2i, and (2i)^3 = 8i^3 = -8i.
  ExpectNear(DC(fn2(kPowCD, C(-4, 0), 0.5)), cd(0, 2), 1e-15, "(-4)^0.5");
  ExpectNear(DC(fn2(kPowCF, C(0, 2), F("3"))), cd(0, -8), 1e-15, "(2i)^3");
  // The mixed complex, ExtFloat and Double forms are checked against std::pow on the same pair.
  ExpectNear(DC(fn2(kPowCC, C(1, 1), C(0.5, 0.25))), std::pow(cd(1, 1), cd(0.5, 0.25)), 1e-15, "(1+i)^(0.5+0.25i)");
  ExpectNear(DC(fn2(kPowFC, F("2"), C(0.5, 1))), std::pow(cd(2, 0), cd(0.5, 1)), 1e-15, "2^(0.5+i)");
  ExpectNear(DC(fn2(kPowDC, 3.0, C(-1, 0.5))), std::pow(cd(3, 0), cd(-1, 0.5)), 1e-15, "3^(-1+0.5i)");
  // A negative real base takes the angle of the Double nearest pi, whatever the precision.
  for (int p : {64, 200, 400}) {
    setBits(p);
    const cd w = DC(fn2(kPowFC, F("-1"), C(0.5, 0)));
    EXPECT_NEAR(w.real(), 6.123233995736766e-17, 1e-30) << p;
    EXPECT_NEAR(w.imag(), 1.0, 1e-16) << p;
    EXPECT_EQ(bits(), p);
  }
  // A zero base.
  setBits(64);
  // With a Double or ExtFloat exponent, a zero base gives "0 , 0" even for the exponents 0 and -1.
  for (double y : {0.0, -1.0, 2.5}) {
    EXPECT_EQ(SC(fn2(kPowCD, C(0, 0), y)), "0 , 0") << y;
    EXPECT_EQ(SC(fn2(kPowCF, C(0, 0), fn("ConvToExtFloat(x As Double) As ExtFloat", y))), "0 , 0") << y;
  }
  // A positive real part in the exponent gives 0. The ExtFloat-base and Double-base forms also
  // give 0 for the exponents -1 and 0, where the all-complex form refuses, as the next checks
  // show.
  EXPECT_EQ(SC(fn2(kPowCC, C(0, 0), C(0.5, -3))), "0 , 0");
  EXPECT_EQ(SC(fn2(kPowFC, F("0"), C(-1, 0))), "0 , 0");
  EXPECT_EQ(SC(fn2(kPowDC, 0.0, C(0, 0))), "0 , 0");
  // 0 to a complex power whose real part is negative or zero has no value.
  EXPECT_EQ(raised([&] { fn2(kPowCC, C(0, 0), C(-1, 0)); }), "ExtDivideByZeroException");
  EXPECT_EQ(raised([&] { fn2(kPowCC, C(0, 0), C(0, 1)); }), "ExtBadArgumentException");
  EXPECT_EQ(raised([&] { fn2(kPowCC, C(0, 0), C(0, 0)); }), "ExtBadArgumentException");
  EXPECT_EQ(bits(), 64);
}

// Square roots through Pow(ExtComplex, Double) at Keldra's 200 bits and 50 digits, and whether
// squaring them returns the base exactly in print.
TEST_F(Elementary, KeldraSquareRootsAndProducts) {
  keldraPrecision();
  EXPECT_EQ(SC(fn2(kPowCD, C(2, 0), 0.5)), std::string(kSqrt2) + " , 0");
  EXPECT_EQ(bits(), 200);
  // The root comes back with 16 extra bits: squared at 200 bits it is 2 to 50 digits.
  HostRef r = fn2(kPowCD, C(0, 2), 0.5);  // 1 + i
  ExpectNear(DC(r), cd(1, 1), 1e-16, "(2i)^0.5");
  EXPECT_EQ(SC(cf("Sqr", r)), "0 , 2");
  // sqrt(-3 + 4i) = 1 + 2i. Squaring it must print "-3 , 4" with no trailing digits at 50 digits.
  EXPECT_EQ(SC(cf("Sqr", fn2(kPowCD, C(-3, 4), 0.5))), "-3 , 4");
  EXPECT_EQ(SC(cf("Exp", C(0, 0))), "1 , 0");
}

TEST_F(Elementary, ComplexRefusalsAndGuards) {
  setBits(64);
  // The count of live host objects is taken before the block. Every HostRef inside the braces is
  // released at the closing brace, so the final comparison shows that no refusal leaves an object
  // behind.
  const auto live = host->liveObjects();
  {
    // Exp, Sin, Cos refuse a growing part of Lg2 28 or more and a periodic part beyond 2^1000.
    HostRef twoTo27 = F("134217728"), twoTo1000 = fn2("Pow(x As ExtFloat, y As Double) As ExtFloat", F("2"), 1000.0);
    HostRef zero = F("0");
    struct Row {
      const char* fn;
      HostRef z;
      const char* exception;
    };
    // Exp refuses a real part of ±2^27, while Sin refuses an imaginary part of 2^27, because those
    // parts grow. A periodic part of 2^1000 is refused as a bad argument. Sqr of 2^(2^27), whose
    // Lg2 is 2^27 + 1, overflows. A nil complex argument raises, unlike a nil ExtFloat argument,
    // which comes back without an exception.
    const std::vector<Row> rows = {
        {"Exp", CF(twoTo27, zero), "ExtOverflowOrUnderflowException"},
        {"Exp", CF(mulD(twoTo27, -1.0), zero), "ExtOverflowOrUnderflowException"},
        {"Exp", CF(zero, twoTo1000), "ExtBadArgumentException"},
        {"Sin", CF(zero, twoTo27), "ExtOverflowOrUnderflowException"},
        {"Cos", CF(twoTo1000, zero), "ExtBadArgumentException"},
        {"Sinh", CF(twoTo27, zero), "ExtOverflowOrUnderflowException"},
        {"Cosh", CF(zero, twoTo1000), "ExtBadArgumentException"},
        {"Tan", CF(twoTo1000, F("1")), "ExtBadArgumentException"},
        {"Sqr", CF(fn2("Pow(x As ExtFloat, y As Double) As ExtFloat", F("2"), 134217728.0), zero),
         "ExtOverflowOrUnderflowException"},
        {"Exp", HostRef(), "NilObjectException"},
    };
    for (const Row& r : rows) EXPECT_EQ(raised([&] { cf(r.fn, r.z); }), r.exception) << r.fn;
    // rows[8] is the Sqr row's argument, so reordering the rows changes what this line checks. Abs
    // refuses that same 2^(2^27).
    EXPECT_EQ(raised([&] { fn("Abs(x As ExtComplex) as ExtFloat", rows[8].z); }), "ExtOverflowOrUnderflowException");
    EXPECT_EQ(raised([&] { fn2(kPowCD, C(2, 0), 1e9); }), "ExtOverflowOrUnderflowException");
    // A NaN Double exponent is refused as a bad argument, not computed.
    EXPECT_EQ(raised([&] { fn2(kPowCD, C(2, 1), std::nan("")); }), "ExtBadArgumentException");
    EXPECT_EQ(bits(), 64);
    // Squaring 2 again and again leaves the range in an orderly way.
    HostRef x = C(2, 0);
    std::string ex;
    int n = 0;
    // After k squarings x is 2^(2^k). n counts attempts including the refused one. Attempt 28
    // squares 2^(2^27) and is refused, and the ++n before the exit test leaves n at 28. The cap of
    // 40 keeps the loop finite. x keeps its last good value because the assignment happens only
    // when cf returns.
    for (; n < 40 && ex.empty(); ++n) ex = raised([&] { x = cf("Sqr", x); });
    EXPECT_EQ(ex, "ExtOverflowOrUnderflowException");
    EXPECT_EQ(n, 28);  // 2^(2^27) squares to Lg2 2^28 + 1
  }
  EXPECT_EQ(host->liveObjects(), live);
}

// Inverse-function kernels given an argument that is exactly 1 - 2^-150 but used at 64 bits.
TEST_F(Elementary, ComplexKernelsOnValuesMadeAtHigherPrecision) {
  // 1 - 2^-150 made at 200 bits and used at 64: z * z rounds to exactly 1.
  setBits(200);
  // The long integer is 2^150, so a is 1 - 2^-150, exact at 200 bits.
  HostRef a = sub(F("1"), div(F("1"), F("1427247692705959881058285969449495136382746624")));
  HostRef z = CF(a, F("0")), minusZ = CF(mulD(a, -1.0), F("0"));
  setBits(64);
  setDigits(16);
  EXPECT_EQ(SC(cf("ASin", z)), "1.570796326794897 , 0");
  EXPECT_EQ(SC(cf("ASin", minusZ)), "-1.570796326794897 , 0");
  EXPECT_EQ(SC(cf("ACos", z)), "0 , 0");
  EXPECT_EQ(SC(cf("ACos", minusZ)), "3.141592653589793 , 0");
  // raised returns an empty string when no exception is thrown. ASinh at 0 + a·i sits next to the
  // branch point i, and ACosh at a sits next to 1.
  EXPECT_EQ(raised([&] { cf("ASinh", CF(F("0"), a)); }), "");
  EXPECT_EQ(raised([&] { cf("ACosh", z); }), "");

  // Square roots of parts carrying more bits than the precision: rounding
  // can push a/|z| past 1, and the root of the negative remainder is taken as 0.
  std::uint64_t seed = 12345;
  // A 64-bit linear congruential step. The shift keeps the top 53 bits.
  auto next = [&] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return seed >> 11;
  };
  for (int k = 0; k < 3000; ++k) {
    setBits(200);
    // m runs over [0, 1) in steps of 1e-6, and t over [1e-15, 1e-9]. The real part is 1/3 + m -
    // 0.5, in [-1/6, 5/6), and the imaginary part is ±t/3. Both are made at 200 bits, so they
    // carry more bits than the 64-bit Sqrt uses.
    const double m = static_cast<double>(next() % 1000000) / 1e6;
    const double t = static_cast<double>(next() % 1000000 + 1) * 1e-15;
    HostRef third = div(F("1"), F("3"));
    HostRef re = slot("ExtFloat.Operator_Add(x As Double) As ExtFloat").callObject(third, m - 0.5);
    HostRef imv = mulD(third, (next() & 1) ? t : -t);
    HostRef w = CF(re, imv);
    setBits(64);
    HostRef root;
    // ASSERT stops at the first case that throws and prints its index.
    ASSERT_EQ(raised([&] { root = cf("Sqrt", w); }), "") << k;
    // The reference root is taken from the two parts rounded to double.
    const cd want = std::sqrt(cd(D(re), D(imv)));
    // The half-angle form loses the small part to cancellation: about sqrt(2^-64).
    ExpectNear(DC(root), want, 1e-9, "Sqrt at lowered precision");
  }
}
