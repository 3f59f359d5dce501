// The z-plane delay-pole notice: on the screen for the whole of its wait,
// with input during the wait held and replayed afterwards, and a resize
// during it laid out once the trace has ended.
#include "PlotWindowFixture.h"
#include "YieldHook.h"

namespace {

// A clock that advances a tick and runs a hook on every yield, for a test's
// lifetime. Every locus of a delayed z-plane input shows the notice again:
// the plot window is closed and the queue drained before the fixture's clock
// comes back.
struct NoticeClock {
  testsupport::ScopedHookClock hook;
  ~NoticeClock() {
    if (Window2* p = Window2::existing()) p->Close();
    testsupport::RunQueuedWork();
  }
};

int CountRed(const QImage& img, const QRect& r) {
  int count = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.pixelColor(x, y) == QColor(255, 0, 0)) ++count;
  return count;
}

}  // namespace

TEST_F(PlotWindowTest, DelayNoticeIsOnTheScreenThroughItsWaitAndInputWaitsForIt) {
  NoticeClock watched;
  testsupport::HookClock* clock = watched.hook.clock;

  QImage atStart;
  std::int64_t waitStart = -1, lastYieldWithNotice = -1;
  bool windowOpenAfterClick = false;
  clock->onYield = [&] {
    Window2* p = Window2::existing();
    if (p == nullptr || !Globals::delaypolesmessageshown) return;
    lastYieldWithNotice = plat::Clock::Ticks();
    if (waitStart >= 0) return;
    waitStart = plat::Clock::Ticks();
    atStart = p->Form()->grab().toImage();
    // A click on the lists (back to the input window) during the wait.
    QTest::mouseClick(p->Form(), Qt::LeftButton, {}, QPoint(450, 100));
    windowOpenAfterClick = Window2::existing() != nullptr && p->IsOpen();
  };

  // z-plane, one pole at 0.5 and a delay of two sample periods.
  Window1& w = Window1::instance();
  QApplication::setActiveWindow(&w);
  Pump();
  QTest::mouseClick(w.ButtonPlaneZ, Qt::LeftButton, {}, QPoint(5, 5));
  w.DelayTime->setText(QStringLiteral("2"));
  Start({{"0.5", "0"}}, {}, "-1.5", "1.5", "-1.5", "1.5");  // closes the input window
  clock->onYield = nullptr;

  // The notice "2 TIME DELAY POLES ADDED AT ORIGIN", in red, left end at
  // (3 + 423)/2 - 88 = 125, baseline (403 - 3)/2 - 10 = 190, is what the
  // window shows when the wait begins.
  ASSERT_GE(waitStart, 0);
  EXPECT_GT(CountRed(atStart, QRect(120, 175, 200, 18)), 20);
  // The wait yields all along and lasts more than 180 ticks.
  EXPECT_GT(lastYieldWithNotice - waitStart, 180);
  // The click waited for the plot to finish, then took the user back.
  EXPECT_TRUE(windowOpenAfterClick);
  EXPECT_EQ(Window2::existing(), nullptr);
  ASSERT_NE(Window1::existing(), nullptr);
  EXPECT_TRUE(Window1::existing()->isVisible());
}

// A user who enlarges the plot window while the first locus waits out its
// notice: the resize settles inside the wait, and once the trace has ended
// it is laid out exactly as the same resize at rest is (canvas, lists, mode
// line, and the locus traced again at the new size, with its notice).
TEST_F(PlotWindowTest, AResizeDuringTheDelayNoticeIsLaidOutWhenTheTraceEnds) {
  NoticeClock watched;
  testsupport::HookClock* clock = watched.hook.clock;
  Counts& c = CountSteps();

  // z-plane poles 0.5, 0.8, 0.3 +- 0.4j, zero -0.5, a delay of three sample
  // periods: "3 TIME DELAY POLES ADDED AT ORIGIN" for three seconds.
  auto start = [&] {
    Window1& w = Window1::instance();
    QApplication::setActiveWindow(&w);
    Pump();
    QTest::mouseClick(w.ButtonPlaneZ, Qt::LeftButton, {}, QPoint(5, 5));
    w.DelayTime->setText(QStringLiteral("3"));
    return Start({{"0.5", "0"}, {"0.8", "0"}, {"0.3", "0.4"}, {"0.3", "-0.4"}}, {{"-0.5", "0"}}, "-1.5", "1.5",
                 "-1.5", "1.5");
  };

  // The same resize at rest, for reference.
  Window2* p = start();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(c.main, 1);
  UserResize(p, 640, 460);
  ASSERT_EQ(c.main, 2);
  const QImage atRest = p->RetainedImage().copy();
  const QRect modeLineAtRest = p->FixedTextModeMessage->geometry();
  p->Close();
  Pump();
  ASSERT_EQ(Window2::existing(), nullptr);

  // One second into the first trace's notice the window is enlarged.
  c = Counts{};
  std::int64_t noticeAt = -1;
  bool resized = false;
  int mainsWhenResized = -1;
  clock->onYield = [&] {
    Window2* w = Window2::existing();
    if (w == nullptr || resized || !Globals::delaypolesmessageshown) return;
    if (noticeAt < 0) noticeAt = plat::Clock::Ticks();
    if (plat::Clock::Ticks() - noticeAt < 60) return;
    resized = true;
    mainsWhenResized = c.main;
    ResizeForm(w, 640, 460);
  };
  p = start();
  clock->onYield = nullptr;
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(resized) << "the notice never showed";
  EXPECT_EQ(mainsWhenResized, 1);

  // Laid out at the new size: the canvas even and anchored, the pictures of
  // its size, the mode line centred under it, and the locus traced there.
  EXPECT_EQ(p->Plane->geometry(), QRect(0, 0, 464, 444));
  ASSERT_TRUE(Globals::offscreenpic2);
  EXPECT_EQ(Globals::offscreenpic2->Width(), 467);
  EXPECT_EQ(Globals::offscreenpic2->Height(), 447);
  EXPECT_EQ(p->FixedTextModeMessage->geometry(), modeLineAtRest);
  EXPECT_EQ(p->FixedTextModeMessage->x(), 464 / 2 - 85);
  EXPECT_FALSE(Globals::window_resized);
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_EQ(c.main, 2);
  const QImage canvas = CanvasImage(p);
  EXPECT_TRUE(canvas == Globals::offscreenpic2->Image().copy(0, 0, 464, 444).convertToFormat(canvas.format()));
  // The whole window, lists included, as after the resize at rest: nothing
  // left of the layout at the old size.
  EXPECT_TRUE(p->RetainedImage() == atRest);
}
