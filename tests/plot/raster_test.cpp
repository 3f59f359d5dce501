// Grid steps, grid lines, axes, axis labels, unit circle and the grid redraw
// while panning, read from the canvas and picture pixels and the step values.
#include <cmath>
#include <cstring>

#include "DrawFixture.h"
#include "plot/Raster.h"

namespace {

const QRect kInterior(4, 4, 419, 399);  // inside the frame of a 424x404 canvas

}  // namespace

TEST_F(PlotDrawTest, GridStepChoice) {
  // Steps are 1, 2.5, 5 or 10 times a power of ten, from the leading digit
  // and exponent of a tenth of the span, doubled while closer than 1/13 of
  // the canvas (424 wide: 32.6 px; 404 high: 31.1 px).
  struct Case {
    double lo, hi;
    double hinc, hstep, vinc, vstep;
  } cases[] = {
      {-10, 10, 2.5, 52.5, 2.5, 50},               // r = 2
      {-40, 40, 10, 52.5, 10, 50},                 // r = 8
      {0, 1, 0.1, 42, 0.1, 40},                    // r = 0.1
      {0, 0.4, 0.05, 52.5, 0.05, 50},              // r = 0.04: d = 4, e = -2
      {0, 1500, 200, 56, 200, 400 * 200 / 1500.0}, // r = 150: 100, then doubled
      {0, 99.6, 10, 4200 / 99.6, 10, 4000 / 99.6}, // r = 9.96 reads "1e+1"
      {0, 9.6, 1, 420 / 9.6, 1, 400 / 9.6},        // r = 0.96: d = 9, factor 10
      {0, 35, 5, 60, 5, 2000 / 35.0},              // r = 3.5: 2.5, then doubled
      {0, 2e-9, 2.5e-10, 52.5, 2.5e-10, 50},       // r = 2e-10
  };
  // Labels are measured on the window's surface in the font the lists leave there.
  QImage windowImage(600, 420, QImage::Format_RGB32);
  plat::Surface window(&windowImage);
  window.TextFont = "Helvetica";
  window.TextSize = 9;
  w2::Link().windowSurface = &window;
  for (const Case& c : cases) {
    Input({}, {}, c.lo, c.hi, c.lo, c.hi);
    w2::GETPLANE();
    w2::RASTER();
    SCOPED_TRACE(c.hi);
    EXPECT_NEAR(Globals::horincrement / c.hinc, 1, 1e-12);
    EXPECT_NEAR(Globals::horstep, c.hstep, 1e-9);
    EXPECT_NEAR(Globals::verincrement / c.vinc, 1, 1e-12);
    EXPECT_NEAR(Globals::verstep, c.vstep, 1e-9);
  }
}

TEST_F(PlotDrawTest, GridLinesAxesAndLabelsForSymmetricBounds) {
  Input({}, {}, -10, 10, -10, 10);
  w2::GETPLANE();
  w2::RASTER();
  // Origin (213, 203); lines every 52.5 px across and 50 px down.
  std::vector<Placed> labels = {
      {"-2.5", 163, 215}, {"-5", 111, 215}, {"-7.5", 58, 215}, {"-10", 6, 215},  // left, at line + 3
      {"2.5", 268, 215},  {"5", 321, 215},  {"7.5", 373, 215},                  // right; 10 would not fit
      {"-2.5", 215, 251}, {"-5", 215, 301}, {"-7.5", 215, 351}, {"-10", 215, 401},  // below, line - 2
      {"2.5", 220, 163},  {"5", 220, 113},  {"7.5", 220, 63},   {"10", 220, 13},    // above, line + 10
  };
  const PixelSet expected = TextPixels(labels, "Courier", 9, kInterior);
  ASSERT_FALSE(expected.empty());
  for (const QImage* img : AllThree()) {
    EXPECT_EQ(PixelsOf(*img, kInterior, QColor(0, 0, 0)), expected);
    // Grid lines in light grey; the lines through the origin are covered by the axes.
    EXPECT_EQ(At(*img, 160, 100), kGridGrey);
    EXPECT_EQ(At(*img, 265, 100), kGridGrey);
    EXPECT_EQ(At(*img, 100, 153), kGridGrey);
    EXPECT_EQ(At(*img, 100, 253), kGridGrey);
    EXPECT_EQ(At(*img, 213, 100), kAxisGrey);
    EXPECT_EQ(At(*img, 100, 203), kAxisGrey);
    EXPECT_EQ(At(*img, 213, 203), kAxisGrey);
    // The frame is drawn again over the ends of the lines.
    EXPECT_EQ(At(*img, 160, 3), QColor(0, 0, 0));
    EXPECT_EQ(At(*img, 423, 203), QColor(0, 0, 0));
    EXPECT_EQ(At(*img, 140, 120), kIvory);
    // No unit circle in the s-plane.
    EXPECT_TRUE(PixelsOf(*img, img->rect(), kCircleGrey).empty());
  }
}

TEST_F(PlotDrawTest, LabelsUseShortestTexts) {
  // Span 0.9 gives the step 0.1 (46.7 px); the third line's label reads 0.3,
  // never 0.30000000000000004.
  Input({}, {}, 0, 0.9, -10, 10);
  w2::GETPLANE();
  w2::RASTER();
  ASSERT_NEAR(Globals::horincrement, 0.1, 1e-15);
  const double step = Globals::horstep;  // 420 / 9
  std::vector<Placed> labels;
  const char* texts[] = {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8"};
  for (int i = 1; i <= 8; ++i) labels.push_back({texts[i - 1], static_cast<int>(3 + i * step + 3), 215});
  // The imaginary-axis labels lie on the left frame line's column + 2 / + 7.
  labels.push_back({"-2.5", 5, 251});
  labels.push_back({"-5", 5, 301});
  labels.push_back({"-7.5", 5, 351});
  labels.push_back({"-10", 5, 401});
  labels.push_back({"2.5", 10, 163});
  labels.push_back({"5", 10, 113});
  labels.push_back({"7.5", 10, 63});
  labels.push_back({"10", 10, 13});
  const PixelSet expected = TextPixels(labels, "Courier", 9, kInterior);
  EXPECT_EQ(PixelsOf(Pic1(), kInterior, QColor(0, 0, 0)), expected);
  // Left bound 0: the imaginary axis lies on the frame line and stays black.
  EXPECT_EQ(At(Pic1(), 3, 100), QColor(0, 0, 0));
}

TEST_F(PlotDrawTest, RealAxisLabelsLeftOutNearTheBottomEdge) {
  // Bottom bound -0.3 of a span of 10.3 puts the real axis at row 391 > B - 13.
  Input({}, {}, -10, 10, -0.3, 10);
  w2::GETPLANE();
  w2::RASTER();
  ASSERT_EQ(Globals::coordy, 391);
  for (const QImage* img : AllThree()) {
    EXPECT_EQ(At(*img, 100, 391), kAxisGrey);
    // Rows below the axis hold no label text, away from the imaginary axis.
    PixelSet black = PixelsOf(*img, QRect(4, 392, 205, 11), QColor(0, 0, 0));
    const PixelSet right = PixelsOf(*img, QRect(260, 392, 163, 11), QColor(0, 0, 0));
    black.insert(right.begin(), right.end());
    EXPECT_TRUE(black.empty());
    // The imaginary-axis labels are still there.
    EXPECT_FALSE(PixelsOf(*img, QRect(214, 4, 40, 380), QColor(0, 0, 0)).empty());
  }
}

TEST_F(PlotDrawTest, LongRealAxisLabelsAreThinnedToEverySecondLine) {
  // A width of 1e-6 at 1: a step of 1e-7 (42 px), but labels such as
  // "1.0000003" are wider than that. Every grid line stays; the labels stand
  // at every second line from the origin, apart from one another.
  Input({}, {}, 1, 1 + 1e-6, -1e-6, 1e-6);
  w2::GETPLANE();
  w2::RASTER();
  ASSERT_NEAR(Globals::horincrement, 1e-7, 1e-20);
  std::vector<int> lines;
  for (int x = kInterior.left(); x <= kInterior.right(); ++x)
    if (At(Pic1(), x, 100) == kGridGrey) lines.push_back(x);
  ASSERT_EQ(lines.size(), 9u);  // 1.0000001 .. 1.0000009; 1 and 1.000001 lie on the frame
  // 1 on the left frame line, then 1.0000002, 1.0000004, 1.0000006, 1.0000008.
  std::vector<Placed> labels = {{"1", 6, static_cast<int>(Globals::coordy) + 12}};
  const char* texts[] = {"1.0000002", "1.0000004", "1.0000006", "1.0000008"};
  for (int i = 0; i < 4; ++i) labels.push_back({texts[i], lines[2 * i + 1] + 3, static_cast<int>(Globals::coordy) + 12});
  const QRect band(4, Globals::coordy + 1, 419, 12);
  EXPECT_EQ(PixelsOf(Pic1(), band, QColor(0, 0, 0)), TextPixels(labels, "Courier", 9, band));
  // Neighbouring labels keep a gap: a column without black just before each
  // thinned label.
  const PixelSet black = PixelsOf(Pic1(), band, QColor(0, 0, 0));
  for (int i = 0; i < 4; ++i) {
    bool gap = false;
    for (int x = lines[2 * i + 1] - 1; x <= lines[2 * i + 1] + 2 && !gap; ++x) {
      bool any = false;
      for (int y = band.top(); y <= band.bottom(); ++y) any = any || black.count({x, y});
      gap = !any;
    }
    EXPECT_TRUE(gap) << "before " << texts[i];
  }
}

TEST_F(PlotDrawTest, UnitCircleOnlyInTheZPlane) {
  Input({}, {}, -1.5, 1.5, -1.5, 1.5, -1.0);
  w2::GETPLANE();
  w2::RASTER();
  // Radius 140 px across, 133.3 px down, about (213, 203).
  const double rx = 140, ry = 400 / 3.0;
  for (const QImage* img : AllThree()) {
    for (double deg : {20.0, 45.0, 110.0, 200.0, 300.0}) {
      const double angle = deg * M_PI / 180;
      const int x = static_cast<int>(std::lround(213 + rx * std::cos(angle)));
      const int y = static_cast<int>(std::lround(203 - ry * std::sin(angle)));
      EXPECT_TRUE(Near(*img, x, y, 2, kCircleGrey)) << deg;
    }
    EXPECT_FALSE(Near(*img, 213, 203, 20, kCircleGrey));
  }
  // The same record in the s-plane, and a z-plane zoomed out past 50 units.
  for (auto [plane, half] : {std::pair{1.0, 1.5}, std::pair{-1.0, 26.0}}) {
    Input({}, {}, -half, half, -half, half, plane);
    w2::GETPLANE();
    w2::RASTER();
    for (const QImage* img : AllThree()) EXPECT_TRUE(PixelsOf(*img, img->rect(), kCircleGrey).empty());
  }
}

TEST_F(PlotDrawTest, OriginFarOutsideTheFrameDrawsTheSameGridInBoundedTime) {
  // Origin 2097 px left of the frame: the lines at multiples of 2.5 still
  // land where a walk from the origin puts them, with their labels.
  Input({}, {}, 100, 120, -10, 10);
  w2::GETPLANE();
  w2::RASTER();
  ASSERT_EQ(Globals::coordx, -2097);
  ASSERT_DOUBLE_EQ(Globals::horstep, 52.5);
  // The line at 100 lies on the left frame line (not drawn) but keeps its label.
  std::vector<Placed> labels = {{"100", 6, 215}};
  const char* texts[] = {"102.5", "105", "107.5", "110", "112.5", "115", "117.5"};
  for (int i = 1; i <= 7; ++i) {
    const double x = -2097 + (40 + i) * 52.5;
    EXPECT_EQ(At(Pic1(), static_cast<int>(x), 100), kGridGrey) << x;
    labels.push_back({texts[i - 1], static_cast<int>(x + 3), 215});
  }
  const PixelSet expected = TextPixels(labels, "Courier", 9, kInterior);
  EXPECT_EQ(PixelsOf(Pic1(), kInterior, QColor(0, 0, 0)), expected);

  // Bounds far from the origin in every direction finish and draw a grid.
  const double far[][4] = {{1e9, 1e9 + 1, 1e9, 1e9 + 1},
                           {-1e9 - 1, -1e9, -1e9 - 1, -1e9},
                           {1e15, 1e15 + 64, -1e15 - 64, -1e15}};
  for (const auto& bounds : far) {
    Input({}, {}, bounds[0], bounds[1], bounds[2], bounds[3]);
    w2::GETPLANE();
    w2::RASTER();
    EXPECT_TRUE(w2::PlaneUsable());
    EXPECT_FALSE(PixelsOf(Pic1(), kInterior, kGridGrey).empty()) << bounds[0];
    EXPECT_TRUE(PixelsOf(Pic1(), kInterior, kAxisGrey).empty()) << bounds[0];
  }
  // Origin 1e9 + 0.5 steps away: the vertical lines at the multiples of 0.1.
  Input({}, {}, 1e9, 1e9 + 1, 1e9, 1e9 + 1);
  w2::GETPLANE();
  w2::RASTER();
  EXPECT_EQ(At(Pic1(), 45, 100), kGridGrey);
  EXPECT_EQ(At(Pic1(), 87, 100), kGridGrey);
  EXPECT_EQ(At(Pic1(), 66, 100), kIvory);
}

TEST_F(PlotDrawTest, PanRedrawsTheEmptyGridIntoPictureOneAndTheCanvas) {
  Input({cplx(-1, 0)}, {}, -10, 10, -10, 10);
  w2::MAIN();
  ASSERT_EQ(Globals::coordx, 213);
  const QImage pic2Before = Pic2().copy();
  const double hinc = Globals::horincrement, vinc = Globals::verincrement;

  // One right-arrow step of 0.1.
  Globals::inp(21, 0) += 0.1;
  Globals::inp(21, 1) += 0.1;
  w2::GETPLANE();
  w2::RASTERSCROLL();

  EXPECT_EQ(Globals::coordx, 211);
  EXPECT_EQ(Globals::coordy, 203);
  EXPECT_EQ(Globals::horincrement, hinc);
  EXPECT_EQ(Globals::verincrement, vinc);
  EXPECT_EQ(Globals::horstep, 52.5);
  // Vertical lines 2 px further left, same labels; the pole and its locus are gone.
  EXPECT_EQ(At(Pic1(), 158, 100), kGridGrey);
  EXPECT_EQ(At(Pic1(), 263, 100), kGridGrey);
  EXPECT_EQ(At(Pic1(), 160, 100), kIvory);
  EXPECT_EQ(At(Pic1(), 211, 100), kAxisGrey);
  EXPECT_TRUE(PixelsOf(Pic1(), kInterior, kRed).empty());
  EXPECT_TRUE(PixelsOf(Pic1(), kInterior, kBlue).empty());
  std::vector<Placed> labels = {
      {"-2.5", 161, 215}, {"-5", 109, 215}, {"-7.5", 56, 215},   // -10's line is now left of the frame
      {"2.5", 266, 215},  {"5", 319, 215},  {"7.5", 371, 215},
      {"-2.5", 213, 251}, {"-5", 213, 301}, {"-7.5", 213, 351}, {"-10", 213, 401},
      {"2.5", 218, 163},  {"5", 218, 113},  {"7.5", 218, 63},   {"10", 218, 13},
  };
  EXPECT_EQ(PixelsOf(Pic1(), kInterior, QColor(0, 0, 0)), TextPixels(labels, "Courier", 9, kInterior));

  // Picture 2 keeps the last full plot; the canvas shows picture 1.
  ASSERT_EQ(Pic2().size(), pic2Before.size());
  EXPECT_EQ(std::memcmp(Pic2().constBits(), pic2Before.constBits(), pic2Before.sizeInBytes()), 0);
  EXPECT_EQ(CanvasImage(), Pic1().copy(0, 0, 424, 404));
}

TEST_F(PlotDrawTest, OffScreenFrameAndGridLeaveTheCanvasAlone) {
  Input({}, {}, -10, 10, -10, 10);
  canvas_->Image().fill(QColor(1, 2, 3));
  w2::GETPLANE();
  w2::RASTERINVIS();
  EXPECT_TRUE(w2::DrawingOnScreen());
  EXPECT_EQ(PixelsOf(CanvasImage(), CanvasImage().rect(), QColor(1, 2, 3)).size(), 424u * 404u);
  EXPECT_EQ(At(Pic1(), 160, 100), kGridGrey);
  EXPECT_EQ(At(Pic2(), 213, 100), kAxisGrey);
  EXPECT_DOUBLE_EQ(Globals::horstep, 52.5);
}
