#include "platform/EventPump.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "platform/DirtyArea.h"
#include "platform/KeyState.h"
#include "platform/VectorState.h"

namespace plat {

namespace {

// Minimum clock time between two real passes of the event loop in Yield.
constexpr double kYieldIntervalMicros = 4000.0;
// Yield reads the clock only every so many calls, so that a loop that yields
// every pass does not pay a clock reading each time. The count is set at each
// reading from the time the calls since the last reading took, so that
// readings come about this far apart: a pass then comes within
// kYieldIntervalMicros + kYieldReadingMicros of the last one while the calls
// keep their pace.
constexpr double kYieldReadingMicros = 1000.0;
// The most calls between two readings (bounds the delay if the calls slow
// down suddenly, and is the count when the clock does not move between calls).
constexpr int kYieldMaxCallsPerReading = 64;

struct Item {
  QPointer<QObject> target;
  bool hasTarget = false;
  std::unique_ptr<QEvent> event;  // held input, or
  std::function<void()> fn;       // queued work
  const void* key = nullptr;
};

class GateFilter;

struct GateState {
  std::deque<Item> queue;
  int depth = 0;
  std::vector<QPointer<QWidget>> owners;  // top-level window of each handler on the stack
  int replayDepth = -1;                   // depth at which a held event is being re-sent
  bool pumpScheduled = false;
  bool cancel = false;
  int longWork = 0;    // LongWork scopes on the stack
  std::function<void(bool)> longWorkHook;
  int quitKey = 0;  // the Quit key and its modifiers (0: none)
  Qt::KeyboardModifiers quitModifiers;
  bool quitRequested = false;
  int quitGeneration = 0;  // a test reset turns quits already posted stale
  std::function<void()> quitHook;
  double lastPump = -1e300;
  const ClockSource* lastPumpClock = nullptr;  // the clock lastPump was read from
  double lastReading = 0.0;  // time of the last clock reading in Yield
  int callsPerReading = 1;   // calls from the last reading to the next one
  int callsLeft = 0;         // calls still to come before the next reading
  GateFilter* filter = nullptr;  // owned by the application object
  std::vector<DirtyArea*> dirty;  // areas drawn and not yet on screen
  bool showScheduled = false;     // a ShowDrawing waits for the event loop's next pass
};

GateState& G() {
  static GateState g;
  return g;
}

bool IsHeldType(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::Close:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

QWidget* TopLevelOf(QObject* o) {
  if (o == nullptr) return nullptr;
  if (o->isWidgetType()) return static_cast<QWidget*>(o)->window();
  if (o->isWindowType()) {
    auto* win = static_cast<QWindow*>(o);
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops)
      if (w->windowHandle() == win) return w;
  }
  return nullptr;
}

bool OwnedByRunningHandler(QWidget* top) {
  for (const auto& o : G().owners)
    if (o == top) return true;
  return false;
}

// While a handler runs, a modal dialog (or a popup) that it opened takes its
// own input, unless a handler of that dialog is itself on the stack.
bool BelongsToOpenModal(QObject* target) {
  QWidget* top = TopLevelOf(target);
  if (top == nullptr) return false;
  if (top == QApplication::activePopupWidget()) return !OwnedByRunningHandler(top);
  if (top == QApplication::activeModalWidget()) return !OwnedByRunningHandler(top);
  return false;
}

// Input for an open menu (or another popup): sent to it, or a key, which the
// event loop gives to the popup whatever window it was sent to.
bool ForOpenPopup(QObject* target, QEvent::Type t) {
  QWidget* popup = QApplication::activePopupWidget();
  if (popup == nullptr || OwnedByRunningHandler(popup)) return false;
  return t == QEvent::KeyPress || t == QEvent::KeyRelease || TopLevelOf(target) == popup;
}

bool Runnable(const Item& it) {
  // Held input waits while a menu (or another popup) is open: the event loop
  // would give it to the popup, which has the keyboard and the mouse.
  if (it.event && QApplication::activePopupWidget() != nullptr) return false;
  if (G().depth == 0) return true;
  return it.hasTarget && it.target != nullptr && BelongsToOpenModal(it.target);
}

// The Quit key, as the menu bar matches its shortcuts: the key with exactly
// its modifiers (the keypad's aside).
bool IsQuitKey(const QKeyEvent* k) {
  const GateState& g = G();
  return g.quitKey != 0 && k->key() == g.quitKey &&
         (k->modifiers() & ~Qt::KeypadModifier) == g.quitModifiers;
}

// The Quit key during long work, wherever it goes (an open menu too), except
// to a modal dialog that the work has opened, which keeps its keys.
bool QuitKeyDuringWork(QObject* target, const QKeyEvent* k) {
  if (G().longWork == 0 || !IsQuitKey(k)) return false;
  QWidget* top = TopLevelOf(target);
  return top == nullptr || top != QApplication::activeModalWidget() || OwnedByRunningHandler(top);
}

// Mouse input for a menu bar: sent to the bar itself (or a control on it), or
// to its window at a point on the bar (the window system delivers it to the
// window first).
bool ForAMenuBar(QObject* obj, QEvent* ev) {
  switch (ev->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      break;
    default:
      return false;
  }
  QWidget* under = nullptr;
  if (obj->isWidgetType()) {
    under = static_cast<QWidget*>(obj);
  } else if (QWidget* top = TopLevelOf(obj)) {
    under = top->childAt(static_cast<QMouseEvent*>(ev)->position().toPoint());
  }
  for (; under != nullptr; under = under->parentWidget())
    if (qobject_cast<QMenuBar*>(under) != nullptr) return true;
  return false;
}

void SchedulePump();

// Runs the first item that may run now, then lets the event loop go round
// before the next one (so that work queued by a handler never runs inside the
// same pass, and Qt's own events interleave).
void Pump() {
  GateState& g = G();
  g.pumpScheduled = false;
  for (;;) {
    auto pos = g.queue.begin();
    while (pos != g.queue.end() && !Runnable(*pos)) ++pos;
    if (pos == g.queue.end()) return;
    Item it = std::move(*pos);
    g.queue.erase(pos);
    if (it.hasTarget) {
      if (it.target == nullptr) continue;  // destroyed meanwhile
      QWidget* top = TopLevelOf(it.target);
      if (top != nullptr && !top->isVisible()) continue;  // its window has closed
    }
    if (!g.queue.empty()) SchedulePump();
    if (it.event) {
      // Delivered as the window system delivered it: through notify, which
      // keeps the event's spontaneity (focus on click) and its accepted state
      // (a key that a widget takes goes no further up its parents).
      struct Replaying {
        int saved = G().replayDepth;
        Replaying() { G().replayDepth = G().depth; }
        ~Replaying() { G().replayDepth = saved; }
      } replaying;
      QCoreApplication::instance()->notify(it.target, it.event.get());
    } else if (it.fn) {
      HandlerScope scope(it.target);
      it.fn();
    }
    return;
  }
}

class GateFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    const QEvent::Type t = ev->type();
    GateState& g = G();

    if (t == QEvent::WindowDeactivate || t == QEvent::ApplicationDeactivate) {
      if (g.replayDepth != g.depth) KeyState::ReleaseAll();
      return false;
    }
    if (t == QEvent::Hide) {
      // A menu has closed: the input held while it was open goes on.
      if (!g.queue.empty() && obj->isWidgetType() &&
          static_cast<QWidget*>(obj)->windowType() == Qt::Popup)
        SchedulePump();
      return false;
    }
    if (t == QEvent::KeyPress || t == QEvent::ShortcutOverride) {
      auto* k = static_cast<QKeyEvent*>(ev);
      if (k->key() == Qt::Key_Period && k->modifiers().testFlag(Qt::ControlModifier)) {
        SetUserCancel();
        if (t == QEvent::ShortcutOverride) k->accept();  // no shortcut takes it
        return t == QEvent::KeyPress;                    // acts at once, never replayed
      }
      // No shortcut takes the Quit key during long work either (an open
      // menu's own would be held): its press comes, and asks for the quit.
      if (t == QEvent::ShortcutOverride && QuitKeyDuringWork(obj, k)) {
        k->accept();
        return true;
      }
    }
    if (!IsHeldType(t)) return false;
    // A close asked for by code goes through; one from the window system waits.
    if (t == QEvent::Close && !ev->spontaneous()) return false;

    const bool derived = g.replayDepth == g.depth;  // part of a held event being re-sent
    if (!derived) FeedKeyState(ev);
    if (derived) return false;
    // The Quit key during long work asks for the quit now, whether or not a
    // menu is open; it is never held nor replayed.
    if (t == QEvent::KeyPress && QuitKeyDuringWork(obj, static_cast<QKeyEvent*>(ev))) {
      ev->accept();
      RequestQuit();
      return true;
    }
    // An open menu has the keyboard and the mouse (the input held meanwhile
    // waits for it to close, see Runnable).
    if (ForOpenPopup(obj, t)) return false;
    if (g.depth == 0 && g.queue.empty()) return false;
    if (g.depth > 0 && BelongsToOpenModal(obj)) return false;
    // A menu opens during long work.
    if (g.longWork > 0 && ForAMenuBar(obj, ev)) return false;

    // Hold it.
    if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(ev)->isAutoRepeat()) {
      ev->accept();
      return true;  // auto-repeats are dropped while held
    }
    if (t == QEvent::MouseMove && !g.queue.empty()) {
      Item& last = g.queue.back();
      if (last.event && last.event->type() == QEvent::MouseMove && last.target == obj) {
        last.event.reset(ev->clone());  // moves are coalesced
        ev->accept();
        return true;
      }
    }
    Item it;
    it.target = obj;
    it.hasTarget = true;
    it.event.reset(ev->clone());  // as it arrived: spontaneous, accepted or not
    g.queue.push_back(std::move(it));
    // Taken: Qt offers it to no parent now (the replay walks the parents as
    // the first delivery would have).
    ev->accept();
    SchedulePump();
    return true;
  }

 private:
  static void FeedKeyState(QEvent* ev) {
    switch (ev->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(ev);
        if (!k->isAutoRepeat())
          KeyState::OnQtKey(k->key(), k->modifiers(), ev->type() == QEvent::KeyPress, k->nativeScanCode());
        break;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(ev);
        KeyState::SetMouseDown(m->buttons() != Qt::NoButton);
        KeyState::OnModifiers(m->modifiers());
        break;
      }
      default:
        break;
    }
  }
};


void SchedulePump() {
  GateState& g = G();
  if (g.pumpScheduled || QCoreApplication::instance() == nullptr) return;
  g.pumpScheduled = true;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { Pump(); }, Qt::QueuedConnection);
}

}  // namespace

void Yield() {
  ClockSource& clock = Clock::Source();
  clock.OnYield();
  if (QCoreApplication::instance() == nullptr) return;
  GateState& g = G();
  // The throttle keeps a loop that yields every pass out of the event loop. A
  // time read from another clock (a test clock replaced since) says nothing
  // about this one: the first call on a new clock is a real pass.
  const bool sameClock = g.lastPumpClock == &clock;
  if (sameClock && --g.callsLeft > 0) return;
  const double now = clock.Microseconds();
  if (sameClock && now >= g.lastPump) {
    const double perCall = (now - g.lastReading) / g.callsPerReading;
    int calls = kYieldMaxCallsPerReading;
    if (perCall * kYieldMaxCallsPerReading > kYieldReadingMicros)
      calls = perCall >= kYieldReadingMicros ? 1 : static_cast<int>(kYieldReadingMicros / perCall);
    g.lastReading = now;
    g.callsPerReading = g.callsLeft = calls;
    if (now - g.lastPump < kYieldIntervalMicros) return;
  } else {
    g.lastReading = now;
    g.callsPerReading = g.callsLeft = 1;
  }
  g.lastPump = now;
  g.lastPumpClock = &clock;
  ShowDrawing(true);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Event handling may leave the wide vector registers in use; the loop that
  // yielded goes on with a clean state.
  ClearUpperVectorState();
}

void WaitMoreThan(std::int64_t ticks) {
  ShowDrawing(true);
  const std::int64_t t0 = Clock::Ticks();
  while (!(Clock::Ticks() - t0 > ticks)) {
    // A wait inside long work ends as the work's loops do on a quit or a
    // close; the user's cancel is for the work around it to act on.
    if (G().longWork > 0 && QuitOrCloseWaiting()) return;
    Yield();
  }
}

void ShowDrawing(bool now) {
  GateState& g = G();
  // The list is taken whole first: an area marked again while the others are
  // shown joins a fresh list.
  std::vector<DirtyArea*> areas;
  areas.swap(g.dirty);
  for (DirtyArea* a : areas) a->BringToScreen(now);
}

DirtyArea::~DirtyArea() {
  if (IsEmpty()) return;
  auto& list = G().dirty;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void DirtyArea::BringToScreen(bool now) {
  const QRect area = Area();
  x0_ = 1;
  y0_ = 1;
  x1_ = 0;
  y1_ = 0;
  if (!area.isEmpty()) Show(area, now);
}

// The first mark since the area was last shown: the area joins the list, and
// the event loop's next pass shows it unless a yield or a wait does so first.
void DirtyArea::Enlist() {
  GateState& g = G();
  g.dirty.push_back(this);
  if (g.showScheduled || QCoreApplication::instance() == nullptr) return;
  g.showScheduled = true;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] {
        G().showScheduled = false;
        ShowDrawing(false);
      },
      Qt::QueuedConnection);
}

HandlerScope::HandlerScope(QObject* owner) {
  GateState& g = G();
  ++g.depth;
  g.owners.emplace_back(TopLevelOf(owner));
}

HandlerScope::~HandlerScope() {
  GateState& g = G();
  --g.depth;
  g.owners.pop_back();
  if (!g.queue.empty()) SchedulePump();
}

bool InHandler() { return G().depth > 0; }
int HandlerDepth() { return G().depth; }

void Post(QObject* target, std::function<void()> fn, const void* key) {
  GateState& g = G();
  if (key != nullptr) {  // a waiting request of the same kind moves to the back
    for (auto pos = g.queue.begin(); pos != g.queue.end(); ++pos)
      if (!pos->event && pos->key == key && pos->target == target) {
        g.queue.erase(pos);
        break;
      }
  }
  Item it;
  it.target = target;
  it.hasTarget = target != nullptr;
  it.fn = std::move(fn);
  it.key = key;
  g.queue.push_back(std::move(it));
  SchedulePump();
}

void InstallInputGate() {
  GateState& g = G();
  if (g.filter != nullptr || QCoreApplication::instance() == nullptr) return;
  g.filter = new GateFilter(QCoreApplication::instance());
  QObject::connect(g.filter, &QObject::destroyed, [] { G().filter = nullptr; });
  QCoreApplication::instance()->installEventFilter(g.filter);
}

int PendingCount() { return static_cast<int>(G().queue.size()); }

LongWork::LongWork() {
  GateState& g = G();
  if (g.longWork++ > 0) return;
  g.cancel = false;
  if (const auto hook = g.longWorkHook) hook(true);
}

LongWork::~LongWork() {
  GateState& g = G();
  if (--g.longWork > 0) return;
  g.cancel = false;
  if (const auto hook = g.longWorkHook) hook(false);
}

bool InLongWork() { return G().longWork > 0; }

void SetLongWorkHook(std::function<void(bool)> hook) { G().longWorkHook = std::move(hook); }

bool UserCancel() { return G().cancel; }
void SetUserCancel() {
  GateState& g = G();
  if (g.longWork > 0) g.cancel = true;
}

bool StopRequested() { return G().cancel || QuitOrCloseWaiting(); }

bool QuitOrCloseWaiting() {
  GateState& g = G();
  if (g.quitRequested) return true;
  for (const Item& it : g.queue) {
    if (!it.event || it.event->type() != QEvent::Close || it.target == nullptr) continue;
    QWidget* top = TopLevelOf(it.target);
    if (top != nullptr && OwnedByRunningHandler(top)) return true;
  }
  return false;
}

void SetQuitHook(std::function<void()> hook) { G().quitHook = std::move(hook); }

void RequestQuit() {
  GateState& g = G();
  if (g.quitRequested) return;
  g.quitRequested = true;
  Post(nullptr, [generation = g.quitGeneration] {
    if (generation != G().quitGeneration) return;
    if (G().quitHook)
      G().quitHook();
    else
      QCoreApplication::exit(0);
  });
}

bool QuitRequested() { return G().quitRequested; }

void SetQuitKey(QKeyCombination key) {
  GateState& g = G();
  g.quitKey = key.key() == Qt::Key_unknown ? 0 : static_cast<int>(key.key());
  g.quitModifiers = key.keyboardModifiers();
}

void ResetGateForTests() {
  GateState& g = G();
  g.queue.clear();
  g.cancel = false;
  g.quitRequested = false;
  // A quit still on its way would end the application's event loops (and
  // with them every later modal dialog) in whatever test runs next.
  ++g.quitGeneration;
  g.lastPump = -1e300;
  g.lastPumpClock = nullptr;
  g.callsPerReading = 1;
  g.callsLeft = 0;
  g.pumpScheduled = false;  // a pass still on its way finds an empty queue
  if (g.depth == 0) {
    g.owners.clear();
    g.replayDepth = -1;
  }
}

}  // namespace plat
