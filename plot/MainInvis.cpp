#include "plot/MainInvis.h"

#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/Targets.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "plot/DampingLines.h"
#include "plot/Frame.h"
#include "plot/Raster.h"
#include "plot/RealAxisPatch.h"
#include "plot/Symbols.h"

namespace w2 {

namespace {
bool gRunning = false;
}  // namespace

void GainPointMarkers() {
  using namespace Globals;
  if (pointscounter == 0) return;
  const Targets t = OverlayTargets();
  for (plat::Surface* s : t.t) {
    if (!s) continue;
    s->ForeColor = QColor(64, 128, 128);
    s->TextFont = QStringLiteral("Helvetica");
    s->TextSize = 9;
  }
  // The table has ten rows; points counted beyond them have no stored place.
  // A freed row (its point was wiped or belongs to an earlier locus) is not
  // drawn; a marker is labelled with the number the point was given.
  const int rows = std::min<int>(pointscounter, 10);
  for (int i = 1; i <= rows; ++i) {
    if (pointsrecord(i, 1) != QLatin1String("line written")) continue;
    const double mx = plat::Val(pointsrecord(i, 6)) * sx + coordx;
    const double my = -plat::Val(pointsrecord(i, 7)) * sy + coordy;
    const double lx = plat::Val(pointsrecord(i, 8)) * sx + coordx;
    const double ly = -plat::Val(pointsrecord(i, 9)) * sy + coordy;
    for (plat::Surface* s : t.t) {
      if (!s) continue;
      if (!std::isnan(mx) && !std::isnan(my)) s->FillOval(plat::ToInt32(mx - 3), plat::ToInt32(my - 3), 6, 6);
      if (!std::isnan(lx) && !std::isnan(ly))
        s->DrawString(pointsrecord(i, 2), plat::ToInt32(lx), plat::ToInt32(ly));
    }
  }
}

bool GainFlagCaption() {
  using namespace Globals;
  if (!gainflag_selected || !offscreenpic2) return false;
  plat::Surface& pic2 = offscreenpic2->Graphics();
  pic2.TextFont = QStringLiteral("Geneva");
  pic2.TextSize = 10;
  pic2.ForeColor = QColor(0, 0, 0);
  pic2.DrawString(QStringLiteral("RL Gain at flag = ") + plat::Format(kdef, QStringLiteral("-#.##E+")), 30,
                  boundaryB - 15);
  return true;
}

void MAININVIS() {
  using namespace Globals;
  if (gRunning || !offscreenpic1 || !offscreenpic2) return;
  gRunning = true;
  struct Reset {
    ~Reset() { gRunning = false; }
  } reset;
  OffScreenScope offScreen;

  startcounter = 0;
  arraycounter = 0;
  missedbreakcounter = 0;
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 4; ++j) breaklist(i, j) = 0.0;
  // The tables (poles with their entry points, zeros, multiplicities, the
  // plotted rectangle and pi) are those the last on-screen trace left; only
  // the frame and the mapping follow the new canvas size.
  RASTERINVIS();
  if (!PlaneUsable()) return;
  SDAMPLINESINVIS();
  ZDAMPLINESINVIS();
  if (!PlaneUsable()) return;  // the z-plane damping lines may have reset the bounds
  PSYMBOLSINVIS();
  ZSYMBOLSINVIS();
  if (!TraceAllBranches(false)) {
    // Cancelled: nothing more is drawn; the program quits.
    plat::RequestQuit();
    return;
  }
  AXISPATCHINVIS();
  ZSYMBOLSINVIS();
  PSYMBOLSINVIS();
  GainPointMarkers();
  GainFlagCaption();
}

}  // namespace w2
