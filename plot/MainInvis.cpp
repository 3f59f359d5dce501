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
#include "plot/PlaneMapping.h"
#include "plot/Raster.h"
#include "plot/RealAxisPatch.h"
#include "plot/Symbols.h"

namespace w2 {

namespace {
bool gRunning = false;
}  // namespace

void GainPointMarkers() {
  if (Globals::pointscounter == 0) return;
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
  const int rows = std::min<int>(Globals::pointscounter, 10);
  for (int i = 1; i <= rows; ++i) {
    if (Globals::pointsrecord(i, 1) != QLatin1String("line written")) continue;
    // Marker and label pixels from their plane points: re * sx + coordx, -im * sy + coordy.
    const double mx = PlaneToPixelX(plat::Val(Globals::pointsrecord(i, 6)));
    const double my = PlaneToPixelY(plat::Val(Globals::pointsrecord(i, 7)));
    const double lx = PlaneToPixelX(plat::Val(Globals::pointsrecord(i, 8)));
    const double ly = PlaneToPixelY(plat::Val(Globals::pointsrecord(i, 9)));
    for (plat::Surface* s : t.t) {
      if (!s) continue;
      if (!std::isnan(mx) && !std::isnan(my)) s->FillOval(plat::ToInt32(mx - 3), plat::ToInt32(my - 3), 6, 6);
      if (!std::isnan(lx) && !std::isnan(ly))
        s->DrawString(Globals::pointsrecord(i, 2), plat::ToInt32(lx), plat::ToInt32(ly));
    }
  }
}

bool GainFlagCaption() {
  if (!Globals::gainflag_selected || !Globals::offscreenpic2) return false;
  plat::Surface& pic2 = Globals::offscreenpic2->Graphics();
  pic2.TextFont = QStringLiteral("Geneva");
  pic2.TextSize = 10;
  pic2.ForeColor = QColor(0, 0, 0);
  pic2.DrawString(QStringLiteral("RL Gain at flag = ") + plat::Format(Globals::kdef, QStringLiteral("-#.##E+")), 30,
                  Globals::boundaryB - 15);
  return true;
}

void MAININVIS() {
  if (gRunning || !Globals::offscreenpic1 || !Globals::offscreenpic2) return;
  gRunning = true;
  struct Reset {
    ~Reset() { gRunning = false; }
  } reset;
  OffScreenScope offScreen;
  plat::LongWork work;

  Globals::startcounter = 0;
  Globals::arraycounter = 0;
  Globals::missedbreakcounter = 0;
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 4; ++j) Globals::breaklist(i, j) = 0.0;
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
    // Stopped: nothing more is drawn. A user cancel quits the program; a
    // quit or a close already on its way needs nothing more.
    if (plat::UserCancel()) plat::RequestQuit();
    return;
  }
  AXISPATCHINVIS();
  ZSYMBOLSINVIS();
  PSYMBOLSINVIS();
  GainPointMarkers();
  GainFlagCaption();
}

}  // namespace w2
