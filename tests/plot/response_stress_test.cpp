// The response views under stress: a resize while four transient traces are
// shown and the trace limit after it, a click and a resize that arrive while a
// simulation runs, the time base lengthened by the keys up to the pass limit,
// and a click on a system whose closed-loop roots cannot be found.
#include <QImage>
#include <algorithm>
#include <vector>

#include "PlanePixel.h"
#include "ResponsesFixture.h"
#include "platform/EventPump.h"
#include "response/Response.h"

using edittest::ScopedHookClock;

namespace {

const QRgb kTraceColours[4] = {qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 185, 0), qRgb(95, 95, 95)};

bool Is(const QImage& img, int x, int y, QRgb c) { return (img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF); }

int CountIn(const QImage& img, QRgb c, const QRect& area) {
  int count = 0;
  const QRect r = area.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (Is(img, x, y, c)) ++count;
  return count;
}

// The interiors of the two panes of the transient plot.
QRect UpperPane() {
  using namespace Globals;
  return QRect(QPoint(plotL + 1, plotT + 1), QPoint(plotR - 1, hiplotB - 1));
}
QRect LowerPane() {
  using namespace Globals;
  return QRect(QPoint(plotL + 1, loplotT + 1), QPoint(plotR - 1, plotB - 1));
}

// A red pixel of the canvas within 3 pixels of a plane point.
QPoint RedNear(const QImage& canvas, double re, double im) {
  const QPoint c = PixelOf(re, im);
  for (int d = 0; d <= 3; ++d)
    for (int dy = -d; dy <= d; ++dy)
      for (int dx = -d; dx <= d; ++dx)
        if (canvas.rect().contains(c.x() + dx, c.y() + dy) && Is(canvas, c.x() + dx, c.y() + dy, qRgb(255, 0, 0)))
          return {c.x() + dx, c.y() + dy};
  return {-1, -1};
}

struct TraceCopy {
  std::vector<double> step, impulse, times;
};

std::vector<double> Copy(const BoundedArray<double>& a) {
  std::vector<double> v;
  for (int i = 0; i <= a.Ubound(); ++i) v.push_back(a(i));
  return v;
}

TraceCopy FirstTrace() {
  return {Copy(Globals::trace1step_mag), Copy(Globals::trace1imp_phs), Copy(Globals::timearray1)};
}

}  // namespace

// Four traces on a shown transient plot; the window is resized: the plot is
// drawn again at the new size with all four traces. Back on the locus, a
// fifth Shift-click shows the limit notice where the new plot's geometry
// puts it and brings the four-trace plot back, computing nothing.
TEST_F(ResponsesTest, FourTracesAreRedrawnAfterAResizeAndTheLimitStillHolds) {
  Window2* p = OpenIn("ToolsTransientResponse", {{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  const std::vector<QPoint> hits = UpperBranchPoints(p, 4);
  ASSERT_EQ(hits.size(), 4u);
  for (int t = 0; t < 4; ++t) {
    if (t > 0) Click(p, QPoint(3, 3));  // back to the locus
    PlotAt(p, hits[t], t == 0 ? Qt::NoModifier : Qt::ShiftModifier);
    ASSERT_EQ(Globals::tracecounter, t + 1);
  }
  const double gains[4] = {Globals::tracegain(1), Globals::tracegain(2), Globals::tracegain(3), Globals::tracegain(4)};
  const int oldRight = Globals::plotR;

  UserResize(p, 660, 470);
  ASSERT_EQ(p->Plane->Width(), 484);
  ASSERT_EQ(p->Plane->Height(), 454);
  EXPECT_TRUE(Globals::transient_exist);
  EXPECT_EQ(Globals::tracecounter, 4);
  // The frame of the new canvas: 40 + 3 from the left, 7 from the right,
  // 34 from the bottom.
  EXPECT_EQ(Globals::plotL, 43);
  EXPECT_EQ(Globals::plotR, 484 - 7);
  EXPECT_EQ(Globals::plotB, 454 - 34);
  ASSERT_EQ(Globals::offscreenpic3->Width(), 484 + 3);
  EXPECT_EQ(CanvasImage(p).convertToFormat(QImage::Format_RGB32), Pic(Globals::offscreenpic3, p->Plane->size()));
  const QImage resized = CanvasImage(p);
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(t + 1);
    EXPECT_EQ(Globals::tracegain(t + 1), gains[t]);
    EXPECT_GT(CountIn(resized, kTraceColours[t], UpperPane()), 0);
    EXPECT_GT(CountIn(resized, kTraceColours[t], LowerPane()), 0);
  }
  // The traces run on to the new right end of the time axis.
  const QRect beyond(QPoint(oldRight + 1, Globals::plotT + 1), QPoint(Globals::plotR - 1, Globals::plotB - 1));
  int traced = 0;
  for (QRgb c : kTraceColours) traced += CountIn(resized, c, beyond);
  EXPECT_GT(traced, 0);

  // Back to the locus, drawn again at the new size off screen.
  Click(p, QPoint(3, 3));
  ASSERT_TRUE(Globals::locus_exist);
  const QImage locus = CanvasImage(p);
  const QPoint fifth = RedNear(locus, -1, 2.5);
  ASSERT_GE(fifth.x(), 0) << "no locus pixel near -1 + 2.5j at the new size";

  // The notice: 12-point text, left end at (plotL + plotR)/2 - 118, baseline
  // at 0.875 plotB + 7, both truncated.
  const int noticeX = (Globals::plotL + Globals::plotR) / 2 - 118;
  const int baseline = static_cast<int>(0.875 * Globals::plotB + 7);
  const QRect band(noticeX, baseline - 13, 300, 17);
  int newRedInBand = 0, newRedOutside = 0;
  MoveTo(p, fifth.x(), fifth.y());
  soundRec.played.clear();
  {
    ScopedHookClock hook;
    hook.clock->onYield = [&] {
      const QImage now = CanvasImage(p);
      int in = 0, out = 0;
      for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
          if (Is(now, x, y, qRgb(255, 0, 0)) && !Is(locus, x, y, qRgb(255, 0, 0))) (band.contains(x, y) ? in : out)++;
      if (in > newRedInBand) {
        newRedInBand = in;
        newRedOutside = out;
      }
    };
    PlotAt(p, fifth, Qt::ShiftModifier);
  }
  EXPECT_GT(newRedInBand, 100);
  EXPECT_EQ(newRedOutside, 0);
  EXPECT_EQ(soundRec.ids(), (QStringList{QStringLiteral("Sound3"), QStringLiteral("Sound5")}));
  EXPECT_EQ(Globals::tracecounter, 4);
  for (int t = 0; t < 4; ++t) EXPECT_EQ(Globals::tracegain(t + 1), gains[t]) << t + 1;
  EXPECT_TRUE(Globals::transient_exist);
  EXPECT_EQ(CanvasImage(p), resized);
}

// A click and a resize that arrive while the simulation of a new plot runs
// are held until the plot is complete. The run is whole (it equals an
// undisturbed run), and the picture shown at the end is the one of the final
// size: the transient plot rebuilt, or the locus after the held click
// returned to it.
TEST_F(ResponsesTest, AClickAndAResizeDuringTheSimulationWaitForThePlot) {
  struct Case {
    const char* what;
    bool click;
  };
  const Case cases[] = {{"resize", false}, {"click, then resize", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window2* p = OpenIn("ToolsTransientResponse", {{"0", "0"}, {"-2", "0"}}, {});
    ASSERT_NE(p, nullptr);
    const QPoint at(171, 163);  // -1 + j: K = 2
    PlotAt(p, at);
    ASSERT_EQ(Globals::tracecounter, 1);
    const TraceCopy undisturbed = FirstTrace();
    ASSERT_GT(undisturbed.times.size(), 10000u);
    Click(p, QPoint(3, 3));
    ASSERT_TRUE(Globals::locus_exist);

    // Halfway through the run (the bar's value counts thousandths of the
    // time axis), the user clicks and drags the window larger.
    bool sent = false;
    int heldAfterSending = 0;
    const auto value = w2::Link().progressValue;
    w2::Link().progressValue = [&](int v) {
      if (value) value(v);
      if (sent || v < 500) return;
      sent = true;
      if (c.click) {
        SendMouse(p, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
        SendMouse(p, QEvent::MouseButtonRelease, QPoint(3, 3), Qt::LeftButton, Qt::NoButton);
      }
      ResizeForm(p, 660, 470);
      plat::Yield();
      heldAfterSending = plat::PendingCount();
    };
    soundRec.played.clear();
    PlotAt(p, at);
    Pump();
    w2::Link().progressValue = value;
    ASSERT_TRUE(sent) << "the run ended before the events were sent";
    EXPECT_GT(heldAfterSending, 0);

    // The trace is whole and stays stored.
    EXPECT_NEAR(Globals::tracegain(1), 2.0, 1e-9);
    EXPECT_EQ(Globals::gainrecord(1), QStringLiteral("2.000E+0"));
    const TraceCopy after = FirstTrace();
    EXPECT_EQ(after.times, undisturbed.times);
    EXPECT_EQ(after.step, undisturbed.step);
    EXPECT_EQ(after.impulse, undisturbed.impulse);

    ASSERT_EQ(p->Plane->Width(), 484);
    ASSERT_EQ(p->Plane->Height(), 454);
    const QImage canvas = CanvasImage(p).convertToFormat(QImage::Format_RGB32);
    if (c.click) {
      EXPECT_TRUE(Globals::locus_exist);
      EXPECT_FALSE(Globals::transient_exist);
      EXPECT_EQ(p->windowTitle(), QStringLiteral("S-Plane Root Locus Plot"));
      // The plot first (its start), then the return, then the locus traced
      // again at the new size, which ends with its own completion sound.
      EXPECT_EQ(soundRec.ids(), (QStringList{QStringLiteral("Sound3"), QStringLiteral("Sound4"),
                                             QStringLiteral("Sound1"), QStringLiteral("Sound1")}));
      ASSERT_EQ(Globals::offscreenpic2->Width(), 484 + 3);
      EXPECT_EQ(canvas, Pic(Globals::offscreenpic2, p->Plane->size()));
      // The locus of the new size: -1 + j lies on it.
      EXPECT_GE(RedNear(canvas, -1, 1).x(), 0);
    } else {
      EXPECT_TRUE(Globals::transient_exist);
      EXPECT_EQ(Globals::tracecounter, 1);
      EXPECT_EQ(Globals::plotR, 484 - 7);
      EXPECT_EQ(Globals::plotB, 454 - 34);
      ASSERT_EQ(Globals::offscreenpic3->Width(), 484 + 3);
      EXPECT_EQ(canvas, Pic(Globals::offscreenpic3, p->Plane->size()));
      EXPECT_GT(CountIn(canvas, kTraceColours[0], UpperPane()), 0);
    }
    p->close();
    Pump();
    testsupport::ResetProgramState();
    plat::SetAlertSoundProvider([]() -> plat::Sound* { return &Resources::Sound5(); });
  }
}

// Shift+Right six times from a 1 s axis over a fast loop (pole -1 at K = 1:
// 1/(s + 2) in closed loop) up to 10^6 s. From 1000 s on, a run at the first
// trace's step of 1e-4 s would need more than 10^6 passes: it takes the
// longer step T/10^6 instead, at 10^6 s a step of 1 s, long against the
// loop's time constant of 1/2 s. Every run stays within the limit, reaches
// the end of the axis and settles at K/(1 + K) = 1/2.
TEST_F(ResponseKeysTest, SixShiftRightsStayWithinTheRunLimit) {
  namespace vk = plat::vk;
  Window2* p = OpenIn("ToolsTransientResponse", {{"-1", "0"}}, {});
  ASSERT_NE(p, nullptr);
  const QPoint at = RedNear(CanvasImage(p), -2, 0);
  ASSERT_GE(at.x(), 0);
  PlotAt(p, at);
  ASSERT_EQ(Globals::tracecounter, 1);
  Globals::tracegain(1) = 1.0;
  Globals::rangesnewindextb = 55;
  Globals::timebase = Globals::longesttimebase = 1.0;
  Globals::timestep = 1e-4;

  struct Step {
    double T;
    int index;
  };
  const Step steps[] = {{10, 64}, {100, 73}, {1e3, 82}, {1e4, 91}, {1e5, 100}, {1e6, 109}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.T);
    // A microsecond a yield: the event loop runs every few thousand passes.
    Press(p, {vk::Shift, vk::Right}, 1.0);
    ASSERT_EQ(Globals::timebase, s.T);
    EXPECT_EQ(Globals::rangesnewindextb, s.index);
    EXPECT_EQ(Globals::longesttimebase, s.T);
    EXPECT_EQ(Globals::tracecounter, 1);
    EXPECT_EQ(Globals::tracegain(1), 1.0);
    EXPECT_EQ(Globals::timestep, 1e-4);
    const int last = Globals::timearray1.Ubound();
    const double h = std::max(1e-4, s.T / 1e6);
    EXPECT_LE(last, 1000000 + 2);
    EXPECT_LE(Globals::trace1step_mag.Ubound(), 1000000 + 2);
    EXPECT_GE(Globals::timearray1(last), s.T);
    EXPECT_LE(Globals::timearray1(last), s.T + 2.01 * h);
    EXPECT_NEAR(Globals::trace1step_mag(Globals::trace1step_mag.Ubound()), 0.5, 1e-3);
  }
  EXPECT_TRUE(Globals::transient_exist);
}

// Poles +j, +j, -j, -j: at K = 0 the closed loop is (s^2 + 1)^2, whose roots
// the eigenvalue search cannot separate. A click on the symbol at j falls
// back: no polished gain, the time base of a closed-loop pole at the origin
// (4 pi / 10^-3 = 12566 s, on the ladder 20000 s), no root of an earlier call
// left behind, and the zero response of K = 0 drawn along the pane middles.
TEST_F(ResponsesTest, AClickWhereTheClosedLoopRootsFailFallsBack) {
  Window2* p = OpenIn("ToolsTransientResponse", {{"0", "1"}, {"0", "1"}, {"0", "-1"}, {"0", "-1"}}, {}, "-2", "2");
  ASSERT_NE(p, nullptr);
  const QPoint pole = PixelOf(0, 1);
  Globals::wr.Redim(4);
  Globals::wi.Redim(4);
  for (int i = 1; i <= 4; ++i) {
    Globals::wr(i) = 7.0;  // as an earlier root search could leave them
    Globals::wi(i) = 7.0;
  }
  alertRec.shown.clear();
  PlotAt(p, pole);
  ASSERT_TRUE(Globals::transient_exist);
  EXPECT_TRUE(alertRec.shown.empty());
  ASSERT_EQ(Globals::tracecounter, 1);
  EXPECT_EQ(Globals::k, 0.0);
  EXPECT_EQ(Globals::tracegain(1), 0.0);
  EXPECT_FALSE(Globals::kpolished);
  EXPECT_EQ(Globals::timebase, 20000.0);
  EXPECT_EQ(Globals::rangesnewindextb, 92);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(Globals::wr(i), 0.0) << i;
    EXPECT_EQ(Globals::wi(i), 0.0) << i;
  }
  EXPECT_FALSE(w2::ROOTS());  // the premise: no roots at K = 0
  const auto& step = Globals::trace1step_mag;
  const auto& impulse = Globals::trace1imp_phs;
  ASSERT_GT(step.Ubound(), 1000);
  for (int i = 0; i <= step.Ubound(); ++i) ASSERT_EQ(step(i), 0.0) << i;
  for (int i = 0; i <= impulse.Ubound(); ++i) ASSERT_EQ(impulse(i), 0.0) << i;
  EXPECT_EQ(Globals::hiampbase, 0.0);
  EXPECT_EQ(Globals::rangesnewindexhiab, 0);
  EXPECT_EQ(Globals::loampbase, 0.0);
  EXPECT_EQ(Globals::rangesnewindexloab, 0);
  // On the 424 x 404 canvas the panes' middles are rows 94 and 284.
  const QImage canvas = CanvasImage(p);
  for (const QRect& pane : {UpperPane(), LowerPane()}) {
    const int middle = pane.center().y();
    EXPECT_TRUE(middle == 94 || middle == 284) << middle;
    for (int y = pane.top(); y <= pane.bottom(); ++y) {
      const int inRow = CountIn(canvas, kTraceColours[0], QRect(pane.left(), y, pane.width(), 1));
      if (y == middle) EXPECT_GE(inRow, pane.width() - 2) << y;
      else EXPECT_EQ(inRow, 0) << y;
    }
  }
}
