/*
 * Implements the base window. A FormArea child shows the retained image and passes mouse input
 * back to the window. The window keeps image_ at the form's size, lays out the menu bar and form,
 * and runs handlers either inside a HandlerScope or later through Post. Surfaces mark drawing in
 * dirty_, and ScreenArea::Show splits each repaint between the canvases and the form. Show runs
 * Event_Open the first time only; Close ends the window once, then posts its deletion.
 */
#include "platform/Window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "platform/Canvas.h"
#include "platform/EditField.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"

namespace plat {

// The form area: shows the retained image and reports the mouse to the window.
class FormArea : public QWidget {
 public:
  // Mouse tracking lets button-less moves reach FormMouse as Event_MouseMove. The opaque flag
  // holds because paintEvent covers every pixel of its rectangle.
  explicit FormArea(Window* w) : QWidget(w), win_(w) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  // The background fill covers any part of the rectangle the image does not reach; then the
  // matching part of the image is copied over it.
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    const QRect r = e->rect();
    p.fillRect(r, win_->backColor_);
    p.drawImage(r.topLeft(), win_->image_, r);
  }
  void resizeEvent(QResizeEvent*) override { win_->FormResized(width(), height()); }
  void mousePressEvent(QMouseEvent* e) override { win_->FormMouse(e); }
  void mouseMoveEvent(QMouseEvent* e) override { win_->FormMouse(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { win_->FormMouse(e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { win_->FormMouse(e); }
  // Enter and exit are queued, so these handlers never run inside Qt's event handling.
  void enterEvent(QEnterEvent*) override {
    Window* w = win_;
    Post(w, [w] { w->Event_MouseEnter(); });
  }
  void leaveEvent(QEvent*) override {
    Window* w = win_;
    Post(w, [w] { w->Event_MouseExit(); });
  }

 private:
  Window* win_;
};

// Arrow and editing keys become control characters, e.g. Key_Left gives chr(28) and Key_Enter
// gives chr(3). Every other key passes Qt's text through, which may be empty.
QString KeyText(int qtKey, const QString& text) {
  switch (qtKey) {
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Delete: return QString(QChar(127));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Tab: return QStringLiteral("\t");
    default: return text;
  }
}

// SetFormSize(300, 200) builds the first image through FormResized.
Window::Window(QWidget* parent) : QWidget(parent, Qt::Window), graphics_(&image_) {
  InstallInputGate();
  graphics_.SetDirtyArea(&dirty_);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFocusPolicy(Qt::StrongFocus);
  form_ = new FormArea(this);
  SetFormSize(300, 200);
}

Window::~Window() {
  // Qt moves the focus away from a field of this window only after this
  // destructor, when the window is a bare QWidget: by then no field may call
  // its window's handlers.
  for (EditField* f : findChildren<EditField*>()) f->DropHandlers();
  // Each canvas is detached so it no longer points at this window or marks its dirty area.
  for (Canvas* c : canvases_) {
    c->window_ = nullptr;
    c->graphics_.SetDirtyArea(nullptr);
  }
  canvases_.clear();
  Gone();
}

// The hook is moved out and cleared before it runs, so it runs at most once even when Close and
// the destructor both reach here.
void Window::Gone() {
  if (goneHook_) {
    auto hook = std::move(goneHook_);
    goneHook_ = nullptr;
    hook();
  }
}

// Zero without a menu bar, so the form then starts at the window's top.
static int MenuHeight(QMenuBar* bar) { return bar != nullptr ? bar->sizeHint().height() : 0; }

void Window::LayOut() {
  const int mb = MenuHeight(menuBar_);
  if (menuBar_ != nullptr) menuBar_->setGeometry(0, 0, width(), mb);
  // The form is kept at least one pixel high, and FormResized then matches the image to it.
  form_->setGeometry(0, mb, width(), std::max(1, height() - mb));
  FormResized(form_->width(), form_->height());
}

// Resizable: the window's limits are the form limits plus the menu height, and the maximum
// saturates at QWIDGETSIZE_MAX instead of overflowing. Fixed: the window is pinned to the image
// size plus the menu.
void Window::ApplyLimits() {
  const int mb = MenuHeight(menuBar_);
  if (resizable_) {
    setMinimumSize(minForm_.width(), minForm_.height() + mb);
    setMaximumSize(maxForm_.width(),
                   maxForm_.height() >= QWIDGETSIZE_MAX - mb ? QWIDGETSIZE_MAX
                                                             : maxForm_.height() + mb);
  } else {
    setFixedSize(std::max(1, image_.width()), std::max(1, image_.height()) + mb);
  }
}

void Window::SetFormSize(int w, int h) {
  // Sizes are clamped to 1..16384; for example, (0, 20000) becomes 1 by 16384.
  w = std::clamp(w, 1, 16384);
  h = std::clamp(h, 1, 16384);
  const int mb = MenuHeight(menuBar_);
  if (resizable_) {
    resize(w, h + mb);
  } else {
    setFixedSize(w, h + mb);
  }
  // A hidden window gets its resize event only when shown: lay out now.
  resize(w, h + mb);
  LayOut();
  FormResized(w, h);
}

// The current image size is reused as the form size, so adding a bar grows the window by the bar's
// height. The old bar is deleted.
void Window::SetMenuBar(QMenuBar* bar) {
  if (bar == menuBar_) return;
  const int w = image_.width(), h = image_.height();
  if (menuBar_ != nullptr) delete menuBar_;
  menuBar_ = bar;
  if (menuBar_ != nullptr) {
    menuBar_->setParent(this);
    // A non-native bar stays inside the window, where MenuHeight counts it.
    menuBar_->setNativeMenuBar(false);
    menuBar_->show();
  }
  SetFormSize(w, h);
  ApplyLimits();
}

int Window::Left() const { return form_->mapToGlobal(QPoint(0, 0)).x(); }
int Window::Top() const { return form_->mapToGlobal(QPoint(0, 0)).y(); }

void Window::SetLeftTop(int left, int top) {
  // Places the client area, whatever frame the window system adds around it.
  setGeometry(QRect(QPoint(left, top) - form_->pos(), size()));
}

void Window::SetResizable(bool on) {
  // Turning resizing on first lifts the fixed size left by setFixedSize; otherwise the new limits
  // could not widen it.
  resizable_ = on;
  if (on) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  ApplyLimits();
}

void Window::SetMinFormSize(int w, int h) {
  // Limits below one pixel are raised to 1.
  minForm_ = QSize(std::max(1, w), std::max(1, h));
  ApplyLimits();
}

void Window::SetMaxFormSize(int w, int h) {
  maxForm_ = QSize(std::max(1, w), std::max(1, h));
  ApplyLimits();
}

void Window::SetBoxes(bool closeBox, bool minimizeBox, bool maximizeBox) {
  Qt::WindowFlags f = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  if (closeBox) f |= Qt::WindowCloseButtonHint;
  if (minimizeBox) f |= Qt::WindowMinimizeButtonHint;
  if (maximizeBox) f |= Qt::WindowMaximizeButtonHint;
  // Changing window flags hides a visible widget in Qt, so a visible window is shown again.
  const bool wasVisible = isVisible();
  setWindowFlags(f);
  if (wasVisible) show();
}

void Window::SetBackColor(const QColor& c) {
  backColor_ = c;
  // Filling replaces everything drawn on the image.
  image_.fill(c.rgb());
  form_->update();
}

// This returns early when the size is unchanged. Otherwise the old image is copied to the top left
// of a background-filled image, so shrinking crops it and growing pads it. The resize handler and
// a repaint are queued only for an open, visible window.
void Window::FormResized(int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  if (image_.width() == w && image_.height() == h) return;
  QImage next(w, h, QImage::Format_RGB32);
  next.setDevicePixelRatio(1.0);
  next.fill(backColor_.rgb());
  if (!image_.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(next);
  if (opened_ && !closed_ && isVisible()) {
    Post(this, [this] { Event_Resized(); }, &resizeKey_);
    Refresh();
  }
}

void Window::Refresh() {
  if (closed_) return;
  Post(this, [this] { RunPaintHandlers(); }, &paintKey_);
}

// A handler may close or delete the window, so both are checked after Event_Paint and before each
// canvas. The canvas list is copied because handlers may add or remove canvases.
void Window::RunPaintHandlers() {
  QPointer<Window> self(this);
  Event_Paint(graphics_);
  if (!self || closed_) return;
  const QList<Canvas*> list = canvases_;
  for (Canvas* c : list) {
    QPointer<Canvas> pc(c);
    if (!self || closed_) return;
    if (pc && pc->Paint) pc->RunPaint();
  }
  if (self) form_->update();
}

void Window::UpdateNow() {
  // The whole image is marked as drawn before the dirty area is asked to show it at once.
  dirty_.Mark(image_.rect());
  ShowDrawing(true);
}

// For example, an area of (0, 0, 100, 100) with a canvas at (50, 50) sized 100 by 100 makes the
// canvas repaint its local (0, 0, 50, 50) and the form the L-shaped rest. now picks the
// synchronous repaint over the queued update.
void Window::ScreenArea::Show(const QRect& area, bool now) {
  if (win_->closed_ || !win_->isVisible()) return;
  // A repaint of the form does not reach the canvases over it: each canvas
  // repaints its own part, the form the rest.
  QRegion rest(area);
  for (Canvas* c : win_->canvases_) {
    if (!c->isVisible()) continue;
    const QRect part = area.intersected(c->geometry());
    if (part.isEmpty()) continue;
    rest -= part;
    if (now)
      c->repaint(part.translated(-c->pos()));
    else
      c->update(part.translated(-c->pos()));
  }
  if (rest.isEmpty()) return;
  if (now)
    win_->form_->repaint(rest);
  else
    win_->form_->update(rest);
}

void Window::Show() {
  if (closed_) return;
  // Event_Open runs once and may close the window, which ends Show.
  if (!opened_) {
    opened_ = true;
    {
      HandlerScope scope(this);
      Event_Open();
    }
    if (closed_) return;
  }
  LayOut();
  show();
  // The window is not raised on Qt's offscreen platform.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
  activateWindow();
  Refresh();
}

void Window::ShowModal() {
  if (closed_) return;
  // Qt ignores a modality change on a visible window, so a visible window without application
  // modality is hidden before the change.
  if (isVisible() && windowModality() != Qt::ApplicationModal) hide();
  setWindowModality(Qt::ApplicationModal);
  QPointer<Window> self(this);
  QEventLoop loop;
  // The loop ends when the window closes or is destroyed; it is not entered if Show already closed
  // the window.
  connect(this, &Window::WindowClosed, &loop, &QEventLoop::quit);
  connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
  Show();
  if (self && !closed_) loop.exec();
}

void Window::ShowWithin(Window* parent) {
  if (parent != nullptr && parentWidget() != parent) {
    // The window is reparented as a sheet of parent, with its modality set to that window only.
    setParent(parent, windowFlags() | Qt::Window | Qt::Sheet);
  }
  setWindowModality(Qt::WindowModal);
  Show();
}

void Window::Close() {
  if (closed_) return;
  // Event_Close runs only for a window that was opened. It may call Close itself, which the second
  // closed_ check catches.
  if (opened_) {
    HandlerScope scope(this);
    Event_Close();
  }
  if (closed_) return;
  closed_ = true;
  Gone();
  hide();
  KeyState::ReleaseAll();
  // The signal ends a ShowModal loop. Deletion is posted through a QPointer, so a window already
  // destroyed is skipped.
  emit WindowClosed();
  QPointer<Window> self(this);
  // Deleted once no handler is on the stack.
  Post(nullptr, [self] {
    if (self) self->deleteLater();
  });
}

void Window::closeEvent(QCloseEvent* e) {
  // Qt's close is always refused here; Close does the closing unless Event_CancelClose returns
  // true.
  e->ignore();
  if (closed_) return;
  bool cancel = false;
  {
    HandlerScope scope(this);
    cancel = Event_CancelClose();
  }
  if (!cancel) Close();
}

void Window::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  LayOut();
}

// Activation changes are queued, and the event still goes on to QWidget.
bool Window::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::WindowActivate:
      Post(this, [this] { Event_Activate(); });
      break;
    case QEvent::WindowDeactivate:
      Post(this, [this] { Event_Deactivate(); });
      break;
    default:
      break;
  }
  return QWidget::event(e);
}

static bool IsModifierKey(int k) {
  return k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta ||
         k == Qt::Key_CapsLock || k == Qt::Key_AltGr || k == Qt::Key_NumLock;
}

void Window::keyPressEvent(QKeyEvent* e) {
  if (IsModifierKey(e->key())) {  // a modifier alone is no keystroke
    e->ignore();
    return;
  }
  bool handled = false;
  {
    HandlerScope scope(this);
    handled = Event_KeyDown(KeyText(e->key(), e->text()));
  }
  // An unhandled key stays unaccepted, so Qt passes it on to the parent.
  e->setAccepted(handled);
}

void Window::keyReleaseEvent(QKeyEvent* e) {
  // Auto-repeat releases and bare modifiers produce no KeyUp, while repeated presses still reach
  // Event_KeyDown.
  if (e->isAutoRepeat() || IsModifierKey(e->key())) return;
  bool handled = false;
  {
    HandlerScope scope(this);
    handled = Event_KeyUp(KeyText(e->key(), e->text()));
  }
  e->setAccepted(handled);
}

// A double-click counts as another press. Its return value decides whether later drags and the
// release are reported; a move with no button held goes to Event_MouseMove.
void Window::FormMouse(QEvent* ev) {
  auto* e = static_cast<QMouseEvent*>(ev);
  const QPoint p = e->position().toPoint();
  mouseX_ = p.x();
  mouseY_ = p.y();
  HandlerScope scope(this);
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      contextual_ = e->button() == Qt::RightButton || e->modifiers().testFlag(Qt::ControlModifier);
      tracking_ = Event_MouseDown(p.x(), p.y());
      break;
    case QEvent::MouseMove:
      if (e->buttons() != Qt::NoButton) {
        if (tracking_) Event_MouseDrag(p.x(), p.y());
      } else {
        Event_MouseMove(p.x(), p.y());
      }
      break;
    case QEvent::MouseButtonRelease:
      if (tracking_) {
        tracking_ = false;
        Event_MouseUp(p.x(), p.y());
      }
      contextual_ = false;
      break;
    default:
      break;
  }
}

void Window::AddMenuHandler(const QString& item, std::function<bool()> handler) {
  // Binding an item again replaces its handler.
  menuHandlers_.insert(item, std::move(handler));
}

bool Window::HasMenuHandler(const QString& item) const { return menuHandlers_.contains(item); }

// The result is true whenever a handler ran, whatever the handler returned. A closed window runs
// none.
bool Window::RunMenuHandler(const QString& item) {
  auto it = menuHandlers_.constFind(item);
  if (it == menuHandlers_.constEnd() || closed_) return false;
  const std::function<bool()> fn = it.value();  // the table may change meanwhile
  HandlerScope scope(this);
  fn();
  return true;
}

void Window::PostMenuHandler(const QString& item) {
  // The item name is captured by value; the handler is looked up when the queued call runs.
  Post(this, [this, item] { RunMenuHandler(item); });
}

}  // namespace plat
