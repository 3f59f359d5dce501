// The response-plot geometry, the common frame, the margin repaint, the
// completion of a response display and the trace-limit notice.
#include "response/ResponseFrame.h"

#include <cmath>

#include "app/Globals.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "locus/Engine.h"
#include "platform/Clock.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "platform/Surface.h"
#include "plot/Lists.h"
#include "response/Response.h"

namespace w2::response {

namespace {
const QColor kPaneFill(255, 255, 235);
}

bool PlotSize(int& width, int& height) {
  width = height = 0;
  if (plat::Surface* canvas = Canvas()) {
    width = canvas->Width();
    height = canvas->Height();
    return true;
  }
  if (Globals::offscreenpic3) {
    width = Globals::offscreenpic3->Width() - 3;
    height = Globals::offscreenpic3->Height() - 3;
    return true;
  }
  return false;
}

void SetGeometry(int width, int height) {
  using namespace Globals;
  boundaryL = 3;
  boundaryR = width - 1;
  boundaryT = 3;
  boundaryB = height - 1;
  plotL = boundaryL + 40;
  plotR = boundaryR - 6;
  plotwidth = plotR - plotL;
  plotT = boundaryT + 5;
  plotB = boundaryB - 33;
  // Whole numbers for an even canvas height; an odd one drops the half.
  hiplotB = plat::ToInt32((plotT + plotB) / 2.0 - 9.0);
  loplotT = plat::ToInt32((plotT + plotB) / 2.0 + 9.0);
  hiplotheight = hiplotB - plotT;
  loplotheight = plotB - loplotT;
}

void DrawCommonFrame(plat::Surface* g) {
  using namespace Globals;
  int w = 0, h = 0;
  PlotSize(w, h);
  SetGeometry(w, h);
  if (!g) return;
  g->ForeColor = color4;
  g->FillRect(boundaryL, boundaryT, boundaryR - boundaryL, boundaryB - boundaryT);
  // The strips above and left of the frame; the left one stops a row short
  // of boundaryB.
  g->ForeColor = Link().backColor;
  g->FillRect(0, 0, boundaryR + 1, 3);
  g->FillRect(0, 0, 3, boundaryB);
  // The outline reaches the canvas's last column and row.
  g->ForeColor = color0;
  g->DrawRect(boundaryL, boundaryT, boundaryR - boundaryL + 1, boundaryB - boundaryT + 1);
  g->ForeColor = kPaneFill;
  g->FillRect(plotL, plotT, plotwidth, hiplotheight);
  g->FillRect(plotL, loplotT, plotwidth, loplotheight);
}

void DrawPaneOutlines(plat::Surface& g) {
  using namespace Globals;
  g.ForeColor = color0;
  g.DrawRect(plotL, plotT, plotwidth, hiplotheight);
  g.DrawRect(plotL, loplotT, plotwidth, loplotheight);
}

void RepaintMargins(plat::Surface& g) {
  using namespace Globals;
  g.ForeColor = Link().backColor;
  g.FillRect(0, 0, boundaryR + 1, 3);
  g.ForeColor = color4;
  g.FillRect(boundaryL, boundaryT, plotL - boundaryL, boundaryB - boundaryT);  // left
  g.FillRect(plotR, boundaryT, boundaryR - plotR, boundaryB - boundaryT);      // right
  g.FillRect(boundaryL, plotB, boundaryR - boundaryL, boundaryB - plotB);      // bottom
  g.FillRect(boundaryL, boundaryT, boundaryR - boundaryL, plotT - boundaryT);  // top
  g.FillRect(boundaryL, hiplotB, boundaryR - boundaryL, loplotT - hiplotB);    // gap
  g.ForeColor = color0;
  g.DrawRect(boundaryL, boundaryT, boundaryR - boundaryL + 1, boundaryB - boundaryT + 1);
  DrawPaneOutlines(g);
  g.ForeColor = color0;
  g.TextFont = QStringLiteral("Geneva");
  g.TextSize = 9;
}

void CompleteDisplay(bool& viewExists) {
  using namespace Globals;
  if (plat::Surface* canvas = Canvas(); canvas && offscreenpic3) canvas->DrawPicture(*offscreenpic3, 0, 0);
  viewExists = true;
  locus_exist = false;
  if (tracecounter >= 1 && tracecounter <= 4)
    gainrecord(tracecounter) = plat::Format(tracegain(tracecounter), QStringLiteral("-#.000E+"));
  LISTPOINTS();
  if (endsound) {
    Resources::Sound1().Play();
    SYNCSOUND();
  }
  if (Menu* menu = Menu::existing()) menu->EnableMenuItems();
}

QColor TraceColor(int t) {
  switch (t) {
    case 1: return QColor(0, 0, 255);
    case 2: return QColor(255, 0, 0);
    case 3: return QColor(0, 185, 0);
    case 4: return QColor(95, 95, 95);
    default: return QColor(0, 0, 0);
  }
}

BoundedArray<double>* UpperSamples(int t) {
  using namespace Globals;
  switch (t) {
    case 1: return &trace1step_mag;
    case 2: return &trace2step_mag;
    case 3: return &trace3step_mag;
    case 4: return &trace4step_mag;
    default: return nullptr;
  }
}

BoundedArray<double>* LowerSamples(int t) {
  using namespace Globals;
  switch (t) {
    case 1: return &trace1imp_phs;
    case 2: return &trace2imp_phs;
    case 3: return &trace3imp_phs;
    case 4: return &trace4imp_phs;
    default: return nullptr;
  }
}

BoundedArray<double>* Times(int t) {
  using namespace Globals;
  switch (t) {
    case 1: return &timearray1;
    case 2: return &timearray2;
    case 3: return &timearray3;
    case 4: return &timearray4;
    default: return nullptr;
  }
}

namespace {
bool AnyNaN(double x1, double y1, double x2, double y2) {
  return std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2);
}
}  // namespace

void Line(plat::Surface& g, double x1, double y1, double x2, double y2) {
  if (AnyNaN(x1, y1, x2, y2)) return;
  g.DrawLine(plat::ToInt32(x1), plat::ToInt32(y1), plat::ToInt32(x2), plat::ToInt32(y2));
}

void AddLine(std::vector<QLine>& batch, double x1, double y1, double x2, double y2) {
  if (AnyNaN(x1, y1, x2, y2)) return;
  batch.emplace_back(plat::ToInt32(x1), plat::ToInt32(y1), plat::ToInt32(x2), plat::ToInt32(y2));
}

void Text(plat::Surface& g, const QString& text, double x, double y) {
  g.DrawString(text, plat::ToInt32(x), plat::ToInt32(y));
}

QString ShortLabel(double v, const QString& pattern) {
  const QString f = plat::Format(v, pattern);
  return f.left(4) + f.right(1);
}

}  // namespace w2::response

namespace w2 {

void MAXTRACES() {
  using namespace Globals;
  Resources::Sound5().Play();
  plat::Surface* win = Link().windowSurface;
  if (win) {
    win->TextFont = QStringLiteral("Geneva");
    win->TextSize = 12;
    win->ForeColor = QColor(255, 0, 0);
    response::Text(*win, QStringLiteral("MAXIMUM NUMBER OF TRACES REACHED"), (plotL + plotR) / 2.0 - 118,
                   0.875 * plotB + 7);
  }
  if (Link().updateNow) Link().updateNow();
  if (win) win->ForeColor = QColor(0, 0, 0);
  // More than 120 ticks, about two seconds, yielding on every pass.
  plat::WaitMoreThan(120);
  const int ys = plat::ToInt32(0.875 * plotB - 10);
  if (plat::Surface* canvas = Canvas(); canvas && offscreenpic3)
    canvas->DrawPicture(*offscreenpic3, plotL, ys, plotR - plotL, 20, plotL, ys, plotR - plotL, 20);
}

}  // namespace w2
