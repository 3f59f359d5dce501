// Quitting cleanly: with a field that has the focus, and with a dialog open
// when SIGTERM arrives. First in this process, then as the real program
// driven with the keyboard on a private X display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include "app/App.h"
#include "app/Globals.h"
#include "input/InputSet.h"
#include "input/Window1.h"
#include "platform/Alert.h"
#include "platform/EventPump.h"
#include "platform/ServiceDoubles.h"
#include "ProgramState.h"
#include "XDisplay.h"

namespace {

class QuitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetProgramState();
    testing::internal::CaptureStderr();  // a library report, if any, is not these tests' concern
    StartUp();
    testing::internal::GetCapturedStderr();
  }
  void TearDown() override {
    ShutDown();  // safe after a ShutDown of the test's own
    Globals::Initialize();
    plat::ResetGateForTests();
    testsupport::ResetProgramState();
  }
  plat::SoundRecorder sounds;
  plat::ScopedService<plat::SoundPlayer> quiet{sounds};
};

void Settle() {
  for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
}

// Calls `fn` once the modal dialog that the code under test opens is up; if
// that dialog is still open a few seconds later it is closed, so a failure
// cannot hang the test.
void WhenModalShows(std::function<void(QWidget*)> fn) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, fn, tries] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr && ++*tries < 500) return;
    timer->stop();
    timer->deleteLater();
    if (modal == nullptr) return;
    QPointer<QWidget> guard(modal);
    fn(modal);
    QTimer::singleShot(5000, [guard] {
      if (guard && guard->isVisible()) guard->close();
    });
  });
  timer->start();
}

}  // namespace

// The windows are deleted while a field of the input window has the focus;
// the focus leaving it must not run the window's handlers on a window that is
// already half taken apart (the sanitizers end the test program if it does).
TEST_F(QuitTest, ShutDownWithAFocusedFieldRunsNoHandlerOfAWindowBeingDestroyed) {
  Window1* w = Window1::existing();
  ASSERT_NE(w, nullptr);
  QApplication::setActiveWindow(w);
  Settle();  // the window's first paint is queued; typed keys wait behind it
  w->NumPoles->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(w->NumPoles, Qt::Key_3);
  Settle();
  ASSERT_TRUE(w->NumPoles->hasFocus());
  ASSERT_EQ(w->NumPoles->text(), QStringLiteral("3"));
  ShutDown();
  EXPECT_EQ(Window1::existing(), nullptr);
}

// The message dialog is named after the program, and SIGTERM answers it as
// its OK would, then asks for the Quit.
TEST_F(QuitTest, TerminateClosesAnOpenMessageThroughItsButtonAndQuits) {
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Keldra"));
  QString title;
  WhenModalShows([&title](QWidget* m) {
    title = m->windowTitle();
    TerminateRequested();
  });
  plat::AlertResult r;
  {
    plat::HandlerScope scope(Window1::existing());  // as START runs it
    r = plat::Alert(Window1::existing(), QStringLiteral("You have not specified all the boundaries."));
  }
  EXPECT_EQ(title, QStringLiteral("Keldra"));
  EXPECT_EQ(r.pressedCaption, QStringLiteral("OK"));
  EXPECT_TRUE(plat::QuitRequested());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A Save dialog open when SIGTERM arrives closes as its Cancel would: the
// file is not written.
TEST_F(QuitTest, TerminateCancelsAnOpenSaveDialogAndNothingIsSaved) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  input::RememberInputSetFolder(dir.filePath(QStringLiteral("a file")));
  Window1* w = Window1::existing();
  w->NumPoles->setText(QStringLiteral("1"));
  WhenModalShows([](QWidget*) { TerminateRequested(); });
  {
    plat::HandlerScope scope(w);
    w->_FileSaveInputs_Action();
  }
  input::ForgetInputSetFolder();
  EXPECT_TRUE(plat::QuitRequested());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

// ---- the real program on a private X display --------------------------------

namespace {

using testsupport::XDisplay;

// The real program on that display, with the sanitizers' leak report off.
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
  for (const bool bySignal : {false, true}) {
    if (!XDisplay::ToolsInstalled()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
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
  if (!XDisplay::ToolsInstalled()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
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
