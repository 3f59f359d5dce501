// The event pump and the input gate.
//
// Handlers of this program may run for a long time, yielding to the event loop
// inside their loops (plat::Yield). The gate makes that safe: while any handler
// runs, user input (keys, clicks, moves, wheel, shortcuts), close requests from
// the window system and the work queued with plat::Post (paint-handler
// requests, resize handlers, menu commands) are held back and replayed in
// order once the outermost handler has returned. Mouse moves are coalesced and
// key auto-repeats dropped while held. A modal dialog opened from a handler
// gets its own input; input for the window whose handler opened it stays held.
// No handler is ever re-entered through a yield.
//
// The gate also keeps the user-cancel state: Ctrl+Period sets it at once (it is
// never held nor replayed), but only while long work runs (LongWork); pressed
// at any other time it is dropped. Esc is an ordinary key.
//
// While long work runs, two more inputs act at once instead of waiting: the
// Quit key (SetQuitKey) asks for the quit, as a close of the busy window does,
// also while a menu is open, and the mouse reaches the menu bars, so that a
// menu opens (the menu bar disables every command but Quit for the work, see
// SetLongWorkHook). Held input is not replayed while a menu is open (it would
// go to the menu); it goes on once the menu has closed.
//
// Every handler entry is marked with a HandlerScope; plat::Window and
// plat::Canvas do it for every handler they dispatch. Code that connects a Qt
// signal to a handler wraps it with plat::Guard.
#pragma once

#include <QKeyCombination>
#include <QObject>
#include <cstdint>
#include <functional>
#include <utility>

namespace plat {

/// Processes pending events, throttled so that a loop that yields every pass
/// does not spend its time in the event loop: a pass comes at least 4 ms of
/// clock time after the last one and, while the calls keep a steady pace,
/// within 5 ms of it (or at the first call after that, when calls are further
/// apart). The clock is read only every so many calls (up to 64, about one
/// reading a millisecond). The first call on a newly installed clock is a
/// pass. Also advances a test clock. The only caller of processEvents.
void Yield();

/// Waits until the tick clock has advanced by more than `ticks` ticks,
/// yielding on every pass: windows keep painting, user input is held for its
/// handler and no handler is re-entered. What was drawn before the wait is
/// on screen during it. During long work (LongWork) it ends without another
/// yield once a quit or a close of the busy window waits (QuitOrCloseWaiting),
/// as the work's loops do; a user cancel does not end it. The program's one
/// wait.
void WaitMoreThan(std::int64_t ticks);

/// Brings everything drawn into the windows' retained images and not yet on
/// screen to the screen (see platform/DirtyArea.h): painted at once (`now`),
/// or at the event loop's next paint. Yield does it when it pumps.
void ShowDrawing(bool now = true);

/// Marks a handler on the stack for its lifetime. `owner` is the window or
/// control whose handler runs (used to keep that window's input held while a
/// modal dialog opened by the handler takes its own input).
class HandlerScope {
 public:
  explicit HandlerScope(QObject* owner = nullptr);
  ~HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};

/// True while any handler is on the stack.
bool InHandler();
/// Number of handlers on the stack.
int HandlerDepth();

/// Wraps a callable so that it runs inside a HandlerScope (for Qt signals that
/// reach a handler, e.g. a push button's clicked).
template <class F>
auto Guard(QObject* owner, F f) {
  return [owner, f = std::move(f)](auto&&... args) {
    HandlerScope scope(owner);
    return f(std::forward<decltype(args)>(args)...);
  };
}

/// A Qt signal connected to a handler that takes nothing: the handler runs
/// inside a handler scope whatever the signal carries.
template <class F>
auto Slot(QObject* owner, F f) {
  return Guard(owner, [f](auto&&...) { f(); });
}

/// Queues `fn` behind all input and work held so far; it runs (inside a
/// HandlerScope of `target`) when no handler is on the stack. It is dropped if
/// `target` is given and has been destroyed or its window closed/hidden by
/// then. With a non-null `key`, a request with the same key and target that
/// is still waiting is replaced by this one at the back of the queue (paint and
/// resize requests: one paint, after everything asked for before it).
void Post(QObject* target, std::function<void()> fn, const void* key = nullptr);

/// Installs the application event filter (idempotent; plat::Window does it).
void InstallInputGate();

/// Number of held inputs and queued requests waiting (tests).
int PendingCount();

// ---- long work and the user cancel ----
/// Marks long work (a trace, a re-trace, a simulation, a frequency
/// computation, a polish, a rescale that recomputes traces) for its lifetime.
/// Scopes nest: the outermost one starts and ends with no cancel pending, so a
/// Ctrl+Period given before the work, or one that the work never looked at,
/// acts on nothing later.
class LongWork {
 public:
  LongWork();
  ~LongWork();
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;
};

/// True while a LongWork scope is on the stack.
bool InLongWork();

/// Runs `hook(true)` as the outermost LongWork scope begins and `hook(false)`
/// once it has ended (the menu bar disables its commands for the work and
/// gives them back). One hook; an empty one removes it.
void SetLongWorkHook(std::function<void(bool working)> hook);

/// True after Ctrl+Period during long work, until the work ends.
bool UserCancel();
/// Sets the cancel state as Ctrl+Period does (tests, or code that cancels):
/// dropped when no long work runs.
void SetUserCancel();

/// True when the long work on the stack should end now: the user cancelled,
/// the program has been asked to quit, or a window whose handler is running
/// has been asked to close (its close waits in the queue until the handler
/// returns, so the work ends first).
bool StopRequested();
/// The part of StopRequested that is not the user's cancel: the program has
/// been asked to quit, or a window whose handler is running to close. Work
/// that keeps what it has on a cancel still ends on these.
bool QuitOrCloseWaiting();

// ---- quitting ----
/// The program's Quit path (set once by the application at start-up).
void SetQuitHook(std::function<void()> hook);
/// Asks the program to quit: the hook runs queued, after the running handlers
/// have returned. Further requests are ignored. Without a hook the event loop
/// is asked to exit with status 0.
void RequestQuit();
bool QuitRequested();
/// The key that chooses Quit (set by the menu bar; none by default). Pressed
/// during long work in a window that would wait for it, it asks for the quit
/// at once (RequestQuit) and is never held nor replayed; at other times it is
/// an ordinary key.
void SetQuitKey(QKeyCombination key);

// ---- test support ----
/// Drops every held input and queued request and clears cancel and quit
/// requests (between tests).
void ResetGateForTests();

}  // namespace plat
