// Number texts and the saturating conversions. Expected values are worked out
// by hand from decimal arithmetic, never taken from the functions under test.
#include <gtest/gtest.h>

#include <QString>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include "platform/Convert.h"
#include "platform/NumberText.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------
// Val
// ---------------------------------------------------------------------------

struct ValCase {
  const char* text;
  double expected;
};

TEST(Val, ReadsTheNumberTheTextBeginsWith) {
  const ValCase cases[] = {
      {"", 0.0},
      {"abc", 0.0},
      {".", 0.0},
      {"-", 0.0},
      {"+", 0.0},
      {"- 5", 0.0},      // no blank between sign and digits
      {"e5", 0.0},       // an exponent alone is no number
      {"42", 42.0},
      {"  12abc", 12.0}, // leading blanks, trailing junk
      {"\t-3.5", -3.5},
      {"+7", 7.0},
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5.0},
      {"1.2.3", 1.2},    // at most one point
      {"1,5", 1.0},      // a comma ends the number (C locale)
      {"1e3", 1000.0},
      {"1E-2", 0.01},
      {"2.5e+1x", 25.0},
      {"1e", 1.0},       // exponent without digits is ignored
      {"1e-", 1.0},
      {"1e+", 1.0},
      {"2.5E", 2.5},
      {"3e 2", 3.0},
      {"inf", 0.0},      // no special words
      {"-infinity", 0.0},
      {"nan", 0.0},
      {"0x1A", 0.0},     // no hexadecimal: reads the 0 only
      {"0x", 0.0},
      {"007", 7.0},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::Val(QString::fromUtf8(c.text)), c.expected) << "text: \"" << c.text << "\"";
  }
}

TEST(Val, BeyondTheDoubleRange) {
  EXPECT_EQ(plat::Val("1e999"), kInf);
  EXPECT_EQ(plat::Val("-1e999"), -kInf);
  EXPECT_EQ(plat::Val("1e99999999999999999999999"), kInf);
  EXPECT_EQ(plat::Val("1e-999"), 0.0);
  EXPECT_EQ(plat::Val("1e-99999999999999999999999"), 0.0);
  // 0 times a huge power is still 0, not infinity.
  EXPECT_EQ(plat::Val("0e999"), 0.0);
  // The largest and smallest finite Doubles still read as themselves.
  EXPECT_EQ(plat::Val("1.7976931348623157e308"), DBL_MAX);
  EXPECT_EQ(plat::Val("4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
}

TEST(Val, NegativeZeroKeepsItsSign) {
  const double z = plat::Val("-0");
  EXPECT_EQ(z, 0.0);
  EXPECT_TRUE(std::signbit(z));
  EXPECT_FALSE(std::signbit(plat::Val("0")));
  EXPECT_TRUE(std::signbit(plat::Val("-0.000")));
}

TEST(Val, DecimalTextsReadAsTheNearestDouble) {
  // The decimal literal is the independent reference: the compiler rounds it.
  EXPECT_EQ(plat::Val("0.1"), 0.1);
  EXPECT_EQ(plat::Val("-314.15999999999997"), -314.15999999999997);
  EXPECT_EQ(plat::Val("2.2250738585072014e-308"), DBL_MIN);
}

// ---------------------------------------------------------------------------
// Str
// ---------------------------------------------------------------------------

struct StrCase {
  double value;
  const char* expected;
};

TEST(Str, DefaultTextOfNumbers) {
  const StrCase cases[] = {
      {0.0, "0"},
      {42.0, "42"},
      {-7.0, "-7"},
      {20.0, "20"},
      {-1000000.0, "-1000000"},
      {999999999999999.0, "999999999999999"},  // largest whole value in plain digits
      {3 * 0.1, "0.3"},                        // 0.30000000000000004
      {0.1 + 0.2, "0.3"},
      {2.5, "2.5"},
      {0.5, "0.5"},
      {-0.25, "-0.25"},
      {1.0 / 3.0, "0.333333333333333"},
      {-2.0 / 3.0, "-0.666666666666667"},
      {123456.789, "123456.789"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {1.5e-7, "1.5e-07"},
      {1e15, "1e+15"},
      {1.5e20, "1.5e+20"},
      {9007199254740993.0, "9.00719925474099e+15"},  // 2^53 + 1 rounds to 2^53
      // Rounding DBL_MAX to 15 digits would pass it: the digits are cut.
      {DBL_MAX, "1.79769313486231e+308"},
      {-DBL_MAX, "-1.79769313486231e+308"},
      {1.79e308, "1.79e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {kInf, "INF"},
      {-kInf, "-INF"},
      {kNaN, "NAN(000)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::Str(c.value).toStdString(), c.expected) << "value " << c.value;
  }
}

TEST(Str, NoFiniteValueReadsBackAsInfinity) {
  for (double v : {DBL_MAX, -DBL_MAX, std::nextafter(DBL_MAX, 0.0), 1.7976931348623150e308})
    EXPECT_TRUE(std::isfinite(plat::Val(plat::Str(v)))) << v;
  EXPECT_EQ(plat::Val(plat::Str(std::numeric_limits<double>::denorm_min())),
            std::numeric_limits<double>::denorm_min());
}

TEST(Str, NegativeZeroShowsItsSign) {
  EXPECT_EQ(plat::Str(-0.0), "-0");
  EXPECT_TRUE(std::signbit(plat::Val(plat::Str(-0.0))));
}

TEST(Str, TheFirstSixCharactersAreTheLeadingDigits) {
  // The pole lists cut the text after six characters without rounding.
  EXPECT_EQ(plat::Str(3.14159265).left(6), "3.1415");
  EXPECT_EQ(plat::Str(12.5).left(6), "12.5");
  EXPECT_EQ(plat::Str(2.0 / 3.0).left(6), "0.6666");
}

TEST(Str, TypedTextsReadBackExactly) {
  const char* typed[] = {"0.1",    "-12.75", "3.14159265358979", "1e-7",         "123456789.123456",
                         "0.000123", "-0.5", "99999999999999.9", "1.23456789012345e-200",
                         "7",      "-20",    "2.5e10",           "0.30000000000001"};
  for (const char* t : typed) {
    const double v = plat::Val(t);
    EXPECT_EQ(plat::Val(plat::Str(v)), v) << t << " -> " << plat::Str(v).toStdString();
  }

  // Many typed-looking numbers: up to 15 significant digits, any exponent.
  std::mt19937_64 gen(20240611);
  std::uniform_int_distribution<int> ndig(1, 15), expo(-30, 30), digit(0, 9), sign(0, 1);
  for (int i = 0; i < 20000; ++i) {
    std::string s = sign(gen) ? "-" : "";
    const int n = ndig(gen);
    std::string digits;
    digits.push_back(static_cast<char>('1' + digit(gen) % 9));
    for (int k = 1; k < n; ++k) digits.push_back(static_cast<char>('0' + digit(gen)));
    s += digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(expo(gen));
    const double v = plat::Val(QString::fromStdString(s));
    ASSERT_EQ(plat::Val(plat::Str(v)), v) << s << " -> " << plat::Str(v).toStdString();
    ASSERT_LE(plat::Str(v).size(), 22) << s;
  }
}

// ---------------------------------------------------------------------------
// Format
// ---------------------------------------------------------------------------

struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

TEST(Format, ScientificPatternsOfTheGainTexts) {
  const FormatCase cases[] = {
      // three decimals: trace gains
      {12.5, "-#.000E+", "1.250E+1"},
      {-0.5, "-#.000E+", "-5.000E-1"},
      {0.0, "-#.000E+", "0.000E+0"},
      {1234567.0, "-#.000E+", "1.235E+6"},
      {9.9996, "-#.000E+", "1.000E+1"},  // carry into the exponent
      {1e-10, "-#.000E+", "1.000E-10"},
      {DBL_MAX, "-#.000E+", "1.798E+308"},
      {std::numeric_limits<double>::denorm_min(), "-#.000E+", "4.941E-324"},
      // two decimals: gain points
      {2.5, "-#.00E+", "2.50E+0"},
      {-0.0042, "-#.00E+", "-4.20E-3"},
      {999.6, "-#.00E+", "1.00E+3"},
      {9.996, "-#.00E+", "1.00E+1"},
      {1e100, "-#.00E+", "1.00E+100"},
      // up to two decimals: gain-flag legend
      {2.5, "-#.##E+", "2.5E+0"},
      {3.0, "-#.##E+", "3E+0"},
      {0.04, "-#.##E+", "4E-2"},
      {-123.0, "-#.##E+", "-1.23E+2"},
      {9.999, "-#.##E+", "1E+1"},
      {0.0, "-#.##E+", "0E+0"},
      // gain read-out with a literal blank
      {1234.56, "-#.###\\ E+", "1.235 E+3"},
      {0.5, "-#.###\\ E+", "5 E-1"},
      {-2.0, "-#.###\\ E+", "-2 E+0"},
      {0.12345, "-#.###\\ E+", "1.235 E-1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::Format(c.value, c.pattern).toStdString(), c.expected)
        << c.value << " with \"" << c.pattern << "\"";
  }
}

TEST(Format, RoughGridStepGivesLeadingDigitAndExponent) {
  // r rounded to two significant digits: d is the first character, e the
  // signed number after "e".
  const FormatCase cases[] = {
      {0.04, "#.#e+", "4e-2"},      {2.0, "#.#e+", "2e+0"},     {150.0, "#.#e+", "1.5e+2"},
      {2e-10, "#.#e+", "2e-10"},    {0.96, "#.#e+", "9.6e-1"},  {0.996, "#.#e+", "1e+0"},
      {8.94, "#.#e+", "8.9e+0"},    {1e20, "#.#e+", "1e+20"},   {3.3333, "#.#e+", "3.3e+0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::Format(c.value, c.pattern).toStdString(), c.expected)
        << c.value << " with \"" << c.pattern << "\"";
  }
}

TEST(Format, ShortScientificLabelsOfTheResponsePlots) {
  // Labels keep the first four characters and the last one.
  auto label = [](double v, const char* pattern) {
    const QString f = plat::Format(v, pattern);
    return (f.left(4) + f.right(1)).toStdString();
  };
  EXPECT_EQ(plat::Format(2.0, "#\\ E+"), "2 E+0");
  EXPECT_EQ(label(2.0, "#\\ E+"), "2 E+0");
  EXPECT_EQ(label(0.005, "#\\ E+"), "5 E-3");
  EXPECT_EQ(label(3e6, "#\\ E+"), "3 E+6");
  EXPECT_EQ(label(0.001, "#\\ E+"), "1 E-3");
  for (int i = 0; i <= 2; ++i)  // decades of minfrequency 1
    EXPECT_EQ(label(std::pow(10.0, i), "#\\ E+"), "1 E+" + std::to_string(i));
  EXPECT_EQ(label(1e9, "#\\ E+"), "1 E+9");

  // z-plane: "E-" shows a sign only for negative exponents.
  EXPECT_EQ(plat::Format(0.01, "#\\ E-"), "1 E-2");
  EXPECT_EQ(plat::Format(0.1, "#\\ E-"), "1 E-1");
  EXPECT_EQ(plat::Format(1.0, "#\\ E-"), "1 E0");
  EXPECT_EQ(plat::Format(10.0, "#\\ E-"), "1 E1");
  // a := first four of the lowest decade, b := last character of decade i.
  const double minf = 1e-2;
  EXPECT_EQ(plat::Format(minf, "#\\ E-").left(4) + plat::Format(minf * 10, "#\\ E-").right(1), "1 E-1");
}

TEST(Format, FixedPatternsOfTheReadOuts) {
  const FormatCase cases[] = {
      // cursor coordinates: sign always, digits before the point only when there are any
      {0.5, "+#.00", "+.50"},
      {-1.234, "+#.00", "-1.23"},
      {2.5, "+#.000", "+2.500"},
      {0.0, "+#.00", "+.00"},
      {-0.001, "+#.00", "+.00"},  // rounds to zero: no minus
      {9.999, "+#.00", "+10.00"}, // carry into a new digit
      {-0.25, "+#.0000", "-.2500"},
      {1.0 / 3.0, "+#.000000000", "+.333333333"},
      {-2.0, "+#.000000000", "-2.000000000"},
      {12345.678, "+#.00", "+12345.68"},
      // time read-out
      {1.5, "######.000000", "1.500000"},
      {123.4567891, "######.000000", "123.456789"},
      {0.25, "######.000000", ".250000"},
      {1234567.5, "######.000000", "1234567.500000"},  // digits beyond the placeholders stay
      // amplitude and frequency read-outs
      {0.0123, "+#.00E+", "+1.23E-2"},
      {-5.0, "+#.00E+", "-5.00E+0"},
      {0.0, "+#.00E+", "+0.00E+0"},
      {12.6, "#.0E+", "1.3E+1"},
      {0.001, "#.0E+", "1.0E-3"},
      {1000.0, "#.0E+", "1.0E+3"},
      // dB and degree read-out
      {-12.3, "+###", "-12"},
      {45.6, "+###", "+46"},
      {180.0, "+###", "+180"},
      {-180.0, "+###", "-180"},
      {0.0, "+###", "+0"},
      {0.4, "+###", "+0"},
      {-0.4, "+###", "+0"},
      {1234.0, "+###", "+1234"},
      // roots from the polynomial solver
      {-2.0, "+0.0#####", "-2.0"},
      {0.5, "+0.0#####", "+0.5"},
      {1.0 / 3.0, "+0.0#####", "+0.333333"},
      {0.0, "+0.0#####", "+0.0"},
      {4e-7, "+0.0#####", "+0.0"},
      {-4e-7, "+0.0#####", "+0.0"},
      {6e-7, "+0.0#####", "+0.000001"},
      {0.9999999, "+0.0#####", "+1.0"},
      {-1234.125, "+0.0#####", "-1234.125"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::Format(c.value, c.pattern).toStdString(), c.expected)
        << c.value << " with \"" << c.pattern << "\"";
  }
}

TEST(Format, TheRestOfThePatternLanguage) {
  const FormatCase cases[] = {
      {42.0, "0000", "0042"},
      {-42.0, "0000", "-0042"},     // a minus is never hidden
      {42.0, "-0000", "0042"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {-999.0, "#,##0", "-999"},
      {1000.0, "#,##0", "1,000"},
      {0.256, "0.0%", "25.6%"},
      {5.0, "#\\#", "5#"},
      {5.0, "\\E#", "E5"},
      {7.5, "#.## kg", "7.5 kg"},   // ordinary characters are literal
      {1234.56, "00.00E+00", "12.35E+02"},
      {0.5, "0.00e-0", "5.00e-1"},
      {3.0, "#.##", "3"},           // no fraction digit: no point
      {0.0, "#.##", "0"},
      {0.0, "", "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::Format(c.value, c.pattern).toStdString(), c.expected)
        << c.value << " with \"" << c.pattern << "\"";
  }
}

TEST(Format, HugeValuesInFixedPatterns) {
  const QString s = plat::Format(1e300, "######.000000");
  ASSERT_EQ(s.size(), 301 + 7);
  EXPECT_TRUE(s.startsWith("1000000000"));
  EXPECT_TRUE(s.endsWith(".000000"));
  EXPECT_EQ(plat::Format(-DBL_MAX, "+###").size(), 310);
}

TEST(Format, NonFiniteValuesWithEveryPattern) {
  const char* patterns[] = {"-#.000E+", "-#.00E+", "-#.##E+", "#.#e+", "-#.###\\ E+", "#\\ E+",
                            "#\\ E-",   "+#.00",   "+#.000000000", "######.000000", "+#.00E+",
                            "#.0E+",    "+###",    "+0.0#####", "0.0%"};
  for (const char* p : patterns) {
    EXPECT_EQ(plat::Format(kNaN, p), "NAN(000)") << p;
    EXPECT_EQ(plat::Format(-kInf, p), "-INF") << p;
    const QString pos = plat::Format(kInf, p);
    EXPECT_EQ(pos, p[0] == '+' ? "+INF" : "INF") << p;
  }
  // A finite value that overflows through "%" is an infinity too.
  EXPECT_EQ(plat::Format(1e307, "0%"), "INF");
}

TEST(Format, AnyPatternAndValueGivesSomeTextSafely) {
  // Runs under the sanitizers: odd patterns (several points, a dangling
  // backslash, exponent markers without digits, only literals) and extreme
  // values must neither crash nor read out of bounds.
  const char alphabet[] = "#0.,%+-Ee\\ x";
  const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, 9.999999, 1e-300, -1e300, DBL_MAX, -DBL_MAX,
                           std::numeric_limits<double>::denorm_min(), 123456789.987654321, kInf, kNaN};
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> len(0, 12), pick(0, sizeof(alphabet) - 2);
  for (int i = 0; i < 3000; ++i) {
    std::string p;
    for (int k = len(gen); k > 0; --k) p.push_back(alphabet[pick(gen)]);
    for (double v : values) {
      const QString s = plat::Format(v, QString::fromStdString(p));
      ASSERT_LT(s.size(), 1000) << p;
    }
  }
}

// ---------------------------------------------------------------------------
// Double to whole numbers
// ---------------------------------------------------------------------------

TEST(Convert, TruncatesAndRoundsWithSaturation) {
  constexpr std::int32_t lim = 1 << 30;
  struct Case {
    double v;
    std::int32_t trunc, round;
  };
  const Case cases[] = {
      {0.0, 0, 0},         {-0.0, 0, 0},         {2.9, 2, 3},          {-2.9, -2, -3},
      {2.5, 2, 3},         {-2.5, -2, -3},       {2.4999, 2, 2},       {0.5, 0, 1},
      {-0.49, 0, 0},       {99.5, 99, 100},      {-262.5, -262, -263}, {423.0, 423, 423},
      {1073741823.7, 1073741823, lim},           {1073741824.0, lim, lim},
      {-1073741824.0, -lim, -lim},               {3e9, lim, lim},      {-3e9, -lim, -lim},
      {1e300, lim, lim},   {-1e300, -lim, -lim}, {kInf, lim, lim},     {-kInf, -lim, -lim},
      {kNaN, 0, 0},        {-kNaN, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::ToInt32(c.v), c.trunc) << c.v;
    EXPECT_EQ(plat::RoundInt32(c.v), c.round) << c.v;
  }
  // Offsets added to a saturated pixel still fit in 32 bits.
  EXPECT_GT(static_cast<std::int64_t>(plat::ToInt32(1e300)) + 1000000, 0);
  EXPECT_LT(plat::ToInt32(1e300) + 1000000, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
