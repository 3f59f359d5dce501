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
#include "app/Resources.h"
#include "app/ViewState.h"
#include "input/OtherWindows.h"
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

const QColor kFieldBack(249, 249, 239);
const QColor kBoundaryBack(249, 249, 234);
const QColor kFocusBack(181, 213, 255);
const QColor kPanelBack(255, 255, 242);
const QColor kLightFrame(200, 200, 200);
const QColor kDarkFrame(100, 100, 100);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

const QString kDigits = QStringLiteral("0123456789");
const QString kNumberChars = QStringLiteral("0123456789.+-");

// The rectangle that "Boundary Error" occupies and that erases it.
const QRect kMessageRect(440, 100, 110, 20);

using plat::Slot;
bool Refused(const QString& key, const QString& allowed) { return plat::KeyRefused(key, allowed); }

QRect Local(const QRect& windowRect, const QWidget* parent, const QWidget* form) {
  // Positions in the form are window coordinates; a child of another control
  // is placed relative to that control.
  QPoint origin(0, 0);
  for (const QWidget* w = parent; w != nullptr && w != form; w = w->parentWidget()) {
    origin += w->pos();
  }
  return windowRect.translated(-origin);
}

}  // namespace

namespace input {

QPoint CentredPosition(QSize screen, QSize window) {
  const double left = (static_cast<double>(screen.width()) - window.width()) / 2.0;
  const double top = (static_cast<double>(screen.height()) - window.height()) / 2.0;
  return QPoint(plat::ToInt32(left), plat::ToInt32(top));
}

double DelayConstant() { return std::nextafter(314.16, 0.0); }

double DelayLimit(double top, double bottom) {
  const double span = top - bottom;
  if (span == 0.0) return std::numeric_limits<double>::infinity();
  return DelayConstant() / span;
}

namespace {

// The refill text of one bound: the first 7 characters of its number text
// when that cut drops nothing but fraction digits and keeps the value within
// 0.1 %, otherwise the full text.
QString BoundText(double v) {
  const QString full = Str(v);
  if (full.size() <= 7) return full;
  const QString cut = full.left(7);
  const QString dropped = full.mid(7);
  const bool hasExponent = full.contains(QLatin1Char('e')) || full.contains(QLatin1Char('E'));
  const bool pointKept = cut.contains(QLatin1Char('.'));
  bool onlyDigits = true;
  for (QChar ch : dropped) {
    if (!ch.isDigit()) onlyDigits = false;
  }
  if (hasExponent || !pointKept || !onlyDigits) return full;
  if (!(std::fabs(Val(cut) - v) <= 0.001 * std::fabs(v))) return full;
  return cut;
}

}  // namespace

std::array<QString, 4> BoundaryTexts(double left, double right, double bottom, double top) {
  std::array<QString, 4> t{BoundText(left), BoundText(right), BoundText(bottom), BoundText(top)};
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
// Form
// ============================================================================

Window1::Window1() {
  Layout();
  CreateControls();
}

Window1::~Window1() = default;

void Window1::Layout() {
  input::AttachMenuBar(this);
  SetFormSize(600, 456);
  SetMinFormSize(600, 456);
  SetMaxFormSize(600, 456);
  SetResizable(false);
  SetBoxes(true, true, false);
  SetBackColor(QColor(240, 240, 240));
  SetTitle(QString());
  // Only the edit fields take the focus: a click elsewhere in the window
  // leaves it where it was.
  setFocusPolicy(Qt::NoFocus);
  Form()->setFocusPolicy(Qt::NoFocus);
}

void Window1::Register(QObject* control) {
  controls_.append(control);
  ++controlCount_;
}

InputField* Window1::MakeField(QWidget* parent, const QRect& windowRect, int limit,
                               const QColor& back, bool border, const QString& fontName,
                               int index) {
  auto* f = new InputField(parent, index);
  f->setGeometry(Local(windowRect, parent, Form()));
  f->setFrame(border);
  f->setFont(plat::MakeFont(fontName, 9));
  f->SetTypedLimit(limit);
  f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  f->setTextMargins(0, 0, 0, 0);
  f->SetBackColor(back);
  QPalette p = f->palette();
  p.setColor(QPalette::Text, kBlack);
  f->setPalette(p);
  f->returnHook = [this] { PressStartFromKey(); };
  Register(f);
  return f;
}

QLabel* Window1::MakeLabel(QWidget* parent, const QRect& windowRect, const QString& text,
                           const QString& fontName, int size, Qt::Alignment align) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(Local(windowRect, parent, Form()));
  l->setFont(plat::MakeFont(fontName, size));
  l->setAlignment(align | Qt::AlignTop);
  l->setFocusPolicy(Qt::NoFocus);
  l->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, kBlack);
  l->setPalette(p);
  Register(l);
  return l;
}

QRadioButton* Window1::MakeRadio(QWidget* parent, const QRect& windowRect) {
  auto* r = new QRadioButton(parent);
  r->setGeometry(Local(windowRect, parent, Form()));
  r->setFont(plat::MakeFont(QStringLiteral("System"), 12));
  r->setFocusPolicy(Qt::NoFocus);
  r->setAutoExclusive(true);
  r->installEventFilter(this);
  Register(r);
  return r;
}

void Window1::BindFocus(InputField* f, void (Window1::*got)(), void (Window1::*lost)()) {
  f->gotFocus = plat::Guard(this, [this, got] { (this->*got)(); });
  f->lostFocus = plat::Guard(this, [this, lost] { (this->*lost)(); });
}

void Window1::BindFocus(InputField* f, void (Window1::*got)(int), void (Window1::*lost)(int)) {
  const int k = f->Index();
  f->gotFocus = plat::Guard(this, [this, got, k] { (this->*got)(k); });
  f->lostFocus = plat::Guard(this, [this, lost, k] { (this->*lost)(k); });
}

void Window1::CreateControls() {
  QWidget* form = Form();
  const QString geneva = QStringLiteral("Geneva");
  const QString system = QStringLiteral("System");
  const Qt::Alignment centre = Qt::AlignHCenter;
  const Qt::Alignment left = Qt::AlignLeft;

  // 1: the panel of the pole and zero tables.
  Canvas1 = new plat::Canvas(this, 5, 4, 382, 444);
  Canvas1->setFocusPolicy(Qt::NoFocus);
  Canvas1->Paint = [this](plat::Surface& g) { Canvas1_Paint(g); };
  Register(Canvas1);

  // 2, 3
  FixedTextPolynomial = MakeLabel(Canvas1, {158, 8, 70, 14}, QStringLiteral("Polynomial"), geneva, 12, centre);
  PolyButton = MakeRadio(Canvas1, {185, 36, 20, 20});
  // Alone in its group, the button stays on when clicked again; only code
  // turns it off.
  polyGroup_ = new QButtonGroup(this);
  polyGroup_->setExclusive(true);
  polyGroup_->addButton(PolyButton);
  connect(PolyButton, &QRadioButton::clicked, this, Slot(this, [this] { PolyButton_Action(); }));

  // 4, 5
  FixedTextNumPoles = MakeLabel(Canvas1, {41, 8, 110, 16}, QStringLiteral("Number of Poles"), geneva, 12, centre);
  NumPoles = MakeField(Canvas1, {86, 28, 20, 14}, 2, kFieldBack, false, geneva);
  connect(NumPoles, &QLineEdit::textChanged, this, Slot(this, [this] { NumPoles_TextChange(); }));
  NumPoles->keyDown = [this](const QString& k) { return NumPoles_KeyDown(k); };
  NumPoles->characterSet = [] { return kDigits; };
  BindFocus(NumPoles, &Window1::NumPoles_GotFocus, &Window1::NumPoles_LostFocus);

  // 6, 7
  FixedTextPolesReal = MakeLabel(Canvas1, {39, 48, 29, 16}, QStringLiteral("Real"), geneva, 12, centre);
  FixedTextPolesImag = MakeLabel(Canvas1, {121, 48, 34, 16}, QStringLiteral("Imag"), geneva, 12, centre);

  // 8..47: pole rows.
  auto makeRow = [&](int k, int x) {
    InputField* f = MakeField(Canvas1, {x, 65 + 18 * (k - 1), 70, 14}, 12, kFieldBack, false, geneva, k);
    f->setVisible(false);
    f->characterSet = [] { return kNumberChars; };
    return f;
  };
  for (int k = 1; k <= 20; ++k) {
    Pr[k] = makeRow(k, 18);
    Pr[k]->keyDown = [this, k](const QString& key) { return Pr_KeyDown(k, key); };
    BindFocus(Pr[k], &Window1::Pr_GotFocus, &Window1::Pr_LostFocus);
    Pi[k] = makeRow(k, 104);
    Pi[k]->keyDown = [this, k](const QString& key) { return Pi_KeyDown(k, key); };
    BindFocus(Pi[k], &Window1::Pi_GotFocus, &Window1::Pi_LostFocus);
  }

  // 48..51
  FixedTextNumZeros = MakeLabel(Canvas1, {238, 8, 110, 16}, QStringLiteral("Number of Zeros"), geneva, 12, centre);
  NumZeros = MakeField(Canvas1, {282, 28, 20, 14}, 2, kFieldBack, false, geneva);
  NumZeros->keyDown = [this](const QString& k) { return NumZeros_KeyDown(k); };
  connect(NumZeros, &QLineEdit::textChanged, this, Slot(this, [this] { NumZeros_TextChange(); }));
  NumZeros->characterSet = [] { return kDigits; };
  BindFocus(NumZeros, &Window1::NumZeros_GotFocus, &Window1::NumZeros_LostFocus);
  FixedTextZerosReal = MakeLabel(Canvas1, {236, 48, 29, 16}, QStringLiteral("Real"), geneva, 12, centre);
  FixedTextZerosImag = MakeLabel(Canvas1, {318, 48, 34, 16}, QStringLiteral("Imag"), geneva, 12, centre);

  // 52..91: zero rows.
  for (int k = 1; k <= 20; ++k) {
    Zr[k] = makeRow(k, 215);
    Zr[k]->keyDown = [this, k](const QString& key) { return Zr_KeyDown(k, key); };
    BindFocus(Zr[k], &Window1::Zr_GotFocus, &Window1::Zr_LostFocus);
    Zi[k] = makeRow(k, 301);
    Zi[k]->keyDown = [this, k](const QString& key) { return Zi_KeyDown(k, key); };
    BindFocus(Zi[k], &Window1::Zi_GotFocus, &Window1::Zi_LostFocus);
  }

  // 92: the status line.
  StaticText1 = MakeLabel(Canvas1, {102, 429, 181, 14}, QString(), geneva, 10, centre);
  {
    QPalette p = StaticText1->palette();
    p.setColor(QPalette::WindowText, kRed);
    StaticText1->setPalette(p);
  }

  // 93: the timer, 10 ms, for as long as the window lives.
  Timer1 = new QTimer(this);
  Timer1->setInterval(10);
  Timer1->setTimerType(Qt::PreciseTimer);
  connect(Timer1, &QTimer::timeout, this, Slot(this, [this] { Timer1_Action(); }));
  Timer1->start();
  Register(Timer1);

  // 94..99: boundaries around the miniature plane.
  FixedTextBoundaries = MakeLabel(form, {457, 6, 72, 16}, QStringLiteral("Boundaries"), geneva, 12, centre);
  Miniplane = new plat::Canvas(this, 399, 25, 187, 132);
  Miniplane->Graphics().DrawImage(input::PlanePictureImage(), 0, 0);  // backdrop first
  Miniplane->setFocusPolicy(Qt::NoFocus);
  Miniplane->Paint = [this](plat::Surface& g) {
    g.DrawImage(input::PlanePictureImage(), 0, 0);
    if (boundaryError_) {
      // A repaint of the area removes the message.
      boundaryError_ = false;
    }
  };
  Register(Miniplane);

  auto boundary = [&](const QRect& r) {
    InputField* f = MakeField(Miniplane, r, 7, kBoundaryBack, false, geneva);
    f->characterSet = [] { return kNumberChars; };
    return f;
  };
  BoundaryLeft = boundary({403, 85, 49, 14});
  BoundaryLeft->keyDown = [this](const QString& k) { return BoundaryLeft_KeyDown(k); };
  BindFocus(BoundaryLeft, &Window1::BoundaryLeft_GotFocus, &Window1::BoundaryLeft_LostFocus);
  connect(BoundaryLeft, &QLineEdit::textChanged, this, Slot(this, [this] { BoundaryLeft_TextChange(); }));
  BoundaryRight = boundary({535, 85, 49, 14});
  BoundaryRight->keyDown = [this](const QString& k) { return BoundaryRight_KeyDown(k); };
  BindFocus(BoundaryRight, &Window1::BoundaryRight_GotFocus, &Window1::BoundaryRight_LostFocus);
  connect(BoundaryRight, &QLineEdit::textChanged, this, Slot(this, [this] { BoundaryRight_TextChange(); }));
  BoundaryBottom = boundary({468, 142, 49, 14});
  BoundaryBottom->keyDown = [this](const QString& k) { return BoundaryBottom_KeyDown(k); };
  BindFocus(BoundaryBottom, &Window1::BoundaryBottom_GotFocus, &Window1::BoundaryBottom_LostFocus);
  connect(BoundaryBottom, &QLineEdit::textChanged, this, Slot(this, [this] { BoundaryBottom_TextChange(); }));
  BoundaryTop = boundary({468, 29, 49, 14});
  BoundaryTop->keyDown = [this](const QString& k) { return BoundaryTop_KeyDown(k); };
  BindFocus(BoundaryTop, &Window1::BoundaryTop_GotFocus, &Window1::BoundaryTop_LostFocus);
  connect(BoundaryTop, &QLineEdit::textChanged, this, Slot(this, [this] { BoundaryTop_TextChange(); }));

  // 100..117: plane, feedback and delay groups.
  Rectangle1 = new input::ShapeWidget(form, QColor(255, 255, 242), QColor(80, 80, 80), 0);
  Rectangle1->setGeometry(414, 173, 160, 220);
  Register(Rectangle1);
  FixedTextPlane = MakeLabel(Rectangle1, {457, 177, 70, 16}, QStringLiteral("Plane"), geneva, 12, centre);
  auto roundRect = [&](const QRect& r) {
    auto* s = new input::ShapeWidget(Rectangle1, QColor(247, 247, 247), QColor(166, 166, 166), 16);
    s->setGeometry(Local(r, Rectangle1, form));
    Register(s);
    return s;
  };
  RoundRectangle1 = roundRect({442, 192, 100, 46});
  ButtonPlaneS = MakeRadio(RoundRectangle1, {462, 199, 20, 20});
  ButtonPlaneS->setChecked(true);
  connect(ButtonPlaneS, &QRadioButton::toggled, this, plat::Guard(this, [this](bool on) {
            if (on) ButtonPlaneS_Action();
          }));
  ButtonPlaneZ = MakeRadio(RoundRectangle1, {504, 199, 20, 20});
  connect(ButtonPlaneZ, &QRadioButton::toggled, this, plat::Guard(this, [this](bool on) {
            if (on) ButtonPlaneZ_Action();
          }));
  FixedTextS = MakeLabel(RoundRectangle1, {468, 216, 20, 20}, QStringLiteral("S"), system, 12, left);
  FixedTextZ = MakeLabel(RoundRectangle1, {509, 216, 20, 20}, QStringLiteral("Z"), system, 12, left);
  FixedTextFeedback = MakeLabel(Rectangle1, {457, 246, 70, 16}, QStringLiteral("Feedback"), geneva, 12, centre);
  RoundRectangle2 = roundRect({442, 261, 100, 46});
  ButtonFeedbackNeg = MakeRadio(RoundRectangle2, {462, 268, 20, 20});
  ButtonFeedbackNeg->setChecked(true);
  ButtonFeedbackPos = MakeRadio(RoundRectangle2, {504, 268, 20, 20});
  FixedTextPlus = MakeLabel(RoundRectangle2, {466, 284, 20, 20}, QStringLiteral("-"), system, 20, left);
  FixedTextMinus = MakeLabel(RoundRectangle2, {505, 284, 20, 20}, QStringLiteral("+"), system, 20, left);
  FixedTextDelay = MakeLabel(Rectangle1, {457, 315, 70, 16}, QStringLiteral("Delay"), geneva, 12, centre);
  RoundRectangle3 = roundRect({442, 330, 100, 46});
  DelayTime = MakeField(RoundRectangle3, {453, 346, 37, 16}, 5, kFieldBack, true, system);
  DelayTime->setText(QStringLiteral("0"));
  connect(DelayTime, &QLineEdit::textChanged, this, Slot(this, [this] { DelayTime_TextChange(); }));
  DelayTime->keyDown = [this](const QString& k) { return DelayTime_KeyDown(k); };
  DelayTime->characterSet = [this] { return DelayCharacters(); };
  BindFocus(DelayTime, &Window1::DelayTime_GotFocus, &Window1::DelayTime_LostFocus);
  FixedTextDelayUnits1 = MakeLabel(RoundRectangle3, {496, 346, 41, 15}, QStringLiteral("Seconds"), geneva, 10, left);
  FixedTextDelayUnits2 = MakeLabel(RoundRectangle3, {496, 356, 41, 15}, QString(), geneva, 10, left);

  // 118, 119: START (the default button) and CLEAR.
  ButtonStart = new QPushButton(QStringLiteral("START"), form);
  ButtonStart->setGeometry(504, 415, 64, 21);
  ButtonStart->setFont(plat::MakeFont(system, 0));
  ButtonStart->setFocusPolicy(Qt::NoFocus);
  connect(ButtonStart, &QPushButton::clicked, this, Slot(this, [this] { ButtonStart_Action(); }));
  Register(ButtonStart);
  ButtonClear = new QPushButton(QStringLiteral("CLEAR"), form);
  ButtonClear->setGeometry(420, 415, 64, 21);
  ButtonClear->setFont(plat::MakeFont(system, 0));
  ButtonClear->setFocusPolicy(Qt::NoFocus);
  ButtonClear->installEventFilter(this);
  connect(ButtonClear, &QPushButton::clicked, this, Slot(this, [this] { ButtonClear_Action(); }));
  Register(ButtonClear);

  // 120
  FixedTextSolver = MakeLabel(Canvas1, {161, 21, 70, 14}, QStringLiteral("solver"), system, 0, centre);

  // Tab moves between the edit fields in creation order.
  QList<QWidget*> order;
  order << NumPoles;
  for (int k = 1; k <= 20; ++k) order << Pr[k] << Pi[k];
  order << NumZeros;
  for (int k = 1; k <= 20; ++k) order << Zr[k] << Zi[k];
  order << BoundaryLeft << BoundaryRight << BoundaryBottom << BoundaryTop << DelayTime;
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

bool Window1::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() == Qt::LeftButton) {
      const int x = plat::ToInt32(me->position().x());
      const int y = plat::ToInt32(me->position().y());
      plat::HandlerScope scope(this);
      bool taken = false;
      if (watched == PolyButton) taken = PolyButton_MouseDown(x, y);
      else if (watched == ButtonPlaneS) taken = ButtonPlaneS_MouseDown(x, y);
      else if (watched == ButtonPlaneZ) taken = ButtonPlaneZ_MouseDown(x, y);
      else if (watched == ButtonFeedbackNeg) taken = ButtonFeedbackNeg_MouseDown(x, y);
      else if (watched == ButtonFeedbackPos) taken = ButtonFeedbackPos_MouseDown(x, y);
      else if (watched == ButtonClear) taken = ButtonClear_MouseDown(x, y);
      if (taken) return true;
    }
  }
  return plat::Window::eventFilter(watched, e);
}

void Window1::keyPressEvent(QKeyEvent* e) {
  // Return or Enter that no field took presses the default button.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    e->accept();
    PressStartFromKey();
    return;
  }
  plat::Window::keyPressEvent(e);
}

void Window1::PressStartFromKey() {
  if (ButtonStart != nullptr && ButtonStart->isEnabled() && !IsClosed()) ButtonStart->click();
}

// ============================================================================
// Panel painting
// ============================================================================

void Window1::Canvas1_Paint(plat::Surface& g) {
  // The shapes are given in window coordinates; the panel draws them shifted
  // by its own position.
  const int ox = Canvas1->Left();
  const int oy = Canvas1->Top();
  auto frame = [&](const QWidget* f) {
    const QPoint p = f->mapTo(Form(), QPoint(0, 0));
    g.DrawRect(p.x() - 1 - ox, p.y() - 1 - oy, f->width() + 2, f->height() + 2);
  };
  const int L = Canvas1->Left(), T = Canvas1->Top(), W = Canvas1->Width(), H = Canvas1->Height();

  g.ForeColor = kPanelBack;
  g.FillRect(L + 1 - ox, T + 1 - oy, W - 2, H - 2);
  g.ForeColor = kBlack;
  g.DrawRect(L - ox, T - oy, W, H);
  frame(NumPoles);
  frame(NumZeros);
  g.ForeColor = kLightFrame;
  for (int k = 1; k <= 20; ++k) {
    frame(Pr[k]);
    frame(Pi[k]);
    frame(Zr[k]);
    frame(Zi[k]);
  }
  g.ForeColor = kDarkFrame;
  for (int k = 1; k <= 20 && k <= Val(NumPoles->text()); ++k) {
    frame(Pr[k]);
    frame(Pi[k]);
  }
  g.ForeColor = kDarkFrame;
  for (int k = 1; k <= 20 && k <= Val(NumZeros->text()); ++k) {
    frame(Zr[k]);
    frame(Zi[k]);
  }
  g.ForeColor = kLightFrame;
  const QPoint pi1 = Pi[1]->mapTo(Form(), QPoint(0, 0));
  const QPoint zr1 = Zr[1]->mapTo(Form(), QPoint(0, 0));
  const int x = (pi1.x() + Pi[1]->width() + zr1.x()) / 2;
  g.DrawLine(x - ox, T + 60 - oy, x - ox, T + 423 - oy);
  g.ForeColor = kBlack;
}

// ============================================================================
// Pole and zero fields
// ============================================================================

void Window1::CountChanged(InputField* count, input::ControlArray<InputField>& re,
                           input::ControlArray<InputField>& im) {
  if (Val(count->text()) > 20) {
    count->setText(Str(20));  // runs this handling once more
  }
  for (int k = 1; k <= 20; ++k) {
    re[k]->setVisible(false);
    im[k]->setVisible(false);
  }
  for (int k = 1; k <= 20 && k <= Val(count->text()); ++k) {
    re[k]->setVisible(true);
    im[k]->setVisible(true);
  }
  // The panel shows the new rows in use at once.
  if (Canvas1 != nullptr) {
    Canvas1_Paint(Canvas1->Graphics());
    Canvas1->update();
  }
}

void Window1::NumPoles_TextChange() { CountChanged(NumPoles, Pr, Pi); }
void Window1::NumZeros_TextChange() { CountChanged(NumZeros, Zr, Zi); }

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
  if (key != QStringLiteral("\t")) return false;
  if (plat::KeyState::ShiftDown()) return false;
  if (!(i < Val(count->text())) || i >= 20) return false;
  if (Val(im[i]->text()) == 0) return false;
  if (!plat::KeyState::CapsLockOn()) return false;
  re[i + 1]->setText(re[i]->text());
  im[i + 1]->setText(Str(-Val(im[i]->text())));
  im[i + 1]->setFocus(Qt::TabFocusReason);
  return true;
}

}  // namespace

bool Window1::Pi_KeyDown(int index, const QString& key) {
  if (Conjugate(index, key, NumPoles, Pr, Pi)) return false;
  return Refused(key, kNumberChars);
}

bool Window1::Zi_KeyDown(int index, const QString& key) {
  if (Conjugate(index, key, NumZeros, Zr, Zi)) return false;
  return Refused(key, kNumberChars);
}

bool Window1::PolyButton_MouseDown(int, int) {
  Resources::Sound3().Play();
  return false;
}

void Window1::TurnOffPolyButton() {
  polyGroup_->setExclusive(false);
  PolyButton->setChecked(false);
  polyGroup_->setExclusive(true);
}

void Window1::PolyButton_Action() { input::ShowPolynomialWindowWithin(this); }

// ============================================================================
// Status timer
// ============================================================================

void Window1::Timer1_Action() {
  StaticText1->setText(plat::KeyState::CapsLockOn() ? QStringLiteral("Auto-Conjugation (Caps Lock) ON")
                                                    : QString());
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
  if (ButtonPlaneS->isChecked()) return QStringLiteral("0123456789.");
  if (ButtonPlaneZ->isChecked()) return kDigits;
  return QString();
}

bool Window1::DelayTime_KeyDown(const QString& key) { return Refused(key, DelayCharacters()); }

bool Window1::BoundaryErrorShown() const { return boundaryError_; }

void Window1::BoundaryCheck(InputField* lower, InputField* upper, InputField* other, InputField*) {
  plat::Surface& g = Graphics();
  if (Val(lower->text()) >= Val(upper->text()) && !other->text().isEmpty()) {
    g.ForeColor = kRed;
    g.TextFont = QStringLiteral("System");
    // The text is kept inside the rectangle that erases it: a descender
    // below it would stay behind on the miniature plane after the erase.
    plat::Surface band(g.Image(), kMessageRect.translated(g.Bounds().topLeft()));
    band.ForeColor = g.ForeColor;
    band.TextFont = g.TextFont;
    band.TextSize = g.TextSize;
    band.DrawString(QStringLiteral("Boundary Error"), 449 - kMessageRect.x(), 118 - kMessageRect.y());
    boundaryError_ = true;
    Miniplane->update();
  } else {
    // Erase: the miniature plane's picture comes back under the rectangle.
    const QRect r = kMessageRect.translated(-Miniplane->Left(), -Miniplane->Top());
    const QImage& pic = input::PlanePictureImage();
    Miniplane->Graphics().DrawImage(pic.copy(r), r.x(), r.y());
    boundaryError_ = false;
    Miniplane->update();
  }
  g.ForeColor = kBlack;
}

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
  DelayTime->setText(QStringLiteral("0"));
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
  if (!ButtonPlaneS->isChecked()) return;
  const double limit = input::DelayLimit(Val(BoundaryTop->text()), Val(BoundaryBottom->text()));
  const double delay = Val(DelayTime->text());
  if (limit < delay) {
    Globals::Alert(this, QStringLiteral("Too many loci."),
                   QStringLiteral("The delay time you specified will result in an excessive number of "
                                  "loci.  Please reduce the vertical size of the plane or specify a "
                                  "shorter delay."));
  }
}

// ============================================================================
// START
// ============================================================================

void Window1::WriteRecord(BoundedArray<double>& rec) {
  rec(0, 0) = Val(NumPoles->text());
  rec(0, 1) = Val(NumZeros->text());
  if (ButtonPlaneS->isChecked()) rec(0, 2) = 1.0;
  else if (ButtonPlaneZ->isChecked()) rec(0, 2) = -1.0;
  if (ButtonFeedbackNeg->isChecked()) rec(0, 3) = -1.0;
  else if (ButtonFeedbackPos->isChecked()) rec(0, 3) = 1.0;
  for (int i = 1; i <= 20 && i <= rec(0, 0); ++i) {
    rec(i, 0) = Val(Pr[i]->text());
    rec(i, 1) = Val(Pi[i]->text());
  }
  for (int i = 1; i <= 20 && i <= rec(0, 1); ++i) {
    rec(i, 2) = Val(Zr[i]->text());
    rec(i, 3) = Val(Zi[i]->text());
  }
  rec(21, 0) = Val(BoundaryLeft->text());
  rec(21, 1) = Val(BoundaryRight->text());
  rec(21, 2) = Val(BoundaryBottom->text());
  rec(21, 3) = Val(BoundaryTop->text());
}

void Window1::ButtonStart_Action() {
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
  if (!(left < right && bottom < top)) {
    Globals::Alert(this, QStringLiteral("The specified boundaries do not make sense."),
                   QStringLiteral("Right boundary must be greater than left boundary.             "
                                  "Top boundary must be greater than bottom boundary."));
    return;
  }
  // The delay against the plotted height (s-plane).
  if (ButtonPlaneS->isChecked()) {
    if (input::DelayConstant() / (top - bottom) < Val(DelayTime->text())) {
      Globals::Alert(this, QStringLiteral("Too many loci."),
                     QStringLiteral("The delay time you specified will result in an excessive number "
                                    "of loci.  Please reduce the vertical size of the plane or "
                                    "specify a shorter delay."));
      return;
    }
  }
  Globals::tau = Val(DelayTime->text());
  // A sampled-data delay becomes poles at the origin.
  if (ButtonPlaneZ->isChecked() && Val(DelayTime->text()) > 0) {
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
    NumPoles->setText(QString::number(sum));
    for (int k = 1; k <= Globals::numdelaypoles; ++k) {
      const int row = Globals::numnormalpoles + k;
      if (row < 1 || row > 20) break;
      Pr[row]->setText(QStringLiteral("0"));
      Pi[row]->setText(QStringLiteral("0"));
    }
    Globals::delaypolesadded = true;
  } else {
    Globals::numdelaypoles = 0;
  }
  // Both records from the form.
  WriteRecord(Globals::inpo);
  WriteRecord(Globals::inp);
  // No view yet: the plot window draws the first locus of the new inputs,
  // whose bounds are the ones an un-zoom goes back to.
  Globals::ForgetViews();
  if (Globals::magnified) {
    Globals::SaveUnzoomedBounds();
    Globals::magnified = false;
  }
  Globals::start_button_pressed = true;
  // Hand-over.
  input::ClosePolynomialWindow();
  input::CloseAboutBox();
  Close();
  ShowPlotWindow();
}

void Window1::ShowPlotWindow() { input::ShowPlotWindow(); }

// ============================================================================
// CLEAR
// ============================================================================

bool Window1::ButtonClear_MouseDown(int, int) {
  const bool anything = Val(NumPoles->text()) != 0 || Val(NumZeros->text()) != 0 ||
                        Val(BoundaryLeft->text()) != 0 || Val(BoundaryRight->text()) != 0 ||
                        Val(BoundaryTop->text()) != 0 || Val(BoundaryBottom->text()) != 0 ||
                        Val(DelayTime->text()) != 0 || ButtonPlaneZ->isChecked() ||
                        ButtonFeedbackPos->isChecked();
  if (anything) Resources::Sound4().Play();
  return false;
}

void Window1::ButtonClear_Action() {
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
  WriteRecord(Globals::inpo);
  WriteRecord(Globals::inp);
  Globals::tau = Val(DelayTime->text());
  NumPoles->setFocus(Qt::OtherFocusReason);
  Globals::pzfrompoly = false;
  input::ClosePolynomialWindow();
}

// ============================================================================
// Opening, activation, enabling, closing
// ============================================================================

void Window1::Event_Open() {
  Globals::activewindow = 1;
  const QRect screen = plat::screen().available();
  const QPoint at = input::CentredPosition(screen.size(), QSize(Width(), Height()));
  SetLeftTop(screen.x() + at.x(), screen.y() + at.y());
  SetTitle(QStringLiteral("Root Locus Inputs"));
  if (Globals::locus_exist) Refill();
}

void Window1::Refill() {
  using Globals::inp;
  NumPoles->setText(Str(inp(0, 0)));
  NumZeros->setText(Str(inp(0, 1)));
  for (int i = 1; i <= 20 && i <= inp(0, 0); ++i) {
    Pr[i]->setText(Str(inp(i, 0)));
    Pi[i]->setText(Str(inp(i, 1)));
  }
  for (int i = 1; i <= 20 && i <= inp(0, 1); ++i) {
    Zr[i]->setText(Str(inp(i, 2)));
    Zi[i]->setText(Str(inp(i, 3)));
  }
  const auto bounds = input::BoundaryTexts(inp(21, 0), inp(21, 1), inp(21, 2), inp(21, 3));
  BoundaryLeft->setText(bounds[0]);
  BoundaryRight->setText(bounds[1]);
  BoundaryBottom->setText(bounds[2]);
  BoundaryTop->setText(bounds[3]);
  if (inp(0, 2) == 1) ButtonPlaneS->setChecked(true);
  else if (inp(0, 2) == -1) ButtonPlaneZ->setChecked(true);
  if (inp(0, 3) == -1) ButtonFeedbackNeg->setChecked(true);
  else if (inp(0, 3) == 1) ButtonFeedbackPos->setChecked(true);
  DelayTime->setText(Str(Globals::tau));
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
    if (f->text().isEmpty()) return;
  }
  if (QWidget* f = focusWidget()) f->clearFocus();
}

void Window1::Event_EnableMenuItems() { input::EnableInputMenuItems(this); }

void Window1::Event_Close() {
  Timer1->stop();  // the timer ends with the window
  if (!Globals::start_button_pressed) plat::RequestQuit();
}

bool Window1::_AppleAboutKeldra_Action() {
  input::ShowAboutBox();
  return false;
}

bool Window1::_HelpKeldraHelp_Action() {
  input::ShowHelpViewer();
  return false;
}
