// The lists painted by the real plot window: its first paint traces the locus
// and lists the poles and zeros at its own controls.
#include <QCoreApplication>

#include "DrawFixture.h"
#include "plot/Lists.h"
#include "plot/Window2.h"

namespace {

// Runs the engine through the real plot window, so the canvas and step hooks are reset here rather
// than set by the test.
class PlotWindowListsTest : public PlotDrawTest {
 protected:
  void SetUp() override {
    PlotDrawTest::SetUp();
    w2::SetCanvas(nullptr);  // the window hands the engine its own canvas
    w2::ResetSteps();
  }
  void TearDown() override {
    // Close the window if one was made, then yield so its pending events run, then flush deferred
    // deletes so it is destroyed before the fixture's own teardown.
    if (Window2* w = Window2::existing()) w->Close();
    for (int i = 0; i < 30; ++i) plat::Yield();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PlotDrawTest::TearDown();
  }
};

}  // namespace

TEST_F(PlotWindowListsTest, FirstPaintListsPolesAndZerosBesideThePlot) {
  Input({cplx(-1, 0), cplx(-2, 0), cplx(0.5, 0)}, {cplx(-2.5, 0)}, -3, 1, -2, 2);
  int mains = 0;
  // Wraps the main step to count its calls and log whether it left a locus.
  w2::Steps().main = [&] { ++mains; w2::MAIN(); fprintf(stderr, "main done %d\n", (int)Globals::locus_exist); };
  Window2& w = Window2::instance();
  // Yields up to 2000 times, stopping as soon as the first paint has traced the locus.
  for (int i = 0; i < 2000 && !Globals::locus_exist; ++i) plat::Yield();
  fprintf(stderr, "mains %d pending %d depth %d\n", mains, plat::PendingCount(), plat::HandlerDepth());
  ASSERT_TRUE(Globals::locus_exist);
  // Further yields let the paints after the main step finish.
  for (int i = 0; i < 50; ++i) plat::Yield();

  const QImage& img = w.RetainedImage();
  const QRect r7 = w.Rectangle7->geometry();
  // Spans four 42-pixel columns inside their outer frame: 4 * 42 - 1 = 167 pixels wide.
  const QRect inside(r7.left() + 1, r7.top() + 1, 4 * 42 - 1, r7.height() - 2);
  // Row r sits at y = 32 + 11 * r: three poles fill rows 1 to 3 (43, 54, 65), the one zero fills
  // row 1.
  std::vector<Placed> texts = {{"-  1", r7.left() + 4, 43},    {"   0", r7.left() + 46, 43},
                               {"-  2", r7.left() + 4, 54},    {"   0", r7.left() + 46, 54},
                               {"+ 0.5", r7.left() + 4, 65},   {"   0", r7.left() + 46, 65},
                               {"-  2.5", r7.left() + 88, 43}, {"   0", r7.left() + 130, 43}};
  for (int r = 4; r <= 20; ++r) {
    texts.push_back({"......", r7.left() + 4, 32 + 11 * r});
    texts.push_back({"......", r7.left() + 46, 32 + 11 * r});
  }
  for (int r = 2; r <= 20; ++r) {
    texts.push_back({"......", r7.left() + 88, 32 + 11 * r});
    texts.push_back({"......", r7.left() + 130, 32 + 11 * r});
  }
  // Drops pixels on the lines between columns, every 42 pixels from the left frame.
  auto withoutFrames = [&](PixelSet s) {
    for (auto it = s.begin(); it != s.end();)
      it = (it->first - r7.left()) % 42 == 0 ? s.erase(it) : std::next(it);
    return s;
  };
  EXPECT_EQ(withoutFrames(PixelsOf(img, inside, QColor(0, 0, 0))),
            withoutFrames(TextPixels(texts, "Helvetica", 9, inside, img.width(), img.height())));
  // The gain-point boxes are there, empty.
  const QRect r15 = w.Rectangle15->geometry();
  EXPECT_EQ(At(img, r15.left(), r15.top() + 50), QColor(0, 0, 0));
  EXPECT_EQ(At(img, r15.left() + 10, r15.top() + 11), QColor(255, 255, 242));
}
