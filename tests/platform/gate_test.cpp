// The input gate: input and queued requests wait for the running handler.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "platform/Window.h"

namespace {

// Records what reaches its handlers, and whether a handler of this window was
// running at the time.
class Probe : public plat::Window {
 public:
  Probe() { SetFormSize(200, 150); }
  std::vector<QString> keys;
  std::vector<bool> keysWhileBusy;
  int resized = 0;
  bool resizedWhileBusy = false;
  int paints = 0;
  int maxNesting = 0;
  int nesting = 0;
  std::function<void()> onPaint;
  bool busy = false;  // set by tests around a handler of their own

  using plat::Window::Show;

 protected:
  bool Event_KeyDown(const QString& key) override {
    keys.push_back(key);
    keysWhileBusy.push_back(busy);
    return true;
  }
  void Event_Resized() override {
    ++resized;
    resizedWhileBusy = resizedWhileBusy || busy;
  }
  void Event_Paint(plat::Surface&) override {
    ++paints;
    ++nesting;
    maxNesting = std::max(maxNesting, nesting);
    if (onPaint) onPaint();
    --nesting;
  }
};

class Gate : public ::testing::Test {
 protected:
  void SetUp() override { plat::ResetGateForTests(); }
  void TearDown() override {
    Settle();
    plat::ResetGateForTests();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Lets queued work run; every Yield pumps because the test clock moves a
  // tick per call.
  static void Settle(int passes = 30) {
    for (int i = 0; i < passes; ++i) plat::Yield();
  }
  plat::ScopedTestClock clock_;
};

// A pointer move with no button, as the window system reports it.
void SendMove(QWidget* w, QPoint p) {
  QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QSpontaneKeyEvent::setSpontaneous(&e);
  qApp->notify(w, &e);
}

// Runs `body` as a handler of `w` would: inside a scope, from a queued request.
void RunAsHandler(Probe* w, const std::function<void()>& body) {
  plat::Post(w, [w, body] {
    w->busy = true;
    body();
    w->busy = false;
  });
}

TEST_F(Gate, KeyDuringAYieldingHandlerReachesItsHandlerOnceAfterwards) {
  auto* w = new Probe;
  w->Show();
  Settle();
  bool sawKeyInside = false;
  RunAsHandler(w, [&] {
    QTest::keyClick(w, Qt::Key_A);
    for (int i = 0; i < 50; ++i) plat::Yield();
    sawKeyInside = !w->keys.empty();
  });
  Settle();
  EXPECT_FALSE(sawKeyInside);
  ASSERT_EQ(w->keys.size(), 1u);
  EXPECT_EQ(w->keys[0], "a");
  EXPECT_FALSE(w->keysWhileBusy[0]);
  w->Close();
}

TEST_F(Gate, HeldInputKeepsItsOrderAndLaterInputWaitsBehindIt) {
  auto* w = new Probe;
  w->Show();
  Settle();
  RunAsHandler(w, [&] {
    QTest::keyClick(w, Qt::Key_1);
    plat::Yield();
    QTest::keyClick(w, Qt::Key_Escape);  // an ordinary key
    plat::Yield();
    QTest::keyClick(w, Qt::Key_Left);
  });
  Settle();
  ASSERT_EQ(w->keys.size(), 3u);
  EXPECT_EQ(w->keys[0], "1");
  EXPECT_EQ(w->keys[1], QString(QChar(27)));
  EXPECT_EQ(w->keys[2], QString(QChar(28)));
  EXPECT_FALSE(plat::UserCancel());
  w->Close();
}

TEST_F(Gate, AutoRepeatsAreDroppedWhileHeld) {
  auto* w = new Probe;
  w->Show();
  Settle();
  RunAsHandler(w, [&] {
    QTest::keyPress(w, Qt::Key_B);
    QTest::keyPress(w, Qt::Key_B, Qt::NoModifier, -1);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b", /*autorep=*/true);
    QCoreApplication::sendEvent(w, &repeat);
    QTest::keyRelease(w, Qt::Key_B);
  });
  Settle();
  EXPECT_EQ(w->keys.size(), 2u);  // the two real presses, not the repeat
  w->Close();
}

TEST_F(Gate, ResizeDuringAHandlerIsHandledAfterIt) {
  auto* w = new Probe;
  w->SetResizable(true);
  w->Show();
  Settle();
  const int before = w->resized;
  RunAsHandler(w, [&] {
    w->resize(320, 260);
    for (int i = 0; i < 20; ++i) plat::Yield();
    EXPECT_EQ(w->resized, before);
  });
  Settle();
  EXPECT_EQ(w->resized, before + 1);
  EXPECT_FALSE(w->resizedWhileBusy);
  EXPECT_EQ(w->Width(), 320);
  w->Close();
}

TEST_F(Gate, CtrlPeriodCountsOnlyDuringLongWorkAndIsNotReplayed) {
  auto* w = new Probe;
  w->Show();
  Settle();
  // At a quiet moment, and in a handler that does no long work: dropped.
  QTest::keyClick(w, Qt::Key_Period, Qt::ControlModifier);
  EXPECT_FALSE(plat::UserCancel());
  bool inPlainHandler = true;
  RunAsHandler(w, [&] {
    QTest::keyClick(w, Qt::Key_Period, Qt::ControlModifier);
    inPlainHandler = plat::UserCancel();
  });
  Settle();
  EXPECT_FALSE(inPlainHandler);
  // During long work: set at once; an inner piece of work neither clears it
  // nor outlives it; the end of the outermost work drops it.
  bool inside = false, inInner = false, afterInner = false;
  RunAsHandler(w, [&] {
    plat::LongWork work;
    QTest::keyClick(w, Qt::Key_Period, Qt::ControlModifier);
    inside = plat::UserCancel();
    {
      plat::LongWork inner;
      inInner = plat::UserCancel();
    }
    afterInner = plat::UserCancel();
  });
  Settle();
  EXPECT_TRUE(inside);
  EXPECT_TRUE(inInner);
  EXPECT_TRUE(afterInner);
  EXPECT_FALSE(plat::UserCancel());
  EXPECT_FALSE(plat::InLongWork());
  EXPECT_TRUE(w->keys.empty());
  w->Close();
}

TEST_F(Gate, LongWorkIsToldToStopByACancelAQuitOrACloseOfItsOwnWindow) {
  auto* w = new Probe;
  auto* other = new Probe;
  w->Show();
  other->Show();
  Settle();
  auto closeBox = [](QWidget* target) {
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(target, &e);
  };
  std::vector<int> seen;  // StopRequested, QuitOrCloseWaiting at each point
  auto look = [&] {
    seen.push_back(plat::StopRequested());
    seen.push_back(plat::QuitOrCloseWaiting());
  };
  int closes = 0;
  QObject::connect(w, &plat::Window::WindowClosed, [&closes] { ++closes; });
  RunAsHandler(w, [&] {
    plat::LongWork work;
    look();               // nothing asked
    closeBox(other);      // another window's close waits; the work goes on
    plat::Yield();
    look();
    closeBox(w);          // the busy window's own close
    look();
  });
  Settle();
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(plat::StopRequested());  // the close has been applied

  // A cancel stops the work but is not a quit or a close.
  seen.clear();
  {
    plat::LongWork work;
    plat::SetUserCancel();
    look();
  }
  // A quit request stops any work.
  plat::SetQuitHook([] {});
  plat::RequestQuit();
  look();
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 1}));
  // The quit runs on a later pass: let it reach the empty hook, or it would
  // end the application's event loops for every test after this one.
  Settle();
  plat::SetQuitHook(nullptr);
}

// The Quit key asks for the quit at once during long work and is never
// replayed; in a handler that does no long work it waits like any key.
TEST_F(Gate, TheQuitKeyDuringLongWorkAsksForTheQuitAtOnce) {
  auto* w = new Probe;
  w->Show();
  Settle();
  int quits = 0;
  plat::SetQuitHook([&quits] { ++quits; });
  plat::SetQuitKey(QKeyCombination(Qt::ControlModifier, Qt::Key_Q));
  bool inPlainHandler = true, inWork = false;
  RunAsHandler(w, [&] {
    QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
    inPlainHandler = plat::QuitRequested();
  });
  Settle();
  EXPECT_FALSE(inPlainHandler);
  EXPECT_EQ(w->keys.size(), 1u);  // replayed afterwards
  RunAsHandler(w, [&] {
    plat::LongWork work;
    QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
    inWork = plat::StopRequested();
  });
  Settle();
  EXPECT_TRUE(inWork);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(w->keys.size(), 1u);  // not replayed
  plat::SetQuitKey(QKeyCombination());
  plat::SetQuitHook(nullptr);
  w->Close();
}

// Input held while a handler ran is not given to a menu that is open when
// the handler returns: it waits for the menu to close.
TEST_F(Gate, HeldInputWaitsWhileAMenuIsOpen) {
  auto* w = new Probe;
  w->Show();
  Settle();
  QMenu menu;
  menu.addAction(QStringLiteral("Item"));
  RunAsHandler(w, [&] {
    QTest::keyClick(w, Qt::Key_A);
    menu.popup(w->mapToGlobal(QPoint(10, 10)));
  });
  Settle();
  EXPECT_TRUE(menu.isVisible());
  EXPECT_TRUE(w->keys.empty());
  menu.hide();
  Settle();
  ASSERT_EQ(w->keys.size(), 1u);
  EXPECT_EQ(w->keys[0], "a");
  w->Close();
}

TEST_F(Gate, PaintHandlersAreQueuedAndNeverReentered) {
  auto* w = new Probe;
  w->Show();
  Settle();
  const int before = w->paints;
  w->onPaint = [w] {
    w->onPaint = nullptr;
    w->Refresh();  // asking again from inside waits for this one to end
    for (int i = 0; i < 10; ++i) plat::Yield();
  };
  w->Refresh();
  EXPECT_EQ(w->paints, before);  // not run at the call
  Settle();
  EXPECT_EQ(w->maxNesting, 1);
  EXPECT_EQ(w->paints, before + 2);
  w->Refresh();
  w->Refresh();  // two requests in a row make one paint
  Settle();
  EXPECT_EQ(w->paints, before + 3);
  w->Close();
}

TEST_F(Gate, CanvasClickDuringAHandlerWaitsAndMovesAreCoalesced) {
  auto* w = new Probe;
  auto* c = new plat::Canvas(w, 10, 10, 100, 100);
  std::vector<std::pair<int, int>> downs, moves;
  c->MouseDown = [&](int x, int y) {
    downs.emplace_back(x, y);
    return false;
  };
  c->MouseMove = [&](int x, int y) { moves.emplace_back(x, y); };
  w->Show();
  Settle();
  RunAsHandler(w, [&] {
    SendMove(c, QPoint(5, 5));
    SendMove(c, QPoint(6, 6));
    SendMove(c, QPoint(7, 8));
    plat::Yield();
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
    plat::Yield();
    EXPECT_TRUE(downs.empty());
    EXPECT_TRUE(moves.empty());
  });
  Settle();
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0], std::make_pair(20, 30));
  ASSERT_FALSE(moves.empty());  // three held moves arrive as the last one
  EXPECT_EQ(moves.front(), std::make_pair(7, 8));
  w->Close();
}

TEST_F(Gate, InputHeldForAWindowThatClosesIsDropped) {
  auto* a = new Probe;
  auto* b = new Probe;
  a->Show();
  b->Show();
  Settle();
  std::vector<QString> bKeys;
  RunAsHandler(a, [&] {
    QTest::keyClick(b, Qt::Key_X);
    bKeys = b->keys;
    b->Close();  // the handler closes the other window and goes on
    a->SetTitle("still here");
  });
  Settle();
  EXPECT_TRUE(bKeys.empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(a->keys.empty());
  a->Close();
}

TEST_F(Gate, AModalWindowOpenedFromAHandlerGetsItsOwnInput) {
  auto* owner = new Probe;
  owner->Show();
  Settle();
  int modalClicks = 0;
  bool ownerKeyBeforeModalClosed = true;
  RunAsHandler(owner, [&] {
    auto* modal = new Probe;
    auto* canvas = new plat::Canvas(modal, 0, 0, 100, 100);
    canvas->MouseDown = [&](int, int) {
      ++modalClicks;
      return false;
    };
    QMetaObject::invokeMethod(
        qApp,
        [&, modal, canvas] {
          QTest::keyClick(owner, Qt::Key_Q);  // for the window below: stays held
          QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
          ownerKeyBeforeModalClosed = !owner->keys.empty();
          modal->Close();
        },
        Qt::QueuedConnection);
    modal->ShowModal();
  });
  Settle();
  EXPECT_EQ(modalClicks, 1);
  EXPECT_FALSE(ownerKeyBeforeModalClosed);
  ASSERT_EQ(owner->keys.size(), 1u);
  EXPECT_EQ(owner->keys[0], "q");
  owner->Close();
}

TEST_F(Gate, TheWaitCostsNoRealTimeUnderTheTestClockAndHoldsInput) {
  auto* w = new Probe;
  w->Show();
  Settle();
  std::int64_t waited = 0;
  RunAsHandler(w, [&] {
    QTest::keyClick(w, Qt::Key_Z);
    const std::int64_t t0 = plat::Clock::Ticks();
    plat::WaitMoreThan(179);
    waited = plat::Clock::Ticks() - t0;
    EXPECT_TRUE(w->keys.empty());
    EXPECT_TRUE(plat::InHandler());
  });
  Settle();
  EXPECT_GE(waited, 180);
  EXPECT_LE(waited, 181);
  EXPECT_EQ(w->keys.size(), 1u);
  EXPECT_FALSE(plat::InHandler());
  w->Close();
}

TEST_F(Gate, QuitRequestRunsTheHookOnceAfterHandlersReturn) {
  int quits = 0;
  bool hookInsideHandler = true;
  plat::SetQuitHook([&] {
    ++quits;
    hookInsideHandler = plat::HandlerDepth() > 1;  // the hook itself runs in a scope
  });
  auto* w = new Probe;
  w->Show();
  Settle();
  RunAsHandler(w, [&] {
    plat::RequestQuit();
    plat::RequestQuit();
    for (int i = 0; i < 10; ++i) plat::Yield();
    EXPECT_EQ(quits, 0);
  });
  Settle();
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(hookInsideHandler);
  EXPECT_TRUE(plat::QuitRequested());
  plat::SetQuitHook({});
  w->Close();
}

// Three fields in a row on a window's form.
struct Fields {
  QLineEdit* f[3];
  explicit Fields(Probe* w) {
    for (int i = 0; i < 3; ++i) {
      f[i] = new QLineEdit(w->Form());
      f[i]->setGeometry(10, 10 + 30 * i, 100, 22);
    }
  }
};

TEST_F(Gate, ReplayedInputActsAsIfItArrivedThen) {
  // A held Tab moves the focus one field on, not once per parent widget.
  auto* w = new Probe;
  Fields fields(w);
  w->Show();
  QApplication::setActiveWindow(w);
  fields.f[0]->setFocus();
  Settle();
  RunAsHandler(w, [&] {
    QTest::keyClick(fields.f[0], Qt::Key_Tab);
    for (int i = 0; i < 10; ++i) plat::Yield();
    EXPECT_EQ(w->focusWidget(), fields.f[0]);  // still held
  });
  Settle();
  EXPECT_EQ(w->focusWidget(), fields.f[1]);

  // A held key typed into a field arrives there once.
  RunAsHandler(w, [&] { QTest::keyClicks(fields.f[2], "12"); });
  Settle();
  EXPECT_EQ(fields.f[2]->text(), "12");
  w->Close();
}

TEST_F(Gate, InputWaitingBehindQueuedWorkIsNotDuplicated) {
  // With work queued and no handler running, input waits behind it; replayed,
  // a key the window takes reaches its handler once, not once per parent.
  auto* w = new Probe;
  auto* child = new QWidget(w->Form());
  child->setGeometry(0, 0, 50, 50);
  w->Show();
  Settle();
  int ran = 0;
  plat::Post(w, [&] { ++ran; });
  QTest::keyClick(child, Qt::Key_K);
  EXPECT_TRUE(w->keys.empty());
  Settle();
  EXPECT_EQ(ran, 1);
  ASSERT_EQ(w->keys.size(), 1u);
  EXPECT_EQ(w->keys[0], "k");
  w->Close();
}

TEST_F(Gate, CloseRequestDuringAYieldIsAppliedAfterTheHandler) {
  auto* w = new Probe;
  w->Show();
  Settle();
  bool closedInside = true;
  int closes = 0;
  QObject::connect(w, &plat::Window::WindowClosed, [&closes] { ++closes; });
  RunAsHandler(w, [&] {
    QCloseEvent e;  // as the close box sends it
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
    for (int i = 0; i < 20; ++i) plat::Yield();
    closedInside = closes > 0;
  });
  Settle();
  EXPECT_FALSE(closedInside);
  EXPECT_EQ(closes, 1);
}

TEST_F(Gate, DeactivationEndsAWaitForRelease) {
  auto* w = new Probe;
  w->Show();
  Settle();
  int passes = 0;
  bool downAtStart = false;
  RunAsHandler(w, [&] {
    QTest::keyPress(w, Qt::Key_S);
    downAtStart = plat::KeyState::isDown(0x01);
    // The window loses activation while the loop waits; no release arrives.
    QMetaObject::invokeMethod(
        qApp,
        [w] {
          QEvent e(QEvent::WindowDeactivate);
          QCoreApplication::sendEvent(w, &e);
        },
        Qt::QueuedConnection);
    while (plat::KeyState::isDown(0x01) && passes < 1000) {
      plat::Yield();
      ++passes;
    }
  });
  Settle();
  EXPECT_TRUE(downAtStart);
  EXPECT_LT(passes, 1000);
  EXPECT_FALSE(plat::KeyState::isDown(0x01));
  w->Close();
}

TEST_F(Gate, TheFirstYieldOnANewClockIsARealPass) {
  // The throttle compares times of one clock only: a clock installed later
  // (the next test's) that starts near the last pass's time still pumps.
  plat::Yield();
  const double last = plat::Clock::Microseconds();
  plat::ScopedTestClock next(0.0);
  next.clock().Advance(last + 1.0);
  int ran = 0;
  plat::Post(nullptr, [&] { ++ran; });
  plat::Yield();
  EXPECT_EQ(ran, 1);
  // On one clock the throttle holds: a call right after a pass does nothing.
  plat::Post(nullptr, [&] { ++ran; });
  plat::Yield();
  EXPECT_EQ(ran, 1);
  // The clock stood still between those calls, so the next reading is the
  // most calls away; 5 ms on, a pass comes within that many calls.
  next.clock().Advance(5000.0);
  for (int i = 0; i < 64 && ran < 2; ++i) plat::Yield();
  EXPECT_EQ(ran, 2);
}

TEST_F(Gate, PassesComeFourToFiveMillisecondsApartAtAnyPaceOfCalls) {
  // Yield reads the clock only every so many calls. Whatever a call costs, a
  // pass comes 4 ms or more after the last one; while calls come less than
  // 1 ms apart it comes within 5 ms, and when they come further apart it is
  // the first call 4 ms or more after the last pass.
  for (double step : {0.25, 3.0, 20.0, 70.0, 130.0, 400.0, 999.0, 1500.0, 3000.0, 16667.0}) {
    SCOPED_TRACE(step);
    plat::ScopedTestClock paced(step);
    std::vector<double> passes;
    bool ran = false;
    plat::Post(nullptr, [&] { ran = true; });
    for (int i = 0; passes.size() < 8 && i < 200000; ++i) {
      plat::Yield();
      if (!ran) continue;
      passes.push_back(plat::Clock::Microseconds());
      ran = false;
      if (passes.size() < 8) plat::Post(nullptr, [&] { ran = true; });
    }
    ASSERT_EQ(passes.size(), 8u);
    for (std::size_t i = 1; i < passes.size(); ++i) {
      const double gap = passes[i] - passes[i - 1];
      EXPECT_GE(gap, 4000.0) << "pass " << i;
      if (step < 1000.0)
        EXPECT_LE(gap, 5000.0) << "pass " << i;
      else
        EXPECT_LT(gap, 4000.0 + step) << "pass " << i;
    }
  }
}

TEST_F(Gate, ASlowerPaceOfCallsIsFollowedAtTheNextReading) {
  // Calls that suddenly take longer stretch the gap by at most one count of
  // calls at the old pace; from then on the passes keep 4 to 5 ms again.
  plat::ScopedTestClock paced(1.0);
  std::vector<double> passes;
  bool ran = false;
  plat::Post(nullptr, [&] { ran = true; });
  for (int i = 0; passes.size() < 8 && i < 200000; ++i) {
    if (passes.size() == 3) paced.clock().SetStep(300.0);
    plat::Yield();
    if (!ran) continue;
    passes.push_back(plat::Clock::Microseconds());
    ran = false;
    if (passes.size() < 8) plat::Post(nullptr, [&] { ran = true; });
  }
  ASSERT_EQ(passes.size(), 8u);
  EXPECT_LE(passes[4] - passes[3], 4000.0 + 64 * 300.0);
  for (std::size_t i = 5; i < passes.size(); ++i) {
    EXPECT_GE(passes[i] - passes[i - 1], 4000.0) << "pass " << i;
    EXPECT_LE(passes[i] - passes[i - 1], 5000.0) << "pass " << i;
  }
}

TEST_F(Gate, ResetForTestsLeavesAGateThatPumpsAgain) {
  auto* w = new Probe;
  w->Show();
  Settle();
  plat::Post(w, [] {});
  plat::Post(nullptr, [] {});
  plat::SetUserCancel();
  plat::ResetGateForTests();
  EXPECT_EQ(plat::PendingCount(), 0);
  EXPECT_FALSE(plat::UserCancel());
  EXPECT_FALSE(plat::InHandler());
  const int before = w->paints;
  w->Refresh();
  Settle();
  EXPECT_EQ(w->paints, before + 1);
  QTest::keyClick(w, Qt::Key_R);  // nothing waits: straight to its handler
  ASSERT_EQ(w->keys.size(), 1u);
  w->Close();
}

}  // namespace
