// The off-screen re-trace of the locus view: after a resize in a response view
// the two locus pictures are drawn again at the new size from the tables the
// last on-screen trace left, touching nothing the user sees.
#include <QImage>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <cstdlib>

#include "EditFixture.h"
#include "PlotWindowFixture.h"
#include "YieldHook.h"
#include "app/Globals.h"
#include "platform/EventPump.h"
#include "platform/Picture.h"
#include "plot/MainInvis.h"

namespace {

int CountColour(const QImage& img, QRgb c) {
  int count = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xffffff) == (c & 0xffffff)) ++count;
  return count;
}

// Two re-traces (a resize and its way back) of any of these systems yield
// under a thousand times; a hundred times that is a runaway.
constexpr long kRetraceYieldBound = 100000;

}  // namespace

// A re-trace at the size of the on-screen trace draws both pictures exactly
// as that trace did; a re-trace at another size in between does not disturb it.
// Far-off bounds and poles neither hang the re-trace nor change it: the
// passes of each trace are counted through the clock's yields.
TEST_F(PlotWindowTest, RetraceAtTheFirstSizeEqualsTheOnScreenTrace) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> poles, zeros;
    const char *l, *r, *b, *t;
    bool zPlane;
    const char* delay = "0";
  };
  const Case cases[] = {
      {"circle leaving left, zero re-entered", {{"0", "0"}, {"-1", "0"}}, {{"-2", "0"}}, "-3", "1", "-2", "2", false},
      {"branch along the axis into a zero", {{"0", "0"}}, {{"-1", "0"}}, "-2", "1", "-1.5", "1.5", false},
      {"break points and a complex pair", {{"0", "0"}, {"-3", "0"}, {"-1", "2"}, {"-1", "-2"}}, {}, "-5", "2", "-4",
       "4", false},
      {"z-plane", {{"1", "0"}, {"0.5", "0"}}, {}, "-1.35", "1.35", "-1.35", "1.35", true},
      {"s-plane delay", {{"0", "0"}, {"-1", "0"}}, {}, "-4", "2", "-10", "10", false, "1"},
      {"bounds near 10^6", {{"1000000", "0"}, {"999998", "0"}}, {}, "999995", "1000005", "-5", "5", false},
      {"a pole at 10^6, bounds +-1", {{"1000000", "0"}, {"0", "0"}}, {}, "-1", "1", "-1", "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window1::instance().DelayTime->setText(QString::fromLatin1(c.delay));
    Window2* p = Start(c.poles, c.zeros, c.l, c.r, c.b, c.t, c.zPlane);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Globals::locus_exist);
    EXPECT_EQ(Globals::tau, std::atof(c.delay));
    const QImage pic1 = Globals::offscreenpic1->Image();
    const QImage pic2 = Globals::offscreenpic2->Image();
    ASSERT_GT(CountColour(pic1, qRgb(255, 0, 0)), 20);
    Globals::transient_exist = true;
    Globals::locus_exist = false;
    long yields = 0;
    {
      edittest::ScopedHookClock hook;
      // A re-trace still running at the bound is cancelled, so that a runaway
      // fails here instead of running into the test's time limit.
      hook.clock->onYield = [&] {
        if (++yields == kRetraceYieldBound) plat::SetUserCancel();
      };
      UserResize(p, 660, 470);
      ASSERT_EQ(Globals::offscreenpic1->Width(), 484 + 3);
      EXPECT_GT(CountColour(Globals::offscreenpic1->Image(), qRgb(255, 0, 0)), 20);
      UserResize(p, 600, 420);
    }
    EXPECT_LT(yields, kRetraceYieldBound);
    ASSERT_EQ(Globals::offscreenpic1->Width(), 424 + 3);
    EXPECT_TRUE(Globals::offscreenpic1->Image() == pic1);
    EXPECT_TRUE(Globals::offscreenpic2->Image() == pic2);
    testsupport::ResetProgramState();
  }
}

// The same with every overlay: gain flags, s-plane damping lines and two
// gain points, set as their tools leave them and drawn by a fresh trace.
TEST_F(PlotWindowTest, RetraceWithOverlaysEqualsTheOnScreenTrace) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {}, "-3", "1", "-2", "2");
  ASSERT_NE(p, nullptr);
  Globals::gainflag_selected = true;
  Globals::kdef = 2;
  Globals::dampinglines_selected = true;
  const double points[2][2] = {{-1, 1.6}, {-0.4, 0}};
  for (int i = 1; i <= 2; ++i) {
    Globals::pointsrecord(i, 1) = QStringLiteral("line written");
    Globals::pointsrecord(i, 2) = QString::number(i);
    Globals::pointsrecord(i, 6) = QString::number(points[i - 1][0]);
    Globals::pointsrecord(i, 7) = QString::number(points[i - 1][1]);
    Globals::pointsrecord(i, 8) = QString::number(points[i - 1][0] + 0.05);
    Globals::pointsrecord(i, 9) = QString::number(points[i - 1][1] + 0.05);
  }
  Globals::pointscounter = 2;
  w2::Steps().main();
  Pump();
  const QImage pic1 = Globals::offscreenpic1->Image();
  const QImage pic2 = Globals::offscreenpic2->Image();
  ASSERT_GT(CountColour(pic2, qRgb(64, 128, 128)), 20);   // markers
  ASSERT_GT(CountColour(pic2, qRgb(150, 200, 250)), 20);  // rays
  EXPECT_EQ(CountColour(pic1, qRgb(64, 128, 128)), 0);
  Globals::transient_exist = true;
  Globals::locus_exist = false;
  UserResize(p, 660, 470);
  EXPECT_GT(CountColour(Globals::offscreenpic2->Image(), qRgb(64, 128, 128)), 20);
  EXPECT_EQ(CountColour(Globals::offscreenpic1->Image(), qRgb(64, 128, 128)), 0);
  UserResize(p, 600, 420);
  EXPECT_TRUE(Globals::offscreenpic1->Image() == pic1);
  EXPECT_TRUE(Globals::offscreenpic2->Image() == pic2);
}

// The re-trace reads the tables the on-screen trace left and changes nothing
// on screen: canvas, lists, texts, view flags and the trace counter stay.
TEST_F(PlotWindowTest, RetraceComputesNoTablesAndLeavesTheScreenAlone) {
  Window2* p = Start({{"0", "0"}, {"-3", "0"}, {"-1", "2"}, {"-1", "-2"}}, {{"-4", "0"}}, "-5", "2", "-4", "4");
  ASSERT_NE(p, nullptr);
  Globals::transient_exist = true;
  Globals::locus_exist = false;
  Globals::tracecounter = 2;
  Pump();
  const QImage window = p->RetainedImage();
  const QString title = p->windowTitle();
  const QString mode = p->FixedTextModeMessage->text();
  const int nBefore = Globals::n, mBefore = Globals::m, crossings = Globals::numcrossings;
  const auto aBefore = Globals::a;
  const auto bBefore = Globals::b;
  const auto cpBefore = Globals::cp;
  const auto dpBefore = Globals::dp;
  // pi one step off its computed value: a re-trace that computed it again
  // would put the exact value back.
  Globals::pie = std::nextafter(Globals::pie, 4.0);
  const double pieBefore = Globals::pie;
  const int sounds = static_cast<int>(soundRec.played.size());

  w2::MAININVIS();
  Pump();

  EXPECT_EQ(Globals::pie, pieBefore);
  EXPECT_EQ(Globals::n, nBefore);
  EXPECT_EQ(Globals::m, mBefore);
  EXPECT_EQ(Globals::numcrossings, crossings);
  for (int i = 1; i <= nBefore + crossings; ++i) {
    EXPECT_EQ(Globals::b(i, 1), bBefore(i, 1)) << i;
    EXPECT_EQ(Globals::b(i, 2), bBefore(i, 2)) << i;
  }
  for (int i = 1; i <= nBefore; ++i) {
    EXPECT_EQ(Globals::cp(i), cpBefore(i)) << i;
    EXPECT_EQ(Globals::dp(i), dpBefore(i)) << i;
  }
  for (int i = 1; i <= mBefore; ++i) EXPECT_EQ(Globals::a(i, 1), aBefore(i, 1)) << i;
  EXPECT_TRUE(p->RetainedImage() == window);
  EXPECT_EQ(p->windowTitle(), title);
  EXPECT_EQ(p->FixedTextModeMessage->text(), mode);
  EXPECT_TRUE(Globals::transient_exist);
  EXPECT_FALSE(Globals::locus_exist);
  EXPECT_EQ(Globals::tracecounter, 2);
  EXPECT_EQ(static_cast<int>(soundRec.played.size()), sounds);
  EXPECT_TRUE(alertRec.shown.empty());
  EXPECT_GT(CountColour(Globals::offscreenpic1->Image(), qRgb(255, 0, 0)), 20);
}

// Ctrl+Period during the re-trace: nothing more is drawn (the symbols drawn
// before tracing stay, no locus) and the program quits through its Quit path.
TEST_F(PlotWindowTest, CancelDuringTheRetraceQuits) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {}, "-3", "1", "-2", "2");
  ASSERT_NE(p, nullptr);
  Globals::transient_exist = true;
  Globals::locus_exist = false;
  int quits = 0;
  plat::SetQuitHook([&] { ++quits; });
  {
    testsupport::ScopedHookClock hook;
    hook.clock->onYield = [] {
      if (plat::InLongWork()) plat::SetUserCancel();
    };
    w2::MAININVIS();
  }
  EXPECT_EQ(CountColour(Globals::offscreenpic1->Image(), qRgb(255, 0, 0)), 0);
  EXPECT_GT(CountColour(Globals::offscreenpic1->Image(), qRgb(0, 0, 255)), 0);  // the pole symbols
  EXPECT_TRUE(plat::QuitRequested());
  Pump();
  EXPECT_EQ(quits, 1);
}

// Ctrl+Period pressed at a quiet moment, in the input window before START:
// the trace START brings runs whole and the program stays. Pressed on the
// plot window while a trace runs, it stops that trace and the program quits.
TEST_F(PlotWindowTest, CtrlPeriodCountsOnlyWhileATraceRuns) {
  int quits = 0;
  plat::SetQuitHook([&] { ++quits; });
  Window1& w = Window1::instance();
  QApplication::setActiveWindow(&w);
  Pump();
  QTest::keyClick(&w, Qt::Key_Period, Qt::ControlModifier);
  Pump();
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {}, "-3", "1", "-2", "2");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_GT(CountColour(CanvasImage(p), qRgb(255, 0, 0)), 100);
  EXPECT_FALSE(plat::QuitRequested());
  EXPECT_EQ(quits, 0);

  Globals::locus_exist = false;
  {
    testsupport::ScopedHookClock hook;
    bool pressed = false;
    hook.clock->onYield = [&] {
      if (!pressed && plat::InLongWork()) {
        pressed = true;
        QTest::keyClick(p, Qt::Key_Period, Qt::ControlModifier);
      }
    };
    plat::HandlerScope scope(p);  // as the plot window's paint runs it
    w2::MAIN();
  }
  EXPECT_FALSE(Globals::locus_exist);
  EXPECT_TRUE(plat::QuitRequested());
  Pump();
  EXPECT_EQ(quits, 1);
}

// z-plane damping lines turned on while a response view is shown: a frame
// span outside 2.6..2.8 is reset to +-1.35 silently on the next re-trace,
// unless the view is magnified; the input as entered stays.
TEST_F(PlotWindowTest, RetraceResetsZPlaneBoundsForDampingLinesSilently) {
  struct Case {
    const char* l;
    const char* r;
    bool zoomed;
    double expected;  // the right bound after the re-trace
  };
  const Case cases[] = {{"-1.3", "1.3", false, 1.3}, {"-1.295", "1.295", false, 1.35}, {"-1.295", "1.295", true, 1.295}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.l);
    Window2* p = Start({{"1", "0"}, {"0.5", "0"}}, {}, c.l, c.r, c.l, c.r, true);
    ASSERT_NE(p, nullptr);
    Globals::transient_exist = true;
    Globals::locus_exist = false;
    Globals::dampinglines_selected = true;
    Globals::magnified = c.zoomed;
    const auto inpoBefore = Globals::inpo;
    const QImage window = p->RetainedImage();
    const int sounds = static_cast<int>(soundRec.played.size());
    w2::MAININVIS();
    Pump();
    EXPECT_EQ(Globals::inp(21, 1), c.expected);
    EXPECT_EQ(Globals::inp(21, 2), -c.expected);
    EXPECT_EQ(Globals::xa, c.expected);
    EXPECT_EQ(Globals::yi, -c.expected);
    for (int i = 0; i <= 21; ++i)
      for (int j = 0; j <= 3; ++j) EXPECT_EQ(Globals::inpo(i, j), inpoBefore(i, j));
    EXPECT_TRUE(alertRec.shown.empty());
    EXPECT_EQ(static_cast<int>(soundRec.played.size()), sounds);
    EXPECT_TRUE(p->RetainedImage() == window);
    testsupport::ResetProgramState();
  }
}
