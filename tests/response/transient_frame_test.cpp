// The response-plot geometry and the transient frame, on the canvas and in
// the response picture.
#include "ResponseDrawFixture.h"

namespace {

using TransientFrame = ResponseDrawTest;

// Canvas width and height, then the thirteen expected frame values in the same order as got[]
// below.
struct GeometryCase {
  int w, h;
  int L, R, T, B, pL, pR, pw, pT, pB, hiB, loT, hiH, loH;
};

// The cases show which values follow which dimension: two more pixels of width move R from 423 to
// 425, plotR from 417 to 419 (always boundaryR - 6) and plotwidth from 374 to 376 (plotR - plotL);
// six more pixels of height move B, plotB, hiplotB and loplotT and grow both pane heights from 172
// to 175, while the gap loplotT - hiplotB stays 18.
TEST_F(TransientFrame, GeometryFollowsTheCanvasNotThePicture) {
  const GeometryCase cases[] = {
      {424, 404, 3, 423, 3, 403, 43, 417, 374, 8, 370, 180, 198, 172, 172},
      {426, 406, 3, 425, 3, 405, 43, 419, 376, 8, 372, 181, 199, 173, 173},
      {424, 410, 3, 423, 3, 409, 43, 417, 374, 8, 376, 183, 201, 175, 175},
  };
  for (const GeometryCase& c : cases) {
    ResizeCanvas(c.w, c.h);
    // A picture of another size must not matter while there is a canvas.
    Globals::offscreenpic3 = std::make_unique<plat::Picture>(c.w + 50, c.h + 70);
    for (int pass = 0; pass < 3; ++pass) {
      // Set three outputs to -1 so a pass that forgot to write the geometry would fail instead of
      // passing on the previous pass's values.
      Globals::boundaryL = Globals::plotB = Globals::loplotheight = -1;
      if (pass == 0) w2::TRANSIENT01_DRAWRASTERONSCR();
      if (pass == 1) w2::TRANSIENT02_DRAWRASTEROFFSCR();
      if (pass == 2) {
        // Without a canvas the picture gives the size, less its 3 extra pixels.
        w2::SetCanvas(nullptr);
        // The picture is made 3 pixels larger each way, so its size less 3 gives back the canvas
        // size of the case and the same expected values.
        Globals::offscreenpic3 = std::make_unique<plat::Picture>(c.w + 3, c.h + 3);
        w2::TRANSIENT02_DRAWRASTEROFFSCR();
      }
      using namespace Globals;
      const int got[] = {boundaryL, boundaryR, boundaryT, boundaryB, plotL,   plotR,        plotwidth,
                         plotT,     plotB,     hiplotB,   loplotT,   hiplotheight, loplotheight};
      const int want[] = {c.L, c.R, c.T, c.B, c.pL, c.pR, c.pw, c.pT, c.pB, c.hiB, c.loT, c.hiH, c.loH};
      for (int i = 0; i < 13; ++i) EXPECT_EQ(got[i], want[i]) << c.w << "x" << c.h << " pass " << pass << " value " << i;
    }
  }
}

// Both the off-screen picture and the canvas are drawn, then checked at the same grid, circle and
// outline pixels and compared pixel by pixel.
TEST_F(TransientFrame, FramePixelsAndCanvasEqualsPicture) {
  // Paint both targets a colour no step uses, so unpainted pixels show.
  const QColor mark(1, 2, 3);
  window_->Graphics().ForeColor = mark;
  window_->Graphics().FillRect(0, 0, 600, 420);
  Globals::offscreenpic3->Graphics().ForeColor = mark;
  Globals::offscreenpic3->Graphics().FillRect(0, 0, 427, 407);

  w2::TRANSIENT02_DRAWRASTEROFFSCR();
  w2::TRANSIENT01_DRAWRASTERONSCR();

  const QImage& pic = Pic3();
  const QImage canvas = CanvasArea();
  for (const QImage* img : {&pic, &canvas}) {
    for (int y : {25, 42, 60, 77, 111, 128, 146, 163, 353, 336, 318, 301, 267, 250, 232, 215})
      EXPECT_EQ(At(*img, 60, y), kGridGrey) << "row " << y;
    EXPECT_EQ(At(*img, 60, 94), kCircleGrey);
    EXPECT_EQ(At(*img, 60, 284), kCircleGrey);
    for (int x : {80, 118, 155, 193, 230, 267, 305, 342, 380}) EXPECT_EQ(At(*img, x, 120), kGridGrey) << "column " << x;
    EXPECT_EQ(At(*img, 50, 20), kPane);
    EXPECT_EQ(At(*img, 43, 8), kBlack);
    EXPECT_EQ(At(*img, 416, 179), kBlack);
    EXPECT_EQ(At(*img, 1, 1), kBack);
    EXPECT_EQ(At(*img, 417, 25), kGridGrey);  // the grid line's stub beyond the outline
  }
  int differing = 0;
  for (int y = 0; y < 404; ++y)
    for (int x = 0; x < 424; ++x) {
      // Only row 403, columns 0..2, is painted by neither step; it must still hold the mark in
      // both images, and every other pixel must agree between them.
      const bool untouched = y == 403 && x <= 2;
      if (untouched) {
        EXPECT_EQ(At(pic, x, y), mark);
        EXPECT_EQ(At(canvas, x, y), mark);
      } else if (At(pic, x, y) != At(canvas, x, y)) {
        ++differing;
      }
    }
  EXPECT_EQ(differing, 0);

  // The scales step repaints the right margin, which takes the stub.
  w2::TRANSIENT12_DRAWSCALESOFFSCR();
  EXPECT_EQ(At(Pic3(), 417, 25), kIvory);
}

TEST_F(TransientFrame, HalfPixelGridLinesRoundAwayFromZero) {
  ResizeCanvas(424, 410);
  w2::TRANSIENT02_DRAWRASTEROFFSCR();
  const int upper[] = {18, 35, 53, 70, 88, 105, 123, 140, 158};
  const int lower[] = {358, 341, 323, 306, 288, 271, 253, 236, 218};
  for (int i = 0; i < 9; ++i) {
    const QColor want = i == 4 ? kCircleGrey : kGridGrey;
    EXPECT_EQ(At(Pic3(), 60, 8 + upper[i]), want) << "upper line " << i + 1;
    EXPECT_EQ(At(Pic3(), 60, lower[i]), want) << "lower line " << i + 1;
    EXPECT_EQ(At(Pic3(), 60, 8 + upper[i] - 1), kPane);
    EXPECT_EQ(At(Pic3(), 60, lower[i] + 1), kPane);
  }
}

}  // namespace
