// The tracing driver: one run recomputes and redraws the whole locus plot
// from the input record. It is the one file of the engine that reaches into
// the plot folder: the driver draws the frame, grid, damping lines, symbols,
// real-axis patch and lists around the traced branches, in that order.
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "app/Resources.h"
#include "app/ViewState.h"
#include "locus/Engine.h"
#include "locus/WindowLink.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "plot/DampingLines.h"
#include "plot/ExecutionTime.h"
#include "plot/Lists.h"
#include "plot/MainInvis.h"
#include "plot/PlaneMapping.h"
#include "plot/Raster.h"
#include "plot/RealAxisPatch.h"
#include "plot/Symbols.h"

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
  if (!ZPlane() || d <= 0) return;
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
  // The notice stays up for three seconds. The window shows it at once and
  // keeps painting while the wait yields; input meanwhile is held for its
  // handler, as during the trace. Like the trace, the wait ends at once on a
  // quit or a close of the window; a cancel is left for the trace to act on.
  if (Link().updateNow) Link().updateNow();
  plat::WaitMoreThan(180);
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

// While a pole/zero edit mode is on, the gain points of the earlier locus no
// longer lie on it: their list is blanked and every row freed.
void ForgetGainPointsWhileEditing() {
  using namespace Globals;
  if (!(addpz_selected || deletepz_selected || movepz_selected || originalpz_selected)) return;
  BlankGainPointColumns();
  for (int i = 1; i <= 10; ++i) pointsrecord(i, 1) = QString();
}

void GainFlagLegend() {
  if (!GainFlagCaption()) return;
  if (plat::Surface* canvas = Canvas()) canvas->DrawPicture(*Globals::offscreenpic2, 0, 0);
}

}  // namespace

void SYNCSOUND() { plat::WaitMoreThan(5); }

void MAIN() {
  using namespace Globals;
  if (gRunning) return;  // all engine state is shared: never two runs at once
  gRunning = true;
  struct Reset {
    ~Reset() { gRunning = false; }
  } reset;
  plat::LongWork work;  // Ctrl+Period counts from here on, and only until the run ends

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
      // Stopped: nothing more is drawn. A user cancel quits the program; a
      // quit or a close already on its way needs nothing more.
      if (plat::UserCancel()) plat::RequestQuit();
      return;
    }
    AXISPATCH();
    ZSYMBOLS();
    PSYMBOLS();
    GainPointMarkers();
  }
  ForgetGainPointsWhileEditing();
  GainFlagLegend();
  EXECUTIONTIME();
  if (!ResponseViewShown()) {
    Resources::Sound1().Play();
    SYNCSOUND();
  }
  tracecounter = 0;
  ShowLocusView();
}

}  // namespace w2
