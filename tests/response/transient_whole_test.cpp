// A whole transient plot from known responses, and its rebuild when the
// plot window is resized.
#include <cmath>
#include <cstring>

#include "PlotWindowFixture.h"
#include "ResponseDrawFixture.h"

namespace {

// The loop with poles at 0 and -2 closed at K = 4: 4 / (s^2 + 2s + 4), a
// natural frequency of 2 rad/s and damping 0.5. Its step response peaks at
// 1 + exp(-pi/sqrt(3)) = 1.1630 at t = pi/sqrt(3) = 1.81 s and settles at 1.
double StepAt(double t) {
  const double w = std::sqrt(3.0);
  return 1 - std::exp(-t) * (std::cos(w * t) + std::sin(w * t) / w);
}
double ImpulseAt(double t) {
  const double w = std::sqrt(3.0);
  return 4 / w * std::exp(-t) * std::sin(w * t);
}

// The stored state of that plot: one trace sampled every 7e-4 s up to the
// first time beyond the time base of 7 s, both half-scales 2.
void PrepareSecondOrderPlot() {
  using namespace Globals;
  timebase = 7;
  timestep = 7e-4;
  hiampbase = loampbase = 2;
  tracecounter = 1;
  tracegain(1) = 4;
  std::vector<double> t;
  for (int n = 0; n == 0 || t.back() <= timebase; ++n) t.push_back(n * timestep);
  const int last = static_cast<int>(t.size());
  timearray1.Redim(last);
  trace1step_mag.Redim(last);
  trace1imp_phs.Redim(last);
  for (int j = 1; j <= last; ++j) {
    timearray1(j) = t[j - 1];
    trace1step_mag(j) = StepAt(t[j - 1]);
    trace1imp_phs(j) = ImpulseAt(t[j - 1]);
  }
}

using TransientWhole = ResponseDrawTest;

TEST_F(TransientWhole, SecondOrderStepAndImpulse) {
  PrepareSecondOrderPlot();
  w2::TRANSIENT02_DRAWRASTEROFFSCR();
  w2::TRANSIENT07_SDRAWTRACESOFFSCR();
  w2::TRANSIENT12_DRAWSCALESOFFSCR();
  w2::TRANSIENT13_BLIT();
  const QImage canvas = CanvasArea();
  // The overshoot: 94 - (1.1630 / 2 * 172) / 2 = 43.99, column 43 + 1.81/7 * 374.
  int top = 1000;
  for (const auto& [x, y] : PixelsOf(canvas, QRect(43, 8, 375, 173), kBlue)) top = std::min(top, y);
  EXPECT_EQ(top, 43);
  for (const auto& [x, y] : PixelsOf(canvas, QRect(43, 43, 375, 1), kBlue)) {
    EXPECT_GE(x, 138);
    EXPECT_LE(x, 141);
  }
  EXPECT_FALSE(PixelsOf(canvas, QRect(138, 43, 4, 1), kBlue).empty());
  EXPECT_EQ(At(canvas, 410, 51), kBlue);  // settled at 1
  // The impulse peaks at 4/sqrt(3) exp(-pi/(3 sqrt(3))) sin(pi/3) = 1.0925,
  // on row 284 - (1.0925 / 2 * 172) / 2 = 237.02.
  int lowTop = 1000;
  for (const auto& [x, y] : PixelsOf(canvas, QRect(43, 198, 375, 173), kBlue)) lowTop = std::min(lowTop, y);
  EXPECT_EQ(lowTop, 237);
  EXPECT_EQ(Globals::gainrecord(1), "4.000E+0");
  EXPECT_TRUE(Globals::transient_exist);
}

using TransientResize = PlotWindowTest;

TEST_F(TransientResize, RebuildsAtTheNewSizeWithoutRecomputing) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  PrepareSecondOrderPlot();
  Globals::transient_exist = true;
  Globals::locus_exist = false;
  const auto step = Globals::trace1step_mag, imp = Globals::trace1imp_phs, times = Globals::timearray1;
  Counts& c = CountSteps();

  UserResize(p, 640, 440);
  const QImage canvas = CanvasImage(p);
  ASSERT_EQ(canvas.width(), 464);
  ASSERT_EQ(canvas.height(), 424);
  EXPECT_EQ(c.main, 0);
  EXPECT_EQ(c.maininvis, 1);
  EXPECT_EQ(c.transient, 1);
  EXPECT_TRUE(Globals::transient_exist);
  EXPECT_FALSE(Globals::locus_exist);

  // plotwidth 414: vertical lines at 43 + Round(i * 41.4), 84 and 126 first.
  EXPECT_EQ(Globals::plotwidth, 414);
  EXPECT_EQ(canvas.pixelColor(84, 30), kGridGrey);
  EXPECT_EQ(canvas.pixelColor(126, 30), kGridGrey);
  // Settled at 1 near the right end: row 99 - 182/4 = 53.5, truncated.
  EXPECT_EQ(canvas.pixelColor(450, 53), kBlue);
  EXPECT_FALSE(AllOf(canvas.copy(43, 8, 415, 183), kBlue).empty());

  // Nothing was recomputed.
  EXPECT_EQ(Globals::timebase, 7);
  EXPECT_EQ(Globals::hiampbase, 2);
  EXPECT_EQ(Globals::loampbase, 2);
  ASSERT_EQ(Globals::trace1step_mag.Ubound(), step.Ubound());
  for (int j = 0; j <= step.Ubound(); ++j) {
    ASSERT_EQ(std::memcmp(&Globals::trace1step_mag(j), &step(j), sizeof(double)), 0);
    ASSERT_EQ(std::memcmp(&Globals::trace1imp_phs(j), &imp(j), sizeof(double)), 0);
    ASSERT_EQ(std::memcmp(&Globals::timearray1(j), &times(j), sizeof(double)), 0);
  }
}

}  // namespace
