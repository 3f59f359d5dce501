// The response-plot geometry, the common frame, the margin repaint, the
// completion of a response display and the trace-limit notice.
#include "response/ResponseFrame.h"

#include <cmath>

#include "app/Globals.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "locus/Engine.h"
#include "locus/WindowLink.h"
#include "platform/Clock.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "platform/Surface.h"
#include "response/Response.h"

namespace w2::response {

namespace {
// Light fill of the two panes, painted only by DrawCommonFrame; the outline and margin repaints
// leave the pane interiors alone.
const QColor kPaneFill(255, 255, 235);
}

// Every register comes from the canvas size alone and is written to Globals, so every drawer sees
// the last size set. For a 400 by 300 canvas: boundaryR 399, boundaryB 299, plotL 43, plotR 393,
// plotwidth 350, plotT 8, plotB 266; the midpoint row 137 gives hiplotB 128 and loplotT 146, so
// each pane is 120 rows high with an 18-row gap between them.
void SetGeometry(int width, int height) {
  Globals::boundaryL = 3;
  Globals::boundaryR = width - 1;
  Globals::boundaryT = 3;
  Globals::boundaryB = height - 1;
  Globals::plotL = Globals::boundaryL + 40;
  Globals::plotR = Globals::boundaryR - 6;
  Globals::plotwidth = Globals::plotR - Globals::plotL;
  Globals::plotT = Globals::boundaryT + 5;
  Globals::plotB = Globals::boundaryB - 33;
  // Whole numbers for an even canvas height; an odd one drops the half.
  Globals::hiplotB = plat::ToInt32((Globals::plotT + Globals::plotB) / 2.0 - 9.0);
  Globals::loplotT = plat::ToInt32((Globals::plotT + Globals::plotB) / 2.0 + 9.0);
  Globals::hiplotheight = Globals::hiplotB - Globals::plotT;
  Globals::loplotheight = Globals::plotB - Globals::loplotT;
}

void DrawCommonFrame(plat::Surface* g) {
  int w = 0, h = 0;
  CanvasSize(Canvas(), Globals::offscreenpic3.get(), w, h);
  SetGeometry(w, h);
  // The geometry is set before this check, so a caller without a surface still gets the registers
  // and only the painting is skipped.
  if (!g) return;
  g->ForeColor = Globals::color4;
  g->FillRect(Globals::boundaryL, Globals::boundaryT, Globals::boundaryR - Globals::boundaryL,
              Globals::boundaryB - Globals::boundaryT);
  // The strips above and left of the frame; the left one stops a row short
  // of boundaryB.
  g->ForeColor = Link().backColor;
  g->FillRect(0, 0, Globals::boundaryR + 1, 3);
  g->FillRect(0, 0, 3, Globals::boundaryB);
  // The outline reaches the canvas's last column and row.
  g->ForeColor = Globals::color0;
  g->DrawRect(Globals::boundaryL, Globals::boundaryT, Globals::boundaryR - Globals::boundaryL + 1,
              Globals::boundaryB - Globals::boundaryT + 1);
  g->ForeColor = kPaneFill;
  // Each fill spans plotwidth by its own pane height from the pane's top-left corner, so the gap
  // from hiplotB to loplotT keeps the frame colour color4.
  g->FillRect(Globals::plotL, Globals::plotT, Globals::plotwidth, Globals::hiplotheight);
  g->FillRect(Globals::plotL, Globals::loplotT, Globals::plotwidth, Globals::loplotheight);
}

// Uses the same rectangles as the pane fills, so it depends on SetGeometry having run for the
// current canvas size.
void DrawPaneOutlines(plat::Surface& g) {
  g.ForeColor = Globals::color0;
  g.DrawRect(Globals::plotL, Globals::plotT, Globals::plotwidth, Globals::hiplotheight);
  g.DrawRect(Globals::plotL, Globals::loplotT, Globals::plotwidth, Globals::loplotheight);
}

// The outlines come after the fills because the fills start on the frame's edge columns and rows
// and would cover them. Only the strip above the frame is restored here; the 3-column strip to its
// left is not touched.
void RepaintMargins(plat::Surface& g) {
  g.ForeColor = Link().backColor;
  g.FillRect(0, 0, Globals::boundaryR + 1, 3);
  g.ForeColor = Globals::color4;
  g.FillRect(Globals::boundaryL, Globals::boundaryT, Globals::plotL - Globals::boundaryL,
             Globals::boundaryB - Globals::boundaryT);  // left
  g.FillRect(Globals::plotR, Globals::boundaryT, Globals::boundaryR - Globals::plotR,
             Globals::boundaryB - Globals::boundaryT);  // right
  g.FillRect(Globals::boundaryL, Globals::plotB, Globals::boundaryR - Globals::boundaryL,
             Globals::boundaryB - Globals::plotB);  // bottom
  g.FillRect(Globals::boundaryL, Globals::boundaryT, Globals::boundaryR - Globals::boundaryL,
             Globals::plotT - Globals::boundaryT);  // top
  g.FillRect(Globals::boundaryL, Globals::hiplotB, Globals::boundaryR - Globals::boundaryL,
             Globals::loplotT - Globals::hiplotB);  // gap
  g.ForeColor = Globals::color0;
  g.DrawRect(Globals::boundaryL, Globals::boundaryT, Globals::boundaryR - Globals::boundaryL + 1,
             Globals::boundaryB - Globals::boundaryT + 1);
  DrawPaneOutlines(g);
  g.ForeColor = Globals::color0;
  g.TextFont = QStringLiteral("Geneva");
  g.TextSize = 9;
}

// Copies the offscreen picture to the canvas origin when both exist, then marks the view shown and
// the locus not shown; the menus are re-enabled last, after the list callback and the end sound.
void CompleteDisplay(bool& viewExists) {
  if (plat::Surface* canvas = Canvas(); canvas && Globals::offscreenpic3)
    canvas->DrawPicture(*Globals::offscreenpic3, 0, 0);
  viewExists = true;
  Globals::locus_exist = false;
  // The bounds keep the index within the four trace slots, so with no trace yet (tracecounter 0)
  // no gain is recorded.
  if (Globals::tracecounter >= 1 && Globals::tracecounter <= 4)
    Globals::gainrecord(Globals::tracecounter) =
        plat::Format(Globals::tracegain(Globals::tracecounter), QStringLiteral("-#.000E+"));
  // Window-link callbacks are optional and each is called only when set.
  if (Link().listPoints) Link().listPoints();
  if (Globals::endsound) {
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

namespace {
// Only NaN is caught; an infinite coordinate still reaches ToInt32.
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
  // The notice is long work like a computation: the menus offer Quit alone,
  // and a quit or a close of the window ends its wait at once.
  plat::LongWork work;
  Resources::Sound5().Play();
  plat::Surface* win = Link().windowSurface;
  if (win) {
    win->TextFont = QStringLiteral("Geneva");
    win->TextSize = 12;
    win->ForeColor = QColor(255, 0, 0);
    // The text starts 118 pixels left of the plot's horizontal centre, with its baseline 7 rows
    // below 0.875 of plotB.
    response::Text(*win, QStringLiteral("MAXIMUM NUMBER OF TRACES REACHED"),
                   (Globals::plotL + Globals::plotR) / 2.0 - 118, 0.875 * Globals::plotB + 7);
  }
  if (Link().updateNow) Link().updateNow();
  // Black is restored after the update, so the notice shows in red while later drawing on the
  // window does not.
  if (win) win->ForeColor = QColor(0, 0, 0);
  // More than 120 ticks, about two seconds, yielding on every pass.
  plat::WaitMoreThan(120);
  // The restored band runs from 10 rows above to 10 rows below 0.875 of plotB, covering the
  // notice's baseline 7 rows below that point. Source and destination rectangles are the same, so
  // only this band returns to the offscreen picture's content and the notice is erased.
  const int ys = plat::ToInt32(0.875 * Globals::plotB - 10);
  if (plat::Surface* canvas = Canvas(); canvas && Globals::offscreenpic3)
    canvas->DrawPicture(*Globals::offscreenpic3, Globals::plotL, ys, Globals::plotR - Globals::plotL, 20,
                        Globals::plotL, ys, Globals::plotR - Globals::plotL, 20);
}

}  // namespace w2
