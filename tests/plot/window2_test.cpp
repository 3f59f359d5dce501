// The plot window: opening, maximum size, resizing, the paint dispatch, the
// return to the input window, the contextual un-zoom, closing and the
// execution-time read-out.
#include <QWindow>
#include <cmath>

#include "PlotWindowFixture.h"
#include "platform/Fonts.h"
#include "platform/NumberText.h"
#include "plot/ExecutionTime.h"
#include "plot/Tools.h"
#include "YieldHook.h"

// Each case sets only the screen height, at a width of 1024, and opens a fresh window.
// Globals::maxh comes out as 80% of that height, dropping the fraction: 800 gives 640, 768 gives
// 614 (from 614.4) and 600 gives 480. Globals::maxw does not scale by one fixed ratio across the
// three rows. The form still opens at 600 by 420 whatever the maximum, so the maximum is only a
// limit and never the starting size.
TEST_F(PlotWindowTest, OpeningSizesTitleAndMaximumFollowTheScreen) {
  struct Case {
    int screenH, maxh, maxw;
  };
  const Case cases[] = {{800, 640, 833}, {768, 614, 805}, {600, 480, 665}};
  for (const Case& c : cases) {
    screenDouble.area = QRect(0, 0, 1024, c.screenH);
    Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Globals::maxh, c.maxh) << c.screenH;
    EXPECT_EQ(Globals::maxw, c.maxw) << c.screenH;
    EXPECT_EQ(p->MaxFormSize(), QSize(c.maxw, c.maxh));
    EXPECT_EQ(p->Width(), 600);
    EXPECT_EQ(p->Height(), 420);
    EXPECT_EQ(p->Title(), QStringLiteral("S-Plane  Root Locus Plot"));
    EXPECT_EQ(Globals::activewindow, 2);
    EXPECT_FALSE(Globals::start_button_pressed);
    EXPECT_NE(p->MenuBar(), nullptr);
    // The window is closed and the events are pumped before the next case, so each Start opens a
    // new window against the new screen area.
    p->Close();
    Pump();
  }
}

TEST_F(PlotWindowTest, OpeningCentresTheFormOnTheScreen) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  // The form is centred on the fixture's 800 by 600 screen: (800 - 600) / 2 = 100 and (600 - 420)
  // / 2 = 90.
  EXPECT_EQ(p->Left(), 100);
  EXPECT_EQ(p->Top(), 90);
}

TEST_F(PlotWindowTest, ZPlaneTitle) {
  // The trailing true selects the Z-plane; the four strings before it are the plot bounds, the
  // same place other tests pass "-5", "5", "-5", "5".
  Window2* p = Start({{"0.5", "0"}}, {}, "-2", "2", "-2", "2", true);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Title(), QStringLiteral("Z-Plane  Root Locus Plot"));
}

TEST_F(PlotWindowTest, ControlsSitAtTheirPlacesAndFollowTheirAnchors) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  // At the opening size of 600 by 420, the canvas is 424 by 404, placed at the form's top-left
  // corner.
  EXPECT_EQ(p->Plane->geometry(), QRect(0, 0, 424, 404));
  EXPECT_EQ(p->Rectangle7->geometry(), QRect(428, 33, 43, 226));
  EXPECT_FALSE(p->Rectangle7->isVisible());
  EXPECT_FALSE(p->Rectangle15->isVisible());
  EXPECT_TRUE(p->Rectangle1->isVisible());
  EXPECT_EQ(p->FixedTextModeMessage->geometry(), QRect(128, 407, 170, 12));
  EXPECT_EQ(p->FixedTextPoles->text(), QStringLiteral("Poles"));
  EXPECT_EQ(p->FixedTextGain->text(), QStringLiteral("RL.Gain"));
  EXPECT_FALSE(p->FixedTextKEquals->isVisible());
  EXPECT_FALSE(p->ProgressBar1->isVisible());
  EXPECT_EQ(p->ProgressBar1->maximum(), 1000);
  EXPECT_EQ(p->FixedTextModeMessage->palette().color(QPalette::WindowText), QColor(255, 2, 0));
  EXPECT_TRUE(p->FixedTextModeMessage->font().italic());
  EXPECT_EQ(p->Plane->focusPolicy(), Qt::NoFocus);

  // Every size below follows from the form growing by 40 each way. The canvas grows by the same
  // 40, from 424 by 404 to 464 by 444. Rectangle7 keeps its width and moves right by 40, from 428
  // to 468, because it is anchored to the right edge. The mode message is re-centred on the wider
  // canvas: 464 / 2 - 85 = 147, with 85 being half its 170 width.
  UserResize(p, 640, 460);
  EXPECT_EQ(p->Rectangle7->geometry(), QRect(468, 33, 43, 226));
  EXPECT_EQ(p->FixedTextExecutionTime->geometry(), QRect(472, 447, 161, 12));
  EXPECT_EQ(p->ProgressBar1->geometry(), QRect(44, 429, 375, 12));
  EXPECT_EQ(p->Plane->geometry(), QRect(0, 0, 464, 444));
  // The mode message is centred under the canvas.
  EXPECT_EQ(p->FixedTextModeMessage->geometry(), QRect(464 / 2 - 85, 447, 170, 12));
  // The window is centred on the screen again.
  EXPECT_EQ(p->Left(), (800 - 640) / 2);
  EXPECT_EQ(p->Top(), (600 - 460) / 2);
}

TEST_F(PlotWindowTest, ResizesKeepTheCanvasEvenAndToggleTheMaximum) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  const QSize large(Globals::maxw, Globals::maxh);

  // A form one pixel wider and taller than the opening size leaves the canvas at 424 by 404. The
  // canvas only grows in steps of two, so an odd pixel is dropped.
  UserResize(p, 601, 421);
  EXPECT_EQ(p->Plane->Width(), 424);
  EXPECT_EQ(p->Plane->Height(), 404);
  EXPECT_EQ(p->MaxFormSize(), large);

  // Two more pixels each way reach the next even size, 426 by 406. The off-screen pictures are
  // rebuilt three pixels larger than the canvas each way: 426 + 3 = 429 and 406 + 3 = 409.
  UserResize(p, 602, 422);
  EXPECT_EQ(p->Plane->Width(), 426);
  EXPECT_EQ(p->Plane->Height(), 406);
  ASSERT_TRUE(Globals::offscreenpic1 && Globals::offscreenpic2 && Globals::offscreenpic3);
  EXPECT_EQ(Globals::offscreenpic2->Width(), 429);
  EXPECT_EQ(Globals::offscreenpic2->Height(), 409);
  EXPECT_EQ(p->MaxFormSize(), large);

  // The large size is reachable and the window stays there.
  UserResize(p, large.width(), large.height());
  EXPECT_EQ(p->Width(), large.width());
  EXPECT_EQ(p->Height(), large.height());
  // After pumping, the width is read again to show that no later event pulls the window back from
  // its maximum.
  Pump();
  EXPECT_EQ(p->Width(), large.width());

  // Returning to the opening size brings the canvas back to 424 and leaves the maximum where it
  // was.
  UserResize(p, 600, 420);
  EXPECT_EQ(p->MaxFormSize(), large);
  EXPECT_EQ(p->Plane->Width(), 424);
}

TEST_F(PlotWindowTest, FirstPaintDrawsTheLocusAndRepaintsOnlyCopy) {
  // CountSteps counts each run of the drawing steps. c.main counts the locus trace, and
  // c.transient, c.frequency and c.maininvis count the other steps.
  Counts& c = CountSteps();
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_FALSE(Globals::transient_exist || Globals::frequency_exist);
  EXPECT_EQ(c.main, 1);
  ASSERT_TRUE(Globals::offscreenpic1 && Globals::offscreenpic2 && Globals::offscreenpic3);
  // The pictures are three pixels larger than the 424 by 404 canvas each way: 427 by 407.
  EXPECT_EQ(Globals::offscreenpic2->Width(), 427);
  EXPECT_EQ(Globals::offscreenpic2->Height(), 407);
  EXPECT_EQ(Globals::offscreenpic3->Width(), 427);
  const QImage canvas = CanvasImage(p);
  // Only the top-left 424 by 404 of the picture is shown. It is converted to the canvas format so
  // that the == comparison compares pixels, not formats.
  const QImage pic2 = Globals::offscreenpic2->Image().copy(0, 0, 424, 404).convertToFormat(canvas.format());
  EXPECT_TRUE(canvas == pic2);
  // The locus is there: red pixels on the real axis between the poles.
  int reds = 0;
  // Pure red pixels on the canvas are the drawn locus. More than 50 of them shows the branch
  // between the two poles was actually traced.
  for (int x = 0; x < 424; ++x)
    for (int y = 0; y < 404; ++y)
      if (canvas.pixel(x, y) == qRgb(255, 0, 0)) ++reds;
  EXPECT_GT(reds, 50);

  // An ordinary repaint copies the picture and computes nothing.
  p->Plane->Graphics().ForeColor = QColor(0, 255, 0);
  p->Plane->Graphics().FillRect(0, 0, 424, 404);
  p->Refresh();
  Pump();
  EXPECT_EQ(c.main, 1);
  EXPECT_TRUE(CanvasImage(p) == pic2);
  // The execution time is shown in System 10.
  EXPECT_TRUE(p->FixedTextExecutionTime->text().startsWith(QStringLiteral("Execution time:")));
}

TEST_F(PlotWindowTest, ResizeRebuildsTheCurrentView) {
  Counts& c = CountSteps();
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(c.main, 1);

  // Locus view: MAIN once.
  UserResize(p, 640, 460);
  EXPECT_EQ(c.main, 2);
  EXPECT_FALSE(Globals::window_resized);
  EXPECT_EQ(Globals::offscreenpic2->Width(), 467);

  // Transient view: redrawn from its traces and the locus re-rendered off
  // screen; MAIN does not run.
  Globals::transient_exist = true;
  Globals::locus_exist = false;
  const QImage pic1Before = Globals::offscreenpic1->Image();
  UserResize(p, 660, 470);
  EXPECT_EQ(c.main, 2);
  EXPECT_EQ(c.transient, 1);
  EXPECT_EQ(c.maininvis, 1);
  EXPECT_TRUE(Globals::transient_exist);
  EXPECT_FALSE(Globals::locus_exist);
  EXPECT_FALSE(Globals::window_resized);
  // The locus pictures have the new size and hold a locus again.
  ASSERT_EQ(Globals::offscreenpic1->Width(), 484 + 3);
  int reds = 0;
  const QImage pic2 = Globals::offscreenpic2->Image();
  for (int x = 0; x < pic2.width(); ++x)
    for (int y = 0; y < pic2.height(); ++y)
      if (pic2.pixel(x, y) == qRgb(255, 0, 0)) ++reds;
  EXPECT_GT(reds, 50);
  // The canvas shows the response picture, not the locus.
  const QImage canvas = CanvasImage(p);
  // pic3 holds the response drawing. The canvas shows only that picture's top-left area, cropped
  // to the canvas size.
  const QImage pic3 = Globals::offscreenpic3->Image().copy(0, 0, canvas.width(), canvas.height());
  EXPECT_TRUE(canvas == pic3.convertToFormat(canvas.format()));

  // Frequency view likewise.
  Globals::transient_exist = false;
  Globals::frequency_exist = true;
  // The frequency branch works the same way: one frequency redraw and a second off-screen locus,
  // with main still at 2.
  UserResize(p, 640, 460);
  EXPECT_EQ(c.main, 2);
  EXPECT_EQ(c.frequency, 1);
  EXPECT_EQ(c.maininvis, 2);
}

TEST_F(PlotWindowTest, ResizeBeforeAnyViewStillDrawsTheLocusOnce) {
  Counts& c = CountSteps();
  // pump=false returns before the first paint, so no view exists yet. The resize alone must then
  // trace the locus, exactly once.
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {}, "-5", "5", "-5", "5", false, /*pump=*/false);
  ASSERT_NE(p, nullptr);
  UserResize(p, 640, 460);
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_FALSE(Globals::window_resized);
  EXPECT_EQ(c.main, 1);
  EXPECT_EQ(Globals::offscreenpic2->Width(), 467);

  // The same after the Gain Flags dialog's OK has asked for a new locus.
  Globals::locus_exist = false;
  UserResize(p, 602, 422);
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_EQ(c.main, 2);
}

// The window system may make the window smaller than its minimum (a window
// resized by a script, with no window manager to hold the limit), here in the
// middle of the re-trace a resize started: the canvas then has no room inside
// its frame. That size draws nothing and says nothing; the locus comes back
// when the window grows.
TEST_F(PlotWindowTest, AWindowTooSmallToDrawInSaysNothingAndTheLocusComesBack) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->windowHandle(), nullptr);
  // The mask drops the alpha byte so that only the colour channels are compared with pure red.
  const auto reds = [](const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
    return n;
  };
  // The canvas width each trace began its grid with.
  std::vector<int> traced;
  // The wrapper keeps the real main and records boundaryR + 1 after each trace. That value is the
  // canvas width the trace laid its grid out for.
  const auto main = w2::Steps().main;
  w2::Steps().main = [&, main] {
    main();
    traced.push_back(Globals::boundaryR + 1);
  };
  testsupport::ScopedHookClock hook;
  for (const QSize tiny : {QSize(1, 1), QSize(3, 3)}) {
    traced.clear();
    alertRec.shown.clear();
    bool shrunk = false;
    // This runs at the first yield inside long work and shrinks the native window to the tiny
    // size. The shrink therefore lands in the middle of the trace that the 640 by 460 resize
    // started. The shrunk flag keeps it to one shrink per case.
    hook.clock->onYield = [&] {
      if (shrunk || !plat::InLongWork()) return;
      shrunk = true;
      p->windowHandle()->resize(tiny);
    };
    UserResize(p, 640, 460);
    hook.clock->onYield = nullptr;
    ASSERT_TRUE(shrunk);
    ASSERT_FALSE(traced.empty());
    // At most 4 shows that the trace saw the tiny window and worked with a canvas of 4 pixels or
    // less. alertRec.shown being empty shows that it raised no alert for it.
    EXPECT_LE(traced.front(), 4) << tiny.width();
    EXPECT_TRUE(alertRec.shown.empty()) << tiny.width();

    // Growing back to the opening size must restore the 424 canvas and a traced locus, again
    // without any alert.
    UserResize(p, 600, 420);
    EXPECT_EQ(p->Plane->Width(), 424);
    EXPECT_GT(reds(CanvasImage(p)), 50) << tiny.width();
    EXPECT_TRUE(alertRec.shown.empty()) << tiny.width();
  }
}

TEST_F(PlotWindowTest, ClickOnThePoleZeroColumnsReturnsToTheInputWindow) {
  struct Case {
    QPoint at;
    bool returns;
  };
  // Rectangle7 sits at (428, 33), 43 wide and 226 tall. Only (429, 34), one pixel inside its
  // top-left corner, returns to the input window. Its left column (x 428), top row (y 33) and
  // bottom row (y 259), as well as points beside or below it, do not.
  const Case cases[] = {{{429, 34}, true},   {{428, 34}, false}, {{597, 100}, false},
                        {{500, 33}, false},  {{500, 259}, false}, {{450, 300}, false}};
  for (const Case& c : cases) {
    Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
    ASSERT_NE(p, nullptr);
    // These selections and the written record are set so that a return can be seen to clear them.
    // A click that does not return leaves them as they are.
    Globals::gainpoints_selected = true;
    Globals::dampinglines_selected = true;
    Globals::pointscounter = 3;
    Globals::pointsrecord(1, 1) = QStringLiteral("line written");
    QTest::mouseClick(p->Form(), Qt::LeftButton, {}, c.at);
    Pump();
    // Window2::existing() is null exactly when the click closed the plot window.
    EXPECT_EQ(Window2::existing() == nullptr, c.returns) << c.at.x() << "," << c.at.y();
    if (c.returns) {
      EXPECT_FALSE(Globals::gainpoints_selected);
      EXPECT_FALSE(Globals::dampinglines_selected);
      EXPECT_EQ(Globals::pointscounter, 0);
      EXPECT_TRUE(Globals::pointsrecord(1, 1).isEmpty());
      EXPECT_TRUE(Globals::locus_exist);
      ASSERT_NE(Window1::existing(), nullptr);
      EXPECT_TRUE(Window1::existing()->isVisible());
    } else {
      EXPECT_TRUE(Globals::gainpoints_selected);
      EXPECT_EQ(Globals::pointscounter, 3);
      // When the click stays in the plot, the window is closed by hand so the next case can open a
      // new one.
      p->Close();
      Pump();
    }
  }
}

TEST_F(PlotWindowTest, ReturnFromAResponseViewLeavesTheLocusState) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Globals::transient_selected = true;
  Globals::transient_exist = true;
  Globals::locus_exist = false;
  // The zoom is set before the return so the test can show that leaving a response view resets the
  // view flags but keeps the magnification.
  Globals::magnified = true;
  QTest::mouseClick(p->Form(), Qt::LeftButton, {}, QPoint(429, 34));
  Pump();
  EXPECT_EQ(Window2::existing(), nullptr);
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_FALSE(Globals::transient_exist);
  EXPECT_FALSE(Globals::transient_selected);
  EXPECT_TRUE(Globals::magnified);  // a zoom stays in force
}

TEST_F(PlotWindowTest, ContextualClickOnTheBackgroundUndoesAZoom) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  bool sawMagnified = false;
  int mains = 0;
  auto main = w2::Steps().main;
  // The wrapper counts the traces and records whether the window was still marked as magnified at
  // the moment main ran.
  w2::Steps().main = [&, main] {
    ++mains;
    sawMagnified = Globals::magnified;
    main();
  };
  Globals::magnified = true;
  // The current boundaries hold the bounds from before the zoom, and row 21 of inp holds the
  // zoomed ones, -2 and 2. An un-zoom copies the first set into the second.
  Globals::currentboundaryleft = -10;
  Globals::currentboundaryright = 10;
  Globals::currentboundarybottom = -10;
  Globals::currentboundarytop = 10;
  // Even j gives -2 and odd j gives 2, so row 21 reads left -2, right 2, bottom -2, top 2.
  for (int j = 0; j <= 3; ++j) Globals::inp(21, j) = (j % 2 == 0) ? -2 : 2;
  QTest::mouseClick(p->Form(), Qt::RightButton, {}, QPoint(500, 350));
  Pump();
  // One trace runs, and at that moment magnified is still true. The flag is cleared after it, so
  // main draws with the restored bounds in row 21 while the window still counts as magnified.
  EXPECT_EQ(mains, 1);
  EXPECT_TRUE(sawMagnified);
  EXPECT_FALSE(Globals::magnified);
  EXPECT_EQ(Globals::inp(21, 0), -10);
  EXPECT_EQ(Globals::inp(21, 1), 10);
  EXPECT_EQ(Globals::inp(21, 2), -10);
  EXPECT_EQ(Globals::inp(21, 3), 10);
  EXPECT_EQ(Globals::xa, 10);  // MAIN drew the restored bounds

  // Not magnified: nothing happens and the click is not consumed.
  Globals::currentboundaryleft = -3;
  p->SetTitle(QStringLiteral("kept"));
  QTest::mouseClick(p->Form(), Qt::RightButton, {}, QPoint(500, 350));
  Pump();
  EXPECT_EQ(mains, 1);
  EXPECT_EQ(Globals::inp(21, 0), -10);
}

TEST_F(PlotWindowTest, ContextualClickWithAResponseViewDoesNotUnzoom) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  // An empty main lets the clicks run without tracing a locus.
  w2::Steps().main = [] {};
  Globals::magnified = false;
  // A right press and release while not magnified must leave magnified false, so no un-zoom runs.
  QTest::mousePress(p->Form(), Qt::RightButton, {}, QPoint(500, 350));
  QTest::mouseRelease(p->Form(), Qt::RightButton, {}, QPoint(500, 350));
  Pump();
  EXPECT_FALSE(Globals::magnified);
  Globals::magnified = true;
  // With a response view shown, an un-zoom is refused even though magnified is true.
  Globals::transient_exist = true;
  QTest::mouseClick(p->Form(), Qt::RightButton, {}, QPoint(500, 350));
  Pump();
  EXPECT_TRUE(Globals::magnified);  // a response plot is shown: no un-zoom
}

TEST_F(PlotWindowTest, ContextualIsTheRightButtonOrControlForThatPressOnly) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  int mains = 0;
  // main only counts here, so each un-zoom can be told apart from an ordinary click.
  w2::Steps().main = [&] { ++mains; };
  struct Case {
    Qt::MouseButton button;
    Qt::KeyboardModifiers mods;
    bool unzooms;
  };
  // A plain press after a contextual one is an ordinary press again.
  const Case cases[] = {{Qt::LeftButton, {}, false},
                        {Qt::RightButton, {}, true},
                        {Qt::LeftButton, {}, false},
                        {Qt::LeftButton, Qt::ControlModifier, true},
                        {Qt::LeftButton, {}, false}};
  int expectedMains = 0;
  for (const Case& c : cases) {
    Globals::magnified = true;
    QTest::mouseClick(p->Form(), c.button, c.mods, QPoint(500, 350));
    Pump();
    if (c.unzooms) ++expectedMains;
    EXPECT_EQ(Globals::magnified, !c.unzooms) << c.button << " " << c.mods.toInt();
    EXPECT_EQ(mains, expectedMains) << c.button << " " << c.mods.toInt();
    EXPECT_FALSE(p->ContextualClick());  // over once released
  }
  EXPECT_EQ(Window2::existing(), p);  // no press here returns to the input window
}

TEST_F(PlotWindowTest, ClosingResetsToolsAndShowsTheInputWindow) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Globals::movepz_selected = true;
  Globals::pz_captured = true;
  Globals::frequency_exist = true;
  Globals::locus_exist = false;
  Globals::delaypolesmessageshown = true;
  Globals::pzcancellationcounter = 2;
  Globals::magnified = true;
  Globals::pointsrecord(4, 1) = QStringLiteral("line written");
  // close() goes through the same close handling as the close box. Each flag set above is one that
  // closing resets. magnified is the exception: it survives closing.
  p->close();  // the close box
  Pump();
  EXPECT_EQ(Window2::existing(), nullptr);
  EXPECT_FALSE(Globals::movepz_selected);
  EXPECT_FALSE(Globals::pz_captured);
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_FALSE(Globals::frequency_exist);
  EXPECT_FALSE(Globals::delaypolesmessageshown);
  EXPECT_EQ(Globals::pzcancellationcounter, 0);
  EXPECT_TRUE(Globals::pointsrecord(4, 1).isEmpty());
  EXPECT_TRUE(Globals::magnified);
  ASSERT_NE(Window1::existing(), nullptr);
  EXPECT_TRUE(Window1::existing()->isVisible());
  // The link to the plot window is cleared, so nothing keeps pointing at the closed window.
  EXPECT_EQ(w2::Link().window, nullptr);
}

TEST_F(PlotWindowTest, ExecutionTimeShowsThreeCharactersOfTheSeconds) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->FixedTextExecutionTime->font().pixelSize(), 10);
  // The test clock starts at zero and advances only when the test asks.
  plat::ScopedTestClock clock(0.0);
  struct Case {
    double gap;
    const char* text;
  };
  // The text keeps the first three characters of the seconds, cutting rather than rounding. 0.25
  // gives "0.2", 12.34 gives "12." and 123.4 gives "123".
  const Case cases[] = {{0.25, "Execution time:0.2 seconds"},
                        {1.5, "Execution time:1.5 seconds"},
                        {12.34, "Execution time:12. seconds"},
                        {123.4, "Execution time:123 seconds"}};
  // The first call only starts the measurement. Each later call shows the time since the call
  // before it, so Globals::exectime equals that case's gap, not the total elapsed.
  w2::EXECUTIONTIME();
  for (const Case& c : cases) {
    // The test clock counts in microseconds, so the gap in seconds is multiplied by 1e6.
    clock.clock().Advance(c.gap * 1e6);
    w2::EXECUTIONTIME();
    EXPECT_EQ(p->FixedTextExecutionTime->text(), QString::fromLatin1(c.text));
    EXPECT_NEAR(Globals::exectime, c.gap, 1e-9);
  }
}

// The read-outs under the plot hold their widest texts: drawn by the label
// itself with room to spare on the side its alignment grows the text into,
// every ink pixel lies within the label's own place. A coordinate read-out
// too wide at its size is set smaller.
TEST_F(PlotWindowTest, ReadOutsHoldTheirWidestTexts) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  auto inkOutside = [p](QLabel* l, const QString& text) {
    const QRect at = l->geometry();
    QRect wide = at;
    // The label is widened by 200 pixels on the side its alignment grows text into: left for
    // right-aligned, both sides for centred, right otherwise. This way the drawing itself is not
    // clipped at the label's edges.
    if (l->alignment() & Qt::AlignRight) wide.setLeft(at.left() - 200);
    else if (l->alignment() & Qt::AlignHCenter) wide.adjust(-200, 0, 200, 0);
    else wide.setRight(at.right() + 200);
    l->setVisible(true);
    // Coordinate text goes through ShowCursorCoordinates, because that is where a too-wide
    // coordinate read-out gets a smaller font.
    if (l == p->FixedTextCursorCoordinates) p->ShowCursorCoordinates(text);
    else l->setText(text);
    l->setGeometry(wide);
    const QImage img = l->grab().toImage().convertToFormat(QImage::Format_RGB32);
    l->setGeometry(at);
    // Paper is sampled at the grabbed image's top-left corner. A pixel counts as ink when it is
    // strictly nearer the text colour than the paper, using the sum of the channel differences.
    const QColor ink = l->palette().color(QPalette::WindowText), paper = img.pixelColor(0, 0);
    auto distance = [](const QColor& a, const QColor& b) {
      return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    int inked = 0, outside = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (distance(c, ink) >= distance(c, paper)) continue;
        ++inked;
        // The pixel's position inside the grab is shifted by the widened rectangle's top-left
        // corner, back into the parent's coordinates, and then checked against the label's real
        // rectangle.
        if (!at.contains(wide.left() + x, wide.top() + y)) ++outside;
      }
    // Requiring more than 20 ink pixels makes sure each text was really drawn, so a zero count of
    // pixels outside cannot come from an empty label.
    EXPECT_GT(inked, 20) << text.toStdString();
    return outside;
  };
  // This is the gain pattern; the next lines show that it formats 9.999e300 as "9.999 E+300".
  const QString gain = QStringLiteral("-#.###\\ E+");
  const struct {
    QLabel* label;
    QString text;
  } cases[] = {
      {p->FixedTextKEquals, "K = " + plat::Format(9.999e300, gain) + " (polished)"},
      {p->FixedTextKEquals, "K = " + plat::Format(1.2345e-300, gain) + " (polished)"},
      {p->FixedTextKEquals, "K* = " + plat::Format(123456.789, gain)},
      // Six places before the point and the grid's decimals, both negative.
      {p->FixedTextCursorCoordinates, plat::Format(-999999.25, w2::ReadoutPattern(0.25)) + "     " +
                                          plat::Format(-999999.25, w2::ReadoutPattern(0.25))},
      {p->FixedTextCursorCoordinates, plat::Format(-123456.125, w2::ReadoutPattern(0.125)) + "     " +
                                          plat::Format(-123456.125, w2::ReadoutPattern(0.125))},
      {p->FixedTextCursorCoordinates, plat::Format(-0.000125, w2::ReadoutPattern(0.000025)) + "     " +
                                          plat::Format(-0.000125, w2::ReadoutPattern(0.000025))},
      // The response read-outs: time and amplitude, frequency and gain.
      {p->FixedTextCursorCoordinates, "123456.    -8.88E-30"},
      {p->FixedTextCursorCoordinates, "8.8E+8    -123456"},
      {p->FixedTextModeMessage, "FREQUENCY RESPONSE MODE"},
      {p->FixedTextModeMessage, "TRANSIENT RESPONSE MODE"},
  };
  for (const auto& c : cases) EXPECT_EQ(inkOutside(c.label, c.text), 0) << c.text.toStdString();
  EXPECT_EQ(plat::Format(9.999e300, gain), "9.999 E+300");
  // ReadoutPattern(0.25) keeps four decimals, so -999999.25 reads "-999999.2500". Two such values
  // with five spaces between them make the widest coordinate text.
  EXPECT_EQ(plat::Format(-999999.25, w2::ReadoutPattern(0.25)), "-999999.2500");
  p->ShowCursorCoordinates("-1.25     +2.5");  // an ordinary read-out keeps its size
  // A short read-out keeps the standard Geneva 9 font; only texts too wide for the label are set
  // smaller.
  EXPECT_EQ(p->FixedTextCursorCoordinates->font(), plat::MakeFont("Geneva", 9));
}
