// What the program draws is on the screen when it is drawn: the windows run
// in this process on a real X server (see screen_main.cpp), and every check
// reads the pixels back from the X server, never from a window's retained
// image. Input comes as the window system delivers it (mouse and key events
// sent to the widgets), and the pointer is never moved after a click: what
// shows must not depend on a later pointer event repainting the window.
//
// The program runs on the real clock here, so its waits take their real
// time; every check polls the screen with a bound of a few seconds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/Globals.h"
#include "app/Menu.h"
#include "input/Window1.h"
#include "platform/Canvas.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "platform/ServiceDoubles.h"
#include "plot/Lists.h"
#include "plot/Window2.h"
#include "PlotCanvas.h"
#include "MenuEntries.h"
#include "ProgramState.h"
#include "WindowDoubles.h"

namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kBlack = 0xFF000000;

/// The pixels of `r` (in `w`'s coordinates; all of `w` when empty) as the X
/// server has them now.
QImage OnScreen(QWidget* w, QRect r = QRect()) {
  if (r.isNull()) r = w->rect();
  QWidget* top = w->window();
  const QPoint at = w->mapTo(top, r.topLeft());
  return QGuiApplication::primaryScreen()
      ->grabWindow(top->winId(), at.x(), at.y(), r.width(), r.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

int Count(const QImage& img, QRgb colour) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) n += (line[x] | 0xFF000000) == colour ? 1 : 0;
  }
  return n;
}

int Differing(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return n;
}

/// Runs the event loop until `done` holds or `ms` of real time have passed.
bool Until(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QTest::qWait(20);
  }
  return true;
}

/// Calls `probe` every 20 ms of real time while it lives, also while a
/// handler of the program waits or computes (its yields run timers).
class Probe {
 public:
  explicit Probe(std::function<void()> probe) {
    QObject::connect(&timer_, &QTimer::timeout, std::move(probe));
    timer_.start(20);
  }

 private:
  QTimer timer_;
};

class OnScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetProgramState();
    plat::KeyState::ReleaseAll();
    Menu::instance();
    doubles_.Install();
    pointer_ = std::make_unique<plat::ScopedService<plat::PointerMover>>(pointerRec_);
    // The real pointer stays in a corner no window covers.
    QCursor::setPos(1919, 1079);
  }

  void TearDown() override {
    testsupport::ResetProgramState();
    pointer_.reset();
    doubles_.Remove();
  }

  /// Runs queued work until the program is idle.
  static void Settle() {
    Until([] { return !plat::InHandler() && plat::PendingCount() == 0; }, 5000);
    QTest::qWait(30);
  }

  /// Fills the input window, presses START and waits for the locus to be on
  /// screen. The input window stands aside, clear of the plot window.
  Window2* Start(const std::vector<std::pair<const char*, const char*>>& poles, const char* lo, const char* hi,
                 bool zPlane = false, const char* delay = nullptr) {
    Window1& w = Window1::instance();
    w.move(1300, 0);
    QApplication::setActiveWindow(&w);
    Settle();
    w.NumPoles->setText(QString::number(poles.size()));
    for (size_t k = 0; k < poles.size(); ++k) {
      w.Pr[static_cast<int>(k) + 1]->setText(QString::fromLatin1(poles[k].first));
      w.Pi[static_cast<int>(k) + 1]->setText(QString::fromLatin1(poles[k].second));
    }
    w.NumZeros->setText(QStringLiteral("0"));
    for (InputField* f : {w.BoundaryLeft, w.BoundaryBottom}) f->setText(QString::fromLatin1(lo));
    for (InputField* f : {w.BoundaryRight, w.BoundaryTop}) f->setText(QString::fromLatin1(hi));
    if (zPlane) QTest::mouseClick(w.ButtonPlaneZ, Qt::LeftButton, {}, QPoint(5, 5));
    if (delay != nullptr) w.DelayTime->setText(QString::fromLatin1(delay));
    Settle();
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    Window2* p = nullptr;
    Until(
        [&p] {
          p = Window2::existing();
          return p != nullptr && p->isVisible() && Globals::locus_exist && !plat::InHandler() &&
                 Count(OnScreen(p->Plane), kRed) > 100;
        },
        15000);
    if (p != nullptr) {
      QApplication::setActiveWindow(p);
      Settle();
    }
    return p;
  }

  /// The loop of poles 0 and -2, plotted from -5 to 5: the real axis between
  /// the poles and the line re = -1 (canvas column about 171).
  Window2* StartSecondOrder() { return Start({{"0", "0"}, {"-2", "0"}}, "-5", "5"); }

  /// Locus pixels on the screen on the line re = -1, one every 20 rows
  /// upwards from the real axis: `n` points at rising gains.
  static std::vector<QPoint> UpperBranch(Window2* p, size_t n) {
    return testsupport::RedPointsUpABand(OnScreen(p->Plane), QRect(QPoint(166, 21), QPoint(176, 180)), 20, n);
  }

  void Choose(const char* item) {
    Menu::instance().EnableMenuItems();
    Menu::instance().Choose(QString::fromLatin1(item));
    Settle();
  }

  /// The pointer moved onto `at`, then a press and release there, as the
  /// window system sends them; the pointer does not move afterwards.
  static void Click(Window2* p, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPointF global(p->Plane->mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), global, Qt::NoButton, Qt::NoButton, mods);
    QApplication::sendEvent(p->Plane, &move);
    Settle();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, mods);
    QApplication::sendEvent(p->Plane, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, mods);
    QApplication::sendEvent(p->Plane, &release);
  }

  /// Shift held down, a click, Shift released.
  static void ShiftClick(Window2* p, QPoint at) {
    QTest::keyPress(p, Qt::Key_Shift, Qt::ShiftModifier);
    Click(p, at, Qt::ShiftModifier);
    QTest::keyRelease(p, Qt::Key_Shift);
  }

  /// In transient mode, a plot at hits[0] and Shift-clicks at hits[1..3]:
  /// four traces, the locus shown again after each (and after the fourth too
  /// when `backAfterFourth`). False, with the failure told, when a trace is
  /// missing.
  bool FourTraces(Window2* p, const std::vector<QPoint>& hits, bool backAfterFourth) {
    Choose("ToolsTransientResponse");
    for (int t = 0; t < 4; ++t) {
      if (t == 0)
        Click(p, hits[0]);
      else
        ShiftClick(p, hits[t]);
      Settle();
      EXPECT_EQ(Globals::tracecounter, t + 1);
      if (Globals::tracecounter != t + 1) return false;
      if (t == 3 && !backAfterFourth) break;
      Click(p, QPoint(3, 3));  // back to the locus
      Settle();
      EXPECT_TRUE(Globals::locus_exist);
    }
    return true;
  }

  /// Right pressed, and released a moment later while its handler runs.
  static void PressRight(Window2* p) {
    QTimer::singleShot(100, p, [p] { QTest::keyRelease(p, Qt::Key_Right); });
    QTest::keyPress(p, Qt::Key_Right);
  }

  /// The inside of the list's gain column ("RL.Gain").
  static QRect GainColumn() { return w2::kGainPointBoxes[3].adjusted(1, 1, -1, -1); }

  testsupport::WindowDoubles doubles_{QRect(0, 0, 1920, 1080)};
  plat::PointerRecorder pointerRec_;
  std::unique_ptr<plat::ScopedService<plat::PointerMover>> pointer_;
};

}  // namespace

// z-plane, pole 0.5, two delay poles: the red notice over the plot is on the
// screen one second into its three-second wait (the locus is traced only
// after it), and gone after it.
TEST_F(OnScreenTest, DelayNoticeIsOnScreenDuringItsWait) {
  QElapsedTimer sinceNotice;
  QImage during;
  QRect band;
  Probe probe([&] {
    Window2* p = Window2::existing();
    if (p == nullptr) return;
    if (!sinceNotice.isValid() && Globals::delaypolesmessageshown) {
      sinceNotice.start();
      // The text's line: 176 pixels wide, centred over the plotted
      // rectangle, its baseline 10 rows above the middle row.
      const int x = (Globals::boundaryL + Globals::boundaryR) / 2 - 88;
      const int y = (Globals::boundaryB - Globals::boundaryT) / 2 - 10;
      band = QRect(x - 4, y - 14, 184, 18);
    }
    if (during.isNull() && sinceNotice.isValid() && sinceNotice.elapsed() >= 1000)
      during = OnScreen(p->Plane, band);
  });
  Window2* p = Start({{"0.5", "0"}}, "-1.5", "1.5", /*zPlane=*/true, "2");
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(Until([&] { return !during.isNull(); }, 8000)) << "the notice was never drawn";
  Settle();
  const int shown = Count(during, kRed);
  EXPECT_GT(shown, 100) << "red pixels of the notice on screen one second into the wait";
  // Afterwards the locus crosses the band in a few pixels only.
  EXPECT_LT(Count(OnScreen(p->Plane, band), kRed), shown / 2);
}

// A transient (then a frequency) click with a gain point in the list: the
// trace (blue, the first trace's colour) and its gain in the list are on
// screen within 2 s; Right changes the plot on screen within 2 s; the return
// to the locus shows the gain-point list again instead of the trace's gain.
TEST_F(OnScreenTest, ResponseViewsShowTheirPlotKeysAndListAtOnce) {
  Window2* p = StartSecondOrder();
  ASSERT_NE(p, nullptr);
  const std::vector<QPoint> hits = UpperBranch(p, 4);
  ASSERT_GE(hits.size(), 4u);
  const QRect column = GainColumn();
  struct View {
    const char* command;
    QPoint gainPoint, response;
  };
  for (const View& v : {View{"ToolsTransientResponse", hits[0], hits[1]},
                        View{"ToolsFrequencyResponse", hits[2], hits[3]}}) {
    SCOPED_TRACE(v.command);
    Choose("ToolsGainPoints");
    Click(p, v.gainPoint);
    ASSERT_TRUE(Until([&] { return Count(OnScreen(p->Form(), column), kBlack) > 20; }, 2000))
        << "the gain point's row never showed";
    Settle();
    const QImage pointList = OnScreen(p->Form(), column);

    Choose(v.command);
    Click(p, v.response);
    EXPECT_TRUE(Until(
        [&] {
          return Count(OnScreen(p->Plane), kBlue) > 200 && Count(OnScreen(p->Form(), column), kBlue) > 10;
        },
        2000))
        << "trace pixels " << Count(OnScreen(p->Plane), kBlue) << ", gain pixels in the list "
        << Count(OnScreen(p->Form(), column), kBlue);
    Settle();

    const QImage before = OnScreen(p->Plane);
    PressRight(p);
    EXPECT_TRUE(Until([&] { return Differing(OnScreen(p->Plane), before) > 100; }, 2000))
        << "Right left the plot on screen as it was";
    Settle();

    Click(p, QPoint(3, 3));
    EXPECT_TRUE(Until([&] { return OnScreen(p->Form(), column) == pointList; }, 2000))
        << "the list on screen is not the gain-point list; blue pixels in it: "
        << Count(OnScreen(p->Form(), column), kBlue);
    Settle();
  }
}

// Four traces, then a fifth Shift-click: "MAXIMUM NUMBER OF TRACES REACHED"
// in red is on screen during its wait, in the strip that is then repainted.
TEST_F(OnScreenTest, FifthShiftClickShowsTheNotice) {
  Window2* p = StartSecondOrder();
  ASSERT_NE(p, nullptr);
  const std::vector<QPoint> hits = UpperBranch(p, 5);
  ASSERT_GE(hits.size(), 5u);
  ASSERT_TRUE(FourTraces(p, hits, true));
  ASSERT_TRUE(Globals::locus_exist);
  // The strip of the notice in the transient plot's geometry.
  const int top = static_cast<int>(0.875 * Globals::plotB - 10);
  const QRect strip(Globals::plotL, top, Globals::plotR - Globals::plotL, 20);
  int during = 0;
  {
    Probe probe([&] {
      if (Globals::tracecounter == 4 && plat::InHandler())
        during = std::max(during, Count(OnScreen(p->Plane, strip), kRed));
    });
    ShiftClick(p, hits[4]);
    Settle();
  }
  EXPECT_EQ(Globals::tracecounter, 4);
  const int after = Count(OnScreen(p->Plane, strip), kRed);
  EXPECT_GT(during - after, 80) << "red pixels in the strip during the wait " << during << ", after it " << after;
}

// Down held on the X server itself (xdotool). The server repeats a held key
// as release and press pairs, and the toolkit marks only some of the pairs as
// repeats, so the case that matters is handed to the key state at a chosen
// moment: a release of Down with the server's keycode, not marked as a
// repeat. While the server holds the key the release leaves it down; once the
// server has let go, the same release lifts it.
TEST_F(OnScreenTest, AKeyHeldOnTheServerStaysDownThroughItsRepeats) {
  class Target : public QWidget {
   public:
    quint32 keycode = 0;  // Down's X keycode, from the server's own press

   protected:
    void keyPressEvent(QKeyEvent* e) override {
      if (e->key() == Qt::Key_Down) keycode = e->nativeScanCode();
    }
  };
  plat::InstallInputGate();
  Target target;
  target.setFocusPolicy(Qt::StrongFocus);
  target.setGeometry(100, 100, 200, 200);
  target.show();
  target.activateWindow();
  ASSERT_TRUE(Until([&] { return target.isActiveWindow(); }, 5000));
  target.setFocus();
  Settle();
  const auto xdotool = [](const char* action) {
    return QProcess::execute(QStringLiteral("xdotool"), {QString::fromLatin1(action), QStringLiteral("Down")});
  };
  const auto down = [] { return plat::KeyState::isDown(plat::vk::Down); };
  // Sent as the window system's events are, through the input gate.
  const auto send = [&](QEvent::Type type) {
    QKeyEvent key(type, Qt::Key_Down, Qt::NoModifier, target.keycode, 0, 0);
    ASSERT_FALSE(key.isAutoRepeat());
    QCoreApplication::sendEvent(&target, &key);
  };

  ASSERT_EQ(xdotool("keydown"), 0);
  ASSERT_TRUE(Until([&] { return target.keycode != 0 && down(); }, 2000)) << "the server's press";
  send(QEvent::KeyRelease);
  EXPECT_TRUE(down()) << "an unmarked release while the server holds the key";

  ASSERT_EQ(xdotool("keyup"), 0);
  ASSERT_TRUE(Until([&] { return !down(); }, 2000)) << "the server's own release";
  send(QEvent::KeyPress);
  ASSERT_TRUE(down());
  send(QEvent::KeyRelease);
  EXPECT_FALSE(down()) << "the same release once the server has let go";
}

// Four traces, then Shift+Right: during the recompute a click on File opens
// the menu with Quit its only enabled entry, and a click on Quit (both by the
// X server's own pointer) stops the work with the time base as before and
// takes the Quit path within a second.
TEST_F(OnScreenTest, FileQuitDuringALongRecomputeQuitsWithinASecond) {
  Window2* p = StartSecondOrder();
  ASSERT_NE(p, nullptr);
  const std::vector<QPoint> hits = UpperBranch(p, 4);
  ASSERT_GE(hits.size(), 4u);
  ASSERT_TRUE(FourTraces(p, hits, false));
  ASSERT_TRUE(Globals::transient_exist);
  const int indexBefore = Globals::rangesnewindextb;

  QElapsedTimer sinceQuitClick;
  qint64 quitAfter = -1;
  plat::SetQuitHook([&] { quitAfter = sinceQuitClick.elapsed(); });
  QMenu* file = Menu::FileMenu().Popup();
  QMenuBar* bar = p->MenuBar();
  // The pointer of the X server moved and clicked, while the program runs on.
  std::vector<std::unique_ptr<QProcess>> clicks;
  auto clickAt = [&clicks](QPoint global) {
    clicks.push_back(std::make_unique<QProcess>());
    clicks.back()->start(QStringLiteral("xdotool"),
                         {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                          QStringLiteral("click"), QStringLiteral("1")});
  };
  bool fileClicked = false, openedDuringWork = false;
  QStringList enabledInMenu;
  {
    Probe probe([&] {
      if (!fileClicked && plat::InLongWork()) {
        fileClicked = true;
        clickAt(bar->mapToGlobal(bar->actionGeometry(Menu::FileMenu().Action()).center()));
      } else if (fileClicked && !sinceQuitClick.isValid() && file->isVisible()) {
        openedDuringWork = plat::InLongWork();
        enabledInMenu = testsupport::EnabledEntries();
        sinceQuitClick.start();
        clickAt(file->mapToGlobal(file->actionGeometry(Menu::FileQuit().Action()).center()));
      }
    });
    QTest::keyPress(p, Qt::Key_Shift, Qt::ShiftModifier);
    QTimer::singleShot(100, p, [p] { QTest::keyRelease(p, Qt::Key_Right, Qt::ShiftModifier); });
    QTest::keyPress(p, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyRelease(p, Qt::Key_Shift);
    Until([&] { return quitAfter >= 0 || (fileClicked && !plat::InHandler() && !file->isVisible() && !sinceQuitClick.isValid()); },
          20000);
  }
  for (auto& c : clicks) c->waitForFinished(5000);
  EXPECT_TRUE(fileClicked) << "the recompute never began";
  EXPECT_TRUE(openedDuringWork) << "the File menu did not open during the recompute";
  EXPECT_EQ(enabledInMenu, QStringList{"FileQuit"});
  EXPECT_GE(quitAfter, 0) << "the Quit path was not taken";
  EXPECT_LT(quitAfter, 1000);
  EXPECT_EQ(Globals::rangesnewindextb, indexBefore) << "the recompute went on to its end";
  QCursor::setPos(1919, 1079);
  plat::SetQuitHook({});
}
