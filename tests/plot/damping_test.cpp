// Damping lines drawn headless: the s-plane rays, the z-plane grid with its
// frame adjustment, their geometry, and the off-screen twins.
#include <cmath>

#include "DrawFixture.h"
#include "plot/DampingLines.h"
#include "plot/MainInvis.h"

namespace {

const QColor kLine(150, 200, 250);
const QColor kSLabel(50, 150, 250);
const QColor kZLabel(50, 150, 200);
const double kPi = 3.14159265358979323846;

}  // namespace

class DampingTest : public PlotDrawTest {
 protected:
  // An s-plane (or z-plane) plane with the tool on, ready for the damping step.
  void Ready(const std::vector<cplx>& poles, double l, double r, double b, double t, double plane = 1.0) {
    Input(poles, {}, l, r, b, t, plane);
    for (int j = 0; j <= 3; ++j) Globals::inpo(21, j) = Globals::inp(21, j);
    Plane();
    Globals::dampinglines_selected = true;
  }
  // Gives both overlay surfaces text settings no damping step uses.
  void OtherTextSettings() {
    for (plat::Surface* s : {&canvas_->Graphics(), &Globals::offscreenpic2->Graphics()}) {
      s->TextFont = QStringLiteral("Geneva");
      s->TextSize = 12;
    }
  }
  void ExpectTextSettings(const char* font, int size) {
    for (plat::Surface* s : {&canvas_->Graphics(), &Globals::offscreenpic2->Graphics()}) {
      EXPECT_EQ(s->TextFont, QString::fromLatin1(font));
      EXPECT_EQ(s->TextSize, size);
    }
  }
  static bool Any(const QImage& img, const QRect& r, const QColor& c) { return !PixelsOf(img, r, c).empty(); }
  const QRect canvasRect{0, 0, 424, 404};
};

// ---- s-plane ---------------------------------------------------------------

TEST_F(DampingTest, SPlaneRaysRunThroughTheirPointsOnCanvasAndPicture2Only) {
  Ready({-0.5}, -4, 1, -3, 3);
  ASSERT_NEAR(Globals::sx, 84, 1e-12);
  ASSERT_EQ(Globals::coordx, 339);
  ASSERT_EQ(Globals::coordy, 203);
  w2::SDAMPLINES();
  // -1.5ζ ± j·1.5·sqrt(1 - ζ²), a point on each ray of the upper and lower half.
  for (double zeta : {0.3, 0.5, 0.7}) {
    const double x = 339 + 84 * (-1.5 * zeta);
    const double dy = 400.0 / 6 * 1.5 * std::sqrt(1 - zeta * zeta);
    for (const QImage* img : {&CanvasImage(), &Pic2()}) {
      EXPECT_TRUE(Near(*img, int(x), int(203 - dy), 1, kLine)) << zeta;
      EXPECT_TRUE(Near(*img, int(x), int(203 + dy), 1, kLine)) << zeta;
    }
  }
  EXPECT_TRUE(PixelsOf(Pic1(), Pic1().rect(), kLine).empty());
  EXPECT_TRUE(PixelsOf(Pic1(), Pic1().rect(), kSLabel).empty());
  // Each drawn half ends black; the labels are set in Courier 9.
  EXPECT_EQ(canvas_->Graphics().ForeColor, QColor(0, 0, 0));
  EXPECT_EQ(Globals::offscreenpic2->Graphics().ForeColor, QColor(0, 0, 0));
  ExpectTextSettings("Courier", 9);
}

TEST_F(DampingTest, SPlaneHalvesFollowTheBounds) {
  struct Case {
    double l, r, b, t;
    bool upper, lower;
  } cases[] = {
      {-4, 1, -3, 3, true, true},
      {-4, 1, -3, 0, false, true},   // top on the real axis: no upper rays
      {-4, 1, 0, 3, true, false},    // bottom on the real axis: no lower rays
      {0, 5, -3, 3, false, false},   // nothing left of the imaginary axis
      {-4, -1, -3, 3, true, true},   // origin right of the frame
  };
  for (const Case& c : cases) {
    Ready({-0.5}, c.l, c.r, c.b, c.t);
    OtherTextSettings();
    w2::SDAMPLINES();
    // Top labels stand on row boundaryT + 10, bottom labels on boundaryB - 4
    // (columns right of the left labels).
    for (const QImage* img : {&CanvasImage(), &Pic2()}) {
      EXPECT_EQ(Any(*img, QRect(40, 4, 384, 12), kSLabel), c.upper) << c.l << " " << c.b << " " << c.t;
      EXPECT_EQ(Any(*img, QRect(40, 388, 384, 13), kSLabel), c.lower) << c.l << " " << c.b << " " << c.t;
      EXPECT_EQ(Any(*img, canvasRect, kLine), c.upper || c.lower);
    }
    ExpectTextSettings("Courier", 9);  // set even when no ray is drawn
  }
}

TEST_F(DampingTest, SPlaneToolOffOrZPlaneTouchesNothing) {
  for (int i = 0; i < 2; ++i) {
    Ready({-0.5}, -4, 1, -3, 3, i == 0 ? 1.0 : -1.0);
    Globals::dampinglines_selected = i == 1;  // tool off in the s-plane, on in the z-plane
    OtherTextSettings();
    const QImage canvas = CanvasImage(), pic2 = Pic2();
    w2::SDAMPLINES();
    EXPECT_TRUE(CanvasImage() == canvas);
    EXPECT_TRUE(Pic2() == pic2);
    ExpectTextSettings("Geneva", 12);
  }
}

TEST_F(DampingTest, SPlaneTopLabelsKeepTwentyPixelsApart) {
  Ready({-0.5}, -4, 1, -2, 2);
  const auto rays = w2::SDampingRays(true, -4, 2, 84, 100, 339, 203);
  // The crossing with the top bound: 339 - 84·2·ζ/sqrt(1 - ζ²).
  const double expectX[] = {-7.9, 115.0, 174.3, 213.0, 242.0, 265.7, 286.2, 304.7, 322.1};
  const bool labelled[] = {true, true, true, true, true, true, true, false, false};
  for (int i = 0; i < 9; ++i) {
    const double zeta = (9 - i) / 10.0;
    EXPECT_DOUBLE_EQ(rays[i].ratio, zeta);
    EXPECT_NEAR(rays[i].edgeX, 339 - 168 * zeta / std::sqrt(1 - zeta * zeta), 1e-9);
    EXPECT_NEAR(rays[i].edgeX, expectX[i], 0.05);
    EXPECT_EQ(rays[i].fromEdge, i > 0);
    EXPECT_EQ(rays[i].edgeLabel, labelled[i]) << zeta;
  }
  w2::SDAMPLINES();
  for (const QImage* img : {&CanvasImage(), &Pic2()}) {
    EXPECT_FALSE(Any(*img, QRect(300, 4, 31, 10), kSLabel));  // no "0.2", no "0.1"
    EXPECT_TRUE(Any(*img, QRect(270, 4, 25, 10), kSLabel));   // "0.3" from column 273
  }
  // "0.3" where the text of that label falls, and nothing of it missing.
  const PixelSet text = TextPixels({{"0.3", 273, 13}}, "Courier", 9, QRect(271, 0, 27, 20));
  const PixelSet drawn = PixelsOf(CanvasImage(), QRect(271, 0, 27, 20), kSLabel);
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(drawn, text);
}

TEST_F(DampingTest, LabelSpacingDecisions) {
  w2::DampingLabelSpacing upper(true);
  auto l = upper.Next(100, 300);
  EXPECT_TRUE(l.edge && l.left);  // the first ray gets both
  l = upper.Next(120, 290);       // exactly 20 px right and 10 px up: neither
  EXPECT_FALSE(l.edge || l.left);
  EXPECT_EQ(upper.keptEdge, 120);
  EXPECT_EQ(upper.keptLeft, 290);
  l = upper.Next(140.5, 279.5);  // measured from the ray skipped, not the last label
  EXPECT_TRUE(l.edge && l.left);
  l = upper.Next(150, 290);  // a left crossing moving down in the upper half
  EXPECT_FALSE(l.edge || l.left);

  w2::DampingLabelSpacing lower(false);
  EXPECT_TRUE(lower.Next(-1e6, 100).left);
  EXPECT_FALSE(lower.Next(-1e6, 110).left);
  EXPECT_TRUE(lower.Next(-1e6, 120.5).left);
  EXPECT_FALSE(lower.Next(-1e6, 50).left);
}

TEST_F(DampingTest, RayCrossingsAndEdgeChoice) {
  const auto rays = w2::SDampingRays(true, -4, 3, 84, 400.0 / 6, 339, 203);
  // ζ = 0.9: tan φ = sqrt(0.19)/0.9; top crossing 339 - 84·3/tan φ, left 203 - 66.67·4·tan φ.
  const double t9 = std::sqrt(0.19) / 0.9;
  EXPECT_NEAR(rays[0].edgeX, 339 - 252 / t9, 1e-9);
  EXPECT_NEAR(rays[0].edgeX, -181.3, 0.05);
  EXPECT_FALSE(rays[0].fromEdge);
  EXPECT_NEAR(rays[0].leftY, 73.85, 0.01);
  // ζ = 0.8: tan φ = 0.75, the top crossing falls on the frame corner column.
  EXPECT_NEAR(rays[1].edgeX, 3.0, 1e-9);
  EXPECT_TRUE(rays[1].fromEdge);
  // The lower half mirrors the upper about the origin's row.
  const auto lower = w2::SDampingRays(false, -4, -3, 84, 400.0 / 6, 339, 203);
  for (int i = 0; i < 9; ++i) {
    EXPECT_NEAR(lower[i].edgeX, rays[i].edgeX, 1e-9);
    EXPECT_NEAR(lower[i].leftY - 203, 203 - rays[i].leftY, 1e-9);
    EXPECT_EQ(lower[i].fromEdge, rays[i].fromEdge);
  }
}

TEST_F(DampingTest, FarBoundsKeepTheTrueRayDirection) {
  // A 10 x 10 window centred on the ζ = 0.5 ray at -5·10^8 + j·8.66·10^8:
  // the origin's pixel lies beyond 32 bits.
  Ready({-0.5}, -500000005, -499999995, 866025398.7844386, 866025408.7844386);
  ASSERT_TRUE(w2::PlaneUsable());
  ASSERT_EQ(Globals::coordx, 21000000213.0);
  ASSERT_EQ(Globals::coordy, 34641016354.0);
  w2::SDAMPLINES();
  const double ox = Globals::coordx, oy = Globals::coordy;
  const double cx = 213, cy = 202.6;  // the window centre's pixel
  const double len = std::hypot(ox - cx, oy - cy);
  // Canvas and picture clip the far end at their own edges, so their pixels
  // may differ by one; both follow the true ray.
  for (const QImage* img : {&CanvasImage(), &Pic2()}) {
    const PixelSet line = PixelsOf(*img, canvasRect, kLine);
    ASSERT_FALSE(line.empty());
    for (auto [x, y] : line) {
      const double dist = std::fabs((ox - cx) * (cy - y) - (cx - x) * (oy - cy)) / len;
      EXPECT_LE(dist, 1.5) << x << "," << y;
    }
    bool row403 = false;
    for (auto [x, y] : line)
      if (y == 403 && std::abs(x - 333) <= 2) row403 = true;
    EXPECT_TRUE(row403);
  }
}

// ---- z-plane geometry ------------------------------------------------------

TEST_F(DampingTest, ZGridGeometry) {
  const w2::ZDampingPoints p = w2::ZDampingGeometry(kPi);
  for (int j = 0; j <= 20; ++j) {
    EXPECT_NEAR(p.dampre[0][j], std::cos(j * kPi / 20), 1e-15);
    EXPECT_NEAR(p.dampim[0][j], std::sin(j * kPi / 20), 1e-15);
  }
  for (int i = 0; i <= 9; ++i) {
    EXPECT_EQ(p.dampre[i][0], 1.0);
    EXPECT_EQ(p.dampim[i][0], 0.0);
    EXPECT_NEAR(p.natfreqre[i][20], std::exp(-(i + 1) * kPi / 10), 1e-15);
    EXPECT_EQ(p.natfreqim[i][20], 0.0);
    // A damping curve ends on the curve ωnT = π, at that curve's point for its ratio.
    EXPECT_NEAR(p.dampre[i][20], p.natfreqre[9][2 * i], 1e-15) << i;
    EXPECT_NEAR(p.dampim[i][20], p.natfreqim[9][2 * i], 1e-15) << i;
    // Point 0 of a natural-frequency curve lies on the unit circle at (i + 1)π/10.
    EXPECT_NEAR(p.natfreqre[i][0], std::cos((i + 1) * kPi / 10), 1e-15);
    EXPECT_NEAR(p.natfreqim[i][0], std::sin((i + 1) * kPi / 10), 1e-15);
  }
  EXPECT_NEAR(p.natfreqre[0][20], 0.7304027, 1e-7);
  EXPECT_NEAR(p.natfreqre[9][20], 0.0432139, 1e-7);
  EXPECT_NEAR(p.dampre[0][20], -1.0, 1e-15);
  // ζ = 0.5 at ωnT = π/2 is ωnT = π/2 at ζ = 0.5: 0.095244 + 0.445879j.
  EXPECT_NEAR(p.dampre[5][10], 0.095244, 1e-6);
  EXPECT_NEAR(p.dampim[5][10], 0.445879, 1e-6);
  EXPECT_NEAR(p.natfreqre[4][10], 0.095244, 1e-6);
  EXPECT_NEAR(p.natfreqim[4][10], 0.445879, 1e-6);
}

TEST_F(DampingTest, ZFrameSizeTest) {
  struct Case {
    double w, h;
    bool off;
  } cases[] = {
      {2.7, 2.7, false},       {2 * 1.3, 2.7, false},  {2 * 1.4, 2.7, false}, {2.7, 2 * 1.3, false},
      {2.7, 2 * 1.4, false},   {2.7, 2.9, true},       {2.59, 2.7, true},     {2.81, 2.7, true},
      {2.7, 2.59, true},       {4, 4, true},           {1, 1, true},
  };
  for (const Case& c : cases) EXPECT_EQ(w2::ZDampingFrameOffSize(c.w, c.h), c.off) << c.w << " x " << c.h;
}

// ---- z-plane drawing -------------------------------------------------------

TEST_F(DampingTest, ZPlaneAdjustsTheFrameThenDrawsTheGrid) {
  Ready({0.5}, -2, 2, -2, 2, -1.0);
  w2::ZDAMPLINES();
  ASSERT_EQ(alerts_.shown.size(), 1u);
  EXPECT_EQ(alerts_.shown[0].message, "Attention.");
  EXPECT_EQ(alerts_.shown[0].explanation,
            "The boundaries will be adjusted to show the damping lines clearly.  Use  'Original PZ'  in the "
            "DrawPZ menu to undo.");
  EXPECT_EQ(alerts_.shown[0].actionCaption, "OK");
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(Globals::inp(21, j), j % 2 ? 1.35 : -1.35);
    EXPECT_EQ(Globals::inpo(21, j), j % 2 ? 2 : -2);
  }
  EXPECT_NEAR(Globals::sx, 155.56, 0.005);
  EXPECT_NEAR(Globals::sy, 148.15, 0.005);
  EXPECT_EQ(Globals::coordx, 213);
  EXPECT_EQ(Globals::coordy, 203);
  // 0.095244 ± 0.445879j, on the ζ = 0.5 and the ωnT = π/2 curves.
  for (const QImage* img : {&CanvasImage(), &Pic2()}) {
    EXPECT_TRUE(Near(*img, 227, 136, 1, kLine));
    EXPECT_TRUE(Near(*img, 227, 269, 1, kLine));
    EXPECT_TRUE(Any(*img, canvasRect, kZLabel));
  }
  // Picture 1 has the new frame (its unit circle at ±155.56 px) and no grid.
  EXPECT_TRUE(PixelsOf(Pic1(), Pic1().rect(), kLine).empty());
  EXPECT_TRUE(PixelsOf(Pic1(), Pic1().rect(), kZLabel).empty());
  EXPECT_TRUE(Near(Pic1(), 368, 203, 2, kCircleGrey));
  EXPECT_EQ(canvas_->Graphics().ForeColor, QColor(0, 0, 0));
  ExpectTextSettings("Courier", 9);

  // A second run keeps the square and says nothing.
  alerts_.shown.clear();
  w2::ZDAMPLINES();
  EXPECT_TRUE(alerts_.shown.empty());
  EXPECT_EQ(Globals::inp(21, 0), -1.35);
}

TEST_F(DampingTest, ZPlaneFrameTestTable) {
  struct Case {
    double l, r, b, t;
    bool zoomed;
    bool adjusted;
  } cases[] = {
      {-1.35, 1.35, -1.35, 1.35, false, false},
      {-1.3, 1.3, -1.4, 1.4, false, false},
      {-1.35, 1.35, -1.45, 1.45, false, true},
      {-0.5, 0.5, -0.5, 0.5, true, false},
      {-2, 2, -2, 2, true, false},
  };
  for (const Case& c : cases) {
    alerts_.shown.clear();
    Ready({0.5}, c.l, c.r, c.b, c.t, -1.0);
    Globals::magnified = c.zoomed;
    w2::ZDAMPLINES();
    EXPECT_EQ(alerts_.shown.size(), c.adjusted ? 1u : 0u) << c.l << " " << c.b;
    EXPECT_EQ(Globals::inp(21, 3), c.adjusted ? 1.35 : c.t);
    EXPECT_EQ(Globals::ya, c.adjusted ? 1.35 : c.t);
    EXPECT_TRUE(Any(CanvasImage(), canvasRect, kLine));
  }
  // The zoomed view: the curves run on beyond the frame to the canvas edge
  // (rows 0..2 lie outside the frame), the frame outline is drawn over them.
  Ready({0.5}, -0.5, 0.5, -0.5, 0.5, -1.0);
  Globals::magnified = true;
  w2::ZDAMPLINES();
  EXPECT_TRUE(Any(CanvasImage(), QRect(0, 0, 424, 3), kLine));
  EXPECT_TRUE(Any(Pic2(), QRect(0, 0, 424, 3), kLine));
  for (int x = 3; x <= 423; ++x) ASSERT_EQ(At(CanvasImage(), x, 3), QColor(0, 0, 0)) << x;
  for (int y = 3; y <= 403; ++y) ASSERT_EQ(At(CanvasImage(), 423, y), QColor(0, 0, 0)) << y;
}

TEST_F(DampingTest, ZPlaneToolOffOrSPlaneChangesNothing) {
  for (int i = 0; i < 2; ++i) {
    Ready({0.5}, -2, 2, -2, 2, i == 0 ? -1.0 : 1.0);
    Globals::dampinglines_selected = i == 1;
    OtherTextSettings();
    const QImage canvas = CanvasImage(), pic1 = Pic1(), pic2 = Pic2();
    w2::ZDAMPLINES();
    EXPECT_TRUE(alerts_.shown.empty());
    EXPECT_EQ(Globals::inp(21, 0), -2);
    EXPECT_TRUE(CanvasImage() == canvas && Pic1() == pic1 && Pic2() == pic2);
    ExpectTextSettings("Geneva", 12);
  }
}

TEST_F(DampingTest, ZPlaneLabelsAndFinish) {
  Ready({0.5}, -1.35, 1.35, -1.35, 1.35, -1.0);
  const double xScale = Globals::sx, yScale = Globals::sy;
  w2::ZDAMPLINES();
  // ζ = 0: no curve, but its "0" above and below point 7 of the unit circle.
  const double x7 = std::cos(7 * kPi / 20) * xScale + 213 - 7;
  const double y7 = -std::sin(7 * kPi / 20) * yScale + 203;
  const PixelSet zeroUp = TextPixels({{"0", int(x7), int(y7 - 2)}}, "Courier", 9, canvasRect);
  const PixelSet zeroDown = TextPixels({{"0", int(x7), int(406 - y7 + 9)}}, "Courier", 9, canvasRect);
  ASSERT_FALSE(zeroUp.empty());
  const PixelSet labels = PixelsOf(CanvasImage(), canvasRect, kZLabel);
  int hitUp = 0, hitDown = 0;
  for (const auto& p : zeroUp) hitUp += labels.count(p);
  for (const auto& p : zeroDown) hitDown += labels.count(p);
  EXPECT_GE(hitUp, int(zeroUp.size()) - 2);  // a curve may cross a pixel or two
  EXPECT_GE(hitDown, int(zeroDown.size()) - 2);
  // The ωnT = π curve starts at (-1, 0), where its label would stand
  // (columns 6..57, baseline 198): no label there.
  EXPECT_FALSE(Any(CanvasImage(), QRect(4, 186, 60, 14), kZLabel));
  // Its curve runs from -1 to e^-π; at ζ = 0.5 it passes e^(-π/2)·e^(jπ·0.866).
  const double r = std::exp(-kPi / 2), a = kPi * std::sqrt(0.75);
  EXPECT_TRUE(Near(CanvasImage(), int(r * std::cos(a) * xScale + 213), int(-r * std::sin(a) * yScale + 203), 1, kLine));
  // No s-plane label colour in the z-plane.
  EXPECT_TRUE(PixelsOf(CanvasImage(), canvasRect, kSLabel).empty());
  // The vertical axis is drawn again over the curves.
  for (int y = 4; y < 403; ++y) ASSERT_EQ(At(CanvasImage(), 213, y), kAxisGrey) << y;

  // Canvas and picture agree except the lower π of each frequency label.
  const w2::ZDampingPoints p = w2::ZDampingGeometry(kPi);
  std::vector<QRect> lowerPi;
  for (int i = 0; i <= 8; ++i) {
    const double bx = p.natfreqre[i][0] * xScale + 213, by = p.natfreqim[i][0] * yScale + 203;
    lowerPi.push_back(QRect(int(bx + 22 - 6 * i) - 1, int(by + 12) - 12, 12, 16));
  }
  int differing = 0;
  for (int y = 0; y < 404; ++y)
    for (int x = 0; x < 424; ++x) {
      if (CanvasImage().pixel(x, y) == Pic2().pixel(x, y)) continue;
      if (x < 3 || y < 3) continue;  // the pictures' margins
      bool inPi = false;
      for (const QRect& r : lowerPi) inPi = inPi || r.contains(x, y);
      EXPECT_TRUE(inPi) << x << "," << y;
      ++differing;
    }
  EXPECT_GT(differing, 0);
}

TEST_F(DampingTest, ZPlaneAxisNotRedrawnWhenTheOriginLeavesTheFrame) {
  // Zoomed so that the imaginary axis falls on column 2, left of the frame.
  Ready({0.5}, 0.001, 0.5, 0.2, 0.7, -1.0);
  Globals::magnified = true;
  ASSERT_EQ(Globals::coordx, 2);
  w2::ZDAMPLINES();
  for (int y = 3; y <= 403; ++y) EXPECT_NE(At(CanvasImage(), 2, y), kAxisGrey) << y;
  for (int y = 3; y <= 403; ++y) ASSERT_EQ(At(CanvasImage(), 3, y), QColor(0, 0, 0)) << y;
}

TEST_F(DampingTest, DeepZoomCompletes) {
  Ready({0.5}, 0.5 - 5e-7, 0.5 + 5e-7, 0.5 - 5e-7, 0.5 + 5e-7, -1.0);
  Globals::magnified = true;
  w2::ZDAMPLINES();
  EXPECT_TRUE(alerts_.shown.empty());
  EXPECT_EQ(Globals::inp(21, 0), 0.5 - 5e-7);
}

// ---- the off-screen twins --------------------------------------------------

TEST_F(DampingTest, OffScreenTwinsDrawPicture2AloneAndMatchTheScreenRun) {
  struct Case {
    double l, r, b, t, plane;
  } cases[] = {{-4, 1, -3, 3, 1.0}, {-2, 2, -2, 2, -1.0}};
  for (const Case& c : cases) {
    Ready({0.5}, c.l, c.r, c.b, c.t, c.plane);
    w2::SDAMPLINES();
    w2::ZDAMPLINES();
    const QImage screenPic2 = Pic2(), screenPic1 = Pic1();
    const double screenSx = Globals::sx;

    alerts_.shown.clear();
    sounds_.played.clear();
    Ready({0.5}, c.l, c.r, c.b, c.t, c.plane);
    const QImage canvas = CanvasImage();
    w2::SDAMPLINESINVIS();
    w2::ZDAMPLINESINVIS();
    EXPECT_TRUE(w2::DrawingOnScreen());
    EXPECT_TRUE(alerts_.shown.empty());
    EXPECT_TRUE(sounds_.played.empty());
    EXPECT_TRUE(CanvasImage() == canvas);
    EXPECT_TRUE(Pic2() == screenPic2);
    EXPECT_TRUE(Pic1() == screenPic1);
    EXPECT_EQ(Globals::sx, screenSx);
  }
  // The z-plane reset off screen leaves the bounds as on screen.
  EXPECT_EQ(Globals::inp(21, 0), -1.35);
  EXPECT_EQ(Globals::inpo(21, 0), -2);
}

TEST_F(DampingTest, OffScreenRetraceLaysTheGridIntoPicture2) {
  Ready({0.5}, -1.35, 1.35, -1.35, 1.35, -1.0);
  w2::MAIN();
  Globals::offscreenpic1 = std::make_unique<plat::Picture>(427, 407);
  Globals::offscreenpic2 = std::make_unique<plat::Picture>(427, 407);
  const QImage canvas = CanvasImage();
  w2::MAININVIS();
  EXPECT_TRUE(Near(Pic2(), 227, 136, 1, kLine));
  EXPECT_TRUE(Any(Pic2(), canvasRect, kZLabel));
  EXPECT_TRUE(PixelsOf(Pic1(), Pic1().rect(), kLine).empty());
  EXPECT_TRUE(CanvasImage() == canvas);
}
