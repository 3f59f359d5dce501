// Open-loop polynomials (both response views share the multiply-out) and the
// z-plane closed-loop polynomials, against polynomials multiplied out by hand.
#include <cmath>

#include "ResponseFixture.h"

namespace {

// Each case's `want` holds olnum from index 1 upwards, constant term first, one trailing 0
// included: the zero -2 gives s + 2, that is {2, 1, 0}.
struct MultiplyCase {
  const char* name;
  std::vector<cplx> zeros;
  std::vector<double> want;  // olnum(1..)
};

class OpenLoop : public ResponseTest {};

TEST_F(OpenLoop, ZerosMultiplyOutToTheirMonicPolynomial) {
  const MultiplyCase cases[] = {
      {"no zeros", {}, {1, 0, 0}},
      {"zero -2", {{-2, 0}}, {2, 1, 0}},
      {"pair -1+2j first", {{-1, 2}, {-1, -2}}, {5, 2, 1, 0}},
      {"pair -1-2j first", {{-1, -2}, {-1, 2}}, {5, 2, 1, 0}},
      // Not a conjugate pair: the constant term is 3 + j and its imaginary part goes.
      {"1+j and 2-j", {{1, 1}, {2, -1}}, {3, -3, 1, 0}},
  };
  for (const MultiplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The 7s show up wherever the multiply-out leaves an earlier entry in place.
    Globals::olnum.Fill(7.0);
    System({{-1, 0}, {-3, 0}, {-5, 0}}, c.zeros);
    w2::TRANSIENT03_SCOMPOLTF();
    // The three poles are fixed, so only olnum is checked against the zeros' polynomial; entries
    // past `want` must be cleared up to index 21.
    EXPECT_EQ(Entries(Globals::olnum, 1, static_cast<int>(c.want.size())), c.want);
    for (int i = static_cast<int>(c.want.size()) + 1; i <= 21; ++i) EXPECT_EQ(Globals::olnum(i), 0.0);
  }
}

TEST_F(OpenLoop, PolesMultiplyOutExactly) {
  // s(s + 1) = s^2 + s, read constant first as {0, 1, 1, 0}; (s + 1)^2 then gives {1, 2, 1, 0},
  // and no poles leaves the constant 1.
  System({{0, 0}, {-1, 0}}, {});
  w2::TRANSIENT03_SCOMPOLTF();
  EXPECT_EQ(Entries(Globals::olden, 1, 4), (std::vector<double>{0, 1, 1, 0}));

  System({{-1, 0}, {-1, 0}}, {});
  w2::TRANSIENT03_SCOMPOLTF();
  EXPECT_EQ(Entries(Globals::olden, 1, 4), (std::vector<double>{1, 2, 1, 0}));

  System({}, {});
  w2::TRANSIENT03_SCOMPOLTF();
  EXPECT_EQ(Entries(Globals::olden, 1, 3), (std::vector<double>{1, 0, 0}));
  EXPECT_EQ(Entries(Globals::olnum, 1, 3), (std::vector<double>{1, 0, 0}));
}

TEST_F(OpenLoop, TwentyPolesAtMinusOneGiveTheBinomialCoefficients) {
  System(std::vector<cplx>(20, cplx(-1, 0)), {});
  w2::TRANSIENT03_SCOMPOLTF();
  // Entry i holds the coefficient of s^(i - 1) in (s + 1)^20. Every C(20, k) is an integer below
  // 2^53, so the doubles must match exactly.
  double binom = 1.0;  // C(20, k) for k = i - 1
  for (int i = 1; i <= 21; ++i) {
    EXPECT_EQ(Globals::olden(i), binom) << "entry " << i;
    // C(20, i) = C(20, i - 1) * (20 - (i - 1)) / i: from 1 at i = 1 this gives 20, then 20 * 19 /
    // 2 = 190.
    binom = binom * (20 - (i - 1)) / i;
  }
  EXPECT_EQ(Globals::olden(11), 184756.0);
  EXPECT_EQ(Globals::olden(21), 1.0);
}

TEST_F(OpenLoop, ConjugateZerosLeaveNoImaginaryResidue) {
  // The working imaginary parts of a conjugate pair come out exactly 0: the
  // same pair multiplied with the other zeros gives the real polynomial
  // (s^2 + 2s + 5)(s + 1) = s^3 + 3s^2 + 7s + 5 exactly.
  System({{-1, 0}, {-2, 0}, {-3, 0}}, {{-1, 2}, {-1, -2}, {-1, 0}});
  w2::TRANSIENT03_SCOMPOLTF();
  // s^3 + 3s^2 + 7s + 5, read constant first.
  EXPECT_EQ(Entries(Globals::olnum, 1, 5), (std::vector<double>{5, 7, 3, 1, 0}));
}

TEST_F(OpenLoop, AnEarlierHigherDegreeLeavesNothingAndIndexZeroIsKept) {
  // Both multiply-out steps must keep the same rules.
  for (auto* step : {&w2::TRANSIENT03_SCOMPOLTF, &w2::FREQUENCY02_COMPOLTF}) {
    Globals::olnum(0) = 11.0;
    Globals::olden(0) = 13.0;
    System({{-1, 0}, {-2, 0}, {-3, 0}}, {{-1, 0}, {-2, 0}, {-3, 0}});
    // Degree 3 over degree 3 sets olnum(4) to 1, which the degree-1 system below must clear.
    step();
    EXPECT_EQ(Globals::olnum(4), 1.0);
    System({{-1, 0}}, {{-4, 0}});
    step();
    EXPECT_EQ(Entries(Globals::olnum, 1, 2), (std::vector<double>{4, 1}));
    EXPECT_EQ(Entries(Globals::olden, 1, 2), (std::vector<double>{1, 1}));
    for (int i = 3; i <= 21; ++i) {
      EXPECT_EQ(Globals::olnum(i), 0.0) << i;
      EXPECT_EQ(Globals::olden(i), 0.0) << i;
    }
    // Index 0 lies outside the polynomials, so its sentinels must come through both calls.
    EXPECT_EQ(Globals::olnum(0), 11.0);
    EXPECT_EQ(Globals::olden(0), 13.0);
  }
}

// ---- z-plane closed loop ----------------------------------------------------

struct ZLoopCase {
  const char* name;
  std::vector<cplx> poles, zeros;
  double feedback, k;
  // The closed-loop polynomials are written back into olnum and olden, constant first.
  std::vector<double> num, den;  // olnum(1..), olden(1..)
};

class ZClosedLoop : public ResponseTest {};

TEST_F(ZClosedLoop, NumeratorIsKTimesNAndDenominatorDPlusOrMinusKN) {
  // With zero -1, K = 2 and negative feedback: (z - 0.5)(z - 0.2) + 2(z + 1) = z^2 + 1.3z + 2.1,
  // which is {2.1, 1.3, 1}.
  const ZLoopCase cases[] = {
      {"K = 0", {{0.5, 0}, {0.2, 0}}, {{-1, 0}}, -1, 0.0, {0, 0, 0}, {0.1, -0.7, 1}},
      {"pole 0.5 negative", {{0.5, 0}}, {}, -1, 0.3, {0.3, 0}, {-0.2, 1, 0}},
      {"pole 0.5 positive", {{0.5, 0}}, {}, +1, 0.3, {0.3, 0}, {-0.8, 1, 0}},
      {"two delay poles", {{0.5, 0}, {0, 0}, {0, 0}}, {}, -1, 0.1, {0.1, 0}, {0.1, 0, -0.5, 1, 0}},
      {"zero -1 negative", {{0.5, 0}, {0.2, 0}}, {{-1, 0}}, -1, 2.0, {2, 2, 0}, {2.1, 1.3, 1, 0}},
      {"zero -1 positive", {{0.5, 0}, {0.2, 0}}, {{-1, 0}}, +1, 2.0, {2, 2, 0}, {-1.9, -2.7, 1, 0}},
  };
  for (const ZLoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    System(c.poles, c.zeros, c.feedback, -1.0);
    Globals::k = c.k;
    w2::TRANSIENT08_ZCOMPCLTF();
    ExpectNear(Entries(Globals::olnum, 1, static_cast<int>(c.num.size())), c.num, 1e-12);
    ExpectNear(Entries(Globals::olden, 1, static_cast<int>(c.den.size())), c.den, 1e-12);
  }
}

TEST_F(ZClosedLoop, ASecondGainReplacesTheFirstWholly) {
  System({{0.5, 0}}, {}, -1, -1.0);
  Globals::k = 0.7;
  w2::TRANSIENT08_ZCOMPCLTF();
  Globals::k = 0.3;
  w2::TRANSIENT08_ZCOMPCLTF();
  ExpectNear(Entries(Globals::olnum, 1, 3), {0.3, 0, 0}, 1e-12);
  ExpectNear(Entries(Globals::olden, 1, 3), {-0.2, 1, 0}, 1e-12);
}

// (z - 0.5) - (z + 0.5) = -1: the z terms cancel exactly, so olden(2) is exactly 0 and the
// constant is -1.
TEST_F(ZClosedLoop, AsManyZerosAsPolesAtUnitPositiveGainPassesTheZeroLeaderOn) {
  System({{0.5, 0}}, {{-0.5, 0}}, +1, -1.0);
  Globals::k = 1.0;
  w2::TRANSIENT08_ZCOMPCLTF();
  EXPECT_EQ(Globals::olden(2), 0.0);
  EXPECT_EQ(Globals::olden(1), -1.0);
}

}  // namespace
