// ExtFraction through the real host: constructors, the text reader, exact
// arithmetic in lowest terms, powers and the two text forms. Expected values
// are hand arithmetic with fractions.
#include "number_fixture.h"

#include <limits>

using namespace numbers;

namespace {

class Fractions : public Numbers {
 protected:
  // num and den return the stored numerator and denominator through the host's Num and Den as
  // strings. This lets tests see values the printed forms hide, such as a zero result that keeps
  // its denominator.
  HostRef op(const std::string& decl, const HostRef& self, HostArg x) { return method("ExtFraction", decl, self, std::move(x)); }
  std::string num(const HostRef& f) { return SZ(slot("ExtFraction.Num() As ExtInteger").callObject(f)); }
  std::string den(const HostRef& f) { return SZ(slot("ExtFraction.Den() As ExtInteger").callObject(f)); }
};

TEST_F(Fractions, TwoNumberConstructorsKeepThePairUnreduced) {
  HostRef a = Q(2, 4);
  EXPECT_EQ(SQ(a), "2/4");
  EXPECT_EQ(num(a), "2");
  EXPECT_EQ(den(a), "4");
  HostRef b = Q(4, 2);
  EXPECT_EQ(SQ(b), "2 0/2");
  EXPECT_EQ(SQ2(b), "4/2");
  EXPECT_EQ(SQ(Q(1, -2)), "-1/2");
  EXPECT_EQ(SQ(Q(-1, -2)), "1/2");
  HostRef m2 = Z("-2");
  HostRef c = slot("ExtFraction.Constructor(num As ExtInteger, den As ExtInteger)").construct(Z("3"), m2);
  EXPECT_EQ(SQ2(c), "-3/2");
  EXPECT_EQ(SZ(m2), "-2");
  // With both signs negative, -6 and -4 become 6/4: the signs cancel, but the pair is not reduced
  // to 3/2.
  EXPECT_EQ(SQ2(slot("ExtFraction.Constructor(num As ExtInteger, den As Integer)").construct(Z("-6"), -4)), "6/4");
  EXPECT_EQ(SQ2(slot("ExtFraction.Constructor(num As Integer, den As ExtInteger)").construct(5, Z("10"))), "5/10");
  EXPECT_EQ(SQ2(slot("ExtFraction.Constructor(x As ExtInteger)").construct(Z("-8"))), "-8");
  EXPECT_EQ(SQ2(slot("ExtFraction.Constructor(x As Integer)").construct(9)), "9");
  // A zero denominator raises and leaves 0/1.
  for (const char* decl : {"ExtFraction.Constructor(num As Integer, den As Integer)"}) {
    // The object is created first and the constructor is then called on it as a method, so the
    // test can still inspect it after the constructor raises; a zero denominator leaves it reading
    // 0 with Den 1.
    HostRef f = host->newInstance("ExtFraction");
    EXPECT_EQ(raised([&] { slot(decl).call(f, 3, 0); }), "ExtBadArgumentException");
    EXPECT_EQ(SQ2(f), "0");
    EXPECT_EQ(den(f), "1");
  }
  // Widening the denominator argument to ExtInteger does not change the rule: a zero Integer
  // denominator still raises ExtBadArgumentException.
  EXPECT_EQ(raised([&] { slot("ExtFraction.Constructor(num As ExtInteger, den As Integer)").construct(Z("3"), 0); }),
            "ExtBadArgumentException");
  // The extreme Integers widen before the sign moves.
  const int lo = std::numeric_limits<int>::min();
  // Negating -2147483648 has no 32-bit int result, so moving the denominator's sign to the
  // numerator must widen first; the expected texts show the full magnitude 2147483648 in both 1/lo
  // and lo/-1.
  EXPECT_EQ(SQ2(Q(1, lo)), "-1/2147483648");
  EXPECT_EQ(SQ2(Q(lo, -1)), "2147483648");
}

TEST_F(Fractions, TextReader) {
  struct Row {
    const char* text;
    const char* plain;  // Str2, or nullptr when refused
  };
  // Accepted rows show several rules. A sign and spaces may come before a whole part, and the
  // whole part adds to the fraction (" - 1 2/3 " is -(1 + 2/3) = -5/3). Text after a complete
  // number is dropped ("1/2xyz", "12x", "1 2"). Empty text reads as 0, but spaces alone are
  // refused.
  const Row rows[] = {
      {"3/4", "3/4"},     {"-6/8", "-3/4"},  {" - 1 2/3 ", "-5/3"}, {"- 1 2/3", "-5/3"}, {"1 4/2", "3"},
      {"2 / 6", "1/3"},   {"7", "7"},        {"1/2xyz", "1/2"},     {"12 ", "12"},       {"12x", "12"},
      {"+5/10", "1/2"},   {"0/5", "0"},      {"", "0"},
      {"1/0", nullptr},   {"12/", nullptr},  {"1/-2", nullptr},     {"12x5", nullptr},   {"abc", nullptr},
      {"-", nullptr},     {"   ", nullptr},  {"1 2", "1"},          {"1 2x3", nullptr},
  };
  for (const Row& r : rows) {
    HostRef f = host->newInstance("ExtFraction");
    std::string ex = raised([&] { slot("ExtFraction.Constructor(inputString As String)").call(f, r.text); });
    if (r.plain) {
      EXPECT_EQ(ex, "") << r.text;
      EXPECT_EQ(SQ2(f), r.plain) << r.text;
    } else {
      EXPECT_EQ(ex, "ExtBadArgumentException") << r.text;
      EXPECT_EQ(SQ2(f), "0") << r.text;
      EXPECT_EQ(den(f), "1") << r.text;
    }
  }
  // "0/5" prints as 0, but its Den stays 5, so a zero read from text keeps the denominator it was
  // given.
  EXPECT_EQ(den(Q("0/5")), "5");
  EXPECT_EQ(SQ(Q("1 2/3")), "1 2/3");
  // Digit runs longer than any fixed buffer are read whole.
  const std::string big = "1" + std::string(400, '0');
  EXPECT_EQ(SQ2(Q(big + "/3")), big + "/3");
  // The 401-digit numerator and denominator cancel to 1, and with the whole part 2 the result is
  // 3.
  EXPECT_EQ(SQ2(Q("2 " + big + "/" + big)), "3");
  EXPECT_EQ(SQ2(Q("-" + std::string(300, '9') + "/" + std::string(300, '9'))), "-1");
}

TEST_F(Fractions, ArithmeticInLowestTerms) {
  HostRef sum = Q(0, 1);
  // This adds 1/1 through 1/10. The sum in lowest terms has denominator 2520, the least common
  // multiple of 1..10. Since 7381 = 2*2520 + 2341, the mixed form is 2 2341/2520.
  for (int k = 1; k <= 10; ++k) sum = op("Operator_Add(y As ExtFraction) As ExtFraction", sum, HostArg(Q(1, k)));
  EXPECT_EQ(SQ2(sum), "7381/2520");
  EXPECT_EQ(SQ(sum), "2 2341/2520");
  EXPECT_EQ(slot("Str2(x As ExtFraction) As String").callString(sum), "7381/2520");
  EXPECT_EQ(slot("ExtStr(x As ExtFraction) As String").callString(sum), "2 2341/2520");

  HostRef zero = op("Operator_Subtract(y As ExtFraction) As ExtFraction", Q(1, 2), HostArg(Q(1, 2)));
  EXPECT_EQ(SQ(zero), "0");
  EXPECT_EQ(den(zero), "2");
  EXPECT_EQ(slot("ExtFraction.Operator_Compare(x As Integer) As Integer").callInteger(zero, 0), 0);

  struct Row {
    const char* decl;
    HostRef self;
    HostArg arg;
    const char* plain;
  };
  // The Right variants put the argument on the left. AddRight(-1) on 1/2 gives -1 + 1/2 = -1/2.
  // SubtractRight(1) on 1/3 gives 1 - 1/3 = 2/3. DivideRight(3) on -1/2 gives 3 / (-1/2) = -6.
  const std::vector<Row> rows = {
      {"Operator_Add(y As ExtFraction) As ExtFraction", Q(1, 6), HostArg(Q(1, 3)), "1/2"},
      {"Operator_Subtract(y As ExtFraction) As ExtFraction", Q(1, 2), HostArg(Q(1, 3)), "1/6"},
      {"Operator_Multiply(y As ExtFraction) As ExtFraction", Q(2, 3), HostArg(Q(9, 4)), "3/2"},
      {"Operator_Divide(y As ExtFraction) As ExtFraction", Q(1, 2), HostArg(Q(-1, 3)), "-3/2"},
      {"Operator_Multiply(y As ExtFraction) As ExtFraction", Q(0, 1), HostArg(Q(3, 7)), "0"},
      {"Operator_Add(y As Integer) As ExtFraction", Q(1, 2), 3, "7/2"},
      {"Operator_AddRight(x As Integer) As ExtFraction", Q(1, 2), -1, "-1/2"},
      {"Operator_Subtract(y As Integer) As ExtFraction", Q(1, 2), 1, "-1/2"},
      {"Operator_Subtract(y As ExtInteger) As ExtFraction", Q(5, 2), HostArg(Z("1")), "3/2"},
      {"Operator_SubtractRight(x As Integer) As ExtFraction", Q(1, 3), 1, "2/3"},
      {"Operator_SubtractRight(x As ExtInteger) As ExtFraction", Q(1, 3), HostArg(Z("2")), "5/3"},
      {"Operator_Multiply(y As Integer) As ExtFraction", Q(3, 4), 2, "3/2"},
      {"Operator_MultiplyRight(x As Integer) As ExtFraction", Q(3, 4), 8, "6"},
      {"Operator_Multiply(y As ExtInteger) As ExtFraction", Q(3, 4), HostArg(Z("-2")), "-3/2"},
      {"Operator_MultiplyRight(x As ExtInteger) As ExtFraction", Q(1, 2), HostArg(Z("4")), "2"},
      {"Operator_Divide(y As Integer) As ExtFraction", Q(3, 4), -3, "-1/4"},
      {"Operator_DivideRight(x As Integer) As ExtFraction", Q(1, 2), 1, "2"},
      {"Operator_Divide(y As ExtInteger) As ExtFraction", Q(3, 4), HostArg(Z("6")), "1/8"},
      {"Operator_DivideRight(x As ExtInteger) As ExtFraction", Q(-1, 2), HostArg(Z("3")), "-6"},
  };
  for (const Row& r : rows) {
    HostRef out = op(r.decl, r.self, r.arg);
    EXPECT_EQ(SQ2(out), r.plain) << r.decl;
  }
  // 1/2 divided by -1/3 is -3/2. The denominator reads a positive 2, so the sign is carried by the
  // numerator.
  EXPECT_EQ(den(op("Operator_Divide(y As ExtFraction) As ExtFraction", Q(1, 2), HostArg(Q(-1, 3)))), "2");
  EXPECT_EQ(SQ2(slot("ExtFraction.Operator_Negate() As ExtFraction").callObject(Q(3, 4))), "-3/4");
  EXPECT_EQ(SQ2(call("Abs(x As ExtFraction) As ExtFraction", {HostArg(Q(-3, 4))}).object), "3/4");
  EXPECT_EQ(SQ2(call("Sqr(x As ExtFraction) As ExtFraction", {HostArg(Q(-2, 3))}).object), "4/9");
  EXPECT_EQ(S(call("ConvToExtFloat(x As ExtFraction) As ExtFloat", {HostArg(Q(1, 4))}).object), "0.25");
  // Comparisons.
  EXPECT_EQ(slot("ExtFraction.Operator_Compare(x As ExtFraction) As Integer").callInteger(Q(1, 3), Q(1, 2)), -1);
  EXPECT_EQ(slot("ExtFraction.Operator_Compare(x As ExtFraction) As Integer").callInteger(Q(2, 4), Q(1, 2)), 0);
  EXPECT_EQ(slot("ExtFraction.Operator_Compare(x As Integer) As Integer").callInteger(Q(1, 3), 0), 1);
  EXPECT_EQ(slot("ExtFraction.Operator_Compare(x As ExtInteger) As Integer").callInteger(Q(7, 3), Z("3")), -1);
  // Comparing with a nil ExtFraction gives 0, the same result as equal values.
  EXPECT_EQ(slot("ExtFraction.Operator_Compare(x As ExtFraction) As Integer").callInteger(Q(1, 3), nullptr), 0);
}

TEST_F(Fractions, DivisionByZeroReturnsSelf) {
  const auto live = host->liveObjects();
  {
    HostRef h = Q(1, 2), z = Q(0, 1);
    EXPECT_EQ(raised([&] { op("Operator_Divide(y As Integer) As ExtFraction", h, 0); }), "ExtDivideByZeroException");
    EXPECT_EQ(raised([&] { op("Operator_Divide(y As ExtFraction) As ExtFraction", h, HostArg(z)); }), "ExtDivideByZeroException");
    EXPECT_EQ(raised([&] { op("Operator_Divide(y As ExtInteger) As ExtFraction", h, HostArg(Z("0"))); }), "ExtDivideByZeroException");
    // DivideRight computes x / self, so a zero self is the divisor and 5 / 0 raises.
    EXPECT_EQ(raised([&] { op("Operator_DivideRight(x As Integer) As ExtFraction", z, 5); }), "ExtDivideByZeroException");
    EXPECT_EQ(raised([&] { op("Operator_DivideRight(x As ExtInteger) As ExtFraction", z, HostArg(Z("5"))); }), "ExtDivideByZeroException");
    // A nil operand gives self back, and the host keeps self's count right.
    {
      HostRef back = op("Operator_Add(y As ExtFraction) As ExtFraction", h, nullptr);
      EXPECT_EQ(back, h);
    }
    EXPECT_EQ(h.refCount(), 1);
    EXPECT_EQ(SQ2(h), "1/2");
  }
  EXPECT_EQ(host->liveObjects(), live);
}

TEST_F(Fractions, Powers) {
  auto powL = [&](const HostRef& f, int n) { return op("Operator_Power(x As Integer) As ExtFraction", f, n); };
  auto powZ = [&](const HostRef& f, const char* n) { return op("Operator_Power(x As ExtInteger) As ExtFraction", f, HostArg(Z(n))); };
  EXPECT_EQ(SQ2(powL(Q(2, 3), 3)), "8/27");
  // A negative exponent inverts the fraction. With an odd exponent on -2/3, the sign stays on the
  // numerator: (-2/3)^-3 = -27/8.
  EXPECT_EQ(SQ2(powL(Q(2, 3), -3)), "27/8");
  EXPECT_EQ(SQ2(powL(Q(-2, 3), -3)), "-27/8");
  EXPECT_EQ(SQ2(powL(Q(-2, 3), -1)), "-3/2");
  EXPECT_EQ(SQ2(powL(Q(-2, 3), 2)), "4/9");
  EXPECT_EQ(SQ2(powL(Q(0, 1), 5)), "0");
  EXPECT_EQ(SQ2(powL(Q(5, 7), 0)), "1");
  EXPECT_EQ(SQ2(powZ(Q(-2, 3), "-3")), "-27/8");
  EXPECT_EQ(SQ2(call("Pow(x As ExtFraction, y As Integer) As ExtFraction", {HostArg(Q(1, 2)), HostArg(10)}).object), "1/1024");
  EXPECT_EQ(SQ2(call("Pow(x As ExtFraction, y As ExtInteger) As ExtFraction", {HostArg(Q(3, 1)), HostArg(Z("4"))}).object), "81");
  // 0^0 is refused as a bad argument, while 0 to a negative power is a division by zero.
  EXPECT_EQ(raised([&] { powL(Q(0, 1), 0); }), "ExtBadArgumentException");
  EXPECT_EQ(raised([&] { powL(Q(0, 1), -1); }), "ExtDivideByZeroException");
  EXPECT_EQ(raised([&] { powZ(Q(0, 3), "0"); }), "ExtBadArgumentException");
  const std::string two40 = "1099511627776";
  // The exponent is 2^40. Base 1 still gives 1 past the exponent limit, while base 2 raises the
  // overflow exception.
  EXPECT_EQ(SQ2(powZ(Q(1, 1), two40.c_str())), "1");
  EXPECT_EQ(raised([&] { powZ(Q(2, 1), two40.c_str()); }), "ExtOverflowOrUnderflowException");
  // Integer exponents follow the same 2^30 limit; -2^31 negates safely.
  const int lo = std::numeric_limits<int>::min();
  EXPECT_EQ(raised([&] { powL(Q(2, 1), lo); }), "ExtOverflowOrUnderflowException");
  EXPECT_EQ(raised([&] { powL(Q(2, 1), 1 << 30); }), "ExtOverflowOrUnderflowException");
  EXPECT_EQ(SQ2(powL(Q(1, 1), lo)), "1");
  EXPECT_EQ(SQ2(powL(Q(-1, 1), (1 << 30) - 1)), "-1");
}

}  // namespace
