#include "app/App.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "app/FileTypes.h"
#include "app/Globals.h"
#include "app/Menu.h"
#include "app/PluginSlots.h"
#include "app/Resources.h"
#include "input/Window1.h"
#include "platform/Alert.h"
#include "platform/EventPump.h"
#include "platform/PluginHost.h"
#include "platform/Sound.h"

namespace {

bool g_quitting = false;
int g_exitStatus = 0;
bool g_reporting = false;

// SIGTERM reaches the event thread through a pipe: the handler only writes a
// byte, the notifier on the read end takes the Quit path.
int g_termPipe[2] = {-1, -1};

extern "C" void OnTerminate(int) {
  const char byte = 1;
  const int saved = errno;
  [[maybe_unused]] const ssize_t written = ::write(g_termPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

// ---- the application object ---------------------------------------------------

App::App(int& argc, char** argv) : QApplication(argc, argv) {
  setQuitOnLastWindowClosed(false);  // START closes the input window before the plot window shows

  if (::pipe2(g_termPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    termNotifier_ = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, this);
    connect(termNotifier_, &QSocketNotifier::activated, this, [this] { onTerminateSignal(); });
    struct sigaction sa {};
    sa.sa_handler = OnTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
  } else {
    std::fprintf(stderr, "Keldra: SIGTERM will end the program without its Quit path.\n");
  }
}

App::~App() {
  if (g_termPipe[0] >= 0) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    ::sigaction(SIGTERM, &sa, nullptr);
    delete termNotifier_;
    termNotifier_ = nullptr;
    ::close(g_termPipe[0]);
    ::close(g_termPipe[1]);
    g_termPipe[0] = g_termPipe[1] = -1;
  }
}

App* App::instance() { return qobject_cast<App*>(QCoreApplication::instance()); }

void App::onTerminateSignal() {
  char buffer[16];
  while (::read(g_termPipe[0], buffer, sizeof buffer) > 0) {
  }
  TerminateRequested();
}

bool App::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const plat::HostException& e) {
    ReportUnhandledException(e.what());
  } catch (const std::exception& e) {
    ReportUnhandledException(e.what());
  } catch (...) {
    ReportUnhandledException("unknown exception");
  }
  return false;
}

// ---- quitting -------------------------------------------------------------------

namespace {

// Closes the modal dialogs that are open, innermost first, each as its own
// way out would: a message through its one button, any other dialog as its
// Cancel. A dialog that refuses to go ends the attempt.
void DismissModalDialogs() {
  for (int i = 0; i < 16; ++i) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (QAbstractButton* button = box->escapeButton()) button->click();
      else box->reject();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
    if (QApplication::activeModalWidget() == modal && modal->isVisible()) return;
  }
}

}  // namespace

void TerminateRequested() {
  // A dialog waiting for the user would hold the Quit until someone answers
  // it: every open one is closed now, and one that a handler opens on its
  // way out is closed as soon as it shows, for as long as the Quit waits.
  static QPointer<QTimer> sweeper;
  DismissModalDialogs();
  plat::RequestQuit();
  if (sweeper == nullptr && QCoreApplication::instance() != nullptr) {
    sweeper = new QTimer(QCoreApplication::instance());
    sweeper->setInterval(50);
    QObject::connect(sweeper.data(), &QTimer::timeout, [] {
      if (!plat::QuitRequested()) {  // the request was dropped (between tests)
        QTimer* done = sweeper.data();
        sweeper = nullptr;
        done->stop();
        done->deleteLater();
        return;
      }
      DismissModalDialogs();
    });
    sweeper->start();
  }
}

void QuitApplication(int status) {
  if (!g_quitting) {
    g_quitting = true;
    if (g_exitStatus == 0) g_exitStatus = status;
  }
  QCoreApplication::exit(g_exitStatus);
}

bool Quitting() { return g_quitting; }

int ExitStatus() { return g_exitStatus; }

void ReportUnhandledException(const char* what) {
  std::fprintf(stderr, "Keldra: unexpected error: %s\n", what ? what : "");
  if (g_exitStatus == 0) g_exitStatus = 1;
  if (!g_reporting) {
    g_reporting = true;
    try {
      plat::Alert(QApplication::activeWindow(), QStringLiteral("An unexpected error occurred."),
                  QStringLiteral("Keldra has to end. Details: ") + QString::fromUtf8(what ? what : ""));
    } catch (...) {
      // The report itself failed; standard error has the details.
    }
    g_reporting = false;
  }
  QuitApplication(1);
}

// ---- start-up and shut-down -------------------------------------------------------

void StartUp() {
  // The program's name for the window system: message boxes, file dialogs
  // and the print dialog, which have no title of their own, show it.
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Keldra"));

  // Module initialisation: the shared arrays, before any window.
  Globals::Initialize();

  // Quit requests from anywhere (user cancel during tracing, SIGTERM) come here.
  plat::SetQuitHook([] { QuitApplication(0); });
  plat::SetAlertSoundProvider([]() -> plat::Sound* { return &Resources::Sound5(); });

  // The plug-in entry points, tested; a missing library only disables SOLVE.
  BindPluginSlots();

  FileTypes::Init();

  // The application's menu bar, built once.
  Menu::instance();

  // The default view: the input window.
  Window1::instance();
}

void ShutDown() {
  // The resource catalogue.
  plat::SetAlertSoundProvider({});
  Resources::Release();

  // Every window. Windows are deleted without their close handling, so
  //    nothing reopens another.
  g_quitting = true;
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) windows.emplace_back(w);
  for (const QPointer<QWidget>& w : windows)
    if (w && !w->parentWidget() && !qobject_cast<QMenu*>(w.data())) delete w.data();

  // The file type.
  FileTypes::Release();

  // The menu bar.
  Menu::Release();

  // The shared state.
  Globals::Finalize();

  // Last, the plug-in bindings and the host that owns them.
  ReleasePluginSlots();
  plat::PluginHost::destroyGlobal();
  plat::SetQuitHook({});
}
