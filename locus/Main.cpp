// The tracing driver: one run recomputes and redraws the whole locus plot
// from the input record.
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/Internal.h"
#include "locus/PlatformLink.h"
#include "platform/Convert.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "plot/Frame.h"
#include "plot/MainInvis.h"
#include "plot/PendingSteps.h"

namespace w2 {

namespace {

bool gRunning = false;

void CoincidentNotice() {
  PlotWindowLink& link = Link();
  link.coincidentFont = QStringLiteral("System");
  link.coincidentSize = 10;
  const int c = Globals::pzcancellationcounter;
  if (c == 1) link.coincidentText = plat::Str(c) + QStringLiteral(" coincident PZ pair removed");
  if (c > 1) link.coincidentText = plat::Str(c) + QStringLiteral(" coincident PZ pairs removed");
  if (link.coincidentChanged) link.coincidentChanged();
}

void DelayPoleNotice() {
  using namespace Globals;
  const int d = numdelaypoles;
  if (!(inp(0, 2) == -1.0) || d <= 0) return;
  plat::Surface* win = Link().windowSurface;
  if (!delaypolesmessageshown && win) {
    win->TextFont = QStringLiteral("System");
    win->TextSize = 10;
    win->ForeColor = QColor(255, 0, 0);
  }
  const QString text =
      plat::Str(d) + (d == 1 ? QStringLiteral(" TIME DELAY POLE ADDED AT ORIGIN")
                             : QStringLiteral(" TIME DELAY POLES ADDED AT ORIGIN"));
  const double x = (boundaryL + boundaryR) / 2.0 - (d == 1 ? 86 : 88);
  const double y = (boundaryB - boundaryT) / 2.0 - 10;
  if (win) win->DrawString(text, plat::ToInt32(x), plat::ToInt32(y));
  delaypolesmessageshown = true;
  if (win) win->ForeColor = QColor(0, 0, 0);
  // The notice stays up for three seconds; the wait does not yield.
  const auto t0 = detail::Ticks();
  while (!(detail::Ticks() - t0 > 180)) {
  }
  if (plat::Surface* canvas = Canvas(); canvas && offscreenpic1)
    canvas->DrawPicture(*offscreenpic1, 0, 0);
}

void DelayPoleText() {
  const int d = Globals::numdelaypoles;
  if (d <= 0) return;
  Link().coincidentText = plat::Str(d) + (d == 1 ? QStringLiteral(" time delay pole added at origin")
                                                 : QStringLiteral(" time delay poles added at origin"));
  if (Link().coincidentChanged) Link().coincidentChanged();
}

void GainPointMarkers() {
  using namespace Globals;
  const int p = pointscounter;
  if (p == 0) return;
  plat::Surface* canvas = Canvas();
  plat::Surface* pic2 = offscreenpic2 ? &offscreenpic2->Graphics() : nullptr;
  for (plat::Surface* s : {canvas, pic2}) {
    if (!s) continue;
    s->ForeColor = QColor(64, 128, 128);
    s->TextFont = QStringLiteral("Helvetica");
    s->TextSize = 9;
  }
  // The table has ten rows; points counted beyond them have no stored place.
  // Only rows in use are drawn (an edit frees them all), each with the number
  // the list shows.
  const int rows = std::min(p, 10);
  for (int i = 1; i <= rows; ++i) {
    if (pointsrecord(i, 1) != QLatin1String("line written")) continue;
    const double mx = plat::Val(pointsrecord(i, 6)) * sx + coordx;
    const double my = -plat::Val(pointsrecord(i, 7)) * sy + coordy;
    const double lx = plat::Val(pointsrecord(i, 8)) * sx + coordx;
    const double ly = -plat::Val(pointsrecord(i, 9)) * sy + coordy;
    for (plat::Surface* s : {canvas, pic2}) {
      if (!s) continue;
      if (!std::isnan(mx) && !std::isnan(my))
        s->FillOval(plat::ToInt32(mx - 3), plat::ToInt32(my - 3), 6, 6);
      if (!std::isnan(lx) && !std::isnan(ly)) s->DrawString(pointsrecord(i, 2), plat::ToInt32(lx), plat::ToInt32(ly));
    }
  }
}

void BlankGainPointColumns() {
  using namespace Globals;
  if (!(addpz_selected || deletepz_selected || movepz_selected || originalpz_selected)) return;
  if (plat::Surface* win = Link().windowSurface) {
    win->ForeColor = QColor(255, 255, 240);
    for (const QRect& r : Link().gainColumns) win->FillRect(r.left() + 1, r.top() + 1, r.width() - 2, r.height() - 2);
  }
  for (int i = 1; i <= 10; ++i) pointsrecord(i, 1) = QString();
}

void GainFlagLegend() {
  if (!GainFlagCaption()) return;
  if (plat::Surface* canvas = Canvas()) canvas->DrawPicture(*Globals::offscreenpic2, 0, 0);
}

}  // namespace

void SYNCSOUND() {
  const auto t0 = detail::Ticks();
  do {
    detail::YieldOnce();
  } while (!(detail::Ticks() - t0 > 5));
}

void MAIN() {
  using namespace Globals;
  if (gRunning) return;  // all engine state is shared: never two runs at once
  gRunning = true;
  struct Reset {
    ~Reset() { gRunning = false; }
  } reset;

  EXECUTIONTIME();
  startcounter = 0;
  arraycounter = 0;
  missedbreakcounter = 0;
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 4; ++j) breaklist(i, j) = 0.0;

  SetDrawingOnScreen(true);
  BeginPlotRun();
  CALCPIE();
  GETPZ();
  LISTPZ();
  LISTPOINTS();
  GETPLANE();
  RASTER();
  if (Link().show) Link().show();
  if (Link().updateNow) Link().updateNow();

  bool traceable = PlaneUsable();
  if (traceable) {
    SDAMPLINES();
    ZDAMPLINES();
    traceable = PlaneUsable();  // the z-plane damping lines may have reset the bounds
  }
  if (traceable) {
    PSYMBOLS();
    ZSYMBOLS();
    ORDERLEVEL();
    CROSSINGPOINTS();
    CoincidentNotice();
    DelayPoleNotice();
    DelayPoleText();
    if (!TraceAllBranches(true)) {
      // Cancelled: nothing more is drawn; the program quits.
      detail::QuitAfterCancel();
      return;
    }
    AXISPATCH();
    ZSYMBOLS();
    PSYMBOLS();
    GainPointMarkers();
  }
  BlankGainPointColumns();
  GainFlagLegend();
  EXECUTIONTIME();
  if (!transient_exist && !frequency_exist) {
    detail::PlayCompletionSound();
    SYNCSOUND();
  }
  tracecounter = 0;
  locus_exist = true;
  transient_exist = false;
  frequency_exist = false;
}

}  // namespace w2
