// The application object and the program's start-up and shut-down.
//
// Start-up, in this order (StartUp):
//   1. the application object exists (App, created by main); StartUp names
//      it "Keldra" for the window system (the title of the message dialog);
//   2. module initialisation: the shared arrays of Globals are created;
//   3. the plug-in entry points are bound (slot 0 our own SetMouse, 1..178
//      the number library; what is missing goes to standard error and marks
//      the polynomial solver unavailable);
//   4. the file type "text" is created (FileTypes::pText);
//   5. the menu bar is built (Menu::instance());
//   6. the input window is opened (Window1::instance()).
// Then the event loop runs until Quit. Shut-down (ShutDown) releases, in this
// order: the resource catalogue's pictures, sounds and cursors; every window;
// FileTypes::pText; the menu bar; the shared state of Globals; the plug-in
// bindings and the host. It runs after the loop and before the application
// object goes.
//
// Quitting always goes through one path (QuitApplication): it marks the
// program as quitting, so that windows closed from then on reopen nothing, and
// ends the event loop. The File menu's Quit, closing the input window before
// START, a user cancel during tracing and SIGTERM all come here.
#pragma once

#include <QApplication>

class QSocketNotifier;

class App : public QApplication {
  Q_OBJECT
 public:
  App(int& argc, char** argv);
  ~App() override;

  /// The application object (null before it exists or when the running
  /// application is not an App, as in tests).
  static App* instance();

  /// Runs every event through Qt; an exception that escapes a handler is
  /// reported in the message dialog and the program ends with status 1.
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void onTerminateSignal();
  QSocketNotifier* termNotifier_ = nullptr;
};

/// Start-up steps 2 to 6 (see above). Works with any QApplication.
void StartUp();

/// Shut-down (see above). Safe to call more than once.
void ShutDown();

/// The Quit path: marks the program as quitting and ends the event loop with
/// `status` (the first request's status wins).
void QuitApplication(int status = 0);

/// What SIGTERM does: closes any open modal dialog as its Cancel (or a
/// message's OK) would, keeps closing those that open while the Quit waits,
/// and asks for the Quit, which runs once no handler is on the stack.
void TerminateRequested();

/// True once the Quit path has been taken: windows closed from then on must
/// not open others.
bool Quitting();

/// The exit status the program ends with (0 unless a failure set another).
int ExitStatus();

/// Reports an exception that escaped a handler and quits with status 1.
void ReportUnhandledException(const char* what);
