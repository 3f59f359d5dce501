// The plot window's tools: mode commands and menu enabling, Wipe Tools,
// Original PZ, pointer tracking with its read-outs, the click dispatch and
// gain points.
#include <cmath>

#include "PlanePixel.h"
#include "PlotWindowFixture.h"
#include "app/Menu.h"
#include "platform/NumberText.h"
#include "plot/Tools.h"

namespace {


// Sets the Plane's fore colour and fills a 1×1 rectangle, so exactly the pixel at (x, y) takes
// colour c. The tests paint red pixels this way to stand in for locus points under the pointer.
void Paint(Window2* p, int x, int y, QColor c) {
  p->Plane->Graphics().ForeColor = c;
  p->Plane->Graphics().FillRect(x, y, 1, 1);
}

// Fills the whole Plane with white, so the only red pixels left are the ones a case paints next.
// The hit tests and the pull step then react to nothing else.
void Blank(Window2* p) {
  p->Plane->Graphics().ForeColor = QColor(255, 255, 255);
  p->Plane->Graphics().FillRect(0, 0, p->Plane->Width(), p->Plane->Height());
}

}  // namespace

// Each test opens its own plot window through OpenFixture and then drives it by menu choices,
// mouse moves and clicks.
class ToolsTest : public PlotWindowTest {
 protected:
  // Opens a plot with poles at 0 and -2 and no zeros, which is G(s) = 1/(s(s+2)). It uses
  // EXPECT_NE rather than ASSERT_NE because gtest's ASSERT macros need a void function, so every
  // caller asserts the pointer again.
  Window2* OpenFixture() {
    Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
    EXPECT_NE(p, nullptr);
    return p;
  }
};

TEST_F(ToolsTest, ModeCommandsSetTheirFlagsReadoutsAndCursor) {
  Window2* p = OpenFixture();
  ASSERT_NE(p, nullptr);
  // kShown is whether the K readout is visible. responseMode marks the commands that zero
  // tracecounter, and editMode marks those that move pointscounter into currentpointscounter and
  // then zero it.
  struct Case {
    const char* item;
    bool* flag;
    bool kShown;
    const char* message;
    const char* cursor;
    bool responseMode;
    bool editMode;
  };
  const Case cases[] = {
      {"ToolsGainPoints", &Globals::gainpoints_selected, true, "GAIN POINTS MODE", "CrossCursor", false, false},
      {"ToolsTransientResponse", &Globals::transient_selected, true, "TRANSIENT RESPONSE MODE", "BoresightCursor", true,
       false},
      {"ToolsFrequencyResponse", &Globals::frequency_selected, true, "FREQUENCY RESPONSE MODE", "BoresightCursor", true,
       false},
      {"DrawPZAddPZ", &Globals::addpz_selected, false, "ADD PZ MODE", "CrossCursor", false, true},
      {"DrawPZDeletePZ", &Globals::deletepz_selected, false, "DELETE PZ MODE", "BoxCursor", false, true},
      {"DrawPZMovePZ", &Globals::movepz_selected, false, "MOVE PZ MODE", "BoxCursor", false, true},
  };
  // The six mode flags. After any mode command, exactly the chosen one is left set.
  bool* all[] = {&Globals::gainpoints_selected, &Globals::transient_selected, &Globals::frequency_selected,
                 &Globals::addpz_selected,      &Globals::deletepz_selected,  &Globals::movepz_selected};
  for (const Case& c : cases) {
    // Setting every flag to true first proves that the command clears the other five, instead of
    // finding them already false.
    for (bool* f : all) *f = true;
    Globals::originalpz_selected = true;
    Globals::pz_captured = true;
    Globals::gainflag_selected = Globals::dampinglines_selected = true;
    // Non-zero counters, 3 and 4, make a reset to 0 visible and set apart from an untouched value.
    Globals::tracecounter = 3;
    Globals::pointscounter = 4;
    // A placeholder text that only Delete PZ and Move PZ are expected to empty.
    p->FixedTextCursorCoordinates->setText(QStringLiteral("x"));
    Choose(c.item);
    for (bool* f : all) EXPECT_EQ(*f, f == c.flag) << c.item;
    EXPECT_FALSE(Globals::originalpz_selected) << c.item;
    EXPECT_FALSE(Globals::pz_captured) << c.item;
    EXPECT_TRUE(Globals::gainflag_selected && Globals::dampinglines_selected) << c.item;  // overlays stay
    EXPECT_TRUE(Globals::locus_exist) << c.item;
    EXPECT_FALSE(Globals::transient_exist || Globals::frequency_exist) << c.item;
    // Only the transient and frequency response commands zero tracecounter. The other commands
    // leave it at 3.
    EXPECT_EQ(Globals::tracecounter, c.responseMode ? 0 : 3) << c.item;
    EXPECT_EQ(Globals::pointscounter, c.editMode ? 0 : 4) << c.item;
    if (c.editMode) {
      // The edit commands save the old count of 4 before they zero pointscounter.
      EXPECT_EQ(Globals::currentpointscounter, 4) << c.item;
    }
    EXPECT_EQ(p->FixedTextKEquals->isVisible(), c.kShown) << c.item;
    EXPECT_EQ(p->FixedTextModeMessage->text(), QString::fromLatin1(c.message)) << c.item;
    EXPECT_EQ(p->CursorName(), QString::fromLatin1(c.cursor)) << c.item;
    const bool coordsEmptied = c.flag == &Globals::deletepz_selected || c.flag == &Globals::movepz_selected;
    EXPECT_EQ(p->FixedTextCursorCoordinates->text().isEmpty(), coordsEmptied) << c.item;
  }
  // Add PZ then Delete PZ saves a count of 0 the second time.
  Globals::pointscounter = 5;
  // Add PZ saves 5 and zeros the counter, so the Delete PZ that follows finds 0 and saves 0.
  Choose("DrawPZAddPZ");
  Choose("DrawPZDeletePZ");
  EXPECT_EQ(Globals::currentpointscounter, 0);
}

TEST_F(ToolsTest, ModeItemsAreEnabledOnlyWithoutAResponseView) {
  Window2* p = OpenFixture();
  ASSERT_NE(p, nullptr);
  const char* modeItems[] = {"ToolsGainPoints", "ToolsGainFlag",  "ToolsDampingLines",
                             "ToolsTransientResponse", "ToolsFrequencyResponse", "DrawPZAddPZ",
                             "DrawPZDeletePZ", "DrawPZMovePZ", "DrawPZOriginalPZ"};
  const char* always[] = {"FileSavePlot", "FilePrintPlot", "FileQuit", "ToolsWipeTools", "AppleAboutKeldra",
                          "HelpKeldraHelp"};
  struct View {
    bool t, f;
  };
  // Three views: the bare locus, a transient view and a frequency view. locus_exist is true only
  // when neither response view exists.
  for (View v : {View{false, false}, View{true, false}, View{false, true}}) {
    Globals::transient_exist = v.t;
    Globals::frequency_exist = v.f;
    Globals::locus_exist = !v.t && !v.f;
    QApplication::setActiveWindow(p);
    Menu::instance().EnableMenuItems();
    for (const char* item : modeItems)
      EXPECT_EQ(Menu::instance().Item(QString::fromLatin1(item)).Action()->isEnabled(), !v.t && !v.f) << item;
    for (const char* item : always) EXPECT_TRUE(Menu::instance().Item(QString::fromLatin1(item)).Action()->isEnabled());
    // Load Inputs stays disabled in all three views while the plot window is active.
    EXPECT_FALSE(Menu::FileLoadInputs().Action()->isEnabled());
  }
}

TEST_F(ToolsTest, WipeToolsRestoresTheBareLocus) {
  Window2* p = OpenFixture();
  ASSERT_NE(p, nullptr);
  // Nothing to wipe: no sound, but the bare locus is copied everywhere.
  Globals::offscreenpic2->Graphics().ForeColor = QColor(0, 255, 0);
  Globals::offscreenpic2->Graphics().FillRect(10, 10, 20, 20);
  Paint(p, 50, 50, QColor(0, 255, 0));
  soundRec.played.clear();
  Choose("ToolsWipeTools");
  // With no overlay or mode to wipe, no sound is played.
  EXPECT_TRUE(soundRec.played.empty());
  const QImage pic1 = Globals::offscreenpic1->Image();
  EXPECT_TRUE(Globals::offscreenpic2->Image() == pic1);
  // The canvas must equal the top-left 424×404 of offscreenpic1. The crop is converted to the
  // canvas's format so that the comparison checks pixels only.
  EXPECT_TRUE(CanvasImage(p) == pic1.copy(0, 0, 424, 404).convertToFormat(CanvasImage(p).format()));
  EXPECT_EQ(p->Title(), QStringLiteral("S-Plane Root Locus Plot"));
  // The gain-point columns are blanked with their own colour.
  const QRect r15 = p->Rectangle15->geometry();
  // The sample is taken two pixels inside the rectangle's corner, so the edge of the rectangle
  // does not decide the result.
  EXPECT_EQ(p->RetainedImage().pixel(r15.left() + 2, r15.top() + 2), qRgb(255, 255, 240));

  // Add PZ keeps mode message, coordinates and cursor.
  Choose("DrawPZAddPZ");
  p->FixedTextCursorCoordinates->setText(QStringLiteral("-1.00     +1.00"));
  // A damping-lines overlay gives the wipe something to clear, so Sound4 plays and the flag drops.
  // The Add PZ mode itself survives.
  Globals::dampinglines_selected = true;
  Choose("ToolsWipeTools");
  EXPECT_EQ(soundRec.ids(), QStringList{QStringLiteral("Sound4")});
  EXPECT_EQ(p->FixedTextModeMessage->text(), QStringLiteral("ADD PZ MODE"));
  EXPECT_EQ(p->FixedTextCursorCoordinates->text(), QStringLiteral("-1.00     +1.00"));
  EXPECT_EQ(p->CursorName(), QStringLiteral("CrossCursor"));
  EXPECT_TRUE(Globals::addpz_selected);
  EXPECT_FALSE(Globals::dampinglines_selected);

  // Delete PZ keeps the message but empties the coordinates.
  Choose("DrawPZDeletePZ");
  // Placeholder text that a wipe in Delete PZ mode must empty.
  p->FixedTextCursorCoordinates->setText(QStringLiteral("x"));
  Choose("ToolsWipeTools");
  EXPECT_EQ(p->FixedTextModeMessage->text(), QStringLiteral("DELETE PZ MODE"));
  EXPECT_TRUE(p->FixedTextCursorCoordinates->text().isEmpty());

  // From a transient view: back to the locus with the mode items enabled.
  Globals::transient_selected = true;
  Globals::transient_exist = true;
  Globals::locus_exist = false;
  Menu::instance().EnableMenuItems();
  EXPECT_FALSE(Menu::ToolsGainPoints().Action()->isEnabled());
  Menu::instance().Choose(QStringLiteral("ToolsWipeTools"));
  Pump();
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_FALSE(Globals::transient_exist);
  EXPECT_TRUE(Menu::ToolsGainPoints().Action()->isEnabled());
}

// With both pictures released, the wipe has nothing to copy from, yet it must still return to the
// locus view.
TEST_F(ToolsTest, WipeToolsWithoutPicturesCopiesNothing) {
  Window2* p = OpenFixture();
  ASSERT_NE(p, nullptr);
  Globals::offscreenpic1.reset();
  Globals::offscreenpic2.reset();
  Choose("ToolsWipeTools");
  EXPECT_TRUE(Globals::locus_exist);
}

TEST_F(ToolsTest, OriginalPzRestoresTheInputsAsEntered) {
  Window2* p = OpenFixture();
  ASSERT_NE(p, nullptr);
  // Replaces the main step with a probe that records magnified and the left bound at the moment
  // main runs. The starting values (true, 0) differ from those expected, so a probe that never ran
  // fails.
  bool magnifiedAtMain = true;
  double leftAtMain = 0;
  w2::Steps().main = [&] {
    magnifiedAtMain = Globals::magnified;
    leftAtMain = Globals::inp(21, 0);
  };
  // The plot has three poles; as entered there were two.
  Globals::inp(0, 0) = 3;
  Globals::inp(3, 0) = -4;
  Globals::inp(3, 1) = 0;
  Globals::inp(21, 0) = -1;
  Globals::inp(0, 3) = 1;  // feedback changed since: not copied back
  // While magnified, Original PZ clears the zoom before main runs and resets currentboundaryleft
  // to the restored left bound of -5.
  Globals::magnified = true;
  Globals::currentboundaryleft = -9;
  Choose("DrawPZOriginalPZ");
  EXPECT_EQ(Globals::inp(0, 0), 2);
  EXPECT_EQ(Globals::inp(3, 0), -4);  // beyond the count, untouched
  EXPECT_EQ(Globals::inp(21, 0), -5);
  EXPECT_EQ(Globals::inp(0, 3), 1);
  // The saved copy holds -1 in the feedback entry, but the live entry keeps its value of 1.
  EXPECT_EQ(Globals::inpo(0, 3), -1);
  EXPECT_FALSE(magnifiedAtMain);
  EXPECT_EQ(leftAtMain, -5);
  EXPECT_EQ(Globals::currentboundaryleft, -5);
  EXPECT_TRUE(Globals::originalpz_selected);
  EXPECT_EQ(p->CursorName(), QStringLiteral("arrow"));
  // Not zoomed: the un-zoom bounds stay.
  Globals::currentboundaryleft = -9;
  Choose("DrawPZOriginalPZ");
  EXPECT_EQ(Globals::currentboundaryleft, -9);
}

TEST_F(ToolsTest, ReadoutPatternFollowsTheGridIncrement) {
  struct Case {
    double increment;
    const char* pattern;
  };
  // Increments of 1, 5 and 10 give two decimals. 2.5 gives three, 0.25 gives four and 0.1/64 gives
  // nine.
  const Case cases[] = {{1, "+#.00"},     {5, "+#.00"},       {10, "+#.00"},
                        {2.5, "+#.000"},  {0.25, "+#.0000"}, {0.1 / 64, "+#.000000000"}};
  for (const Case& c : cases) EXPECT_EQ(w2::ReadoutPattern(c.increment), QString::fromLatin1(c.pattern)) << c.increment;
}

TEST_F(ToolsTest, CoordinateReadoutSnapsToGridPolesAndZeros) {
  Window2* p = OpenFixture();
  ASSERT_NE(p, nullptr);
  // A horizontal increment of 1 puts grid points at whole units, which the readout below relies
  // on.
  ASSERT_NEAR(Globals::horincrement, 1, 1e-12);
  Choose("ToolsGainPoints");
  Blank(p);
  QPoint q = PixelOf(-1, 1);
  // One pixel right of and one above the grid point (-1, 1) still snaps to it. The readout uses
  // the two-decimal pattern for an increment of 1.
  p->Plane_MouseMove(q.x() + 1, q.y() - 1);
  EXPECT_EQ(p->FixedTextCursorCoordinates->text(), QStringLiteral("-1.00     +1.00"));
  EXPECT_DOUBLE_EQ(Globals::MouseXloc, -1);
  EXPECT_DOUBLE_EQ(Globals::MouseYloc, 1);
  // The real-axis target: 1 px off the axis counts, 2 px does not.
  const double cy = Globals::coordy;
  // coordy can be fractional. With cy = 203 both moves land on row 204, one pixel below the axis.
  // With cy = 203.4 the first lands on 205 and the second on 203.
  p->Plane_MouseMove(q.x() + 7, static_cast<int>(std::ceil(cy)) + 1 - (std::ceil(cy) - cy >= 1 ? 1 : 0));
  p->Plane_MouseMove(q.x() + 7, static_cast<int>(std::floor(cy)) + (cy == std::floor(cy) ? 1 : 0));
  EXPECT_EQ(Globals::target, QStringLiteral("real axis"));
  EXPECT_DOUBLE_EQ(Globals::MouseYloc, 0);
  // A pole 2 px to the right does not snap (strict); the grid still does.
  Globals::inp(1, 0) = 0;
  const QPoint pole = PixelOf(-2, 0);
  // Five pixels below the pole at -2 lies in no target's reach, so target is left empty.
  p->Plane_MouseMove(pole.x(), pole.y() + 5);
  EXPECT_TRUE(Globals::target.isEmpty());
}

TEST_F(ToolsTest, GainReadoutMatchesTheTextbookGains) {
  // G(s) = 1/(s(s+2)): break-away at -1 with K = 1; at -1 + j, K = 2.
  Window2* p = OpenFixture();
  ASSERT_NE(p, nullptr);
  Choose("ToolsGainPoints");
  Blank(p);
  const QPoint brk = PixelOf(-1, 0);
  // The pointer already sits on a red pixel, so no pull move is recorded. At s = -1, |s|·|s+2| =
  // 1·1 = 1.
  Paint(p, brk.x(), brk.y(), QColor(255, 0, 0));
  p->Plane_MouseMove(brk.x(), brk.y());
  EXPECT_NEAR(Globals::k, 1.0, 1e-9);
  EXPECT_TRUE(pointerRec.moves.empty());

  const QPoint q = PixelOf(-1, 1);
  Paint(p, q.x(), q.y(), QColor(255, 0, 0));
  p->Plane_MouseMove(q.x(), q.y());
  // At s = -1 + j, |s|·|s+2| = √2·√2 = 2.
  EXPECT_NEAR(Globals::k, 2.0, 1e-9);
  const QString text = p->FixedTextKEquals->text();
  ASSERT_TRUE(text.startsWith(QStringLiteral("K = "))) << text.toStdString();
  // The first four characters, "K = ", are dropped and the spaces removed before the value is
  // parsed. A tolerance of 0.002 allows for the rounded display.
  EXPECT_NEAR(plat::Val(text.mid(4).remove(QLatin1Char(' '))), 2.0, 0.002) << text.toStdString();

  // A press there records row 1.
  soundRec.played.clear();
  QTest::mouseClick(p->Plane, Qt::LeftButton, {}, q);
  Pump();
  // Row 1 holds the status, the point number, the real and imaginary parts as signed text, and the
  // gain of 2.00.
  EXPECT_EQ(Globals::pointsrecord(1, 1), QStringLiteral("line written"));
  EXPECT_EQ(Globals::pointsrecord(1, 2), QStringLiteral("1"));
  EXPECT_EQ(Globals::pointsrecord(1, 3), QStringLiteral("- 1"));
  EXPECT_EQ(Globals::pointsrecord(1, 4), QStringLiteral("+ 1"));
  EXPECT_NEAR(plat::Val(Globals::pointsrecord(1, 5)), 2.00, 1e-12);
  EXPECT_EQ(soundRec.ids(), QStringList{QStringLiteral("Sound3")});
  EXPECT_EQ(Globals::clickedX, q.x());
  // The disc is drawn on the canvas and into offscreenpic2, not pic1.
  EXPECT_EQ(p->RetainedImage().pixel(q.x() + 1, q.y()), qRgb(64, 128, 128));
  EXPECT_EQ(Globals::offscreenpic2->Image().pixel(q.x() + 1, q.y()), qRgb(64, 128, 128));
  EXPECT_NE(Globals::offscreenpic1->Image().pixel(q.x() + 1, q.y()), qRgb(64, 128, 128));

  // Off the locus: the bare prefix.
  Blank(p);
  p->Plane_MouseMove(q.x(), q.y());
  // With no red under the pointer, only the bare prefix is shown.
  EXPECT_EQ(p->FixedTextKEquals->text(), QStringLiteral("K ="));
}

TEST_F(ToolsTest, ZPlaneGainReadout) {
  // A single pole at 0.5 with the last argument true. At the origin, K = |0 - 0.5| = 0.5, and the
  // prefix becomes "K* = ".
  Window2* p = Start({{"0.5", "0"}}, {}, "-2", "2", "-2", "2", true);
  ASSERT_NE(p, nullptr);
  Choose("ToolsGainPoints");
  Blank(p);
  const QPoint o = PixelOf(0, 0);
  Paint(p, o.x(), o.y(), QColor(255, 0, 0));
  p->Plane_MouseMove(o.x(), o.y());
  EXPECT_NEAR(Globals::k, 0.5, 1e-9);
  EXPECT_TRUE(p->FixedTextKEquals->text().startsWith(QStringLiteral("K* = ")));
}

TEST_F(ToolsTest, PullGoesToTheFirstRedNeighbourInOrder) {
  Window2* p = OpenFixture();
  ASSERT_NE(p, nullptr);
  Choose("ToolsGainPoints");
  const int X = 200, Y = 150;
  struct Case {
    std::vector<QPoint> red;
    bool moves;
    QPoint to;
  };
  // Left wins over right. A pixel two away is not a neighbour, so the one below is taken. Diagonal
  // pixels and a pixel three away never pull.
  const Case cases[] = {
      {{{X - 1, Y}, {X + 1, Y}}, true, {X - 1, Y}},
      {{{X - 2, Y}, {X, Y + 1}}, true, {X, Y + 1}},
      {{{X + 1, Y + 1}, {X - 1, Y - 1}}, false, {}},
      {{{X + 3, Y}}, false, {}},
  };
  for (const Case& c : cases) {
    Blank(p);
    for (const QPoint& r : c.red) Paint(p, r.x(), r.y(), QColor(255, 0, 0));
    pointerRec.moves.clear();
    p->Plane_MouseMove(X, Y);
    ASSERT_EQ(pointerRec.moves.size(), c.moves ? 1u : 0u);
    if (c.moves) {
      EXPECT_EQ(pointerRec.moves[0], QPoint(p->Left() + c.to.x(), p->Top() + c.to.y()));
    }
    // The hit pixel itself is never red here, so every case shows the bare prefix.
    EXPECT_EQ(p->FixedTextKEquals->text(), QStringLiteral("K ="));
  }
  // Reads beyond the canvas edge are safe and not red.
  Blank(p);
  // Bounds past the canvas make the neighbour reads at the last pixel fall outside it. Those reads
  // count as not red, so nothing moves.
  Globals::boundaryR = p->Plane->Width() + 5;
  Globals::boundaryB = p->Plane->Height() + 5;
  pointerRec.moves.clear();
  p->Plane_MouseMove(p->Plane->Width() - 1, p->Plane->Height() - 1);
  EXPECT_TRUE(pointerRec.moves.empty());
}

TEST_F(ToolsTest, GainPointLabelGoesToTheFirstFreeQuadrant) {
  Window2* p = OpenFixture();
  ASSERT_NE(p, nullptr);
  Choose("ToolsGainPoints");
  const int X = 200, Y = 150;
  struct Case {
    const char* what;
    std::vector<QPoint> red;  // besides the hit pixel
    int number;               // the point's number
    QPoint label;             // offset from the hit pixel
  };
  // The offsets are pixels from the hit. A point numbered 9 sits at -11 instead of -8, and with
  // all four quadrants taken the label goes to (-2, -5).
  const Case cases[] = {
      {"upper right taken", {{X + 5, Y - 5}}, 1, {-8, -4}},
      {"ninth point", {{X + 5, Y - 5}}, 9, {-11, -4}},
      {"all four taken", {{X + 5, Y - 5}, {X - 5, Y - 5}, {X - 5, Y + 5}, {X + 5, Y + 5}}, 1, {-2, -5}},
      {"free upper right", {}, 1, {3, -4}},
  };
  for (const Case& c : cases) {
    Blank(p);
    Paint(p, X, Y, QColor(255, 0, 0));
    for (const QPoint& r : c.red) Paint(p, r.x(), r.y(), QColor(255, 0, 0));
    // One less than the wanted number, so the click places point `number`.
    Globals::pointscounter = c.number - 1;
    // Clears the status of all ten rows, so the new point is written to row 1.
    for (int i = 1; i <= 10; ++i) Globals::pointsrecord(i, 1) = QString();
    QTest::mouseClick(p->Plane, Qt::LeftButton, {}, QPoint(X, Y));
    Pump();
    // Columns 8 and 9 hold the label position in plane units. Multiplying by the scale and adding
    // the origin (with y flipped) turns it back into pixels.
    const double lx = Globals::pointsrecord(1, 8).toDouble() * Globals::sx + Globals::coordx;
    const double ly = -Globals::pointsrecord(1, 9).toDouble() * Globals::sy + Globals::coordy;
    EXPECT_NEAR(lx, X + c.label.x(), 1e-6) << c.what;
    EXPECT_NEAR(ly, Y + c.label.y(), 1e-6) << c.what;
  }
  // A hit on the frame's right edge: the upper right quadrant is empty.
  Blank(p);
  // A hit on the right frame edge with red only at the upper left. The label goes upper right, at
  // R + 3.
  const int R = Globals::boundaryR;
  Paint(p, R, Y, QColor(255, 0, 0));
  Paint(p, R - 5, Y - 5, QColor(255, 0, 0));
  Globals::pointscounter = 0;
  Globals::pointsrecord(1, 1) = QString();
  QTest::mouseClick(p->Plane, Qt::LeftButton, {}, QPoint(R, Y));
  Pump();
  EXPECT_NEAR(Globals::pointsrecord(1, 8).toDouble() * Globals::sx + Globals::coordx, R + 3, 1e-6);
  // Left neighbour not red, right one red: the disc is centred at X + 1.
  Blank(p);
  Paint(p, X + 1, Y, QColor(255, 0, 0));
  Globals::pointsrecord(1, 1) = QString();
  QTest::mouseClick(p->Plane, Qt::LeftButton, {}, QPoint(X, Y));
  Pump();
  // Column 6 holds the disc centre. With only the right neighbour red, it lies at X + 1.
  EXPECT_NEAR(Globals::pointsrecord(1, 6).toDouble() * Globals::sx + Globals::coordx, X + 1, 1e-6);
}

TEST_F(ToolsTest, EleventhPointIsDrawnButNotRecorded) {
  Window2* p = OpenFixture();
  ASSERT_NE(p, nullptr);
  Choose("ToolsGainPoints");
  // All ten rows are in use, so the eleventh point is counted and drawn, but no row is written and
  // row 10 keeps "10".
  for (int i = 1; i <= 10; ++i) Globals::pointsrecord(i, 1) = QStringLiteral("line written");
  Globals::pointsrecord(10, 2) = QStringLiteral("10");
  Globals::pointscounter = 10;
  Blank(p);
  Paint(p, 200, 150, QColor(255, 0, 0));
  QTest::mouseClick(p->Plane, Qt::LeftButton, {}, QPoint(200, 150));
  Pump();
  EXPECT_EQ(Globals::pointscounter, 11);
  EXPECT_EQ(Globals::pointsrecord(10, 2), QStringLiteral("10"));
  EXPECT_EQ(p->RetainedImage().pixel(201, 150), qRgb(64, 128, 128));
  // A press that hits no red does nothing at all.
  soundRec.played.clear();
  Blank(p);
  // A press on white changes neither the counter nor the played sounds.
  QTest::mouseClick(p->Plane, Qt::LeftButton, {}, QPoint(100, 100));
  Pump();
  EXPECT_EQ(Globals::pointscounter, 11);
  EXPECT_TRUE(soundRec.played.empty());
}

TEST_F(ToolsTest, MultiplicityCursorAndEnterHandler) {
  Window2* p = OpenFixture();
  ASSERT_NE(p, nullptr);
  // Two poles: -3 with multiplicity 3 and 1 + j with multiplicity 1. One zero at 1 + j with
  // multiplicity 2.
  Globals::n = 2;
  Globals::m = 1;
  Globals::b(1, 1) = -3;
  Globals::b(1, 2) = 0;
  Globals::cp(1) = 3;
  Globals::b(2, 1) = 1;
  Globals::b(2, 2) = 1;
  Globals::cp(2) = 1;
  Globals::a(1, 1) = 1;
  Globals::a(1, 2) = 1;
  Globals::cz(1) = 2;
  const double px = -3 * Globals::sx + Globals::coordx, py = Globals::coordy;
  p->Plane_MouseMove(static_cast<int>(std::round(px)), static_cast<int>(std::round(py)));
  EXPECT_EQ(p->CursorName(), QStringLiteral("Cursor3"));
  // A pole and a zero both in reach: the zero's multiplicity.
  p->Plane_MouseMove(static_cast<int>(std::round(1 * Globals::sx + Globals::coordx)),
                     static_cast<int>(std::round(-1 * Globals::sy + Globals::coordy)));
  EXPECT_EQ(p->CursorName(), QStringLiteral("Cursor2"));
  // Exactly 3 px away: the arrow. (Place the pole on a whole pixel.)
  Globals::b(1, 1) = (200 - Globals::coordx) / Globals::sx;
  Globals::b(1, 2) = -(150 - Globals::coordy) / Globals::sy;
  p->Plane_MouseMove(203, 150);
  EXPECT_EQ(p->CursorName(), QStringLiteral("arrow"));

  // Enter: gain flags then gain points: the later test wins.
  Globals::gainflag_selected = true;
  Globals::gainpoints_selected = true;
  Globals::k = 2;
  // With both flags set, the gain-points setup comes last and its cross cursor remains. The stored
  // gain of 2 is shown in the K readout.
  p->Plane_MouseEnter();
  EXPECT_EQ(p->CursorName(), QStringLiteral("CrossCursor"));
  EXPECT_TRUE(p->FixedTextKEquals->text().startsWith(QStringLiteral("K = 2")));
  // Leaving the plane restores the arrow and empties the coordinates.
  p->Plane_MouseExit();
  EXPECT_EQ(p->CursorName(), QStringLiteral("arrow"));
  EXPECT_TRUE(p->FixedTextCursorCoordinates->text().isEmpty());
}

TEST_F(ToolsTest, ContextualClickWhileMagnifiedOnlyUnzooms) {
  Window2* p = OpenFixture();
  ASSERT_NE(p, nullptr);
  Choose("ToolsGainPoints");
  int mains = 0;
  w2::Steps().main = [&] { ++mains; };
  Globals::magnified = true;
  Globals::currentboundaryleft = -10;
  Blank(p);
  Paint(p, 200, 150, QColor(255, 0, 0));
  // While magnified, a contextual press runs main once to un-zoom. It copies currentboundaryleft
  // of -10 into the left bound and places no point, but it still records the pixel that was
  // clicked.
  QTest::mouseClick(p->Plane, Qt::RightButton, {}, QPoint(200, 150));
  Pump();
  EXPECT_EQ(mains, 1);
  EXPECT_FALSE(Globals::magnified);
  EXPECT_EQ(Globals::inp(21, 0), -10);
  EXPECT_EQ(Globals::pointscounter, 0);  // no point placed
  EXPECT_EQ(Globals::clickedX, 200);
  EXPECT_EQ(Globals::clickedY, 150);
  // Not magnified: a contextual press saves the bounds and places a point.
  QTest::mouseClick(p->Plane, Qt::RightButton, {}, QPoint(200, 150));
  Pump();
  EXPECT_EQ(Globals::pointscounter, 1);
  EXPECT_EQ(Globals::currentboundaryleft, Globals::inp(21, 0));
}
