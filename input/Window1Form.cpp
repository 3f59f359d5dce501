// The input window's form: the controls made and placed, the mouse presses
// the radio buttons and the Polynomial button route to their handlers, and
// the panel drawn behind the pole and zero fields.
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
#include "platform/FixedText.h"
#include "platform/Fonts.h"
#include "platform/KeyState.h"
#include "platform/NumberText.h"
#include "platform/Services.h"
#include "platform/Surface.h"

using plat::Str;
using plat::Val;

namespace {

using namespace input;
using plat::Slot;

// Converts a rectangle given in window coordinates into coordinates relative to parent, by adding
// up the positions of parent and each of its ancestors below form. For example, if Miniplane sits
// at (399, 25) directly under the form, the field rectangle {403, 85, 49, 14} lands at (4, 60)
// inside it. A null parent, or the form itself, leaves the rectangle unchanged.
QRect Local(const QRect& windowRect, const QWidget* parent, const QWidget* form) {
  // Positions in the form are window coordinates; a child of another control
  // is placed relative to that control.
  QPoint origin(0, 0);
  // The walk stops at the form without adding the form's own position, because the window
  // coordinates used throughout CreateControls are measured from the form.
  for (const QWidget* w = parent; w != nullptr && w != form; w = w->parentWidget()) {
    origin += w->pos();
  }
  return windowRect.translated(-origin);
}

}  // namespace

// ============================================================================
// Form
// ============================================================================

Window1::Window1() {
  // Layout fixes the menu and the 600 by 456 form before CreateControls places controls on Form()
  // at absolute window positions.
  Layout();
  CreateControls();
}

Window1::~Window1() = default;

void Window1::Layout() {
  // The program's menu bar, with the handlers of the items the input window
  // serves, in the order About, Load Inputs, Save Inputs, Random PZ, Help.
  SetMenuBar(Menu::instance().CreateBar());
  AddMenuHandler(QStringLiteral("AppleAboutKeldra"), [this] { return _AppleAboutKeldra_Action(); });
  AddMenuHandler(QStringLiteral("FileLoadInputs"), [this] { return _FileLoadInputs_Action(); });
  AddMenuHandler(QStringLiteral("FileSaveInputs"), [this] { return _FileSaveInputs_Action(); });
  AddMenuHandler(QStringLiteral("FileRandomPZ"), [this] { return _FileRandomPZ_Action(); });
  AddMenuHandler(QStringLiteral("HelpKeldraHelp"), [this] { return _HelpKeldraHelp_Action(); });
  // Equal current, minimum and maximum sizes together with SetResizable(false) keep the form at
  // 600 by 456, so the hard-coded control positions below stay inside it.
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
  // Both the window and its form refuse focus, so focus can only rest on the edit fields.
  Form()->setFocusPolicy(Qt::NoFocus);
}

// Every control made below passes through here once. The numbered notes in CreateControls give
// each control's position in this registration order, starting at 1.
void Window1::Register(QObject* control) {
  controls_.append(control);
  ++controlCount_;
}

// Builds one edit field with its geometry relative to parent, a size-9 font, a cap on typed
// characters, black text and the given background. The index is kept on the field so that the
// row-taking overload of BindFocus can read it back.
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
  // Return typed in any field takes the same path as an unclaimed Return in keyPressEvent, so it
  // presses START.
  f->returnHook = [this] { PressStartFromKey(); };
  Register(f);
  return f;
}

QLabel* Window1::MakeLabel(QWidget* parent, const QRect& windowRect, const QString& text,
                           const QString& fontName, int size, Qt::Alignment align) {
  // AlignTop is always added to the caller's horizontal alignment, so label text hangs from the
  // top of its rectangle.
  QLabel* l = plat::MakeFixedText(parent, Local(windowRect, parent, Form()), text,
                                  plat::MakeFont(fontName, size), align | Qt::AlignTop, kBlack);
  Register(l);
  return l;
}

// Auto-exclusive radios that share a parent exclude one another: S with Z inside RoundRectangle1,
// and minus with plus inside RoundRectangle2. The event filter lets eventFilter see their left
// presses before the button does.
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
  // The row number is read once, here, and captured in both lambdas, so each focus handler is
  // called with the row the field was made with.
  const int row = f->Index();
  f->gotFocus = plat::Guard(this, [this, got, row] { (this->*got)(row); });
  f->lostFocus = plat::Guard(this, [this, lost, row] { (this->*lost)(row); });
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
  // This uses clicked, not toggled, so PolyButton_Action runs on every click, including one on a
  // button that is already on.
  connect(PolyButton, &QRadioButton::clicked, this, Slot(this, [this] { PolyButton_Action(); }));

  // 4, 5
  FixedTextNumPoles = MakeLabel(Canvas1, {41, 8, 110, 16}, QStringLiteral("Number of Poles"), geneva, 12, centre);
  // Two characters at most, and characterSet restricts them to digits.
  NumPoles = MakeField(Canvas1, {86, 28, 20, 14}, 2, kFieldBack, false, geneva);
  connect(NumPoles, &QLineEdit::textChanged, this, Slot(this, [this] { NumPoles_TextChange(); }));
  NumPoles->keyDown = [this](const QString& key) { return NumPoles_KeyDown(key); };
  NumPoles->characterSet = [] { return kDigits; };
  BindFocus(NumPoles, &Window1::NumPoles_GotFocus, &Window1::NumPoles_LostFocus);

  // 6, 7
  FixedTextPolesReal = MakeLabel(Canvas1, {39, 48, 29, 16}, QStringLiteral("Real"), geneva, 12, centre);
  FixedTextPolesImag = MakeLabel(Canvas1, {121, 48, 34, 16}, QStringLiteral("Imag"), geneva, 12, centre);

  // 8..47: pole rows.
  auto makeRow = [&](int row, int x) {
    // Row y is 65 + 18 * (row - 1), so row 1 sits at 65, row 3 at 101 and row 20 at 407. Each
    // field takes up to 12 characters and stays hidden until other code shows it.
    InputField* f = MakeField(Canvas1, {x, 65 + 18 * (row - 1), 70, 14}, 12, kFieldBack, false, geneva, row);
    f->setVisible(false);
    f->characterSet = [] { return kNumberChars; };
    return f;
  };
  // Pole real parts sit at x 18 and imaginary parts at x 104, and each keyDown lambda captures its
  // row.
  for (int row = 1; row <= 20; ++row) {
    Pr[row] = makeRow(row, 18);
    Pr[row]->keyDown = [this, row](const QString& key) { return Pr_KeyDown(row, key); };
    BindFocus(Pr[row], &Window1::Pr_GotFocus, &Window1::Pr_LostFocus);
    Pi[row] = makeRow(row, 104);
    Pi[row]->keyDown = [this, row](const QString& key) { return Pi_KeyDown(row, key); };
    BindFocus(Pi[row], &Window1::Pi_GotFocus, &Window1::Pi_LostFocus);
  }

  // 48..51
  FixedTextNumZeros = MakeLabel(Canvas1, {238, 8, 110, 16}, QStringLiteral("Number of Zeros"), geneva, 12, centre);
  NumZeros = MakeField(Canvas1, {282, 28, 20, 14}, 2, kFieldBack, false, geneva);
  NumZeros->keyDown = [this](const QString& key) { return NumZeros_KeyDown(key); };
  connect(NumZeros, &QLineEdit::textChanged, this, Slot(this, [this] { NumZeros_TextChange(); }));
  NumZeros->characterSet = [] { return kDigits; };
  BindFocus(NumZeros, &Window1::NumZeros_GotFocus, &Window1::NumZeros_LostFocus);
  FixedTextZerosReal = MakeLabel(Canvas1, {236, 48, 29, 16}, QStringLiteral("Real"), geneva, 12, centre);
  FixedTextZerosImag = MakeLabel(Canvas1, {318, 48, 34, 16}, QStringLiteral("Imag"), geneva, 12, centre);

  // 52..91: zero rows.
  for (int row = 1; row <= 20; ++row) {
    // Zero rows reuse makeRow at x 215 (real) and x 301 (imaginary), at the same heights as the
    // pole rows.
    Zr[row] = makeRow(row, 215);
    Zr[row]->keyDown = [this, row](const QString& key) { return Zr_KeyDown(row, key); };
    BindFocus(Zr[row], &Window1::Zr_GotFocus, &Window1::Zr_LostFocus);
    Zi[row] = makeRow(row, 301);
    Zi[row]->keyDown = [this, row](const QString& key) { return Zi_KeyDown(row, key); };
    BindFocus(Zi[row], &Window1::Zi_GotFocus, &Window1::Zi_LostFocus);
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
  // The backdrop is drawn into the canvas once here, and Paint below draws it again on every
  // repaint.
  Miniplane->Graphics().DrawImage(Resources::PlanePicture(), 0, 0);  // backdrop first
  Miniplane->setFocusPolicy(Qt::NoFocus);
  Miniplane->Paint = [this](plat::Surface& g) {
    g.DrawImage(Resources::PlanePicture(), 0, 0);
    if (boundaryError_) {
      // A repaint of the area removes the message.
      boundaryError_ = false;
    }
  };
  Register(Miniplane);

  auto boundary = [&](const QRect& r) {
    // Boundary fields are children of Miniplane, hold up to 7 characters from kNumberChars, and
    // use the slightly darker kBoundaryBack.
    InputField* f = MakeField(Miniplane, r, 7, kBoundaryBack, false, geneva);
    f->characterSet = [] { return kNumberChars; };
    return f;
  };
  BoundaryLeft = boundary({403, 85, 49, 14});
  BoundaryLeft->keyDown = [this](const QString& key) { return BoundaryLeft_KeyDown(key); };
  BindFocus(BoundaryLeft, &Window1::BoundaryLeft_GotFocus, &Window1::BoundaryLeft_LostFocus);
  connect(BoundaryLeft, &QLineEdit::textChanged, this, Slot(this, [this] { BoundaryLeft_TextChange(); }));
  BoundaryRight = boundary({535, 85, 49, 14});
  BoundaryRight->keyDown = [this](const QString& key) { return BoundaryRight_KeyDown(key); };
  BindFocus(BoundaryRight, &Window1::BoundaryRight_GotFocus, &Window1::BoundaryRight_LostFocus);
  connect(BoundaryRight, &QLineEdit::textChanged, this, Slot(this, [this] { BoundaryRight_TextChange(); }));
  BoundaryBottom = boundary({468, 142, 49, 14});
  BoundaryBottom->keyDown = [this](const QString& key) { return BoundaryBottom_KeyDown(key); };
  BindFocus(BoundaryBottom, &Window1::BoundaryBottom_GotFocus, &Window1::BoundaryBottom_LostFocus);
  connect(BoundaryBottom, &QLineEdit::textChanged, this, Slot(this, [this] { BoundaryBottom_TextChange(); }));
  BoundaryTop = boundary({468, 29, 49, 14});
  BoundaryTop->keyDown = [this](const QString& key) { return BoundaryTop_KeyDown(key); };
  BindFocus(BoundaryTop, &Window1::BoundaryTop_GotFocus, &Window1::BoundaryTop_LostFocus);
  connect(BoundaryTop, &QLineEdit::textChanged, this, Slot(this, [this] { BoundaryTop_TextChange(); }));

  // 100..117: plane, feedback and delay groups.
  Rectangle1 = new plat::ShapeWidget(form, QColor(255, 255, 242), QColor(80, 80, 80), 0);
  Rectangle1->setGeometry(414, 173, 160, 220);
  Register(Rectangle1);
  FixedTextPlane = MakeLabel(Rectangle1, {457, 177, 70, 16}, QStringLiteral("Plane"), geneva, 12, centre);
  auto roundRect = [&](const QRect& r) {
    auto* s = new plat::ShapeWidget(Rectangle1, QColor(247, 247, 247), QColor(166, 166, 166), 16);
    s->setGeometry(Local(r, Rectangle1, form));
    Register(s);
    return s;
  };
  RoundRectangle1 = roundRect({442, 192, 100, 46});
  ButtonPlaneS = MakeRadio(RoundRectangle1, {462, 199, 20, 20});
  // The check is set before toggled is connected, so ButtonPlaneS_Action does not run during
  // construction.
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
  // The feedback radios have no toggled connection here. Their left presses reach
  // ButtonFeedbackNeg_MouseDown and ButtonFeedbackPos_MouseDown through eventFilter.
  ButtonFeedbackNeg->setChecked(true);
  ButtonFeedbackPos = MakeRadio(RoundRectangle2, {504, 268, 20, 20});
  FixedTextPlus = MakeLabel(RoundRectangle2, {466, 284, 20, 20}, QStringLiteral("-"), system, 20, left);
  FixedTextMinus = MakeLabel(RoundRectangle2, {505, 284, 20, 20}, QStringLiteral("+"), system, 20, left);
  FixedTextDelay = MakeLabel(Rectangle1, {457, 315, 70, 16}, QStringLiteral("Delay"), geneva, 12, centre);
  RoundRectangle3 = roundRect({442, 330, 100, 46});
  DelayTime = MakeField(RoundRectangle3, {453, 346, 37, 16}, 5, kFieldBack, true, system);
  // The initial "0" is set before textChanged is connected, so DelayTime_TextChange is not called
  // for it.
  DelayTime->setText(QStringLiteral("0"));
  connect(DelayTime, &QLineEdit::textChanged, this, Slot(this, [this] { DelayTime_TextChange(); }));
  DelayTime->keyDown = [this](const QString& key) { return DelayTime_KeyDown(key); };
  // The lambda calls DelayCharacters each time the set is asked for, so the allowed characters can
  // change while the window is open.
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
  // With the filter installed, a press that ButtonClear_MouseDown takes is swallowed. The button
  // is then never pressed, so clicked and ButtonClear_Action do not follow.
  ButtonClear->installEventFilter(this);
  connect(ButtonClear, &QPushButton::clicked, this, Slot(this, [this] { ButtonClear_Action(); }));
  Register(ButtonClear);

  // 120
  FixedTextSolver = MakeLabel(Canvas1, {161, 21, 70, 14}, QStringLiteral("solver"), system, 0, centre);

  // Tab moves between the edit fields in creation order.
  QList<QWidget*> order;
  // The chain links NumPoles, the 40 pole fields, NumZeros, the 40 zero fields, the four
  // boundaries and DelayTime: 87 widgets joined by 86 setTabOrder calls.
  order << NumPoles;
  for (int row = 1; row <= 20; ++row) order << Pr[row] << Pi[row];
  order << NumZeros;
  for (int row = 1; row <= 20; ++row) order << Zr[row] << Zi[row];
  order << BoundaryLeft << BoundaryRight << BoundaryBottom << BoundaryTop << DelayTime;
  // Each step links a widget to the one after it, so the loop starts at index 1.
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

bool Window1::eventFilter(QObject* watched, QEvent* e) {
  // A double click is handled like a press, so both clicks of a double click reach the MouseDown
  // handlers.
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() == Qt::LeftButton) {
      // QMouseEvent positions are relative to the watched control, so each handler receives
      // coordinates local to its own button.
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
      // A true result consumes the event, and the control never sees the press. Every other
      // control, button and event falls through to the base filter.
      if (taken) return true;
    }
  }
  return plat::Window::eventFilter(watched, e);
}

void Window1::keyPressEvent(QKeyEvent* e) {
  // Return or Enter that no field took presses the default button.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // Shift is allowed, but Ctrl or Alt with Return is left to the base class. Accepting the event
    // stops it from reaching any parent.
    e->accept();
    PressStartFromKey();
    return;
  }
  plat::Window::keyPressEvent(e);
}

void Window1::PressStartFromKey() {
  // click() emits clicked, so ButtonStart_Action runs just as it would for a mouse click. Nothing
  // happens while START is missing or disabled, or once the window is closed.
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
  // Draws one pixel outside a field: its form position is shifted by the panel's origin, and its
  // width and height are grown by 2.
  auto frame = [&](const QWidget* f) {
    const QPoint p = f->mapTo(Form(), QPoint(0, 0));
    g.DrawRect(p.x() - 1 - ox, p.y() - 1 - oy, f->width() + 2, f->height() + 2);
  };
  // L and T equal ox and oy, so L - ox and T - oy are 0, and the fill and border start at the
  // canvas's own origin.
  const int L = Canvas1->Left(), T = Canvas1->Top(), W = Canvas1->Width(), H = Canvas1->Height();

  g.ForeColor = kPanelBack;
  // For the 382 by 444 panel this fills 380 by 442 from (1, 1), leaving a one-pixel ring for the
  // black border.
  g.FillRect(L + 1 - ox, T + 1 - oy, W - 2, H - 2);
  g.ForeColor = kBlack;
  g.DrawRect(L - ox, T - oy, W, H);
  frame(NumPoles);
  frame(NumZeros);
  g.ForeColor = kLightFrame;
  // All 20 rows first get light frames. The loops below then redraw the used rows in the dark
  // colour over them.
  for (int row = 1; row <= 20; ++row) {
    frame(Pr[row]);
    frame(Pi[row]);
    frame(Zr[row]);
    frame(Zi[row]);
  }
  g.ForeColor = kDarkFrame;
  // The count is taken from the field text and capped at 20. For example, NumPoles "3" gives dark
  // frames on pole rows 1 to 3, while rows 4 to 20 stay light.
  for (int row = 1; row <= 20 && row <= Val(NumPoles->text()); ++row) {
    frame(Pr[row]);
    frame(Pi[row]);
  }
  g.ForeColor = kDarkFrame;
  for (int row = 1; row <= 20 && row <= Val(NumZeros->text()); ++row) {
    frame(Zr[row]);
    frame(Zi[row]);
  }
  g.ForeColor = kLightFrame;
  const QPoint pi1 = Pi[1]->mapTo(Form(), QPoint(0, 0));
  const QPoint zr1 = Zr[1]->mapTo(Form(), QPoint(0, 0));
  // The divider runs midway between the right edge of Pi[1] and the left edge of Zr[1]. With Pi[1]
  // at x 104, width 70, and Zr[1] at x 215, that is (174 + 215) / 2 = 194 in integer division.
  const int x = (pi1.x() + Pi[1]->width() + zr1.x()) / 2;
  // The divider spans panel-local y 60 to 423, beside the rows of both tables.
  g.DrawLine(x - ox, T + 60 - oy, x - ox, T + 423 - oy);
  // The foreground is left black when painting ends.
  g.ForeColor = kBlack;
}
