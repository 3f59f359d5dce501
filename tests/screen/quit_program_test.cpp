// Quitting the real program cleanly: it runs as its own process on an X
// server of its own and is driven with the keyboard through xdotool, as a
// person would, then ended with Ctrl+Q or SIGTERM. (The same paths inside
// this process are in tests/app/quit_test.cpp.) Like the rest of the group
// these tests fail when Xvfb or xdotool is missing, and they wait on the real
// clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>
#include <optional>

#include "XDisplay.h"

namespace {

using testsupport::XDisplay;

// The real program on the test's own X display, with the sanitizers' leak
// report off.
class RealProgram {
 public:
  explicit RealProgram(const XDisplay& x) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    p_.setProcessEnvironment(env);
    p_.setWorkingDirectory(QDir::tempPath());
    p_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/keldra"), {});
  }
  ~RealProgram() {
    if (p_.state() != QProcess::NotRunning) {
      p_.kill();
      p_.waitForFinished(10000);
    }
  }
  QProcess& process() { return p_; }
  void Terminate() { ::kill(static_cast<pid_t>(p_.processId()), SIGTERM); }
  QString Errors() { return QString::fromLocal8Bit(p_.readAllStandardError()); }

 private:
  QProcess p_;
};

// Waits for the input window, gives it the keyboard and types into the
// field that has the focus. Returns false when the window never shows.
bool TypeIntoInputWindow(const XDisplay& x, const QString& text) {
  const std::optional<QString> id =
      x.Tool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
              QStringLiteral("Root Locus Inputs")},
             60000);
  if (!id || id->isEmpty()) return false;
  const QString window = id->split(QLatin1Char('\n')).first();
  x.Tool({QStringLiteral("windowfocus"), window});
  QThread::msleep(300);
  x.Tool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), text});
  QThread::msleep(300);
  return true;
}

}  // namespace

// Ctrl+Q, and SIGTERM, with the focus in "Number of Poles" after typing 3:
// the program ends through its Quit path with status 0, without a sanitizer
// report.
TEST(RealProgram, QuitsWithStatusZeroWhileAFieldHasTheFocus) {
  ASSERT_TRUE(XDisplay::ToolsInstalled()) << "Xvfb or xdotool is not installed";
  for (const bool bySignal : {false, true}) {
    XDisplay x;
    ASSERT_TRUE(x.usable()) << x.problem().toStdString();
    RealProgram program(x);
    ASSERT_TRUE(program.process().waitForStarted(60000));
    ASSERT_TRUE(TypeIntoInputWindow(x, QStringLiteral("3"))) << program.Errors().toStdString();
    if (bySignal) program.Terminate();
    else x.Tool({QStringLiteral("key"), QStringLiteral("ctrl+q")});
    ASSERT_TRUE(program.process().waitForFinished(60000)) << (bySignal ? "SIGTERM" : "Ctrl+Q");
    const QString errors = program.Errors();
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(program.process().exitCode(), 0) << (bySignal ? "SIGTERM " : "Ctrl+Q ") << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("runtime error"))) << errors.toStdString();
  }
}

// START on an empty form opens a message; SIGTERM then ends the program at
// once, without anybody pressing OK.
TEST(RealProgram, SigtermEndsItPromptlyWhileAMessageIsOpen) {
  ASSERT_TRUE(XDisplay::ToolsInstalled()) << "Xvfb or xdotool is not installed";
  XDisplay x;
  ASSERT_TRUE(x.usable()) << x.problem().toStdString();
  RealProgram program(x);
  ASSERT_TRUE(program.process().waitForStarted(60000));
  ASSERT_TRUE(TypeIntoInputWindow(x, QStringLiteral("1\r"))) << program.Errors().toStdString();
  const std::optional<QString> box =
      x.Tool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
              QStringLiteral("^Keldra$")},
             60000);
  ASSERT_TRUE(box && !box->isEmpty()) << "the message never showed";
  QElapsedTimer clock;
  clock.start();
  program.Terminate();
  ASSERT_TRUE(program.process().waitForFinished(30000)) << "SIGTERM waited for the message";
  // Well under a second here; the bound leaves room for a busy machine.
  EXPECT_LT(clock.elapsed(), 3000);
  const QString errors = program.Errors();
  EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << errors.toStdString();
  EXPECT_EQ(program.process().exitCode(), 0) << errors.toStdString();
}
