// Branch starts, first step, Newton correction and the clipped last segment.
#include <algorithm>
#include <cmath>

#include "LocusFixture.h"
#include "plot/PlaneMapping.h"
#include "plot/Raster.h"

namespace {
const double kPi = 3.14159265358979323846;
}

TEST_F(LocusTest, DepartureAngles) {
  struct Case {
    std::vector<cplx> poles, zeros;
    double feedback, tau;
    int branch;  // which pole starts
    double want;
  } cases[] = {
      {{0}, {}, -1, 0, 1, -kPi},
      {{0}, {}, 1, 0, 1, 0},
      {{-1, -1}, {}, -1, 0, 1, -kPi / 2},
      {{-1, -1}, {}, -1, 0, 2, kPi / 2},
      {{{-1, 1}, {-1, -1}}, {}, -1, 0, 1, kPi / 2},
      {{{-1, 1}, {-1, -1}}, {-2}, -1, 0, 1, 3 * kPi / 4},  // 180 - 90 + 45 degrees
  };
  for (const auto& c : cases) {
    Input(c.poles, c.zeros, -4, 1, -2, 2, 1.0, c.feedback, c.tau);
    Prepare();
    Globals::arraycounter = 0;
    for (int k = 1; k <= c.branch; ++k) {
      Globals::startcounter = k;
      w2::STARTPOINT_POLE();
      w2::STARTANGLE_POLE();
    }
    EXPECT_NEAR(Globals::psi, c.want, 1e-12) << c.branch;
  }
  // A delay of 0.5 at omega0 = 2 lowers the angle by 1.0, for a double pole too.
  for (int mult : {1, 2}) {
    std::vector<cplx> poles(mult, cplx(-1, 2));
    double without = 0;
    for (double tau : {0.0, 0.5}) {
      Input(poles, {}, -4, 1, -4, 4, 1.0, -1.0, tau);
      Prepare();
      Globals::arraycounter = 0;
      Globals::startcounter = 1;
      w2::STARTPOINT_POLE();
      w2::STARTANGLE_POLE();
      if (tau == 0) without = Globals::psi;
    }
    Globals::angle = without - 1.0;
    w2::REDUCE();
    EXPECT_NEAR(Globals::psi, Globals::angle, 1e-12) << mult;
  }
}

TEST_F(LocusTest, FirstStepLength) {
  const double nominal = std::sqrt(41.0) * 0.01;
  struct Case { double other, want; } cases[] = {
      {-3, nominal}, {-1.2, nominal}, {-1.05, 0.1818 * 0.05}, {-1, nominal}};
  for (const auto& c : cases) {
    Input({-1, c.other}, {}, -4, 1, -2, 2);
    Prepare();
    w2::GETPLANE();
    Globals::numcrossings = 0;
    Globals::sigma0 = -1;
    Globals::omega0 = 0;
    w2::VECTOR();
    EXPECT_NEAR(Globals::deltanom, nominal, 1e-15);
    EXPECT_NEAR(Globals::delta, c.want, 1e-12) << c.other;
  }
}

TEST_F(LocusTest, NewtonCorrection) {
  Input({-1}, {}, -4, 1, -2, 2);
  Prepare();
  Globals::sigma0 = -1.5;
  Globals::omega0 = 0;
  Globals::delta = 0.5;
  Globals::psi = Globals::pie;
  w2::NEWTRAPH();
  EXPECT_EQ(Globals::phi, 0);
  EXPECT_EQ(Globals::psi, Globals::pie);
  EXPECT_NEAR(Globals::sigma, -2, 1e-15);

  // Off by 0.1 rad: back to the negative real direction within two passes.
  Globals::psi = Globals::pie - 0.1;
  w2::NEWTRAPH();
  EXPECT_LT(std::fabs(Globals::phi), 1e-12);
  EXPECT_NEAR(std::fabs(Globals::psi), Globals::pie, 1e-9);
  EXPECT_NEAR(Globals::sigma, -2, 1e-9);
  EXPECT_NEAR(Globals::omega, 0, 1e-9);

  // A vanishing derivative (no poles or zeros: F = 0) leaves psi finite.
  Input({}, {}, -4, 1, -2, 2);
  Prepare();
  Globals::inp(0, 3) = 1.0;  // positive feedback, no terms: phi = 0 anyway
  Globals::psi = 1.0;
  w2::NEWTRAPH();
  EXPECT_TRUE(std::isfinite(Globals::psi));
  Globals::inp(0, 3) = -1.0;  // phi = -pi everywhere, d = 0: ends with the error
  Globals::psi = 1.0;
  w2::NEWTRAPH();
  EXPECT_EQ(Globals::psi, 1.0);
  EXPECT_NEAR(std::fabs(Globals::phi), Globals::pie, 1e-15);
}

TEST_F(LocusTest, ClippedLastSegmentTable) {
  // Bounds -3..1 x -2..2: sx 105, sy 100, origin (318, 203).
  Input({}, {}, -3, 1, -2, 2);
  w2::CALCPIE();
  w2::GETPLANE();
  w2::RASTER();
  const double pie = Globals::pie;
  struct Case {
    double s0, w0, s, w, psi;
    bool drawn;
    int xEnd, yEnd;
  } cases[] = {
      // left edge, psi = 3pi/4 from (xi + 0.1, 0): 0.1 above the current point
      {-2.9, 0, -3.1, 0.2, 3 * kPi / 4, true, 3, 193},
      // top edge, straight up
      {-1, 1.9, -1, 2.1, kPi / 2, true, 213, 3},
      // nearly vertical at the left edge: horizontal projection
      {-2.95, 1, -3.05, 1.2, kPi / 2 + 0.005, true, 3, 103},
      // beyond left and top: the top edge decides
      {-2.95, 1.95, -3.1, 2.1, 3 * kPi / 4, true, 0, 3},
  };
  // The last segment from (s0, w0) for a step to (s, w) with direction psi
  // at the new point, on white canvas and pictures.
  auto drawEnd = [this](double s0, double w0, double s, double w, double psi) {
    for (auto* img : {&canvas_->Image(), &Globals::offscreenpic1->Image(), &Globals::offscreenpic2->Image()})
      img->fill(Qt::white);
    Globals::sigma0 = s0;
    Globals::omega0 = w0;
    Globals::sigma = s;
    Globals::omega = w;
    Globals::psi = psi;
    w2::DRAWENDS();
  };
  for (const auto& c : cases) {
    drawEnd(c.s0, c.w0, c.s, c.w, c.psi);
    const int x0 = static_cast<int>(std::lround(c.s0 * 105 + 318));
    const int y0 = static_cast<int>(std::lround(-c.w0 * 100 + 203));
    for (const QImage* img : {&CanvasImage(), &Pic1(), &Pic2()}) {
      EXPECT_TRUE(IsRed(*img, x0, y0)) << c.s0;
      if (c.xEnd > 0) {
        EXPECT_TRUE(IsRed(*img, c.xEnd, c.yEnd)) << c.xEnd << "," << c.yEnd;
      }
    }
    if (c.xEnd == 0) {  // the corner case: the end is on row T, left of the frame
      bool top = false;
      for (int x = 0; x < 20; ++x) top = top || IsRed(Pic1(), x, 3);
      EXPECT_TRUE(top);
    }
    (void)pie;
  }
  // Current point on a bound: nothing at all.
  drawEnd(-3, 0, -3.1, 0, kPi);
  for (int x = 0; x < 40; ++x) EXPECT_FALSE(IsRed(Pic1(), x, 203));
  // A step over the top edge whose direction at the new point is horizontal
  // (as far from every pole, where the locus direction is the same all over
  // the frame): the edge's line is met far beyond the frame, or never. The
  // segment ends where the step itself crosses the top edge, and nothing is
  // drawn along the top row or outside the frame.
  struct Beyond {
    double s0, w0, s, w, psi;
    int xEnd;  // the column where the step meets the top edge, row 3
  } beyond[] = {
      {-1, 1.99, -0.99, 2.01, kPi, 214},  // the end would lie far to the left
      {0, 1.99, 0.1, 2.01, 0, 323},       // tan psi = 0: no end at all
  };
  for (const Beyond& c : beyond) {
    drawEnd(c.s0, c.w0, c.s, c.w, c.psi);
    // Every red pixel lies in the box spanned by the current point's pixel
    // (row 4) and the end on the top edge, well inside the frame.
    const int x0 = static_cast<int>(std::lround(c.s0 * 105 + 318));
    const QRect box(QPoint(std::min(x0, c.xEnd), 3), QPoint(std::max(x0, c.xEnd), 4));
    for (const QImage* img : {&CanvasImage(), &Pic1(), &Pic2()}) {
      EXPECT_TRUE(IsRed(*img, x0, 4)) << c.s0;
      EXPECT_TRUE(IsRed(*img, c.xEnd, 3)) << c.s0;
      int stray = 0;
      for (int y = 0; y < img->height(); ++y)
        for (int x = 0; x < img->width(); ++x) stray += IsRed(*img, x, y) && !box.contains(x, y);
      EXPECT_EQ(stray, 0) << c.s0;
    }
  }
}
