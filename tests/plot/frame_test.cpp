// Plane mapping and the empty framed plane on the canvas and both pictures.
#include <cmath>

#include "LocusFixture.h"
#include "platform/Picture.h"
#include "plot/OffscreenPics.h"
#include "plot/PlaneMapping.h"
#include "plot/Raster.h"

TEST_F(LocusTest, MappingTable) {
  struct Case {
    double l, r, b, t;
    double xScale, yScale, cx, cy;
  } cases[] = {
      {-10, 10, -10, 10, 21, 20, 213, 203},
      {1, 5, -2, 2, 105, 100, -102, 203},
      {-1.35, 1.35, -1.35, 1.35, 420 / 2.7, 400 / 2.7, 213, 203},
      {-3, 1, -2, 2, 105, 100, 318, 203},
      {-4, 2, -3, 3, 70, 400 / 6.0, 283, 203},
  };
  for (const auto& c : cases) {
    Input({}, {}, c.l, c.r, c.b, c.t);
    w2::GETPLANE();
    w2::RASTER();
    EXPECT_EQ(Globals::boundaryL, 3);
    EXPECT_EQ(Globals::boundaryR, 423);
    EXPECT_EQ(Globals::boundaryT, 3);
    EXPECT_EQ(Globals::boundaryB, 403);
    EXPECT_NEAR(Globals::sx, c.xScale, 1e-12);
    EXPECT_NEAR(Globals::sy, c.yScale, 1e-12);
    EXPECT_EQ(Globals::coordx, c.cx);
    EXPECT_EQ(Globals::coordy, c.cy);
    EXPECT_TRUE(w2::PlaneUsable());
    // The plotted rectangle's edges fall on the frame, columns 3..423 and
    // rows 3..403, and the frame's edges read back as the bounds.
    EXPECT_NEAR(w2::PlaneToPixelX(c.l), 3, 1e-9);
    EXPECT_NEAR(w2::PlaneToPixelX(c.r), 423, 1e-9);
    EXPECT_NEAR(w2::PlaneToPixelY(c.t), 3, 1e-9);
    EXPECT_NEAR(w2::PlaneToPixelY(c.b), 403, 1e-9);
    EXPECT_NEAR(w2::PixelToPlaneX(3), c.l, 1e-12);
    EXPECT_NEAR(w2::PixelToPlaneX(423), c.r, 1e-12);
    EXPECT_NEAR(w2::PixelToPlaneY(3), c.t, 1e-12);
    EXPECT_NEAR(w2::PixelToPlaneY(403), c.b, 1e-12);
  }
  Input({}, {}, -10, 10, -10, 10);
  w2::GETPLANE();
  w2::RASTER();
  EXPECT_EQ(10 * Globals::sx + Globals::coordx, 423);
  EXPECT_EQ(Globals::color4, Globals::RGB(255, 255, 240));
  EXPECT_EQ(Globals::color3, Globals::RGB(120, 120, 120));
  EXPECT_EQ(Globals::color1, Globals::RGB(200, 200, 200));
  EXPECT_TRUE(alerts_.shown.empty());
}

// The canvas size is the canvas's own, else a picture's less the 3 pixels
// each picture has beyond the canvas; with neither it is unknown.
TEST_F(LocusTest, CanvasSizeFromTheCanvasElseFromAPicture) {
  plat::Picture canvas(200, 150);
  int w = -1, h = -1;
  EXPECT_TRUE(w2::CanvasSize(&canvas.Graphics(), Globals::offscreenpic1.get(), w, h));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 150);
  EXPECT_TRUE(w2::CanvasSize(nullptr, Globals::offscreenpic1.get(), w, h));
  EXPECT_EQ(w, Pic1().width() - 3);
  EXPECT_EQ(h, Pic1().height() - 3);
  EXPECT_EQ(w, 424);
  EXPECT_FALSE(w2::CanvasSize(nullptr, nullptr, w, h));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST_F(LocusTest, EmptyPlanePixelsOnAllThreeTargets) {
  Input({}, {}, -10, 10, -10, 10);
  w2::GETPLANE();
  w2::RASTER();
  const QColor back = w2::Link().backColor, black(0, 0, 0), ivory(255, 255, 240);
  for (const QImage* img : {&Pic1(), &Pic2()}) {
    EXPECT_EQ(img->width(), 427);
    for (int x = 0; x < 424; x += 7)
      for (int y = 0; y <= 2; ++y) EXPECT_EQ(img->pixelColor(x, y), back);
    for (int y = 0; y < 404; y += 7)
      for (int x = 0; x <= 2; ++x) EXPECT_EQ(img->pixelColor(x, y), back);
  }
  for (const QImage* img : {&CanvasImage(), &Pic1(), &Pic2()}) {
    for (auto [x, y] : {std::pair{3, 3}, {423, 3}, {3, 403}, {423, 403}, {200, 3}, {3, 200}})
      EXPECT_EQ(img->pixelColor(x, y), black) << x << "," << y;
    EXPECT_EQ(img->pixelColor(200, 100), ivory);
    EXPECT_EQ(img->pixelColor(422, 402), ivory);
  }
}

TEST_F(LocusTest, NonsenseBoundsDrawFrameOnlyAndSayOnce) {
  Input({-1}, {}, -1e308, 1e308, -1e308, 1e308);
  w2::MAIN();
  ASSERT_EQ(alerts_.shown.size(), 1u);
  EXPECT_EQ(alerts_.shown[0].message, "The specified boundaries do not make sense.");
  EXPECT_FALSE(w2::PlaneUsable());
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_EQ(Pic1().pixelColor(3, 3), QColor(0, 0, 0));
  EXPECT_EQ(Pic1().pixelColor(200, 100), QColor(255, 255, 240));
  for (int y = 4; y < 403; y += 3)
    for (int x = 4; x < 423; x += 3) ASSERT_FALSE(IsRed(Pic1(), x, y));

  // Unordered, equal and non-finite bounds: each a frame and one message.
  const double bad[][4] = {{1, -1, -1, 1}, {1, 1, -1, 1}, {-1, 1, 2, 2}, {std::nan(""), 1, -1, 1},
                           {-1, 1, -INFINITY, 1}};
  for (const auto& bb : bad) {
    alerts_.shown.clear();
    Input({-1}, {}, bb[0], bb[1], bb[2], bb[3]);
    w2::MAIN();
    EXPECT_EQ(alerts_.shown.size(), 1u);
    EXPECT_FALSE(w2::PlaneUsable());
  }
  // Off screen the plane is still checked, but nothing is said.
  alerts_.shown.clear();
  w2::SetDrawingOnScreen(false);
  w2::GETPLANE();
  w2::RASTER();
  w2::SetDrawingOnScreen(true);
  EXPECT_TRUE(alerts_.shown.empty());
}

// A canvas with no room inside its frame (a window made tiny by the window
// system): sound bounds trace nothing and say nothing; bounds that make no
// sense are still told, whatever the canvas.
TEST_F(LocusTest, ACanvasTooSmallToDrawInSaysNothingUnlessTheBoundsAreAtFault) {
  for (const QSize size : {QSize(2, 2), QSize(4, 4), QSize(424, 4), QSize(4, 404)}) {
    canvas_ = std::make_unique<plat::Picture>(size.width(), size.height());
    w2::SetCanvas(&canvas_->Graphics());
    alerts_.shown.clear();
    Input({-1}, {}, -5, 5, -5, 5);
    w2::MAIN();
    EXPECT_TRUE(alerts_.shown.empty()) << size.width() << "x" << size.height();
    EXPECT_FALSE(w2::PlaneUsable());
    EXPECT_TRUE(Globals::locus_exist);

    Input({-1}, {}, 5, -5, -5, 5);
    w2::MAIN();
    ASSERT_EQ(alerts_.shown.size(), 1u) << size.width() << "x" << size.height();
    EXPECT_EQ(alerts_.shown[0].message, "The specified boundaries do not make sense.");
  }
  // Room for one pixel inside the frame is room enough.
  canvas_ = std::make_unique<plat::Picture>(6, 6);
  w2::SetCanvas(&canvas_->Graphics());
  alerts_.shown.clear();
  Input({-1}, {}, -5, 5, -5, 5);
  w2::MAIN();
  EXPECT_TRUE(alerts_.shown.empty());
  EXPECT_TRUE(w2::PlaneUsable());
}
