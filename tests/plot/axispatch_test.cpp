// The real-axis patch against the real-axis rule of the root locus: with
// negative feedback a real point is on the locus when an odd number of real
// poles and zeros lie to its right, with positive feedback when an even number
// does.
#include <algorithm>
#include <utility>

#include "DrawFixture.h"
#include "plot/RealAxisPatch.h"

namespace {

using Range = std::pair<int, int>;

// Row 203 of an image: which columns are axis grey.
std::vector<Range> GreyRuns(const QImage& img, int row) {
  std::vector<Range> runs;
  for (int x = 0; x < img.width(); ++x) {
    if (img.pixelColor(x, row) != kAxisGrey) continue;
    if (!runs.empty() && runs.back().second == x - 1)
      runs.back().second = x;
    else
      runs.push_back({x, x});
  }
  return runs;
}

}  // namespace

TEST_F(PlotDrawTest, PatchFollowsTheRealAxisRule) {
  // Bounds -3..1 x -2..2: column = 105 * sigma + 318; -2 -> 108, -1 -> 213,
  // 0.5 -> 370, 5 -> 843 (right of the canvas).
  struct Case {
    const char* what;
    std::vector<cplx> poles, zeros;
    double feedback;
    std::vector<Range> grey;  // on a 424-wide canvas
  } cases[] = {
      {"nothing real, negative", {cplx(-1, 1), cplx(-1, -1)}, {}, -1, {{0, 423}}},
      {"nothing real, positive", {}, {}, 1, {}},
      {"one pole, negative", {cplx(-1, 0)}, {}, -1, {{213, 423}}},
      {"one pole, positive", {cplx(-1, 0)}, {}, 1, {{0, 213}}},
      {"two poles, negative", {cplx(-2, 0), cplx(-1, 0)}, {}, -1, {{0, 108}, {213, 423}}},
      {"pole and zero, negative", {cplx(-1, 0)}, {cplx(-2, 0)}, -1, {{0, 108}, {213, 423}}},
      {"three, positive", {cplx(-1, 0), cplx(0.5, 0)}, {cplx(-2, 0)}, 1, {{0, 108}, {213, 370}}},
      {"double pole, negative", {cplx(-1, 0), cplx(-1, 0)}, {}, -1, {{0, 423}}},
      // A pair half a pixel off the axis counts as two real poles.
      {"near pair, negative", {cplx(-2, 0), cplx(-1, 0.005), cplx(-1, -0.005)}, {}, -1, {{108, 423}}},
      // One pixel and a tenth off the axis it does not count.
      {"off pair, positive", {cplx(-2, 0), cplx(-1, 0.011), cplx(-1, -0.011)}, {}, 1, {{0, 108}}},
      {"pole right of the plane", {cplx(5, 0)}, {}, -1, {{423, 423}}},
      {"no feedback sign", {cplx(-1, 0)}, {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input(c.poles, c.zeros, -3, 1, -2, 2, 1.0, c.feedback);
    w2::GETPLANE();
    w2::RASTER();
    // Paint the whole row red, as if a locus covered it, then patch.
    for (plat::Surface* s : {&canvas_->Graphics(), &Globals::offscreenpic1->Graphics(),
                             &Globals::offscreenpic2->Graphics()}) {
      s->ForeColor = kRed;
      s->DrawLine(0, 203, 430, 203);
    }
    w2::AXISPATCH();
    EXPECT_EQ(GreyRuns(CanvasImage(), 203), c.grey);
    for (const QImage* img : {&Pic1(), &Pic2()}) {
      // The pictures are three columns wider; compare the canvas's part.
      std::vector<Range> grey;
      for (Range r : GreyRuns(*img, 203))
        if (r.first <= 423) grey.push_back({r.first, std::min(r.second, 423)});
      EXPECT_EQ(grey, c.grey);
    }
  }
}

TEST_F(PlotDrawTest, PatchAfterTracingOneRealPole) {
  Input({cplx(-1, 0)}, {}, -3, 1, -2, 2, 1.0, -1.0);
  w2::MAIN();
  for (const QImage* img : AllThree()) {
    for (int x = 220; x <= 422; ++x) ASSERT_EQ(At(*img, x, 203), kAxisGrey) << x;
    for (int x = 10; x <= 205; ++x) ASSERT_EQ(At(*img, x, 203), kRed) << x;
  }
  // Positive feedback: the branch runs right; the axis left of the pole is grey.
  Input({cplx(-1, 0)}, {}, -3, 1, -2, 2, 1.0, 1.0);
  w2::MAIN();
  for (const QImage* img : AllThree()) {
    for (int x = 3; x <= 209; ++x) ASSERT_EQ(At(*img, x, 203), kAxisGrey) << x;
    for (int x = 220; x <= 422; ++x) ASSERT_EQ(At(*img, x, 203), kRed) << x;
  }
}

TEST_F(PlotDrawTest, OffScreenPatchLeavesTheCanvasAlone) {
  Input({}, {}, -3, 1, -2, 2);
  w2::GETPLANE();
  w2::RASTER();
  const QImage before = CanvasImage().copy();
  w2::AXISPATCHINVIS();
  EXPECT_EQ(CanvasImage(), before);
  EXPECT_EQ(GreyRuns(Pic1(), 203), (std::vector<Range>{{0, 423}}));
}
