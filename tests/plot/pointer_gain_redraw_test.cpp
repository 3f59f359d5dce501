// The pointer's gain read-out across a redraw of the locus: the trace's own
// gain evaluations must not replace the gain the pointer last read.
#include <QEnterEvent>
#include <cmath>

#include "PlanePixel.h"
#include "PlotWindowFixture.h"
#include "app/Menu.h"
#include "help/Window3.h"
#include "platform/Fonts.h"
#include "platform/NumberText.h"
#include "platform/EventPump.h"
#include <QFontMetrics>

namespace {


}  // namespace

using PointerGainRedrawTest = PlotWindowTest;

TEST_F(PointerGainRedrawTest, GainFlagsRedrawKeepsThePointersGain) {
  // G(s) = (s+4)/(s(s+2)): on the real-axis branch at s = -1,
  // K = |s||s+2|/|s+4| = 1*1/3.
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {{"-4", "0"}});
  ASSERT_NE(p, nullptr);
  Choose("ToolsGainPoints");
  const QPoint q = PixelOf(-1, 0);
  ASSERT_EQ(QColor(p->Plane->Graphics().Pixel(q.x(), q.y())), QColor(255, 0, 0));
  p->Plane_MouseMove(q.x(), q.y());
  ASSERT_NEAR(Globals::k, 1.0 / 3.0, 1e-9);

  // Gain flags at K = 2 (closed loop s^2 + 4s + 8: flags at -2 +- 2j).
  Choose("ToolsGainFlag");
  Window3* d = Window3::existing();
  ASSERT_NE(d, nullptr);
  Pump();
  QTest::keyClicks(d->EditField1, QStringLiteral("2"));
  QTest::mouseClick(d->PushButton1, Qt::LeftButton);
  Pump();
  ASSERT_EQ(Window3::existing(), nullptr);
  ASSERT_TRUE(Globals::locus_exist);
  // The flag's square is drawn at -2 + 2j.
  const QPoint flag = PixelOf(-2, 2);
  EXPECT_EQ(QColor(p->Plane->Graphics().Pixel(flag.x() + 2, flag.y() + 2)), QColor(95, 95, 95));

  // The pointer comes back over the canvas: the read-out repeats its last gain.
  EXPECT_NEAR(Globals::k, 1.0 / 3.0, 1e-9);
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QApplication::sendEvent(p->Plane, &enter);
  const QString text = p->FixedTextKEquals->text();
  ASSERT_TRUE(text.startsWith(QStringLiteral("K = "))) << text.toStdString();
  EXPECT_NEAR(plat::Val(text.mid(4).remove(QLatin1Char(' '))), 1.0 / 3.0, 0.001) << text.toStdString();
}

TEST_F(PointerGainRedrawTest, DelayPoleNoticeFitsItsLabel) {
  // z-plane, one pole at 0.5 and a delay of two sample periods: two poles
  // are added at the origin and the notice under the lists says so.
  // The red notice on the window stays up for three seconds of clock time:
  // this clock moves on at every reading. Every locus drawn in this plane shows
  // the notice again, so nothing may be left to draw once the fixture's
  // clock (which moves only when the program yields) is back: the plot
  // window is closed and the queue drained first, whichever way the test
  // leaves.
  struct Restore {
    std::unique_ptr<plat::ClockSource> previous = plat::Clock::Install(std::make_unique<plat::RunningClock>());
    ~Restore() {
      if (Window2* p = Window2::existing()) p->Close();
      Pump();
      plat::Clock::Install(std::move(previous));
    }
  } restore;
  Window1& w = Window1::instance();
  QApplication::setActiveWindow(&w);
  Pump();
  QTest::mouseClick(w.ButtonPlaneZ, Qt::LeftButton, {}, QPoint(5, 5));
  w.DelayTime->setText(QStringLiteral("2"));
  Window2* p = Start({{"0.5", "0"}}, {}, "-2", "2", "-2", "2");
  ASSERT_NE(p, nullptr);
  QLabel* notice = p->FixedTextCoincidentPZ;
  ASSERT_EQ(notice->text(), QStringLiteral("2 time delay poles added at origin"));
  EXPECT_LE(QFontMetrics(notice->font()).horizontalAdvance(notice->text()), notice->width());
  EXPECT_GE(notice->font().pixelSize() > 0 ? notice->font().pixelSize() : notice->font().pointSize(), 6);
  // A short notice keeps the size it was given.
  w2::Link().coincidentText = QStringLiteral("1 coincident PZ pair removed");
  w2::Link().coincidentChanged();
  EXPECT_EQ(notice->font(), plat::MakeFont(QStringLiteral("System"), 10));
}
