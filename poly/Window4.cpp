/*
 * The Polynomial window builds a degree field for each side, 21 coefficient rows with power labels
 * per side, and SOLVE, which sends the coefficient texts through a RootFinder and writes the roots
 * into the input window: denominator roots as poles, numerator roots as zeros. A change of degree
 * rebuilds its side: every row is cleared and hidden, then rows 1..d+1 are shown with S^ or Z^
 * labels taken from the input window's plane buttons. Leaving the last row in use sets that side's
 * finished flag, and a 10 ms timer then moves the focus to the other side's degree field. A click
 * in any field drops such a pending hop. Both sides are solved before either is written, and a
 * fully successful solve sets Globals::pzfrompoly and closes the window.
 */
#include "poly/Window4.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>

#include "app/Globals.h"
#include "app/Menu.h"
#include "app/PluginSlots.h"
#include "input/Window1.h"
#include "platform/EventPump.h"
#include "platform/FixedText.h"
#include "platform/Fonts.h"
#include "platform/NumberText.h"
#include "poly/ExtNumbers.h"
#include "poly/RootFinder.h"

using plat::Val;
using poly::PolyField;

namespace {

const QColor kWindowBack(255, 255, 237);
const QColor kFieldBack(255, 255, 255);
const QColor kFocusBack(181, 213, 255);
const QColor kBlack(0, 0, 0);
const QColor kLightGrey(200, 200, 200);
const QColor kDarkGrey(100, 100, 100);

const QString kDigits = QStringLiteral("0123456789");
// Keys, pastes and drops in a coefficient field are limited to these characters. CoefficientKey
// returns true for any other printable key, and the key handlers pass that value back.
const QString kCoefficientChars = QStringLiteral("0123456789.+-eE");

// A degree d needs d+1 coefficients, so there is one more row than kMaxDegree.
constexpr int kRows = 21;
constexpr int kMaxDegree = 20;
constexpr int kFirstRowTop = 85;
constexpr int kRowStep = 17;

// Row 1 sits at y=85 and each later row 17 pixels lower, so RowTop(3) = 119 and RowTop(21) = 425.
int RowTop(int i) { return kFirstRowTop + kRowStep * (i - 1); }

using plat::IsControlKey;

using plat::Slot;

/// The numeric value of a degree text, 0..20 (an empty text counts as 0).
int DegreeValue(const QString& text) {
  const double v = Val(text);
  // The negated test sends zero, negative values and NaN to 0.
  if (!(v > 0)) return 0;
  // Larger values are clamped and fractions truncated by the cast: "35" gives 20 and "3" gives 3.
  return static_cast<int>(std::min<double>(v, kMaxDegree));
}

}  // namespace

// ============================================================================
// Form
// ============================================================================

Window4::Window4() : rf_(std::make_unique<poly::RootFinder>()) {
  Layout();
  CreateControls();
  // The root finder owns this callback, and the callback captures the window. rf_ is released in
  // Event_Close and in the destructor, so the callback does not outlive the window.
  rf_->caution = [this] {
    Globals::Alert(this, poly::kCautionMessage, poly::kCautionExplanation);
  };
}

// The root finder is destroyed in the destructor body, ahead of the remaining members.
Window4::~Window4() { rf_.reset(); }

void Window4::Layout() {
  SetMenuBar(Menu::instance().CreateBar());
  SetFormSize(598, 456);
  SetResizable(false);
  // Equal minimum and maximum sizes, together with SetResizable(false), fix the form at 598 by
  // 456.
  SetMinFormSize(598, 456);
  SetMaxFormSize(598, 456);
  SetTitle(QStringLiteral("Polynomial"));
  SetBoxes(false, false, false);
  // The back colour RGB(255, 255, 237) is painted from the first activation.
  setFocusPolicy(Qt::StrongFocus);
  Form()->setFocusPolicy(Qt::NoFocus);
}

void Window4::Register(QObject* control) { controls_.append(control); }

PolyField* Window4::MakeField(const QRect& r, int limit, const QString& fontName, int size,
                              const QString& allowed, int index) {
  auto* f = new PolyField(Form(), index, PolyField::KeyRule::Controls,
                          PolyField::PasteRule::WholeOrNothing);
  f->setGeometry(r);
  f->setFrame(false);
  f->setTextMargins(0, 0, 0, 0);
  f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  f->SetIgnoreWindowFocus(true);
  f->setFont(plat::MakeFont(fontName, size));
  // A limit of 0 leaves the length unbounded, which the coefficient fields use. The degree fields
  // pass 2.
  if (limit > 0) f->setMaxLength(limit);
  // Pasted and dropped text must consist of the field's characters.
  f->SetAcceptedCharacters(allowed);
  f->SetBackColor(kFieldBack);
  QPalette p = f->palette();
  p.setColor(QPalette::Text, kBlack);
  f->setPalette(p);
  // Return in any field presses SOLVE. The null check covers a field created before the button,
  // although _CreateControls0 creates the button first.
  f->returnHook = [this] {
    if (ButtonSolve != nullptr) ButtonSolve->click();
  };
  f->mouseDown = plat::Guard(this, [this](int, int) {
    FieldClicked();
    // Returning false lets the click go on to the field as usual, after any pending hop has been
    // dropped.
    return false;
  });
  // Register appends in call order, and Controls() returns that order.
  Register(f);
  return f;
}

QLabel* Window4::MakeLabel(const QRect& r, const QString& text, const QString& fontName, int size,
                           Qt::Alignment align, bool underline) {
  QLabel* l = plat::MakeFixedText(Form(), r, text, plat::MakeFont(fontName, size, false, false, underline),
                                  align | Qt::AlignTop, kBlack);
  Register(l);
  return l;
}

void Window4::CreateControls() {
  // The button is made first, so the fields' Return hook has a target. _CreateControls1 builds the
  // tab chain, which needs every field from both parts to exist.
  _CreateControls0();
  _CreateControls1();
}

void Window4::_CreateControls0() {
  // SOLVE, the default button.
  ButtonSolve = new QPushButton(QStringLiteral("SOLVE"), Form());
  ButtonSolve->setObjectName(QStringLiteral("ButtonSolve"));
  ButtonSolve->setGeometry(264, 417, 70, 21);
  ButtonSolve->setFont(plat::MakeFont(QStringLiteral("System"), 0));
  // The button never takes the focus, so the focus stays among the fields.
  ButtonSolve->setFocusPolicy(Qt::NoFocus);
  ButtonSolve->setDefault(true);
  connect(ButtonSolve, &QPushButton::clicked, this, Slot(this, [this] { ButtonSolve_Action(); }));
  Register(ButtonSolve);

  const QString geneva = QStringLiteral("Geneva");
  const QString system = QStringLiteral("System");

  // The denominator's coefficient fields.
  for (int row = 1; row <= kRows; ++row) {
    // The row number becomes the field's index, and the lambdas below capture it by value so each
    // handler knows its row.
    PolyField* f = MakeField({89, RowTop(row), 155, 13}, 0, geneva, 10, kCoefficientChars, row);
    f->setObjectName(QStringLiteral("dencoeff"));
    // Rows stay hidden until DegreeChanged shows rows 1..d+1.
    f->hide();
    f->keyDown = plat::Guard(this, [this, row](const QString& key) { return dencoeff_KeyDown(row, key); });
    f->gotFocus = plat::Guard(this, [this, row] { dencoeff_GotFocus(row); });
    f->lostFocus = plat::Guard(this, [this, row] { dencoeff_LostFocus(row); });
    dencoeff[row] = f;
  }
  // The denominator's power labels.
  for (int row = 1; row <= kRows; ++row) {
    // The label text stays a blank until DegreeChanged writes a power into it.
    QLabel* l = MakeLabel({42, RowTop(row), 35, 13}, QStringLiteral(" "), system, 12, Qt::AlignRight);
    l->setObjectName(QStringLiteral("denpower"));
    denpower[row] = l;
  }
}

void Window4::_CreateControls1() {
  const QString geneva = QStringLiteral("Geneva");
  const QString system = QStringLiteral("System");

  // The numerator's coefficient fields.
  for (int row = 1; row <= kRows; ++row) {
    PolyField* f = MakeField({355, RowTop(row), 155, 13}, 0, geneva, 10, kCoefficientChars, row);
    f->setObjectName(QStringLiteral("numcoeff"));
    f->hide();
    f->keyDown = plat::Guard(this, [this, row](const QString& key) { return numcoeff_KeyDown(row, key); });
    f->gotFocus = plat::Guard(this, [this, row] { numcoeff_GotFocus(row); });
    f->lostFocus = plat::Guard(this, [this, row] { numcoeff_LostFocus(row); });
    numcoeff[row] = f;
  }
  // The numerator's power labels.
  for (int row = 1; row <= kRows; ++row) {
    QLabel* l = MakeLabel({524, RowTop(row), 35, 13}, QStringLiteral(" "), system, 12, Qt::AlignLeft);
    l->setObjectName(QStringLiteral("numpower"));
    numpower[row] = l;
  }

  // The degree fields.
  DENDEGREE = MakeField({184, 39, 20, 14}, 2, geneva, 12, kDigits);
  DENDEGREE->setObjectName(QStringLiteral("DENDEGREE"));
  connect(DENDEGREE, &QLineEdit::textChanged, this, Slot(this, [this] { DENDEGREE_TextChange(); }));
  DENDEGREE->keyDown = plat::Guard(this, [this](const QString& key) { return DENDEGREE_KeyDown(key); });
  DENDEGREE->lostFocus = plat::Guard(this, [this] { DENDEGREE_LostFocus(); });
  DENDEGREE->gotFocus = plat::Guard(this, [this] { DENDEGREE_GotFocus(); });

  NUMDEGREE = MakeField({450, 38, 20, 14}, 2, geneva, 12, kDigits);
  NUMDEGREE->setObjectName(QStringLiteral("NUMDEGREE"));
  {
    // Blocking signals keeps this starting blank from running DegreeChanged. The connection is
    // also made only after this block.
    const QSignalBlocker quiet(NUMDEGREE);  // the form's own starting text
    NUMDEGREE->setText(QStringLiteral(" "));
  }
  connect(NUMDEGREE, &QLineEdit::textChanged, this, Slot(this, [this] { NUMDEGREE_TextChange(); }));
  NUMDEGREE->keyDown = plat::Guard(this, [this](const QString& key) { return NUMDEGREE_KeyDown(key); });
  NUMDEGREE->lostFocus = plat::Guard(this, [this] { NUMDEGREE_LostFocus(); });
  NUMDEGREE->gotFocus = plat::Guard(this, [this] { NUMDEGREE_GotFocus(); });

  // The captions.
  const QString deflt;  // the default font
  FixedTextDenfPoly = MakeLabel({83, 10, 170, 16}, QStringLiteral("DENOMINATOR POLYNOMIAL"), deflt, 12,
                                Qt::AlignHCenter, true);
  FixedTextDenfPoly->setObjectName(QStringLiteral("FixedTextDenfPoly"));
  FixedTextNumPoly = MakeLabel({352, 10, 170, 16}, QStringLiteral("NUMERATOR POLYNOMIAL"), deflt, 12,
                               Qt::AlignHCenter, true);
  FixedTextNumPoly->setObjectName(QStringLiteral("FixedTextNumPoly"));
  FixedTextDenDegree = MakeLabel({131, 37, 50, 20}, QStringLiteral("Degree"), system, 0, Qt::AlignLeft);
  FixedTextDenDegree->setObjectName(QStringLiteral("FixedTextDenDegree"));
  FixedTextNumDegree = MakeLabel({397, 35, 50, 20}, QStringLiteral("Degree"), system, 0, Qt::AlignLeft);
  FixedTextNumDegree->setObjectName(QStringLiteral("FixedTextNumDegree"));
  FixedTextDenCoefficients =
      MakeLabel({86, 68, 161, 14}, QStringLiteral("Coefficients"), deflt, 12, Qt::AlignHCenter);
  FixedTextDenCoefficients->setObjectName(QStringLiteral("FixedTextDenCoefficients"));
  FixedTextNumCoefficients =
      MakeLabel({352, 68, 161, 14}, QStringLiteral("Coefficients"), deflt, 12, Qt::AlignHCenter);
  FixedTextNumCoefficients->setObjectName(QStringLiteral("FixedTextNumCoefficients"));

  // Tab moves between the fields in creation order.
  QList<QWidget*> order;
  for (int row = 1; row <= kRows; ++row) order << dencoeff[row];
  for (int row = 1; row <= kRows; ++row) order << numcoeff[row];
  order << DENDEGREE << NUMDEGREE;
  // The chain runs over 44 fields in this order: denominator rows 1..21, numerator rows 1..21,
  // DENDEGREE, NUMDEGREE. It takes 43 setTabOrder calls. Tab in a degree field is overridden by
  // DegreeKey.
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  // The 10 ms focus timer; it runs for as long as the window exists.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setTimerType(Qt::PreciseTimer);
  // Every 10 ms Timer1_Action checks the two finished flags.
  Timer1->setInterval(10);
  connect(Timer1, &QTimer::timeout, this, Slot(this, [this] { Timer1_Action(); }));
  Timer1->start();
  Register(Timer1);
}

// ============================================================================
// Opening, activation, menus, paint
// ============================================================================

bool Window4::SolverUsable() const { return poly::ExtAvailable(); }

void Window4::Event_Open() {
  // The number library's precisions, when it is there.
  if (SolverUsable()) {
    try {
      poly::SetOutputPrecision(50);
      // These settings are attempted only when the library is present, and any std::exception they
      // throw is dropped.
      poly::SetBitPrecision(200);
    } catch (const std::exception&) {
      // SOLVE reports a failing library when it is used.
    }
  }
  // Both degrees and every coefficient empty.
  DENDEGREE->setText(QString());
  NUMDEGREE->setText(QString());
  for (int i = 1; i <= kRows; ++i) {
    dencoeff[i]->setText(QString());
    numcoeff[i]->setText(QString());
    // Events are processed between rows, so the window can be closed in the meantime. In that case
    // the loop stops at once.
    plat::Yield();
    if (IsClosed()) return;
  }
  // Placed over the input window, like a sheet from its top edge.
  if (Window1* w1 = Window1::existing()) {
    // The window is centred horizontally over the input window and shares its top edge. For an
    // input window 800 wide, this window starts 101 pixels to the right of its left edge.
    SetLeftTop(w1->Left() + (w1->Width() - Width()) / 2, w1->Top());
  }
}

void Window4::Event_Activate() {
  if (IsClosed()) return;
  // The back colour is set once, on the first activation only. HasBackColor reports it from then
  // on.
  if (!hasBackColor_) {
    hasBackColor_ = true;
    SetBackColor(kWindowBack);
  }
  if (QWidget* f = focusWidget()) f->clearFocus();
  Refresh();
}

void Window4::Event_EnableMenuItems() { Menu::FileQuit().Enable(); }

void Window4::Event_Paint(plat::Surface& g) {
  // The window's background first: frames of a row no longer in use go.
  g.ForeColor = BackColor();
  // The whole surface is filled before any frame is drawn, so frames around rows hidden since the
  // last paint disappear.
  g.FillRect(0, 0, g.Width(), g.Height());

  // outside draws one pixel beyond the widget's edges, while own draws on the widget's own
  // rectangle.
  auto outside = [&g](const QWidget* w) {
    g.DrawRect(w->x() - 1, w->y() - 1, w->width() + 2, w->height() + 2);
  };
  auto own = [&g](const QWidget* w) { g.DrawRect(w->x(), w->y(), w->width(), w->height()); };

  g.ForeColor = kBlack;
  outside(DENDEGREE);
  outside(NUMDEGREE);
  g.ForeColor = kLightGrey;
  // Every row gets a light grey frame, including hidden rows.
  for (int i = 1; i <= kRows; ++i) {
    own(dencoeff[i]);
    own(numcoeff[i]);
  }
  if (!DENDEGREE->text().isEmpty()) {
    g.ForeColor = kDarkGrey;
    const int d = DegreeValue(DENDEGREE->text());
    // Rows in use get a darker outer frame: degree 3 marks rows 1..4, "0" marks only row 1, and an
    // empty degree marks none.
    for (int i = 1; i <= d + 1; ++i) outside(dencoeff[i]);
  }
  if (!NUMDEGREE->text().isEmpty()) {
    g.ForeColor = kDarkGrey;
    const int d = DegreeValue(NUMDEGREE->text());
    for (int i = 1; i <= d + 1; ++i) outside(numcoeff[i]);
  }
  g.ForeColor = kLightGrey;
  // The divider runs midway between the two columns: (89 + 155 + 355) / 2 = 299 in integer
  // arithmetic.
  const int x = (dencoeff[1]->x() + dencoeff[1]->width() + numcoeff[1]->x()) / 2;
  g.DrawLine(x, 10, x, 410);
  g.ForeColor = kBlack;
}

void Window4::Event_Close() {
  // Numerant's values go before the window does (the library may go first
  // at the end of the program).
  if (rf_) rf_.reset();
  // Stopping the timer keeps Timer1_Action from running again after the close.
  if (Timer1 != nullptr) Timer1->stop();
}

bool Window4::Event_CancelClose() {
  // Only the program closes the Polynomial window.
  return true;
}

bool Window4::Event_KeyDown(const QString& key) {
  // Return and Enter press the default button; Escape does nothing.
  if (key == QLatin1String("\r") || key == QString(QChar(3))) {
    ButtonSolve->click();
    return true;
  }
  // Escape (code 27) is reported as handled. Every other key returns false.
  return key == QString(QChar(27));
}

// ============================================================================
// Degree and coefficient fields
// ============================================================================

Window4::Side Window4::Den() { return {DENDEGREE, &dencoeff, &denpower, &dencoeffs_finished}; }
// Side holds pointers into this window's own members. It stays valid only while the window exists.
Window4::Side Window4::Num() { return {NUMDEGREE, &numcoeff, &numpower, &numcoeffs_finished}; }

bool Window4::CoefficientKey(const QString& key) const {
  // Control keys pass through to the field. Any other key is judged by its first character: "x" is
  // handled here and "5" is not.
  if (IsControlKey(key)) return false;
  return !kCoefficientChars.contains(key.at(0));
}

bool Window4::DegreeKey(const Side& s, const QString& key) {
  // Tab moves straight to the side's first coefficient row instead of following the tab chain.
  if (key == QLatin1String("\t")) {
    (*s.coeff)[1]->setFocus(Qt::TabFocusReason);
    return true;
  }
  if (IsControlKey(key)) return false;
  return !kDigits.contains(key.at(0));
}

void Window4::CoefficientLeft(const Side& s, int index) {
  (*s.coeff)[index]->SetBackColor(kFieldBack);
  // Only leaving row d+1, the constant term, sets the flag. For degree 2 that is row 3.
  if (index == DegreeValue(s.degree->text()) + 1) *s.finished = true;
}

void Window4::DegreeChanged(const Side& s) {
  // At most 20.
  if (Val(s.degree->text()) > kMaxDegree) {
    const QSignalBlocker quiet(s.degree);
    s.degree->setText(QStringLiteral("20"));
  }
  // Every row empty and hidden.
  for (int i = 1; i <= kRows; ++i) {
    (*s.coeff)[i]->setText(QString());
    (*s.coeff)[i]->hide();
  }
  for (int i = 1; i <= kRows; ++i) (*s.power)[i]->hide();
  // Rows 1..d+1 with their powers in s or z.
  const QString text = s.degree->text();
  // An empty degree shows no rows, while "0" shows one row for the constant.
  if (!text.isEmpty()) {
    const int d = DegreeValue(text);
    for (int i = 1; i <= d + 1; ++i) (*s.coeff)[i]->show();
    for (int i = 1; i <= d + 1; ++i) (*s.power)[i]->show();
    Window1* w1 = Window1::existing();
    // The S plane is the default when there is no input window. When Z is checked, the Z label
    // written second replaces the S one.
    const bool sPlane = w1 == nullptr || w1->ButtonPlaneS->isChecked();
    const bool zPlane = w1 != nullptr && w1->ButtonPlaneZ->isChecked();
    for (int i = 1; i <= d + 1; ++i) {
      // Row i gets power d+1-i. For d = 2, rows 1..3 read S^2, S^1 and S^0.
      const QString power = QString::number(d + 1 - i);
      if (sPlane) (*s.power)[i]->setText(QStringLiteral("S^") + power);
      if (zPlane) (*s.power)[i]->setText(QStringLiteral("Z^") + power);
    }
  }
  // The focus stays in the degree field.
  s.degree->setFocus(Qt::OtherFocusReason);
  Refresh();
}

// The row index is unused because every row follows the same key rule.
bool Window4::dencoeff_KeyDown(int, const QString& key) { return CoefficientKey(key); }
// The focus colour marks the active field, and CoefficientLeft restores the white background.
void Window4::dencoeff_GotFocus(int index) { dencoeff[index]->SetBackColor(kFocusBack); }
void Window4::dencoeff_LostFocus(int index) { CoefficientLeft(Den(), index); }
bool Window4::numcoeff_KeyDown(int, const QString& key) { return CoefficientKey(key); }
void Window4::numcoeff_GotFocus(int index) { numcoeff[index]->SetBackColor(kFocusBack); }
void Window4::numcoeff_LostFocus(int index) { CoefficientLeft(Num(), index); }
void Window4::DENDEGREE_TextChange() { DegreeChanged(Den()); }
bool Window4::DENDEGREE_KeyDown(const QString& key) { return DegreeKey(Den(), key); }
void Window4::DENDEGREE_LostFocus() { DENDEGREE->SetBackColor(kFieldBack); }
void Window4::DENDEGREE_GotFocus() { DENDEGREE->SetBackColor(kFocusBack); }
void Window4::NUMDEGREE_TextChange() { DegreeChanged(Num()); }
bool Window4::NUMDEGREE_KeyDown(const QString& key) { return DegreeKey(Num(), key); }
void Window4::NUMDEGREE_LostFocus() { NUMDEGREE->SetBackColor(kFieldBack); }
void Window4::NUMDEGREE_GotFocus() { NUMDEGREE->SetBackColor(kFocusBack); }

void Window4::FieldClicked() {
  // The hop leads a keyboard user from one finished polynomial to the other.
  // A user who clicks into a field types there: a hop still pending (the
  // click itself may have just left a last row) would take the focus out of
  // this field at the first key, so it is dropped.
  dencoeffs_finished = false;
  numcoeffs_finished = false;
}

void Window4::Timer1_Action() {
  if (IsClosed()) return;
  // The hop to NUMDEGREE happens only when the numerator has no degree yet or already has its
  // first coefficient. Otherwise the flag stays set and is checked again each tick.
  if (dencoeffs_finished && (NUMDEGREE->text().isEmpty() || !numcoeff[1]->text().isEmpty())) {
    NUMDEGREE->setFocus(Qt::OtherFocusReason);
    dencoeffs_finished = false;
    // Both flags are cleared, so the second test cannot fire in the same tick and send the focus
    // back.
    numcoeffs_finished = false;
  }
  if (numcoeffs_finished && (DENDEGREE->text().isEmpty() || !dencoeff[1]->text().isEmpty())) {
    DENDEGREE->setFocus(Qt::OtherFocusReason);
    dencoeffs_finished = false;
    numcoeffs_finished = false;
  }
}

// ============================================================================
// SOLVE
// ============================================================================

Window4::SolveResult Window4::SolveSide(const Side& s, Solved& out) {
  // ButtonSolve_Action checks rf_ before any side is solved.
  poly::RootFinder& rf = *rf_;
  const int d = DegreeValue(s.degree->text());
  rf.deg = d;
  for (int i = 1; i <= d + 1; ++i) {
    // Row 1, which holds the highest power, goes to coeff(1). For d = 2, rows 1..3 are copied as
    // texts.
    rf.coeff(i) = (*s.coeff)[i]->text();
    plat::Yield();
    // Gone tells the caller that the window closed during the yield, so the caller stops without
    // writing anything.
    if (IsClosed()) return SolveResult::Gone;
  }

  auto failed = [this](const poly::RootOutcome& o) {
    // An unsolvable outcome is reported as an input error, with a rescaling hint when no detail is
    // given. Any other failure gets the general message with the detail appended.
    if (o.status == poly::RootStatus::Unsolvable) {
      Globals::Alert(this, QStringLiteral("Input error."),
                     o.detail.isEmpty()
                         ? QStringLiteral("A coefficient is too large or too small for the root "
                                          "finder. Please rescale the polynomial.")
                         : o.detail);
    } else {
      QString expl = QStringLiteral("The polynomial could not be solved. The input window was not changed.");
      if (!o.detail.isEmpty()) expl += QLatin1Char(' ') + o.detail;
      Globals::Alert(this, QStringLiteral("Root finding failed."), expl);
    }
    return SolveResult::Failed;
  };

  // The three stages run in this order, and each outcome is checked before the next stage starts.
  // A closed window is also checked after each stage.
  poly::RootOutcome o = rf.COMPROOTS();
  if (IsClosed()) return SolveResult::Gone;
  if (!o.ok()) return failed(o);
  o = rf.LAGUERRE();
  if (IsClosed()) return SolveResult::Gone;
  if (!o.ok()) return failed(o);
  o = rf.SORTCONJ();
  if (IsClosed()) return SolveResult::Gone;
  if (!o.ok()) return failed(o);

  // The root count comes from rf.deg as the stages leave it.
  out.count = rf.deg;
  out.texts.clear();
  for (int i = 1; i <= out.count; ++i) {
    QString re, im;
    o = rf.rootTexts(i, re, im);
    if (!o.ok()) return failed(o);
    // Root i is stored at texts[i - 1] as a (real, imaginary) pair.
    out.texts.emplace_back(re, im);
    plat::Yield();
    if (IsClosed()) return SolveResult::Gone;
  }
  return SolveResult::Done;
}

void Window4::WriteSide(const Solved& solved, bool poles) {
  // The texts of the polynomial last solved.
  Globals::rtext.Redim(-1, -1);
  Globals::rtext.Redim(solved.count, 1);
  // Row 0, column 0 holds the count as text, for example "3" for three roots.
  Globals::rtext(0, 0) = QString::number(solved.count);
  for (int i = 1; i <= solved.count; ++i) {
    Globals::rtext(i, 0) = solved.texts[static_cast<std::size_t>(i - 1)].first;
    Globals::rtext(i, 1) = solved.texts[static_cast<std::size_t>(i - 1)].second;
  }

  Window1* w1 = Window1::existing();
  // Without an input window, only rtext is written.
  if (w1 == nullptr) return;
  // Poles go to NumPoles, Pr and Pi, and zeros go to NumZeros, Zr and Zi.
  InputField* count = poles ? w1->NumPoles : w1->NumZeros;
  input::ControlArray<InputField>& re = poles ? w1->Pr : w1->Zr;
  input::ControlArray<InputField>& im = poles ? w1->Pi : w1->Zi;
  count->setText(QString());
  // All 20 rows are cleared first, so roots from an earlier entry of higher degree do not remain.
  for (int i = 1; i <= 20; ++i) {
    re[i]->setText(QString());
    im[i]->setText(QString());
    plat::Yield();
  }
  count->setText(Globals::rtext(0, 0));
  // At most 20 roots are shown, to match the input window's rows.
  const int rows = std::min(solved.count, 20);
  for (int i = 1; i <= rows; ++i) {
    re[i]->setText(Globals::rtext(i, 0));
    im[i]->setText(Globals::rtext(i, 1));
    plat::Yield();
  }
}

void Window4::ButtonSolve_Action() {
  // The yields inside solving can deliver a second click. solving_ turns that click away, and Done
  // resets the flag on every return and on exceptions.
  if (solving_ || IsClosed()) return;
  solving_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{solving_};

  // A degree that is empty or 0 means the side is skipped, so a constant polynomial is never
  // solved.
  const bool hasDenominator = Val(DENDEGREE->text()) > 0;
  const bool hasNumerator = Val(NUMDEGREE->text()) > 0;
  try {
    // The solver is required only when a side will be solved. With both degrees empty or 0, the
    // handler goes straight on to set pzfrompoly and close.
    if ((hasDenominator || hasNumerator) && (!SolverUsable() || !rf_)) {
      QString missing = SolverMissing();
      // A fallback reason is used when SolverMissing gives no text.
      if (missing.isEmpty()) missing = QStringLiteral("some of its entry points are missing");
      Globals::Alert(this, QStringLiteral("The polynomial solver is not available."),
                     QStringLiteral("The number library could not be loaded: %1. Everything else "
                                    "works as usual.")
                         .arg(missing));
      return;
    }

    // Both polynomials are solved before anything is written, so that a
    // failure leaves the input window as it was.
    Solved denRoots, numRoots;
    if (hasDenominator) {
      const SolveResult r = SolveSide(Den(), denRoots);
      // On Failed the alert has already been shown, and on Gone the window has closed. Either way
      // nothing is written.
      if (r != SolveResult::Done) return;
    }
    if (hasNumerator) {
      const SolveResult r = SolveSide(Num(), numRoots);
      if (r != SolveResult::Done) return;
    }
    // rtext is rewritten by each WriteSide call, so when both sides are solved it ends up holding
    // the numerator's roots.
    if (hasDenominator) WriteSide(denRoots, true);
    if (hasNumerator) WriteSide(numRoots, false);
  } catch (...) {
    // Nothing may leave the handler: the message, and the window stays open.
    if (IsClosed()) return;
    // A failing alert is itself swallowed, so no exception leaves the handler.
    try {
      Globals::Alert(this, QStringLiteral("Root finding failed."),
                     QStringLiteral("The polynomial could not be solved. The input window was "
                                    "not changed."));
    } catch (...) {
    }
    return;
  }
  if (IsClosed()) return;
  // The flag is set before Close is called.
  Globals::pzfrompoly = true;
  Close();
}
