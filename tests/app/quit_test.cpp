// Quitting cleanly: with a field that has the focus, and with a dialog open
// when SIGTERM arrives, in this process. The real program driven with the
// keyboard on an X server of its own is in tests/screen/quit_program_test.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/App.h"
#include "app/Globals.h"
#include "input/InputSet.h"
#include "input/Window1.h"
#include "platform/Alert.h"
#include "platform/EventPump.h"
#include "platform/ServiceDoubles.h"
#include "ModalDialog.h"
#include "ProgramState.h"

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

using testsupport::WhenModalShows;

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
