// The transient traces: the clipped polylines of continuous systems, the
// staircases of sampled-data systems, and what both make of degenerate
// samples. On the 424 x 404 canvas the upper pane spans rows 8..180 with its
// middle on 94, the lower pane rows 198..370 with its middle on 284, and
// the time axis columns 43..417.
#include <cmath>
#include <limits>

#include "ResponseDrawFixture.h"
#include "platform/Convert.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// With A = 2 and a time base of 10 s a value v lies on row 94 - 43 v (upper
// pane; 190 rows lower in the lower pane) and a time t on column 43 + 37.4 t.
const double kT240 = 197 / 37.4;  // the time of column 240

class TransientTraces : public ResponseDrawTest {
 protected:
  void SetUp() override {
    ResponseDrawTest::SetUp();
    Globals::hiampbase = Globals::loampbase = 2;
    Globals::timebase = 10;
    Globals::tracecounter = 1;
    w2::TRANSIENT02_DRAWRASTEROFFSCR();
  }
  // The rectangles of the two panes, outlines and stubs included.
  static bool InPanes(int x, int y) { return x >= 43 && x <= 417 && ((y >= 8 && y <= 180) || (y >= 198 && y <= 370)); }
};

struct WalkCase {
  const char* name;
  std::vector<TimedSample> samples;
  std::vector<Seg> upper;  // the segments expected in the upper pane
};

// Each case runs the same samples through both passes: the lower pane shows
// the upper pane's segments 190 rows lower.
TEST_F(TransientTraces, WalkClipsEachSegmentToItsPane) {
  const WalkCase cases[] = {
      {"a: inside to inside", {{0, 0}, {5, 1}, {10, -1}}, {{43, 94, 43, 94}, {43, 94, 230, 51}, {230, 51, 417, 137}}},
      {"b: leaves through the top", {{0, 0}, {5, 1}, {kT240, 3}}, {{43, 94, 43, 94}, {43, 94, 230, 51}, {230, 51, 235, 8}}},
      // 43 + (86/129) 187 = 167.67; 230 + (43/86) 187 = 323.5
      {"c: comes back through the top", {{0, 0}, {5, 3}, {10, 1}}, {{43, 94, 43, 94}, {43, 94, 167, 8}, {323, 8, 417, 51}}},
      {"d: leaves through the bottom", {{0, 0}, {5, -3}}, {{43, 94, 43, 94}, {43, 94, 167, 180}}},
      {"e: comes back through the bottom", {{0, 0}, {5, -3}, {10, -1}},
       {{43, 94, 43, 94}, {43, 94, 167, 180}, {323, 180, 417, 137}}},
      // 230 + (43/258) 187 = 261.17; 230 + (215/258) 187 = 385.83
      {"f: from above to below", {{0, 0}, {5, 3}, {10, -3}}, {{43, 94, 43, 94}, {43, 94, 167, 8}, {261, 8, 385, 180}}},
      {"g: from below to above", {{0, 0}, {5, -3}, {10, 3}}, {{43, 94, 43, 94}, {43, 94, 167, 180}, {261, 180, 385, 8}}},
      {"both above", {{0, 0}, {5, 3}, {10, 4}}, {{43, 94, 43, 94}, {43, 94, 167, 8}}},
      {"both below", {{0, 0}, {5, -3}, {10, -4}}, {{43, 94, 43, 94}, {43, 94, 167, 180}}},
      {"from the top row to below", {{0, 0}, {5, 2}, {10, -3}}, {{43, 94, 43, 94}, {43, 94, 230, 8}}},
      {"from above to the bottom row", {{0, 0}, {5, 3}, {10, -2}}, {{43, 94, 43, 94}, {43, 94, 167, 8}}},
      {"first segment vertical on the left edge", {{0, 1}, {5, 1}}, {{43, 94, 43, 51}, {43, 51, 230, 51}}},
      // Time 15 lies on column 604; the cut brings it back to 417 at row
      // 51 + 187 * 86 / 374 = 94, and the samples after it are not visited.
      {"a time beyond the time base ends the trace", {{0, 0}, {5, 1}, {15, -1}, {20, 1}, {25, 3}},
       {{43, 94, 43, 94}, {43, 94, 230, 51}, {230, 51, 417, 94}}},
      {"a sample exactly at the time base is the last", {{0, 0}, {10, -2}, {12, 1}}, {{43, 94, 43, 94}, {43, 94, 417, 180}}},
  };
  for (const WalkCase& c : cases) {
    w2::TRANSIENT02_DRAWRASTEROFFSCR();
    STrace(1, c.samples, c.samples);
    w2::TRANSIENT07_SDRAWTRACESOFFSCR();
    const PixelSet want = Union(LinePixels(c.upper), LinePixels(c.upper, 190));
    EXPECT_EQ(AllOf(Pic3(), kBlue), want) << c.name;
  }
}

TEST_F(TransientTraces, ImpulsePassStartsOnItsOwnMiddle) {
  STrace(1, {}, {{0, 0}, {5, 1}, {kT240, 3}});
  w2::TRANSIENT07_SDRAWTRACESOFFSCR();
  EXPECT_EQ(AllOf(Pic3(), kBlue), LinePixels({{43, 284, 43, 284}, {43, 284, 230, 241}, {230, 241, 235, 198}}));
}

// Trace 1 rises, trace 2 falls, trace 3 is a single point on the middle and
// trace 4 a level that crosses the others, in both panes.
TEST_F(TransientTraces, LaterTracesLieOverEarlierOnes) {
  Globals::tracecounter = 4;
  STrace(1, {{0, 0}, {10, 1}}, {{0, 0}, {10, 1}});
  STrace(2, {{0, 0}, {10, -1}}, {{0, 0}, {10, -1}});
  STrace(3, {{0, 0}}, {{0, 0}});
  STrace(4, {{0, 0.5}, {10, 0.5}}, {{0, 0.5}, {10, 0.5}});
  w2::TRANSIENT07_SDRAWTRACESOFFSCR();
  const QImage& p = Pic3();
  for (int dy : {0, 190}) {
    // Trace 4 rises on column 43 to row 72.5 and runs along row 72: grey
    // over everything it meets, the start point included.
    for (const auto& [x, y] : LinePixels({{43, 94, 43, 72}, {43, 72, 417, 72}}, dy))
      EXPECT_EQ(At(p, x, y), kGrey) << x << "," << y;
    // Red over blue where traces 1 and 2 share pixels (off trace 4).
    const PixelSet rising = LinePixels({{43, 94, 417, 51}}, dy);
    const PixelSet falling = LinePixels({{43, 94, 417, 137}}, dy);
    int shared = 0;
    for (const auto& px : rising)
      if (falling.count(px) && px.first > 43) {
        EXPECT_EQ(At(p, px.first, px.second), kRed);
        ++shared;
      }
    EXPECT_GT(shared, 0);
    EXPECT_EQ(At(p, 417, 51 + dy), kBlue);
    EXPECT_EQ(At(p, 417, 137 + dy), kRed);
  }
}

// Only a staircase can reach the other pane's edge: the step trace of trace 2
// runs along row 198 (loplotT), which the impulse riser of trace 1 crosses.
TEST_F(TransientTraces, EveryStepTraceIsDrawnBeforeAnyImpulseTrace) {
  Globals::inp(0, 2) = -1;
  Globals::timebase = 5;
  Globals::timestep = 1;
  Globals::tracecounter = 2;
  Fill(Step(1), {0, 0, 0, 0});
  Fill(Impulse(1), {0, 0, 100, 100});  // riser on column 192 from row 284 up to 180
  Fill(Step(2), {0, -100, -100, -100});  // level on row 198 from column 117 to 267
  Fill(Impulse(2), {0, 0, 0, 0});
  w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
  EXPECT_EQ(At(Pic3(), 150, 198), kRed);
  EXPECT_EQ(At(Pic3(), 192, 198), kBlue);
  EXPECT_EQ(At(Pic3(), 192, 190), kBlue);
}

TEST_F(TransientTraces, SamplesBeyondTheLastSampleOfTheTimeArrayAreNotRead) {
  STrace(1, {{0, 0}, {5, 1}}, {{0, 0}, {5, 1}});
  Fill(Step(1), {0, 1, -1, 1});  // two samples more than there are times
  w2::TRANSIENT07_SDRAWTRACESOFFSCR();
  EXPECT_EQ(AllOf(Pic3(), kBlue), Union(LinePixels({{43, 94, 43, 94}, {43, 94, 230, 51}}),
                                        LinePixels({{43, 94, 43, 94}, {43, 94, 230, 51}}, 190)));
}

// ---- degenerate samples -------------------------------------------------------

TEST_F(TransientTraces, ZeroHalfScaleDrawsAZeroTraceOnTheMiddleInBothPlanes) {
  Globals::hiampbase = Globals::loampbase = 0;
  std::vector<TimedSample> zeros;
  for (int k = 0; k <= 10; ++k) zeros.push_back({double(k), 0});
  for (double plane : {1.0, -1.0}) {
    w2::TRANSIENT02_DRAWRASTEROFFSCR();
    STrace(1, zeros, zeros);
    Globals::timestep = 1;
    if (plane == 1) w2::TRANSIENT07_SDRAWTRACESOFFSCR();
    else w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
    PixelSet want = LinePixels({{43, 94, 417, 94}, {43, 284, 417, 284}});
    if (plane == -1)  // the staircase's dots, all on the middle rows
      for (int k = 0; k <= 10; ++k) {
        const int x = plat::ToInt32(43 + (k / 10.0) * 374);
        want = Union(want, Union(DotPixels(x - 2, 92), DotPixels(x - 2, 282)));
      }
    EXPECT_EQ(AllOf(Pic3(), kBlue), want) << "plane " << plane;
  }
}

TEST_F(TransientTraces, ZeroHalfScalePutsAnyOtherValueJustBeyondTheEdge) {
  Globals::hiampbase = Globals::loampbase = 0;
  // +0.5 lies on row 7, one above the pane: the walk cuts at row 8, at
  // x = 43 + (86/87) 187 = 227.85; -0.5 lies one row below the lower pane.
  STrace(1, {{0, 0}, {5, 0.5}}, {{0, 0}, {5, -0.5}});
  w2::TRANSIENT07_SDRAWTRACESOFFSCR();
  EXPECT_EQ(AllOf(Pic3(), kBlue), LinePixels({{43, 94, 43, 94}, {43, 94, 227, 8}, {43, 284, 43, 284}, {43, 284, 227, 370}}));
}

TEST_F(TransientTraces, NonFiniteSamplesStayInsideThePanes) {
  const std::vector<double> values = {1, 1e300, kInf, -kInf, kNaN, 1, -1e300, kNaN, -kInf, kInf, 1};
  std::vector<TimedSample> s;
  for (size_t k = 0; k < values.size(); ++k) s.push_back({double(k), values[k]});
  STrace(1, s, s);
  w2::TRANSIENT07_SDRAWTRACESOFFSCR();
  const PixelSet blue = AllOf(Pic3(), kBlue);
  EXPECT_FALSE(blue.empty());
  for (const auto& [x, y] : blue) {
    EXPECT_TRUE(InPanes(x, y)) << x << "," << y;
    EXPECT_NE(x, 0);
    EXPECT_NE(y, 0);
  }
}

TEST_F(TransientTraces, ZPlaneNaNSampleHasNoLinesInOrOut) {
  Globals::inp(0, 2) = -1;
  Globals::timebase = 5;
  Globals::timestep = 1;
  Fill(Step(1), {1, kNaN, 1, 1, 1, 1});
  Fill(Impulse(1), {1, kNaN, 1, 1, 1, 1});
  w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
  const QImage& p = Pic3();
  // Samples 0 and 2 lie on columns 43 and 192 at row 51; sample 0's level
  // is held up to column 117, where the NaN sample stands. Its riser, its
  // level and the riser out of it are missing.
  for (int y = 0; y <= 7; ++y)
    for (int x = 0; x < 427; ++x) ASSERT_NE(At(p, x, y), kBlue) << x << "," << y;
  EXPECT_EQ(At(p, 117, 51), kBlue);
  EXPECT_EQ(At(p, 117, 241), kBlue);
  for (int x = 118; x <= 189; ++x) {
    EXPECT_NE(At(p, x, 51), kBlue) << x;
    EXPECT_NE(At(p, x, 241), kBlue) << x;
  }
  for (int y = 0; y < 407; ++y) {
    if (y != 51 && y != 241) {
      EXPECT_NE(At(p, 117, y), kBlue) << y;  // no riser into the NaN
    }
  }
  EXPECT_EQ(At(p, 192, 51), kBlue);   // sample 2's dot
  EXPECT_EQ(At(p, 230, 51), kBlue);   // its level towards sample 3
  for (int y = 0; y < 407; ++y) EXPECT_NE(At(p, 0, y), kBlue);
}

TEST_F(TransientTraces, ScalesLeaveNothingOfAnyTraceOutsideThePanes) {
  const std::vector<double> values = {1, 1e300, kInf, -kInf, kNaN, 1, -1e300, 3, -3, 1};
  std::vector<TimedSample> s;
  std::vector<double> z;
  for (size_t k = 0; k < values.size(); ++k) {
    s.push_back({double(k) * 1.2, values[k]});  // the last ones pass the time base
    z.push_back(values[k]);
  }
  Globals::timestep = 1;
  auto run = [&](bool traces, double plane) {
    Globals::tracecounter = traces ? 2 : 0;
    Globals::inp(0, 2) = plane;
    w2::TRANSIENT02_DRAWRASTEROFFSCR();
    if (plane == 1) {
      STrace(1, s, s);
      STrace(2, s, s);
      w2::TRANSIENT07_SDRAWTRACESOFFSCR();
    } else {
      Fill(Step(1), z);
      Fill(Impulse(1), z);
      Fill(Step(2), z);
      Fill(Impulse(2), z);
      w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
    }
    // Traces drawn into the margins and the gap before the scales.
    w2::TRANSIENT12_DRAWSCALESOFFSCR();
    return Pic3().copy();
  };
  auto interior = [](int x, int y) { return x >= 44 && x <= 415 && ((y >= 9 && y <= 178) || (y >= 199 && y <= 368)); };
  for (double plane : {1.0, -1.0}) {
    const QImage empty = run(false, plane);
    const QImage drawn = run(true, plane);
    int differing = 0;
    for (int y = 0; y < 404; ++y)
      for (int x = 0; x < 424; ++x)
        if (!interior(x, y) && empty.pixelColor(x, y) != drawn.pixelColor(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "plane " << plane;
    EXPECT_FALSE(AllOf(drawn, kRed).empty());
  }
}

TEST_F(TransientTraces, NoTracesOrEmptyTracesDrawNothing) {
  const QImage before = Pic3().copy();
  Globals::tracecounter = 0;
  STrace(1, {{0, 1}, {5, 1}}, {{0, 1}, {5, 1}});
  w2::TRANSIENT07_SDRAWTRACESOFFSCR();
  w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
  EXPECT_EQ(Pic3(), before);

  // Trace 1 has no samples; trace 2 still starts at its pane's middle.
  Globals::tracecounter = 2;
  Globals::timestep = 1;
  Step(1).Redim(0);
  Impulse(1).Redim(0);
  TimeArray(1).Redim(0);
  STrace(2, {{0, 0}, {5, 1}}, {{0, 0}, {5, 1}});
  w2::TRANSIENT07_SDRAWTRACESOFFSCR();
  EXPECT_TRUE(AllOf(Pic3(), kBlue).empty());
  EXPECT_EQ(AllOf(Pic3(), kRed), Union(LinePixels({{43, 94, 43, 94}, {43, 94, 230, 51}}),
                                       LinePixels({{43, 94, 43, 94}, {43, 94, 230, 51}}, 190)));
  w2::TRANSIENT02_DRAWRASTEROFFSCR();
  Globals::timebase = 5;
  w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
  EXPECT_TRUE(AllOf(Pic3(), kBlue).empty());
  EXPECT_EQ(At(Pic3(), 43, 94), kRed);
}

// ---- z-plane staircases ----------------------------------------------------------

class ZPlaneTraces : public TransientTraces {
 protected:
  void SetUp() override {
    TransientTraces::SetUp();
    Globals::inp(0, 2) = -1;
    Globals::timebase = 5;
    Globals::timestep = 1;
    Globals::hiampbase = Globals::loampbase = 0.7;  // 7 E-1 of the round values
  }
};

TEST_F(ZPlaneTraces, StaircaseHoldsEachLevelUpToTheNextSample) {
  Fill(Step(1), {0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
  Impulse(1).Redim(0);
  w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
  // Columns Int(43 + k 374/5): 43, 117, 192, 267, 342, 417; 0.5 lies on row
  // Int(94 - (0.5/0.7) 86) = Int(32.57) = 32. Samples beyond the time base
  // (the 7th and 8th) are not drawn.
  const int xs[] = {43, 117, 192, 267, 342, 417};
  PixelSet want = Union(DotPixels(41, 92), LinePixels({{43, 94, 117, 94}, {117, 94, 117, 32}}));
  for (int k = 1; k <= 5; ++k) want = Union(want, DotPixels(xs[k] - 2, 30));
  for (int k = 2; k <= 5; ++k) want = Union(want, LinePixels({{xs[k - 1], 32, xs[k], 32}}));
  EXPECT_EQ(AllOf(Pic3(), kBlue), want);
}

TEST_F(ZPlaneTraces, SampleOnTheEdgeGetsLinesButNoDot) {
  Fill(Step(1), {0.7, -0.7});
  Fill(Impulse(1), {0.7, -0.7});
  Globals::timebase = 1;
  w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
  // Risers on column 43 to row 8 and on column 417 down to row 180, no dot.
  EXPECT_EQ(AllOf(Pic3(), kBlue), LinePixels({{43, 94, 43, 94}, {43, 94, 43, 8}, {43, 8, 417, 8}, {417, 8, 417, 180},
                                             {43, 284, 43, 284}, {43, 284, 43, 198}, {43, 198, 417, 198}, {417, 198, 417, 370}}));
}

TEST_F(ZPlaneTraces, ThirtySamplePeriodsGiveThirtyOneColumns) {
  Globals::timebase = 30;
  std::vector<double> v;
  for (int k = 0; k <= 40; ++k) v.push_back(k % 2 ? 0.35 : -0.35);
  Fill(Step(1), v);
  Fill(Impulse(1), v);
  w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
  // 0.35 lies on row 94 - 43 = 51, -0.35 on row 137.
  for (int k = 0; k <= 30; ++k) {
    const int x = static_cast<int>(43 + k * 374 / 30.0);
    const int y = k % 2 ? 51 : 137;
    EXPECT_EQ(DotPixels(x - 2, y - 2).size(), 21u);
    for (const auto& px : DotPixels(x - 2, y - 2)) EXPECT_EQ(At(Pic3(), px.first, px.second), kBlue) << "sample " << k;
  }
  // The 31st sample is the last (of the last impulse trace): the next one
  // would stand at time 31.
  EXPECT_EQ(Globals::time, 31);
  for (int y = 0; y < 407; ++y)
    for (int x = 420; x < 427; ++x) EXPECT_NE(At(Pic3(), x, y), kBlue);
}

TEST_F(ZPlaneTraces, TimeBaseBelowTheTimeStepDrawsOnlyTheFirstSample) {
  Globals::timebase = 0.5;
  Fill(Step(1), {0, 0.5, 0.5});
  Fill(Impulse(1), {0, 0.5, 0.5});
  w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
  EXPECT_EQ(AllOf(Pic3(), kBlue), Union(DotPixels(41, 92), DotPixels(41, 282)));
}

TEST_F(ZPlaneTraces, RowsNeverEnterTheOtherPane) {
  Fill(Step(1), {0, -100, -100});
  Fill(Impulse(1), {0, 100, 100});
  w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
  // The step riser stops on loplotT (198), the impulse riser on hiplotB (180).
  EXPECT_EQ(AllOf(Pic3(), kBlue),
            Union(Union(DotPixels(41, 92), DotPixels(41, 282)),
                  LinePixels({{43, 94, 117, 94}, {117, 94, 117, 198}, {117, 198, 192, 198}, {192, 198, 192, 198},
                              {43, 284, 117, 284}, {117, 284, 117, 180}, {117, 180, 192, 180}, {192, 180, 192, 180}})));
}

}  // namespace
