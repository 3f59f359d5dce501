// IAExtFloat through the real host: construction and its rounding widening,
// interval arithmetic, comparison and the end-point functions. Expected
// values are textbook interval arithmetic and the C library's functions.
#include "number_fixture.h"

#include <cmath>

using namespace numbers;

namespace {

// Fixture that adds IAExtFloat shortcuts to Numbers: op calls an operator method, fn calls a
// one-argument function chosen by name, pow calls the Double power, and relWidth measures how much
// an interval was widened.
class Intervals : public Numbers {
 protected:
  HostRef op(const std::string& decl, const HostRef& self, HostArg x) { return method("IAExtFloat", decl, self, std::move(x)); }
  // The declaration is built as name(x As IAExtFloat) As IAExtFloat, so fn reaches only functions
  // with that exact signature.
  HostRef fn(const std::string& name, const HostRef& x) { return call(name + "(x As IAExtFloat) As IAExtFloat", {HostArg(x)}).object; }
  HostRef pow(const HostRef& x, double y) { return call("Pow(x As IAExtFloat, y As Double) As IAExtFloat", {HostArg(x), HostArg(y)}).object; }
  // (b - a) / |a| as a double: the relative width of an interval.
  double relWidth(const HostRef& ia) { return D(sub(hi(ia), lo(ia))) / std::fabs(D(lo(ia))); }
};

TEST_F(Intervals, SingleValuesAreWidenedByTheirRounding) {
  // Decimals that are exact in binary stay point intervals, and an empty text reads as [0, 0].
  EXPECT_EQ(SI(slot("IAExtFloat.Constructor(inputString As String)").construct("0.5")), "[0.5, 0.5]");
  EXPECT_EQ(SI(slot("IAExtFloat.Constructor(inputString As String)").construct("3")), "[3, 3]");
  EXPECT_EQ(SI(slot("IAExtFloat.Constructor(inputString As String)").construct("")), "[0, 0]");
  EXPECT_EQ(raised([&] { slot("IAExtFloat.Constructor(inputString As String)").construct("abc"); }), "ExtBadEntryNumberException");
  // 0.1 has no finite binary form: [t, t + |t| 2^-64] at 64 bits.
  HostRef tenth = slot("IAExtFloat.Constructor(inputString As String)").construct("0.1");
  // The lower bound equals the ExtFloat reading of "0.1", and the upper bound lies one rounding
  // step above it. The 2^-66 tolerance is a quarter of the expected width.
  EXPECT_EQ(cmpF(lo(tenth), F("0.1")), 0);
  EXPECT_NEAR(relWidth(tenth), std::ldexp(1.0, -64), std::ldexp(1.0, -66));
  HostRef mtenth = slot("IAExtFloat.Constructor(inputString As String)").construct("-0.1");
  // For -0.1 the read value is the upper bound and the widening goes down, so in both signs the
  // bound nearer zero is the rounded value.
  EXPECT_EQ(cmpF(hi(mtenth), F("-0.1")), 0);
  EXPECT_EQ(cmpF(lo(mtenth), hi(mtenth)), -1);
  // The Double 0.1 is the widened decimal 0.1; two Doubles keep their exact binary value.
  HostRef d = slot("IAExtFloat.Constructor(x As Double)").construct(0.1);
  EXPECT_EQ(cmpF(lo(d), F("0.1")), 0);
  EXPECT_EQ(cmpF(hi(d), lo(d)), 1);
  // The two-Double form takes both binary values exactly, without widening, so the result is a
  // point.
  HostRef dd = slot("IAExtFloat.Constructor(a As Double, b As Double)").construct(0.1, 0.1);
  EXPECT_EQ(cmpF(lo(dd), hi(dd)), 0);
  EXPECT_EQ(cmpF(lo(dd), F("0.1")), 1);  // the binary 0.1 lies above 0.1
  EXPECT_EQ(SI(slot("IAExtFloat.Constructor(x As Double)").construct(0.0)), "[0, 0]");
  // A single ExtFloat is widened like a Double, while the exact -2 stays a point.
  HostRef fx = slot("IAExtFloat.Constructor(x As ExtFloat)").construct(F("0.1"));
  EXPECT_EQ(cmpF(hi(fx), lo(fx)), 1);
  EXPECT_EQ(SI(slot("IAExtFloat.Constructor(x As ExtFloat)").construct(F("-2"))), "[-2, -2]");
}

TEST_F(Intervals, TwoBoundsAreTakenAsTheyAre) {
  // Reversed bounds raise ExtBadEntryNumberException, and so does an unreadable bound.
  EXPECT_EQ(raised([&] { I("2", "1"); }), "ExtBadEntryNumberException");
  EXPECT_EQ(raised([&] { I("x", "1"); }), "ExtBadEntryNumberException");
  // An empty bound reads as 0.
  EXPECT_EQ(SI(I("", "3")), "[0, 3]");
  EXPECT_EQ(SI(I("-1", "")), "[-1, 0]");
  // Unlike the one-string form, two strings are taken as read with no widening, so [0.1, 0.1] is a
  // point.
  HostRef p = I("0.1", "0.1");
  EXPECT_EQ(cmpF(lo(p), hi(p)), 0);
  // Reversed Double bounds raise ExtBadEntryNumberException, while a NaN bound raises
  // ExtBadArgumentException.
  EXPECT_EQ(raised([&] { slot("IAExtFloat.Constructor(a As Double, b As Double)").construct(2.0, 1.0); }), "ExtBadEntryNumberException");
  EXPECT_EQ(raised([&] { slot("IAExtFloat.Constructor(a As Double, b As Double)").construct(std::nan(""), 1.0); }),
            "ExtBadArgumentException");
  EXPECT_EQ(raised([&] { slot("IAExtFloat.Constructor(a As ExtFloat, b As ExtFloat)").construct(F("2"), F("1")); }),
            "ExtBadEntryNumberException");
  EXPECT_EQ(SI(slot("IAExtFloat.Constructor(a As ExtFloat, b As ExtFloat)").construct(F("-1.5"), F("2"))), "[-1.5, 2]");
}

TEST_F(Intervals, Arithmetic) {
  HostRef x = I("1", "2");
  struct Row {
    const char* decl;
    HostArg arg;
    const char* want;
  };
  // [1, 2]*[-3, 4] takes the extreme end products, -6 from 2*-3 and 8 from 2*4. [1, 2]/[2, 4] is
  // [1/4, 2/2]. Subtracting [-1, 0.5] gives [1 - 0.5, 2 - (-1)] = [0.5, 3]. Right variants put the
  // scalar first: 5 - [1, 2] = [3, 4] and 4/[1, 2] = [2, 4]. A negative scalar swaps the ends, so
  // [1, 2]*-0.5 = [-1, -0.5].
  const std::vector<Row> rows = {
      {"Operator_Multiply(x As IAExtFloat) As IAExtFloat", HostArg(I("-3", "4")), "[-6, 8]"},
      {"Operator_Divide(x As IAExtFloat) As IAExtFloat", HostArg(I("2", "4")), "[0.25, 1]"},
      {"Operator_Add(x As IAExtFloat) As IAExtFloat", HostArg(I("-1", "0.5")), "[0, 2.5]"},
      {"Operator_Subtract(x As IAExtFloat) As IAExtFloat", HostArg(I("-1", "0.5")), "[0.5, 3]"},
      {"Operator_Add(x As ExtFloat) As IAExtFloat", HostArg(F("0.5")), "[1.5, 2.5]"},
      {"Operator_AddRight(x As ExtFloat) As IAExtFloat", HostArg(F("0.5")), "[1.5, 2.5]"},
      {"Operator_Subtract(x As ExtFloat) As IAExtFloat", HostArg(F("0.5")), "[0.5, 1.5]"},
      {"Operator_SubtractRight(x As ExtFloat) As IAExtFloat", HostArg(F("5")), "[3, 4]"},
      {"Operator_SubtractRight(x As Double) As IAExtFloat", 5.0, "[3, 4]"},
      {"Operator_Subtract(x As Double) As IAExtFloat", 0.25, "[0.75, 1.75]"},
      {"Operator_Multiply(x As ExtFloat) As IAExtFloat", HostArg(F("-2")), "[-4, -2]"},
      {"Operator_MultiplyRight(x As ExtFloat) As IAExtFloat", HostArg(F("3")), "[3, 6]"},
      {"Operator_Multiply(x As Double) As IAExtFloat", -0.5, "[-1, -0.5]"},
      {"Operator_MultiplyRight(x As Double) As IAExtFloat", 4.0, "[4, 8]"},
      {"Operator_Divide(x As ExtFloat) As IAExtFloat", HostArg(F("4")), "[0.25, 0.5]"},
      {"Operator_DivideRight(x As ExtFloat) As IAExtFloat", HostArg(F("4")), "[2, 4]"},
      {"Operator_Divide(x As Double) As IAExtFloat", -2.0, "[-1, -0.5]"},
      {"Operator_DivideRight(x As Double) As IAExtFloat", 1.0, "[0.5, 1]"},
      {"Operator_Add(x As Double) As IAExtFloat", 0.5, "[1.5, 2.5]"},
      {"Operator_AddRight(x As Double) As IAExtFloat", 0.5, "[1.5, 2.5]"},
  };
  for (const Row& r : rows) EXPECT_EQ(SI(op(r.decl, x, r.arg)), r.want) << r.decl;
  EXPECT_EQ(SI(slot("IAExtFloat.Operator_Negate() As IAExtFloat").callObject(x)), "[-2, -1]");
  // Exact point products stay points, and zero times the unwidened point 0.1 is exactly [0, 0].
  EXPECT_EQ(SI(op("Operator_Multiply(x As IAExtFloat) As IAExtFloat", I("2", "2"), HostArg(I("3", "3")))), "[6, 6]");
  EXPECT_EQ(SI(op("Operator_Multiply(x As IAExtFloat) As IAExtFloat", I("0", "0"), HostArg(I("0.1", "0.1")))), "[0, 0]");
  // [1, 2] + 0.1 uses the widened decimal 0.1: its upper bound lies above 2.1.
  HostRef plus = op("Operator_Add(x As Double) As IAExtFloat", x, 0.1);
  // The lower bound equals the plain ExtFloat sum 1 + 0.1.
  EXPECT_EQ(cmpF(lo(plus), slot("ExtFloat.Operator_Add(x As ExtFloat) As ExtFloat").callObject(F("1"), F("0.1"))), 0);
  // A point product that needs rounding is widened to the next value beyond it.
  HostRef third = op("Operator_DivideRight(x As Double) As IAExtFloat", I("3", "3"), 1.0);
  EXPECT_EQ(cmpF(hi(third), lo(third)), 1);
  // Both bounds stay within 1e-17 of the double 1/3, so the widening is only a few rounding steps.
  EXPECT_LT(relWidth(third), std::ldexp(1.0, -62));
  EXPECT_LE(D(lo(third)), 1.0 / 3.0 + 1e-17);
  EXPECT_GE(D(hi(third)), 1.0 / 3.0 - 1e-17);
}

TEST_F(Intervals, DivisionByAnIntervalHoldingZeroAndGuards) {
  const auto live = host->liveObjects();
  {
    HostRef x = I("1", "2");
    // Both [-1, 1] and [0, 1] hold zero. A lower bound of exactly 0 is refused as well.
    for (const char* b : {"-1", "0"}) {
      EXPECT_EQ(raised([&] { op("Operator_Divide(x As IAExtFloat) As IAExtFloat", x, HostArg(I(b, "1"))); }),
                "ExtDivideByZeroException") << b;
    }
    EXPECT_EQ(raised([&] { op("Operator_Divide(x As Double) As IAExtFloat", x, 0.0); }), "ExtDivideByZeroException");
    EXPECT_EQ(raised([&] { op("Operator_Divide(x As ExtFloat) As IAExtFloat", x, HostArg(F("0"))); }), "ExtDivideByZeroException");
    // DivideRight divides 1 by [-1, 1], which holds zero.
    EXPECT_EQ(raised([&] { op("Operator_DivideRight(x As Double) As IAExtFloat", I("-1", "1"), 1.0); }), "ExtDivideByZeroException");
    EXPECT_EQ(raised([&] { op("Operator_Add(x As Double) As IAExtFloat", x, std::nan("")); }), "ExtBadArgumentException");
    // Products that would leave the exponent range fail, whichever bound is large.
    HostRef big = I("1", "1e41000000");  // about 2^136000000
    HostRef bigLow = I("-1e41000000", "1");
    // The product of the upper bounds overflows.
    EXPECT_EQ(raised([&] { op("Operator_Multiply(x As IAExtFloat) As IAExtFloat", big, HostArg(big)); }),
              "ExtOverflowOrUnderflowException");
    // Here the product of the two large lower bounds overflows, so the check covers both ends.
    EXPECT_EQ(raised([&] { op("Operator_Multiply(x As IAExtFloat) As IAExtFloat", bigLow, HostArg(bigLow)); }),
              "ExtOverflowOrUnderflowException");
    EXPECT_EQ(raised([&] { fn("Sqr", bigLow); }), "ExtOverflowOrUnderflowException");
    // 1e41000000 / 1e-41000000 would need an exponent above the range.
    EXPECT_EQ(raised([&] { op("Operator_DivideRight(x As ExtFloat) As IAExtFloat", I("1e-41000000", "1"), HostArg(F("1e41000000"))); }),
              "ExtOverflowOrUnderflowException");
    // Doubling the large bound still fits, so a result comes back.
    EXPECT_TRUE(op("Operator_Multiply(x As IAExtFloat) As IAExtFloat", big, HostArg(I("1", "2"))));
  }
  EXPECT_EQ(host->liveObjects(), live);
}

TEST_F(Intervals, CompareTreatsOverlapAsEqual) {
  auto cmp = slot("IAExtFloat.Operator_Compare(x As IAExtFloat) As Integer");
  // Intervals that overlap, even only at the shared end 2, compare as equal. Only intervals that
  // lie wholly apart are ordered, and a nil argument compares as equal.
  EXPECT_EQ(cmp.callInteger(I("1", "3"), I("2", "5")), 0);
  EXPECT_EQ(cmp.callInteger(I("1", "2"), I("2", "3")), 0);
  EXPECT_EQ(cmp.callInteger(I("1", "2"), I("3", "4")), -1);
  EXPECT_EQ(cmp.callInteger(I("3", "4"), I("1", "2")), 1);
  EXPECT_EQ(cmp.callInteger(I("3", "4"), nullptr), 0);
}

TEST_F(Intervals, EndPointFunctions) {
  // Sin is taken at the end points only, so the maximum 1 at pi/2 inside [0, 2] does not appear,
  // and the upper bound is sin 2.
  HostRef s = fn("Sin", I("0", "2"));
  EXPECT_EQ(S(lo(s)), "0");
  EXPECT_NEAR(D(hi(s)), std::sin(2.0), 1e-15);
  HostRef c = fn("Cos", I("-1", "1"));
  EXPECT_NEAR(D(lo(c)), std::cos(1.0), 1e-15);
  EXPECT_LT(D(hi(c)), 0.6);  // the maximum at 0 is not sought
  // Cosh on [-1, 2] gives cosh 1 as the lower bound, not the minimum cosh 0 = 1 inside.
  HostRef ch = fn("Cosh", I("-1", "2"));
  EXPECT_NEAR(D(lo(ch)), std::cosh(1.0), 1e-14);
  EXPECT_NEAR(D(hi(ch)), std::cosh(2.0), 1e-14);
  EXPECT_EQ(SI(fn("Sqrt", I("4", "9"))), "[2, 3]");
  // sqrt 2 is not exact, so the point result is widened.
  HostRef r2 = fn("Sqrt", I("2", "2"));
  EXPECT_EQ(cmpF(hi(r2), lo(r2)), 1);
  EXPECT_LT(relWidth(r2), std::ldexp(1.0, -62));
  EXPECT_NEAR(D(lo(r2)), std::sqrt(2.0), 1e-15);
  // Abs leaves an interval that straddles zero as it is, while a wholly negative one is reflected
  // to [2, 3].
  EXPECT_EQ(SI(fn("Abs", I("-1", "2"))), "[-1, 2]");
  EXPECT_EQ(SI(fn("Abs", I("-3", "-2"))), "[2, 3]");
  // Sqr multiplies the interval by itself, so [-1, 2] gives [min(-1*2), max(2*2)] = [-2, 4].
  EXPECT_EQ(SI(fn("Sqr", I("-1", "2"))), "[-2, 4]");
  EXPECT_EQ(SI(fn("Sqr", I("3", "3"))), "[9, 9]");
  // ACos decreases, so its lower bound comes from the upper end: acos 1 = 0.
  HostRef ac = fn("ACos", I("0", "1"));
  EXPECT_EQ(S(lo(ac)), "0");
  EXPECT_NEAR(D(hi(ac)), std::acos(0.0), 1e-15);
  HostRef at = fn("ATan", I("-1", "1"));
  EXPECT_NEAR(D(lo(at)), -std::atan(1.0), 1e-15);
  HostRef tn = fn("Tan", I("0", "1"));
  EXPECT_NEAR(D(hi(tn)), std::tan(1.0), 1e-15);
  HostRef lg = fn("Log", I("1", "10"));
  EXPECT_NEAR(D(hi(lg)), std::log(10.0), 1e-15);
  EXPECT_TRUE(fn("Exp", I("-100", "1")));
  struct Bad {
    const char* name;
    const char *a, *b;
    const char* exception;
  };
  // The domain is checked at both ends. Sqrt needs no negative end and Log no end at or below 0.
  // ACos and ASin need [-1, 1], ACosh needs ends of at least 1, and ATanh refuses the end 1. Exp
  // and Sinh overflow with an end at 2^27 = 134217728, and Sin and Tan refuse ends as large as
  // 1e400.
  const Bad bad[] = {
      {"Sqrt", "-1", "4", "ExtNegativeNumberException"}, {"Log", "0", "1", "ExtNegativeOrZeroException"},
      {"ACos", "0", "1.5", "ExtBadArgumentException"},   {"ASin", "-1.5", "0", "ExtBadArgumentException"},
      {"ACosh", "0.5", "2", "ExtBadArgumentException"},  {"ATanh", "0", "1", "ExtBadArgumentException"},
      {"Exp", "0", "134217728", "ExtOverflowOrUnderflowException"},
      {"Exp", "-134217728", "0", "ExtOverflowOrUnderflowException"},
      {"Sinh", "-1", "134217728", "ExtOverflowOrUnderflowException"},
      {"Sin", "0", "1e400", "ExtBadArgumentException"}, {"Tan", "-1e400", "0", "ExtBadArgumentException"},
  };
  const auto live = host->liveObjects();
  for (const Bad& b : bad) EXPECT_EQ(raised([&] { fn(b.name, I(b.a, b.b)); }), b.exception) << b.name;
  EXPECT_EQ(host->liveObjects(), live);
  // A nil interval raises NilObjectException.
  EXPECT_EQ(raised([&] { fn("Sqrt", HostRef()); }), "NilObjectException");
  // Tiny arguments are computed: exp of [0, 2^-40] is [1, 1 + 2^-40 ...].
  HostRef tiny = fn("Exp", I("0", "9.094947017729282e-13"));
  // exp 0 is exactly 1, so the lower bound is not widened.
  EXPECT_EQ(S(lo(tiny)), "1");
  HostRef z = I("0", "0");
  // Equate copies both bounds into z, and a nil source raises.
  call("Equate(z As IAExtFloat, x As IAExtFloat)", {HostArg(z), HostArg(I("-1", "3"))});
  EXPECT_EQ(SI(z), "[-1, 3]");
  EXPECT_EQ(raised([&] { call("Equate(z As IAExtFloat, x As IAExtFloat)", {HostArg(z), nullptr}); }), "NilObjectException");
}

TEST_F(Intervals, Powers) {
  // x^0 is [1, 1] when x does not hold zero. [-1, 1]^0 is refused below.
  EXPECT_EQ(SI(pow(I("2", "3"), 0.0)), "[1, 1]");
  // An even power of a wholly negative interval comes back in order, [4, 9].
  EXPECT_EQ(SI(pow(I("-3", "-2"), 2.0)), "[4, 9]");
  EXPECT_EQ(SI(pow(I("0", "0"), 3.0)), "[0, 0]");
  EXPECT_EQ(SI(pow(I("-1", "2"), 3.0)), "[-4, 8]");  // repeated products enclose x^3
  // A negative exponent takes the reciprocal: [-3, -2]^-1 is [-1/2, -1/3]. An interval holding
  // zero is refused.
  HostRef r = pow(I("-3", "-2"), -1.0);
  EXPECT_NEAR(D(lo(r)), -0.5, 1e-15);
  EXPECT_NEAR(D(hi(r)), -1.0 / 3.0, 1e-15);
  HostRef q = pow(I("2", "3"), -1.0);
  EXPECT_NEAR(D(lo(q)), 1.0 / 3.0, 1e-15);
  EXPECT_NEAR(D(hi(q)), 0.5, 1e-15);
  // The exponent 0.5 acts as a square root, and a wholly negative interval is refused.
  HostRef sq = pow(I("0", "4"), 0.5);
  EXPECT_EQ(S(lo(sq)), "0");
  EXPECT_NEAR(D(hi(sq)), 2.0, 1e-15);
  // Long exponents are computed by binary powering, at once.
  EXPECT_EQ(SI(pow(I("1", "1"), 268435456.0)), "[1, 1]");
  HostRef half = pow(I("0.5", "0.5"), 1000000.0);
  // 0.5^1000000 is the exact power 2^-1000000, and the check expects its Lg2 to be -999999.
  EXPECT_EQ(slot("Lg2(x As ExtFloat) As Double").callDouble(lo(half)), -999999.0);
  const auto live = host->liveObjects();
  EXPECT_EQ(raised([&] { pow(I("-1", "1"), 0.0); }), "ExtBadArgumentException");
  EXPECT_EQ(raised([&] { pow(I("-2", "3"), -1.0); }), "ExtBadArgumentException");
  EXPECT_EQ(raised([&] { pow(I("-3", "-2"), 0.5); }), "ExtBadArgumentException");
  // 2^3e8 overflows the exponent range.
  EXPECT_EQ(raised([&] { pow(I("2", "2"), 3e8); }), "ExtOverflowOrUnderflowException");
  EXPECT_EQ(raised([&] { pow(I("0.75", "0.9"), 1e9); }), "ExtOverflowOrUnderflowException");    // y log2 |x|
  EXPECT_EQ(raised([&] { pow(I("1e-41000000", "1"), 2.0); }), "ExtOverflowOrUnderflowException");  // the lower bound
  EXPECT_EQ(raised([&] { pow(I("1", "2"), std::nan("")); }), "ExtBadArgumentException");
  // The refused powers leave no objects behind.
  EXPECT_EQ(host->liveObjects(), live);
}

}  // namespace
