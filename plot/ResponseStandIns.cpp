#include "plot/ResponseStandIns.h"

#include "app/Globals.h"
#include "app/Menu.h"
#include "locus/Engine.h"
#include "platform/Picture.h"
#include "plot/Lists.h"

namespace w2 {

namespace {

// A white picture with a grey frame; shown on the canvas as the response view.
void DrawAndShow(bool transient) {
  if (Globals::offscreenpic3) {
    plat::Surface& g = Globals::offscreenpic3->Graphics();
    g.ForeColor = QColor(255, 255, 255);
    g.FillRect(0, 0, Globals::offscreenpic3->Width(), Globals::offscreenpic3->Height());
    g.ForeColor = QColor(120, 120, 120);
    g.DrawRect(10, 10, Globals::offscreenpic3->Width() - 23, Globals::offscreenpic3->Height() - 23);
    if (plat::Surface* canvas = Canvas()) canvas->DrawPicture(*Globals::offscreenpic3, 0, 0);
  }
  // These flags are set even when offscreenpic3 is absent, so later paints still take the response
  // branch.
  Globals::transient_exist = transient;
  Globals::frequency_exist = !transient;
  Globals::locus_exist = false;
  LISTPOINTS();
  if (Menu* menu = Menu::existing()) menu->EnableMenuItems();
}

}  // namespace

void StandInTransientRedraw() { DrawAndShow(true); }
void StandInFrequencyRedraw() { DrawAndShow(false); }

}  // namespace w2
