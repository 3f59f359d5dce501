// Quitting while a notice is shown over the plot: the z-plane delay notice,
// the sampled-data frequency notice and the trace-limit notice. A quit asked
// for one second into the notice (Ctrl+Q with the menus closed, Ctrl+Q with
// the File menu open, or SIGTERM) ends the notice's wait at once, the Quit
// path runs, and the stopped locus is not traced again; the plot window's
// close box ends the wait as well and closes the window. While the notice
// shows, the menus offer Quit alone.
#include <QCloseEvent>
#include <QTest>
#include <functional>

#include "MenuEntries.h"
#include "ResponsesFixture.h"
#include "app/App.h"
#include "response/Response.h"

using edittest::ScopedHookClock;

namespace {

// What a test sees of one quit during a notice.
struct Seen {
  bool requested = false;  // the notice came, and the quit was asked for a second into it
  bool noticeUpAtNextYield = false;  // the notice still on the canvas at the yield after the request
  bool yieldedAfter = false;
  QStringList enabledDuringNotice;
  bool menuOpen = false;  // the File menu was open when Ctrl+Q came
  int mainsBefore = -1;   // MAIN runs when the quit was asked for
  bool goneAtEnd = false;  // the canvas shows what the notice covered
};

enum class Way { CtrlQ, CtrlQWithFileMenuOpen, Sigterm, CloseBox };

const char* Name(Way w) {
  switch (w) {
    case Way::CtrlQ: return "Ctrl+Q";
    case Way::CtrlQWithFileMenuOpen: return "Ctrl+Q with the File menu open";
    case Way::Sigterm: return "SIGTERM";
    case Way::CloseBox: return "the close box";
  }
  return "";
}

// The close box last: the window is gone after it.
constexpr Way kWays[] = {Way::CtrlQ, Way::CtrlQWithFileMenuOpen, Way::Sigterm, Way::CloseBox};

}  // namespace

class QuitDuringNoticeTest : public ResponseKeysTest {
 protected:
  void SetUp() override {
    ResponseKeysTest::SetUp();
    plat::SetQuitHook([this] { ++quits; });
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    plat::SetQuitHook(nullptr);
    plat::ResetGateForTests();
    ResponseKeysTest::TearDown();
  }

  static QImage Rgb(const QImage& img) { return img.convertToFormat(QImage::Format_RGB32); }

  // Runs `show`, which puts up a notice, on a clock of a tick a yield. From
  // the yield at which `begun` first holds, 60 ticks (one second) on, the
  // quit is asked for `way`. `after` is the picture the notice leaves on the
  // canvas once it is gone (taken when the quit is asked for).
  Seen QuitOneSecondIn(Way way, const std::function<bool()>& begun, const std::function<QImage()>& after,
                       const std::function<void()>& show) {
    Seen seen;
    std::int64_t noticeAt = -1;
    QImage gone;
    quits = 0;
    {
      ScopedHookClock hook;
      hook.clock->onYield = [&] {
        Window2* p = Window2::existing();
        if (p == nullptr || p->IsClosed()) return;
        if (seen.requested) {
          if (!seen.yieldedAfter) seen.noticeUpAtNextYield = Rgb(CanvasImage(p)) != gone;
          seen.yieldedAfter = true;
          return;
        }
        if (noticeAt < 0) {
          if (begun()) noticeAt = plat::Clock::Ticks();
          return;
        }
        if (plat::Clock::Ticks() - noticeAt < 60) return;
        seen.requested = true;
        seen.mainsBefore = counts.main;
        gone = Rgb(after());
        seen.enabledDuringNotice = testsupport::EnabledEntries();
        switch (way) {
          case Way::CtrlQ:
            QTest::keyClick(p, Qt::Key_Q, Qt::ControlModifier);
            break;
          case Way::CtrlQWithFileMenuOpen: {
            ClickTitle(p, Menu::FileMenu());
            QMenu* file = Menu::FileMenu().Popup();
            seen.menuOpen = file->isVisible();
            QTest::keyClick(file, Qt::Key_Q, Qt::ControlModifier);
            break;
          }
          case Way::Sigterm:
            TerminateRequested();
            break;
          case Way::CloseBox: {
            QCloseEvent e;
            QSpontaneKeyEvent::setSpontaneous(&e);
            qApp->notify(p, &e);
            break;
          }
        }
      };
      show();
    }
    Pump();
    Window2* p = Window2::existing();
    seen.goneAtEnd = p != nullptr && !p->IsClosed() && Rgb(CanvasImage(p)) == gone;
    return seen;
  }

  // True when the window is still there for the next way.
  bool ExpectEndedAtOnce(const Seen& seen, Way way) {
    EXPECT_TRUE(seen.requested) << "the notice never showed";
    if (!seen.requested) return false;
    EXPECT_EQ(seen.enabledDuringNotice.join(QLatin1Char(' ')).toStdString(), "FileQuit");
    if (way == Way::CtrlQWithFileMenuOpen) {
      EXPECT_TRUE(seen.menuOpen) << "the File menu did not open";
    }
    EXPECT_FALSE(seen.noticeUpAtNextYield) << "the notice stayed after the quit or close was asked for";
    EXPECT_EQ(counts.main, seen.mainsBefore) << "MAIN ran again";
    if (way == Way::CloseBox) {
      EXPECT_EQ(quits, 0);
      EXPECT_EQ(Window2::existing(), nullptr);
      return false;
    }
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(seen.goneAtEnd) << "the notice is still on the canvas";
    return true;
  }

  // Ready for the next way: the quit forgotten, the menu closed.
  void Forget() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    plat::ResetGateForTests();
    Pump();
  }

  int quits = 0;
};

// z-plane poles 0.5, 0.8 and 0.3 +- 0.4j, a zero at -0.5, a delay of three
// sample periods: the notice "3 TIME DELAY POLES ADDED AT ORIGIN" comes
// before the locus is traced; after the quit no locus is traced, then or by
// a later paint.
TEST_F(QuitDuringNoticeTest, DelayNotice) {
  CountSteps();
  Window1& w = Window1::instance();
  QApplication::setActiveWindow(&w);
  Pump();
  QTest::mouseClick(w.ButtonPlaneZ, Qt::LeftButton, {}, QPoint(5, 5));
  w.DelayTime->setText(QStringLiteral("3"));
  Window2* p = nullptr;
  for (const Way way : kWays) {
    SCOPED_TRACE(Name(way));
    Globals::delaypolesmessageshown = false;
    const Seen seen = QuitOneSecondIn(
        way, [] { return Globals::delaypolesmessageshown; },
        [] { return Pic(Globals::offscreenpic1, Window2::existing()->Plane->size()); },
        [&] {
          if (p == nullptr) {
            p = Start({{"0.5", "0"}, {"0.8", "0"}, {"0.3", "0.4"}, {"0.3", "-0.4"}}, {{"-0.5", "0"}}, "-1.5", "1.5",
                      "-1.5", "1.5");
            return;
          }
          p->Refresh();  // the next paint of a plot that has no view
          Pump();
        });
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Globals::numdelaypoles, 3);
    if (!ExpectEndedAtOnce(seen, way)) break;
    EXPECT_FALSE(Globals::locus_exist);
    // A paint while the quit is on its way starts no trace either.
    p->Refresh();
    Pump();
    EXPECT_EQ(counts.main, seen.mainsBefore);
    Forget();
  }
}

// 1/((z - 0.5)(z - 0.8)) in a frequency plot, then Shift+Right: the notice
// "MAX FREQUENCY FIXED AT Fs/2 FOR SAMPLED DATA SYSTEMS", after which the
// traces would be computed again; after the quit they are not.
TEST_F(QuitDuringNoticeTest, SampledDataFrequencyNotice) {
  Window2* p = OpenIn("ToolsFrequencyResponse", {{"0.5", "0"}, {"0.8", "0"}}, {}, "-1.5", "1.5", true);
  ASSERT_NE(p, nullptr);
  // The branch rises from the break point 0.65 (canvas column 213 + 0.65 x 140).
  const std::vector<QPoint> hit =
      testsupport::RedPointsUpABand(CanvasImage(p), QRect(QPoint(301, 61), QPoint(307, 180)), 20, 1);
  ASSERT_EQ(hit.size(), 1u);
  PlotAt(p, hit[0]);
  ASSERT_TRUE(Globals::frequency_exist);
  CountSteps();
  for (const Way way : kWays) {
    SCOPED_TRACE(Name(way));
    {
      // The plot drawn again from its traces (a quit before left the
      // response picture a bare frame).
      plat::HandlerScope scope(p);
      w2::FrequencyRedraw();
    }
    Pump();
    const QImage plot = Rgb(CanvasImage(p));
    Mark();
    const Seen seen = QuitOneSecondIn(
        way, [&] { return Rgb(CanvasImage(p)) != plot; },
        [p] { return Pic(Globals::offscreenpic3, p->Plane->size()); },
        [&] {
          plat::KeyState::SetDown(plat::vk::Shift, true);
          plat::KeyState::SetDown(plat::vk::Right, true);
          Key(p, QString());
          plat::KeyState::ReleaseAll();
        });
    if (!ExpectEndedAtOnce(seen, way)) break;
    EXPECT_FALSE(Recomputed());
    Forget();
  }
}

// Four transient traces, back on the locus, and a fifth Shift-click: the
// notice "MAXIMUM NUMBER OF TRACES REACHED".
TEST_F(QuitDuringNoticeTest, TraceLimitNotice) {
  Window2* p = FourTraces([](const QImage&, std::size_t count) { return UpperBranchPoints(Window2::existing(), count); });
  ASSERT_NE(p, nullptr);
  Click(p, QPoint(3, 3));  // back to the locus
  const std::vector<QPoint> hits = UpperBranchPoints(p, 1);
  ASSERT_EQ(hits.size(), 1u);
  CountSteps();
  for (const Way way : kWays) {
    SCOPED_TRACE(Name(way));
    Click(p, QPoint(3, 3));  // back to the locus
    ASSERT_TRUE(Globals::locus_exist);
    soundRec.played.clear();
    const Seen seen = QuitOneSecondIn(
        way, [this] { return soundRec.ids().contains(QStringLiteral("Sound5")); },
        [p] { return Pic(Globals::offscreenpic3, p->Plane->size()); },
        [&] { PlotAt(p, hits[0], Qt::ShiftModifier); });
    if (!ExpectEndedAtOnce(seen, way)) break;
    EXPECT_EQ(Globals::tracecounter, 4);
    Forget();
  }
}
