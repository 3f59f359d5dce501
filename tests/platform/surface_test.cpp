// Pixel tables for the drawing surfaces and off-screen pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/Picture.h"
#include "platform/Surface.h"

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

// Every pixel that is not white, with the rectangle that holds them.
Box Painted(const QImage& img) {
  Box b;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) != (kWhite & 0xFFFFFF)) {
        ++b.count;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

bool IsDark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

TEST(Picture, NewPictureIsWhiteRgb32AndSized) {
  plat::Picture pic(427, 407);
  EXPECT_EQ(pic.Width(), 427);
  EXPECT_EQ(pic.Height(), 407);
  EXPECT_EQ(pic.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(Painted(pic.Image()).count, 0);
  // The other pictures in this file are 30 x 20 or smaller; this one is 427 x 407.
  plat::Picture empty(-5, 10);  // an impossible size gives an empty picture that draws nothing
  EXPECT_EQ(empty.Width(), 0);
  empty.Graphics().FillRect(0, 0, 5, 5);
  empty.Graphics().DrawLine(0, 0, 5, 5);
  empty.Graphics().DrawString("x", 1, 1);
  // Even with no pixels, a read at (0, 0) must return the outside colour rather than fail.
  EXPECT_EQ(empty.Graphics().Pixel(0, 0), plat::Surface::kOutsideColor);
}

TEST(Surface, RectanglesCoverExactlyTheirColumnsAndRows) {
  struct Case {
    const char* name;
    bool fill;
    int x, y, w, h;
    int count, left, top, right, bottom;
  };
  // Each expected box runs from (x, y) to (x + w - 1, y + h - 1), e.g. 3 + 10 - 1 = 12 and 2 + 5 -
  // 1 = 6. The outline count is two rows of 10 plus two sides of 5 - 2 = 3. The top-left case
  // spans -3..1 by -2..1, so only 2 x 2 pixels land. The right-edge case spans 28..37 by 18..27
  // and is cut to 28..29 by 18..19.
  const Case cases[] = {
      {"fill 10x5", true, 3, 2, 10, 5, 50, 3, 2, 12, 6},
      {"outline 10x5", false, 3, 2, 10, 5, 2 * 10 + 2 * 3, 3, 2, 12, 6},
      {"fill 1x1", true, 4, 4, 1, 1, 1, 4, 4, 4, 4},
      {"outline 1x1", false, 4, 4, 1, 1, 1, 4, 4, 4, 4},
      {"fill clipped at the top-left", true, -3, -2, 5, 4, 2 * 2, 0, 0, 1, 1},
      {"fill beyond the right edge", true, 28, 18, 10, 10, 2 * 2, 28, 18, 29, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh picture for each case keeps counts and boxes from carrying over between cases.
    plat::Picture pic(30, 20);
    auto& g = pic.Graphics();
    g.ForeColor = QColor(255, 0, 0);
    if (c.fill)
      g.FillRect(c.x, c.y, c.w, c.h);
    else
      g.DrawRect(c.x, c.y, c.w, c.h);
    const Box b = Painted(pic.Image());
    EXPECT_EQ(b.count, c.count);
    EXPECT_EQ(b.left, c.left);
    EXPECT_EQ(b.top, c.top);
    EXPECT_EQ(b.right, c.right);
    EXPECT_EQ(b.bottom, c.bottom);
  }
  // Empty and negative sizes draw nothing.
  plat::Picture pic(30, 20);
  pic.Graphics().FillRect(5, 5, 0, 4);
  pic.Graphics().FillRect(5, 5, 4, -1);
  pic.Graphics().DrawRect(5, 5, -3, 4);
  EXPECT_EQ(Painted(pic.Image()).count, 0);
}

TEST(Surface, OutlineLeavesTheInsideAlone) {
  plat::Picture pic(30, 20);
  pic.Graphics().ForeColor = QColor(0, 0, 255);
  pic.Graphics().DrawRect(3, 2, 10, 5);
  for (int y = 2; y <= 6; ++y)
    for (int x = 3; x <= 12; ++x) {
      const bool border = x == 3 || x == 12 || y == 2 || y == 6;
      EXPECT_EQ(pic.Image().pixel(x, y) == qRgb(0, 0, 255), border) << x << "," << y;
    }
}

TEST(Surface, LinesIncludeBothEndsAndPenHeightTwoDrawsTheRowBelow) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    int pen;
    int count;
  };
  // Counts include both ends: 2..11 gives 10 pixels and 1..8 gives 8. A pen two rows high doubles
  // the horizontal line to 20.
  const Case cases[] = {
      {"horizontal", 2, 4, 11, 4, 1, 10},
      {"vertical", 5, 1, 5, 8, 1, 8},
      {"diagonal", 0, 0, 9, 9, 1, 10},
      {"single point", 7, 7, 7, 7, 1, 1},
      {"horizontal, pen height 2", 2, 4, 11, 4, 2, 20},
      {"reversed ends", 11, 4, 2, 4, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Picture pic(20, 20);
    auto& g = pic.Graphics();
    g.PenHeight = c.pen;
    g.DrawLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Painted(pic.Image()).count, c.count);
    // The casts truncate, which is exact here because every endpoint is a whole number.
    EXPECT_TRUE(IsDark(pic.Image(), static_cast<int>(c.x1), static_cast<int>(c.y1)));
    EXPECT_TRUE(IsDark(pic.Image(), static_cast<int>(c.x2), static_cast<int>(c.y2)));
    if (c.pen == 2) {
      EXPECT_TRUE(IsDark(pic.Image(), static_cast<int>(c.x1), static_cast<int>(c.y1) + 1));
    }
  }
  // The diagonal is exactly the diagonal.
  plat::Picture pic(20, 20);
  pic.Graphics().DrawLine(0, 0, 9, 9);
  for (int i = 0; i <= 9; ++i) EXPECT_TRUE(IsDark(pic.Image(), i, i));
}

TEST(Surface, NonFiniteCoordinatesDrawNothingAndHugeOnesAreClipped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  plat::Picture pic(40, 30);
  auto& g = pic.Graphics();
  g.DrawLine(nan, 0, 10, 10);
  g.DrawLine(0, 0, 10, inf);
  g.FillRect(nan, 0, 10, 10);
  g.DrawRect(0, 0, inf, 10);
  g.FillOval(0, 0, 10, nan);
  g.DrawOval(-inf, 0, 10, 10);
  g.DrawString("NaN", nan, 10);
  // A 5 x 5 black picture placed at an infinite x must leave the target white too.
  g.DrawPicture(plat::Picture(5, 5, Qt::black), inf, 0);
  EXPECT_EQ(Painted(pic.Image()).count, 0);

  // A line between points 2^30 away crosses the picture as the true line does.
  const double far = 1073741824.0;
  g.DrawLine(-far, 5, far, 5);
  Box b = Painted(pic.Image());
  // 40 is every column of the 40-wide picture, all on row 5.
  EXPECT_EQ(b.count, 40);
  EXPECT_EQ(b.top, 5);
  EXPECT_EQ(b.bottom, 5);
  // A steep line from far above to far below passes through x = 20 (the
  // crossing of the line from (20 - far, -far) to (20 + far, far) at y = 0).
  plat::Picture pic2(40, 30);
  // The line has slope 1 and crosses (20, 0), so it lies inside only for x 20..39. There y runs
  // 0..19, which gives 20 pixels ending at (39, 19).
  pic2.Graphics().DrawLine(20 - far, -far, 20 + far, far);
  EXPECT_TRUE(IsDark(pic2.Image(), 20, 0));
  EXPECT_TRUE(IsDark(pic2.Image(), 39, 19));
  EXPECT_EQ(Painted(pic2.Image()).count, 20);
  // Huge rectangles fill the picture.
  plat::Picture pic3(12, 7);
  pic3.Graphics().FillRect(-far, -far, 2 * far, 2 * far);
  // A rectangle 2^31 wide from -2^30 covers all 12 x 7 = 84 pixels.
  EXPECT_EQ(Painted(pic3.Image()).count, 12 * 7);
}

TEST(Surface, ABatchOfLinesPaintsWhatTheLinesPaintOneByOne) {
  // Lines inside, crossing the edges, wholly outside and 2^30 long, on a
  // region of a 32-bit image and of a 16-bit one, one and two rows high.
  const int far = 1 << 30;
  // The set mixes lines inside the region, lines crossing its edges, the off-region run 25..40, a
  // single point and 2^30-long lines. Together they exercise every clipping path of the batch
  // call.
  const QLine lines[] = {{2, 3, 17, 9},   {17, 9, 4, 14},     {-5, -5, 30, 30}, {25, 1, 40, 1},
                         {6, 6, 6, 6},    {-far, 7, far, 7},  {3, -far, 4, far}, {0, 14, 19, 0}};
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB16}) {
    for (int pen : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "format " << format << ", pen height " << pen);
      // Two identical images, one drawn line by line and one in a batch; RGB16 runs the same
      // drawing on a 16-bit pixel format.
      QImage one(30, 24, format), batch(30, 24, format);
      one.fill(kWhite);
      batch.fill(kWhite);
      // Both surfaces cover columns 4..23 and rows 3..17 of their image, so both offset and clip
      // are applied.
      plat::Surface a(&one, QRect(4, 3, 20, 15)), b(&batch, QRect(4, 3, 20, 15));
      a.PenHeight = b.PenHeight = pen;
      a.ForeColor = b.ForeColor = QColor(200, 0, 0);
      for (const QLine& l : lines) a.DrawLine(l.x1(), l.y1(), l.x2(), l.y2());
      b.DrawLines(lines, std::size(lines));
      // Makes sure some line lands, so the equality below compares real drawing, not two blank
      // images.
      EXPECT_GT(Painted(one).count, 0);
      // QImage equality compares every pixel, so any pixel where the batch and single-line paths
      // differ fails here.
      EXPECT_EQ(one, batch);
    }
  }
}

TEST(Surface, PixelReadsInsideAndGivesANeutralColourOutside) {
  plat::Picture pic(10, 10);
  auto& g = pic.Graphics();
  g.ForeColor = QColor(255, 0, 0);
  g.FillRect(2, 3, 1, 1);
  EXPECT_EQ(g.Pixel(2, 3), QColor(255, 0, 0));
  EXPECT_EQ(g.Pixel(3, 3), QColor(255, 255, 255));
  // Points just past each edge, plus one 2^30 away, must give a colour that is neither of the two
  // tested colours.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {10, 0}, {0, 10}, {1 << 30, 1 << 30}}) {
    const QColor c = g.Pixel(x, y);
    EXPECT_NE(c, QColor(255, 0, 0));
    EXPECT_NE(c, QColor(0, 0, 255));
  }
  EXPECT_NE(g.Pixel(std::nan(""), 1), QColor(255, 0, 0));
}

TEST(Surface, OvalsStayInsideTheirRectangleAndTouchItsSides) {
  plat::Picture pic(30, 30);
  auto& g = pic.Graphics();
  // An 11 x 11 box at (5, 5) spans pixels 5..15 on both axes.
  g.FillOval(5, 5, 11, 11);
  Box b = Painted(pic.Image());
  EXPECT_EQ(b.left, 5);
  EXPECT_EQ(b.top, 5);
  EXPECT_EQ(b.right, 15);
  EXPECT_EQ(b.bottom, 15);
  // Area of a disc of diameter 11 is about 95 pixels.
  EXPECT_NEAR(b.count, M_PI * 5.5 * 5.5, 12);
  EXPECT_TRUE(IsDark(pic.Image(), 10, 10));

  plat::Picture pic2(30, 30);
  pic2.Graphics().DrawOval(5, 5, 11, 11);
  b = Painted(pic2.Image());
  EXPECT_EQ(b.left, 5);
  EXPECT_EQ(b.top, 5);
  EXPECT_EQ(b.right, 15);
  EXPECT_EQ(b.bottom, 15);
  EXPECT_FALSE(IsDark(pic2.Image(), 10, 10));  // an outline is hollow
  // Edge pixels 5 and 15 are 10 apart, so the outline should have about π × 10 ≈ 31.4 pixels.
  EXPECT_NEAR(b.count, M_PI * 10, 12);         // about the circumference
}

TEST(Surface, DrawStringPutsTheBaselineAtY) {
  plat::Picture pic(80, 40);
  auto& g = pic.Graphics();
  g.TextFont = "Helvetica";
  g.TextSize = 20;
  g.DrawString("H", 10, 30);
  const Box b = Painted(pic.Image());
  ASSERT_GT(b.count, 0);
  // "H" stands on the baseline: its lowest row is just above y, its top a cap
  // height (about 0.73 em for this family) higher; it starts at x.
  EXPECT_EQ(b.bottom, 29);
  // 0.73 × 20 = 14.6, so the top row must fall between 12.9 and 17.9 rows above the baseline.
  EXPECT_NEAR(30 - b.top, 0.73 * 20, 2.5);
  EXPECT_GE(b.left, 10);
  // The glyph may start up to 3 pixels right of x, allowing for the letter's side bearing.
  EXPECT_LE(b.left, 13);
}

TEST(Surface, StringWidthFollowsFontAndSize) {
  plat::Picture pic(10, 10);
  auto& g = pic.Graphics();
  g.TextFont = "Courier";
  g.TextSize = 10;
  EXPECT_DOUBLE_EQ(g.StringWidth("iii"), g.StringWidth("WWW"));  // a fixed-width family
  // The digits of a fixed-width family add up exactly, apart from rounding error.
  EXPECT_NEAR(g.StringWidth("0123456789"), 10 * g.StringWidth("0"), 1e-9);
  const double w10 = g.StringWidth("Gain");
  g.TextSize = 20;
  // Doubling the size should double the width to within one pixel.
  EXPECT_NEAR(g.StringWidth("Gain"), 2 * w10, 1.0);
  g.TextFont = "Helvetica";
  EXPECT_LT(g.StringWidth("iii"), g.StringWidth("WWW"));
  // An empty string has zero width, whatever the font.
  EXPECT_EQ(g.StringWidth(""), 0.0);
}

TEST(Surface, DrawPictureCopiesAtItsOwnSizeAndClips) {
  plat::Picture src(4, 3);
  src.Graphics().ForeColor = QColor(0, 0, 255);
  src.Graphics().FillRect(0, 0, 4, 3);
  src.Graphics().ForeColor = QColor(255, 0, 0);
  src.Graphics().FillRect(1, 1, 1, 1);
  plat::Picture dst(10, 8);
  dst.Graphics().DrawPicture(src, 5, 4);
  const Box b = Painted(dst.Image());
  // All 4 × 3 pixels of the source land, because both blue and red count as painted.
  EXPECT_EQ(b.count, 12);
  EXPECT_EQ(b.left, 5);
  EXPECT_EQ(b.top, 4);
  EXPECT_EQ(dst.Graphics().Pixel(6, 5), QColor(255, 0, 0));
  plat::Picture edge(10, 8);
  // At (8, 6) only columns 8..9 and rows 6..7 of the 10 x 8 target are left.
  edge.Graphics().DrawPicture(src, 8, 6);  // only 2 x 2 of it lands
  EXPECT_EQ(Painted(edge.Image()).count, 4);
}

TEST(Surface, RegionSurfaceHasItsOwnOriginAndClipsToTheRegion) {
  QImage img(50, 40, QImage::Format_RGB32);
  img.fill(kWhite);
  // The region covers image columns 10..29 and rows 5..19; its (0, 0) is image pixel (10, 5).
  plat::Surface region(&img, QRect(10, 5, 20, 15));
  EXPECT_EQ(region.Width(), 20);
  EXPECT_EQ(region.Height(), 15);
  region.ForeColor = QColor(0, 0, 0);
  region.FillRect(0, 0, 1, 1);
  EXPECT_TRUE(IsDark(img, 10, 5));
  // The huge fill must stop at the region, not at the image edge.
  region.FillRect(-100, -100, 1000, 1000);
  const Box b = Painted(img);
  // 20 × 15 = 300 pixels, and none outside the region.
  EXPECT_EQ(b.count, 20 * 15);
  EXPECT_EQ(b.left, 10);
  EXPECT_EQ(b.top, 5);
  EXPECT_EQ(b.right, 29);
  EXPECT_EQ(b.bottom, 19);
  // Image pixel (9, 5) exists, but it lies outside the region, so reading it gives the outside
  // colour.
  EXPECT_EQ(region.Pixel(-1, 0), plat::Surface::kOutsideColor);
}

}  // namespace
