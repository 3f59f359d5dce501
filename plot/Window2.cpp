#include "plot/Window2.h"

#include <QFontMetrics>

#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "app/ViewState.h"
#include "app/Windows.h"
#include "input/Window1.h"
#include "locus/Engine.h"
#include "locus/WindowLink.h"
#include "platform/Canvas.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/FixedText.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/Services.h"
#include "platform/Shape.h"
#include "plot/ExecutionTime.h"
#include "plot/Lists.h"
#include "plot/MainInvis.h"
#include "plot/OffscreenPics.h"
#include "plot/Tools.h"
#include "response/Response.h"

namespace w2 {

namespace {
ViewSteps RealSteps() {
  ViewSteps s;
  // A redraw traces with the engine's own gain register; the pointer's last
  // gain read-out (shown again when the pointer re-enters the canvas, and
  // used by the response clicks) must survive it.
  s.main = [] {
    const double pointerGain = Globals::k;
    MAIN();
    Globals::k = pointerGain;
  };
  s.maininvis = [] {
    const double pointerGain = Globals::k;
    MAININVIS();
    Globals::k = pointerGain;
  };
  s.offscreenpics = [] { OFFSCREENPICS(); };
  s.thinlines = [] { THINLINES(); };
  s.listpz = [] { LISTPZ(); };
  s.listpoints = [] { LISTPOINTS(); };
  s.transientRedraw = [] { TransientRedraw(); };
  s.frequencyRedraw = [] { FrequencyRedraw(); };
  return s;
}
}  // namespace

ViewSteps& Steps() {
  static ViewSteps steps = RealSteps();
  return steps;
}

void ResetSteps() { Steps() = RealSteps(); }

}  // namespace w2

namespace {

int gSettleMs = 200;

// How a control follows the window's edges when the window is resized.
enum Edges { kTopLeft, kTopRight, kBottom, kRightBottom, kAllSides };

struct Placed {
  QPointer<QWidget> widget;
  QRect form;  // place in the 600 x 420 form
  Edges anchor;
};

std::vector<Placed>& Placement(Window2* w) {
  static QHash<Window2*, std::vector<Placed>> table;
  return table[w];
}

constexpr int kFormW = 600;
constexpr int kFormH = 420;

// A read-out keeps its place: a text wider than its label is set a size
// smaller until it fits (down to 6 pixels), never cut off at an end.
void SetFittingText(QLabel* label, const QString& fontName, int size, const QString& text) {
  QFont font = plat::MakeFont(fontName, size);
  while (size > 6 && QFontMetrics(font).horizontalAdvance(text) > label->width()) {
    --size;
    font = plat::MakeFont(fontName, size);
  }
  label->setFont(font);
  label->setText(text);
}

}  // namespace

void Window2::SetResizeSettleMs(int ms) { gSettleMs = std::max(0, ms); }

Window2::Window2() {
  SetMenuBar(Menu::instance().CreateBar());
  SetFormSize(kFormW, kFormH);
  SetMinFormSize(kFormW, kFormH);
  SetMaxFormSize(kFormW, kFormH);
  SetResizable(true);
  SetBoxes(true, true, true);
  SetBackColor(QColor(240, 240, 240));
  SetTitle(QString());
  BuildForm();
  BindMenus();
  settle_ = new QTimer(this);
  settle_->setSingleShot(true);
  connect(settle_, &QTimer::timeout, this, [this] {
    plat::Post(this, [this] { ResizeSettled(); }, &settledKey_);
  });
}

Window2::~Window2() {
  Placement(this).clear();
  UnlinkEngine();
}

// ---------------------------------------------------------------------------
// The form
// ---------------------------------------------------------------------------

void Window2::BuildForm() {
  QWidget* form = Form();
  auto& placed = Placement(this);
  const QColor fill(255, 255, 242);
  const QColor black(0, 0, 0);

  auto rect = [&](const char* name, QRect r, bool shown) {
    auto* s = new plat::ShapeWidget(form, fill, black, 0);
    s->setObjectName(QString::fromLatin1(name));
    s->setGeometry(r);
    s->setVisible(shown);
    placed.push_back({s, r, kTopRight});
    return static_cast<QWidget*>(s);
  };
  auto label = [&](const char* name, QRect r, const QString& text, const QString& font, int size,
                   Qt::Alignment align, Edges anchor, bool italic = false,
                   QColor colour = QColor(0, 0, 0)) {
    QLabel* l = plat::MakeFixedText(form, r, text, plat::MakeFont(font, size, false, italic),
                                    align | Qt::AlignVCenter, colour);
    l->setObjectName(QString::fromLatin1(name));
    l->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    placed.push_back({l, r, anchor});
    return l;
  };
  const QString system = QStringLiteral("System");
  const QString geneva = QStringLiteral("Geneva");
  const QString plain;  // the default face
  const auto left = Qt::AlignLeft;

  Rectangle1 = rect("Rectangle1", {428, 3, 85, 16}, true);
  FixedTextPoles = label("FixedTextPoles", {458, 5, 30, 12}, QStringLiteral("Poles"), system, 10, left, kTopRight);
  Rectangle2 = rect("Rectangle2", {512, 3, 85, 16}, true);
  FixedTextZeros = label("FixedTextZeros", {541, 5, 39, 12}, QStringLiteral("Zeros"), system, 10, left, kTopRight);
  Rectangle3 = rect("Rectangle3", {428, 18, 43, 16}, true);
  FixedTextPolesReal = label("FixedTextPolesReal", {438, 20, 24, 12}, QStringLiteral("Real"), geneva, 9, left, kTopRight);
  Rectangle4 = rect("Rectangle4", {470, 18, 43, 16}, true);
  FixedTextPolesImag = label("FixedTextPolesImag", {480, 20, 29, 12}, QStringLiteral("Imag."), geneva, 9, left, kTopRight);
  Rectangle5 = rect("Rectangle5", {512, 18, 43, 16}, true);
  FixedTextZerosReal = label("FixedTextZerosReal", {523, 20, 23, 12}, QStringLiteral("Real"), geneva, 9, left, kTopRight);
  Rectangle6 = rect("Rectangle6", {554, 18, 43, 16}, true);
  FixedTextZerosImag = label("FixedTextZerosImag", {564, 20, 29, 12}, QStringLiteral("Imag."), geneva, 9, left, kTopRight);
  Rectangle7 = rect("Rectangle7", w2::kPoleZeroBoxes[0], false);
  Rectangle8 = rect("Rectangle8", w2::kPoleZeroBoxes[1], false);
  Rectangle9 = rect("Rectangle9", w2::kPoleZeroBoxes[2], false);
  Rectangle10 = rect("Rectangle10", w2::kPoleZeroBoxes[3], false);
  Rectangle11 = rect("Rectangle11", {428, 274, 23, 16}, true);
  FixedTextPnt = label("FixedTextPnt", {431, 277, 20, 12}, QStringLiteral("Pnt"), geneva, 9, left, kTopRight);
  Rectangle12 = rect("Rectangle12", {450, 274, 48, 16}, true);
  FixedTextReal = label("FixedTextReal", {461, 277, 22, 12}, QStringLiteral("Real"), geneva, 9, left, kTopRight);
  Rectangle13 = rect("Rectangle13", {497, 274, 48, 16}, true);
  FixedTextImag = label("FixedTextImag", {507, 277, 29, 12}, QStringLiteral("Imag."), geneva, 9, left, kTopRight);
  Rectangle14 = rect("Rectangle14", {544, 274, 53, 16}, true);
  FixedTextGain = label("FixedTextGain", {550, 277, 42, 12}, QStringLiteral("RL.Gain"), geneva, 9, left, kTopRight);
  Rectangle15 = rect("Rectangle15", w2::kGainPointBoxes[0], false);
  Rectangle16 = rect("Rectangle16", w2::kGainPointBoxes[1], false);
  Rectangle17 = rect("Rectangle17", w2::kGainPointBoxes[2], false);
  Rectangle18 = rect("Rectangle18", w2::kGainPointBoxes[3], false);
  FixedTextModeMessage = label("FixedTextModeMessage", {128, 407, 170, 12}, QStringLiteral("  "), geneva, 9,
                               Qt::AlignHCenter, kBottom, true, QColor(255, 2, 0));
  FixedTextCursorCoordinates = label("FixedTextCursorCoordinates", {305, 407, 120, 12}, QString(), geneva, 9,
                                     Qt::AlignRight, kRightBottom);
  FixedTextCoincidentPZ = label("FixedTextCoincidentPZ", {430, 260, 166, 12}, QString(), plain, 9,
                                Qt::AlignHCenter, kTopRight);
  FixedTextExecutionTime = label("FixedTextExecutionTime", {432, 407, 161, 12}, QString(), plain, 9,
                                 Qt::AlignHCenter, kRightBottom);

  Plane = new plat::Canvas(this, 0, 0, 424, 404);
  Plane->setObjectName(QStringLiteral("Plane"));
  Plane->setFocusPolicy(Qt::NoFocus);
  placed.push_back({Plane, QRect(0, 0, 424, 404), kAllSides});
  Plane->Paint = [this](plat::Surface&) { Plane_Paint(); };
  Plane->MouseDown = [this](int x, int y) { return Plane_MouseDown(x, y); };
  Plane->MouseMove = [this](int x, int y) { Plane_MouseMove(x, y); };
  Plane->MouseEnter = [this] { Plane_MouseEnter(); };
  Plane->MouseExit = [this] { Plane_MouseExit(); };
  Plane->MouseDrag = [this](int x, int y) { Plane_MouseDrag(x, y); };
  Plane->MouseUp = [this](int x, int y) { Plane_MouseUp(x, y); };

  ProgressBar1 = new QProgressBar(form);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(44, 389, 375, 12);
  ProgressBar1->setRange(0, 1000);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setVisible(false);
  placed.push_back({ProgressBar1, QRect(44, 389, 375, 12), kBottom});

  FixedTextKEquals = label("FixedTextKEquals", {3, 407, 120, 12}, QString(), geneva, 9, left, kBottom);
  FixedTextKEquals->setVisible(false);
}

void Window2::Anchor() {
  if (Plane == nullptr) return;
  const int dw = Width() - kFormW;
  const int dh = Height() - kFormH;
  for (const Placed& p : Placement(this)) {
    if (!p.widget) continue;
    QRect r = p.form;
    switch (p.anchor) {
      case kTopLeft:
        break;
      case kTopRight:
        r.moveLeft(r.left() + dw);
        break;
      case kBottom:
        r.moveTop(r.top() + dh);
        // The mode message keeps the place Event_Resized centred it at.
        if (p.widget == FixedTextModeMessage) r.moveLeft(p.widget->x());
        break;
      case kRightBottom:
        r.moveLeft(r.left() + dw);
        r.moveTop(r.top() + dh);
        break;
      case kAllSides: {
        // The canvas is always an even number of pixels wide and high.
        const int w = std::max(2, r.width() + dw) & ~1;
        const int h = std::max(2, r.height() + dh) & ~1;
        Plane->SetBounds(r.left(), r.top(), w, h);
        continue;
      }
    }
    p.widget->setGeometry(r);
  }
}

void Window2::resizeEvent(QResizeEvent* e) {
  plat::Window::resizeEvent(e);
  Anchor();
  // A change of size while the window is up starts (or restarts) the wait
  // for the size to rest; paints meanwhile rebuild nothing.
  if (!shown_) {
    // Qt's own resizes while the window first appears are not user resizes;
    // the first paint draws at whatever size the window then has.
    handledSize_ = QSize(Width(), Height());
    return;
  }
  if (IsOpen() && isVisible() && settle_ != nullptr && QSize(Width(), Height()) != handledSize_) {
    resizePending_ = true;
    settle_->start(gSettleMs);
  }
}

void Window2::Centre() {
  const QRect screen = plat::screen().available();
  SetLeftTop(screen.x() + plat::ToInt32(screen.width() / 2.0 - Width() / 2.0),
             screen.y() + plat::ToInt32(screen.height() / 2.0 - Height() / 2.0));
}

// ---------------------------------------------------------------------------
// The engine's view of the window
// ---------------------------------------------------------------------------

void Window2::LinkEngine() {
  w2::PlotWindowLink& link = w2::Link();
  link.window = this;
  link.windowSurface = &Graphics();
  link.backColor = BackColor();
  link.show = [this] { Show(); };
  link.updateNow = [this] { UpdateNow(); };
  link.listPoints = [] { w2::LISTPOINTS(); };
  link.coincidentChanged = [this] {
    const w2::PlotWindowLink& l = w2::Link();
    SetFittingText(FixedTextCoincidentPZ, l.coincidentFont, l.coincidentSize, l.coincidentText);
  };
  link.executionTimeChanged = [this] { ShowExecutionTime(w2::Link().executionTimeText); };
  link.progressShow = [this](int left, int top, int width) {
    if (!ProgressBar1->isHidden()) return;
    ProgressBar1->setGeometry(left, top, width, ProgressBar1->height());
    ProgressBar1->show();
  };
  link.progressValue = [this](int value) { ProgressBar1->setValue(value); };
  link.progressHide = [this] { ProgressBar1->hide(); };
  w2::SetCanvas(&Plane->Graphics());
}

void Window2::UnlinkEngine() {
  if (w2::Link().window != this) return;
  w2::Link() = w2::PlotWindowLink{};
  w2::SetCanvas(nullptr);
}

void Window2::ShowCursorCoordinates(const QString& text) {
  SetFittingText(FixedTextCursorCoordinates, QStringLiteral("Geneva"), 9, text);
}

void Window2::ShowExecutionTime(const QString& text) {
  if (!executionFontSet_) {
    FixedTextExecutionTime->setFont(plat::MakeFont(QStringLiteral("System"), 10));
    executionFontSet_ = true;
  }
  FixedTextExecutionTime->setText(text);
}

// ---------------------------------------------------------------------------
// Opening, resizing, painting
// ---------------------------------------------------------------------------

void Window2::Event_Open() {
  Globals::activewindow = 2;
  Globals::start_button_pressed = false;
  if (Globals::SPlane()) SetTitle(QStringLiteral("S-Plane  Root Locus Plot"));
  else if (Globals::ZPlane()) SetTitle(QStringLiteral("Z-Plane  Root Locus Plot"));
  const QRect screen = plat::screen().available();
  const int left = plat::ToInt32((static_cast<double>(screen.width()) - Width()) / 2.0);
  const int top = plat::ToInt32((static_cast<double>(screen.height()) - Height()) / 2.0);
  SetLeftTop(screen.x() + left, screen.y() + top);
  const int maxHeight = plat::ToInt32(0.8 * screen.height());
  const long long scaled = static_cast<long long>(maxHeight - 20) * 420;
  const int maxWidth = plat::ToInt32(static_cast<double>(scaled) / 400.0 + 182.0);
  Globals::maxh = maxHeight;
  Globals::maxw = maxWidth;
  SetMaxSafely(maxWidth, maxHeight);
  handledSize_ = QSize(Width(), Height());
  LinkEngine();
}

void Window2::SetMaxSafely(int w, int h) {
  // Never below the minimum nor below the present size: Qt would shrink the
  // window at once.
  w = std::max({w, kFormW, Width()});
  h = std::max({h, kFormH, Height()});
  SetMaxFormSize(w, h);
}

void Window2::Event_Resized() {
  // Reported by the window for every change of its image size; a user resize
  // is handled once its size has rested.
  if (!shown_ || (QSize(Width(), Height()) == handledSize_ && !resizePending_)) return;
  resizePending_ = true;
  settle_->start(gSettleMs);
}

void Window2::ResizeSettled() {
  resizePending_ = false;
  if (IsClosed()) return;
  if (QSize(Width(), Height()) == handledSize_) {
    Refresh();
    return;
  }
  handledSize_ = QSize(Width(), Height());
  ResizedSteps();
}

void Window2::ResizedSteps() {
  // Re-centre on the screen.
  Centre();
  // The large size toggles the maximum. At the minimum size the
  // maximum becomes the large size; reaching the large size would set it back
  // to 600 x 420, which is applied only when the window is next at the
  // minimum, and there the test below gives the large size again.
  if (Width() == kFormW && Height() == kFormH) SetMaxSafely(Globals::maxw, Globals::maxh);
  // The background.
  plat::Surface& g = Graphics();
  g.ForeColor = BackColor();
  g.FillRect(0, 0, Width(), Height());
  // The canvas (kept even by the anchors).
  Anchor();
  // The mode message centred under the canvas.
  FixedTextModeMessage->move(
      plat::ToInt32(Plane->Left() + Plane->Width() / 2.0 - FixedTextModeMessage->width() / 2.0),
      FixedTextModeMessage->y());
  Globals::window_resized = true;
  Refresh();
}

void Window2::Event_Paint(plat::Surface&) {
  if (Globals::locus_exist || Globals::transient_exist || Globals::frequency_exist) {
    w2::Steps().listpz();
    w2::Steps().listpoints();
  }
}

void Window2::Plane_Paint() {
  // While a user resize settles nothing is rebuilt; its handler asks for the
  // paint that rebuilds the view at the new size.
  if (resizePending_) return;
  // A quit, or a close of this window, on its way rebuilds nothing: a trace
  // it stopped, which left no view, is not started again.
  if (plat::QuitOrCloseWaiting()) return;
  // From the first paint on, a change of size is the user's: one that comes
  // while this paint traces the first locus (during the delay notice's wait,
  // say) is laid out and traced again once the trace has ended.
  if (!shown_) {
    handledSize_ = QSize(Width(), Height());
    shown_ = true;
  }
  w2::ViewSteps& s = w2::Steps();
  plat::Surface& g = Plane->Graphics();
  // No view yet (also right after a resize): the first locus.
  if (!Globals::locus_exist && !Globals::transient_exist && !Globals::frequency_exist) {
    s.offscreenpics();
    s.thinlines();
    s.main();
    Globals::window_resized = false;
  }
  // An ordinary repaint copies the current view's picture.
  if (!Globals::window_resized && Globals::locus_exist) {
    s.thinlines();
    if (Globals::offscreenpic2) g.DrawPicture(*Globals::offscreenpic2, 0, 0);
  }
  if (!Globals::window_resized && Globals::transient_exist) {
    s.thinlines();
    if (Globals::offscreenpic3) g.DrawPicture(*Globals::offscreenpic3, 0, 0);
  }
  if (!Globals::window_resized && Globals::frequency_exist) {
    s.thinlines();
    if (Globals::offscreenpic3) g.DrawPicture(*Globals::offscreenpic3, 0, 0);
  }
  // After a resize the current view is rebuilt at the new size.
  if (Globals::window_resized && Globals::locus_exist) {
    s.offscreenpics();
    s.thinlines();
    s.main();
    Globals::window_resized = false;
  }
  if (Globals::window_resized && Globals::transient_exist) {
    s.offscreenpics();
    s.thinlines();
    s.transientRedraw();
    s.maininvis();
    Globals::window_resized = false;
  }
  if (Globals::window_resized && Globals::frequency_exist) {
    s.offscreenpics();
    s.thinlines();
    s.frequencyRedraw();
    s.maininvis();
    Globals::window_resized = false;
  }
}

// ---------------------------------------------------------------------------
// Return to the input window, contextual click, closing
// ---------------------------------------------------------------------------

void Window2::ClearPointsRecordColumn1() {
  for (int i = 1; i <= 10; ++i) {
    Globals::pointsrecord(i, 1) = QString();
    plat::Yield();
  }
}

void Window2::ResetToolState() {
  // Leaving the plot window ends every tool, the overlays included.
  Globals::ClearToolModes();
  Globals::gainflag_selected = false;
  Globals::dampinglines_selected = false;
  Globals::ShowLocusView();
  Globals::delaypolesmessageshown = false;
  Globals::pzcancellationcounter = 0;
  Globals::currentpointscounter = 0;
  Globals::pointscounter = 0;
  ClearPointsRecordColumn1();
}

bool Window2::Event_MouseDown(int x, int y) {
  if (ContextualClick()) {
    // Contextual un-zoom beside the canvas: magnified clears only after the
    // redraw, which therefore still keeps the bounds as a zoomed plot does.
    if (Globals::magnified && !Globals::ResponseViewShown()) {
      Globals::RestoreUnzoomedBounds();
      RedrawLocus();
      Globals::magnified = false;
      return true;
    }
    return false;
  }
  const QRect r7 = Rectangle7->geometry();
  const QRect r10 = Rectangle10->geometry();
  if (r7.left() < x && x < r10.left() + r10.width() && r7.top() < y && y < r7.top() + r7.height()) {
    ReturnToInputWindow();
  }
  return false;
}

void Window2::ReturnToInputWindow() {
  ResetToolState();
  if (IsClosed()) return;
  Close();
  if (!Quitting()) Window1::instance().Show();
}

void Window2::Event_Close() {
  ResetToolState();
  Windows::CloseGainFlagsDialog();
  Windows::CloseAboutBox();
  UnlinkEngine();
  settle_->stop();
  resizePending_ = false;
  // While the program quits, closing windows opens no other.
  if (!Quitting()) Window1::instance().Show();
}
