#include "plot/DampingLines.h"

#include "app/Globals.h"
#include "locus/Engine.h"
#include "platform/NumberText.h"
#include "plot/Frame.h"
#include "plot/Raster.h"

namespace w2 {

void SDAMPLINES() {}

void ZDAMPLINES() {
  if (!(Globals::inp(0, 2) == -1.0) || !Globals::dampinglines_selected) return;
  const double w = Globals::xa - Globals::xi;
  const double h = Globals::ya - Globals::yi;
  if ((w > 2.8 || w < 2.6 || h > 2.8 || h < 2.6) && !Globals::magnified) {
    Globals::Alert(Link().window, QStringLiteral("Attention."),
                   QStringLiteral("The boundaries will be adjusted to show the damping lines "
                                  "clearly.  Use  'Original PZ'  in the DrawPZ menu to undo."));
    Globals::inp(21, 0) = -1.35;
    Globals::inp(21, 1) = 1.35;
    Globals::inp(21, 2) = -1.35;
    Globals::inp(21, 3) = 1.35;
    GETPLANE();
    RASTER();
  }
}

}  // namespace w2
