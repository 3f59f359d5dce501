// Whole plots traced by MAIN, read back from the pictures' red pixels and the
// registers, against textbook root loci.
#include <cmath>

#include "PlanePixel.h"
#include "LocusFixture.h"
#include "YieldHook.h"
#include "plot/PlaneMapping.h"
#include "plot/Raster.h"

namespace {


}  // namespace

// True when some red pixel lies within `r` pixels of the plane point.
static bool RedNear(const QImage& img, double s, double w, int r) {
  const QPoint p = PixelOf(s, w);
  for (int dx = -r; dx <= r; ++dx)
    for (int dy = -r; dy <= r; ++dy)
      if (img.pixelColor(p.x() + dx, p.y() + dy) == QColor(255, 0, 0)) return true;
  return false;
}

TEST_F(LocusTest, SinglePoleBranchesRunAlongTheRealAxis) {
  // -3..1 x -2..2: sx 105, sy 100, origin (318, 203); the pole -1 at column 213.
  Input({-1}, {}, -3, 1, -2, 2);
  w2::MAIN();
  for (const QImage* img : {&CanvasImage(), &Pic1(), &Pic2()})
    for (int x = 10; x <= 205; ++x) ASSERT_TRUE(IsRed(*img, x, 203)) << x;
  for (int x = 230; x <= 420; ++x) EXPECT_FALSE(IsRed(Pic1(), x, 203)) << x;
  // The left edge's sample at omega = 0 lies exactly on the locus: one entry
  // point, whose branch leaves at once and draws nothing.
  EXPECT_EQ(Globals::numcrossings, 1);
  EXPECT_EQ(Globals::b(2, 1), -3.0);
  EXPECT_EQ(Globals::startcounter, 3);
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_FALSE(Globals::transient_exist);
  EXPECT_FALSE(Globals::frequency_exist);

  Input({-1}, {}, -3, 1, -2, 2, 1.0, +1.0);  // positive feedback: to the right
  w2::MAIN();
  for (int x = 220; x <= 420; ++x) ASSERT_TRUE(IsRed(Pic1(), x, 203)) << x;
  for (int x = 10; x <= 200; ++x) EXPECT_FALSE(IsRed(Pic1(), x, 203)) << x;
}

TEST_F(LocusTest, BranchEndsAtAZero) {
  Input({-1}, {-2}, -3, 1, -2, 2);
  w2::MAIN();
  for (int x = 112; x <= 205; ++x) ASSERT_TRUE(IsRed(Pic1(), x, 203)) << x;
  for (int x = 10; x <= 100; ++x) ASSERT_FALSE(IsRed(Pic1(), x, 203)) << x;
  EXPECT_EQ(Globals::termzeroindex, 1);
}

TEST_F(LocusTest, ComplexPairGoesStraightUpAndDown) {
  Input({{-1, 1}, {-1, -1}}, {}, -3, 1, -2, 2);
  w2::MAIN();
  for (int y = 10; y <= 95; ++y) ASSERT_TRUE(IsRed(Pic1(), 213, y)) << y;
  for (int y = 311; y <= 395; ++y) ASSERT_TRUE(IsRed(Pic1(), 213, y)) << y;
  for (int y = 110; y <= 296; ++y) ASSERT_FALSE(IsRed(Pic1(), 213, y)) << y;
}

TEST_F(LocusTest, ComplexPairWithZeroFollowsTheCircleAndBreaksIn) {
  // |s + 2| = sqrt(2), break-in at -2 - sqrt(2) with K = 2 + 2 sqrt(2).
  Input({{-1, 1}, {-1, -1}}, {-2}, -3, 1, -2, 2);
  w2::MAIN();
  int redAbove = 0;
  for (int y = 4; y < 200; ++y)
    for (int x = 4; x < 423; ++x)
      if (IsRed(Pic1(), x, y)) {
        ++redAbove;
        ASSERT_NEAR(std::abs(PlaneOf(x, y) + 2.0), std::sqrt(2.0), 0.03) << x << "," << y;
      }
  EXPECT_GT(redAbove, 100);

  Input({{-1, 1}, {-1, -1}}, {-2}, -5, 1, -3, 3);
  w2::MAIN();
  EXPECT_NEAR(Globals::sigmabreak, -2 - std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(Globals::omegabreak, 0, 1e-9);
  EXPECT_NEAR(w2::GAIN(-2 - std::sqrt(2.0), 0), 2 + 2 * std::sqrt(2.0), 1e-9);
  EXPECT_EQ(Globals::missedbreakcounter, 0);
  // One branch goes on into the zero, one to the left frame.
  EXPECT_TRUE(RedNear(Pic1(), -2.5, 0, 0));
  EXPECT_TRUE(RedNear(Pic1(), -4.9, 0, 0));
}

TEST_F(LocusTest, BreakAwayBetweenTwoRealPoles) {
  Input({-1, -2}, {}, -3, 1, -2, 2);
  w2::MAIN();
  EXPECT_NEAR(Globals::sigmabreak, -1.5, 1e-9);
  EXPECT_NEAR(Globals::omegabreak, 0, 1e-9);
  EXPECT_EQ(Globals::missedbreakcounter, 0);
  EXPECT_EQ(Globals::startcounter, 3);
  EXPECT_EQ(Globals::numcrossings, 0);
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(Globals::breaklist(1, c), 0.0);  // recorded, then cancelled
  for (int y = 10; y <= 395; ++y) {
    if (y > 195 && y < 211) continue;
    ASSERT_TRUE(IsRed(Pic1(), 160, y) || IsRed(Pic1(), 161, y)) << y;
  }
  EXPECT_NEAR(w2::GAIN(-1.5, 0), 0.25, 1e-15);
}

TEST_F(LocusTest, ThreePolesBreakAndCrossTheImaginaryAxis) {
  // 1/(s(s+1)(s+2)): break at -1 + 1/sqrt(3) (root of 3s^2 + 6s + 2), K there
  // 2/(3 sqrt 3); crossing at +-j sqrt(2) with K = 6.
  Input({0, -1, -2}, {}, -4, 2, -3, 3);
  w2::MAIN();
  EXPECT_NEAR(Globals::sx, 70, 1e-12);
  EXPECT_NEAR(Globals::sigmabreak, -1 + 1 / std::sqrt(3.0), 1e-6);
  EXPECT_NEAR(w2::GAIN(Globals::sigmabreak, 0), 2 / (3 * std::sqrt(3.0)), 1e-6);
  EXPECT_NEAR(w2::GAIN(0, std::sqrt(2.0)), 6, 1e-12);
  // Column of the imaginary axis: 283; rows 108.7 and 297.3.
  auto redRowsNear = [&](double row) {
    for (int y = static_cast<int>(row) - 2; y <= static_cast<int>(row) + 3; ++y)
      if (IsRed(Pic1(), 283, y)) return true;
    return false;
  };
  EXPECT_TRUE(redRowsNear(203 - std::sqrt(2.0) * 400 / 6));
  EXPECT_TRUE(redRowsNear(203 + std::sqrt(2.0) * 400 / 6));
  EXPECT_EQ(Globals::missedbreakcounter, 0);
}

TEST_F(LocusTest, ZPlaneBranchesCrossTheUnitCircle) {
  // Poles 1 and 0.5: break at 0.75, then the vertical line Re z = 0.75 meets
  // |z| = 1 at 0.75 +- 0.66144j, where K = 0.5.
  Input({1, 0.5}, {}, -1.5, 1.5, -1.5, 1.5, -1.0);
  w2::MAIN();
  EXPECT_NEAR(Globals::sigmabreak, 0.75, 1e-9);
  const double w = std::sqrt(1 - 0.75 * 0.75);
  EXPECT_TRUE(RedNear(Pic1(), 0.75, w, 1));
  EXPECT_TRUE(RedNear(Pic1(), 0.75, -w, 1));
  EXPECT_NEAR(w2::GAIN(0.75, w), 0.5, 1e-12);
}

TEST_F(LocusTest, EntryPointsOnTheBorder) {
  // A pole right of the rectangle: its branch enters through the right edge,
  // snapped onto the real axis; the left-edge crossing heads out.
  Input({3}, {}, -2, 2, -1.99, 2.01);
  w2::MAIN();
  EXPECT_EQ(Globals::coordy, 204);
  ASSERT_EQ(Globals::numcrossings, 1);
  EXPECT_EQ(Globals::b(2, 1), 2.0);
  EXPECT_EQ(Globals::b(2, 2), 0.0);
  for (int x = 4; x <= 422; ++x) ASSERT_TRUE(IsRed(Pic1(), x, 204)) << x;

  // Bounds -2..2 both: samples lie exactly on the locus at both side edges.
  Input({3}, {}, -2, 2, -2, 2);
  w2::MAIN();
  ASSERT_EQ(Globals::numcrossings, 2);
  EXPECT_EQ(Globals::b(2, 1), -2.0);
  EXPECT_EQ(Globals::b(2, 2), 0.0);
  EXPECT_EQ(Globals::b(3, 1), 2.0);
  EXPECT_EQ(Globals::b(3, 2), 0.0);

  // No poles, zeros or delay: no search at all.
  Input({}, {}, -2, 2, -2, 2);
  Globals::b(1, 1) = 77;
  w2::MAIN();
  EXPECT_EQ(Globals::numcrossings, 0);
  EXPECT_EQ(Globals::b(1, 1), 77);
}

TEST_F(LocusTest, LongDelayCompletesAndRespectsTheRowLimit) {
  Input({-1}, {}, -5, 5, -50, 50, 1.0, -1.0, 50);
  w2::MAIN();
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_EQ(Globals::numcrossings, 5);
  for (int k = 1; k <= Globals::numcrossings; ++k) {
    const double s = Globals::b(1 + k, 1), w = Globals::b(1 + k, 2);
    EXPECT_TRUE(s == -5 || s == 5 || w == -50 || w == 50 || std::fabs(s + 5) < 0.1 ||
                std::fabs(s - 5) < 0.1 || std::fabs(std::fabs(w) - 50) < 0.3);
  }

  // About a hundred candidates, room for three.
  Input({-1}, {}, -5, 5, -50, 50, 1.0, -1.0, 56.55);
  w2::SetEntryRowLimit(1 + 3);
  w2::MAIN();
  EXPECT_EQ(Globals::numcrossings, 3);
  EXPECT_TRUE(Globals::locus_exist);
}

TEST_F(LocusTest, BadInputRecordsAllFinish) {
  struct Case {
    std::vector<cplx> poles, zeros;
    double l, r, b, t;
  } cases[] = {
      {{}, {}, -2, 2, -2, 2},
      {{-1, {-2, 1}, {-2, -1}}, {-1, {-2, 1}, {-2, -1}}, -2, 2, -2, 2},
      {std::vector<cplx>(20, cplx(-1, 0)), {}, -3, 1, -2, 2},
      {{100, -100, {50, 50}}, {}, -1, 1, -1, 1},
      {{1e6}, {}, -1, 1, -1, 1},
      {{1e6}, {-1e6}, -1, 1, -1, 1},
      {{0, 0, 0, 0}, {1, 1}, -1, 1, -1, 1},
  };
  for (const auto& c : cases) {
    Input(c.poles, c.zeros, c.l, c.r, c.b, c.t);
    w2::MAIN();
    EXPECT_TRUE(Globals::locus_exist);
    EXPECT_LT(w2::LastRunMaxPasses(), w2::kMaxPassesPerBranch);
  }
}

TEST_F(LocusTest, BreakBookkeeping) {
  Input({-1, -2}, {}, -3, 1, -2, 2);
  Prepare();
  w2::GETPLANE();
  auto& list = Globals::breaklist;
  auto clear = [&] {
    for (int i = 1; i <= 10; ++i)
      for (int j = 1; j <= 4; ++j) list(i, j) = 0;
    Globals::missedbreakcounter = 0;
  };
  auto book = [](double s, double w) {
    Globals::sigmabreak = s;
    Globals::omegabreak = w;
    Globals::psibreakin = 0;
    Globals::psibreakout = -Globals::pie / 2;
    w2::MISSEDBREAKLIST();
  };
  // Exactly 0.001 away is not the same break point.
  clear();
  book(0, 0);
  book(0.001, 0);
  EXPECT_EQ(Globals::missedbreakcounter, 2);
  book(0.0005, 0);  // within: cancels the first pending row
  EXPECT_EQ(Globals::missedbreakcounter, 1);
  EXPECT_EQ(list(1, 1), 0.0);
  // On the left bound: not recorded; just inside: recorded.
  clear();
  book(-3, 0);
  EXPECT_EQ(Globals::missedbreakcounter, 0);
  book(-3 + 1e-12, 0);
  EXPECT_EQ(Globals::missedbreakcounter, 1);
  // Ten rows full: an eleventh changes nothing.
  clear();
  for (int i = 0; i < 10; ++i) book(-2.5 + 0.1 * i, 0);
  EXPECT_EQ(Globals::missedbreakcounter, 10);
  book(0.5, 0.5);
  EXPECT_EQ(Globals::missedbreakcounter, 10);
  for (int i = 1; i <= 10; ++i) EXPECT_NE(list(i, 2), 0.5);
}

TEST_F(LocusTest, EveryPendingBreakRowStartsOneBranch) {
  // No poles: only the two pending rows start branches, each once.
  Input({}, {}, -3, 1, -2, 2);
  Prepare();
  w2::GETPLANE();
  w2::RASTER();
  Globals::numcrossings = 0;
  Globals::startcounter = 0;
  auto& list = Globals::breaklist;
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 4; ++j) list(i, j) = 0;
  list(1, 1) = 1.0, list(1, 2) = -2, list(1, 3) = 0, list(1, 4) = Globals::pie / 2;   // goes down
  list(3, 1) = 1.0, list(3, 2) = -1, list(3, 3) = 1, list(3, 4) = Globals::pie;       // goes left
  Globals::missedbreakcounter = 2;
  ASSERT_TRUE(w2::TraceAllBranches(true));
  EXPECT_EQ(Globals::startcounter, 3);
  EXPECT_EQ(list(1, 1), w2::kBreakStarted);
  EXPECT_EQ(list(3, 1), w2::kBreakStarted);
  // With nothing in the plane every branch turns to the right after its first step.
  // (Each first step is one nominal step, 0.0566, in the mirrored direction.)
  EXPECT_TRUE(RedNear(Pic1(), -1.5, -0.0566, 1));
  EXPECT_TRUE(RedNear(Pic1(), -0.5, 1, 1));
}

TEST_F(LocusTest, OffScreenTraceDrawsThePicturesOnly) {
  // The same branches traced on screen and off screen give the same picture;
  // off screen the canvas is left alone.
  Input({0, -1, -2}, {}, -4, 2, -3, 3);
  auto traceInto = [&](bool onScreen) {
    Globals::offscreenpic1 = std::make_unique<plat::Picture>(427, 407);
    Globals::offscreenpic2 = std::make_unique<plat::Picture>(427, 407);
    canvas_->Image().fill(Qt::white);
    Prepare();
    w2::GETPLANE();
    w2::SetDrawingOnScreen(onScreen);
    w2::RASTER();
    w2::CROSSINGPOINTS();
    Globals::startcounter = 0;
    Globals::arraycounter = 0;
    Globals::missedbreakcounter = 0;
    EXPECT_TRUE(w2::TraceAllBranches(onScreen));
    w2::SetDrawingOnScreen(true);
  };
  traceInto(true);
  const QImage onScreenPic = Pic1().copy();
  int canvasRed = 0;
  for (int y = 0; y < 404; ++y)
    for (int x = 0; x < 424; ++x) canvasRed += IsRed(CanvasImage(), x, y);
  EXPECT_GT(canvasRed, 300);
  traceInto(false);
  for (int y = 0; y < 404; ++y)
    for (int x = 0; x < 424; ++x) {
      ASSERT_EQ(IsRed(Pic1(), x, y), IsRed(onScreenPic, x, y)) << x << "," << y;
      ASSERT_FALSE(IsRed(CanvasImage(), x, y));
    }
}

// Ctrl+Period as the tracing starts: no step more is drawn and the program
// quits. The same request made before the run, at a quiet moment, is dropped:
// the run draws the whole locus and the program stays.
TEST_F(LocusTest, CancelDuringTheTraceQuitsButOneGivenBeforeIsDropped) {
  Input({0, -1, -2}, {}, -4, 2, -3, 3);
  Globals::locus_exist = false;
  {
    testsupport::ScopedHookClock hook;
    hook.clock->onYield = [] {
      if (plat::InLongWork()) plat::SetUserCancel();
    };
    w2::MAIN();
  }
  EXPECT_TRUE(plat::QuitRequested());
  for (int y = 4; y < 403; ++y)
    for (int x = 4; x < 423; ++x) ASSERT_FALSE(IsRed(Pic1(), x, y));
  EXPECT_TRUE(sounds_.played.empty());
  EXPECT_FALSE(Globals::locus_exist);
  EXPECT_FALSE(plat::UserCancel());

  plat::ResetGateForTests();
  plat::SetUserCancel();
  w2::MAIN();
  EXPECT_FALSE(plat::QuitRequested());
  EXPECT_TRUE(Globals::locus_exist);
  int red = 0;
  for (int y = 4; y < 403; ++y)
    for (int x = 4; x < 423; ++x) red += IsRed(Pic1(), x, y);
  EXPECT_GT(red, 300);
}
