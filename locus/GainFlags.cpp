// Gain flags.
#include "locus/GainFlags.h"

#include <cmath>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/Targets.h"
#include "platform/EventPump.h"
#include "platform/Convert.h"
#include "platform/Surface.h"

namespace w2 {

void GAINFLAG() {
  using namespace Globals;
  const double keptSigma = sigma, keptOmega = omega;
  const double keptSigma0 = sigma0, keptOmega0 = omega0;

  double sm = 0, om = 0;
  // Bisection that assumes the gain is below kdef at the (sigma0, omega0) end and above it at
  // (sigma, omega); ten halvings leave 1/1024 of the segment. A midpoint exactly at kdef moves
  // neither end.
  for (int pass = 1; pass <= 10; ++pass) {
    sm = (sigma0 + sigma) / 2;
    om = (omega0 + omega) / 2;
    const double kmid = GAIN(sm, om);
    if (kmid < kdef) {
      sigma0 = sm;
      omega0 = om;
    } else if (kmid > kdef) {
      sigma = sm;
      omega = om;
    }
    plat::Yield();
  }

  const double px = std::round(PlaneToPixelX(sm));
  const double py = std::round(PlaneToPixelY(om));
  // A midpoint without a finite pixel position is not marked.
  if (std::isfinite(px) && std::isfinite(py)) {
    const int x = plat::RoundInt32(px), y = plat::RoundInt32(py);
    for (plat::Surface* s : OverlayTargets().t) {
      if (!s) continue;
      s->ForeColor = QColor(95, 95, 95);
      s->FillRect(x - 3, y - 3, 6, 6);
      s->ForeColor = QColor(255, 0, 0);
      s->FillOval(x - 2, y - 2, 4, 4);
    }
  }

  // The halving moved the point registers; the caller's segment is restored.
  sigma = keptSigma;
  omega = keptOmega;
  sigma0 = keptSigma0;
  omega0 = keptOmega0;
}

}  // namespace w2
