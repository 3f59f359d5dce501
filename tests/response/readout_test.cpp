// The read-outs of a shown response plot on the 424 x 404 canvas of the
// drawing set-up: values snap to the grid lines within 2 pixels and follow
// the pointer linearly between them.
#include <cmath>

#include "ResponseDrawFixture.h"
#include "platform/NumberText.h"

namespace {

class Readouts : public ResponseDrawTest {
 protected:
  void SetUp() override {
    ResponseDrawTest::SetUp();
    Globals::timebase = 9;
    Globals::hiampbase = 2;
    Globals::loampbase = 0.5;
    w2::TRANSIENT02_DRAWRASTEROFFSCR();  // the geometry of the canvas
  }
  static double Time(const QString& t) { return plat::Val(t.left(7)); }
  static double Value(const QString& t) { return plat::Val(t.mid(11)); }
};

}  // namespace

TEST_F(Readouts, TransientValuesSnapToTheGrid) {
  using namespace Globals;
  const int midY = (plotT + hiplotB) / 2;
  EXPECT_EQ(Time(w2::TransientReadoutText(plotL, midY)), 0.0);
  EXPECT_EQ(Time(w2::TransientReadoutText(plotR, midY)), timebase);
  const int tenth = static_cast<int>(std::ceil(plotL + plotwidth / 10.0)) - 1;
  EXPECT_NEAR(Time(w2::TransientReadoutText(tenth, midY)), timebase / 10, 1e-9);
  EXPECT_EQ(w2::PaneReadout(plotT, plotT, hiplotB, hiplotheight, 10, hiampbase), hiampbase);
  EXPECT_EQ(Value(w2::TransientReadoutText(plotL + 7, plotT)), hiampbase);
  ASSERT_GT(loplotT - hiplotB, 1);
  EXPECT_EQ(Value(w2::TransientReadoutText(plotL + 7, hiplotB + 1)), 0.0);
  EXPECT_EQ(Value(w2::TransientReadoutText(plotL + 7, plotB)), -loampbase);
  EXPECT_EQ(w2::PaneReadout(loplotT, loplotT, plotB, loplotheight, 12, 180.0), 180.0);
}

TEST_F(Readouts, BetweenGridLinesValuesFollowThePointer) {
  // A pane from row 100 to row 200 with ten intervals of 10 rows and
  // half-scale 5: row 125 lies 5 rows from the lines at 120 and 130, a
  // quarter of the pane above its centre, and reads 2.5; row 121 lies
  // within 2 rows of the line at 120 and reads that line's 3; row 178 is 2
  // rows from the line at 180 and reads -2.8, row 179 reads the line's -3.
  EXPECT_DOUBLE_EQ(w2::PaneReadout(125, 100, 200, 100, 10, 5.0), 2.5);
  EXPECT_DOUBLE_EQ(w2::PaneReadout(121, 100, 200, 100, 10, 5.0), 3.0);
  EXPECT_DOUBLE_EQ(w2::PaneReadout(178, 100, 200, 100, 10, 5.0), -2.8);
  EXPECT_DOUBLE_EQ(w2::PaneReadout(179, 100, 200, 100, 10, 5.0), -3.0);
  EXPECT_DOUBLE_EQ(w2::PaneReadout(200, 100, 200, 100, 10, 5.0), -5.0);
}

TEST_F(Readouts, FrequencyAxisRunsOverItsDecades) {
  using namespace Globals;
  minfrequency = 1;
  numdecades = 2;
  numdecibels = 40;
  const int midY = (plotT + hiplotB) / 2;
  auto freq = [](const QString& t) { return plat::Val(t.left(6)); };
  auto level = [](const QString& t) { return plat::Val(t.mid(10)); };
  EXPECT_EQ(freq(w2::FrequencyReadoutText(plotL, midY)), 1.0);
  EXPECT_EQ(freq(w2::FrequencyReadoutText(plotR, midY)), 100.0);
  // Half-way along two decades lies 10 Hz.
  EXPECT_NEAR(freq(w2::FrequencyReadoutText(plotL + plotwidth / 2, midY)), 10.0, 1e-9);
  EXPECT_EQ(level(w2::FrequencyReadoutText(plotL + 7, plotT)), 40.0);
  EXPECT_EQ(level(w2::FrequencyReadoutText(plotL + 7, loplotT)), 180.0);
  EXPECT_EQ(level(w2::FrequencyReadoutText(plotL + 7, plotB)), -180.0);
}
