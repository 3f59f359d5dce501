// Response plots started from the locus: transient and frequency clicks,
// their refusals, the trace limit, the return to the locus, the cross-hair
// read-outs and the arrow keys on a shown plot. Expected numbers come from
// the closed loops worked by hand.
#include <QCloseEvent>
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>

#include "MenuEntries.h"
#include "ResponsesFixture.h"
#include "ScaleLadder.h"
#include "platform/Convert.h"
#include "platform/NumberText.h"
#include "response/Response.h"

using edittest::ScopedHookClock;

namespace {

// The first locus pixel on the real axis (canvas row 203) from column `from`
// towards column `to`, or (-1, -1) when there is none.
QPoint RealAxisLocusPixel(const QImage& canvas, int from, int to) {
  const int step = from <= to ? 1 : -1;
  for (int x = from; x != to; x += step)
    if ((canvas.pixel(x, 203) & 0xFFFFFF) == 0xFF0000) return QPoint(x, 203);
  return QPoint(-1, -1);
}

// Up to `count` locus pixels of the branch at -1 of the poles 0 and -2 (canvas
// columns 169..173), 25 rows apart from row 160 upwards: higher gains in turn.
std::vector<QPoint> PointsUpTheBranch(const QImage& canvas, std::size_t count) {
  return testsupport::RedPointsUpABand(canvas, QRect(QPoint(169, 61), QPoint(173, 160)), 25, count);
}

constexpr double kPi = 3.14159265358979323846;
const QRgb kBlue = qRgb(0, 0, 255);

int CountColour(const QImage& img, QRgb c, QRect area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF)) ++count;
  return count;
}

// Index and value of the largest sample of a trace array.
std::pair<int, double> Peak(const BoundedArray<double>& a) {
  int at = 0;
  for (int i = 0; i <= a.Ubound(); ++i)
    if (a(i) > a(at)) at = i;
  return {at, a(at)};
}

using testsupport::Ladder;

}  // namespace

// ---------------------------------------------------------------------------
// Transient click
// ---------------------------------------------------------------------------

TEST_F(ResponsesTest, TransientPlotOfTheSecondOrderLoopAndTheReturn) {
  // G = 1/(s(s+2)); at -1 + j the gain is 2 and the closed loop
  // 2/(s^2 + 2s + 2): overshoot e^-pi at t = pi, impulse peak at pi/4.
  Window2* p = OpenIn("ToolsTransientResponse", {{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  const QPoint at(171, 163);
  MoveTo(p, at.x(), at.y());
  const QString locusTime = p->FixedTextExecutionTime->text();
  const QImage locus = Pic(Globals::offscreenpic2, p->Plane->size());
  soundRec.played.clear();
  const size_t movesBefore = pointerRec.moves.size();
  Click(p, at);

  EXPECT_NEAR(Globals::k, 2.0, 1e-9);
  EXPECT_EQ(Globals::tracecounter, 1);
  EXPECT_EQ(Globals::timebase, 9.0);
  EXPECT_EQ(Globals::rangesnewindextb, 63);
  EXPECT_EQ(Globals::hiampbase, 2.0);
  EXPECT_EQ(Globals::rangesnewindexhiab, 56);
  EXPECT_EQ(Globals::loampbase, Globals::ranges(54));
  EXPECT_EQ(Globals::rangesnewindexloab, 54);
  const auto [si, smax] = Peak(Globals::trace1step_mag);
  EXPECT_NEAR(smax, 1.0 + std::exp(-kPi), 0.002);
  EXPECT_NEAR(Globals::timearray1(si), kPi, 0.05);
  const auto [ii, imax] = Peak(Globals::trace1imp_phs);
  // h(t) = 2 e^-t sin t, largest at t = pi/4.
  EXPECT_NEAR(imax, std::sqrt(2.0) * std::exp(-kPi / 4), 0.005);
  EXPECT_NEAR(Globals::timearray1(ii), kPi / 4, 0.05);

  EXPECT_EQ(p->windowTitle(), QStringLiteral("Transient Response Plot"));
  EXPECT_EQ(p->CursorName(), QStringLiteral("InvisCursor"));
  ASSERT_EQ(pointerRec.moves.size(), movesBefore + 1);
  EXPECT_EQ(pointerRec.moves.back(), QPoint(p->Left() + at.x() + 1, p->Top() + at.y() + 1));
  EXPECT_EQ(soundRec.ids(), QStringList{QStringLiteral("Sound3")});
  EXPECT_EQ(Globals::gainrecord(1), QStringLiteral("2.000E+0"));
  EXPECT_TRUE(Globals::transient_exist);
  EXPECT_FALSE(Globals::locus_exist);
  const QImage canvas = CanvasImage(p);
  using namespace Globals;
  EXPECT_GT(CountColour(canvas, kBlue, QRect(QPoint(plotL + 1, plotT + 1), QPoint(plotR - 1, hiplotB - 1))), 0);
  EXPECT_GT(CountColour(canvas, kBlue, QRect(QPoint(plotL + 1, loplotT + 1), QPoint(plotR - 1, plotB - 1))), 0);

  // A press anywhere on the plot goes back to the locus as it was.
  int mainCalls = 0;
  auto realMain = w2::Steps().main;
  w2::Steps().main = [&] { ++mainCalls; realMain(); };
  soundRec.played.clear();
  Click(p, QPoint(5, 5));
  EXPECT_EQ(mainCalls, 0);
  EXPECT_FALSE(transient_exist);
  EXPECT_TRUE(locus_exist);
  EXPECT_TRUE(transient_selected);
  EXPECT_EQ(tracecounter, 1);
  EXPECT_EQ(p->windowTitle(), QStringLiteral("S-Plane Root Locus Plot"));
  EXPECT_EQ(p->FixedTextKEquals->text(), QStringLiteral("K="));
  EXPECT_EQ(p->FixedTextExecutionTime->text(), locusTime);
  EXPECT_EQ(p->CursorName(), QStringLiteral("BoresightCursor"));
  EXPECT_EQ(longesttimebase, 0.0);
  EXPECT_EQ(soundRec.ids(), (QStringList{QStringLiteral("Sound4"), QStringLiteral("Sound1")}));
  EXPECT_EQ(CanvasImage(p).convertToFormat(QImage::Format_RGB32), locus);
}

TEST_F(ResponsesTest, CrossingGainIsPolishedAndOscillatesAtRootTwo) {
  // G = 1/(s(s+1)(s+2)) crosses at +-j sqrt(2) with K = 6.
  Window2* p = OpenIn("ToolsTransientResponse", {{"0", "0"}, {"-1", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  const QImage canvas = CanvasImage(p);
  const int row = static_cast<int>(203 - 40 * std::sqrt(2.0));
  QPoint at(-1, -1);
  for (int dy = -3; dy <= 3 && at.x() < 0; ++dy)
    for (int x = 212; x <= 214; ++x)
      if ((canvas.pixel(x, row + dy) & 0xFFFFFF) == 0xFF0000) {
        at = QPoint(x, row + dy);
        break;
      }
  ASSERT_GE(at.x(), 0) << "no locus pixel at the crossing";
  PlotAt(p, at);
  ASSERT_EQ(Globals::tracecounter, 1);
  EXPECT_TRUE(Globals::kpolished);
  EXPECT_NEAR(Globals::k, 6.0, 1e-3);
  EXPECT_TRUE(p->FixedTextKEquals->text().endsWith(QStringLiteral(" (polished)")));
  // Zero crossings of step - 1 are half a period apart: pi / sqrt(2).
  std::vector<double> crossings;
  const auto& s = Globals::trace1step_mag;
  for (int i = 1; i <= s.Ubound(); ++i)
    if ((s(i - 1) - 1) * (s(i) - 1) < 0) crossings.push_back(Globals::timearray1(i));
  ASSERT_GE(crossings.size(), 4u);
  for (size_t i = 2; i < crossings.size(); ++i)
    EXPECT_NEAR(crossings[i] - crossings[i - 1], kPi / std::sqrt(2.0), 0.03) << i;
}

TEST_F(ResponsesTest, ZPlaneFirstOrderLoop) {
  // G(z) = 1/(z - 0.5) at the origin: K = 0.5, closed loop 0.5/z.
  Window2* p = OpenIn("ToolsTransientResponse", {{"0.5", "0"}}, {}, "-2", "2", true);
  ASSERT_NE(p, nullptr);
  const QPoint origin(plat::ToInt32(Globals::coordx), plat::ToInt32(Globals::coordy));
  // Find the red pixel of the locus nearest the centre along the real axis.
  const QImage canvas = CanvasImage(p);
  QPoint at(-1, -1);
  for (int d = 0; d < 4 && at.x() < 0; ++d)
    for (int s : {-1, 1})
      if ((canvas.pixel(origin.x() + s * d, origin.y()) & 0xFFFFFF) == 0xFF0000) {
        at = QPoint(origin.x() + s * d, origin.y());
        break;
      }
  ASSERT_GE(at.x(), 0);
  PlotAt(p, at);
  ASSERT_EQ(Globals::tracecounter, 1);
  EXPECT_NEAR(Globals::k, 0.5, 1e-9);
  EXPECT_EQ(Globals::timebase, 5.0);
  EXPECT_EQ(Globals::rangesnewindextb, 59);
  const auto& st = Globals::trace1step_mag;
  const auto& im = Globals::trace1imp_phs;
  EXPECT_NEAR(st(1), 0.0, 1e-12);
  for (int i = 2; i <= 6; ++i) EXPECT_NEAR(st(i), 0.5, 1e-12) << i;
  EXPECT_NEAR(im(1), 0.0, 1e-12);
  EXPECT_NEAR(im(2), 0.5, 1e-12);
  for (int i = 3; i <= 6; ++i) EXPECT_NEAR(im(i), 0.0, 1e-12) << i;
  EXPECT_EQ(Globals::hiampbase, Globals::ranges(52));
  EXPECT_EQ(Globals::loampbase, Globals::ranges(52));
  EXPECT_FALSE(p->FixedTextKEquals->text().contains(QStringLiteral("polished")));
}

TEST_F(ResponsesTest, RefusalsChangeNothingButTheAlert) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> poles, zeros;
    bool transientOnly;
    double tau;
    bool positiveUnitGain;
    const char* explanation;  // null: passes the checks
  };
  const Case cases[] = {
      {"more zeros, not conjugate", {{"0", "0.5"}}, {{"-1", "0"}, {"-3", "0"}}, false, 0, false,
       "The number of zeros exceeds the number of poles."},
      {"single complex pole", {{"0", "0.5"}}, {}, false, 0, false, "The poles and/or zeros are not conjugate."},
      {"imaginary parts cancel", {{"1", "2"}, {"3", "-2"}}, {}, false, 0, false, nullptr},
      {"negative delay", {{"-1", "0"}, {"-3", "0"}}, {}, true, -1, false, "The delay must not be negative."},
      {"improper closed loop", {{"-1", "0"}, {"-3", "0"}}, {{"-2", "0"}, {"-4", "0"}}, true, 0, true,
       "The closed loop has no finite response at this gain."},
  };
  for (const char* mode : {"ToolsTransientResponse", "ToolsFrequencyResponse"}) {
    const bool transient = QLatin1String(mode) == QLatin1String("ToolsTransientResponse");
    for (const Case& c : cases) {
      if (c.transientOnly && !transient) continue;
      SCOPED_TRACE(std::string(mode) + ": " + c.what);
      Window2* p = OpenIn(mode, c.poles, c.zeros);
      ASSERT_NE(p, nullptr);
      if (c.positiveUnitGain) Globals::inp(0, 3) = 1.0;
      Globals::tau = c.tau;
      // Press on a locus pixel (the refusals after the hit test need one).
      const QImage canvas = CanvasImage(p);
      QPoint at(-1, -1);
      for (int y = 10; y < canvas.height() - 10 && at.x() < 0; ++y)
        for (int x = 10; x < canvas.width() - 10; ++x)
          if ((canvas.pixel(x, y) & 0xFFFFFF) == 0xFF0000) {
            at = QPoint(x, y);
            break;
          }
      if (c.explanation == nullptr || c.positiveUnitGain) {
        ASSERT_GE(at.x(), 0);
      }
      if (at.x() < 0) at = QPoint(100, 100);
      if (c.positiveUnitGain) Globals::k = 1.0;
      const QString title = p->windowTitle();
      const QString cursor = p->CursorName();
      const int traces = Globals::tracecounter;
      soundRec.played.clear();
      alertRec.shown.clear();
      bool result = false;
      {
        plat::HandlerScope scope(p);
        result = p->Plane_MouseDown(at.x(), at.y());
      }
      Pump();
      EXPECT_TRUE(result);
      if (c.explanation == nullptr) {
        EXPECT_TRUE(alertRec.shown.empty());
        EXPECT_EQ(Globals::tracecounter, 1);
      } else {
        ASSERT_EQ(alertRec.shown.size(), 1u);
        EXPECT_EQ(alertRec.shown[0].message, transient ? QStringLiteral("Transient plot not available.")
                                                       : QStringLiteral("Frequency plot not available."));
        EXPECT_EQ(alertRec.shown[0].explanation, QString::fromLatin1(c.explanation));
        EXPECT_EQ(soundRec.ids(), QStringList{QStringLiteral("Sound5")});
        EXPECT_EQ(p->windowTitle(), title);
        EXPECT_EQ(p->CursorName(), cursor);
        EXPECT_EQ(Globals::tracecounter, traces);
        EXPECT_TRUE(Globals::locus_exist);
        EXPECT_FALSE(Globals::transient_exist || Globals::frequency_exist);
      }
      p->close();
      Pump();
      testsupport::ResetProgramState();
      plat::SetAlertSoundProvider([]() -> plat::Sound* { return &Resources::Sound5(); });
    }
  }
}

// A click that passes the checks but yields no plot: the user is told why,
// and the locus comes back as it was (no empty plot with zero scales).
TEST_F(ResponsesTest, AResponseThatCannotBeShownPutsTheLocusBack) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> poles, zeros;
    const char* lo;
    const char* hi;
    int from, to;  // the columns searched, in order, for a locus pixel on the real axis
    double gain;   // the gain in force at the click
    const char* explanation;
  };
  const Case cases[] = {
      // A gain so large that the closed loop's coefficients overflow passes
      // the checks, but the simulation adds no trace.
      {"no trace", {{"0", "0"}, {"-2", "0"}}, {{"-4", "0"}}, "-5", "5", 200, 140, 1e308,
       "The closed loop has no finite response at this gain."},
      // Poles at 0 and +1e6 seen through bounds of +-1. At K = 5e5 the closed
      // loop s^2 - 1e6 s + 5e5 has roots near 0.5 and 1e6: the slow one sets
      // a time base of seconds, over which e^(1e6 t) leaves the Double range
      // at once.
      {"beyond the number range", {{"0", "0"}, {"1000000", "0"}}, {}, "-1", "1", 210, 300, 5e5,
       "The response grows beyond the range of numbers at this gain."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window2* p = OpenIn("ToolsTransientResponse", c.poles, c.zeros, c.lo, c.hi);
    ASSERT_NE(p, nullptr);
    // A locus pixel on the real axis between the poles.
    const QPoint at = RealAxisLocusPixel(CanvasImage(p), c.from, c.to);
    ASSERT_GE(at.x(), 0);
    MoveTo(p, at.x(), at.y());
    const QImage locus = Pic(Globals::offscreenpic2, p->Plane->size());
    const QString locusTime = p->FixedTextExecutionTime->text();
    // The click simulates the closed loop at the gain in force.
    Globals::k = c.gain;
    Globals::kpolished = false;
    alertRec.shown.clear();
    bool result = false;
    {
      plat::HandlerScope scope(p);
      result = p->Plane_MouseDown(at.x(), at.y());
    }
    Pump();
    EXPECT_TRUE(result);
    ASSERT_EQ(alertRec.shown.size(), 1u);
    EXPECT_EQ(alertRec.shown[0].message, QStringLiteral("Transient plot not available."));
    EXPECT_EQ(alertRec.shown[0].explanation, QString::fromLatin1(c.explanation));
    EXPECT_EQ(Globals::tracecounter, 0);
    EXPECT_EQ(Globals::k, c.gain);
    EXPECT_FALSE(Globals::transient_exist);
    EXPECT_TRUE(Globals::locus_exist);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("S-Plane Root Locus Plot"));
    EXPECT_EQ(p->CursorName(), QStringLiteral("BoresightCursor"));
    EXPECT_EQ(p->FixedTextExecutionTime->text(), locusTime);
    EXPECT_EQ(CanvasImage(p).convertToFormat(QImage::Format_RGB32), locus);
    p->close();
    Pump();
    testsupport::ResetProgramState();
    plat::SetAlertSoundProvider([]() -> plat::Sound* { return &Resources::Sound5(); });
  }
}

TEST_F(ResponsesTest, AFarPoleIsReadOffAndPlottedOnTheVisibleRealAxis) {
  // One pole at 1e6 seen through bounds of +-1: the locus is the whole
  // visible real axis, where K = 1e6 - s. At s = -0.5 the closed loop is
  // K/(s + 0.5), whose step response rises to K/0.5 = 2e6 + 1.
  Window2* p = OpenIn("ToolsTransientResponse", {{"1000000", "0"}}, {}, "-1", "1");
  ASSERT_NE(p, nullptr);
  const QImage canvas = CanvasImage(p);
  const int row = plat::ToInt32(Globals::coordy);
  for (int x = Globals::boundaryL + 1; x < Globals::boundaryR; ++x)
    ASSERT_EQ(canvas.pixel(x, row) & 0xFFFFFF, 0xFF0000u) << x;
  const QPoint at(plat::ToInt32(-0.5 * Globals::sx + Globals::coordx), row);
  const double s = (at.x() - Globals::coordx) / Globals::sx;
  const double gain = 1e6 - s;
  MoveTo(p, at.x(), at.y());
  const QString text = p->FixedTextKEquals->text();
  ASSERT_TRUE(text.startsWith(QStringLiteral("K = "))) << text.toStdString();
  EXPECT_NEAR(plat::Val(text.mid(4).remove(QLatin1Char(' '))), gain, 1e6 * 1e-3) << text.toStdString();

  alertRec.shown.clear();
  PlotAt(p, at);
  ASSERT_EQ(Globals::tracecounter, 1);
  EXPECT_NEAR(Globals::k, gain, 1e-6);
  // Every sample is a number; the step passes the largest scale, 1E+6, and
  // the message says so rather than that the numbers ran out.
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].message,
            QStringLiteral("The response grows beyond the largest scale (1 E+6) at this gain."));
  const auto& step = Globals::trace1step_mag;
  const int last = step.Ubound();
  ASSERT_GT(last, 10);
  const double t = Globals::timearray1(last);
  EXPECT_NEAR(step(last), gain / -s * (1 - std::exp(s * t)), 1e-6 * gain / -s) << "t = " << t;
}

TEST_F(ResponsesTest, ShiftAddsTracesUpToFourThenTheNotice) {
  Window2* p = OpenIn("ToolsTransientResponse", {{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  const std::vector<QPoint> hits = UpperBranchPoints(p, 5);
  ASSERT_GE(hits.size(), 5u);
  double lastHi = 0, lastLo = 0;
  for (int t = 0; t < 4; ++t) {
    PlotAt(p, hits[t], t == 0 ? Qt::NoModifier : Qt::ShiftModifier);
    ASSERT_EQ(Globals::tracecounter, t + 1);
    EXPECT_GE(Globals::hiampbase, lastHi);
    EXPECT_GE(Globals::loampbase, lastLo);
    lastHi = Globals::hiampbase;
    lastLo = Globals::loampbase;
    Click(p, QPoint(3, 3));  // back to the locus
    ASSERT_TRUE(Globals::locus_exist);
  }
  const double gain4 = Globals::tracegain(4);
  soundRec.played.clear();
  const QString cursor = p->CursorName();
  PlotAt(p, hits[4], Qt::ShiftModifier);
  EXPECT_EQ(Globals::tracecounter, 4);
  EXPECT_EQ(Globals::tracegain(4), gain4);
  EXPECT_EQ(soundRec.ids(), (QStringList{QStringLiteral("Sound3"), QStringLiteral("Sound5")}));
  EXPECT_EQ(p->CursorName(), cursor);
  EXPECT_TRUE(Globals::transient_exist);
  // After a return, a plain press starts a one-trace plot.
  Click(p, QPoint(3, 3));
  PlotAt(p, hits[0]);
  EXPECT_EQ(Globals::tracecounter, 1);
}

TEST_F(ResponsesTest, AfterARescaleLaterPlotsPlayTheCompletionSound) {
  Window2* p = OpenIn("ToolsTransientResponse", {{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  PlotAt(p, QPoint(171, 163));
  ASSERT_TRUE(Globals::transient_exist);
  plat::KeyState::SetDown(plat::vk::Up, true);
  plat::KeyState::SetDown(plat::vk::S, true);
  ScopedHookClock hook;
  hook.clock->onYield = [] { plat::KeyState::SetDown(plat::vk::Up, false); };
  soundRec.played.clear();
  Key(p, QString());
  plat::KeyState::SetDown(plat::vk::S, false);
  EXPECT_TRUE(Globals::endsound);
  EXPECT_TRUE(soundRec.played.empty());
  Click(p, QPoint(3, 3));
  soundRec.played.clear();
  PlotAt(p, QPoint(171, 163));
  EXPECT_EQ(soundRec.ids(), (QStringList{QStringLiteral("Sound3"), QStringLiteral("Sound1")}));
}

// ---------------------------------------------------------------------------
// Frequency click
// ---------------------------------------------------------------------------

TEST_F(ResponsesTest, FrequencyPlotOfTheSecondOrderLoop) {
  // T(jw) = 2 / (2 - w^2 + 2jw), w = 2 pi f.
  Window2* p = OpenIn("ToolsFrequencyResponse", {{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  PlotAt(p, QPoint(171, 163));
  ASSERT_EQ(Globals::tracecounter, 1);
  auto db = [](double f) {
    const double w = 2 * kPi * f;
    return 20 * std::log10(2 / std::hypot(2 - w * w, 2 * w));
  };
  const double w1 = 2 * kPi;
  const double phase1 = -std::atan2(2 * w1, 2 - w1 * w1) * 180 / kPi;
  EXPECT_NEAR(Globals::trace1step_mag(0), db(1), 0.01);
  EXPECT_NEAR(Globals::trace1imp_phs(0), phase1, 0.05);
  EXPECT_NEAR(Globals::trace1step_mag(Globals::trace1step_mag.Ubound()), db(100), 0.01);
  EXPECT_EQ(Globals::numdecibels, 150);
  EXPECT_EQ(Globals::trace1step_mag.Ubound() + 1, 375);
  EXPECT_TRUE(Globals::frequency_exist);
  EXPECT_EQ(p->windowTitle(), QStringLiteral("Frequency Response Plot"));

  // A press on the pole at the origin: k = 0, magnitude -inf, 20 dB.
  Click(p, QPoint(3, 3));
  EXPECT_FALSE(Globals::frequency_exist);
  EXPECT_EQ(p->windowTitle(), QStringLiteral("S-Plane Root Locus Plot"));
  PlotAt(p, QPoint(213, 203));
  ASSERT_TRUE(Globals::frequency_exist);
  EXPECT_EQ(Globals::k, 0.0);
  EXPECT_TRUE(std::isinf(Globals::trace1step_mag(0)));
  EXPECT_EQ(Globals::numdecibels, 20);
}

// ---------------------------------------------------------------------------
// Responses past every scale
// ---------------------------------------------------------------------------

namespace {

const QString kBeyondTheNumbers = QStringLiteral("The response grows beyond the range of numbers at this gain.");
const QString kBeyondTheLargestScale = QStringLiteral("The response grows beyond the largest scale (1 E+6) at this gain.");

// The last column of `area` holding a pixel of colour c, or -1.
int LastColumnOf(const QImage& img, QRgb c, QRect area) {
  for (int x = area.right(); x >= area.left(); --x)
    for (int y = area.top(); y <= area.bottom(); ++y)
      if ((img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF)) return x;
  return -1;
}

bool AllFinite(const BoundedArray<double>& a) {
  for (int i = 0; i <= a.Ubound(); ++i)
    if (!std::isfinite(a(i))) return false;
  return true;
}

}  // namespace

TEST_F(ResponsesTest, AResponsePastEveryScaleIsDrawnAsFarAsItGoesWithOneMessage) {
  // Poles p and -1 seen through bounds of +-2, a press on the real axis at
  // -0.5: K = (p + 0.5) / 2 and the closed loop has the roots r = p - 0.5 and
  // -0.5. The slow root sets a time base of 30 s (4 pi / 0.501 rounded up),
  // over which the fast one carries the samples past 1E+6, and for p = 50
  // past the range of numbers. The trace is drawn up to where it leaves the
  // top of the panes, on the largest scale; the user is told once, and in
  // words that say which: samples that are not numbers, or numbers past the
  // largest scale.
  struct Case {
    const char* what;
    const char* pole;
    bool zPlane;
    bool finite;       // every sample a number
    double stepOut;    // when the step response passes 1E+6
    double impulseOut; // when the impulse response passes 1E+6
    const QString& message;
  };
  // In the s-plane y(t) ~ K e^(rt) / (r (r + 0.5)) and h(t) ~ K e^(rt) / (r + 0.5).
  auto stepOut = [](double p) {
    const double r = p - 0.5, K = (p + 0.5) / 2;
    return std::log(1e6 * r * (r + 0.5) / K) / r;
  };
  auto impulseOut = [](double p) {
    const double r = p - 0.5, K = (p + 0.5) / 2;
    return std::log(1e6 * (r + 0.5) / K) / r;
  };
  // Sampled, K = 500.25 over z^2 - 999 z - 499.75: the impulse samples are
  // 0, 0, K, 999 K (5.0E+5), then 5.0E+8 at the fifth sample (t = 4 Ts); the
  // step samples pass 1E+6 there too. The time base is 5 (n - m) = 10 Ts.
  const Case cases[] = {
      {"overflow part-way", "50", false, false, stepOut(50), impulseOut(50), kBeyondTheNumbers},
      {"beyond the top scale but finite", "20", false, true, stepOut(20), impulseOut(20), kBeyondTheLargestScale},
      {"sampled, beyond the top scale but finite", "1000", true, true, 4.0, 4.0, kBeyondTheLargestScale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window2* p = OpenIn("ToolsTransientResponse", {{c.pole, "0"}, {"-1", "0"}}, {}, "-2", "2", c.zPlane);
    ASSERT_NE(p, nullptr);
    const QPoint at = RealAxisLocusPixel(CanvasImage(p), 161, 100);  // -0.5 is column 161
    ASSERT_GE(at.x(), 0);
    MoveTo(p, at.x(), at.y());
    EXPECT_NEAR(Globals::k, (std::atof(c.pole) + 0.5) / 2, 1e-9);
    alertRec.shown.clear();
    Click(p, at);

    ASSERT_EQ(alertRec.shown.size(), 1u);
    EXPECT_EQ(alertRec.shown[0].message, c.message);
    EXPECT_TRUE(alertRec.shown[0].explanation.isEmpty());
    EXPECT_EQ(Globals::tracecounter, 1);
    EXPECT_TRUE(Globals::transient_exist);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Transient Response Plot"));
    EXPECT_EQ(Globals::timebase, c.zPlane ? 10.0 : 30.0);
    EXPECT_EQ(Globals::hiampbase, 1e6);
    EXPECT_EQ(Globals::loampbase, 1e6);
    EXPECT_EQ(AllFinite(Globals::trace1step_mag) && AllFinite(Globals::trace1imp_phs), c.finite);
    if (!c.finite) {
      EXPECT_TRUE(std::isfinite(Globals::trace1step_mag(Globals::trace1step_mag.Ubound() / 100)));
    }

    // The trace shows in both panes as far as the column where it leaves.
    using namespace Globals;
    const QImage canvas = CanvasImage(p);
    const QRect upper(QPoint(plotL + 1, plotT + 1), QPoint(plotR - 1, hiplotB - 1));
    const QRect lower(QPoint(plotL + 1, loplotT + 1), QPoint(plotR - 1, plotB - 1));
    EXPECT_NEAR(LastColumnOf(canvas, kBlue, upper), plotL + c.stepOut / timebase * plotwidth, 1.5);
    EXPECT_NEAR(LastColumnOf(canvas, kBlue, lower), plotL + c.impulseOut / timebase * plotwidth, 1.5);

    p->close();
    Pump();
    testsupport::ResetProgramState();
    plat::SetAlertSoundProvider([]() -> plat::Sound* { return &Resources::Sound5(); });
  }
}

TEST_F(ResponsesTest, AResponseThatLeavesThePanesAtOncePutsTheLocusBack) {
  // Poles 1000 and -1, bounds +-2, a press at -0.5: K = 500.25 and a closed-
  // loop root at 999.5. The samples pass 1E+6 within the first column of the
  // 30 s axis and stay numbers for the first second: nothing of the trace
  // would show. The locus comes back as it was, with the message.
  Window2* p = OpenIn("ToolsTransientResponse", {{"1000", "0"}, {"-1", "0"}}, {}, "-2", "2");
  ASSERT_NE(p, nullptr);
  const QPoint at = RealAxisLocusPixel(CanvasImage(p), 161, 100);
  ASSERT_GE(at.x(), 0);
  MoveTo(p, at.x(), at.y());
  EXPECT_NEAR(Globals::k, 500.25, 1e-9);
  const QImage locus = Pic(Globals::offscreenpic2, p->Plane->size());
  const QString locusTime = p->FixedTextExecutionTime->text();
  alertRec.shown.clear();
  Click(p, at);
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].message, QStringLiteral("Transient plot not available."));
  EXPECT_EQ(alertRec.shown[0].explanation, kBeyondTheNumbers);
  // The samples were numbers part of the way (not the case of no finite sample).
  EXPECT_TRUE(std::isfinite(Globals::trace1step_mag(Globals::trace1step_mag.Ubound() / 100)));
  EXPECT_EQ(Globals::tracecounter, 0);
  EXPECT_FALSE(Globals::transient_exist);
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_EQ(p->windowTitle(), QStringLiteral("S-Plane Root Locus Plot"));
  EXPECT_EQ(p->CursorName(), QStringLiteral("BoresightCursor"));
  EXPECT_EQ(p->FixedTextExecutionTime->text(), locusTime);
  EXPECT_EQ(CanvasImage(p).convertToFormat(QImage::Format_RGB32), locus);
}

TEST_F(ResponsesTest, ADroppedTraceLeavesTheScalesOfTheTracesBeforeIt) {
  // 1/(s(s + 2)) at K = 2 gives a first trace on scales of 2 and 0.5 over 9 s.
  // A second trace at K = -1e6 (roots near 999 and -1001) leaves the panes
  // within the first column: it is dropped, and a third trace at K = 2 is
  // drawn on the scales of the first again.
  Window2* p = OpenIn("ToolsTransientResponse", {{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  const QPoint at(171, 163);
  PlotAt(p, at);
  ASSERT_EQ(Globals::tracecounter, 1);
  const double high = Globals::hiampbase, low = Globals::loampbase;
  const double highest = Globals::maxhiordinate, lowest = Globals::maxloordinate;
  EXPECT_EQ(high, 2.0);
  Click(p, QPoint(3, 3));  // back to the locus
  ASSERT_TRUE(Globals::locus_exist);

  Globals::k = -1e6;
  alertRec.shown.clear();
  plat::KeyState::SetDown(plat::vk::Shift, true);
  {
    plat::HandlerScope scope(p);
    EXPECT_TRUE(p->Plane_MouseDown(at.x(), at.y()));
  }
  plat::KeyState::SetDown(plat::vk::Shift, false);
  Pump();
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].explanation, kBeyondTheNumbers);
  EXPECT_EQ(Globals::tracecounter, 1);
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_EQ(Globals::hiampbase, high);
  EXPECT_EQ(Globals::loampbase, low);
  EXPECT_EQ(Globals::maxhiordinate, highest);
  EXPECT_EQ(Globals::maxloordinate, lowest);

  alertRec.shown.clear();
  PlotAt(p, at, Qt::ShiftModifier);
  EXPECT_TRUE(alertRec.shown.empty());
  EXPECT_EQ(Globals::tracecounter, 2);
  EXPECT_EQ(Globals::hiampbase, high);
  EXPECT_EQ(Globals::loampbase, low);
}

TEST_F(ResponsesTest, AFrequencyResponseBeyondTheNumberRangeShowsWhatItCanWithOneMessage) {
  // A zero magnitude is no overflow: the plot at K = 0 (the pole at the
  // origin) says nothing.
  Window2* p = OpenIn("ToolsFrequencyResponse", {{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  alertRec.shown.clear();
  PlotAt(p, QPoint(213, 203));
  ASSERT_TRUE(Globals::frequency_exist);
  EXPECT_EQ(Globals::k, 0.0);
  EXPECT_TRUE(alertRec.shown.empty());
  p->close();
  Pump();
  testsupport::ResetProgramState();
  plat::SetAlertSoundProvider([]() -> plat::Sound* { return &Resources::Sound5(); });

  // 1/(s(s + 2)) with poles at +-1E+80 and zeros at +-2E+80: far away their
  // angles cancel, so the locus is as without them; at -1 + j the gain is
  // 2 * 1E+160 / 4E+160 = 0.5 and the closed loop is 2/(s^2 + 2s + 2) to
  // within 1E-160. |N(jw)|^2 and |D(jw)|^2 pass the range of numbers, yet
  // the response is ordinary: both curves are drawn, and nothing is said.
  p = OpenIn("ToolsFrequencyResponse", {{"0", "0"}, {"-2", "0"}, {"1E80", "0"}, {"-1E80", "0"}},
             {{"2E80", "0"}, {"-2E80", "0"}});
  ASSERT_NE(p, nullptr);
  alertRec.shown.clear();
  PlotAt(p, QPoint(171, 163));
  EXPECT_TRUE(alertRec.shown.empty());
  EXPECT_EQ(Globals::tracecounter, 1);
  EXPECT_TRUE(Globals::frequency_exist);
  EXPECT_NEAR(Globals::k, 0.5, 1e-9);
  const double w1 = 2 * kPi;
  EXPECT_NEAR(Globals::trace1step_mag(0), 20 * std::log10(2 / std::hypot(2 - w1 * w1, 2 * w1)), 1e-6);
  EXPECT_NEAR(Globals::trace1imp_phs(0), -std::atan2(2 * w1, 2 - w1 * w1) * 180 / kPi, 0.05);
  {
    using namespace Globals;
    const QImage canvas = CanvasImage(p);
    EXPECT_GT(CountColour(canvas, kBlue, QRect(QPoint(plotL + 1, plotT + 1), QPoint(plotR - 1, hiplotB - 1))), 0);
    EXPECT_GT(CountColour(canvas, kBlue, QRect(QPoint(plotL + 1, loplotT + 1), QPoint(plotR - 1, plotB - 1))), 0);
  }
  p->close();
  Pump();
  testsupport::ResetProgramState();
  plat::SetAlertSoundProvider([]() -> plat::Sound* { return &Resources::Sound5(); });

  // Two more far pairs: the coefficients of N and D (products of four roots
  // near 1E+80) are past the range of numbers, so no sample has a value.
  // Nothing would be drawn, not even at 0 dB or 0 degrees: as after a
  // transient click of that kind, the user is told and the locus comes back.
  p = OpenIn("ToolsFrequencyResponse",
             {{"0", "0"}, {"-2", "0"}, {"1E80", "0"}, {"-1E80", "0"}, {"2E80", "0"}, {"-2E80", "0"}},
             {{"3E80", "0"}, {"-3E80", "0"}, {"4E80", "0"}, {"-4E80", "0"}});
  ASSERT_NE(p, nullptr);
  const QImage locus = CanvasImage(p);
  alertRec.shown.clear();
  PlotAt(p, QPoint(171, 163));
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].message, QStringLiteral("Frequency plot not available."));
  EXPECT_EQ(alertRec.shown[0].explanation, kBeyondTheNumbers);
  EXPECT_EQ(Globals::tracecounter, 0);
  EXPECT_FALSE(Globals::frequency_exist);
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_TRUE(std::isnan(Globals::trace1step_mag(0)));
  EXPECT_TRUE(std::isnan(Globals::trace1imp_phs(0)));
  EXPECT_EQ(CanvasImage(p), locus);
}

// ---------------------------------------------------------------------------
// Read-outs
// ---------------------------------------------------------------------------

TEST_F(ResponsesTest, TheCrossHairAndItsReadoutFollowThePointer) {
  Window2* p = OpenIn("ToolsTransientResponse", {{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  PlotAt(p, QPoint(171, 163));
  ASSERT_TRUE(Globals::transient_exist);
  using namespace Globals;

  // The cross-hair on the canvas, and the text.
  const int X = plotL + 37, Y = plotT + 23;
  MoveTo(p, X, Y);
  const QImage canvas = CanvasImage(p);
  EXPECT_EQ(canvas.pixel(X, plotT) & 0xFFFFFF, qRgb(250, 120, 120) & 0xFFFFFF);
  EXPECT_EQ(canvas.pixel(plotL, Y) & 0xFFFFFF, qRgb(250, 120, 120) & 0xFFFFFF);
  EXPECT_EQ(p->FixedTextCursorCoordinates->text(), w2::TransientReadoutText(X, Y));
  EXPECT_FALSE(p->FixedTextCursorCoordinates->text().isEmpty());
  // Leaving the area clears the text and the cross-hair.
  MoveTo(p, plotL - 1, Y);
  EXPECT_TRUE(p->FixedTextCursorCoordinates->text().isEmpty());
  EXPECT_EQ(CanvasImage(p).convertToFormat(QImage::Format_RGB32), Pic(offscreenpic3, p->Plane->size()));
}

// The pointer leaving the canvas for the lists takes the cross-hair and the
// read-out with it; coming back in draws them where it enters.
TEST_F(ResponsesTest, TheCrossHairGoesWhenThePointerLeavesTheCanvas) {
  Window2* p = OpenIn("ToolsFrequencyResponse", {{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  PlotAt(p, QPoint(171, 163));
  ASSERT_TRUE(Globals::frequency_exist);
  using namespace Globals;
  const QRgb hair = qRgb(250, 120, 120) & 0xFFFFFF;
  const QImage plain = Pic(offscreenpic3, p->Plane->size());
  int X = plotL + 37, Y = plotT + 23;
  SendMouse(p, QEvent::MouseMove, {X, Y}, Qt::NoButton, Qt::NoButton);
  Pump();
  ASSERT_EQ(CanvasImage(p).pixel(X, plotB) & 0xFFFFFF, hair);

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(p->Plane, &leave);
  Pump();
  EXPECT_EQ(CanvasImage(p).convertToFormat(QImage::Format_RGB32), plain);
  EXPECT_TRUE(p->FixedTextCursorCoordinates->text().isEmpty());

  X = plotR - 5;
  Y = plotB - 9;
  const QPoint at(X, Y);
  QEnterEvent enter{QPointF(at), QPointF(at), QPointF(p->Plane->mapToGlobal(at))};
  QApplication::sendEvent(p->Plane, &enter);
  Pump();
  const QImage back = CanvasImage(p);
  EXPECT_EQ(back.pixel(X, plotT) & 0xFFFFFF, hair);
  EXPECT_EQ(back.pixel(plotL, Y) & 0xFFFFFF, hair);
  EXPECT_EQ(p->FixedTextCursorCoordinates->text(), w2::FrequencyReadoutText(X, Y));
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

TEST_F(ResponseKeysTest, TransientTimeBaseAndAmplitudes) {
  namespace vk = plat::vk;
  Window2* p = OpenIn("ToolsTransientResponse", {{"-1", "0"}}, {});
  ASSERT_NE(p, nullptr);
  // A locus pixel on the real axis left of the pole.
  const QImage canvas = CanvasImage(p);
  QPoint at(-1, -1);
  for (int x = 160; x > 60 && at.x() < 0; --x)
    if ((canvas.pixel(x, 203) & 0xFFFFFF) == 0xFF0000) at = QPoint(x, 203);
  ASSERT_GE(at.x(), 0);
  PlotAt(p, at);
  ASSERT_EQ(Globals::tracecounter, 1);
  using namespace Globals;
  rangesnewindextb = 55;
  timebase = longesttimebase = 1.0;
  struct Step {
    std::initializer_list<int> keys;
    double timebase;
    int index;
    bool recomputed;
  };
  const Step steps[] = {
      {{vk::Right}, 2, 56, true},         {{vk::Left}, 1, 55, false},
      {{vk::Right}, 2, 56, false},        {{vk::Shift, vk::Right}, 20, 65, true},
      {{vk::Shift, vk::Left}, 2, 56, false},
  };
  for (const Step& s : steps) {
    Mark();
    Press(p, s.keys);
    EXPECT_EQ(timebase, s.timebase);
    EXPECT_EQ(rangesnewindextb, s.index);
    EXPECT_EQ(Recomputed(), s.recomputed) << s.timebase;
    EXPECT_TRUE(endsound);
  }
  EXPECT_EQ(longesttimebase, 20.0);
  EXPECT_EQ(tracecounter, 1);
  // At the top of the s-plane range nothing changes but the drawing.
  rangesnewindextb = 109;
  timebase = longesttimebase = 1e6;
  Mark();
  Press(p, {vk::Right});
  EXPECT_EQ(rangesnewindextb, 109);
  EXPECT_FALSE(Recomputed());

  // Amplitudes: Up+S one step on the upper pane; S and I together: upper only.
  struct Amp {
    std::initializer_list<int> keys;
    int hiFrom, loFrom, hiTo, loTo;
  };
  const Amp amps[] = {
      {{vk::Up, vk::S}, 55, 55, 56, 55},  {{vk::Up, vk::S}, 63, 55, 64, 55},
      {{vk::Up, vk::S, vk::I}, 55, 55, 56, 55}, {{vk::Down, vk::S}, 0, 55, 0, 55},
      {{vk::Up, vk::S}, 0, 55, 1, 55},   {{vk::Down, vk::I}, 55, 1, 55, 1},
      {{vk::Up}, 55, 55, 55, 55},         {{vk::Down, vk::I}, 55, 109, 55, 108},
  };
  for (const Amp& a : amps) {
    rangesnewindexhiab = a.hiFrom;
    rangesnewindexloab = a.loFrom;
    hiampbase = ranges(a.hiFrom);
    loampbase = ranges(a.loFrom);
    Press(p, a.keys);
    EXPECT_EQ(rangesnewindexhiab, a.hiTo) << a.hiFrom;
    EXPECT_EQ(rangesnewindexloab, a.loTo) << a.loFrom;
    EXPECT_DOUBLE_EQ(hiampbase, Ladder(a.hiTo)) << a.hiFrom;
    EXPECT_DOUBLE_EQ(loampbase, Ladder(a.loTo)) << a.loFrom;
  }
}

TEST_F(ResponseKeysTest, RecomputeKeepsEachTraceAtItsGain) {
  namespace vk = plat::vk;
  Window2* p = OpenIn("ToolsTransientResponse", {{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  const std::vector<QPoint> hits = PointsUpTheBranch(CanvasImage(p), 3);
  ASSERT_EQ(hits.size(), 3u);
  for (int t = 0; t < 3; ++t) {
    PlotAt(p, hits[t], t ? Qt::ShiftModifier : Qt::NoModifier);
    if (t < 2) Click(p, QPoint(3, 3));
  }
  ASSERT_EQ(Globals::tracecounter, 3);
  const double g1 = Globals::tracegain(1), g2 = Globals::tracegain(2), g3 = Globals::tracegain(3);
  EXPECT_LT(g1, g2);
  EXPECT_LT(g2, g3);
  Press(p, {vk::Right});
  EXPECT_EQ(Globals::tracecounter, 3);
  EXPECT_EQ(Globals::tracegain(1), g1);
  EXPECT_EQ(Globals::tracegain(2), g2);
  EXPECT_EQ(Globals::tracegain(3), g3);
  EXPECT_EQ(Globals::k, g3);
  EXPECT_EQ(Globals::longesttimebase, Globals::timebase);
}

TEST_F(ResponseKeysTest, ARescaleThatCarriesATracePastTheScalesSaysSoOnce) {
  // One pole at 1.5 and K = 0.24: the closed loop K/(s - r) with r = 1.26
  // grows, y(t) = (K/r)(e^(rt) - 1) and h(t) = K e^(rt). The click's time
  // base is 4 pi/(r + 0.001) = 9.97 s rounded up to 10 s, where y stays below
  // 6E+4: nothing to tell. A longer time base carries the same trace past
  // 1E+6 (20 s and 200 s, still numbers), then past the range of numbers
  // (e^(rt) overflows near t = 564 s of the 2000 s base).
  namespace vk = plat::vk;
  Window2* p = OpenIn("ToolsTransientResponse", {{"1.5", "0"}}, {});
  ASSERT_NE(p, nullptr);
  const QPoint at = RealAxisLocusPixel(CanvasImage(p), 230, 150);
  ASSERT_GE(at.x(), 0);
  const double K = 0.24, r = 1.5 - K;
  alertRec.shown.clear();
  PlotAtGain(p, at, K);
  ASSERT_EQ(Globals::tracecounter, 1);
  ASSERT_EQ(Globals::timebase, 10.0);
  EXPECT_TRUE(alertRec.shown.empty());
  const double high = Globals::hiampbase, low = Globals::loampbase;

  struct Step {
    std::initializer_list<int> keys;
    double timebase;
    const QString& message;
    bool finite;  // every sample a number
  };
  const Step steps[] = {
      {{vk::Right}, 20, kBeyondTheLargestScale, true},
      {{vk::Shift, vk::Right}, 200, kBeyondTheLargestScale, true},
      {{vk::Shift, vk::Right}, 2000, kBeyondTheNumbers, false},
  };
  using namespace Globals;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.timebase);
    alertRec.shown.clear();
    Press(p, s.keys);
    ASSERT_EQ(timebase, s.timebase);
    // Told once, after the key's recompute; the trace stays listed at its gain
    // on the scales it had.
    ASSERT_EQ(alertRec.shown.size(), 1u);
    EXPECT_EQ(alertRec.shown[0].message, s.message);
    EXPECT_TRUE(alertRec.shown[0].explanation.isEmpty());
    EXPECT_EQ(tracecounter, 1);
    EXPECT_EQ(tracegain(1), K);
    EXPECT_TRUE(transient_exist);
    EXPECT_EQ(hiampbase, high);
    EXPECT_EQ(loampbase, low);
    EXPECT_EQ(AllFinite(trace1step_mag) && AllFinite(trace1imp_phs), s.finite);

    // Where the samples are numbers they are the response: the step at 5 s.
    int i = 0;
    while (timearray1(i) < 5.0) ++i;
    const double t = timearray1(i);
    EXPECT_NEAR(trace1step_mag(i), K / r * (std::exp(r * t) - 1), 2e-2 * K / r * std::exp(r * t));

    // What lies within the scales is drawn, up to the column where the trace
    // leaves the top of its pane (y = hiampbase, h = loampbase); nothing is
    // drawn after it, above all no line standing for the samples that are
    // not numbers.
    const QImage canvas = CanvasImage(p);
    const QRect upper(QPoint(plotL + 1, plotT + 1), QPoint(plotR - 1, hiplotB - 1));
    const QRect lower(QPoint(plotL + 1, loplotT + 1), QPoint(plotR - 1, plotB - 1));
    const double stepOut = std::log(hiampbase * r / K + 1) / r, impulseOut = std::log(loampbase / K) / r;
    EXPECT_NEAR(LastColumnOf(canvas, kBlue, upper), plotL + stepOut / timebase * plotwidth, 1.5);
    EXPECT_NEAR(LastColumnOf(canvas, kBlue, lower), plotL + impulseOut / timebase * plotwidth, 1.5);
  }
  // A shorter time base redraws the same samples and has nothing new to tell.
  alertRec.shown.clear();
  Press(p, {vk::Left});
  EXPECT_EQ(timebase, 1000.0);
  EXPECT_TRUE(alertRec.shown.empty());
}

TEST_F(ResponseKeysTest, OfTwoTracesPastTheScalesTheOneBeyondTheNumbersGivesTheWord) {
  // One pole at 1.5: at gain K the closed loop K/(s - r), r = 1.5 - K, steps
  // as (K/r)(e^(rt) - 1). Over 2000 s the trace at K = 1.4 (r = 0.1) stays a
  // number, 14 e^200 or about 1E+88, far past 1E+6; at K = 0.24 (r = 1.26)
  // e^(rt) overflows near t = 564 s. Whichever trace came first, the key that
  // lengthens the time base to 2000 s names the range of numbers, once.
  namespace vk = plat::vk;
  using namespace Globals;
  Window2* p = OpenIn("ToolsTransientResponse", {{"1.5", "0"}}, {});
  ASSERT_NE(p, nullptr);
  const QPoint at = RealAxisLocusPixel(CanvasImage(p), 230, 150);
  ASSERT_GE(at.x(), 0);
  const double slow = 1.4, fast = 0.24;
  struct Case {
    const char* order;
    double first, second;
  };
  const Case cases[] = {{"slow trace first", slow, fast}, {"fast trace first", fast, slow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    if (!locus_exist) Click(p, QPoint(3, 3));  // back to the locus
    PlotAtGain(p, at, c.first);
    Click(p, QPoint(3, 3));
    PlotAtGain(p, at, c.second, /*addTrace=*/true);
    ASSERT_EQ(tracecounter, 2);
    // Both traces taken as computed over 200 s, with the step a click there
    // takes: a decade longer recomputes both, 1E+5 passes each.
    int index = 0;
    while (ranges(index) < 200.0) ++index;
    rangesnewindextb = index;
    timebase = longesttimebase = ranges(index);
    timestep = timebase * 1e-4;
    alertRec.shown.clear();
    Press(p, {vk::Shift, vk::Right});
    ASSERT_EQ(timebase, 2000.0);
    ASSERT_EQ(alertRec.shown.size(), 1u);
    EXPECT_EQ(alertRec.shown[0].message, kBeyondTheNumbers);
    EXPECT_EQ(tracecounter, 2);
    EXPECT_EQ(tracegain(1), c.first);
    EXPECT_EQ(tracegain(2), c.second);
    // The slow trace is the response all along: at 1000 s, 14 (e^100 - 1).
    const BoundedArray<double>& slowSteps = c.first == slow ? trace1step_mag : trace2step_mag;
    const BoundedArray<double>& slowTimes = c.first == slow ? timearray1 : timearray2;
    const BoundedArray<double>& fastSteps = c.first == slow ? trace2step_mag : trace1step_mag;
    EXPECT_TRUE(AllFinite(slowSteps));
    EXPECT_FALSE(AllFinite(fastSteps));
    int i = 0;
    while (slowTimes(i) < 1000.0) ++i;
    const double r = 1.5 - slow, expected = slow / r * (std::exp(r * slowTimes(i)) - 1);
    EXPECT_NEAR(slowSteps(i), expected, 2e-2 * expected);
  }
}

TEST_F(ResponseKeysTest, AFrequencyAxisKeyThatCarriesATracePastTheNumbersSaysSoOnce) {
  // 1/(s(s + 2)) with far pairs among its poles (+-p, +-2p) and its zeros
  // (+-3p, +-4p), p = 1.6E+75: near the origin their angles cancel, at -1 + j
  // the gain is 2 * 4p^4 / 144p^4 = 1/18 and the closed loop is
  // 2/(s^2 + 2s + 2). The real part of D(jw) is -4p^4 w^2 and more: it
  // passes the largest number, 1.797E+308, at w = sqrt(1.797E+308 / 4p^4) =
  // 2618.7 rad/s, 416.8 Hz. The click's axis, two decades from 1 Hz, stays
  // below it and nothing is said; one decade more (Right) reaches 1000 Hz,
  // and the samples past 416.8 Hz cannot be computed.
  namespace vk = plat::vk;
  using namespace Globals;
  Window2* p = OpenIn("ToolsFrequencyResponse",
                      {{"0", "0"}, {"-2", "0"}, {"1.6E75", "0"}, {"-1.6E75", "0"}, {"3.2E75", "0"}, {"-3.2E75", "0"}},
                      {{"4.8E75", "0"}, {"-4.8E75", "0"}, {"6.4E75", "0"}, {"-6.4E75", "0"}});
  ASSERT_NE(p, nullptr);
  alertRec.shown.clear();
  PlotAt(p, QPoint(171, 163));
  ASSERT_TRUE(frequency_exist);
  EXPECT_TRUE(alertRec.shown.empty());
  ASSERT_EQ(tracecounter, 1);
  const double K = k;
  EXPECT_NEAR(K, 1.0 / 18.0, 1e-9);

  alertRec.shown.clear();
  Press(p, {vk::Right});
  ASSERT_EQ(numdecades, 3);
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].message, kBeyondTheNumbers);
  EXPECT_TRUE(alertRec.shown[0].explanation.isEmpty());
  // The trace stays, at its gain; below 416.8 Hz it is the closed loop, above
  // it no sample has a value.
  EXPECT_TRUE(frequency_exist);
  EXPECT_EQ(tracecounter, 1);
  EXPECT_EQ(tracegain(1), K);
  int computed = 0, none = 0;
  for (int i = 0; i <= numfrequencies; ++i) {
    const double hz = std::pow(10.0, 3.0 * i / numfrequencies), w = 2 * kPi * hz;
    SCOPED_TRACE(hz);
    if (hz < 410) {
      ++computed;
      ASSERT_NEAR(trace1step_mag(i), 20 * std::log10(2 / std::hypot(2 - w * w, 2 * w)), 1e-6);
      ASSERT_NEAR(trace1imp_phs(i), -std::atan2(2 * w, 2 - w * w) * 180 / kPi, 0.05);
    } else if (hz > 425) {
      ++none;
      ASSERT_TRUE(std::isnan(trace1step_mag(i)));
      ASSERT_TRUE(std::isnan(trace1imp_phs(i)));
    }
  }
  EXPECT_GT(computed, 0);
  EXPECT_GT(none, 0);
}

TEST_F(ResponseKeysTest, ARescaleTooLongToFollowAGrowingModeDrawsNoLineAndSaysSo) {
  // 1/((s+1)(s+2)(s+3)) at K = 100: the closed loop s^3 + 6s^2 + 11s + 106
  // has the roots -6.71 and 0.357 +/- 3.96j (-6.71 solves the cubic; the pair
  // has the sum 6.71 - 6 and the product 106/6.71). The slowest sets a time
  // base of 4 pi/3.98 rounded up to 4 s; Shift+Right lengthens it tenfold.
  // Over 400000 s a run of a million passes takes steps of 0.4 s,
  // where |1 - 0.4 lambda| > 1: the step cannot let the growing pair grow.
  // The response leaves the range of numbers; it is never drawn as a line.
  namespace vk = plat::vk;
  using namespace Globals;
  Window2* p = OpenIn("ToolsTransientResponse", {{"-1", "0"}, {"-2", "0"}, {"-3", "0"}}, {});
  ASSERT_NE(p, nullptr);
  const QPoint at = RealAxisLocusPixel(CanvasImage(p), 150, 166);  // -1.5 is column 150
  ASSERT_GE(at.x(), 0);
  const double K = 100;
  PlotAtGain(p, at, K);
  ASSERT_EQ(tracecounter, 1);
  ASSERT_EQ(timebase, 4.0);
  // Four steps up the ladder taken at once, without their recomputes (each
  // a million passes): the base of 40000 s counts as computed.
  rangesnewindextb += 36;
  timebase = longesttimebase = ranges(rangesnewindextb);
  ASSERT_EQ(timebase, 40000.0);
  alertRec.shown.clear();
  Press(p, {vk::Shift, vk::Right});
  ASSERT_EQ(timebase, 400000.0);
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].message, kBeyondTheNumbers);
  EXPECT_EQ(tracecounter, 1);
  EXPECT_EQ(tracegain(1), K);
  ASSERT_GT(trace1step_mag.Ubound(), 0);
  for (int i = 1; i <= trace1step_mag.Ubound(); ++i) {
    ASSERT_TRUE(std::isnan(trace1step_mag(i))) << i;
    ASSERT_TRUE(std::isnan(trace1imp_phs(i))) << i;
  }
  const QImage canvas = CanvasImage(p);
  EXPECT_EQ(CountColour(canvas, kBlue, QRect(QPoint(plotL + 1, plotT + 1), QPoint(plotR - 1, hiplotB - 1))), 0);
  EXPECT_EQ(CountColour(canvas, kBlue, QRect(QPoint(plotL + 1, loplotT + 1), QPoint(plotR - 1, plotB - 1))), 0);
}

// A stop asked for half-way through the second of four traces that a longer
// time base recomputes ends the whole rescale at the next yield: no pass of
// that trace and no third trace follows, and the count, gains, samples and
// time base are as before the key. A cancel then shows the plot as it was; a
// quit and a close of the window go ahead at once.
TEST_F(ResponseKeysTest, AStopDuringARescaleEndsItWithTheTracesAsBefore) {
  namespace vk = plat::vk;
  using namespace Globals;
  Window2* p = FourTraces(PointsUpTheBranch);
  ASSERT_NE(p, nullptr);
  auto contents = [] { return TraceContents(); };
  const auto before = contents();
  const double timebaseBefore = timebase, longestBefore = longesttimebase;
  const int indexBefore = rangesnewindextb;
  // One step right covers more than the traces: every trace is recomputed
  // with the first trace's step; half of the second is this many passes.
  const int half = static_cast<int>(ranges(indexBefore + 1) / timestep / 2);
  ASSERT_GT(half, 1000);

  int quits = 0;
  plat::SetQuitHook([&] { ++quits; });
  auto closeBox = [](QWidget* w) {
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
  };
  struct Case {
    const char* what;
    std::function<void()> request;
  } cases[] = {
      {"cancel", [p] { QTest::keyClick(p, Qt::Key_Period, Qt::ControlModifier); }},
      {"quit", [] { plat::RequestQuit(); }},
      {"close", [p, closeBox] { closeBox(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int requestedAt = -1, seenAfter = -1;
    bool thirdStarted = false;
    plat::KeyState::SetDown(vk::Right, true);
    {
      ScopedHookClock hook;
      hook.clock->onYield = [&] {
        plat::KeyState::SetDown(vk::Right, false);  // the handler has read it
        if (tracecounter == 3) thirdStarted = true;
        if (tracecounter != 2) return;
        const int samples = timearray2.Ubound();
        if (requestedAt < 0 && samples >= half) {
          requestedAt = samples;
          c.request();
        } else if (requestedAt >= 0) {
          seenAfter = samples;
        }
      };
      Key(p, QString());
    }
    ASSERT_GE(requestedAt, 0);
    EXPECT_LE(seenAfter, requestedAt) << "a pass ran after the request";
    EXPECT_FALSE(thirdStarted);
    EXPECT_EQ(tracecounter, 4);
    EXPECT_TRUE(contents() == before) << "the traces changed";
    EXPECT_EQ(timebase, timebaseBefore);
    EXPECT_EQ(longesttimebase, longestBefore);
    EXPECT_EQ(rangesnewindextb, indexBefore);
    EXPECT_TRUE(alertRec.shown.empty());
    if (QByteArray(c.what) == "cancel") {
      EXPECT_FALSE(plat::UserCancel());
      EXPECT_TRUE(transient_exist);
      EXPECT_EQ(quits, 0);
      // The four traces are drawn again over the old axis.
      EXPECT_GT(CountColour(CanvasImage(p), qRgb(255, 0, 0), QRect(plotL, plotT, plotwidth, plotB - plotT)), 50);
    } else if (QByteArray(c.what) == "quit") {
      EXPECT_EQ(quits, 1);
      plat::ResetGateForTests();
    } else {
      EXPECT_EQ(Window2::existing(), nullptr);
    }
  }
}

// Ctrl+Q, Quit chosen in the File menu, or Ctrl+Q while the Tools menu is
// open, half-way through the second of four traces that Shift+Right
// recomputes (a decade longer time base): the rescale ends at the next yield
// with the traces as before, and the program quits. A menu opens during the
// work with Quit its only enabled entry.
TEST_F(ResponseKeysTest, CtrlQOrFileQuitDuringARescaleQuitsAtTheNextYield) {
  namespace vk = plat::vk;
  using namespace Globals;
  Window2* p = FourTraces(PointsUpTheBranch);
  ASSERT_NE(p, nullptr);
  const auto before = TraceContents();
  const double timebaseBefore = timebase;
  const int indexBefore = rangesnewindextb;
  const int half = static_cast<int>(ranges(indexBefore + 9) / timestep / 2);
  ASSERT_GT(half, 1000);

  int quits = 0;
  plat::SetQuitHook([&] { ++quits; });
  enum class Way { CtrlQ, FileQuit, CtrlQInToolsMenu };
  for (const Way way : {Way::CtrlQ, Way::FileQuit, Way::CtrlQInToolsMenu}) {
    SCOPED_TRACE(way == Way::CtrlQ ? "Ctrl+Q" : way == Way::FileQuit ? "File > Quit" : "Ctrl+Q, Tools open");
    const bool byMenu = way != Way::CtrlQ;
    MenuItem& menu = way == Way::FileQuit ? Menu::FileMenu() : Menu::ToolsMenu();
    quits = 0;
    int requestedAt = -1, seenAfter = -1;
    bool thirdStarted = false, menuOpened = false;
    QStringList enabledInMenu;
    plat::KeyState::SetDown(vk::Shift, true);
    plat::KeyState::SetDown(vk::Right, true);
    {
      ScopedHookClock hook;
      hook.clock->onYield = [&] {
        plat::KeyState::SetDown(vk::Right, false);  // the handler has read it
        if (tracecounter == 3) thirdStarted = true;
        if (tracecounter != 2) return;
        const int samples = timearray2.Ubound();
        if (requestedAt >= 0) {
          seenAfter = samples;
        } else if (samples >= half && !byMenu) {
          requestedAt = samples;
          QTest::keyClick(p, Qt::Key_Q, Qt::ControlModifier);
        } else if (samples >= half && !menuOpened) {
          ClickTitle(p, menu);
          menuOpened = menu.Popup()->isVisible();
          enabledInMenu = testsupport::EnabledEntries();
          if (!menuOpened) requestedAt = samples;  // nothing more to do here
        } else if (menuOpened) {
          requestedAt = samples;
          if (way == Way::FileQuit) ClickEntry(Menu::FileQuit());
          else QTest::keyClick(menu.Popup(), Qt::Key_Q, Qt::ControlModifier);
        }
      };
      Key(p, QString());
    }
    plat::KeyState::ReleaseAll();
    ASSERT_GE(requestedAt, 0);
    if (byMenu) {
      EXPECT_TRUE(menuOpened) << "the menu did not open during the work";
      EXPECT_EQ(enabledInMenu, QStringList{"FileQuit"});
      menu.Popup()->close();
    }
    EXPECT_LE(seenAfter, requestedAt) << "a pass ran after the request";
    EXPECT_FALSE(thirdStarted);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(tracecounter, 4);
    EXPECT_TRUE(TraceContents() == before) << "the traces changed";
    EXPECT_EQ(timebase, timebaseBefore);
    EXPECT_EQ(rangesnewindextb, indexBefore);
    EXPECT_TRUE(alertRec.shown.empty());
    plat::ResetGateForTests();
  }
}

// During the same rescale the Tools menu opens with every entry but Quit
// disabled: Wipe Tools clicked there, or chosen, is not run, now or after the
// work. When the work ends the entries are enabled as before it.
TEST_F(ResponseKeysTest, AMenuCommandChosenDuringARescaleIsNotRun) {
  namespace vk = plat::vk;
  using namespace Globals;
  Window2* p = FourTraces(PointsUpTheBranch);
  ASSERT_NE(p, nullptr);
  Menu::instance().EnableMenuItems();
  const QStringList enabledBefore = testsupport::EnabledEntries();
  ASSERT_TRUE(enabledBefore.contains(QStringLiteral("ToolsWipeTools")));
  const int indexBefore = rangesnewindextb;

  QMenu* tools = Menu::ToolsMenu().Popup();
  bool opened = false, chosen = true, tried = false;
  QStringList enabledInMenu;
  plat::KeyState::SetDown(vk::Shift, true);
  plat::KeyState::SetDown(vk::Right, true);
  {
    ScopedHookClock hook;
    hook.clock->onYield = [&] {
      plat::KeyState::SetDown(vk::Right, false);
      if (tracecounter != 2 || tried) return;
      tried = true;
      ClickTitle(p, Menu::ToolsMenu());
      opened = tools->isVisible();
      enabledInMenu = testsupport::EnabledEntries();
      ClickEntry(Menu::ToolsWipeTools());
      chosen = Menu::instance().Choose(QStringLiteral("ToolsWipeTools"));
    };
    Key(p, QString());
  }
  plat::KeyState::ReleaseAll();
  ASSERT_TRUE(tried);
  EXPECT_TRUE(opened) << "the Tools menu did not open during the work";
  EXPECT_EQ(enabledInMenu, QStringList{"FileQuit"});
  EXPECT_FALSE(chosen);
  // The rescale went through, and the open menu offers what it did before.
  EXPECT_EQ(rangesnewindextb, indexBefore + 9);
  EXPECT_EQ(testsupport::EnabledEntries(), enabledBefore);
  tools->close();
  Pump();
  EXPECT_TRUE(transient_exist) << "Wipe Tools ran";
  EXPECT_EQ(tracecounter, 4);
}

TEST_F(ResponseKeysTest, FrequencyDecadesAndDecibels) {
  namespace vk = plat::vk;
  Window2* p = OpenIn("ToolsFrequencyResponse", {{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  PlotAt(p, QPoint(171, 163));
  ASSERT_TRUE(Globals::frequency_exist);
  using namespace Globals;
  // dB ladder, up and down, without recomputing.
  struct Db {
    int key, from, to;
  };
  const Db dbs[] = {{vk::Up, 80, 100},   {vk::Up, 100, 150},  {vk::Up, 200, 300},  {vk::Up, 500, 500},
                    {vk::Down, 150, 100}, {vk::Down, 300, 200}, {vk::Down, 100, 80}, {vk::Down, 20, 20},
                    {vk::Up, 300, 400},  {vk::Down, 500, 400}};
  for (const Db& d : dbs) {
    numdecibels = d.from;
    trace1step_mag(1) = 12345.0;
    Press(p, {d.key});
    EXPECT_EQ(numdecibels, d.to) << d.from;
    EXPECT_EQ(trace1step_mag(1), 12345.0) << "recomputed at " << d.from;
  }
  // Decades 2 -> 6, then no further; each step recomputes.
  for (int want : {3, 4, 5, 6, 6}) {
    trace1step_mag(1) = 12345.0;
    Press(p, {vk::Right});
    EXPECT_EQ(numdecades, want);
    EXPECT_NE(trace1step_mag(1), 12345.0);
  }
  for (double want : {10.0, 100.0, 1000.0, 1000.0}) {
    Press(p, {vk::Shift, vk::Right});
    EXPECT_EQ(minfrequency, want);
  }
  for (double want : {100.0, 10.0, 1.0, 0.1, 0.01, 0.001, 0.001}) {
    Press(p, {vk::Shift, vk::Left});
    EXPECT_EQ(minfrequency, want);
  }
  EXPECT_TRUE(endsound);
}

TEST_F(ResponseKeysTest, ZPlaneAxisEndsAtHalfTheSamplingFrequency) {
  namespace vk = plat::vk;
  Window2* p = OpenIn("ToolsFrequencyResponse", {{"0.5", "0"}}, {}, "-2", "2", true);
  ASSERT_NE(p, nullptr);
  const QImage canvas = CanvasImage(p);
  const QPoint origin(plat::ToInt32(Globals::coordx), plat::ToInt32(Globals::coordy));
  QPoint at(-1, -1);
  for (int d = 0; d < 6 && at.x() < 0; ++d)
    if ((canvas.pixel(origin.x() + d, origin.y()) & 0xFFFFFF) == 0xFF0000) at = QPoint(origin.x() + d, origin.y());
  ASSERT_GE(at.x(), 0);
  PlotAt(p, at);
  ASSERT_TRUE(Globals::frequency_exist);
  using namespace Globals;
  Press(p, {vk::Right});
  EXPECT_EQ(numdecades, 3);
  EXPECT_EQ(minfrequency, 0.001);
  Press(p, {vk::Right});
  Press(p, {vk::Right});
  EXPECT_EQ(numdecades, 4);

  // Shift+Right: the red notice for more than 180 ticks, then the picture.
  const int nx = plat::ToInt32((plotL + plotR) / 2.0 - 141), ny = plat::ToInt32((plotT + plotB) / 2.0 + 4);
  int redSeen = 0;
  int yields = 0;
  plat::KeyState::SetDown(vk::Shift, true);
  plat::KeyState::SetDown(vk::Right, true);
  {
    ScopedHookClock hook;
    hook.clock->onYield = [&] {
      ++yields;
      plat::KeyState::SetDown(vk::Right, false);
      const QImage c = CanvasImage(p);
      if (yields == 20 && CountColour(c, qRgb(255, 0, 0), QRect(nx, ny - 12, 290, 16)) > 0) ++redSeen;
    };
    trace1step_mag(1) = 12345.0;
    Key(p, QString());
  }
  plat::KeyState::ReleaseAll();
  EXPECT_EQ(redSeen, 1);
  EXPECT_GT(yields, 180);
  EXPECT_EQ(numdecades, 4);
  EXPECT_NE(trace1step_mag(1), 12345.0);
  EXPECT_EQ(CountColour(CanvasImage(p), qRgb(255, 0, 0), QRect(nx, ny - 8, 280, 10)), 0);
}

TEST_F(ResponseKeysTest, ReleaseWaitEndsWhenTheWindowLosesFocus) {
  namespace vk = plat::vk;
  Window2* p = OpenIn("ToolsTransientResponse", {{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  PlotAt(p, QPoint(171, 163));
  ASSERT_TRUE(Globals::transient_exist);
  plat::KeyState::SetDown(vk::Up, true);
  plat::KeyState::SetDown(vk::S, true);
  int yields = 0;
  {
    ScopedHookClock hook;
    hook.clock->onYield = [&] {
      if (++yields == 5) {
        QEvent e(QEvent::WindowDeactivate);
        QApplication::sendEvent(p, &e);
      }
      ASSERT_LT(yields, 100000) << "the release wait did not end";
    };
    Key(p, QString());
  }
  EXPECT_FALSE(plat::KeyState::isDown(vk::Up));
  EXPECT_TRUE(Globals::endsound);
}
