#include "ProgramState.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/Globals.h"
#include "help/Window3.h"
#include "help/Window5.h"
#include "help/Window6.h"
#include "input/Window1.h"
#include "platform/Alert.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "plot/Window2.h"
#include "plot/Window2SavePrint.h"
#include "poly/Window4.h"

namespace testsupport {

void CloseWindowsAndResetState() {
  Globals::start_button_pressed = true;  // closing the input window here must not ask to quit
  // Closing the plot window may open the input window again: close until none is left.
  for (int round = 0; round < 3; ++round) {
    if (Window3* w = Window3::existing()) w->Close();
    if (Window5* w = Window5::existing()) w->Close();
    if (Window6* w = Window6::existing()) w->Close();
    if (Window4* w = Window4::existing()) w->Close();
    if (Window2* w = Window2::existing()) w->Close();
    if (Window1* w = Window1::existing()) w->Close();
    for (int i = 0; i < 4; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Globals::start_button_pressed = true;  // a handler run above may have cleared it
    if (!Window1::existing() && !Window2::existing() && !Window3::existing() && !Window4::existing() &&
        !Window5::existing() && !Window6::existing())
      break;
  }
  plat::ResetGateForTests();
  plat::SetQuitHook({});
  plat::KeyState::ReleaseAll();
  Globals::start_button_pressed = false;
  Globals::activewindow = 0;
}

void ResetProgramState() {
  CloseWindowsAndResetState();
  w2::ResetSteps();
  w2::ForgetPlotFolder();
  plat::SetAlertSoundProvider({});
  Globals::Finalize();
  Globals::Initialize();
  Globals::ResetScalars();
}

}  // namespace testsupport
