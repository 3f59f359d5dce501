// Pole crosses and zero rings on the canvas and both pictures.
#include "DrawFixture.h"
#include "plot/Symbols.h"

TEST_F(PlotDrawTest, PoleCrossCentreAndNeighboursAreBlueThenPenIsThin) {
  // Bounds -3..1 x -2..2: sx = 105, sy = 100, origin (318, 203); -1 -> (213, 203).
  Input({cplx(-1, 0)}, {}, -3, 1, -2, 2);
  Plane();
  w2::PSYMBOLS();
  for (const QImage* img : AllThree()) {
    for (auto [x, y] : {std::pair{213, 203}, {212, 203}, {214, 203}, {213, 202}, {213, 204}})
      EXPECT_EQ(At(*img, x, y), kBlue) << x << "," << y;
    // Arm ends: three pixels to each side, four above and three below the centre.
    EXPECT_EQ(At(*img, 216, 199), kBlue);
    EXPECT_EQ(At(*img, 210, 199), kBlue);
    EXPECT_EQ(At(*img, 210, 206), kBlue);
    EXPECT_EQ(At(*img, 216, 206), kBlue);
    EXPECT_NE(At(*img, 213, 198), kBlue);
    EXPECT_NE(At(*img, 218, 203), kBlue);
  }
  // A line drawn afterwards on any target is one pixel high.
  for (plat::Surface* s : {&canvas_->Graphics(), &Globals::offscreenpic1->Graphics(),
                           &Globals::offscreenpic2->Graphics()}) {
    EXPECT_EQ(s->PenHeight, 1);
    s->ForeColor = kRed;
    s->DrawLine(20, 50, 60, 50);
    EXPECT_EQ(s->Pixel(40, 50), kRed);
    EXPECT_NE(s->Pixel(40, 51), kRed);
  }
}

TEST_F(PlotDrawTest, SymbolsOnTheBoundsAreDrawnAndOutsideAreNot) {
  struct Case {
    cplx p;
    bool drawn;
    int x, y;  // centre pixel
  } cases[] = {
      {{1, 0}, true, 423, 203},          {{-3, 0}, true, 3, 203},
      {{-1, 2}, true, 213, 3},           {{-1, -2}, true, 213, 403},
      {{1 + 1e-9, 0}, false, 423, 203},  {{-1, 2 + 1e-9}, false, 213, 3},
      {{-3 - 1e-9, 0}, false, 3, 203},   {{-1, -2 - 1e-9}, false, 213, 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.real() << "," << c.p.imag());
    Input({}, {}, -3, 1, -2, 2);
    // A pole and a zero at one place would cancel in the tables; write them directly.
    Globals::n = 1;
    Globals::b(1, 1) = c.p.real();
    Globals::b(1, 2) = c.p.imag();
    Globals::m = 1;
    Globals::a(1, 1) = c.p.real();
    Globals::a(1, 2) = c.p.imag();
    w2::GETPLANE();
    w2::RASTER();
    w2::PSYMBOLS();
    EXPECT_EQ(At(CanvasImage(), c.x, c.y) == kBlue, c.drawn);
    EXPECT_EQ(At(Pic2(), c.x, c.y) == kBlue, c.drawn);
    w2::RASTER();
    w2::ZSYMBOLS();
    // The disc's blue edge, four pixels left of the centre's ivory.
    EXPECT_EQ(At(Pic1(), c.x - 3, c.y) == kBlue, c.drawn && c.x - 3 >= 0);
  }
}

TEST_F(PlotDrawTest, ZeroRingIsBlueWithIvoryCentre) {
  Input({}, {cplx(-2, 0)}, -3, 1, -2, 2);
  Plane();
  w2::ZSYMBOLS();
  for (const QImage* img : AllThree()) {
    EXPECT_EQ(At(*img, 108, 203), kIvory);
    EXPECT_EQ(At(*img, 107, 202), kIvory);
    EXPECT_EQ(At(*img, 105, 203), kBlue);
    EXPECT_EQ(At(*img, 110, 203), kBlue);
    EXPECT_EQ(At(*img, 108, 200), kBlue);
    EXPECT_NE(At(*img, 103, 203), kBlue);
  }
}

TEST_F(PlotDrawTest, NoPolesLeavesPensAndPixelsAlone) {
  Input({}, {}, -3, 1, -2, 2);
  Plane();
  const QImage before = Pic1().copy();
  for (plat::Surface* s : {&canvas_->Graphics(), &Globals::offscreenpic1->Graphics(),
                           &Globals::offscreenpic2->Graphics()})
    s->PenHeight = 3;
  w2::PSYMBOLS();
  w2::ZSYMBOLS();
  for (plat::Surface* s : {&canvas_->Graphics(), &Globals::offscreenpic1->Graphics(),
                           &Globals::offscreenpic2->Graphics()})
    EXPECT_EQ(s->PenHeight, 3);
  EXPECT_EQ(Pic1(), before);
}

TEST_F(PlotDrawTest, FinishedPlotShowsSymbolsOverTheLocus) {
  // Pole -1, zero -2, negative feedback: the branch runs along the axis from
  // the pole into the zero; the ring's centre stays ivory over its end, the
  // cross lies over everything.
  Input({cplx(-1, 0)}, {cplx(-2, 0)}, -3, 1, -2, 2);
  w2::MAIN();
  for (const QImage* img : AllThree()) {
    EXPECT_EQ(At(*img, 160, 203), kRed);
    EXPECT_EQ(At(*img, 108, 203), kIvory);
    EXPECT_EQ(At(*img, 105, 203), kBlue);
    EXPECT_EQ(At(*img, 213, 203), kBlue);
    EXPECT_EQ(At(*img, 213, 202), kBlue);
  }
}

TEST_F(PlotDrawTest, OffScreenSymbolsDrawTheSameIntoThePicturesOnly) {
  Input({cplx(-1, 0)}, {cplx(-2, 0.5)}, -3, 1, -2, 2);
  Plane();
  const QImage canvasBefore = CanvasImage().copy();
  w2::PSYMBOLSINVIS();
  w2::ZSYMBOLSINVIS();
  EXPECT_TRUE(w2::DrawingOnScreen());
  EXPECT_EQ(CanvasImage(), canvasBefore);
  for (const QImage* img : {&Pic1(), &Pic2()}) {
    for (auto [x, y] : {std::pair{213, 203}, {212, 203}, {214, 203}, {213, 202}, {213, 204}})
      EXPECT_EQ(At(*img, x, y), kBlue);
    EXPECT_EQ(At(*img, 108, 153), kIvory);
    EXPECT_EQ(At(*img, 105, 153), kBlue);
  }
}
