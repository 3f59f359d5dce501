// Quitting the real program cleanly: it runs as its own process on an X
// server of its own and is driven with the keyboard through xdotool, as a
// person would, then ended with Ctrl+Q or SIGTERM. (The same paths inside
// this process are in tests/app/quit_test.cpp.) Like the rest of the group
// these tests fail when Xvfb or xdotool is missing, and they wait on the real
// clock. The program that shows a notice runs on this group's own server
// instead, whose pixels this process reads.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <optional>

#include "ProgramState.h"
#include "XDisplay.h"
#include "app/Menu.h"
#include "input/Window1.h"

namespace {

using testsupport::XDisplay;

// The real program on the test's own X display, with the sanitizers' leak
// report off.
class RealProgram {
 public:
  explicit RealProgram(const XDisplay& x) : RealProgram(x.name()) {}
  explicit RealProgram(const QString& display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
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

// xdotool on this process's own X server.
std::optional<QString> Xdo(const QStringList& args, int timeoutMs = 30000) {
  return XDisplay::ToolOn(qEnvironmentVariable("DISPLAY"), args, timeoutMs);
}

// The z-plane delay notice on the screen: its red text, and no other red
// (the locus, also red, is traced only after the notice): more than 100 red
// pixels, all within one line of text.
bool DelayNoticeShows() {
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  int count = 0, top = screen.height(), bottom = -1;
  for (int y = 0; y < screen.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
    for (int x = 0; x < screen.width(); ++x) {
      if ((line[x] & 0xFFFFFF) != 0xFF0000) continue;
      ++count;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return count > 100 && bottom - top < 20;
}

// Where the input window's Z plane button lies in the window, as this
// program's own input window lays it out.
QPoint PlaneZButtonInWindow() {
  testsupport::ResetProgramState();
  Menu::instance();
  Window1& w = Window1::instance();
  w.Show();
  QTest::qWait(200);
  const QPoint at = w.ButtonPlaneZ->mapTo(&w, w.ButtonPlaneZ->rect().center());
  testsupport::ResetProgramState();
  return at;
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

// z-plane poles 0.5, 0.8 and 0.3 +- 0.4j, a zero at -0.5, bounds +-1.5 and a
// delay of three sample periods, typed into the input window, then START:
// the red notice "3 TIME DELAY POLES ADDED AT ORIGIN" stays three seconds
// before the locus is traced. Ctrl+Q one second into it ends the program
// within a second, through its Quit path.
TEST(RealProgram, CtrlQDuringTheDelayNoticeEndsItWithinASecond) {
  ASSERT_TRUE(XDisplay::ToolsInstalled()) << "Xvfb or xdotool is not installed";
  const QPoint planeZ = PlaneZButtonInWindow();
  RealProgram program(qEnvironmentVariable("DISPLAY"));
  ASSERT_TRUE(program.process().waitForStarted(60000));
  const std::optional<QString> id =
      Xdo({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
           QStringLiteral("Root Locus Inputs")},
          60000);
  ASSERT_TRUE(id && !id->isEmpty()) << program.Errors().toStdString();
  const QString window = id->split(QLatin1Char('\n')).first();
  Xdo({QStringLiteral("windowfocus"), window});
  QThread::msleep(300);
  Xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(planeZ.x()),
       QString::number(planeZ.y()), QStringLiteral("click"), QStringLiteral("1")});
  QThread::msleep(300);
  // Tab leads from the pole count through the pole rows, the zero count and
  // rows and the four bounds to the delay.
  for (const char* field : {"4", "0.5", "0", "0.8", "0", "0.3", "0.4", "0.3", "-0.4", "1", "-0.5", "0", "-1.5", "1.5",
                            "-1.5", "1.5"}) {
    Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("--"),
         QString::fromLatin1(field)});
    Xdo({QStringLiteral("key"), QStringLiteral("Tab")});
  }
  Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("3")});
  Xdo({QStringLiteral("key"), QStringLiteral("Return")});  // START

  QElapsedTimer wait;
  wait.start();
  while (!DelayNoticeShows() && wait.elapsed() < 60000) QThread::msleep(20);
  ASSERT_TRUE(DelayNoticeShows()) << "the notice never showed " << program.Errors().toStdString();
  QThread::msleep(1000);
  ASSERT_TRUE(DelayNoticeShows()) << "the notice was gone within a second";

  QElapsedTimer sinceKey;
  sinceKey.start();
  Xdo({QStringLiteral("key"), QStringLiteral("ctrl+q")});
  ASSERT_TRUE(program.process().waitForFinished(30000)) << "Ctrl+Q did not end the program";
  // The rest of the notice alone would be two seconds.
  EXPECT_LT(sinceKey.elapsed(), 1000);
  const QString errors = program.Errors();
  EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << errors.toStdString();
  EXPECT_EQ(program.process().exitCode(), 0) << errors.toStdString();
  EXPECT_FALSE(errors.contains(QStringLiteral("runtime error"))) << errors.toStdString();
}
