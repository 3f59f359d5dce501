// Faults found by using the input window as a person would: what the form
// shows after Random PZ, and what the live boundary check leaves on the
// miniature plane.
#include <vector>

#include "InputFixture.h"
#include "app/Resources.h"
#include "platform/NumberText.h"

namespace {

// Counts pixels that are plainly red (the colour of the boundary message).
int RedPixels(const QImage& img, const QRect& area) {
  int n = 0;
  const QRect r = area.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++n;
    }
  return n;
}

}  // namespace

// A draw that rounds to zero must read "0" in the form, never "-0": real
// parts are -5 * round(20 r) and imaginary parts 5 * round(40 (r - 0.5)),
// both of which give a negative zero for small draws.
TEST_F(InputTest, RandomPzWritesZeroDrawsAsPlainZero) {
  struct Case {
    const char* what;
    std::vector<double> draws;
    const char* poles;
    const char* zeros;
    const char* pr1;
    const char* pi1;
    const char* zr1;
  };
  const Case cases[] = {
      // a = 1, b = 0, c = 1, d = 0; the real pole and the real zero both at 0.
      {"real pole and zero at the origin", {0.1, 0.01, 0.9, 0.0, 0.01, 0.02}, "1", "1", "0", "0", "0"},
      // a = 0, b = 1: one complex row, real part round(0.2) = 0 and imaginary
      // part 5 * round(-0.4) = -0, so the row is real and stands alone.
      {"complex row at the origin", {0.01, 0.1, 0.0, 0.0, 0.01, 0.49}, "1", "0", "0", "0", nullptr},
  };
  for (const Case& c : cases) {
    Window1& w = Open();
    plat::RandomScript script;
    script.values.assign(c.draws.begin(), c.draws.end());
    plat::ScopedService<plat::RandomSource> rnd(script);
    w._FileRandomPZ_Action();
    EXPECT_EQ(w.NumPoles->text(), QString::fromLatin1(c.poles)) << c.what;
    EXPECT_EQ(w.NumZeros->text(), QString::fromLatin1(c.zeros)) << c.what;
    EXPECT_EQ(w.Pr[1]->text(), QString::fromLatin1(c.pr1)) << c.what;
    EXPECT_EQ(w.Pi[1]->text(), QString::fromLatin1(c.pi1)) << c.what;
    if (c.zr1 != nullptr) {
      EXPECT_EQ(w.Zr[1]->text(), QString::fromLatin1(c.zr1)) << c.what;
    }
    // No text anywhere in the form carries a sign on a zero.
    for (int k = 1; k <= 20; ++k)
      for (QLineEdit* f : {w.Pr[k], w.Pi[k], w.Zr[k], w.Zi[k]})
        EXPECT_NE(f->text(), QStringLiteral("-0")) << c.what << " row " << k;
    // The bounds enclose the origin with the margin of 10.
    EXPECT_EQ(w.BoundaryLeft->text(), QStringLiteral("-10")) << c.what;
    EXPECT_EQ(w.BoundaryRight->text(), QStringLiteral("10")) << c.what;
    EXPECT_EQ(w.BoundaryBottom->text(), QStringLiteral("-10")) << c.what;
    EXPECT_EQ(w.BoundaryTop->text(), QStringLiteral("10")) << c.what;
  }
}

// The red "Boundary Error" is removed by restoring the rectangle (440, 100,
// 110 x 20) of the window; nothing of the text may lie outside it, or the
// tail of the "y" stays behind on the miniature plane.
TEST_F(InputTest, BoundaryMessageLeavesNothingBehindWhenErased) {
  Window1& w = Open();
  const QRect plane = w.Miniplane->geometry();
  const QRect message(440, 100, 110, 20);
  ASSERT_EQ(RedPixels(Picture(w), plane), 0);

  // Left 2 and right 2: equal edges are an error.
  Type(w.BoundaryLeft, QStringLiteral("2"));
  Type(w.BoundaryRight, QStringLiteral("2"));
  ASSERT_TRUE(w.BoundaryErrorShown());
  const QImage shown = Picture(w);
  EXPECT_GT(RedPixels(shown, message), 20) << "the message is visible";
  EXPECT_EQ(RedPixels(shown, plane), RedPixels(shown, message)) << "no red outside the rectangle that erases it";

  // Right 5 brings the pair into order: the message goes, all of it.
  Type(w.BoundaryRight, QStringLiteral("5"));
  EXPECT_FALSE(w.BoundaryErrorShown());
  EXPECT_EQ(RedPixels(Picture(w), plane), 0);

  // The same through the other pair.
  Type(w.BoundaryBottom, QStringLiteral("3"));
  Type(w.BoundaryTop, QStringLiteral("1"));
  ASSERT_TRUE(w.BoundaryErrorShown());
  w.BoundaryTop->setText(QStringLiteral("4"));
  EXPECT_FALSE(w.BoundaryErrorShown());
  EXPECT_EQ(RedPixels(Picture(w), plane), 0);
}

// The miniature plane is one whole picture: its imaginary axis runs unbroken
// from the top of the plane to the bottom, through the middle where "Boundary
// Error" appears, and erasing the message gives back the picture's own
// pixels there.
TEST_F(InputTest, MiniaturePlaneIsWholeAndAnErasedMessageRestoresIt) {
  Window1& w = Open();
  const QImage pic = Resources::PlanePicture().convertToFormat(QImage::Format_RGB32);
  const QRect plane = w.Miniplane->geometry();  // window coordinates
  ASSERT_EQ(pic.size(), plane.size());
  const QRect message(440, 100, 110, 20);
  const QRect messageInPic = message.translated(-plane.topLeft());

  // The imaginary axis: the column with the most dark pixels.
  auto dark = [](QColor c) { return c.lightness() < 128; };
  int axisX = -1, most = 0;
  for (int x = 0; x < pic.width(); ++x) {
    int n = 0;
    for (int y = 0; y < pic.height(); ++y) n += dark(pic.pixelColor(x, y));
    if (n > most) most = n, axisX = x;
  }
  ASSERT_GE(axisX, messageInPic.left());
  ASSERT_LE(axisX, messageInPic.right());
  int top = -1, bottom = -1;
  for (int y = 0; y < pic.height(); ++y)
    if (dark(pic.pixelColor(axisX, y))) {
      if (top < 0) top = y;
      bottom = y;
    }
  EXPECT_GT(bottom - top, pic.height() / 2) << "the axis spans the plane";
  EXPECT_LT(top, messageInPic.top());
  EXPECT_GT(bottom, messageInPic.bottom());
  for (int y = top; y <= bottom; ++y)
    EXPECT_TRUE(dark(pic.pixelColor(axisX, y))) << "gap in the imaginary axis at y " << y;

  // The window shows that picture: the axis column and the message's
  // rectangle (the boundary fields cover other parts of it).
  const QImage before = Picture(w);
  for (int y = top; y <= bottom; ++y)
    EXPECT_EQ(before.pixel(plane.x() + axisX, plane.y() + y), pic.pixel(axisX, y)) << "y " << y;
  EXPECT_EQ(before.copy(message), pic.copy(messageInPic));

  // Shown, then erased: the message's rectangle is the picture again.
  Type(w.BoundaryLeft, QStringLiteral("2"));
  Type(w.BoundaryRight, QStringLiteral("1"));
  ASSERT_TRUE(w.BoundaryErrorShown());
  EXPECT_NE(Picture(w).copy(message), before.copy(message));
  Type(w.BoundaryRight, QStringLiteral("5"));
  ASSERT_FALSE(w.BoundaryErrorShown());
  EXPECT_EQ(Picture(w).copy(message).convertToFormat(QImage::Format_RGB32),
            pic.copy(messageInPic));
}
