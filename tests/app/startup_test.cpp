// Start-up and shut-down, in this process and as the real program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <fstream>
#include <string>

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/Globals.h"
#include "app/Menu.h"
#include "input/Window1.h"
#include "platform/ServiceDoubles.h"
#include "platform/Window.h"
#include "ProgramState.h"

namespace {

QList<QWidget*> VisibleWindows() {
  QList<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && qobject_cast<plat::Window*>(w)) shown << w;
  return shown;
}

}  // namespace

TEST(StartUp, LeavesExactlyTheInputWindowAndSharedStateInPlace) {
  plat::SoundRecorder sounds;
  plat::ScopedService<plat::SoundPlayer> s(sounds);
  ASSERT_TRUE(VisibleWindows().isEmpty());

  testing::internal::CaptureStderr();  // a library report, if any, is not this test's concern
  StartUp();
  testing::internal::GetCapturedStderr();

  const QList<QWidget*> shown = VisibleWindows();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0], Window1::existing());

  EXPECT_EQ(Globals::inp.Ubound(1), 21);
  EXPECT_EQ(Globals::rtext.Ubound(2), 1);
  ASSERT_NE(FileTypes::pText, nullptr);
  EXPECT_EQ(FileTypes::pText->Name, QStringLiteral("text"));
  EXPECT_TRUE(FileTypes::pText->Extensions.isEmpty());
  EXPECT_EQ(FileTypes::pText->MacType, QStringLiteral("TEXT"));
  EXPECT_EQ(FileTypes::pText->MacCreator, QStringLiteral("R*ch"));
  EXPECT_EQ(FileTypes::pText->NameFilter(), QStringLiteral("Text (*)"));
  ASSERT_NE(Menu::existing(), nullptr);

  ShutDown();
  EXPECT_TRUE(VisibleWindows().isEmpty());
  EXPECT_EQ(Window1::existing(), nullptr);
  EXPECT_EQ(Menu::existing(), nullptr);
  EXPECT_EQ(FileTypes::pText, nullptr);
  EXPECT_EQ(Globals::inp.Count(), 0u);
  Globals::Initialize();  // leave the shared arrays for any later test
  testsupport::CloseWindowsAndResetState();
}

TEST(FileTypes, NameFilterListsTheExtensionsOrEveryFile) {
  FileType t{QStringLiteral("text"), QString(), QStringLiteral("TEXT"), QStringLiteral("R*ch")};
  EXPECT_EQ(t.NameFilter(), QStringLiteral("Text (*)"));
  t.Extensions = QStringLiteral("txt;.dat");
  EXPECT_EQ(t.NameFilter(), QStringLiteral("Text (*.txt *.dat)"));
}

// ---- the real program ---------------------------------------------------------

namespace {

// True once the process has a handler for SIGTERM (the application object
// installs it before the event loop runs; the signal is then taken on the
// event thread).
bool CatchesSigterm(qint64 pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask >> (SIGTERM - 1)) & 1u;
    }
  }
  return false;
}

struct RunResult {
  bool finished = false;
  QProcess::ExitStatus exitStatus = QProcess::CrashExit;
  int exitCode = -1;
  QString stderrText;
};

// Starts `program` offscreen, waits until it takes SIGTERM itself, sends it
// and waits for the end.
RunResult StartThenTerminate(const QString& program) {
  RunResult r;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(QDir::tempPath());  // the library is found beside the program, not here
  p.start(program, {});
  if (!p.waitForStarted(60000)) return r;
  // Poll the process's signal table; the bound only guards against a hang.
  for (int i = 0; i < 6000 && p.state() == QProcess::Running && !CatchesSigterm(p.processId()); ++i)
    QThread::msleep(10);
  ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
  r.finished = p.waitForFinished(120000);
  if (!r.finished) {
    p.kill();
    p.waitForFinished(10000);
  }
  r.exitStatus = p.exitStatus();
  r.exitCode = p.exitCode();
  r.stderrText = QString::fromLocal8Bit(p.readAllStandardError());
  return r;
}

}  // namespace

TEST(Program, SigtermEndsTheRealProgramThroughItsQuitPathWithStatusZero) {
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/keldra");
  ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
  const RunResult r = StartThenTerminate(program);
  ASSERT_TRUE(r.finished) << r.stderrText.toStdString();
  EXPECT_EQ(r.exitStatus, QProcess::NormalExit) << r.stderrText.toStdString();
  EXPECT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
}

TEST(Program, WithoutTheNumberLibraryItReportsItAndStillRuns) {
  // The program alone in a folder of its own: the library beside it is missing.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString copy = dir.filePath(QStringLiteral("keldra"));
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/keldra"), copy));
  QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner);
  // A library in the working folder must not be picked up instead.
  QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/libnumerant.so"),
              QDir::temp().filePath(QStringLiteral("libnumerant.so")));

  const RunResult r = StartThenTerminate(copy);
  QFile::remove(QDir::temp().filePath(QStringLiteral("libnumerant.so")));
  ASSERT_TRUE(r.finished) << r.stderrText.toStdString();
  EXPECT_EQ(r.exitStatus, QProcess::NormalExit);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
  EXPECT_TRUE(r.stderrText.contains(QStringLiteral("number library could not be loaded")))
      << r.stderrText.toStdString();
  EXPECT_TRUE(r.stderrText.contains(dir.path())) << r.stderrText.toStdString();
  EXPECT_TRUE(r.stderrText.contains(QStringLiteral("polynomial solver is not available")));
}

TEST(StartUp, AnEscapedExceptionIsReportedInTheDialogAndEndsWithAFailureStatus) {
  plat::SoundRecorder sounds;
  plat::AlertRecorder alerts;
  plat::ScopedService<plat::SoundPlayer> s(sounds);
  plat::ScopedService<plat::MessageDialogs> a(alerts);

  testing::internal::CaptureStderr();
  ReportUnhandledException("table index out of range");
  const std::string err = testing::internal::GetCapturedStderr();

  ASSERT_EQ(alerts.shown.size(), 1u);
  EXPECT_EQ(alerts.shown[0].actionCaption, QStringLiteral("OK"));
  EXPECT_TRUE(alerts.shown[0].explanation.contains(QStringLiteral("table index out of range")));
  EXPECT_NE(err.find("table index out of range"), std::string::npos);
  EXPECT_TRUE(Quitting());
  EXPECT_EQ(ExitStatus(), 1);
  // A later Quit keeps the failure status.
  QuitApplication(0);
  EXPECT_EQ(ExitStatus(), 1);
}
