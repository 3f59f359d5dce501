// Keys on the plot window. One handler serves every view, in a fixed order of
// sections, each testing its own condition: the arrow keys pan the locus or
// rescale a response plot, Backspace and Forward Delete delete the captured
// pole or zero, Esc leaves the tool mode and Space undoes a zoom. Keys that
// are held or combined are read from the key state at the moment of the test.
// A held arrow pans at the pace of the keyboard's own auto-repeat.
#include <QLabel>
#include <algorithm>

#include "app/Globals.h"
#include "app/ViewState.h"
#include "locus/Engine.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "plot/PlaneMapping.h"
#include "plot/Raster.h"
#include "plot/Tools.h"
#include "plot/Window2.h"
#include "plot/Window2ResponseKeys.h"

bool Window2::Event_KeyDown(const QString& key) {
  const int code = key.isEmpty() ? 0 : key.at(0).unicode();
  Globals::clickedX = MouseX();
  Globals::clickedY = MouseY();
  Globals::mode = Globals::AnyToolMode();
  if (!Globals::ResponseViewShown()) PanLocus();
  if (IsClosed()) return false;
  if (Globals::transient_exist) w2::TransientKeys(*this);
  if (Globals::frequency_exist) w2::FrequencyKeys(*this);
  if (IsClosed()) return false;
  // Deletion of the captured pole or zero.
  if ((code == 8 || code == 127) && Globals::deletepz_selected && Globals::pz_captured) DeleteCaptured();
  if (IsClosed()) return false;
  // Esc: out of the tool mode.
  if (code == 27 && !Globals::ResponseViewShown()) {
    if (Globals::addpz_selected || Globals::deletepz_selected || Globals::movepz_selected)
      Globals::pointscounter = Globals::currentpointscounter;
    Globals::LeaveToolModes();
    FixedTextKEquals->setVisible(false);
    ModeMessage(QString());
    FixedTextCursorCoordinates->setText(QString());
    SetCursorNamed(QStringLiteral("arrow"));
  }
  // Space: back to the bounds from before the zoom.
  if (code == 32 && Globals::magnified && !Globals::ResponseViewShown()) {
    Globals::RestoreUnzoomedBounds();
    Globals::magnified = false;  // before the redraw, which must see an un-magnified view
    RedrawLocus();
  }
  return false;
}

void Window2::PanLocus() {
  using plat::KeyState;
  namespace vk = plat::vk;
  // Right and Up move the plotted rectangle towards larger values; the
  // right (top) bound moves before the left (bottom).
  struct Pan {
    int key;
    int high;  // column of row 21 moved first; the other bound is high - 1
    double sign;
  };
  const Pan pans[] = {{vk::Right, 1, 1.0}, {vk::Left, 1, -1.0}, {vk::Up, 3, 1.0}, {vk::Down, 3, -1.0}};
  for (const Pan& pan : pans) {
    if (!KeyState::isDown(pan.key)) continue;
    // One step for the whole hold, from the bounds the last redraw used.
    const double span = pan.high == 1 ? Globals::xa - Globals::xi : Globals::ya - Globals::yi;
    const double step = pan.sign * (KeyState::ShiftDown() ? span / 20 : span / 200);
    // Passes come as the key's own repeats would: the first at once, so a
    // short press moves the view by one step; the second after the repeat
    // delay; then one each repeat interval while the key is held. A pass
    // that runs late is not made up for.
    const plat::KeyRepeat repeat = KeyState::AutoRepeat();
    double due = plat::Clock::Microseconds();
    bool first = true;
    do {
      const double now = plat::Clock::Microseconds();
      if (now < due) {
        plat::Yield();
        continue;
      }
      due = first ? now + repeat.delayMicros : std::max(due + repeat.intervalMicros, now);
      first = false;
      Globals::inp(21, pan.high) = Globals::inp(21, pan.high) + step;
      Globals::inp(21, pan.high - 1) = Globals::inp(21, pan.high - 1) + step;
      w2::GETPLANE();
      w2::RASTERSCROLL();
      plat::Yield();
    } while (KeyState::isDown(pan.key) && !IsClosed());
    if (IsClosed()) return;
    // Only the grid moved while the key was held; now the whole locus.
    RedrawLocus();
    if (IsClosed()) return;
  }
}
