// Gain flags: where each branch reaches the flag gain, as a grey square with a
// red dot on the canvas and picture 2 (never picture 1).
#include <cstring>

#include "DrawFixture.h"
#include "locus/GainFlags.h"
#include "locus/Targets.h"

namespace {

// Bounding boxes of the groups of flag-grey pixels (pixels within 12 px of a
// group's first pixel belong to it).
std::vector<QRect> FlagBoxes(const QImage& img) {
  std::vector<QRect> boxes;
  std::vector<QPoint> seeds;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (img.pixelColor(x, y) != kFlagGrey) continue;
      size_t k = 0;
      while (k < seeds.size() && (std::abs(seeds[k].x() - x) > 12 || std::abs(seeds[k].y() - y) > 12)) ++k;
      if (k == seeds.size()) {
        seeds.push_back({x, y});
        boxes.push_back(QRect(x, y, 1, 1));
      } else {
        boxes[k] = boxes[k].united(QRect(x, y, 1, 1));
      }
    }
  return boxes;
}

struct Registers {
  double sigma, omega, sigma0, omega0;
};
Registers Read() { return {Globals::sigma, Globals::omega, Globals::sigma0, Globals::omega0}; }

}  // namespace

TEST_F(PlotDrawTest, FlagsWhereBothBranchesReachTheFlagGain) {
  // Poles -1 and -2: the branches meet at -1.5 (K = 0.25) and leave it
  // vertically, K = 0.25 + w^2, so K = 1.25 at -1.5 +- 1j: pixels (160.5, 103)
  // and (160.5, 303).
  Input({cplx(-1, 0), cplx(-2, 0)}, {}, -3, 1, -2, 2);
  Globals::gainflag_selected = true;
  Globals::kdef = 1.25;
  w2::MAIN();
  std::vector<QRect> boxes = FlagBoxes(Pic2());
  ASSERT_EQ(boxes.size(), 2u);
  std::sort(boxes.begin(), boxes.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
  for (int i = 0; i < 2; ++i) {
    const QRect& b = boxes[i];
    EXPECT_EQ(b.size(), QSize(6, 6));
    EXPECT_TRUE(b.left() == 157 || b.left() == 158) << b.left();
    EXPECT_EQ(b.top(), i == 0 ? 100 : 300);
    const int px = b.left() + 3, py = b.top() + 3;
    EXPECT_EQ(At(Pic2(), px - 1, py - 1), kRed);
    EXPECT_EQ(At(Pic2(), b.left(), b.top()), kFlagGrey);
    EXPECT_EQ(At(Pic2(), b.right(), b.bottom()), kFlagGrey);
    EXPECT_EQ(At(CanvasImage(), b.left(), b.top()), kFlagGrey);
  }
  EXPECT_TRUE(PixelsOf(Pic1(), Pic1().rect(), kFlagGrey).empty());
}

TEST_F(PlotDrawTest, FlagGainZeroAndNegativeFlagGain) {
  // 0: every midpoint gain is above it, so the flag lands next to the pole at
  // the start of each first segment: centres (213, 203) and (108, 203).
  Input({cplx(-1, 0), cplx(-2, 0)}, {}, -3, 1, -2, 2);
  Globals::gainflag_selected = true;
  Globals::kdef = 0;
  w2::MAIN();
  for (auto [x, y] : {std::pair{210, 201}, {210, 202}, {215, 202}, {105, 201}, {105, 202}, {110, 202}})
    EXPECT_EQ(At(Pic2(), x, y), kFlagGrey) << x << "," << y;
  EXPECT_EQ(FlagBoxes(Pic2()).size(), 2u);
  EXPECT_TRUE(PixelsOf(Pic1(), Pic1().rect(), kFlagGrey).empty());

  // -1.25: the segments where K passes 1.25 are flagged, each at its start
  // (every midpoint gain lies above -1.25), so within one segment (at most
  // 0.057 plane units, 5.7 px) of -1.5 +- 1j, on the side of smaller gain.
  Input({cplx(-1, 0), cplx(-2, 0)}, {}, -3, 1, -2, 2);
  Globals::kdef = -1.25;
  w2::MAIN();
  std::vector<QRect> boxes = FlagBoxes(Pic2());
  ASSERT_EQ(boxes.size(), 2u);
  std::sort(boxes.begin(), boxes.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
  EXPECT_TRUE(boxes[0].left() == 157 || boxes[0].left() == 158);
  EXPECT_GE(boxes[0].top(), 100);
  EXPECT_LE(boxes[0].top(), 106);
  EXPECT_GE(boxes[1].top(), 294);
  EXPECT_LE(boxes[1].top(), 300);
}

TEST_F(PlotDrawTest, FlagBisectsOneSegmentAndRestoresTheRegisters) {
  // One pole at the origin: K = |s|. On the segment (0.2, 0.1)-(1.7, 0.1)
  // K = 1.3 at sigma = sqrt(1.69 - 0.01) = 1.29615: pixel (349.1, 193).
  Input({cplx(0, 0)}, {}, -2, 2, -2, 2);
  Plane();
  ASSERT_EQ(Globals::coordx, 213);
  Globals::kdef = 1.3;
  Globals::sigma0 = 0.2;
  Globals::omega0 = 0.1;
  Globals::sigma = 1.7;
  Globals::omega = 0.1;
  const Registers before = Read();
  w2::GAINFLAG();
  const Registers after = Read();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_NEAR(Globals::k, 1.3, 1.5 / 1024);
  for (const QImage* img : {&CanvasImage(), &Pic2()}) {
    EXPECT_EQ(At(*img, 346, 190), kFlagGrey);
    EXPECT_EQ(At(*img, 351, 195), kFlagGrey);
    EXPECT_EQ(At(*img, 349, 193), kRed);
  }
  EXPECT_EQ(At(Pic1(), 346, 190), kIvory);

  // A midpoint exactly at the flag gain stops the bracket there: (0.5, 0)-(1.5, 0)
  // with K = 1 puts the flag at sigma = 1 exactly, column 318; off screen (as
  // the re-trace runs it) the canvas is left alone.
  Plane();
  const QImage canvasBefore = CanvasImage().copy();
  Globals::kdef = 1;
  Globals::sigma0 = 0.5;
  Globals::omega0 = 0;
  Globals::sigma = 1.5;
  Globals::omega = 0;
  {
    w2::OffScreenScope offScreen;
    w2::GAINFLAG();
  }
  EXPECT_EQ(Globals::k, 1.0);
  EXPECT_EQ(CanvasImage(), canvasBefore);
  EXPECT_EQ(At(Pic2(), 315, 200), kFlagGrey);
  EXPECT_EQ(At(Pic2(), 320, 205), kFlagGrey);
  EXPECT_NE(At(Pic2(), 314, 200), kFlagGrey);
  EXPECT_NE(At(Pic2(), 321, 205), kFlagGrey);
  EXPECT_NE(At(Pic1(), 315, 200), kFlagGrey);
}
