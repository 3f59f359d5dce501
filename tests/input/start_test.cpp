// START, the refill when the input window opens again, activation, menu
// enabling and closing.
#include <QPointer>
#include <array>
#include <cmath>
#include <cstring>

#include "InputFixture.h"
#include "platform/NumberText.h"
#include "plot/Window2.h"

namespace {

// A snapshot of both input records, compared byte for byte.
struct Records {
  // Each record holds 22 rows of 4 doubles, with row i, column j at index i*4+j; the tests below
  // read counts in row 0, pole real and imaginary parts in columns 0 and 1 of rows from 1, and the
  // four bounds in row 21.
  std::array<double, 22 * 4> inp{}, inpo{};
  static Records Take() {
    Records r;
    for (int i = 0; i <= 21; ++i)
      for (int j = 0; j <= 3; ++j) {
        r.inp[static_cast<size_t>(i * 4 + j)] = Globals::inp(i, j);
        r.inpo[static_cast<size_t>(i * 4 + j)] = Globals::inpo(i, j);
      }
    return r;
  }
  bool operator==(const Records& o) const {
    // memcmp compares bit patterns, so 0.0 and -0.0 count as different and two identical NaNs
    // count as equal; a refusal must leave every bit as it was.
    return std::memcmp(inp.data(), o.inp.data(), sizeof(double) * inp.size()) == 0 &&
           std::memcmp(inpo.data(), o.inpo.data(), sizeof(double) * inpo.size()) == 0;
  }
};

// Fills the four boundary fields in left, right, bottom, top order, the same order that row 21 of
// the records uses.
void Bounds(Window1& w, const QString& l, const QString& r, const QString& b, const QString& t) {
  w.BoundaryLeft->setText(l);
  w.BoundaryRight->setText(r);
  w.BoundaryBottom->setText(b);
  w.BoundaryTop->setText(t);
}

// Sets the pole count to the number of rows given and fills Pr and Pi from index 1; fields above
// that count keep whatever text they had.
void Poles(Window1& w, const std::vector<std::pair<QString, QString>>& rows) {
  w.NumPoles->setText(QString::number(rows.size()));
  for (size_t k = 0; k < rows.size(); ++k) {
    w.Pr[static_cast<int>(k) + 1]->setText(rows[k].first);
    w.Pi[static_cast<int>(k) + 1]->setText(rows[k].second);
  }
}

}  // namespace

// Adds helpers for pressing START and for the round trip through the plot window; a test that
// leaves windows open relies on TearDown to close them without requesting a quit.
class StartTest : public InputTest {
 protected:
  /// Presses START with the mouse. A closed window stays readable until
  /// the next Pump().
  void Start(Window1& w) { QTest::mouseClick(w.ButtonStart, Qt::LeftButton); }
  /// Closes the plot window that START opened; its closing shows the input
  /// window again.
  Window1& ReturnFromPlot() {
    // Pump first, so that the plot window opened by START exists before it is looked up.
    Pump();
    Window2* plot = Window2::existing();
    EXPECT_NE(plot, nullptr);
    if (plot != nullptr) plot->Close();
    Pump();
    EXPECT_NE(Window1::existing(), nullptr);
    // Open hands back the input window that the plot window showed again when it closed.
    return Open();
  }
  /// Closes the input window without quitting, so that the next Open()
  /// builds a fresh form.
  void CloseInput() {
    if (Window1* w = Window1::existing()) {
      // The flag makes this close count as one made by START, so no quit is requested.
      Globals::start_button_pressed = true;
      w->Close();
    }
    Pump();
    // Resets the global scalars before the next case builds a fresh form.
    Globals::ResetScalars();
  }
  void TearDown() override {
    // Closing the plot window shows the input window again, so that window is closed as well; both
    // closes run with the flag set.
    if (Window2* plot = Window2::existing()) {
      Globals::start_button_pressed = true;
      plot->Close();
      if (Window1* w = Window1::existing()) w->Close();
    }
    InputTest::TearDown();
  }
};

TEST_F(StartTest, RefusalsLeaveFormAndRecordsAsTheyWere) {
  const QString refusal2 =
      QStringLiteral("Right boundary must be greater than left boundary.             "
                     "Top boundary must be greater than bottom boundary.");
  struct Case {
    const char* what;
    std::array<const char*, 4> bounds;  // left, right, bottom, top
    const char* delay;
    QString message;
    QString explanation;
  };
  const Case cases[] = {
      {"all empty", {"", "", "", ""}, "0", QStringLiteral("You have not specified all the boundaries."), QString()},
      {"top empty", {"-5", "5", "-5", ""}, "0", QStringLiteral("You have not specified all the boundaries."), QString()},
      {"1 and 1.0", {"1", "1.0", "-5", "5"}, "0", QStringLiteral("The specified boundaries do not make sense."), refusal2},
      {"lone minus reads 0", {"-", "-3", "-5", "5"}, "0", QStringLiteral("The specified boundaries do not make sense."), refusal2},
      // In order, but the width or height is more than any number: the
      // message alone, as the plot window gives it.
      {"width beyond the largest number", {"-1e308", "1e308", "-5", "5"}, "0", QStringLiteral("The specified boundaries do not make sense."), QString()},
      {"height beyond the largest number", {"-5", "5", "-1e308", "1e308"}, "0", QStringLiteral("The specified boundaries do not make sense."), QString()},
      {"infinite left edge", {"-1e999", "5", "-5", "5"}, "0", QStringLiteral("The specified boundaries do not make sense."), QString()},
      {"infinite top edge", {"-5", "5", "-5", "1e999"}, "0", QStringLiteral("The specified boundaries do not make sense."), QString()},
      // Out of order as well: the order is what the user hears about.
      {"height too large and width reversed", {"1e308", "-1e308", "-1e308", "1e308"}, "0", QStringLiteral("The specified boundaries do not make sense."), refusal2},
      {"delay too long", {"-5", "5", "-10", "10"}, "15.71", QStringLiteral("Too many loci."),
       QStringLiteral("The delay time you specified will result in an excessive number of loci.  "
                      "Please reduce the vertical size of the plane or specify a shorter delay.")},
  };
  for (const Case& c : cases) {
    Window1& w = Open();
    Poles(w, {{"-1", "0"}});
    Bounds(w, c.bounds[0], c.bounds[1], c.bounds[2], c.bounds[3]);
    w.DelayTime->setText(QString::fromLatin1(c.delay));
    Pump();
    // Gives column 1 of every row a non-zero value, so that a refusal which overwrote the records
    // would show up in the comparison.
    for (int i = 0; i <= 21; ++i) Globals::inp(i, 1) = 7.5 + i;  // something to keep
    const Records before = Records::Take();
    alertRec.shown.clear();
    soundRec.played.clear();
    Start(w);
    // Exactly one alert must appear, inside this window, and exactly one Sound5 must play before
    // it, as its lower seq shows.
    ASSERT_EQ(alertRec.shown.size(), 1u) << c.what;
    EXPECT_EQ(alertRec.shown[0].message, c.message) << c.what;
    EXPECT_EQ(alertRec.shown[0].explanation, c.explanation) << c.what;
    EXPECT_EQ(alertRec.shown[0].actionCaption, QStringLiteral("OK"));
    EXPECT_EQ(alertRec.shown[0].withinAtCall, &w);
    ASSERT_EQ(soundRec.played.size(), 1u);
    EXPECT_EQ(soundRec.played[0].id, QStringLiteral("Sound5"));
    EXPECT_LT(soundRec.played[0].seq, alertRec.shown[0].seq);
    // Nothing else changes either: the window stays open, START is not flagged and the pole count
    // still reads 1.
    EXPECT_TRUE(Records::Take() == before) << c.what;
    EXPECT_EQ(Window1::existing(), &w) << c.what;
    EXPECT_FALSE(Globals::start_button_pressed);
    EXPECT_EQ(w.NumPoles->text(), QStringLiteral("1"));
    // The dialog record holds the same message as the alert.
    ASSERT_TRUE(Globals::dlog);
    EXPECT_EQ(Globals::dlog->message, c.message);
  }
}

TEST_F(StartTest, TooManyDelayPolesAreRefusedAndTheFormKeepsItsPoles) {
  Window1& w = Open();
  // In the Z plane the delay becomes extra poles: 18 typed poles plus 3 from a delay of 3 makes
  // 21, which is over the limit of 20.
  Click(w.ButtonPlaneZ);
  w.NumPoles->setText(QStringLiteral("18"));
  Bounds(w, "-5", "5", "-5", "5");
  w.DelayTime->setText(QStringLiteral("3"));
  const Records before = Records::Take();
  Start(w);
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].message, QStringLiteral("System cannot be plotted."));
  EXPECT_EQ(alertRec.shown[0].explanation,
            QStringLiteral("The total number of poles (ordinary poles plus time delay poles) must not "
                           "exceed 20.  Please reduce."));
  EXPECT_TRUE(Records::Take() == before);
  EXPECT_EQ(w.NumPoles->text(), QStringLiteral("18"));
  // After the refusal no delay rows are shown: row 19 stays hidden and delaypolesadded stays
  // false, although tau and both pole counts were already set.
  EXPECT_FALSE(w.Pr[19]->isVisible());
  EXPECT_EQ(Globals::tau, 3.0);
  EXPECT_EQ(Globals::numnormalpoles, 18);
  EXPECT_EQ(Globals::numdelaypoles, 3);
  EXPECT_FALSE(Globals::delaypolesadded);

  // A loaded delay far beyond any count saturates and is refused the same way.
  alertRec.shown.clear();
  // 1e10 sample periods is far beyond any pole count; the count saturates rather than overflowing,
  // and the outcome is the same refusal.
  w.DelayTime->setText(QStringLiteral("1e10"));
  Start(w);
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].message, QStringLiteral("System cannot be plotted."));
  EXPECT_EQ(Window1::existing(), &w);
}

TEST_F(StartTest, SPlaneStartWritesBothRecordsAndHandsOver) {
  Window1& w = Open();
  Poles(w, {{"-1", "0"}, {"-2", "3"}, {"-2", "-3"}});
  Bounds(w, "-5", "5", "-5", "5");
  // Sets the three exist flags and a leftover delay pole count, so the test can see START clear
  // them.
  Globals::locus_exist = Globals::transient_exist = Globals::frequency_exist = true;
  Globals::numdelaypoles = 2;
  Start(w);
  EXPECT_TRUE(alertRec.shown.empty());
  // Row 0 holds the pole count 3 and the zero count 0; its column 2 is 1 here and -1 in the
  // Z-plane tests below, and rows 1 to 3 hold the typed poles.
  const double expected[][4] = {{3, 0, 1, -1}, {-1, 0, 0, 0}, {-2, 3, 0, 0}, {-2, -3, 0, 0}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2 + (i == 0 ? 2 : 0); ++j) {
      EXPECT_EQ(Globals::inp(i, j), expected[i][j]) << i << "," << j;
      EXPECT_EQ(Globals::inpo(i, j), expected[i][j]) << i << "," << j;
    }
  const double bounds[] = {-5, 5, -5, 5};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(Globals::inp(21, j), bounds[j]);
    EXPECT_EQ(Globals::inpo(21, j), bounds[j]);
  }
  // With no delay text, tau is 0 and no delay poles remain.
  EXPECT_EQ(Globals::tau, 0.0);
  EXPECT_EQ(Globals::numdelaypoles, 0);
  EXPECT_FALSE(Globals::locus_exist);
  EXPECT_FALSE(Globals::transient_exist);
  EXPECT_FALSE(Globals::frequency_exist);
  EXPECT_EQ(Window1::existing(), nullptr);  // closed ...
  EXPECT_FALSE(plat::QuitRequested());      // ... without quitting
  Window2* plot = Window2::existing();       // and the plot window is shown
  ASSERT_NE(plot, nullptr);
  EXPECT_TRUE(plot->isVisible());
  EXPECT_EQ(plot->Title(), QStringLiteral("S-Plane  Root Locus Plot"));
  EXPECT_FALSE(Globals::start_button_pressed);  // its opening cleared the flag
  EXPECT_EQ(Globals::activewindow, 2);
}

TEST_F(StartTest, DelayAgainstThePlottedHeightIsStrict) {
  struct Case {
    const char* bottom;
    const char* top;
    const char* delay;
    bool refused;
  };
  // Refusal depends on the delay against the plot height: 15.7 with height 20 and 78.5 with height
  // 4 both make 314 and pass, while 78.54 with height 4 makes 314.16 and is refused, as 15.71 with
  // height 20 (314.2) is in the refusal test; an empty delay passes.
  for (const Case& c : {Case{"-10", "10", "15.7", false}, Case{"-2", "2", "78.5", false},
                        Case{"-2", "2", "78.54", true}, Case{"-10", "10", "", false}}) {
    Window1& w = Open();
    Bounds(w, "-1", "1", c.bottom, c.top);
    w.DelayTime->setText(QString::fromLatin1(c.delay));
    alertRec.shown.clear();
    Start(w);
    EXPECT_EQ(alertRec.shown.size(), c.refused ? 1u : 0u) << c.delay;
    // An accepted START closes the input window, and a refused one keeps it open.
    EXPECT_EQ(Window1::existing() == nullptr, !c.refused) << c.delay;
    if (!c.refused) {
      // The accepted delay is stored as the value that plat::Val reads from the text.
      EXPECT_EQ(Globals::tau, plat::Val(QString::fromLatin1(c.delay)));
    }
    Pump();
    // Only an accepted case opened a plot window to return from.
    if (!c.refused) ReturnFromPlot();
    CloseInput();
  }
}

TEST_F(StartTest, ZPlaneDelayBecomesPolesAtTheOrigin) {
  struct Case {
    const char* what;
    int poles;     // typed poles, each (-1, 0.5 k)
    const char* count;
    const char* delay;
    const char* bottom;
    const char* top;
    int total;
  };
  const Case cases[] = {
      {"3 + 2", 3, "3", "2", "-1", "1", 5},
      {"18 + 2 is accepted", 18, "18", "2", "-1", "1", 20},
      {"empty count + 5", 0, "", "5", "-1", "1", 5},
      {"no delay test in z: 3 + 16", 3, "3", "16", "-10", "10", 19},
  };
  // The last case would fail the S-plane check (a delay of 16 against a height of 20) yet passes
  // here, so that check is not made in the Z plane; the 18 + 2 case lands exactly on 20.
  for (const Case& c : cases) {
    Window1& w = Open();
    Click(w.ButtonPlaneZ);
    w.NumPoles->setText(QString::fromLatin1(c.count));
    // Typed poles are (-1, 0.5k), so each row differs and a misplaced row would fail.
    for (int k = 1; k <= c.poles; ++k) {
      w.Pr[k]->setText(QStringLiteral("-1"));
      w.Pi[k]->setText(plat::Str(0.5 * k));
    }
    for (int k = c.poles + 1; k <= 20; ++k) {  // stale texts above the count
      w.Pr[k]->setText(QStringLiteral("9"));
      w.Pi[k]->setText(QStringLiteral("9"));
    }
    Bounds(w, "-1", "1", c.bottom, c.top);
    w.DelayTime->setText(QString::fromLatin1(c.delay));
    alertRec.shown.clear();
    Start(w);
    EXPECT_TRUE(alertRec.shown.empty()) << c.what;
    // The delay poles are written back into the form: the count becomes the total, and rows above
    // the typed ones read "0" as their real part.
    EXPECT_EQ(w.NumPoles->text(), QString::number(c.total)) << c.what;
    for (int k = 1; k <= c.total; ++k) {
      // Rows past the typed ones are the delay poles, at the origin in both records.
      const bool delayPole = k > c.poles;
      EXPECT_EQ(w.Pr[k]->text(), delayPole ? QStringLiteral("0") : QStringLiteral("-1")) << c.what << k;
      for (auto* rec : {&Globals::inp, &Globals::inpo}) {
        EXPECT_EQ((*rec)(k, 0), delayPole ? 0.0 : -1.0) << c.what << k;
        EXPECT_EQ((*rec)(k, 1), delayPole ? 0.0 : 0.5 * k) << c.what << k;
      }
    }
    // Row 0 carries the total, and its column 2 reads -1 in the Z plane.
    EXPECT_EQ(Globals::inp(0, 0), c.total) << c.what;
    EXPECT_EQ(Globals::inpo(0, 0), c.total) << c.what;
    EXPECT_EQ(Globals::inp(0, 2), -1.0);
    EXPECT_EQ(Globals::numnormalpoles, c.poles) << c.what;
    EXPECT_EQ(Globals::numdelaypoles, c.total - c.poles) << c.what;
    EXPECT_TRUE(Globals::delaypolesadded) << c.what;
    ReturnFromPlot();
    CloseInput();
  }
}

TEST_F(StartTest, ZPlaneWithoutDelayAppendsNothing) {
  // A delay pole count left over from a previous START must be cleared when no delay is given.
  Globals::numdelaypoles = 2;  // left by an earlier START
  Window1& w = Open();
  Click(w.ButtonPlaneZ);
  Poles(w, {{"0.5", "0"}});
  Bounds(w, "-1", "1", "-1", "1");
  Start(w);
  // The record holds only the one typed pole.
  EXPECT_EQ(Globals::inp(0, 0), 1.0);
  EXPECT_EQ(Globals::numdelaypoles, 0);
  EXPECT_FALSE(Globals::delaypolesadded);
}

TEST_F(StartTest, NegativeLoadedCountWithDelayStaysInsideTheRows) {
  Window1& w = Open();
  Click(w.ButtonPlaneZ);
  // A negative count is treated as zero typed poles, so the two delay poles go into rows 1 and 2.
  w.NumPoles->setText(QStringLiteral("-3"));
  Bounds(w, "-1", "1", "-1", "1");
  w.DelayTime->setText(QStringLiteral("2"));
  Start(w);  // must not index rows -2 and -1
  EXPECT_TRUE(alertRec.shown.empty());
  EXPECT_EQ(Globals::numnormalpoles, 0);
  EXPECT_EQ(Globals::numdelaypoles, 2);
  EXPECT_EQ(Globals::inp(0, 0), 2.0);
  EXPECT_EQ(Globals::inp(1, 0), 0.0);
  EXPECT_EQ(Globals::inp(2, 1), 0.0);
}

TEST_F(StartTest, RowsAboveTheCountKeepOlderValues) {
  Window1& w = Open();
  Poles(w, {{"-1", "0"}, {"-2", "0"}, {"-3", "0"}, {"-4", "0"}, {"-5", "0"}});
  Bounds(w, "-9", "1", "-1", "1");
  Start(w);
  // After the first START, rows 1 to 5 hold five poles; the second START, with a count of 3,
  // writes only rows 1 to 3.
  Window1& again = ReturnFromPlot();
  again.NumPoles->setText(QStringLiteral("3"));
  again.Pr[1]->setText(QStringLiteral("-7"));
  Start(again);
  EXPECT_EQ(Globals::inp(0, 0), 3.0);
  EXPECT_EQ(Globals::inp(1, 0), -7.0);
  // Rows 4 and 5 keep -4 and -5 in both records, although the count no longer covers them.
  EXPECT_EQ(Globals::inp(4, 0), -4.0);
  EXPECT_EQ(Globals::inp(5, 0), -5.0);
  EXPECT_EQ(Globals::inpo(4, 0), -4.0);
  EXPECT_EQ(Globals::inpo(5, 0), -5.0);
}

TEST_F(StartTest, ZoomedBoundsAreReplacedByTheNewOnes) {
  // Sets up a zoomed state, as the plot window leaves it; START must drop the zoom and take the
  // four new boundaries.
  Globals::magnified = true;
  Globals::currentboundaryleft = -100;
  Window1& w = Open();
  Bounds(w, "-3", "2", "-4", "6");
  Start(w);
  EXPECT_FALSE(Globals::magnified);
  EXPECT_EQ(Globals::currentboundaryleft, -3.0);
  EXPECT_EQ(Globals::currentboundaryright, 2.0);
  EXPECT_EQ(Globals::currentboundarybottom, -4.0);
  EXPECT_EQ(Globals::currentboundarytop, 6.0);
}

TEST_F(StartTest, BoundaryRefillTexts) {
  struct Case {
    double l, r, b, t;
    std::array<const char*, 4> texts;
  };
  const Case cases[] = {
      {-123.456, 5, -5, 5, {"-123.45", "5", "-5", "5"}},        // fraction digits cut
      {-12345678, 5, -5, 5, {"-12345678", "5", "-5", "5"}},     // integer digits kept whole
      {-1000009, 5, -5, 5, {"-1000009", "5", "-5", "5"}},
      {1.2e-06, 5, -5, 5, {"1.2e-06", "5", "-5", "5"}},         // exponent kept whole
      {-1.234e-06, 5, -5, 5, {"-1.234e-06", "5", "-5", "5"}},
      {1e-9, 2e-9, -5, 5, {"1e-09", "2e-09", "-5", "5"}},
      {0.000001234, 0.000001235, -5, 5, {"1.234e-06", "1.235e-06", "-5", "5"}},
  };
  for (const Case& c : cases) {
    // BoundaryTexts builds the four texts written on refill; fraction digits are cut, not rounded,
    // to two, so -123.456 gives -123.45 and not -123.46, while integer digits and exponent forms
    // stay whole.
    const auto t = input::BoundaryTexts(c.l, c.r, c.b, c.t);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(t[static_cast<size_t>(j)], QString::fromLatin1(c.texts[static_cast<size_t>(j)])) << c.l;
    // What is written reads back within 0.1 % and keeps each pair in order.
    EXPECT_NEAR(plat::Val(t[0]), c.l, 0.001 * std::fabs(c.l));
    EXPECT_LT(plat::Val(t[0]), plat::Val(t[1]));
    EXPECT_LT(plat::Val(t[2]), plat::Val(t[3]));
  }
  // A cut that would put a pair out of order writes both in full.
  const auto t = input::BoundaryTexts(1.0000001, 1.0000004, -1, 1);
  EXPECT_LT(plat::Val(t[0]), plat::Val(t[1]));
  EXPECT_EQ(t[0], plat::Str(1.0000001));
}

TEST_F(StartTest, ReopeningRefillsTheFormFromTheRecord) {
  Window1& w = Open();
  const QPointer<Window1> first(&w);
  Poles(w, {{"-1", "0"}, {"-2", "3"}, {"-2", "-3"}});
  w.NumZeros->setText(QStringLiteral("1"));
  w.Zr[1]->setText(QStringLiteral("-4"));
  Bounds(w, "-5", "5", "-6", "6");
  Click(w.ButtonFeedbackPos);
  w.DelayTime->setText(QStringLiteral("0.25"));
  Start(w);
  // Changing the record after START shows that the refill reads row 21 of inp and not the old
  // field text, and that it cuts -123.456 to -123.45.
  Globals::inp(21, 0) = -123.456;  // as a pan in the plot window leaves it
  Window1& again = ReturnFromPlot();
  // A new form: the first window is gone (its address may be handed out again).
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(again.Title(), QStringLiteral("Root Locus Inputs"));
  EXPECT_EQ(Globals::activewindow, 1);
  EXPECT_EQ(again.NumPoles->text(), QStringLiteral("3"));
  const char* rows[][2] = {{"-1", "0"}, {"-2", "3"}, {"-2", "-3"}};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(again.Pr[k]->text(), QString::fromLatin1(rows[k - 1][0]));
    EXPECT_EQ(again.Pi[k]->text(), QString::fromLatin1(rows[k - 1][1]));
    EXPECT_TRUE(again.Pr[k]->isVisible());
  }
  EXPECT_FALSE(again.Pr[4]->isVisible());
  EXPECT_EQ(again.NumZeros->text(), QStringLiteral("1"));
  EXPECT_EQ(again.Zr[1]->text(), QStringLiteral("-4"));
  EXPECT_EQ(again.BoundaryLeft->text(), QStringLiteral("-123.45"));
  EXPECT_EQ(again.BoundaryTop->text(), QStringLiteral("6"));
  // The plane and feedback choices and the delay text are restored as well.
  EXPECT_TRUE(again.ButtonPlaneS->isChecked());
  EXPECT_TRUE(again.ButtonFeedbackPos->isChecked());
  EXPECT_EQ(again.DelayTime->text(), QStringLiteral("0.25"));
}

TEST_F(StartTest, ReopeningAfterZPlaneDelayTakesTheDelayPolesOut) {
  struct Case {
    const char* count;
    int typed;
    const char* delay;
    const char* shownCount;
  };
  // Two cases: three typed poles with a delay of 2, and an empty count with a delay of 4, which
  // refills as "0".
  for (const Case& c : {Case{"3", 3, "2", "3"}, Case{"", 0, "4", "0"}}) {
    Window1& w = Open();
    Click(w.ButtonPlaneZ);
    w.NumPoles->setText(QString::fromLatin1(c.count));
    for (int k = 1; k <= c.typed; ++k) w.Pr[k]->setText(QString::number(-k));
    Bounds(w, "-1", "1", "-1", "1");
    w.DelayTime->setText(QString::fromLatin1(c.delay));
    Start(w);
    // Takes a snapshot after the first START, with the delay poles already appended.
    const Records first = Records::Take();

    Window1& again = ReturnFromPlot();
    // The refill shows only the typed count, with the delay poles taken out.
    EXPECT_EQ(again.NumPoles->text(), QString::fromLatin1(c.shownCount));
    for (int k = 1; k <= c.typed; ++k) EXPECT_EQ(again.Pr[k]->text(), QString::number(-k));
    // The delay rows come back as hidden "0" texts.
    for (int k = c.typed + 1; k <= 20; ++k) {
      EXPECT_EQ(again.Pr[k]->text(), QStringLiteral("0")) << k;
      EXPECT_EQ(again.Pi[k]->text(), QStringLiteral("0")) << k;
      EXPECT_FALSE(again.Pr[k]->isVisible());
    }
    EXPECT_EQ(again.DelayTime->text(), QString::fromLatin1(c.delay));
    EXPECT_TRUE(again.ButtonPlaneZ->isChecked());
    // In the Z plane the delay units read Sample Periods, split across two labels.
    EXPECT_EQ(again.FixedTextDelayUnits1->text(), QStringLiteral("Sample"));
    EXPECT_EQ(again.FixedTextDelayUnits2->text(), QStringLiteral("Periods"));
    EXPECT_FALSE(Globals::delaypolesadded);

    // START again without a change: the delay poles are appended once.
    Start(again);
    // Identical records show that the delay poles were appended once, not added again on top of
    // those already in the record.
    EXPECT_TRUE(Records::Take() == first);
    ReturnFromPlot();
    CloseInput();
  }
}

TEST_F(StartTest, ClosingQuitsUnlessStartClosedTheWindow) {
  Window1& w = Open();
  // Closes the window directly, without setting start_button_pressed.
  w.close();  // the close box
  Pump();
  EXPECT_TRUE(plat::QuitRequested());
  EXPECT_EQ(Window1::existing(), nullptr);
  // Clears the quit request so the rest of the test can observe the next one.
  plat::ResetGateForTests();

  Window1& w2 = Open();
  Bounds(w2, "-1", "1", "-1", "1");
  Start(w2);
  // The close that START performs does not request a quit.
  EXPECT_FALSE(plat::QuitRequested());

  Window1& back = ReturnFromPlot();
  // Closing the refilled window after returning from the plot requests a quit again.
  back.close();
  Pump();
  EXPECT_TRUE(plat::QuitRequested());
}

TEST_F(StartTest, InputWindowEnablesItsSixItems) {
  Window1& w = Open();
  // The menu's own enabling runs first, then the window's handler enables its items.
  Menu::instance().EnableMenuItems();
  w.Event_EnableMenuItems();
  QStringList enabled;
  // Titles and separators are skipped and the names are sorted, so the comparison does not depend
  // on menu order.
  for (const auto& item : Menu::instance().Items())
    if (item->ItemKind() != MenuItem::Kind::Title && item->ItemKind() != MenuItem::Kind::Separator &&
        item->Enabled())
      enabled << item->Name();
  enabled.sort();
  EXPECT_EQ(enabled, (QStringList{"AppleAboutKeldra", "FileLoadInputs", "FileQuit", "FileRandomPZ",
                                  "FileSaveInputs", "HelpKeldraHelp"}));
  // Five of the six enabled items must have a handler on the window; FileQuit is enabled but is
  // not checked for one here.
  for (const char* item : {"AppleAboutKeldra", "FileLoadInputs", "FileSaveInputs", "FileRandomPZ", "HelpKeldraHelp"})
    EXPECT_TRUE(w.HasMenuHandler(QString::fromLatin1(item))) << item;
}

TEST_F(StartTest, ActivationClearsTheFocusOnlyWhenAllBoundariesHoldText) {
  Window1& w = Open();
  // The top boundary is left empty.
  Bounds(w, "-1", "1", "-1", "");
  w.BoundaryTop->setFocus();
  // Deactivating and then reactivating the window runs its activation handling; Pump delivers the
  // events.
  QApplication::setActiveWindow(nullptr);
  Pump();
  QApplication::setActiveWindow(&w);
  Pump();
  // With one boundary empty, the focus stays in that field.
  EXPECT_EQ(w.focusWidget(), w.BoundaryTop);

  w.BoundaryTop->setText(QStringLiteral("1"));
  QApplication::setActiveWindow(nullptr);
  Pump();
  QApplication::setActiveWindow(&w);
  Pump();
  // Once all four boundaries hold text, activation clears the focus from the form.
  EXPECT_EQ(w.focusWidget(), nullptr);
}
