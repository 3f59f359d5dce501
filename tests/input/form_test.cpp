// The input window's form: controls, positions, initial state, focus order.
#include <QLineEdit>
#include <QTimer>

#include "InputFixture.h"

namespace {

// Maps the control's top-left corner into the form's coordinates, so that controls nested on
// Canvas1, Miniplane or a rectangle are checked at their place on the form and not within their
// parent.
QRect WindowRect(Window1& w, QWidget* c) { return QRect(c->mapTo(w.Form(), QPoint(0, 0)), c->size()); }

}  // namespace

// Both the count the window reports and the length of its control list must be 120, and the form
// is fixed at 600 by 456 with resizing off.
TEST_F(InputTest, FormHas120ControlsAtTheirPlaces) {
  Window1& w = Open();
  EXPECT_EQ(w.ControlCount(), 120);
  EXPECT_EQ(w.Controls().size(), 120);
  EXPECT_EQ(w.Width(), 600);
  EXPECT_EQ(w.Height(), 456);
  EXPECT_FALSE(w.Resizable());
  EXPECT_EQ(w.Title(), QStringLiteral("Root Locus Inputs"));

  struct Row {
    const char* name;
    QWidget* control;
    QRect rect;
  };
  // Each row pairs a control with its expected rectangle as x, y, width and height in form
  // coordinates; the sample covers the first and last pole rows and one zero row.
  const Row rows[] = {
      {"Canvas1", w.Canvas1, {5, 4, 382, 444}},
      {"NumPoles", w.NumPoles, {86, 28, 20, 14}},
      {"NumZeros", w.NumZeros, {282, 28, 20, 14}},
      {"PolyButton", w.PolyButton, {185, 36, 20, 20}},
      {"Pr(1)", w.Pr[1], {18, 65, 70, 14}},
      {"Pi(1)", w.Pi[1], {104, 65, 70, 14}},
      {"Pr(20)", w.Pr[20], {18, 407, 70, 14}},
      {"Zr(7)", w.Zr[7], {215, 173, 70, 14}},
      {"Zi(1)", w.Zi[1], {301, 65, 70, 14}},
      {"StaticText1", w.StaticText1, {102, 429, 181, 14}},
      {"Miniplane", w.Miniplane, {399, 25, 187, 132}},
      {"BoundaryTop", w.BoundaryTop, {468, 29, 49, 14}},
      {"BoundaryLeft", w.BoundaryLeft, {403, 85, 49, 14}},
      {"BoundaryRight", w.BoundaryRight, {535, 85, 49, 14}},
      {"BoundaryBottom", w.BoundaryBottom, {468, 142, 49, 14}},
      {"Rectangle1", w.Rectangle1, {414, 173, 160, 220}},
      {"ButtonPlaneZ", w.ButtonPlaneZ, {504, 199, 20, 20}},
      {"ButtonFeedbackPos", w.ButtonFeedbackPos, {504, 268, 20, 20}},
      {"FixedTextMinus", w.FixedTextMinus, {505, 284, 20, 20}},
      {"DelayTime", w.DelayTime, {453, 346, 37, 16}},
      {"FixedTextDelayUnits2", w.FixedTextDelayUnits2, {496, 356, 41, 15}},
      {"ButtonStart", w.ButtonStart, {504, 415, 64, 21}},
      {"ButtonClear", w.ButtonClear, {420, 415, 64, 21}},
      {"FixedTextSolver", w.FixedTextSolver, {161, 21, 70, 14}},
  };
  // Streaming the name makes a failed comparison say which control is misplaced.
  for (const Row& r : rows) EXPECT_EQ(WindowRect(w, r.control), r.rect) << r.name;

  // Control arrays have elements 1..20 only.
  EXPECT_THROW((void)w.Pr[0], std::out_of_range);
  // Both ends of the range are checked, on two different arrays: Pr below it and Zi above it.
  EXPECT_THROW((void)w.Zi[21], std::out_of_range);

  // Nesting: controls lie on their parents.
  EXPECT_EQ(w.Pr[3]->parentWidget(), w.Canvas1);
  EXPECT_EQ(w.BoundaryTop->parentWidget(), w.Miniplane);
  EXPECT_EQ(w.ButtonPlaneS->parentWidget(), w.RoundRectangle1);
  EXPECT_EQ(w.DelayTime->parentWidget(), w.RoundRectangle3);
  EXPECT_EQ(w.FixedTextFeedback->parentWidget(), w.Rectangle1);

  // Creation order: Canvas1 first, Pr(1) 8th, Zi(20) 91st, Timer1 93rd, FixedTextSolver last.
  EXPECT_EQ(w.Controls().at(0), w.Canvas1);
  // Indexes are zero-based, so Pr(1) at index 7 means seven controls are created before the first
  // pole field, and FixedTextSolver at 119 is the last of the 120.
  EXPECT_EQ(w.Controls().at(7), w.Pr[1]);
  EXPECT_EQ(w.Controls().at(90), w.Zi[20]);
  EXPECT_EQ(w.Controls().at(92), w.Timer1);
  EXPECT_EQ(w.Controls().at(114), w.DelayTime);
  EXPECT_EQ(w.Controls().at(119), w.FixedTextSolver);
  // Timer1 is already running at creation, with a 10 millisecond interval.
  EXPECT_EQ(w.Timer1->interval(), 10);
  EXPECT_TRUE(w.Timer1->isActive());

  // Colours at creation.
  EXPECT_EQ(w.BoundaryTop->BackColor(), QColor(249, 249, 234));
  // Boundary fields and the other edit fields start with slightly different backgrounds: 234
  // against 239 in the blue channel.
  EXPECT_EQ(w.NumZeros->BackColor(), QColor(249, 249, 239));
  EXPECT_EQ(w.Pr[5]->BackColor(), QColor(249, 249, 239));
  EXPECT_EQ(w.StaticText1->palette().color(QPalette::WindowText), QColor(255, 0, 0));

  // Only edit fields take the focus.
  for (QWidget* c : {static_cast<QWidget*>(w.PolyButton), static_cast<QWidget*>(w.ButtonPlaneS),
                     static_cast<QWidget*>(w.ButtonFeedbackNeg), static_cast<QWidget*>(w.ButtonStart),
                     static_cast<QWidget*>(w.ButtonClear), static_cast<QWidget*>(w.Canvas1),
                     static_cast<QWidget*>(w.Miniplane), static_cast<QWidget*>(w.FixedTextPlane)})
    EXPECT_EQ(c->focusPolicy(), Qt::NoFocus);
}

TEST_F(InputTest, FreshFormIsEmpty) {
  Window1& w = Open();
  // Opening the input window sets activewindow to 1; the plot window sets it to 2.
  EXPECT_EQ(Globals::activewindow, 1);
  EXPECT_TRUE(w.NumPoles->text().isEmpty());
  EXPECT_TRUE(w.NumZeros->text().isEmpty());
  for (InputField* f : {w.BoundaryLeft, w.BoundaryRight, w.BoundaryBottom, w.BoundaryTop})
    EXPECT_TRUE(f->text().isEmpty());
  // The delay field is the only one that starts with text, "0", so an untouched form carries no
  // delay.
  EXPECT_EQ(w.DelayTime->text(), QStringLiteral("0"));
  // With both counts empty, no pole or zero row is visible; only the real pole part and the
  // imaginary zero part of each row are checked.
  for (int k = 1; k <= 20; ++k) {
    EXPECT_FALSE(w.Pr[k]->isVisible());
    EXPECT_FALSE(w.Zi[k]->isVisible());
  }
  // The S plane and negative feedback are the default choices.
  EXPECT_TRUE(w.ButtonPlaneS->isChecked());
  EXPECT_FALSE(w.ButtonPlaneZ->isChecked());
  EXPECT_TRUE(w.ButtonFeedbackNeg->isChecked());
  EXPECT_FALSE(w.ButtonFeedbackPos->isChecked());
  EXPECT_FALSE(w.PolyButton->isChecked());
  EXPECT_EQ(w.FixedTextDelayUnits1->text(), QStringLiteral("Seconds"));
  EXPECT_TRUE(w.FixedTextDelayUnits2->text().isEmpty());
  EXPECT_TRUE(w.StaticText1->text().isEmpty());
  EXPECT_FALSE(w.BoundaryErrorShown());
}

TEST_F(InputTest, AccessorKeepsTheOpenWindowAndBuildsAFreshOneAfterClose) {
  Window1& w = Open();
  // The typed text lets the test tell a reused form from a fresh one.
  w.NumPoles->setText(QStringLiteral("3"));
  EXPECT_EQ(&Window1::instance(), &w);
  EXPECT_EQ(Window1::existing(), &w);
  // Setting the flag before Close makes this close behave like the one START performs, which does
  // not request a quit.
  Globals::start_button_pressed = true;
  w.Close();
  EXPECT_EQ(Window1::existing(), nullptr);
  // Pump runs pending events so that the closed window is destroyed before Open builds the next
  // one.
  Pump();
  Window1& again = Open();
  EXPECT_TRUE(again.NumPoles->text().isEmpty());
}

TEST_F(InputTest, TabMovesBetweenVisibleFieldsInCreationOrder) {
  Window1& w = Open();
  w.NumPoles->setText(QStringLiteral("3"));
  // Pump lets the form react to the new count and show rows 1 to 3 before the focus moves.
  Pump();
  w.Pi[3]->setFocus();
  // Rows 4 to 20 are hidden and no zero rows are shown, so Tab from the last visible pole field
  // goes straight to NumZeros.
  QTest::keyClick(w.Pi[3], Qt::Key_Tab);
  EXPECT_EQ(w.focusWidget(), w.NumZeros);
  QTest::keyClick(w.NumZeros, Qt::Key_Tab);
  EXPECT_EQ(w.focusWidget(), w.BoundaryLeft);
  // Shift+Tab retraces the same order backwards.
  QTest::keyClick(w.BoundaryLeft, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(w.focusWidget(), w.NumZeros);

  // Within a row: real part, imaginary part, next row's real part.
  w.Pr[1]->setFocus();
  QTest::keyClick(w.Pr[1], Qt::Key_Tab);
  EXPECT_EQ(w.focusWidget(), w.Pi[1]);
  QTest::keyClick(w.Pi[1], Qt::Key_Tab);
  EXPECT_EQ(w.focusWidget(), w.Pr[2]);

  // The last field wraps to the first.
  w.DelayTime->setFocus();
  // DelayTime is the last field that takes the focus.
  QTest::keyClick(w.DelayTime, Qt::Key_Tab);
  EXPECT_EQ(w.focusWidget(), w.NumPoles);
}

TEST_F(InputTest, ClickOnAButtonLeavesTheFocusWhereItWas) {
  Window1& w = Open();
  w.BoundaryBottom->setFocus();
  // Buttons have no focus policy, so clicking them leaves the focus in the edit field.
  Click(w.ButtonPlaneZ);
  Click(w.ButtonFeedbackPos);
  EXPECT_EQ(w.focusWidget(), w.BoundaryBottom);
}

TEST_F(InputTest, CentringAsAPureFunctionAndOnTheScreen) {
  // The position is half the leftover space on each axis: (1024-600)/2 = 212 and (768-456)/2 =
  // 156.
  EXPECT_EQ(input::CentredPosition(QSize(1024, 768), QSize(600, 456)), QPoint(212, 156));
  EXPECT_EQ(input::CentredPosition(QSize(800, 600), QSize(600, 456)), QPoint(100, 72));
  // Odd leftovers round down: (801-600)/2 = 100.5 gives 100 and (601-456)/2 = 72.5 gives 72, the
  // same as for 800 by 600.
  EXPECT_EQ(input::CentredPosition(QSize(801, 601), QSize(600, 456)), QPoint(100, 72));
  // On the offscreen screen (800 x 600): the form lands exactly there,
  // whatever frame the window system adds.
  Window1& w = Open();
  EXPECT_EQ(w.Left(), 100);
  EXPECT_EQ(w.Top(), 72);
}
