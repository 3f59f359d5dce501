// The input window's handlers: the pole and zero fields, the status timer,
// the boundary, plane, feedback and delay fields, START and CLEAR.
#include "input/Window1.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/Globals.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "app/ViewState.h"
#include "app/Windows.h"
#include "input/Window1Style.h"
#include "platform/Canvas.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/Fonts.h"
#include "platform/KeyState.h"
#include "platform/NumberText.h"
#include "platform/Services.h"
#include "platform/Surface.h"

using plat::Str;
using plat::Val;

namespace {

using namespace input;

// Every key handler below returns this result as its own, so the judgment of a key against the
// allowed characters is made in one place, by plat::KeyRefused.
bool Refused(const QString& key, const QString& allowed) { return plat::KeyRefused(key, allowed); }

// An s-plane delay longer than the plotted height allows draws too many loci:
// warns within the window and says so.
bool WarnTooManyLoci(plat::Window* within, double top, double bottom, double delay) {
  // The test is written as "not (limit < delay)" so a NaN delay gives no warning. For top 10 and
  // bottom -10 the span is 20 and the limit is about 15.708: a delay of 16 warns, a delay of 15
  // does not. A zero span gives an infinite limit, which never warns.
  if (!(input::DelayLimit(top, bottom) < delay)) return false;
  Globals::Alert(within, QStringLiteral("Too many loci."),
                 QStringLiteral("The delay time you specified will result in an excessive number of "
                                "loci.  Please reduce the vertical size of the plane or specify a "
                                "shorter delay."));
  // True tells START to stop before anything is written; the text-change caller ignores the result
  // and only warns.
  return true;
}

}  // namespace

namespace input {

QPoint CentredPosition(QSize screen, QSize window) {
  // Both offsets are worked out in double, so a window larger than the screen gives a negative
  // offset rather than an unsigned wrap. A 1024 x 768 screen and a 600 x 400 window give (212,
  // 184).
  const double left = (static_cast<double>(screen.width()) - window.width()) / 2.0;
  const double top = (static_cast<double>(screen.height()) - window.height()) / 2.0;
  return QPoint(plat::ToInt32(left), plat::ToInt32(top));
}

// nextafter toward 0.0 yields the largest double that is smaller than 314.16, which DelayLimit
// divides by the plotted height.
double DelayConstant() { return std::nextafter(314.16, 0.0); }

double DelayLimit(double top, double bottom) {
  const double span = top - bottom;
  // A zero span would divide by zero; infinity makes "limit < delay" false for every finite delay,
  // so a flat plane never warns.
  if (span == 0.0) return std::numeric_limits<double>::infinity();
  return DelayConstant() / span;
}

namespace {

// The refill text of one bound: the first 7 characters of its number text
// when that cut drops nothing but fraction digits and keeps the value within
// 0.1 %, otherwise the full text.
QString BoundText(double v) {
  const QString full = Str(v);
  // Texts of 7 characters or fewer are refilled as they are; only longer texts are considered for
  // cutting.
  if (full.size() <= 7) return full;
  const QString cut = full.left(7);
  const QString dropped = full.mid(7);
  const bool hasExponent = full.contains(QLatin1Char('e')) || full.contains(QLatin1Char('E'));
  const bool pointKept = cut.contains(QLatin1Char('.'));
  bool onlyDigits = true;
  for (QChar ch : dropped) {
    if (!ch.isDigit()) onlyDigits = false;
  }
  // Any one of these cases keeps the full text: an exponent, a cut that loses the decimal point
  // (as "1234567.5" would) or a dropped tail holding anything but digits.
  if (hasExponent || !pointKept || !onlyDigits) return full;
  // For the text "12.3456789" the cut "12.3456" is off by 0.0000789, well under 0.1 % (0.0123), so
  // the cut is used. For "0.00012345" the cut "0.00012" is off by 0.00000345, more than 0.1 %
  // (0.00000012), so the full text is kept.
  if (!(std::fabs(Val(cut) - v) <= 0.001 * std::fabs(v))) return full;
  return cut;
}

}  // namespace

std::array<QString, 4> BoundaryTexts(double left, double right, double bottom, double top) {
  std::array<QString, 4> t{BoundText(left), BoundText(right), BoundText(bottom), BoundText(top)};
  // Cutting can make two close bounds read alike: 1.00000001 and 1.00000004 both cut to "1.00000".
  // When the bounds were in order but the cut texts no longer are, both of that pair are written
  // in full. Bounds that were out of order to begin with are left as cut.
  if (left < right && !(Val(t[0]) < Val(t[1]))) {
    t[0] = Str(left);
    t[1] = Str(right);
  }
  if (bottom < top && !(Val(t[2]) < Val(t[3]))) {
    t[2] = Str(bottom);
    t[3] = Str(top);
  }
  return t;
}

}  // namespace input


// ============================================================================
// Pole and zero fields
// ============================================================================

void Window1::CountChanged(InputField* count, input::ControlArray<InputField>& re,
                           input::ControlArray<InputField>& im) {
  // The nested run triggered by setText does the hiding and showing with a count of 20; this outer
  // run then repeats it with the same count, so the result is unchanged.
  if (Val(count->text()) > 20) {
    count->setText(Str(20));  // runs this handling once more
  }
  // All 20 rows are hidden first, so lowering the count hides the rows above it. A count of 0 or
  // below then shows no rows.
  for (int row = 1; row <= 20; ++row) {
    re[row]->setVisible(false);
    im[row]->setVisible(false);
  }
  for (int row = 1; row <= 20 && row <= Val(count->text()); ++row) {
    re[row]->setVisible(true);
    im[row]->setVisible(true);
  }
  // The panel shows the new rows in use at once.
  if (Canvas1 != nullptr) Canvas1_Paint(Canvas1->Graphics());
}

// Poles and zeros share one routine, each passing its own count field and its real and imaginary
// arrays.
void Window1::NumPoles_TextChange() { CountChanged(NumPoles, Pr, Pi); }
void Window1::NumZeros_TextChange() { CountChanged(NumZeros, Zr, Zi); }

// The count fields take only kDigits; the real parts take kNumberChars.
bool Window1::NumPoles_KeyDown(const QString& key) { return Refused(key, kDigits); }
bool Window1::NumZeros_KeyDown(const QString& key) { return Refused(key, kDigits); }
bool Window1::Pr_KeyDown(int, const QString& key) { return Refused(key, kNumberChars); }
bool Window1::Zr_KeyDown(int, const QString& key) { return Refused(key, kNumberChars); }

namespace {

// Auto-conjugation: with Caps Lock on, Tab (not Shift-Tab) in the imaginary
// part of a row below the count that holds a non-zero value writes the
// conjugate into the next row.
bool Conjugate(int i, const QString& key, InputField* count, input::ControlArray<InputField>& re,
               input::ControlArray<InputField>& im) {
  // The checks run in this order, and each one that fails returns false, leaving the key to the
  // caller's character test.
  if (key != QStringLiteral("\t")) return false;
  if (plat::KeyState::ShiftDown()) return false;
  // i must be below the count and below 20, so that row i+1 is both in use and inside the array
  // (elements 1..20).
  if (!(i < Val(count->text())) || i >= 20) return false;
  if (Val(im[i]->text()) == 0) return false;
  if (!plat::KeyState::CapsLockOn()) return false;
  // With a count of 3, Tab in row 2 holding real "-5" and imaginary "4" writes "-5" and "-4" into
  // row 3. An imaginary "-4" gives "4" in the same way, since the new text is Str of the negated
  // value.
  re[i + 1]->setText(re[i]->text());
  im[i + 1]->setText(Str(-Val(im[i]->text())));
  // The focus is moved to the new row's imaginary field by hand, and that field's focus handler
  // tints it.
  im[i + 1]->setFocus(Qt::TabFocusReason);
  return true;
}

}  // namespace

bool Window1::Pi_KeyDown(int index, const QString& key) {
  // After a conjugation the character test is skipped and false is returned.
  if (Conjugate(index, key, NumPoles, Pr, Pi)) return false;
  return Refused(key, kNumberChars);
}

bool Window1::Zi_KeyDown(int index, const QString& key) {
  if (Conjugate(index, key, NumZeros, Zr, Zi)) return false;
  return Refused(key, kNumberChars);
}

bool Window1::PolyButton_MouseDown(int, int) {
  // The click sound is played on mouse-down, and false is returned, as in every mouse-down handler
  // of this window.
  Resources::Sound3().Play();
  return false;
}

void Window1::TurnOffPolyButton() {
  // In an exclusive QButtonGroup the checked button cannot be unchecked by setChecked(false), so
  // exclusivity is switched off around the uncheck and then restored.
  polyGroup_->setExclusive(false);
  PolyButton->setChecked(false);
  polyGroup_->setExclusive(true);
}

void Window1::PolyButton_Action() { Windows::ShowPolynomialWindowWithin(this); }

// ============================================================================
// Status timer
// ============================================================================

void Window1::Timer1_Action() {
  // The label follows Caps Lock on every tick, because Auto-Conjugation in Conjugate depends on
  // that key.
  StaticText1->setText(plat::KeyState::CapsLockOn() ? QStringLiteral("Auto-Conjugation (Caps Lock) ON")
                                                    : QString());
  // The focus is moved only on a tick after Globals::pzfrompoly was set. The flag is cleared at
  // the end, so each setting moves the focus once. When both counts are empty, nothing moves, but
  // the flag is still cleared.
  if (!Globals::pzfrompoly) return;
  TurnOffPolyButton();
  const bool poles = !NumPoles->text().isEmpty();
  const bool zeros = !NumZeros->text().isEmpty();
  if (poles && !zeros) {
    NumZeros->setFocus(Qt::OtherFocusReason);
  } else if (!poles && zeros) {
    NumPoles->setFocus(Qt::OtherFocusReason);
  } else if (poles && zeros) {
    InputField* next = nullptr;
    // The first empty boundary, in the order left, right, bottom, top, receives the focus. When
    // all four hold text, the focus is cleared instead.
    for (InputField* f : {BoundaryLeft, BoundaryRight, BoundaryBottom, BoundaryTop}) {
      if (f->text().isEmpty()) {
        next = f;
        break;
      }
    }
    if (next != nullptr) {
      next->setFocus(Qt::OtherFocusReason);
    } else if (QWidget* f = focusWidget()) {
      f->clearFocus();
    }
  }
  Globals::pzfrompoly = false;
}

// ============================================================================
// Boundary, plane, feedback and delay fields
// ============================================================================

bool Window1::BoundaryLeft_KeyDown(const QString& key) { return Refused(key, kNumberChars); }
bool Window1::BoundaryRight_KeyDown(const QString& key) { return Refused(key, kNumberChars); }
bool Window1::BoundaryBottom_KeyDown(const QString& key) { return Refused(key, kNumberChars); }
bool Window1::BoundaryTop_KeyDown(const QString& key) { return Refused(key, kNumberChars); }

// Focus colours: tinted while the field holds the focus.
void Window1::NumPoles_GotFocus() { NumPoles->SetBackColor(kFocusBack); }
void Window1::NumPoles_LostFocus() { NumPoles->SetBackColor(kFieldBack); }
void Window1::NumZeros_GotFocus() { NumZeros->SetBackColor(kFocusBack); }
void Window1::NumZeros_LostFocus() { NumZeros->SetBackColor(kFieldBack); }
void Window1::Pr_GotFocus(int index) { Pr[index]->SetBackColor(kFocusBack); }
void Window1::Pr_LostFocus(int index) { Pr[index]->SetBackColor(kFieldBack); }
void Window1::Pi_GotFocus(int index) { Pi[index]->SetBackColor(kFocusBack); }
void Window1::Pi_LostFocus(int index) { Pi[index]->SetBackColor(kFieldBack); }
void Window1::Zr_GotFocus(int index) { Zr[index]->SetBackColor(kFocusBack); }
void Window1::Zr_LostFocus(int index) { Zr[index]->SetBackColor(kFieldBack); }
void Window1::Zi_GotFocus(int index) { Zi[index]->SetBackColor(kFocusBack); }
void Window1::Zi_LostFocus(int index) { Zi[index]->SetBackColor(kFieldBack); }
void Window1::BoundaryLeft_GotFocus() { BoundaryLeft->SetBackColor(kFocusBack); }
void Window1::BoundaryLeft_LostFocus() { BoundaryLeft->SetBackColor(kFieldBack); }
void Window1::BoundaryRight_GotFocus() { BoundaryRight->SetBackColor(kFocusBack); }
void Window1::BoundaryRight_LostFocus() { BoundaryRight->SetBackColor(kFieldBack); }
void Window1::BoundaryBottom_GotFocus() { BoundaryBottom->SetBackColor(kFocusBack); }
void Window1::BoundaryBottom_LostFocus() { BoundaryBottom->SetBackColor(kFieldBack); }
void Window1::BoundaryTop_GotFocus() { BoundaryTop->SetBackColor(kFocusBack); }
void Window1::BoundaryTop_LostFocus() { BoundaryTop->SetBackColor(kFieldBack); }
void Window1::DelayTime_GotFocus() { DelayTime->SetBackColor(kFocusBack); }
void Window1::DelayTime_LostFocus() { DelayTime->SetBackColor(kFieldBack); }

QString Window1::DelayCharacters() const {
  // The s-plane delay may hold a decimal point; the z-plane delay takes only kDigits. With neither
  // button checked, the allowed set is empty.
  if (ButtonPlaneS->isChecked()) return QStringLiteral("0123456789.");
  if (ButtonPlaneZ->isChecked()) return kDigits;
  return QString();
}

// The allowed set is chosen again at every key, so it follows the plane buttons as they change.
bool Window1::DelayTime_KeyDown(const QString& key) { return Refused(key, DelayCharacters()); }

bool Window1::BoundaryErrorShown() const { return boundaryError_; }

void Window1::BoundaryCheck(InputField* lower, InputField* upper, InputField* other, InputField*) {
  plat::Surface& g = Graphics();
  // Out of order, or spanning more than any number.
  if (!Globals::SpansAPlane(Val(lower->text()), Val(upper->text())) && !other->text().isEmpty()) {
    g.ForeColor = kRed;
    g.TextFont = QStringLiteral("System");
    // The text is kept inside the rectangle that erases it: a descender
    // below it would stay behind on the miniature plane after the erase.
    plat::Surface band = g;  // the same settings, and it marks what it draws as g does
    // The rectangle is moved from window coordinates into the surface's own, and the string's
    // point (449, 118) is given relative to the rectangle's corner.
    band.SetRegion(kMessageRect.translated(g.Bounds().topLeft()));
    band.DrawString(QStringLiteral("Boundary Error"), 449 - kMessageRect.x(), 118 - kMessageRect.y());
    boundaryError_ = true;
  } else {
    // Erase: the miniature plane's picture comes back under the rectangle.
    const QRect r = kMessageRect.translated(-Miniplane->Left(), -Miniplane->Top());
    const QImage& pic = Resources::PlanePicture();
    Miniplane->Graphics().DrawImage(pic.copy(r), r.x(), r.y());
    boundaryError_ = false;
  }
  // The colour is reset to black on both paths, so later drawing on the window surface is not red.
  g.ForeColor = kBlack;
}

// Each field of a pair passes the other as the partner whose emptiness decides whether the error
// can show.
void Window1::BoundaryLeft_TextChange() { BoundaryCheck(BoundaryLeft, BoundaryRight, BoundaryRight, BoundaryLeft); }
void Window1::BoundaryRight_TextChange() { BoundaryCheck(BoundaryLeft, BoundaryRight, BoundaryLeft, BoundaryRight); }
void Window1::BoundaryBottom_TextChange() { BoundaryCheck(BoundaryBottom, BoundaryTop, BoundaryTop, BoundaryBottom); }
void Window1::BoundaryTop_TextChange() { BoundaryCheck(BoundaryBottom, BoundaryTop, BoundaryBottom, BoundaryTop); }

bool Window1::ButtonPlaneS_MouseDown(int, int) {
  Resources::Sound3().Play();
  return false;
}

bool Window1::ButtonPlaneZ_MouseDown(int, int) {
  Resources::Sound3().Play();
  return false;
}

void Window1::ButtonPlaneS_Action() {
  // The delay goes back to "0" because the two planes read the delay differently: seconds that may
  // hold a point, against a whole number of sample periods.
  DelayTime->setText(QStringLiteral("0"));
  // The label positions, 346 and 356 in form coordinates, have RoundRectangle3's top in the form
  // subtracted. The z-plane places its two-line label 3 higher, at 343 and 353.
  FixedTextDelayUnits1->move(FixedTextDelayUnits1->x(), 346 - RoundRectangle3->mapTo(Form(), QPoint(0, 0)).y());
  FixedTextDelayUnits2->move(FixedTextDelayUnits2->x(), 356 - RoundRectangle3->mapTo(Form(), QPoint(0, 0)).y());
  FixedTextDelayUnits1->setText(QStringLiteral("Seconds"));
  FixedTextDelayUnits2->setText(QString());
}

void Window1::ButtonPlaneZ_Action() {
  DelayTime->setText(QStringLiteral("0"));
  FixedTextDelayUnits1->move(FixedTextDelayUnits1->x(), 343 - RoundRectangle3->mapTo(Form(), QPoint(0, 0)).y());
  FixedTextDelayUnits2->move(FixedTextDelayUnits2->x(), 353 - RoundRectangle3->mapTo(Form(), QPoint(0, 0)).y());
  FixedTextDelayUnits1->setText(QStringLiteral("Sample"));
  FixedTextDelayUnits2->setText(QStringLiteral("Periods"));
}

bool Window1::ButtonFeedbackNeg_MouseDown(int, int) {
  Resources::Sound3().Play();
  return false;
}

bool Window1::ButtonFeedbackPos_MouseDown(int, int) {
  Resources::Sound3().Play();
  return false;
}

void Window1::DelayTime_TextChange() {
  // Only an s-plane delay is checked against the height, and it is checked on every change, using
  // the bounds the fields hold at that moment.
  if (!ButtonPlaneS->isChecked()) return;
  WarnTooManyLoci(this, Val(BoundaryTop->text()), Val(BoundaryBottom->text()), Val(DelayTime->text()));
}

// ============================================================================
// START
// ============================================================================

void Window1::WriteRecord(BoundedArray<double>& rec) {
  // Row 0 holds the counts, then the plane (1 for s, -1 for z), then the feedback sign (-1
  // negative, 1 positive). A column whose radio buttons are both unchecked keeps its earlier
  // value.
  rec(0, 0) = Val(NumPoles->text());
  rec(0, 1) = Val(NumZeros->text());
  if (ButtonPlaneS->isChecked()) rec(0, 2) = 1.0;
  else if (ButtonPlaneZ->isChecked()) rec(0, 2) = -1.0;
  if (ButtonFeedbackNeg->isChecked()) rec(0, 3) = -1.0;
  else if (ButtonFeedbackPos->isChecked()) rec(0, 3) = 1.0;
  // Rows 1..count hold the poles in columns 0 and 1 and the zeros in columns 2 and 3. Rows above
  // the counts keep whatever they held before.
  for (int i = 1; i <= 20 && i <= rec(0, 0); ++i) {
    rec(i, 0) = Val(Pr[i]->text());
    rec(i, 1) = Val(Pi[i]->text());
  }
  for (int i = 1; i <= 20 && i <= rec(0, 1); ++i) {
    rec(i, 2) = Val(Zr[i]->text());
    rec(i, 3) = Val(Zi[i]->text());
  }
  // Row 21 holds the bounds in the order left, right, bottom, top.
  rec(21, 0) = Val(BoundaryLeft->text());
  rec(21, 1) = Val(BoundaryRight->text());
  rec(21, 2) = Val(BoundaryBottom->text());
  rec(21, 3) = Val(BoundaryTop->text());
}

void Window1::ButtonStart_Action() {
  // A closed window, already gone for instance() and existing(), does nothing on START.
  if (IsClosed()) return;
  // Every boundary holds text.
  for (InputField* f : {BoundaryLeft, BoundaryRight, BoundaryBottom, BoundaryTop}) {
    if (f->text().isEmpty()) {
      Globals::Alert(this, QStringLiteral("You have not specified all the boundaries."));
      return;
    }
  }
  // The boundaries are in order.
  const double left = Val(BoundaryLeft->text());
  const double right = Val(BoundaryRight->text());
  const double bottom = Val(BoundaryBottom->text());
  const double top = Val(BoundaryTop->text());
  // Written as "not (both in order)", this also stops bounds that read as NaN.
  if (!(left < right && bottom < top)) {
    Globals::Alert(this, Globals::BoundsMakeNoSense(),
                   QStringLiteral("Right boundary must be greater than left boundary.             "
                                  "Top boundary must be greater than bottom boundary."));
    return;
  }
  // In order, but spanning more than any number: no plane to plot, as the
  // plot window would say.
  if (!Globals::SpansAPlane(left, right) || !Globals::SpansAPlane(bottom, top)) {
    Globals::Alert(this, Globals::BoundsMakeNoSense());
    return;
  }
  // The delay against the plotted height (s-plane).
  if (ButtonPlaneS->isChecked()) {
    // Here the warning also ends START, before any global is changed.
    if (WarnTooManyLoci(this, top, bottom, Val(DelayTime->text()))) return;
  }
  Globals::tau = Val(DelayTime->text());
  // A sampled-data delay becomes poles at the origin.
  if (ButtonPlaneZ->isChecked() && Val(DelayTime->text()) > 0) {
    // Normal poles are clamped at 0, and the sum is formed in 64 bits, so a huge delay cannot
    // overflow. With 3 poles and a delay of 2, the count becomes "5" and rows 4 and 5 become 0 +
    // 0j.
    Globals::numnormalpoles = std::max<std::int32_t>(0, plat::ToInt32(Val(NumPoles->text())));
    Globals::numdelaypoles = plat::ToInt32(Val(DelayTime->text()));
    const std::int64_t sum =
        static_cast<std::int64_t>(Globals::numnormalpoles) + static_cast<std::int64_t>(Globals::numdelaypoles);
    if (sum > 20) {
      Globals::Alert(this, QStringLiteral("System cannot be plotted."),
                     QStringLiteral("The total number of poles (ordinary poles plus time delay "
                                    "poles) must not exceed 20.  Please reduce."));
      return;
    }
    // This setText runs CountChanged, which shows the added rows.
    NumPoles->setText(QString::number(sum));
    for (int delayPole = 1; delayPole <= Globals::numdelaypoles; ++delayPole) {
      const int row = Globals::numnormalpoles + delayPole;
      if (row < 1 || row > 20) break;
      Pr[row]->setText(QStringLiteral("0"));
      Pi[row]->setText(QStringLiteral("0"));
    }
    // The flag tells Refill to remove the delay poles again when the window reopens.
    Globals::delaypolesadded = true;
  } else {
    Globals::numdelaypoles = 0;
  }
  // Both records from the form.
  WriteRecord(Globals::inpo);
  // Both records receive identical values from the form as it now stands, delay poles included.
  WriteRecord(Globals::inp);
  // No view yet: the plot window draws the first locus of the new inputs,
  // whose bounds are the ones an un-zoom goes back to.
  Globals::ForgetViews();
  if (Globals::magnified) {
    Globals::SaveUnzoomedBounds();
    Globals::magnified = false;
  }
  // Set before Close(), so that Event_Close sees it and does not ask the program to quit.
  Globals::start_button_pressed = true;
  // Hand-over.
  Windows::ClosePolynomialWindow();
  Windows::CloseAboutBox();
  Close();
  // ShowPlotWindow is still called after Close(); the object is deleted later, never during one of
  // its handlers.
  ShowPlotWindow();
}

void Window1::ShowPlotWindow() { Windows::ShowPlotWindow(); }

// ============================================================================
// CLEAR
// ============================================================================

bool Window1::ButtonClear_MouseDown(int, int) {
  // The clear sound plays only when something differs from the cleared form: a non-zero count,
  // bound or delay, the z-plane or positive feedback. The pole and zero values themselves are not
  // tested.
  const bool anything = Val(NumPoles->text()) != 0 || Val(NumZeros->text()) != 0 ||
                        Val(BoundaryLeft->text()) != 0 || Val(BoundaryRight->text()) != 0 ||
                        Val(BoundaryTop->text()) != 0 || Val(BoundaryBottom->text()) != 0 ||
                        Val(DelayTime->text()) != 0 || ButtonPlaneZ->isChecked() ||
                        ButtonFeedbackPos->isChecked();
  if (anything) Resources::Sound4().Play();
  return false;
}

void Window1::ButtonClear_Action() {
  // Emptying the counts runs CountChanged, which hides every row.
  NumPoles->setText(QString());
  NumZeros->setText(QString());
  for (int i = 1; i <= 20; ++i) {
    Pr[i]->setText(QString());
    Pi[i]->setText(QString());
    Zr[i]->setText(QString());
    Zi[i]->setText(QString());
  }
  BoundaryLeft->setText(QString());
  BoundaryRight->setText(QString());
  BoundaryBottom->setText(QString());
  BoundaryTop->setText(QString());
  TurnOffPolyButton();
  ButtonPlaneS->setChecked(true);
  ButtonFeedbackNeg->setChecked(true);
  DelayTime->setText(QStringLiteral("0"));
  // The records receive the cleared form, so they agree with what is shown.
  WriteRecord(Globals::inpo);
  WriteRecord(Globals::inp);
  Globals::tau = Val(DelayTime->text());
  NumPoles->setFocus(Qt::OtherFocusReason);
  // Clearing the flag keeps the timer from moving the focus away from NumPoles.
  Globals::pzfrompoly = false;
  Windows::ClosePolynomialWindow();
}

// ============================================================================
// Opening, activation, enabling, closing
// ============================================================================

void Window1::Event_Open() {
  Globals::activewindow = 1;
  const QRect screen = plat::screen().available();
  const QPoint at = input::CentredPosition(screen.size(), QSize(Width(), Height()));
  // The centred offset is relative to the available area, so the area's own origin is added to it.
  SetLeftTop(screen.x() + at.x(), screen.y() + at.y());
  SetTitle(QStringLiteral("Root Locus Inputs"));
  // The fields are refilled from Globals::inp only once a locus exists.
  if (Globals::locus_exist) Refill();
}

void Window1::Refill() {
  // The counts are written first, so their change handling shows the rows, and the row loops read
  // their limits from the record.
  NumPoles->setText(Str(Globals::inp(0, 0)));
  NumZeros->setText(Str(Globals::inp(0, 1)));
  for (int i = 1; i <= 20 && i <= Globals::inp(0, 0); ++i) {
    Pr[i]->setText(Str(Globals::inp(i, 0)));
    Pi[i]->setText(Str(Globals::inp(i, 1)));
  }
  for (int i = 1; i <= 20 && i <= Globals::inp(0, 1); ++i) {
    Zr[i]->setText(Str(Globals::inp(i, 2)));
    Zi[i]->setText(Str(Globals::inp(i, 3)));
  }
  const auto bounds =
      input::BoundaryTexts(Globals::inp(21, 0), Globals::inp(21, 1), Globals::inp(21, 2), Globals::inp(21, 3));
  // Each setText runs the boundary check, so a bound written before its partner can show the error
  // for a moment; the check run by the pair's second field decides what stays.
  BoundaryLeft->setText(bounds[0]);
  BoundaryRight->setText(bounds[1]);
  BoundaryBottom->setText(bounds[2]);
  BoundaryTop->setText(bounds[3]);
  if (Globals::SPlane()) ButtonPlaneS->setChecked(true);
  else if (Globals::ZPlane()) ButtonPlaneZ->setChecked(true);
  if (Globals::inp(0, 3) == -1) ButtonFeedbackNeg->setChecked(true);
  else if (Globals::inp(0, 3) == 1) ButtonFeedbackPos->setChecked(true);
  DelayTime->setText(Str(Globals::tau));
  // With 3 normal poles and 2 delay poles, the record holds 5 rows. The count goes back to "3",
  // and rows 4..20 are set to "0", hidden by the count.
  if (Globals::delaypolesadded) {
    const std::int32_t normal = std::max<std::int32_t>(0, Globals::numnormalpoles);
    NumPoles->setText(QString::number(normal));
    for (int i = normal + 1; i <= 20; ++i) {
      Pr[i]->setText(QStringLiteral("0"));
      Pi[i]->setText(QStringLiteral("0"));
    }
    Globals::delaypolesadded = false;
  }
}

void Window1::Event_Activate() {
  for (InputField* f : {BoundaryLeft, BoundaryRight, BoundaryBottom, BoundaryTop}) {
    // While any boundary is empty the focus is left where it is; once all four are filled,
    // activation clears it.
    if (f->text().isEmpty()) return;
  }
  if (QWidget* f = focusWidget()) f->clearFocus();
}

void Window1::Event_EnableMenuItems() {
  // The six items the input window serves.
  Menu::AppleAboutKeldra().Enable();
  Menu::FileLoadInputs().Enable();
  Menu::FileSaveInputs().Enable();
  Menu::FileRandomPZ().Enable();
  Menu::FileQuit().Enable();
  Menu::HelpKeldraHelp().Enable();
}

void Window1::Event_Close() {
  Timer1->stop();  // the timer ends with the window
  // Closing the window quits the program unless START closed it.
  if (!Globals::start_button_pressed) plat::RequestQuit();
}

bool Window1::_AppleAboutKeldra_Action() {
  // The menu handlers return false, as the other handlers do.
  Windows::ShowAboutBox();
  return false;
}

bool Window1::_HelpKeldraHelp_Action() {
  Windows::ShowHelpViewer();
  return false;
}
