// The Polynomial window with real widgets: its form and painted frames, the
// key filters and degree handling of its fields, the focus hop between the
// two polynomials, and SOLVE into a real input window. Roots are checked
// against polynomials with known roots; messages and sounds go to the test
// recorders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Typing.h"
#include "app/Globals.h"
#include "app/Menu.h"
#include "app/PluginSlots.h"
#include "app/Resources.h"
#include "input/Window1.h"
#include "platform/Alert.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "platform/NumberText.h"
#include "platform/PluginHost.h"
#include "platform/ServiceDoubles.h"
#include "poly/ExtNumbers.h"
#include "poly/Window4.h"
#include "ProgramState.h"
#include "TimerTick.h"
#include "WindowDoubles.h"

namespace {

using Pair = std::pair<QString, QString>;

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kLight = qRgb(200, 200, 200);
const QRgb kDark = qRgb(100, 100, 100);

/// A message-dialog double that runs an action while a dialog is shown (a
/// user who presses SOLVE again while the caution is up) and records it.
class ActingAlerts : public plat::MessageDialogs {
 public:
  std::function<void()> whileShown;
  plat::AlertRecorder record;
  QString show(QWidget* within, const QString& message, const QString& explanation,
               const QString& caption) override {
    if (whileShown) whileShown();
    return record.show(within, message, explanation, caption);
  }
};

class PolyWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!poly::ExtAvailable()) BindPluginSlots();
  }

  void SetUp() override {
    testsupport::ResetProgramState();
    plat::KeyState::ReleaseAll();
    Menu::instance();
    doubles_.Install();
  }

  void TearDown() override {
    testsupport::ResetProgramState();
    doubles_.Remove();
  }

  static void CloseInput() {
    if (Window1* w = Window1::existing()) {
      Globals::start_button_pressed = true;  // closing here must not ask to quit
      w->Close();
      Pump();
      Globals::start_button_pressed = false;
    }
  }

  static void Pump() { typing::Pump(); }

  /// One tick of the 10 ms timers. The Polynomial window's own timer is
  /// stopped while a test drives it, so a loaded machine can't slip in an
  /// extra tick between two checks; the input window's running timer is
  /// handed one expiry.
  static void Tick() {
    if (Window4* w = Window4::existing()) {
      w->Timer1->stop();
      w->Timer1_Action();
    } else if (Window1* w1 = Window1::existing()) {
      testsupport::TimerTick(w1->Timer1);
    }
    Pump();
  }

  Window1& Input() {
    Window1& w = Window1::instance();
    QApplication::setActiveWindow(&w);
    Pump();
    return w;
  }

  /// Opens the Polynomial window the user's way: a click on the input
  /// window's Polynomial button.
  bool timerWasRunning = false;

  Window4& OpenPoly() {
    Window1& w1 = Input();
    QTest::mouseClick(w1.PolyButton, Qt::LeftButton, {}, QPoint(8, 8));
    Pump();
    Window4* w4 = Window4::existing();
    if (w4 == nullptr) throw std::runtime_error("the Polynomial window did not open");
    timerWasRunning = w4->Timer1->isActive();
    w4->Timer1->stop();  // ticks come from Tick() only
    QApplication::setActiveWindow(w4);
    Pump();
    return *w4;
  }

  static void Keys(QWidget* field, const QString& keys) { typing::Keys(field, keys); }

  static void Type(QLineEdit* field, const QString& keys) { typing::Type(field, keys); }

  static void Key(QWidget* field, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(field, key, mods);
    Pump();
  }

  /// Types a degree and the coefficients (highest power first) of one side.
  static void Poly(Window4& w, bool den, const QString& degree, const QStringList& coeffs) {
    Type(den ? w.DENDEGREE : w.NUMDEGREE, degree);
    for (int i = 0; i < coeffs.size(); ++i) {
      QLineEdit* f = den ? w.dencoeff[i + 1] : w.numcoeff[i + 1];
      if (!coeffs[i].isEmpty()) Type(f, coeffs[i]);
    }
  }

  /// Presses SOLVE; runs nothing queued afterwards (the input window's timer
  /// would take Globals::pzfrompoly back at its next tick).
  static void Solve(Window4& w) { QTest::mouseClick(w.ButtonSolve, Qt::LeftButton, {}, QPoint(10, 10)); }

  static QImage Picture(Window4& w) {
    Pump();
    return w.Form()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  /// True when every pixel of the one-pixel outline (x, y, w, h) is `c`.
  static bool Outline(const QImage& img, int x, int y, int w, int h, QRgb c) {
    for (int i = x; i < x + w; ++i)
      if (img.pixel(i, y) != c || img.pixel(i, y + h - 1) != c) return false;
    for (int j = y; j < y + h; ++j)
      if (img.pixel(x, j) != c || img.pixel(x + w - 1, j) != c) return false;
    return true;
  }

  static int CountPixels(const QImage& img, QRgb c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) == c) ++n;
    return n;
  }

  /// Rows 1..20 of one table of the input window, as (real, imaginary, visible).
  struct Row {
    QString re, im;
    bool visible;
  };
  static std::vector<Row> Table(Window1& w1, bool poles) {
    std::vector<Row> rows;
    for (int i = 1; i <= 20; ++i) {
      InputField* re = poles ? w1.Pr[i] : w1.Zr[i];
      InputField* im = poles ? w1.Pi[i] : w1.Zi[i];
      rows.push_back({re->text(), im->text(), re->isVisibleTo(w1.Form()) && im->isVisibleTo(w1.Form())});
    }
    return rows;
  }

  /// Fills one table of the input window the user's way (count, then rows).
  static void Fill(Window1& w1, bool poles, const std::vector<Pair>& rows) {
    Type(poles ? w1.NumPoles : w1.NumZeros, QString::number(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      Type(poles ? w1.Pr[static_cast<int>(i) + 1] : w1.Zr[static_cast<int>(i) + 1], rows[i].first);
      Type(poles ? w1.Pi[static_cast<int>(i) + 1] : w1.Zi[static_cast<int>(i) + 1], rows[i].second);
    }
  }

  int Sound5Count() const {
    int n = 0;
    for (const auto& s : soundRec.played)
      if (s.id == QStringLiteral("Sound5")) ++n;
    return n;
  }

  testsupport::WindowDoubles doubles_{QRect(0, 0, 1280, 800)};
  plat::SoundRecorder& soundRec = doubles_.soundRec;
  plat::AlertRecorder& alertRec = doubles_.alertRec;
  plat::FixedScreen& screen = doubles_.screen;

 private:
};

/// The tests that need the number library. The test programs are always
/// built with it, so a library that did not bind is a failure, not a skip.
class PolySolveTest : public PolyWindowTest {
 protected:
  void SetUp() override {
    PolyWindowTest::SetUp();
    ASSERT_TRUE(poly::ExtAvailable()) << "the number library did not bind: " << SolverMissing().toStdString();
  }
};

// ---- form ---------------------------------------------------------------------------

TEST_F(PolyWindowTest, FormGeometryTextsAndStartingState) {
  Window4& w = OpenPoly();
  Window1* w1 = Window1::existing();
  ASSERT_NE(w1, nullptr);

  EXPECT_EQ(w.Title(), QStringLiteral("Polynomial"));
  EXPECT_EQ(w.Width(), 598);
  EXPECT_EQ(w.Height(), 456);
  EXPECT_EQ(w.minimumSize(), w.maximumSize());  // not resizable
  EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(w.windowModality(), Qt::WindowModal);
  EXPECT_EQ(w.parentWidget(), w1);  // a sheet over the input window
  EXPECT_NE(w.MenuBar(), nullptr);

  struct Geo {
    const char* name;
    QWidget* widget;
    QRect rect;
    QString text;
  } table[] = {
      {"ButtonSolve", w.ButtonSolve, {264, 417, 70, 21}, "SOLVE"},
      {"DENDEGREE", w.DENDEGREE, {184, 39, 20, 14}, ""},
      {"NUMDEGREE", w.NUMDEGREE, {450, 38, 20, 14}, ""},
      {"FixedTextDenfPoly", w.FixedTextDenfPoly, {83, 10, 170, 16}, "DENOMINATOR POLYNOMIAL"},
      {"FixedTextNumPoly", w.FixedTextNumPoly, {352, 10, 170, 16}, "NUMERATOR POLYNOMIAL"},
      {"FixedTextDenDegree", w.FixedTextDenDegree, {131, 37, 50, 20}, "Degree"},
      {"FixedTextNumDegree", w.FixedTextNumDegree, {397, 35, 50, 20}, "Degree"},
      {"FixedTextDenCoefficients", w.FixedTextDenCoefficients, {86, 68, 161, 14}, "Coefficients"},
      {"FixedTextNumCoefficients", w.FixedTextNumCoefficients, {352, 68, 161, 14}, "Coefficients"},
      {"dencoeff 1", w.dencoeff[1], {89, 85, 155, 13}, ""},
      {"dencoeff 21", w.dencoeff[21], {89, 425, 155, 13}, ""},
      {"numcoeff 1", w.numcoeff[1], {355, 85, 155, 13}, ""},
      {"numcoeff 21", w.numcoeff[21], {355, 425, 155, 13}, ""},
      {"denpower 1", w.denpower[1], {42, 85, 35, 13}, " "},
      {"denpower 21", w.denpower[21], {42, 425, 35, 13}, " "},
      {"numpower 1", w.numpower[1], {524, 85, 35, 13}, " "},
      {"numpower 21", w.numpower[21], {524, 425, 35, 13}, " "},
  };
  for (const auto& g : table) {
    ASSERT_NE(g.widget, nullptr) << g.name;
    EXPECT_EQ(g.widget->parentWidget(), w.Form()) << g.name;
    EXPECT_EQ(g.widget->geometry(), g.rect) << g.name;
    QString text;
    if (auto* l = qobject_cast<QLabel*>(g.widget)) text = l->text();
    if (auto* e = qobject_cast<QLineEdit*>(g.widget)) text = e->text();
    if (auto* b = qobject_cast<QPushButton*>(g.widget)) text = b->text();
    EXPECT_EQ(text, g.text) << g.name;
  }
  EXPECT_TRUE(w.FixedTextDenfPoly->font().underline());
  EXPECT_TRUE(w.FixedTextNumPoly->font().underline());
  EXPECT_EQ(w.DENDEGREE->maxLength(), 2);
  EXPECT_EQ(w.NUMDEGREE->maxLength(), 2);
  EXPECT_EQ(w.Timer1->interval(), 10);
  EXPECT_TRUE(timerWasRunning);

  // Every row: coefficient fields hidden and empty, power labels showing a blank.
  for (int i = 1; i <= 21; ++i) {
    EXPECT_FALSE(w.dencoeff[i]->isVisibleTo(w.Form())) << i;
    EXPECT_FALSE(w.numcoeff[i]->isVisibleTo(w.Form())) << i;
    EXPECT_TRUE(w.dencoeff[i]->text().isEmpty() && w.numcoeff[i]->text().isEmpty()) << i;
    EXPECT_TRUE(w.denpower[i]->isVisibleTo(w.Form())) << i;
    EXPECT_EQ(w.numpower[i]->text(), QStringLiteral(" ")) << i;
  }
  // No field has the focus, and the back colour is in force.
  for (QObject* c : w.Controls()) {
    if (auto* f = qobject_cast<QWidget*>(c)) {
      EXPECT_FALSE(f->hasFocus()) << f->objectName().toStdString();
    }
  }
  EXPECT_EQ(w.focusWidget(), nullptr);
  EXPECT_TRUE(w.HasBackColor());
  EXPECT_EQ(Picture(w).pixel(5, 5), qRgb(255, 255, 237));
}

TEST_F(PolyWindowTest, PaintDrawsDegreeFramesRowOutlinesAndDivider) {
  Window4& w = OpenPoly();
  w.Refresh();
  QImage img = Picture(w);
  EXPECT_TRUE(Outline(img, 183, 38, 22, 16, kBlack));
  EXPECT_TRUE(Outline(img, 449, 37, 22, 16, kBlack));
  for (int i = 1; i <= 21; ++i) {
    const int top = 85 + 17 * (i - 1);
    EXPECT_TRUE(Outline(img, 89, top, 155, 13, kLight)) << "den row " << i;
    EXPECT_TRUE(Outline(img, 355, top, 155, 13, kLight)) << "num row " << i;
  }
  EXPECT_EQ(CountPixels(img, kDark), 0);
  EXPECT_EQ(img.pixel(299, 10), kLight);
  EXPECT_EQ(img.pixel(299, 410), kLight);
  EXPECT_NE(img.pixel(299, 411), kLight);
  EXPECT_NE(img.pixel(299, 9), kLight);

  // Degree 3: dark frames one pixel outside rows 1..4 only.
  Type(w.DENDEGREE, "3");
  img = Picture(w);
  EXPECT_TRUE(Outline(img, 88, 84, 157, 15, kDark));
  EXPECT_TRUE(Outline(img, 88, 135, 157, 15, kDark));
  EXPECT_NE(img.pixel(88, 152), kDark);     // row 5 has none
  EXPECT_NE(img.pixel(354, 84), kDark);     // the numerator column is unchanged
  EXPECT_TRUE(Outline(img, 183, 38, 22, 16, kBlack));

  // Degree 20 in both columns: the last frames at row 21.
  Key(w.DENDEGREE, Qt::Key_Backspace);
  Type(w.DENDEGREE, "20");
  Type(w.NUMDEGREE, "20");
  img = Picture(w);
  EXPECT_TRUE(Outline(img, 88, 424, 157, 15, kDark));
  EXPECT_TRUE(Outline(img, 354, 424, 157, 15, kDark));
  EXPECT_TRUE(Outline(img, 354, 84, 157, 15, kDark));

  // Degree 0: one frame, around row 1; the numerator's frames go with its text.
  Key(w.DENDEGREE, Qt::Key_Backspace);
  Key(w.DENDEGREE, Qt::Key_Backspace);
  Type(w.DENDEGREE, "0");
  Key(w.NUMDEGREE, Qt::Key_Backspace);
  Key(w.NUMDEGREE, Qt::Key_Backspace);
  img = Picture(w);
  EXPECT_TRUE(Outline(img, 88, 84, 157, 15, kDark));
  EXPECT_NE(img.pixel(88, 101), kDark);
  EXPECT_NE(img.pixel(354, 84), kDark);
}

// ---- fields -------------------------------------------------------------------------

TEST_F(PolyWindowTest, KeyFiltersOfCoefficientAndDegreeFields) {
  Window4& w = OpenPoly();
  Type(w.DENDEGREE, "2");
  Type(w.NUMDEGREE, "1");

  struct Case {
    const char* what;
    QLineEdit* field;
    QString typed;
    QString expected;
  } cases[] = {
      {"coefficient refuses blank, comma, x, slash", w.dencoeff[1], " ,x/", ""},
      {"coefficient takes e E . + - anywhere, repeatedly", w.dencoeff[2], "e1.E+-ee..2-", "e1.E+-ee..2-"},
      {"degree refuses minus, point and letters", w.NUMDEGREE, "-.aZe", "1"},
  };
  for (const auto& c : cases) {
    const QString before = c.field->text();
    Type(c.field, c.typed);
    EXPECT_EQ(c.field->text(), c.expected) << c.what << " (before: " << before.toStdString() << ")";
  }

  // Arrows and Backspace still edit.
  QLineEdit* f = w.numcoeff[1];
  Type(f, "123");
  Key(f, Qt::Key_Left);
  Key(f, Qt::Key_Backspace);
  EXPECT_EQ(f->text(), QStringLiteral("13"));
  Key(f, Qt::Key_Delete);
  EXPECT_EQ(f->text(), QStringLiteral("1"));

  // Tab in a degree field goes to coefficient 1 of its own column.
  w.DENDEGREE->setFocus(Qt::MouseFocusReason);
  Key(w.DENDEGREE, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.dencoeff[1]);
  w.NUMDEGREE->setFocus(Qt::MouseFocusReason);
  Key(w.NUMDEGREE, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.numcoeff[1]);

  // Pasted text must be wholly acceptable.
  Key(w.NUMDEGREE, Qt::Key_Backspace);
  ASSERT_TRUE(w.NUMDEGREE->text().isEmpty());
  QApplication::clipboard()->setText(QStringLiteral("1."));
  w.NUMDEGREE->setFocus(Qt::MouseFocusReason);
  Key(w.NUMDEGREE, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(w.NUMDEGREE->text().isEmpty());
  QApplication::clipboard()->setText(QStringLiteral("7"));
  Key(w.NUMDEGREE, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.NUMDEGREE->text(), QStringLiteral("7"));
  QApplication::clipboard()->setText(QStringLiteral("1,5"));
  w.numcoeff[1]->setFocus(Qt::MouseFocusReason);
  Key(w.numcoeff[1], Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(w.numcoeff[1]->text().isEmpty());

  // Focus colours.
  w.dencoeff[2]->setFocus(Qt::MouseFocusReason);
  Pump();
  EXPECT_EQ(w.dencoeff[2]->BackColor(), QColor(181, 213, 255));
  w.DENDEGREE->setFocus(Qt::MouseFocusReason);
  Pump();
  EXPECT_EQ(w.dencoeff[2]->BackColor(), QColor(255, 255, 255));
  EXPECT_EQ(w.DENDEGREE->BackColor(), QColor(181, 213, 255));
}

TEST_F(PolyWindowTest, DegreeChangeShowsTheRowsWithTheirPowers) {
  Window4& w = OpenPoly();
  auto visibleRows = [&w](bool den) {
    int n = 0;
    for (int i = 1; i <= 21; ++i) {
      QWidget* f = den ? static_cast<QWidget*>(w.dencoeff[i]) : w.numcoeff[i];
      QWidget* l = den ? static_cast<QWidget*>(w.denpower[i]) : w.numpower[i];
      if (f->isVisibleTo(w.Form()) != l->isVisibleTo(w.Form())) return -1;
      if (f->isVisibleTo(w.Form())) {
        if (n != i - 1) return -1;  // not rows 1..n
        ++n;
      }
    }
    return n;
  };

  // 2 then 5: "25" becomes "20", 21 rows S^20 .. S^0.
  Type(w.DENDEGREE, "25");
  EXPECT_EQ(w.DENDEGREE->text(), QStringLiteral("20"));
  EXPECT_EQ(visibleRows(true), 21);
  EXPECT_EQ(w.denpower[1]->text(), QStringLiteral("S^20"));
  EXPECT_EQ(w.denpower[11]->text(), QStringLiteral("S^10"));
  EXPECT_EQ(w.denpower[21]->text(), QStringLiteral("S^0"));

  // "05" counts as 5 and stays as typed; "00" as 0.
  Type(w.NUMDEGREE, "05");
  EXPECT_EQ(w.NUMDEGREE->text(), QStringLiteral("05"));
  EXPECT_EQ(visibleRows(false), 6);
  EXPECT_EQ(w.numpower[1]->text(), QStringLiteral("S^5"));
  Key(w.NUMDEGREE, Qt::Key_Backspace);
  Type(w.NUMDEGREE, "0");
  EXPECT_EQ(w.NUMDEGREE->text(), QStringLiteral("00"));
  EXPECT_EQ(visibleRows(false), 1);
  EXPECT_EQ(w.numpower[1]->text(), QStringLiteral("S^0"));

  // 3 -> 4 empties what was typed.
  Key(w.NUMDEGREE, Qt::Key_Backspace);
  Key(w.NUMDEGREE, Qt::Key_Backspace);
  Type(w.NUMDEGREE, "3");
  for (int i = 1; i <= 4; ++i) Type(w.numcoeff[i], QString::number(i));
  Type(w.NUMDEGREE, QString());
  w.NUMDEGREE->setFocus(Qt::MouseFocusReason);
  Key(w.NUMDEGREE, Qt::Key_Backspace);
  Type(w.NUMDEGREE, "4");
  EXPECT_EQ(visibleRows(false), 5);
  for (int i = 1; i <= 21; ++i) EXPECT_TRUE(w.numcoeff[i]->text().isEmpty()) << i;

  // Deleting the degree hides every row and keeps the focus there.
  Type(w.numcoeff[2], "7");
  w.NUMDEGREE->setFocus(Qt::MouseFocusReason);
  Key(w.NUMDEGREE, Qt::Key_Backspace);
  EXPECT_EQ(visibleRows(false), 0);
  EXPECT_TRUE(w.numcoeff[2]->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), w.NUMDEGREE);
}

TEST_F(PolyWindowTest, PowerLabelsFollowTheZPlane) {
  Window1& w1 = Input();
  QTest::mouseClick(w1.ButtonPlaneZ, Qt::LeftButton, {}, QPoint(8, 8));
  Pump();
  ASSERT_TRUE(w1.ButtonPlaneZ->isChecked());
  Window4& w = OpenPoly();
  Type(w.DENDEGREE, "2");
  EXPECT_EQ(w.denpower[1]->text(), QStringLiteral("Z^2"));
  EXPECT_EQ(w.denpower[2]->text(), QStringLiteral("Z^1"));
  EXPECT_EQ(w.denpower[3]->text(), QStringLiteral("Z^0"));
}

TEST_F(PolyWindowTest, FocusHopsToTheOtherPolynomialAtTheNextTick) {
  Window4& w = OpenPoly();
  Type(w.DENDEGREE, "1");

  // Leaving a row other than the last sets nothing.
  w.dencoeff[1]->setFocus(Qt::MouseFocusReason);
  w.dencoeff[2]->setFocus(Qt::MouseFocusReason);
  Pump();
  EXPECT_FALSE(w.dencoeffs_finished);

  // Denominator done, numerator degree empty: focus to NUMDEGREE.
  w.dencoeff[1]->setFocus(Qt::MouseFocusReason);
  Pump();
  EXPECT_TRUE(w.dencoeffs_finished);
  Tick();
  EXPECT_EQ(QApplication::focusWidget(), w.NUMDEGREE);
  EXPECT_FALSE(w.dencoeffs_finished);
  EXPECT_FALSE(w.numcoeffs_finished);

  // Numerator degree filled and its field 1 empty: no hop until it has text.
  Type(w.NUMDEGREE, "2");
  w.dencoeff[2]->setFocus(Qt::MouseFocusReason);
  Key(w.dencoeff[2], Qt::Key_Tab);  // Tab from the last denominator row
  EXPECT_EQ(QApplication::focusWidget(), w.numcoeff[1]);  // the ordinary focus order
  Tick();
  EXPECT_TRUE(w.dencoeffs_finished);
  EXPECT_EQ(QApplication::focusWidget(), w.numcoeff[1]);
  Keys(w.numcoeff[1], "5");
  Tick();
  EXPECT_EQ(QApplication::focusWidget(), w.NUMDEGREE);
  EXPECT_FALSE(w.dencoeffs_finished);

  // Numerator done, denominator degree and field 1 filled: focus to DENDEGREE.
  Type(w.dencoeff[1], "1");
  w.numcoeff[3]->setFocus(Qt::MouseFocusReason);
  w.numcoeff[2]->setFocus(Qt::MouseFocusReason);
  Pump();
  EXPECT_TRUE(w.numcoeffs_finished);
  Tick();
  EXPECT_EQ(QApplication::focusWidget(), w.DENDEGREE);

  // Numerator done, denominator field 1 empty: the flag waits.
  w.dencoeff[1]->setText(QString());
  w.numcoeff[3]->setFocus(Qt::MouseFocusReason);
  w.numcoeff[1]->setFocus(Qt::MouseFocusReason);
  Tick();
  EXPECT_TRUE(w.numcoeffs_finished);
  EXPECT_EQ(QApplication::focusWidget(), w.numcoeff[1]);

  // Both flags with both conditions met: only the hop to NUMDEGREE.
  w.dencoeff[1]->setText(QStringLiteral("1"));
  w.dencoeffs_finished = true;
  w.numcoeffs_finished = true;
  Tick();
  EXPECT_EQ(QApplication::focusWidget(), w.NUMDEGREE);
  EXPECT_FALSE(w.dencoeffs_finished);
  EXPECT_FALSE(w.numcoeffs_finished);
}

// ---- typing after clicks, and the keyboard's way through both polynomials ----------

/// The user's hand on the window: a click puts the focus into a field, keys
/// go to whatever field has the focus then, and the focus timer ticks after
/// every click and every key (the ticks come from Tick(), not from the clock).
class PolyTypingTest : public PolySolveTest {
 protected:
  void ClickInto(QWidget* field) {
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, 6));
    Pump();
    Tick();
  }
  /// Types at the focus; "\t" is the Tab key.
  void TypeAtFocus(const QString& keys) {
    for (QChar ch : keys) {
      QWidget* f = QApplication::focusWidget();
      ASSERT_NE(f, nullptr);
      if (ch == QLatin1Char('\t'))
        QTest::keyClick(f, Qt::Key_Tab);
      else
        QTest::keyClicks(f, QString(ch));
      Pump();
      Tick();
    }
  }
  void ClickAndType(QWidget* field, const QString& keys) {
    ClickInto(field);
    TypeAtFocus(keys);
  }
  /// Both degrees, the second polynomial's first; then the first
  /// polynomial's rows with a click into each, then the second's, starting
  /// with a click into its first row.
  void RowsByClicks(Window4& w, bool denominatorFirst) {
    for (bool isDen : {!denominatorFirst, denominatorFirst}) ClickAndType(isDen ? w.DENDEGREE : w.NUMDEGREE, "2");
    for (bool isDen : {denominatorFirst, !denominatorFirst})
      for (int i = 1; i <= 3; ++i) ClickAndType(isDen ? w.dencoeff[i] : w.numcoeff[i], (isDen ? den : num)[i - 1]);
  }

  // Denominator s^2 + 3s + 2 = (s + 1)(s + 2); numerator s^2 + 0.5s - 1.5 =
  // (s - 1)(s + 1.5).
  const QStringList den = {"1.0", "3", "2.0"};
  const QStringList num = {"1.0", "0.5", "-1.5"};

  /// Both polynomials are in their fields as typed, and SOLVE writes their
  /// roots: poles -2 and -1, zeros -1.5 and 1.
  void ExpectTypedAndSolved(Window4& w, Window1& w1) {
    EXPECT_EQ(w.DENDEGREE->text(), QStringLiteral("2"));
    EXPECT_EQ(w.NUMDEGREE->text(), QStringLiteral("2"));
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(w.dencoeff[i]->text(), den[i - 1]) << "denominator row " << i;
      EXPECT_EQ(w.numcoeff[i]->text(), num[i - 1]) << "numerator row " << i;
    }
    Solve(w);
    ASSERT_EQ(Window4::existing(), nullptr);
    EXPECT_TRUE(alertRec.shown.empty());
    auto roots = [&](bool poles) {
      const auto rows = Table(w1, poles);
      std::vector<double> re;
      for (int i = 0; i < 2; ++i) {
        re.push_back(plat::Val(rows[static_cast<size_t>(i)].re));
        EXPECT_EQ(plat::Val(rows[static_cast<size_t>(i)].im), 0.0);
      }
      std::sort(re.begin(), re.end());
      return re;
    };
    EXPECT_EQ(w1.NumPoles->text(), QStringLiteral("2"));
    EXPECT_EQ(w1.NumZeros->text(), QStringLiteral("2"));
    const std::vector<double> poles = roots(true), zeros = roots(false);
    EXPECT_NEAR(poles[0], -2.0, 1e-12);
    EXPECT_NEAR(poles[1], -1.0, 1e-12);
    EXPECT_NEAR(zeros[0], -1.5, 1e-12);
    EXPECT_NEAR(zeros[1], 1.0, 1e-12);
  }
};

TEST_F(PolyTypingTest, AClickIntoAFieldKeepsTheTypingThereWhateverWasLeftBefore) {
  struct Order {
    const char* what;
    std::function<void(Window4&)> enter;
  };
  const Order orders[] = {
      {"denominator row by row with the mouse, then a click into numerator row 1",
       [this](Window4& w) { RowsByClicks(w, true); }},
      {"numerator row by row with the mouse, then a click into denominator row 1",
       [this](Window4& w) { RowsByClicks(w, false); }},
      {"denominator with Tab into numerator row 1, then a click there",
       [this](Window4& w) {
         ClickAndType(w.NUMDEGREE, "2");
         ClickAndType(w.DENDEGREE, "2\t1.0\t3\t2.0\t");
         EXPECT_EQ(QApplication::focusWidget(), w.numcoeff[1]);  // the window's focus order
         EXPECT_TRUE(w.dencoeffs_finished);                     // a hop waits for row 1's text
         ClickAndType(w.numcoeff[1], "1.0\t0.5\t-1.5");
       }},
  };
  for (const Order& o : orders) {
    SCOPED_TRACE(o.what);
    Window1& w1 = Input();
    Window4& w = OpenPoly();
    o.enter(w);
    EXPECT_FALSE(w.dencoeffs_finished);
    EXPECT_FALSE(w.numcoeffs_finished);
    ExpectTypedAndSolved(w, w1);
    CloseInput();
    Globals::pzfrompoly = false;
  }
}

TEST_F(PolyTypingTest, TabLeadsTheKeyboardFromOnePolynomialToTheOther) {
  Window1& w1 = Input();
  Window4& w = OpenPoly();
  ClickInto(w.DENDEGREE);
  // Tab out of the denominator's last row: the focus order reaches
  // DENDEGREE (the numerator has no rows), and the tick after it hops.
  TypeAtFocus("2\t1.0\t3\t2.0\t");
  EXPECT_EQ(QApplication::focusWidget(), w.NUMDEGREE);
  TypeAtFocus("2\t1.0\t0.5\t-1.5\t");
  // Out of the numerator's last row: back to the denominator's degree.
  EXPECT_EQ(QApplication::focusWidget(), w.DENDEGREE);
  EXPECT_FALSE(w.dencoeffs_finished);
  EXPECT_FALSE(w.numcoeffs_finished);
  ExpectTypedAndSolved(w, w1);
}

TEST_F(PolyWindowTest, EscapeAndWindowCloseLeaveItOpenAndMenusOfferOnlyQuit) {
  Window4& w = OpenPoly();
  Type(w.DENDEGREE, "1");
  Key(w.DENDEGREE, Qt::Key_Escape);
  Key(&w, Qt::Key_Escape);
  EXPECT_EQ(Window4::existing(), &w);
  w.close();  // the window manager's close
  Pump();
  EXPECT_EQ(Window4::existing(), &w);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.DENDEGREE->text(), QStringLiteral("1"));

  QApplication::setActiveWindow(&w);
  Pump();
  Menu::instance().EnableMenuItems();
  EXPECT_TRUE(Menu::FileQuit().Enabled());
  EXPECT_FALSE(Menu::HelpKeldraHelp().Enabled());
  EXPECT_FALSE(Menu::AppleAboutKeldra().Enabled());
  EXPECT_FALSE(Menu::FileLoadInputs().Enabled());
}

// ---- opening and SOLVE ----------------------------------------------------------------

TEST_F(PolySolveTest, OpeningSetsFiftyDigitsAndTwoHundredBits) {
  poly::SetOutputPrecision(10);
  poly::SetBitPrecision(53);
  OpenPoly();
  // One third at 200 bits, written with 50 significant digits.
  const QString s = poly::ExtStr(poly::ExtComplex::fromDoubles(1, 0) / poly::ExtComplex::fromDoubles(3, 0));
  const QString re = s.left(s.indexOf(QLatin1Char(',')) - 1);
  int threes = 0;
  for (QChar c : re)
    if (c == QLatin1Char('3')) ++threes;
  EXPECT_EQ(threes, 50) << s.toStdString();
}

TEST_F(PolySolveTest, SolveWritesKnownRootsIntoTheInputWindow) {
  struct Case {
    const char* what;
    bool den;
    QString degree;
    QStringList coeffs;
    QString count;
    std::vector<Pair> roots;
  } cases[] = {
      {"2s+4", true, "1", {"2", "4"}, "1", {{"-2.0", "0"}}},
      {"s^2+3s+2", true, "2", {"1", "3", "2"}, "2", {{"-2.0", "0"}, {"-1.0", "0"}}},
      {"s^2+1 with an empty middle", false, "2", {"1", "", "1"}, "2", {{"0", "+1.0"}, {"0", "-1.0"}}},
      {"3s-1", false, "1", {"3", "-1"}, "1", {{"+0.333333", "0"}}},
      {"zero leading coefficient", true, "2", {"0", "2", "4"}, "1", {{"-2.0", "0"}}},
      {"s^2+2s+5", true, "2", {"1", "2", "5"}, "2", {{"-1.0", "+2.0"}, {"-1.0", "-2.0"}}},
      {"all coefficients empty", true, "3", {}, "0", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Window1& w1 = Input();
    // The other table holds something that must stay.
    Fill(w1, !c.den, {{"7", "0"}});
    Window4& w = OpenPoly();
    Poly(w, c.den, c.degree, c.coeffs);
    Solve(w);
    EXPECT_EQ(Window4::existing(), nullptr);
    EXPECT_TRUE(Globals::pzfrompoly);
    EXPECT_TRUE(alertRec.shown.empty());

    EXPECT_EQ((c.den ? w1.NumPoles : w1.NumZeros)->text(), c.count);
    const auto rows = Table(w1, c.den);
    for (int i = 0; i < 20; ++i) {
      if (i < static_cast<int>(c.roots.size())) {
        EXPECT_EQ(rows[i].re, c.roots[i].first) << "row " << i + 1;
        EXPECT_EQ(rows[i].im, c.roots[i].second) << "row " << i + 1;
        EXPECT_TRUE(rows[i].visible) << "row " << i + 1;
      } else {
        EXPECT_TRUE(rows[i].re.isEmpty() && rows[i].im.isEmpty()) << "row " << i + 1;
        EXPECT_FALSE(rows[i].visible) << "row " << i + 1;
      }
    }
    // The other table is untouched.
    EXPECT_EQ((c.den ? w1.NumZeros : w1.NumPoles)->text(), QStringLiteral("1"));
    EXPECT_EQ((c.den ? w1.Zr : w1.Pr)[1]->text(), QStringLiteral("7"));
    // rtext holds this polynomial's texts.
    EXPECT_EQ(Globals::rtext(0, 0), c.count);
    for (std::size_t i = 0; i < c.roots.size(); ++i) {
      EXPECT_EQ(Globals::rtext(static_cast<int>(i) + 1, 0), c.roots[i].first);
      EXPECT_EQ(Globals::rtext(static_cast<int>(i) + 1, 1), c.roots[i].second);
    }
    CloseInput();
    Globals::pzfrompoly = false;
  }
}

TEST_F(PolySolveTest, BothSidesTheirOrderAndTheInputWindowAfterwards) {
  Window1& w1 = Input();
  Fill(w1, true, {{"1", "0"}, {"2", "0"}, {"3", "0"}, {"4", "0"}, {"5", "0"}});
  Window4& w = OpenPoly();
  Poly(w, true, "2", {"1", "3", "2"});
  Poly(w, false, "1", {"3", "-1"});
  // Return in a coefficient field presses SOLVE.
  w.numcoeff[2]->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(w.numcoeff[2], Qt::Key_Return);
  EXPECT_EQ(Window4::existing(), nullptr);

  EXPECT_EQ(w1.NumPoles->text(), QStringLiteral("2"));
  const auto poles = Table(w1, true);
  EXPECT_EQ(poles[0].re, QStringLiteral("-2.0"));
  EXPECT_EQ(poles[1].re, QStringLiteral("-1.0"));
  for (int i = 2; i < 5; ++i) {
    EXPECT_TRUE(poles[i].re.isEmpty()) << i + 1;
    EXPECT_FALSE(poles[i].visible) << i + 1;
  }
  EXPECT_EQ(w1.NumZeros->text(), QStringLiteral("1"));
  EXPECT_EQ(w1.Zr[1]->text(), QStringLiteral("+0.333333"));
  // rtext: the numerator's texts, solved last.
  EXPECT_EQ(Globals::rtext.Ubound(1), 1);
  EXPECT_EQ(Globals::rtext(0, 0), QStringLiteral("1"));
  EXPECT_EQ(Globals::rtext(1, 0), QStringLiteral("+0.333333"));
  EXPECT_TRUE(Globals::rtext(0, 1).isEmpty());

  // The input window's timer turns the Polynomial button off.
  EXPECT_TRUE(Globals::pzfrompoly);
  Tick();
  EXPECT_FALSE(Globals::pzfrompoly);
  EXPECT_FALSE(w1.PolyButton->isChecked());

  // A later opening is a fresh window.
  Window4& again = OpenPoly();
  EXPECT_TRUE(again.DENDEGREE->text().isEmpty());
  EXPECT_TRUE(again.NUMDEGREE->text().isEmpty());
  EXPECT_FALSE(again.dencoeff[1]->isVisibleTo(again.Form()));
}

TEST_F(PolySolveTest, EmptyOrZeroDegreesSkipThatSide) {
  Window1& w1 = Input();
  Fill(w1, true, {{"-1", "2"}, {"-1", "-2"}});
  Fill(w1, false, {{"-3", "0"}});

  // Both degrees empty: nothing changes, the window closes.
  Window4& w = OpenPoly();
  Solve(w);
  EXPECT_EQ(Window4::existing(), nullptr);
  EXPECT_TRUE(Globals::pzfrompoly);
  EXPECT_EQ(w1.NumPoles->text(), QStringLiteral("2"));
  EXPECT_EQ(w1.Pi[2]->text(), QStringLiteral("-2"));
  EXPECT_EQ(w1.Zr[1]->text(), QStringLiteral("-3"));
  Tick();

  // "00" for the denominator: its poles stay; the numerator's zeros are replaced.
  Window4& w2 = OpenPoly();
  Poly(w2, true, "00", {"5"});
  Poly(w2, false, "1", {"1", "2"});
  Solve(w2);
  EXPECT_EQ(Window4::existing(), nullptr);
  EXPECT_EQ(w1.NumPoles->text(), QStringLiteral("2"));
  EXPECT_EQ(w1.Pr[1]->text(), QStringLiteral("-1"));
  EXPECT_EQ(w1.Pi[1]->text(), QStringLiteral("2"));
  EXPECT_EQ(w1.NumZeros->text(), QStringLiteral("1"));
  EXPECT_EQ(w1.Zr[1]->text(), QStringLiteral("-2.0"));
  EXPECT_TRUE(alertRec.shown.empty());
}

namespace {
std::vector<Pair> Sorted(std::vector<Pair> v) {
  std::sort(v.begin(), v.end());
  return v;
}
}  // namespace

TEST_F(PolySolveTest, TwoCautionsInOneSolveAndBothSidesFilled) {
  Window1& w1 = Input();
  Window4& w = OpenPoly();
  Poly(w, true, "4", {"1", "0", "2", "0", "1"});    // (s^2 + 1)^2
  Poly(w, false, "4", {"1", "0", "-2", "0", "1"});  // (s^2 - 1)^2
  Solve(w);

  ASSERT_EQ(alertRec.shown.size(), 2u);
  for (const auto& a : alertRec.shown) {
    EXPECT_EQ(a.message, QStringLiteral("Caution !"));
    EXPECT_EQ(a.withinAtCall, static_cast<QWidget*>(&w));
  }
  // Sound5 before each caution.
  ASSERT_GE(soundRec.played.size(), 2u);
  EXPECT_EQ(Sound5Count(), 2);
  EXPECT_LT(soundRec.played[soundRec.played.size() - 2].seq, alertRec.shown[0].seq);
  EXPECT_LT(soundRec.played.back().seq, alertRec.shown[1].seq);

  EXPECT_EQ(Window4::existing(), nullptr);
  EXPECT_EQ(w1.NumPoles->text(), QStringLiteral("4"));
  EXPECT_EQ(w1.NumZeros->text(), QStringLiteral("4"));
  std::vector<Pair> poles, zeros;
  for (int i = 1; i <= 4; ++i) {
    poles.emplace_back(w1.Pr[i]->text(), w1.Pi[i]->text());
    zeros.emplace_back(w1.Zr[i]->text(), w1.Zi[i]->text());
  }
  EXPECT_EQ(Sorted(poles), Sorted({{"0", "+1.0"}, {"0", "+1.0"}, {"0", "-1.0"}, {"0", "-1.0"}}));
  EXPECT_EQ(zeros, (std::vector<Pair>{{"-1.0", "0"}, {"-1.0", "0"}, {"+1.0", "0"}, {"+1.0", "0"}}));
}

TEST_F(PolySolveTest, ASecondSolveWhileTheFirstWaitsIsIgnored) {
  ActingAlerts acting;
  plat::ScopedService<plat::MessageDialogs> use(acting);
  Window1& w1 = Input();
  Window4& w = OpenPoly();
  QPointer<QPushButton> solve(w.ButtonSolve);
  int presses = 0;
  acting.whileShown = [&] {
    if (solve && presses == 0) {
      ++presses;
      solve->click();
    }
  };
  Poly(w, true, "4", {"1", "0", "2", "0", "1"});
  Poly(w, false, "2", {"1", "0", "-4"});
  Solve(w);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(acting.record.shown.size(), 1u);  // one caution, not a second solve's
  EXPECT_EQ(Window4::existing(), nullptr);
  EXPECT_EQ(w1.NumPoles->text(), QStringLiteral("4"));
  EXPECT_EQ(w1.NumZeros->text(), QStringLiteral("2"));
  EXPECT_EQ(w1.Zr[1]->text(), QStringLiteral("-2.0"));
  EXPECT_EQ(w1.Zr[2]->text(), QStringLiteral("+2.0"));
}

TEST_F(PolySolveTest, LongRootTextIsWrittenWholeAndReadByStart) {
  Window1& w1 = Input();
  Window4& w = OpenPoly();
  Poly(w, true, "1", {"1", "12345.678901"});
  Solve(w);
  ASSERT_EQ(Window4::existing(), nullptr);
  EXPECT_EQ(w1.Pr[1]->text(), QStringLiteral("-12345.678901"));
  EXPECT_EQ(w1.Pi[1]->text(), QStringLiteral("0"));

  Tick();
  Type(w1.BoundaryLeft, "-20000");
  Type(w1.BoundaryRight, "10");
  Type(w1.BoundaryBottom, "-10");
  Type(w1.BoundaryTop, "10");
  QTest::mouseClick(w1.ButtonStart, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(alertRec.shown.empty());
  EXPECT_EQ(Globals::inp(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(Globals::inp(1, 0), -12345.678901);
}

TEST_F(PolySolveTest, BadCoefficientsGiveOneMessageAndChangeNothing) {
  struct Case {
    const char* what;
    QStringList coeffs;
  } cases[] = {
      {"beyond the Double range", {"1e999", "1"}},
      {"a root beyond the Double range", {"1e-300", "1e300"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    alertRec.shown.clear();
    soundRec.played.clear();
    Window1& w1 = Input();
    Fill(w1, true, {{"-1", "0"}});
    Window4& w = OpenPoly();
    Poly(w, true, "1", c.coeffs);
    Poly(w, false, "1", {"1", "1"});
    Solve(w);
    ASSERT_EQ(alertRec.shown.size(), 1u);
    EXPECT_EQ(alertRec.shown[0].message, QStringLiteral("Input error."));
    EXPECT_EQ(alertRec.shown[0].withinAtCall, static_cast<QWidget*>(&w));
    EXPECT_EQ(Sound5Count(), 1);
    EXPECT_EQ(Window4::existing(), &w);
    EXPECT_FALSE(Globals::pzfrompoly);
    EXPECT_EQ(w1.NumPoles->text(), QStringLiteral("1"));
    EXPECT_EQ(w1.Pr[1]->text(), QStringLiteral("-1"));
    EXPECT_TRUE(w1.NumZeros->text().isEmpty());
    EXPECT_EQ(w.dencoeff[1]->text(), c.coeffs[0]);  // what the user typed stays

    // Mended, the same window solves.
    w.dencoeff[1]->setText(QStringLiteral("1"));
    w.dencoeff[2]->setText(QStringLiteral("1"));
    Solve(w);
    EXPECT_EQ(Window4::existing(), nullptr);
    EXPECT_EQ(w1.Pr[1]->text(), QStringLiteral("-1.0"));
    EXPECT_EQ(w1.Zr[1]->text(), QStringLiteral("-1.0"));
    CloseInput();
    Globals::pzfrompoly = false;
  }
}

/// The program as started without its number library.
class PolyNoLibraryTest : public PolyWindowTest {
 protected:
  static void SetUpTestSuite() {}
};

TEST_F(PolyNoLibraryTest, WithoutTheNumberLibrarySolveSaysSoAndChangesNothing) {
  testing::internal::CaptureStderr();
  ReleasePluginSlots();
  plat::PluginHost::destroyGlobal();  // a library loaded earlier in this process goes too
  BindPluginSlots(plat::PluginHost::global(), "libno_such_number_library.so");
  (void)testing::internal::GetCapturedStderr();
  ASSERT_FALSE(SolverAvailable());
  ASSERT_FALSE(poly::ExtAvailable());

  Window1& w1 = Input();
  Fill(w1, true, {{"-5", "0"}});
  Window4& w = OpenPoly();
  Poly(w, true, "1", {"2", "4"});
  Solve(w);
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].message, QStringLiteral("The polynomial solver is not available."));
  EXPECT_TRUE(alertRec.shown[0].explanation.contains(QStringLiteral("libno_such_number_library.so")))
      << alertRec.shown[0].explanation.toStdString();
  EXPECT_EQ(alertRec.shown[0].withinAtCall, static_cast<QWidget*>(&w));
  EXPECT_EQ(Sound5Count(), 1);
  EXPECT_EQ(Window4::existing(), &w);
  EXPECT_FALSE(Globals::pzfrompoly);
  EXPECT_EQ(w1.Pr[1]->text(), QStringLiteral("-5"));

  // With nothing to solve the window still closes, so the user is not stuck.
  Key(w.DENDEGREE, Qt::Key_Backspace);
  Solve(w);
  EXPECT_EQ(Window4::existing(), nullptr);
  EXPECT_EQ(alertRec.shown.size(), 1u);

  CloseInput();
  Pump();
  ReleasePluginSlots();
  plat::PluginHost::destroyGlobal();
  testing::internal::CaptureStderr();
  BindPluginSlots();
  (void)testing::internal::GetCapturedStderr();
}

}  // namespace
