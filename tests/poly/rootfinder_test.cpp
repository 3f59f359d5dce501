// The root finder without its window: companion-matrix eigenvalues, polishing
// in extended precision, sorting and pairing, and the texts of a root. Every
// expected value comes from closed forms (known roots, roots of unity,
// Chebyshev nodes) or is worked by hand from the finder's rules: the order
// in which the eigenvalue splits come out, Laguerre's and Newton's steps,
// the sort by real part with exact conjugate pairs, and six-decimal texts.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/PluginSlots.h"
#include "platform/NumberText.h"
#include "platform/PluginHost.h"
#include "poly/CompanionRoots.h"
#include "poly/ExtNumbers.h"
#include "poly/RootFinder.h"

using poly::ExtComplex;
using poly::ExtFloat;
using poly::RootFinder;
using poly::RootStatus;

namespace {

// ---- helpers ----------------------------------------------------------------------

struct Root {
  // A plain pair of Doubles, real part then imaginary part, used both for expected roots and for
  // roots read back from the finder.
  double re, im;
};

/// Roots of the companion matrix of a polynomial given highest power first.
std::vector<Root> eigen(std::vector<double> highFirst, int* cautions = nullptr,
                        poly::EigenStatus* status = nullptr) {
  // The companion routine takes coefficients 1-based and lowest power first, so slot 0 is left as
  // filler and the list is reversed into slots 1..n+1; for 2x+4, n is 1 and a becomes {0, 4, 2}.
  const int n = static_cast<int>(highFirst.size()) - 1;
  std::vector<double> a(static_cast<std::size_t>(n) + 2, 0.0);
  for (int j = 1; j <= n + 1; ++j) a[j] = highFirst[n + 1 - j];
  std::vector<double> re, im;
  int count = 0;
  poly::EigenHooks hooks;
  // The hook only counts calls, so a test can check how many cautions the routine raised for one
  // polynomial.
  hooks.caution = [&] { ++count; };
  const auto st = poly::CompanionEigenvalues(a, re, im, hooks);
  // Written whether or not a caution came, so a caller that seeds the count with -1 sees a real
  // value afterwards.
  if (cautions) *cautions = count;
  if (status) *status = st;
  std::vector<Root> out;
  // The results are also 1-based: slots 1..n hold the n roots in the order the routine produced
  // them.
  for (int i = 1; i <= n; ++i) out.push_back({re[i], im[i]});
  return out;
}

/// A value of the plug-in read back as two Doubles (through its text).
Root parts(const ExtComplex& z) {
  // The value goes through its text and back, so the comparison sees only what a Double parse of
  // that text keeps, not the full extended value.
  const auto texts = poly::SplitRootText(poly::ExtStr(z));
  return {plat::Val(texts.first), plat::Val(texts.second)};
}

/// |z - (re + i im)| < tol, computed in extended precision.
bool near(const ExtComplex& z, double re, double im, double tol) {
  // The difference and its absolute value are taken in extended precision, and compare(...) < 0
  // makes the bound strict.
  const ExtComplex target = ExtComplex::fromDoubles(re, im);
  return poly::Abs(z - target).compare(tol) < 0;
}

// Exact equality of two extended values, with no tolerance.
bool same(const ExtComplex& a, const ExtComplex& b) { return a.compare(b) == 0; }

void setPolynomial(RootFinder& rf, std::initializer_list<const char*> highFirst) {
  // The degree follows the count of texts, and the texts go into slots from 1, highest power
  // first, which is the reverse of the order the eigen helper passes on; empty texts are allowed.
  rf.deg = static_cast<int>(highFirst.size()) - 1;
  int i = 1;
  for (const char* t : highFirst) rf.coeff(i++) = QString::fromUtf8(t);
}

using Texts = std::vector<std::pair<QString, QString>>;

/// The whole road of one polynomial: roots, polishing, order, texts.
Texts solve(RootFinder& rf, std::initializer_list<const char*> highFirst, int* cautions = nullptr) {
  // The lambda holds a reference to this local counter, so the count is read back before the
  // function returns.
  int count = 0;
  rf.caution = [&] { ++count; };
  setPolynomial(rf, highFirst);
  // The three steps run in this order because each works on the roots the one before left: double
  // starting values, then polished values, then sorted and paired values. EXPECT rather than
  // ASSERT lets the texts be gathered even after a failed step.
  EXPECT_TRUE(rf.COMPROOTS().ok());
  EXPECT_TRUE(rf.LAGUERRE().ok());
  EXPECT_TRUE(rf.SORTCONJ().ok());
  if (cautions) *cautions = count;
  Texts out;
  for (int i = 1; i <= rf.deg; ++i) {
    QString re, im;
    EXPECT_TRUE(rf.rootTexts(i, re, im).ok());
    out.emplace_back(re, im);
  }
  return out;
}

// Used only to make failure messages readable: each root becomes "(re, im) ".
std::string show(const Texts& t) {
  std::string s;
  for (const auto& p : t) s += "(" + p.first.toStdString() + ", " + p.second.toStdString() + ") ";
  return s;
}

/// Binds the number library once for the program, at the window's precisions.
class ExtTest : public ::testing::Test {
 protected:
  // Binds only when the library is not already available, so suites that share the program do not
  // bind twice.
  static void SetUpTestSuite() {
    if (!poly::ExtAvailable()) BindPluginSlots();
  }
  void SetUp() override {
    // The test programs are always built with the number library: a binding
    // that failed is a fault of the program, never a reason to skip.
    ASSERT_TRUE(poly::ExtAvailable()) << "the number library's entry points used by the root finder did not "
                                         "all bind: "
                                      << SolverMissing().toStdString();
    // Set before every test: 50 digits of output and 200 bits of working precision, on which the
    // 50-digit and 1e-55 checks below depend.
    poly::SetOutputPrecision(50);
    poly::SetBitPrecision(200);
  }
};

using FinderCompRoots = ExtTest;
using FinderLaguerre = ExtTest;
using FinderSortConj = ExtTest;
using FinderPipeline = ExtTest;
using FinderBadInput = ExtTest;

// ---- eigenvalues in double precision ------------------------------------------------

TEST(CompanionEigenvalues, RawOrderOfTheSplits) {
  // The expected roots are listed in the order the routine emits them, not sorted: 2 before 1, and
  // for each complex pair the negative imaginary part first.
  struct Case {
    const char* name;
    std::vector<double> poly;
    std::vector<Root> roots;
  } cases[] = {
      {"2x+4", {2, 4}, {{-2, 0}}},
      {"x^2-3x+2", {1, -3, 2}, {{2, 0}, {1, 0}}},
      {"x^2+1", {1, 0, 1}, {{0, -1}, {0, 1}}},
      {"x^2+2x+5", {1, 2, 5}, {{-1, -2}, {-1, 2}}},
  };
  for (const auto& c : cases) {
    // Seeded with -1 so a count left unwritten would fail the check against 0.
    int cautions = -1;
    const auto got = eigen(c.poly, &cautions);
    ASSERT_EQ(got.size(), c.roots.size()) << c.name;
    EXPECT_EQ(cautions, 0) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].re, c.roots[i].re, 1e-14) << c.name << " root " << i + 1;
      EXPECT_NEAR(got[i].im, c.roots[i].im, 1e-14) << c.name << " root " << i + 1;
    }
  }
}

TEST(CompanionEigenvalues, DoubleRootsOnTheImaginaryAxisNeedTheCautionOnce) {
  // (s^2 + 1)^2 and (s^2 - 1)^2: repeated roots converge slowly enough that
  // the first block needs more than 30 steps.
  struct Case {
    std::vector<double> poly;
    double re, im;
  } cases[] = {{{1, 0, 2, 0, 1}, 0, 1}, {{1, 0, -2, 0, 1}, 1, 0}};
  for (const auto& c : cases) {
    int cautions = 0;
    poly::EigenStatus st;
    const auto got = eigen(c.poly, &cautions, &st);
    EXPECT_EQ(cautions, 1);
    EXPECT_EQ(st, poly::EigenStatus::Ok);
    ASSERT_EQ(got.size(), 4u);
    for (const auto& r : got) {
      EXPECT_NEAR(std::fabs(r.re), c.re, 1e-6);
      EXPECT_NEAR(std::fabs(r.im), c.im, 1e-6);
    }
  }
}

TEST(CompanionEigenvalues, TwentyFirstRootsOfUnityArePairedNegativeImaginaryFirst) {
  // Twenty-one ones give x^20 + ... + 1 = (x^21 - 1)/(x - 1), whose roots are the 21st roots of
  // unity other than 1.
  const auto got = eigen(std::vector<double>(21, 1.0));
  ASSERT_EQ(got.size(), 20u);
  const double pi = std::acos(-1.0);
  for (std::size_t i = 0; i < got.size(); i += 2) {
    EXPECT_LT(got[i].im, 0.0);
    EXPECT_DOUBLE_EQ(got[i].re, got[i + 1].re);
    EXPECT_DOUBLE_EQ(got[i].im, -got[i + 1].im);
    // Each is some e^(2 pi i j / 21), j = 1..20.
    const double j = std::atan2(got[i + 1].im, got[i + 1].re) * 21.0 / (2 * pi);
    EXPECT_NEAR(j, std::round(j), 1e-9);
    EXPECT_NEAR(std::hypot(got[i].re, got[i].im), 1.0, 1e-12);
  }
}

TEST(CompanionEigenvalues, NonFiniteMatrixIsRefusedWithoutLooping) {
  // Leading 1e-300 with constant 1e300: H(1, n) overflows.
  std::vector<double> re, im;
  // Degree two with constant 1e300 and leading coefficient 1e-300, passed directly in the
  // routine's 1-based, lowest-first layout.
  EXPECT_EQ(poly::CompanionEigenvalues({0, 1e300, 0, 1e-300}, re, im), poly::EigenStatus::NotFinite);
  // Degree one with an infinite constant term, and then a NaN constant term.
  EXPECT_EQ(poly::CompanionEigenvalues({0, INFINITY, 1}, re, im), poly::EigenStatus::NotFinite);
  EXPECT_EQ(poly::CompanionEigenvalues({0, NAN, 1}, re, im), poly::EigenStatus::NotFinite);
}

// ---- COMPROOTS on the window's state --------------------------------------------------

TEST_F(FinderCompRoots, StoresTheSplitOrderAndHandlesZeroCoefficients) {
  // Empty texts count as zero coefficients: x^2+1 has an empty middle term, x^2+x has a zero
  // constant and so a root at 0, and 3x^2 gives 0 twice.
  struct Case {
    const char* name;
    std::initializer_list<const char*> poly;
    int deg;
    std::vector<Root> roots;
  } cases[] = {
      {"2x+4", {"2", "4"}, 1, {{-2, 0}}},
      {"x^2-3x+2", {"1", "-3", "2"}, 2, {{2, 0}, {1, 0}}},
      {"x^2+1", {"1", "", "1"}, 2, {{0, -1}, {0, 1}}},
      {"x^2+x", {"1", "1", "0"}, 2, {{-1, 0}, {0, 0}}},
      {"3x^2", {"3", "0", ""}, 2, {{0, 0}, {0, 0}}},
  };
  for (const auto& c : cases) {
    // A fresh finder per case, so no roots or degree carry over from the case before.
    RootFinder rf;
    setPolynomial(rf, c.poly);
    ASSERT_TRUE(rf.COMPROOTS().ok()) << c.name;
    ASSERT_EQ(rf.deg, c.deg) << c.name;
    for (int i = 1; i <= rf.deg; ++i) {
      const Root r = parts(rf.roots(i));
      EXPECT_NEAR(r.re, c.roots[i - 1].re, 1e-14) << c.name << " root " << i;
      EXPECT_NEAR(r.im, c.roots[i - 1].im, 1e-14) << c.name << " root " << i;
    }
  }
}

TEST_F(FinderCompRoots, LeadingZerosLowerTheDegreeAndShiftTheTexts) {
  RootFinder rf;
  // A marker value in slot 2 shows whether COMPROOTS writes past the new degree; comparing the
  // handles' underlying pointers checks that the very same value object is kept, not just an equal
  // one.
  const ExtComplex old = ExtComplex::fromDoubles(7, 7);
  rf.roots(2) = old;
  setPolynomial(rf, {"0", "2", "4"});
  ASSERT_TRUE(rf.COMPROOTS().ok());
  EXPECT_EQ(rf.deg, 1);
  // The leading zero is dropped and the texts move up one slot: {"0", "2", "4"} becomes {"2", "4",
  // ""} with degree 1.
  EXPECT_EQ(rf.coeff(1), "2");
  EXPECT_EQ(rf.coeff(2), "4");
  EXPECT_EQ(rf.coeff(3), "");
  EXPECT_TRUE(same(rf.roots(1), ExtComplex::fromDoubles(-2, 0)));
  EXPECT_EQ(rf.roots(2).ref().get(), old.ref().get());

  RootFinder constant;
  constant.roots(1) = old;
  // Three leading zeros leave only the constant 5 in slot 1 and degree 0, so no root is written
  // and slot 1 keeps the marker.
  setPolynomial(constant, {"0", "0", "0", "5"});
  ASSERT_TRUE(constant.COMPROOTS().ok());
  EXPECT_EQ(constant.deg, 0);
  EXPECT_EQ(constant.coeff(1), "5");
  EXPECT_EQ(constant.roots(1).ref().get(), old.ref().get());

  RootFinder empty;
  // All-empty input is accepted as degree 0, not refused.
  setPolynomial(empty, {"", "", ""});
  ASSERT_TRUE(empty.COMPROOTS().ok());
  EXPECT_EQ(empty.deg, 0);
}

TEST_F(FinderCompRoots, CautionComesOnceAndAllRootsAreWritten) {
  RootFinder rf;
  int cautions = 0;
  rf.caution = [&] { ++cautions; };
  // The doubled imaginary roots again, this time through COMPROOTS: one caution, and every one of
  // the four slots still gets a value.
  setPolynomial(rf, {"1", "0", "2", "0", "1"});
  ASSERT_TRUE(rf.COMPROOTS().ok());
  EXPECT_EQ(cautions, 1);
  ASSERT_EQ(rf.deg, 4);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(rf.roots(i).isNull());
}

// ---- LAGUERRE -----------------------------------------------------------------------------

TEST_F(FinderLaguerre, ExactRootsAndZeroConstantTermKeepTheirStartingValues) {
  RootFinder rf;
  // p(2) and p(1) are exactly zero, so polishing keeps the very same starting objects rather than
  // stepping.
  setPolynomial(rf, {"1", "-3", "2"});
  const ExtComplex two = ExtComplex::fromDoubles(2, 0), one = ExtComplex::fromDoubles(1, 0);
  rf.roots(1) = two;
  rf.roots(2) = one;
  ASSERT_TRUE(rf.LAGUERRE().ok());
  EXPECT_EQ(rf.roots(1).ref().get(), two.ref().get());
  EXPECT_EQ(rf.roots(2).ref().get(), one.ref().get());

  RootFinder zero;
  setPolynomial(zero, {"1", "1", "0"});
  const ExtComplex origin = ExtComplex::fromDoubles(0, 0);
  // For x^2+x the origin is an exact root, while -0.9 must be polished to -1; the 1e-55 bound lies
  // far beyond Double precision and is within reach of 200 bits.
  zero.roots(1) = ExtComplex::fromDoubles(-0.9, 0);
  zero.roots(2) = origin;
  ASSERT_TRUE(zero.LAGUERRE().ok());
  EXPECT_EQ(zero.roots(2).ref().get(), origin.ref().get());
  EXPECT_TRUE(near(zero.roots(1), -1, 0, 1e-55));
  // x is left holding the last root polished.
  EXPECT_EQ(zero.x.ref().get(), zero.roots(2).ref().get());
}

TEST_F(FinderLaguerre, StartsAtPointsWherePolishingMustLeaveTheOrigin) {
  // z^2 + 1 from 0: both Laguerre denominators have equal size, the + sign
  // wins, and one step lands on +i.
  RootFinder sq;
  setPolynomial(sq, {"1", "0", "1"});
  // With p(0) = 1, p'(0) = 0, p''(0) = 2 and n = 2, Laguerre's quantities are G = 0 and H = -2,
  // and the root term sqrt((n-1)(nH - G^2)) is 2i, so the step n/(G + 2i) = -i taken from 0
  // reaches i. The second start, -0.9i, goes to -i.
  sq.roots(1) = ExtComplex::fromDoubles(0, 0);
  sq.roots(2) = ExtComplex::fromDoubles(0, -0.9);
  ASSERT_TRUE(sq.LAGUERRE().ok());
  EXPECT_TRUE(near(sq.roots(1), 0, 1, 1e-50));
  EXPECT_TRUE(near(sq.roots(2), 0, -1, 1e-50));

  // z^3 + 1 from 0: p' and p'' vanish, the step is e^(i * 1), and the
  // iteration then settles on the root -1.
  RootFinder cube;
  setPolynomial(cube, {"1", "0", "0", "1"});
  // All three starts are the same point, and each is polished on its own, so all three reach the
  // same root rather than the three cube roots of -1.
  for (int i = 1; i <= 3; ++i) cube.roots(i) = ExtComplex::fromDoubles(0, 0);
  ASSERT_TRUE(cube.LAGUERRE().ok());
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(near(cube.roots(i), -1, 0, 1e-30)) << "root " << i;
}

TEST_F(FinderLaguerre, DegreeOneIsNewtonsStepAndDegreeZeroChangesNothing) {
  RootFinder lin;
  // For 3x - 1 from 0, one Newton step x - p/p' gives 0 - (-1)/3 = 1/3 in the working precision,
  // so the text runs far past the 16 or so digits a Double holds.
  setPolynomial(lin, {"3", "-1"});
  lin.roots(1) = ExtComplex::fromDoubles(0, 0);
  ASSERT_TRUE(lin.LAGUERRE().ok());
  // 1/3 to far beyond double precision: the text shows 50 digits of threes.
  const QString text = poly::ExtStr(lin.roots(1));
  EXPECT_TRUE(text.startsWith("0.33333333333333333333333333333333333333333")) << text.toStdString();

  RootFinder none;
  // With degree 0 neither the root slot nor x may be touched; both still hold the same object.
  none.deg = 0;
  const ExtComplex keep = ExtComplex::fromDoubles(5, 5);
  none.roots(1) = keep;
  none.x = keep;
  ASSERT_TRUE(none.LAGUERRE().ok());
  EXPECT_EQ(none.roots(1).ref().get(), keep.ref().get());
  EXPECT_EQ(none.x.ref().get(), keep.ref().get());
}

TEST_F(FinderLaguerre, PolishesDoubleStartingValuesFarBeyondDoublePrecision) {
  // 30 z^3 - 31 z^2 + 10 z - 1 = 30 (z - 1/2)(z - 1/3)(z - 1/5).
  RootFinder rf;
  // COMPROOTS supplies Double starting values and LAGUERRE polishes them in place.
  setPolynomial(rf, {"30", "-31", "10", "-1"});
  ASSERT_TRUE(rf.COMPROOTS().ok());
  ASSERT_TRUE(rf.LAGUERRE().ok());
  std::vector<double> found;
  for (int i = 1; i <= 3; ++i) {
    const ExtComplex z = rf.roots(i);
    // The cubic is evaluated by Horner's rule in extended arithmetic, Double coefficients mixed
    // with the extended root.
    const ExtComplex p = -1.0 + (10.0 + (-31.0 + 30.0 * z) * z) * z;
    // The polishing stops once p(x) is below 1e-31 of its rounding bound; from
    // a Double start one cubic step lands about 1e-45 from the root.
    EXPECT_LT(poly::Abs(p).compare(1e-40), 0) << poly::ExtStr(z).toStdString();
    // The order of the roots is not checked here, so their real parts are sorted before comparison
    // with 1/5, 1/3 and 1/2.
    found.push_back(parts(z).re);
  }
  std::sort(found.begin(), found.end());
  EXPECT_NEAR(found[0], 0.2, 1e-16);
  EXPECT_NEAR(found[1], 1.0 / 3.0, 1e-16);
  EXPECT_NEAR(found[2], 0.5, 1e-16);
}

TEST_F(FinderLaguerre, NonFiniteCoefficientLeavesTheStartingValues) {
  RootFinder rf;
  // 1e999 lies beyond the Double range, so the leading coefficient cannot be a finite Double.
  setPolynomial(rf, {"1e999", "1"});
  const ExtComplex start = ExtComplex::fromDoubles(3, 0);
  rf.roots(1) = start;
  EXPECT_EQ(rf.LAGUERRE().status, RootStatus::Unsolvable);
  EXPECT_EQ(rf.roots(1).ref().get(), start.ref().get());
}

// ---- SORTCONJ --------------------------------------------------------------------------------

TEST_F(FinderSortConj, SortsByRealPartAndPairsExactly) {
  // The cases show the rules: a stable sort by real part; neighbours whose real parts differ by
  // less than 1e-7 get equal real parts; neighbours whose imaginary parts sum to less than 1e-7
  // become exact conjugates with the positive part first. For example, 2e-8 + 3e-8 = 5e-8 pairs,
  // and the three reals 5, 5+3e-8, 5+6e-8 pair only the first two, because the scan moves past a
  // pair once it is made. Exactly 1e-7 never pairs.
  struct Case {
    const char* name;
    std::vector<Root> in;
    std::vector<Root> out;
  } cases[] = {
      {"sort keeps equal real parts in order, pair puts +i first",
       {{3, 0}, {-1, -2}, {-1, 2}, {0.5, 0}},
       {{-1, 2}, {-1, -2}, {0.5, 0}, {3, 0}}},
      {"near-equal reals become equal", {{2, 0}, {2 + 5e-8, 0}}, {{2, 0}, {2, 0}}},
      {"tiny imaginary parts summing below the threshold",
       {{1, 2e-8}, {1, 3e-8}},
       {{1, 2e-8}, {1, -2e-8}}},
      {"a root between the pair keeps them apart", {{1, 2}, {1, 0}, {1, -2}}, {{1, 2}, {1, 0}, {1, -2}}},
      {"a difference of exactly the threshold does not pair", {{0, 0}, {1e-7, 0}}, {{0, 0}, {1e-7, 0}}},
      {"an imaginary sum of exactly the threshold does not pair", {{4, 1e-7}, {4, 0}}, {{4, 1e-7}, {4, 0}}},
      {"of three close reals only the first two pair",
       {{5, 0}, {5 + 3e-8, 0}, {5 + 6e-8, 0}},
       {{5, 0}, {5, 0}, {5 + 6e-8, 0}}},
  };
  for (const auto& c : cases) {
    RootFinder rf;
    // The degree is the count of inputs, and the roots fill slots 1..deg.
    rf.deg = static_cast<int>(c.in.size());
    for (int i = 1; i <= rf.deg; ++i) rf.roots(i) = ExtComplex::fromDoubles(c.in[i - 1].re, c.in[i - 1].im);
    ASSERT_TRUE(rf.SORTCONJ().ok()) << c.name;
    for (int i = 1; i <= rf.deg; ++i)
      EXPECT_TRUE(same(rf.roots(i), ExtComplex::fromDoubles(c.out[i - 1].re, c.out[i - 1].im)))
          << c.name << ": root " << i << " is " << poly::ExtStr(rf.roots(i)).toStdString();
  }
}

TEST_F(FinderSortConj, PairsAreExactConjugatesOfTheLowerMember) {
  RootFinder rf;
  rf.deg = 2;
  // Real parts differ by 4e-8 and the imaginary parts sum to 3e-8, both under 1e-7. The member
  // with the smaller real part, -1.25 - 0.75i, supplies both values, so the pair becomes -1.25 +
  // 0.75i followed by -1.25 - 0.75i.
  rf.roots(1) = ExtComplex::fromDoubles(-1.25, -0.75);
  rf.roots(2) = ExtComplex::fromDoubles(-1.25 + 4e-8, 0.75 + 3e-8);
  ASSERT_TRUE(rf.SORTCONJ().ok());
  EXPECT_EQ(rf.roots(1).Real().compare(rf.roots(2).Real()), 0);
  EXPECT_EQ(rf.roots(1).Imag().compare(-rf.roots(2).Imag()), 0);
  EXPECT_TRUE(same(rf.roots(1), ExtComplex::fromDoubles(-1.25, 0.75)));
}

TEST_F(FinderSortConj, OneOrNoRootChangesNothing) {
  RootFinder rf;
  const ExtComplex a = ExtComplex::fromDoubles(2, -1);
  rf.roots(1) = a;
  // Degree 0 and degree 1 both leave slot 1 untouched.
  for (int d : {0, 1}) {
    rf.deg = d;
    ASSERT_TRUE(rf.SORTCONJ().ok());
    EXPECT_EQ(rf.roots(1).ref().get(), a.ref().get());
  }
}

// ---- texts of a root ----------------------------------------------------------------------------

TEST(FinderRootText, PartsAreFormattedWithSixDecimalsAndZeroAsZero) {
  // The cases show six decimals with trailing zeros dropped but ".0" kept, so 0.0747300936 gives
  // "+0.07473" and -2 gives "-2.0". Positives get "+", and any value that rounds to zero, such as
  // -0.0000004, prints as "0" with no sign.
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {-2, "-2.0"},         {0.5, "+0.5"},     {1.0 / 3.0, "+0.333333"},
      {12.5, "+12.5"},      {0.0747300936, "+0.07473"}, {1e-60, "0"},
      {-1e-60, "0"},        {0, "0"},          {-0.0000004, "0"},
      {-12345.678901, "-12345.678901"},
  };
  for (const auto& c : cases) EXPECT_EQ(poly::RootPartText(c.value), c.text) << c.value;
}

TEST(FinderRootText, SplitsAtTheFirstCommaAndRefusesOtherTexts) {
  struct Case {
    const char* text;
    const char* re;
    const char* im;
    double reValue, imValue;
  } cases[] = {
      {"1.e4 , 5.e-5", "1.e4", "5.e-5", 1e4, 5e-5},
      {"-1.e-60 , 0", "-1.e-60", "0", -1e-60, 0},
      {"1.5 , -2", "1.5", "-2", 1.5, -2},
  };
  for (const auto& c : cases) {
    const auto p = poly::SplitRootText(c.text);
    EXPECT_EQ(p.first, c.re);
    EXPECT_EQ(p.second, c.im);
    // The split parts must also read back as numbers, including forms like "1.e4".
    EXPECT_DOUBLE_EQ(plat::Val(p.first), c.reValue);
    EXPECT_DOUBLE_EQ(plat::Val(p.second), c.imValue);
  }
  // Each of these texts, from the empty text to parts joined by a bare comma or by a comma with
  // one space, must raise invalid_argument.
  for (const char* bad : {"", "1.5", ",", ", 2", "1,2", "1 ,2", "1, 2", " ,"})
    EXPECT_THROW(poly::SplitRootText(bad), std::invalid_argument) << bad;
}

// ---- the whole road -------------------------------------------------------------------------------

TEST_F(FinderPipeline, TextsOfKnownRoots) {
  // The expected texts follow the sort: ascending real part, and within a conjugate pair the
  // positive imaginary part first. Chebyshev T8 has roots cos((2k-1)pi/16): cos(pi/16) = 0.980785,
  // and cos(3pi/16) = 0.831470 prints as 0.83147 once its trailing zero is dropped.
  struct Case {
    const char* name;
    std::initializer_list<const char*> poly;
    Texts texts;
  } cases[] = {
      {"2s+4", {"2", "4"}, {{"-2.0", "0"}}},
      {"s^2+3s+2", {"1", "3", "2"}, {{"-2.0", "0"}, {"-1.0", "0"}}},
      {"s^2+1", {"1", "", "1"}, {{"0", "+1.0"}, {"0", "-1.0"}}},
      {"3s-1", {"3", "-1"}, {{"+0.333333", "0"}}},
      {"s^3+5s^2+11s+15", {"1", "5", "11", "15"},
       {{"-3.0", "0"}, {"-1.0", "+2.0"}, {"-1.0", "-2.0"}}},
      {"s^3+2s^2", {"1", "2", "0", "0"}, {{"-2.0", "0"}, {"0", "0"}, {"0", "0"}}},
      {"(z-1)^5", {"1", "-5", "10", "-10", "5", "-1"},
       {{"+1.0", "0"}, {"+1.0", "0"}, {"+1.0", "0"}, {"+1.0", "0"}, {"+1.0", "0"}}},
      {"z^6-1", {"1", "0", "0", "0", "0", "0", "-1"},
       {{"-1.0", "0"}, {"-0.5", "+0.866025"}, {"-0.5", "-0.866025"}, {"+0.5", "+0.866025"},
        {"+0.5", "-0.866025"}, {"+1.0", "0"}}},
      {"Chebyshev T8", {"128", "0", "-256", "0", "160", "0", "-32", "0", "1"},
       {{"-0.980785", "0"}, {"-0.83147", "0"}, {"-0.55557", "0"}, {"-0.19509", "0"},
        {"+0.19509", "0"}, {"+0.55557", "0"}, {"+0.83147", "0"}, {"+0.980785", "0"}}},
  };
  for (const auto& c : cases) {
    RootFinder rf;
    // solve always writes the count, so the -1 seed fails the check only if it is somehow left in
    // place.
    int cautions = -1;
    const Texts got = solve(rf, c.poly, &cautions);
    EXPECT_EQ(cautions, 0) << c.name;
    EXPECT_EQ(got, c.texts) << c.name << ": " << show(got);
  }
}

TEST_F(FinderPipeline, TwentyFirstRootsOfUnityInConjugatePairs) {
  RootFinder rf;
  int cautions = -1;
  const Texts got = solve(rf, {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
                               "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
                          &cautions);
  EXPECT_EQ(cautions, 0);
  const double pi = std::acos(-1.0);
  Texts want;
  // Running j from 10 down to 1 makes cos(2 pi j/21) rise, which gives ascending real parts, with
  // each positive sine before its negative. For j = 10 this is -0.988831 and +0.149042; for j = 1
  // it is +0.955573 and -0.294755.
  for (int j = 10; j >= 1; --j) {
    const double a = 2 * pi * j / 21;
    want.emplace_back(poly::RootPartText(std::cos(a)), poly::RootPartText(std::sin(a)));
    want.emplace_back(poly::RootPartText(std::cos(a)), poly::RootPartText(-std::sin(a)));
  }
  EXPECT_EQ(got, want) << show(got);
  ASSERT_EQ(got.size(), 20u);
  EXPECT_EQ(got[0], std::make_pair(QString("-0.988831"), QString("+0.149042")));
  EXPECT_EQ(got[19], std::make_pair(QString("+0.955573"), QString("-0.294755")));
}

TEST_F(FinderPipeline, RepeatedImaginaryAndRealRootsAfterTheCaution) {
  struct Case {
    std::initializer_list<const char*> poly;
    QStringList re, im;
  } cases[] = {
      {{"1", "0", "2", "0", "1"}, {"0", "0", "0", "0"}, {"+1.0", "+1.0", "-1.0", "-1.0"}},
      {{"1", "0", "-2", "0", "1"}, {"-1.0", "-1.0", "+1.0", "+1.0"}, {"0", "0", "0", "0"}},
  };
  for (const auto& c : cases) {
    RootFinder rf;
    int cautions = 0;
    const Texts got = solve(rf, c.poly, &cautions);
    EXPECT_EQ(cautions, 1);
    QStringList re, im;
    for (const auto& p : got) {
      re << p.first;
      im << p.second;
    }
    // Equal real parts keep an order that residues far below the working
    // precision decide: compare as multisets.
    re.sort();
    im.sort();
    QStringList wantRe = c.re, wantIm = c.im;
    wantRe.sort();
    wantIm.sort();
    EXPECT_EQ(re, wantRe) << show(got);
    EXPECT_EQ(im, wantIm) << show(got);
  }
}

TEST_F(FinderPipeline, WilkinsonWithCoefficientsEnteredAsSixteenDigitDecimals) {
  RootFinder rf;
  int cautions = -1;
  const Texts got =
      solve(rf,
            {"1", "-210", "20615", "-1256850", "53327946", "-1672280820", "40171771630",
             "-756111184500", "11310276995381", "-135585182899530", "1307535010540395",
             "-10142299865511450", "63030812099294896", "-311333643161390640",
             "1206647803780373360", "-3599979517947607200", "8037811822645051776",
             "-12870931245150988800", "13803759753640704000", "-8752948036761600000",
             "2432902008176640000"},
            &cautions);
  EXPECT_EQ(cautions, 0);
  // The middle roots come out moved from the integers by up to about 1e-3, for example 10.000417
  // and 12.000916, while the ends print exactly; Wilkinson's polynomial is well known to move its
  // middle roots greatly under tiny changes in its coefficients.
  const char* want[] = {"+1.0",       "+2.0",       "+3.0",       "+4.0",       "+5.0",
                        "+6.000003",  "+6.999985",  "+8.000062",  "+8.999813",  "+10.000417",
                        "+10.999293", "+12.000916", "+12.999092", "+14.000682", "+14.999618",
                        "+16.000153", "+16.999959", "+18.000006", "+19.0",      "+20.0"};
  ASSERT_EQ(got.size(), 20u) << show(got);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(got[i].first, want[i]) << "root " << i + 1;
    EXPECT_EQ(got[i].second, "0") << "root " << i + 1;
  }
}

// ---- bad input -------------------------------------------------------------------------------------

TEST_F(FinderBadInput, NonFiniteInputIsUnsolvableAndChangesNothing) {
  // -1e400 lies beyond the Double range. In the third case both numbers are finite, but the
  // companion entry formed from them, 1e300/1e-300 = 1e600, is not.
  struct Case {
    const char* name;
    std::initializer_list<const char*> poly;
  } cases[] = {
      {"infinite leading coefficient", {"1e999", "1", "1"}},
      {"infinite constant term", {"1", "0", "-1e400"}},
      {"companion matrix beyond the Double range", {"1e-300", "0", "1e300"}},
  };
  for (const auto& c : cases) {
    RootFinder rf;
    setPolynomial(rf, c.poly);
    const ExtComplex keep = ExtComplex::fromDoubles(1, 1);
    rf.roots(1) = keep;
    // A refusal must give a reason and leave the degree, the first coefficient text and the stored
    // root as they were.
    const auto out = rf.COMPROOTS();
    EXPECT_EQ(out.status, RootStatus::Unsolvable) << c.name;
    EXPECT_FALSE(out.detail.isEmpty()) << c.name;
    EXPECT_EQ(rf.deg, 2) << c.name;
    EXPECT_EQ(rf.coeff(1), QString::fromUtf8(*c.poly.begin())) << c.name;
    EXPECT_EQ(rf.roots(1).ref().get(), keep.ref().get()) << c.name;
  }
}

TEST_F(FinderBadInput, PastedNanReadsAsZero) {
  RootFinder rf;
  // The "nan" middle text is read as zero, which leaves x^2 - 4, so the sorted roots are -2 and
  // +2.
  const Texts got = solve(rf, {"1", "nan", "-4"});
  EXPECT_EQ(got, (Texts{{"-2.0", "0"}, {"+2.0", "0"}})) << show(got);
}

TEST(RootFinderInput, DegreeOutsideTheTableIsRefused) {
  // Degrees from 0 to 20 are accepted elsewhere in this file; -1, 21 and 1000 are refused by every
  // step, and the degree is left as set.
  for (int d : {-1, 21, 1000}) {
    RootFinder rf;
    rf.deg = d;
    EXPECT_EQ(rf.COMPROOTS().status, RootStatus::Unsolvable) << d;
    EXPECT_EQ(rf.LAGUERRE().status, RootStatus::Unsolvable) << d;
    EXPECT_EQ(rf.SORTCONJ().status, RootStatus::Unsolvable) << d;
    EXPECT_EQ(rf.deg, d);
  }
}

TEST_F(FinderBadInput, MissingValuesAndPluginExceptionsNeverReachThePlugin) {
  // Without starting values there is nothing to polish or sort.
  RootFinder rf;
  // Degree 1 with no value in slot 1 cannot be polished, and degree 2 with empty slots cannot be
  // sorted.
  setPolynomial(rf, {"1", "1"});
  EXPECT_EQ(rf.LAGUERRE().status, RootStatus::Unsolvable);
  rf.deg = 2;
  EXPECT_EQ(rf.SORTCONJ().status, RootStatus::Unsolvable);

  // An exception raised inside the plug-in comes back as an ExtError naming
  // the plug-in's exception class; a non-finite Double is refused before.
  try {
    (void)(ExtComplex::fromDoubles(1, 0) / ExtComplex::fromDoubles(0, 0));
    ADD_FAILURE() << "no exception";
  } catch (const poly::ExtError& e) {
    EXPECT_EQ(e.className(), "ExtDivideByZeroException");
  }
  // Non-finite Doubles are refused when a value is built or when one is multiplied, before the
  // plug-in sees them.
  EXPECT_THROW((void)ExtComplex::fromDoubles(INFINITY, 0), poly::ExtError);
  EXPECT_THROW((void)(ExtComplex::fromDoubles(1, 1) * NAN), poly::ExtError);
}

TEST_F(FinderBadInput, WithoutTheLibraryEveryStepFailsCleanly) {
  RootFinder rf;
  setPolynomial(rf, {"1", "-3", "2"});
  // Run with the library bound, so that slots 1 and 2 hold values when the library is released.
  ASSERT_TRUE(rf.COMPROOTS().ok());
  ReleasePluginSlots();
  EXPECT_FALSE(poly::ExtAvailable());
  // Once the slots are released, every step that needs the library reports Unavailable rather than
  // Unsolvable.
  EXPECT_EQ(rf.LAGUERRE().status, RootStatus::Unavailable);
  EXPECT_EQ(rf.SORTCONJ().status, RootStatus::Unavailable);
  QString re, im;
  EXPECT_EQ(rf.rootTexts(1, re, im).status, RootStatus::Unavailable);
  RootFinder other;
  setPolynomial(other, {"1", "1"});
  // COMPROOTS also reports Unavailable and leaves the degree at 1, since its roots are stored as
  // library values.
  EXPECT_EQ(other.COMPROOTS().status, RootStatus::Unavailable);
  EXPECT_EQ(other.deg, 1);
  rf.roots(1) = ExtComplex();  // drop the values before the host rebinds
  rf.roots(2) = ExtComplex();
  // Rebinding lets later tests find the library, because each test's SetUp asserts that it is
  // available.
  BindPluginSlots();
  EXPECT_TRUE(poly::ExtAvailable());
}

}  // namespace
