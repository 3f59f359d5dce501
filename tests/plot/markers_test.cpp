// Gain-point markers: the same marks on the canvas and in the off-screen
// picture, drawn for the recorded rows only and labelled with each point's
// own number.
#include "DrawFixture.h"
#include "plot/MainInvis.h"

namespace {

const QColor kTeal(64, 128, 128);

void Record(int row, bool written, const QString& number, double mx, double my, double lx, double ly) {
  Globals::pointsrecord(row, 1) = written ? QStringLiteral("line written") : QString();
  Globals::pointsrecord(row, 2) = number;
  Globals::pointsrecord(row, 6) = QString::number(mx);
  Globals::pointsrecord(row, 7) = QString::number(my);
  Globals::pointsrecord(row, 8) = QString::number(lx);
  Globals::pointsrecord(row, 9) = QString::number(ly);
}

}  // namespace

TEST_F(PlotDrawTest, GainPointMarkersMatchOnCanvasAndInTheOffScreenPicture) {
  // One pole at -2: the locus runs left along the real axis only. Plane -3..1
  // by -2..2 on the 424 x 404 canvas: 105 px a unit across, 100 px up, the
  // origin at (318, 203).
  Input({-2}, {}, -3, 1, -2, 2);
  Record(1, true, QStringLiteral("1"), -1, 1, -0.9, 1.1);
  Record(2, false, QStringLiteral("2"), -2.5, -1, -2.4, -0.9);  // freed row
  Record(3, true, QStringLiteral("7"), 0.3, -1, 0.5, -1.5);     // labelled with its own number
  Globals::pointscounter = 3;
  w2::MAIN();

  const QRect plane(0, 0, 424, 404);
  const PixelSet onCanvas = PixelsOf(CanvasImage(), plane, kTeal);
  ASSERT_FALSE(onCanvas.empty());
  EXPECT_EQ(PixelsOf(Pic2(), plane, kTeal), onCanvas);
  EXPECT_TRUE(PixelsOf(Pic1(), plane, kTeal).empty());

  // Row 1's disc at (213, 103); nothing where the freed row would mark.
  EXPECT_EQ(At(CanvasImage(), 213, 103), kTeal);
  EXPECT_FALSE(Near(CanvasImage(), 55, 303, 4, kTeal));

  // Row 3's label is "7" at (370, 353), not its row number.
  const QRect label(366, 338, 16, 18);
  const PixelSet seven = TextPixels({{QStringLiteral("7"), 370, 353}}, QStringLiteral("Helvetica"), 9, label);
  const PixelSet three = TextPixels({{QStringLiteral("3"), 370, 353}}, QStringLiteral("Helvetica"), 9, label);
  ASSERT_NE(seven, three);
  EXPECT_EQ(PixelsOf(CanvasImage(), label, kTeal), seven);

  // The off-screen re-trace draws the very same marks into its picture.
  Globals::offscreenpic2->Image().fill(Qt::white);
  w2::MAININVIS();
  EXPECT_EQ(PixelsOf(Pic2(), plane, kTeal), onCanvas);
}
