// Pole and zero tables: coincident pairs removed from the input record,
// kinds, multiplicities and ranks.
#include <cmath>

#include "LocusFixture.h"

TEST_F(LocusTest, CoincidentPairsAreRemovedLowestIndicesFirst) {
  // Prepare never resets this counter; it adds one per removed pole-zero pair, so the single
  // removal here takes it from 5 to 6.
  Globals::pzcancellationcounter = 5;  // never reset here
  Input({-1, -2, -1}, {-1}, -10, 10, -10, 10);
  // inpo is set apart from the record and checked again below: the removal changes inp only.
  Globals::inpo(1, 0) = 42;
  Prepare();
  // The zero -1 cancels the pole -1 at index 1, the lowest, so -2 and the later -1 remain in that
  // order.
  EXPECT_EQ(Globals::n, 2);
  EXPECT_EQ(Globals::m, 0);
  EXPECT_EQ(Globals::pzcancellationcounter, 6);
  EXPECT_EQ(Globals::b(1, 1), -2);
  EXPECT_EQ(Globals::b(2, 1), -1);
  // Row 0 of the record holds the pole count, now 2, and row 1 starts with the real part of the
  // first remaining pole.
  EXPECT_EQ(Globals::inp(0, 0), 2);  // the record itself is reduced
  EXPECT_EQ(Globals::inp(1, 0), -2);
  EXPECT_EQ(Globals::poletype(1), "realsimple");
  EXPECT_EQ(Globals::poletype(2), "realsimple");
  EXPECT_EQ(Globals::inpo(1, 0), 42);
  // Plotting the same record again removes nothing more.
  Prepare();
  EXPECT_EQ(Globals::pzcancellationcounter, 6);
  EXPECT_EQ(Globals::n, 2);
}

TEST_F(LocusTest, RemovalTable) {
  struct Case {
    std::vector<cplx> poles, zeros;
    int n, m, removed;
  } cases[] = {
      {{-2, -2}, {-2}, 1, 0, 1},
      {{{-1, 1}, {-1, -1}, -3}, {{-1, -1}, {-1, 1}}, 1, 0, 2},
      {{{-1, -0.0}}, {{-1, 0}}, 0, 0, 1},  // -0 equals 0
      {{std::nextafter(-1.0, 0.0)}, {-1}, 1, 1, 0},
      {{{-1, std::nextafter(1.0, 2.0)}}, {{-1, 1}}, 1, 1, 0},
      {{}, {-1}, 0, 1, 0},
      {{-1}, {}, 1, 0, 0},
  };
  // Reset for each case, since Prepare only adds to the count.
  for (const auto& c : cases) {
    Globals::pzcancellationcounter = 0;
    Input(c.poles, c.zeros, -10, 10, -10, 10);
    Prepare();
    EXPECT_EQ(Globals::n, c.n);
    EXPECT_EQ(Globals::m, c.m);
    EXPECT_EQ(Globals::pzcancellationcounter, c.removed);
  }
  // The survivor of a double pole at -2 with one zero there.
  Input({-2, -2}, {-2}, -10, 10, -10, 10);
  Prepare();
  EXPECT_EQ(Globals::poletype(1), "realsimple");
  EXPECT_EQ(Globals::cp(1), 1);
  EXPECT_EQ(Globals::dp(1), 1);
}

TEST_F(LocusTest, KindsMultiplicitiesAndRanks) {
  // Poles 0, -3 and three copies of 1+2j; zeros 4 with imaginary part -0, which counts as real,
  // and a double 5.
  Input({0, {1, 2}, -3, {1, 2}, {1, 2}}, {{4, -0.0}, 5, 5}, -10, 10, -10, 10);
  Prepare();
  const char* kinds[] = {"", "realsimple", "complexmultiple", "realsimple", "complexmultiple",
                         "complexmultiple"};
  // Index 0 pads the arrays so they line up with the 1-based tables.
  const int cp[] = {0, 1, 3, 1, 3, 3};
  const int dp[] = {0, 1, 1, 1, 2, 3};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(Globals::poletype(i), kinds[i]) << i;
    EXPECT_EQ(Globals::cp(i), cp[i]) << i;
    EXPECT_EQ(Globals::dp(i), dp[i]) << i;
  }
  EXPECT_EQ(Globals::zerotype(1), "realsimple");
  EXPECT_EQ(Globals::zerotype(2), "realmultiple");
  EXPECT_EQ(Globals::cz(2), 2);
  EXPECT_EQ(Globals::cz(3), 2);
  // Entries past the five poles read 1.
  for (int i = 6; i <= 20; ++i) EXPECT_EQ(Globals::cp(i), 1);
  // Parts differing in the last bit are two simple poles.
  Input({-1, std::nextafter(-1.0, 0.0)}, {}, -10, 10, -10, 10);
  Prepare();
  EXPECT_EQ(Globals::cp(1), 1);
  EXPECT_EQ(Globals::cp(2), 1);
}

TEST_F(LocusTest, CountsOutsideTheTablesAreClamped) {
  Input({-1}, {}, -10, 10, -10, 10);
  // Pole and zero counts above 20, negative or NaN in the record must leave n within 0..20 and m
  // at most 20.
  for (double bad : {25.0, -3.0, std::nan("")}) {
    Globals::inp(0, 0) = bad;
    Globals::inp(0, 1) = bad;
    EXPECT_NO_THROW(Prepare()) << bad;
    EXPECT_GE(Globals::n, 0);
    EXPECT_LE(Globals::n, 20);
    EXPECT_LE(Globals::m, 20);
  }
}
