// Physical key state: fed from presses and releases even while the input
// itself is held for its handler.
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "platform/Window.h"
#include "ServerKeys.h"

namespace {

class Keys : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetGateForTests();
    plat::KeyState::ReleaseAll();
    w_ = new plat::Window;
    w_->Show();
    for (int i = 0; i < 10; ++i) plat::Yield();
  }
  void TearDown() override {
    w_->Close();
    for (int i = 0; i < 10; ++i) plat::Yield();
    plat::KeyState::ReleaseAll();
  }
  plat::ScopedTestClock clock_;
  plat::Window* w_ = nullptr;
};

TEST_F(Keys, VirtualCodesForTheKeysTheProgramReads) {
  const std::pair<Qt::Key, int> table[] = {
      {Qt::Key_Left, 0x7B},      {Qt::Key_Right, 0x7C}, {Qt::Key_Down, 0x7D},
      {Qt::Key_Up, 0x7E},        {Qt::Key_S, 0x01},     {Qt::Key_I, 0x22},
      {Qt::Key_P, 0x23},         {Qt::Key_Z, 0x06},     {Qt::Key_Backspace, 0x33},
      {Qt::Key_Delete, 0x75},    {Qt::Key_Escape, 0x35},
  };
  for (auto [qt, code] : table) {
    SCOPED_TRACE(code);
    EXPECT_EQ(plat::KeyState::CodeForQtKey(qt), code);
    QTest::keyPress(w_, qt);
    EXPECT_TRUE(plat::KeyState::isDown(code));
    QTest::keyRelease(w_, qt);
    EXPECT_FALSE(plat::KeyState::isDown(code));
  }
  EXPECT_EQ(plat::KeyState::CodeForQtKey(Qt::Key_F5), -1);
  EXPECT_FALSE(plat::KeyState::isDown(-1));
  EXPECT_FALSE(plat::KeyState::isDown(100000));
}

TEST_F(Keys, StateIsCurrentWhileTheInputWaitsForAHandler) {
  bool downInside = false, upInside = true, shiftInside = false;
  plat::Post(w_, [&] {
    QTest::keyPress(w_, Qt::Key_Right);
    plat::Yield();
    downInside = plat::KeyState::isDown(plat::vk::Right);
    QTest::keyRelease(w_, Qt::Key_Right);
    upInside = plat::KeyState::isDown(plat::vk::Right);
    QTest::keyPress(w_, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyPress(w_, Qt::Key_A, Qt::ShiftModifier);
    shiftInside = plat::KeyState::ShiftDown();
    QTest::keyRelease(w_, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyRelease(w_, Qt::Key_Shift, Qt::NoModifier);
  });
  for (int i = 0; i < 20; ++i) plat::Yield();
  EXPECT_TRUE(downInside);
  EXPECT_FALSE(upInside);
  EXPECT_TRUE(shiftInside);
  // Replaying the held presses afterwards does not make the keys look down.
  EXPECT_FALSE(plat::KeyState::isDown(plat::vk::Right));
  EXPECT_FALSE(plat::KeyState::ShiftDown());
}

// A held key on an X server: each repeat is a release and a press with one
// timestamp, here neither marked as a repeat and each arriving in a yield of
// its own while a handler runs. The key reads down throughout; the real
// release reads up at once, before any further yield.
TEST_F(Keys, ARepeatsReleaseDoesNotLiftAHeldKey) {
  using testsupport::ServerKeys;
  using testsupport::kXKeycodeDown;
  ServerKeys server;
  std::vector<bool> readings;
  bool upAfterRelease = false;
  plat::Post(w_, [&] {
    server.Press(w_, Qt::Key_Down, kXKeycodeDown, 1000);
    plat::Yield();
    readings.push_back(plat::KeyState::isDown(plat::vk::Down));
    for (quint64 t : {1660, 1700, 1740}) {
      ServerKeys::Send(w_, QEvent::KeyRelease, Qt::Key_Down, kXKeycodeDown, t);
      plat::Yield();
      readings.push_back(plat::KeyState::isDown(plat::vk::Down));
      ServerKeys::Send(w_, QEvent::KeyPress, Qt::Key_Down, kXKeycodeDown, t);
      plat::Yield();
      readings.push_back(plat::KeyState::isDown(plat::vk::Down));
    }
    server.Release(w_, Qt::Key_Down, kXKeycodeDown, 1763);
    upAfterRelease = !plat::KeyState::isDown(plat::vk::Down);
  });
  for (int i = 0; i < 20; ++i) plat::Yield();
  EXPECT_EQ(readings, std::vector<bool>(7, true));
  EXPECT_TRUE(upAfterRelease);
  EXPECT_FALSE(plat::KeyState::isDown(plat::vk::Down));
}

TEST_F(Keys, MouseButtonAndControlFollowTheMouseEvents) {
  QTest::mousePress(w_->Form(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
  EXPECT_TRUE(plat::KeyState::MouseDown());
  EXPECT_TRUE(plat::KeyState::ControlDown());
  QTest::mouseRelease(w_->Form(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_FALSE(plat::KeyState::MouseDown());
  EXPECT_FALSE(plat::KeyState::ControlDown());
}

TEST_F(Keys, EverythingIsReleasedWhenTheWindowCloses) {
  QTest::keyPress(w_, Qt::Key_Up);
  plat::KeyState::SetMouseDown(true);
  ASSERT_TRUE(plat::KeyState::isDown(plat::vk::Up));
  w_->Close();
  EXPECT_FALSE(plat::KeyState::isDown(plat::vk::Up));
  EXPECT_FALSE(plat::KeyState::MouseDown());
}

TEST_F(Keys, CapsLockIsALockWithoutAnXDisplay) {
  plat::KeyState::UseTrackedCapsLock(true);
  plat::KeyState::SetDown(plat::vk::CapsLock, false);
  QTest::keyClick(w_, Qt::Key_CapsLock);
  EXPECT_TRUE(plat::KeyState::CapsLockOn());  // stays "down" after the release
  QTest::keyClick(w_, Qt::Key_CapsLock);
  EXPECT_FALSE(plat::KeyState::CapsLockOn());
  plat::KeyState::SetDown(plat::vk::CapsLock, true);  // injected by a test
  plat::KeyState::ReleaseAll();
  EXPECT_TRUE(plat::KeyState::CapsLockOn());  // a lock is not a held key
  plat::KeyState::SetDown(plat::vk::CapsLock, false);
  plat::KeyState::UseTrackedCapsLock(false);
}

}  // namespace
