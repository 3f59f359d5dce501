/*
 * Reads the plotted rectangle's bounds xi, xa, yi and ya from columns 0 to 3 of input row 21.
 */
#include "plot/PlaneMapping.h"

#include "app/Globals.h"

namespace w2 {

void GETPLANE() {
  Globals::xi = Globals::inp(21, 0);
  Globals::xa = Globals::inp(21, 1);
  Globals::yi = Globals::inp(21, 2);
  Globals::ya = Globals::inp(21, 3);
}

}  // namespace w2
