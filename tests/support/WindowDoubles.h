// The doubles that every test of real windows installs: a sound recorder, an
// alert recorder (alerts sound Sound5 first, as in the program) and a screen
// of a fixed size. Install() in the fixture's SetUp, Remove() in its
// TearDown, after the program state has been reset.
#pragma once

#include <QRect>
#include <memory>

#include "app/Resources.h"
#include "platform/Alert.h"
#include "platform/ServiceDoubles.h"

namespace testsupport {

class WindowDoubles {
 public:
  explicit WindowDoubles(const QRect& screen) : screen(screen) {}

  void Install() {
    plat::SetAlertSoundProvider([]() -> plat::Sound* { return &Resources::Sound5(); });
    sounds_ = std::make_unique<plat::ScopedService<plat::SoundPlayer>>(soundRec);
    alerts_ = std::make_unique<plat::ScopedService<plat::MessageDialogs>>(alertRec);
    screen_ = std::make_unique<plat::ScopedService<plat::ScreenInfo>>(screen);
  }
  void Remove() {
    screen_.reset();
    alerts_.reset();
    sounds_.reset();
  }

  plat::SoundRecorder soundRec;
  plat::AlertRecorder alertRec;
  plat::FixedScreen screen;

 private:
  std::unique_ptr<plat::ScopedService<plat::SoundPlayer>> sounds_;
  std::unique_ptr<plat::ScopedService<plat::MessageDialogs>> alerts_;
  std::unique_ptr<plat::ScopedService<plat::ScreenInfo>> screen_;
};

}  // namespace testsupport
