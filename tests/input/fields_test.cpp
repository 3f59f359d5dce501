// Typing into the input window: filters, limits, rows, panel frames, the
// live boundary and delay checks, plane buttons, sounds and focus colours.
#include <QClipboard>
#include <QMimeData>
#include <cmath>
#include <string>

#include "InputFixture.h"

namespace {

// Expected alert text, compared both with the recorded alert's message and with Globals::dlog
// after a delay that is too large.
const QString kTooMany = QStringLiteral("Too many loci.");

}  // namespace

// Five poles and one zero are set first, so the Pr[3], Pr[4] and Zi[1] rows typed into below
// belong to a used row.
TEST_F(InputTest, TypedKeysObeyEachFieldsCharacterSetAndLimit) {
  Window1& w = Open();
  w.NumPoles->setText(QStringLiteral("5"));
  w.NumZeros->setText(QStringLiteral("1"));
  Pump();

  struct Case {
    const char* what;
    InputField* field;
    QString keys;
    QString expected;
  };
  // The cases run in order and share field state. NumZeros holds "12" after the first case, so the
  // later "9" shows the two-character limit. NumPoles still holds "5", so typing "1" makes "51",
  // which is above 20 and is replaced with "20". The delay starts as "0", so "1.5" gives "01.5".
  // "-12.345" is the boundary's seven characters, and "123456789012" is the part field's twelve.
  const Case cases[] = {
      {"count refuses sign, point, letter", w.NumZeros, QStringLiteral(".+-a2"), QStringLiteral("12")},
      {"part field keeps signs anywhere", w.Pr[3], QStringLiteral("1-2+"), QStringLiteral("1-2+")},
      {"part field refuses e, E, comma, blank", w.Pr[4], QStringLiteral("1e2E3, 4"), QStringLiteral("1234")},
      {"part field stops at 12", w.Pr[1], QStringLiteral("1234567890123"), QStringLiteral("123456789012")},
      {"imaginary part takes -1.5", w.Zi[1], QStringLiteral("-1.5"), QStringLiteral("-1.5")},
      {"boundary takes minus and stops at 7", w.BoundaryLeft, QStringLiteral("-12.34567"), QStringLiteral("-12.345")},
      {"boundary refuses letters", w.BoundaryTop, QStringLiteral("1x0"), QStringLiteral("10")},
      {"delay takes a point in the s-plane", w.DelayTime, QStringLiteral("1.5"), QStringLiteral("01.5")},
      {"count stops at 2", w.NumZeros, QStringLiteral("9"), QStringLiteral("12")},
      {"typed 51 becomes 20", w.NumPoles, QStringLiteral("1"), QStringLiteral("20")},
  };
  for (const Case& c : cases) {
    Type(c.field, c.keys);
    // Each case's label is printed on failure, so a broken filter can be found without a debugger.
    EXPECT_EQ(c.field->text(), c.expected) << c.what;
  }

  // In the z-plane the delay refuses the point.
  Click(w.ButtonPlaneZ);
  // The z-plane button writes "0" into the delay, so "2.5" without its point becomes "025".
  Type(w.DelayTime, QStringLiteral("2.5"));
  EXPECT_EQ(w.DelayTime->text(), QStringLiteral("025"));
}

TEST_F(InputTest, EditingKeysPassEveryFilter) {
  // Two poles make the Pr[1] and Pi[2] rows used. Each field gets "12" with the cursor at the end:
  // Backspace must remove the "2", then Home and Delete must remove the "1".
  Window1& w = Open();
  w.NumPoles->setText(QStringLiteral("2"));
  Pump();
  for (InputField* f : {w.NumPoles, w.Pr[1], w.Pi[2], w.BoundaryRight, w.DelayTime}) {
    f->setText(QStringLiteral("12"));
    f->setFocus();
    f->end(false);
    QTest::keyClick(f, Qt::Key_Backspace);
    EXPECT_EQ(f->text(), QStringLiteral("1"));
    f->home(false);
    QTest::keyClick(f, Qt::Key_Delete);
    EXPECT_TRUE(f->text().isEmpty());
  }
  // The filters themselves let control characters through.
  for (const char* k : {"\t", "\r", "\b", "\x7f", "\x1b"}) {
    EXPECT_FALSE(w.NumPoles_KeyDown(QString::fromLatin1(k)));
    EXPECT_FALSE(w.Pr_KeyDown(1, QString::fromLatin1(k)));
    EXPECT_FALSE(w.BoundaryTop_KeyDown(QString::fromLatin1(k)));
    EXPECT_FALSE(w.DelayTime_KeyDown(QString::fromLatin1(k)));
  }
}

// Texts longer than the typing limits and containing "e" are kept whole when set by code. The
// character set and the limit apply only to keys, paste and drop.
TEST_F(InputTest, TextSetByCodeIsNeverCut) {
  Window1& w = Open();
  w.Pr[1]->setText(QStringLiteral("-0.30000000000000004"));
  w.BoundaryLeft->setText(QStringLiteral("-1.234567e-05"));
  w.DelayTime->setText(QStringLiteral("0.1234"));
  EXPECT_EQ(w.Pr[1]->text(), QStringLiteral("-0.30000000000000004"));
  EXPECT_EQ(w.BoundaryLeft->text(), QStringLiteral("-1.234567e-05"));
  EXPECT_EQ(w.DelayTime->text(), QStringLiteral("0.1234"));
  // Typing into such a field adds nothing, but deleting works.
  Type(w.BoundaryLeft, QStringLiteral("9"));
  EXPECT_EQ(w.BoundaryLeft->text(), QStringLiteral("-1.234567e-05"));
  QTest::keyClick(w.BoundaryLeft, Qt::Key_Backspace);
  EXPECT_EQ(w.BoundaryLeft->text(), QStringLiteral("-1.234567e-0"));
}

TEST_F(InputTest, PastedTextKeepsOnlyTheFieldsCharactersWithinTheLimit) {
  Window1& w = Open();
  // Filtering "-1.5e3, 7x" with the boundary's character set drops "e", the comma, the blank and
  // "x", which leaves "-1.537". At six characters it fits the seven-character limit.
  QApplication::clipboard()->setText(QStringLiteral("-1.5e3, 7x"));
  w.BoundaryBottom->setFocus();
  QTest::keyClick(w.BoundaryBottom, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.BoundaryBottom->text(), QStringLiteral("-1.537"));

  // For the count field, "12345" is cut to its two-character limit, "12".
  QApplication::clipboard()->setText(QStringLiteral("12345"));
  w.NumZeros->setFocus();
  QTest::keyClick(w.NumZeros, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.NumZeros->text(), QStringLiteral("12"));

  // Dropped text goes through the same filter.
  w.NumPoles->setText(QStringLiteral("1"));
  Pump();
  QMimeData data;
  data.setText(QStringLiteral("a-2b.5"));
  QDragEnterEvent enter(QPoint(2, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(w.Pi[1], &enter);
  QDropEvent drop(QPointF(2, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(w.Pi[1], &drop);
  EXPECT_EQ(w.Pi[1]->text(), QStringLiteral("-2.5"));
}

TEST_F(InputTest, CountFieldShowsItsRowsAndKeepsHiddenTexts) {
  Window1& w = Open();
  // Typing "25" gives a count above 20, so the text becomes "20" and all twenty pole rows show.
  Type(w.NumPoles, QStringLiteral("25"));
  EXPECT_EQ(w.NumPoles->text(), QStringLiteral("20"));
  for (int k = 1; k <= 20; ++k) EXPECT_TRUE(w.Pr[k]->isVisible()) << k;

  // The zero rows 3 to 5 get texts "-3" to "-5". Lowering the count to 2 hides those rows. Raising
  // it back to 5 must show them with their texts unchanged.
  w.NumZeros->setText(QStringLiteral("5"));
  for (int k = 1; k <= 5; ++k) w.Zr[k]->setText(QString::number(-k));
  w.NumZeros->setText(QStringLiteral("2"));
  EXPECT_TRUE(w.Zi[2]->isVisible());
  for (int k = 3; k <= 5; ++k) EXPECT_FALSE(w.Zr[k]->isVisible()) << k;
  w.NumZeros->setText(QStringLiteral("5"));
  for (int k = 1; k <= 5; ++k) {
    EXPECT_TRUE(w.Zr[k]->isVisible());
    EXPECT_EQ(w.Zr[k]->text(), QString::number(-k));
  }

  struct Case {
    QString count;
    int shown;
  };
  // Only rows whose Pr and Pi are both visible are counted. Empty, negative and non-numeric counts
  // show no rows. "3.7" shows three.
  for (const Case& c : {Case{QString(), 0}, Case{QStringLiteral("3.7"), 3}, Case{QStringLiteral("-2"), 0},
                        Case{QStringLiteral("7"), 7}, Case{QStringLiteral("abc"), 0}}) {
    w.NumPoles->setText(c.count);
    int visible = 0;
    for (int k = 1; k <= 20; ++k) visible += w.Pr[k]->isVisible() && w.Pi[k]->isVisible();
    EXPECT_EQ(visible, c.shown) << c.count.toStdString();
  }
  // A count above 20 set by code is replaced too.
  w.NumZeros->setText(QStringLiteral("300"));
  EXPECT_EQ(w.NumZeros->text(), QStringLiteral("20"));
}

TEST_F(InputTest, PanelPaintsLightAndDarkFramesAndTheDivider) {
  Window1& w = Open();
  // With no count set, every row frame is drawn light grey (200). The border is black, the
  // background cream, and a grey divider runs down x 194 and ends at y 427.
  QImage pic = Picture(w);
  EXPECT_EQ(pic.pixel(17, 64), Rgb(200, 200, 200));   // Pr(1) frame, no count
  EXPECT_EQ(pic.pixel(85, 27), Rgb(0, 0, 0));         // NumPoles frame
  EXPECT_EQ(pic.pixel(281, 42), Rgb(0, 0, 0));        // NumZeros frame, bottom-left
  EXPECT_EQ(pic.pixel(5, 4), Rgb(0, 0, 0));           // panel border
  EXPECT_EQ(pic.pixel(386, 447), Rgb(0, 0, 0));
  EXPECT_EQ(pic.pixel(10, 440), Rgb(255, 255, 242));  // panel background
  EXPECT_EQ(pic.pixel(194, 64), Rgb(200, 200, 200));  // divider
  EXPECT_EQ(pic.pixel(194, 427), Rgb(200, 200, 200));
  EXPECT_EQ(pic.pixel(194, 428), Rgb(255, 255, 242));
  EXPECT_EQ(pic.pixel(371, 421), Rgb(200, 200, 200));  // Zi(20) frame, bottom-right
  EXPECT_EQ(pic.pixel(372, 421), Rgb(255, 255, 242));

  // Three poles darken the frames of pole rows 1 to 3 to 100 grey. Row 4 and the zero column keep
  // the light frame.
  w.NumPoles->setText(QStringLiteral("3"));
  pic = Picture(w);
  EXPECT_EQ(pic.pixel(17, 64), Rgb(100, 100, 100));   // Pr(1)
  EXPECT_EQ(pic.pixel(174, 115), Rgb(100, 100, 100)); // Pi(3), bottom-right
  EXPECT_EQ(pic.pixel(17, 118), Rgb(200, 200, 200));  // Pr(4) stays light
  EXPECT_EQ(pic.pixel(214, 64), Rgb(200, 200, 200));  // zeros untouched

  w.NumPoles->setText(QStringLiteral("20"));
  w.NumZeros->setText(QStringLiteral("20"));
  pic = Picture(w);
  for (int k = 1; k <= 20; ++k) {
    // Rows are 18 pixels apart, so row 20 lies at y 406. All four columns must be dark when both
    // counts are 20.
    const int y = 64 + 18 * (k - 1);
    for (int x : {17, 103, 214, 300}) EXPECT_EQ(pic.pixel(x, y), Rgb(100, 100, 100)) << x << "," << y;
  }
}

TEST_F(InputTest, BoundaryMessageFollowsThePairEditedLast) {
  Window1& w = Open();
  auto messageRed = [&] { return BoundaryMessageRed(w); };
  EXPECT_FALSE(messageRed());

  // Left 2 and right 2 is not in increasing order, so the message shows in red.
  Type(w.BoundaryLeft, QStringLiteral("2"));
  Type(w.BoundaryRight, QStringLiteral("2"));
  EXPECT_TRUE(w.BoundaryErrorShown());
  EXPECT_TRUE(messageRed());

  // Right -3: emptying the left field shows the message (0 >= -3).
  w.BoundaryRight->setText(QStringLiteral("-3"));
  w.BoundaryLeft->setText(QStringLiteral("5"));
  w.BoundaryLeft->setText(QString());
  EXPECT_TRUE(w.BoundaryErrorShown());

  // With the left field empty, typing -3 into the right field shows none.
  w.BoundaryRight->setText(QString());
  EXPECT_FALSE(w.BoundaryErrorShown());
  Type(w.BoundaryRight, QStringLiteral("-3"));
  EXPECT_FALSE(w.BoundaryErrorShown());
  EXPECT_FALSE(messageRed());

  // Left empty, right 5: none.
  w.BoundaryRight->setText(QStringLiteral("5"));
  EXPECT_FALSE(w.BoundaryErrorShown());

  // Bottom 3 / top 1 shows it; then a left/right change in order removes it.
  w.BoundaryBottom->setText(QStringLiteral("3"));
  Type(w.BoundaryTop, QStringLiteral("1"));
  EXPECT_TRUE(w.BoundaryErrorShown());
  EXPECT_TRUE(messageRed());
  w.BoundaryLeft->setText(QStringLiteral("1"));
  EXPECT_FALSE(w.BoundaryErrorShown());
  EXPECT_FALSE(messageRed());
  // The drawing colour is left black.
  EXPECT_EQ(w.Graphics().ForeColor, QColor(0, 0, 0));
}

TEST_F(InputTest, BoundaryMessageWarnsOfASpanBeyondTheLargestNumber) {
  // The largest Double is about 1.797e308: -1e308 to 1e308 spans more.
  // Such bounds come from a loaded input set (the keys take no "e"); text
  // set in a field is checked as typed text is.
  struct Case {
    const char* lower;
    const char* upper;
    bool shown;
  } cases[] = {
      {"-1e308", "1e308", true},   {"-8e307", "8e307", false}, {"-1e308", "7e307", false},
      {"-1e999", "0", true},       {"0", "1e999", true},       {"1e308", "1e308", true},
      {"-1e308", "-1e308", true},  {"-5", "5", false},
  };
  Window1& w = Open();
  // The same table runs for the left/right pair and then for the bottom/top pair.
  for (bool horizontal : {true, false}) {
    InputField* lower = horizontal ? w.BoundaryLeft : w.BoundaryBottom;
    InputField* upper = horizontal ? w.BoundaryRight : w.BoundaryTop;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(horizontal ? "left/right " : "bottom/top ") + c.lower + " " + c.upper);
      // Both fields are cleared first, so values left from the previous case do not decide the
      // result. Setting the upper bound last makes the final check run on the full pair.
      lower->setText(QString());
      upper->setText(QString());
      lower->setText(QString::fromLatin1(c.lower));
      upper->setText(QString::fromLatin1(c.upper));
      EXPECT_EQ(w.BoundaryErrorShown(), c.shown);
      EXPECT_EQ(BoundaryMessageRed(w), c.shown);
    }
  }
}

TEST_F(InputTest, DelayCheckWarnsWhenTheDelayExceedsThePlottedHeight) {
  Window1& w = Open();
  // C / 20 with C the double below 314.16: 15.707999999999998.
  EXPECT_EQ(input::DelayLimit(10, -10), 314.15999999999997 / 20.0);
  EXPECT_LT(input::DelayLimit(10, -10), 15.708);
  EXPECT_LT(input::DelayLimit(2, -2), 78.54);
  EXPECT_TRUE(std::isinf(input::DelayLimit(3, 3)));
  EXPECT_TRUE(std::isinf(input::DelayLimit(-0.0, 0.0)));

  w.BoundaryTop->setText(QStringLiteral("10"));
  w.BoundaryBottom->setText(QStringLiteral("-10"));
  struct Case {
    QString delay;
    bool warns;
  };
  // With the limit just under 15.708, "15.7" and "15" pass and "15.71" and "16" warn. Each alert
  // list is cleared first, so it counts only the current text.
  for (const Case& c : {Case{QStringLiteral("15.7"), false}, Case{QStringLiteral("15"), false},
                        Case{QStringLiteral("15.71"), true}, Case{QStringLiteral("16"), true}}) {
    alertRec.shown.clear();
    w.DelayTime->setText(c.delay);
    EXPECT_EQ(alertRec.shown.size(), c.warns ? 1u : 0u) << c.delay.toStdString();
  }
  // Typing 16 warns at the second key only; the field keeps its text.
  w.DelayTime->setText(QString());
  alertRec.shown.clear();
  soundRec.played.clear();
  w.DelayTime->setFocus();
  QTest::keyClick(w.DelayTime, Qt::Key_1);
  EXPECT_TRUE(alertRec.shown.empty());
  QTest::keyClick(w.DelayTime, Qt::Key_6);
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].message, kTooMany);
  EXPECT_EQ(alertRec.shown[0].explanation,
            QStringLiteral("The delay time you specified will result in an excessive number of loci.  "
                           "Please reduce the vertical size of the plane or specify a shorter delay."));
  EXPECT_EQ(alertRec.shown[0].actionCaption, QStringLiteral("OK"));
  EXPECT_EQ(alertRec.shown[0].within, &w);
  ASSERT_FALSE(soundRec.played.empty());
  EXPECT_EQ(soundRec.played.front().id, QStringLiteral("Sound5"));
  EXPECT_LT(soundRec.played.front().seq, alertRec.shown[0].seq);
  EXPECT_EQ(w.DelayTime->text(), QStringLiteral("16"));
  ASSERT_TRUE(Globals::dlog);
  EXPECT_EQ(Globals::dlog->message, kTooMany);

  // Top 2, bottom -2: 78.54 warns, 78.5 does not.
  w.BoundaryTop->setText(QStringLiteral("2"));
  w.BoundaryBottom->setText(QStringLiteral("-2"));
  alertRec.shown.clear();
  w.DelayTime->setText(QStringLiteral("78.5"));
  EXPECT_TRUE(alertRec.shown.empty());
  w.DelayTime->setText(QStringLiteral("78.54"));
  EXPECT_EQ(alertRec.shown.size(), 1u);

  // No span: no limit, for empty, equal and negative-zero boundaries.
  for (auto [top, bottom] : {std::pair{QString(), QString()}, std::pair{QStringLiteral("4"), QStringLiteral("4")},
                             std::pair{QStringLiteral("-0"), QString()}}) {
    w.BoundaryTop->setText(top);
    w.BoundaryBottom->setText(bottom);
    alertRec.shown.clear();
    w.DelayTime->setText(QStringLiteral("99999"));
    w.DelayTime->setText(QStringLiteral("0"));
    EXPECT_TRUE(alertRec.shown.empty()) << top.toStdString() << "/" << bottom.toStdString();
  }
  // The s-plane button writes "0" with top -0 and bottom empty: still no warning.
  Click(w.ButtonPlaneZ);
  alertRec.shown.clear();
  Click(w.ButtonPlaneS);
  EXPECT_TRUE(alertRec.shown.empty());

  // Top below bottom: even "0" warns.
  w.BoundaryTop->setText(QStringLiteral("-5"));
  w.BoundaryBottom->setText(QStringLiteral("5"));
  alertRec.shown.clear();
  w.DelayTime->setText(QStringLiteral("0.0"));
  EXPECT_EQ(alertRec.shown.size(), 1u);

  // The z-plane never warns.
  Click(w.ButtonPlaneZ);
  alertRec.shown.clear();
  w.DelayTime->setText(QStringLiteral("999"));
  EXPECT_TRUE(alertRec.shown.empty());
}

TEST_F(InputTest, PlaneButtonsResetTheDelayAndItsUnits) {
  Window1& w = Open();
  const int rr3Top = 330;
  // Gives a label's top edge in the form's coordinates, which the unit labels' positions are
  // checked against.
  auto top = [&](QLabel* l) { return l->mapTo(w.Form(), QPoint(0, 0)).y(); };
  w.DelayTime->setText(QStringLiteral("2.5"));
  // The z-plane button checks itself, unchecks S, writes "0" into the delay and sets the units to
  // "Sample"/"Periods" at tops 343 and 353. The feedback group keeps Neg checked.
  Click(w.ButtonPlaneZ);
  EXPECT_TRUE(w.ButtonPlaneZ->isChecked());
  EXPECT_FALSE(w.ButtonPlaneS->isChecked());
  EXPECT_EQ(w.DelayTime->text(), QStringLiteral("0"));
  EXPECT_EQ(w.FixedTextDelayUnits1->text(), QStringLiteral("Sample"));
  EXPECT_EQ(w.FixedTextDelayUnits2->text(), QStringLiteral("Periods"));
  EXPECT_EQ(top(w.FixedTextDelayUnits1), 343);
  EXPECT_EQ(top(w.FixedTextDelayUnits2), 353);
  EXPECT_TRUE(w.ButtonFeedbackNeg->isChecked());  // the other group is untouched

  w.DelayTime->setText(QStringLiteral("3"));
  // The s-plane button also writes "0". It sets the units to "Seconds" with an empty second label,
  // placed at tops 346 and 356.
  Click(w.ButtonPlaneS);
  EXPECT_EQ(w.DelayTime->text(), QStringLiteral("0"));
  EXPECT_EQ(w.FixedTextDelayUnits1->text(), QStringLiteral("Seconds"));
  EXPECT_TRUE(w.FixedTextDelayUnits2->text().isEmpty());
  EXPECT_EQ(top(w.FixedTextDelayUnits1), 346);
  EXPECT_EQ(top(w.FixedTextDelayUnits2), 356);
  (void)rr3Top;

  // Every mouse-down on a radio button plays Sound3, also on the selected
  // one; the feedback buttons change nothing else.
  soundRec.played.clear();
  w.DelayTime->setText(QStringLiteral("1.5"));
  Click(w.ButtonPlaneS);
  Click(w.ButtonFeedbackPos);
  Click(w.ButtonFeedbackPos);
  Click(w.ButtonFeedbackNeg);
  PressPolyButton(w);
  PressPolyButton(w);
  EXPECT_EQ(SoundCount(QStringLiteral("Sound3")), 6);
  EXPECT_EQ(static_cast<int>(soundRec.played.size()), 6);
  EXPECT_TRUE(w.ButtonFeedbackNeg->isChecked());
  EXPECT_TRUE(w.ButtonPlaneS->isChecked());
  EXPECT_EQ(w.DelayTime->text(), QStringLiteral("1.5"));
  EXPECT_TRUE(w.PolyButton->isChecked());
}

TEST_F(InputTest, FocusedFieldIsTinted) {
  Window1& w = Open();
  // Five poles make row 4 used. Focus moves from Pr[2] to Pi[4] by mouse. The rows are 18 pixels
  // apart, so row 4's field is sampled at y 65 + 54 + 2.
  w.NumPoles->setText(QStringLiteral("5"));
  Pump();
  w.Pr[2]->setFocus();
  QTest::mouseClick(w.Pi[4], Qt::LeftButton, {}, QPoint(30, 7));
  EXPECT_EQ(w.focusWidget(), w.Pi[4]);
  QImage pic = Picture(w);
  // The focused field is tinted (181,213,255). The field that lost focus turns (249,249,239),
  // which differs from the untouched (249,249,234).
  EXPECT_EQ(pic.pixel(104 + 60, 65 + 18 * 3 + 2), Rgb(181, 213, 255));
  EXPECT_EQ(pic.pixel(18 + 60, 65 + 18 + 2), Rgb(249, 249, 239));

  // Tab does the same, also into the boundaries and the delay.
  w.BoundaryTop->setFocus();
  // Tab from the top boundary lands on the delay, and the same focus colours apply to these
  // fields.
  QTest::keyClick(w.BoundaryTop, Qt::Key_Tab);
  EXPECT_EQ(w.focusWidget(), w.DelayTime);
  EXPECT_EQ(w.DelayTime->BackColor(), QColor(181, 213, 255));
  EXPECT_EQ(w.BoundaryTop->BackColor(), QColor(249, 249, 239));
  EXPECT_EQ(w.BoundaryLeft->BackColor(), QColor(249, 249, 234));  // never had the focus
}

TEST_F(InputTest, ReturnInAFieldPressesStart) {
  Window1& w = Open();
  w.BoundaryLeft->setFocus();
  alertRec.shown.clear();
  // Return starts the calculation. With no boundaries filled in, that yields the boundaries alert.
  // Enter does the same, adding one alert per press.
  QTest::keyClick(w.BoundaryLeft, Qt::Key_Return);
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].message, QStringLiteral("You have not specified all the boundaries."));
  QTest::keyClick(w.BoundaryLeft, Qt::Key_Enter);
  EXPECT_EQ(alertRec.shown.size(), 2u);
  // With no field focused the window takes Return itself.
  w.BoundaryLeft->clearFocus();
  ASSERT_EQ(w.focusWidget(), nullptr);
  QTest::keyClick(&w, Qt::Key_Return);
  Pump();
  EXPECT_EQ(alertRec.shown.size(), 3u);
}

TEST_F(InputTest, PolyButtonShowsThePolynomialWindowOverTheInputWindow) {
  Window1& w = Open();
  soundRec.played.clear();
  // One click plays one Sound3 and leaves the button checked. The polynomial window then exists as
  // a window-modal child of the input window.
  Click(w.PolyButton);
  Pump();
  EXPECT_EQ(SoundCount(QStringLiteral("Sound3")), 1);
  EXPECT_TRUE(w.PolyButton->isChecked());
  Window4* poly = Window4::existing();
  ASSERT_NE(poly, nullptr);
  EXPECT_TRUE(poly->isVisible());
  EXPECT_EQ(poly->parentWidget(), &w);
  EXPECT_EQ(poly->windowModality(), Qt::WindowModal);
  // Closing the polynomial window does not uncheck the button.
  poly->Close();
  Pump();
  // Only the program turns the button off again.
  EXPECT_TRUE(w.PolyButton->isChecked());
}
