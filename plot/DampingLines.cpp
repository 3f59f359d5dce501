// Damping lines: s-plane rays and the z-plane damping grid.
//
// Every pixel position stays a Double, offsets included, until the surface
// takes it: the surface drops the fraction toward zero and clips lines in
// double precision, so positions far beyond the canvas (even beyond 32 bits,
// as bounds far from the origin or a deep zoom give) keep the true direction
// of a line and never pass through an integer conversion here.
#include "plot/DampingLines.h"

#include <cmath>

#include "app/Globals.h"
#include "app/ViewState.h"
#include "locus/Engine.h"
#include "locus/WindowLink.h"
#include "locus/Targets.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "platform/Surface.h"
#include "plot/OffscreenPics.h"
#include "plot/PlaneMapping.h"
#include "plot/Raster.h"

namespace w2 {

namespace {

const QColor kLineColor(150, 200, 250);
const QColor kSLabelColor(50, 150, 250);
const QColor kZLabelColor(50, 150, 200);
const QColor kAxisColor(120, 120, 120);
const QColor kBlack(0, 0, 0);

// Runs fn on each target in drawing order: the canvas (when drawing on
// screen, flagged true), then offscreenpic2.
template <class Fn>
void EachTarget(const Targets& t, Fn fn) {
  for (plat::Surface* s : t.t)
    if (s) fn(*s, s == t.t[0]);
}

void SetColor(const Targets& t, const QColor& c) {
  EachTarget(t, [&](plat::Surface& s, bool) { s.ForeColor = c; });
}

void SetLabelFont(const Targets& t) {
  EachTarget(t, [](plat::Surface& s, bool) {
    s.TextFont = QStringLiteral("Courier");
    s.TextSize = 9;
  });
}

// ---- s-plane ---------------------------------------------------------------

void DrawHalf(bool upper) {
  const Targets t = OverlayTargets();
  const double edgeY = upper ? Globals::boundaryT : Globals::boundaryB;
  const double edgeLabelY = upper ? Globals::boundaryT + 10.0 : Globals::boundaryB - 4.0;
  const double leftLabelDY = upper ? 0.0 : 7.0;
  for (const DampingRay& r : SDampingRays(upper, Globals::xi, upper ? Globals::ya : Globals::yi, Globals::sx,
                                          Globals::sy, Globals::coordx, Globals::coordy)) {
    const QString text = plat::Str(r.ratio);
    EachTarget(t, [&](plat::Surface& s, bool) {
      s.ForeColor = kLineColor;
      if (r.fromEdge) s.DrawLine(r.edgeX, edgeY, Globals::coordx, Globals::coordy);
      else s.DrawLine(Globals::boundaryL, r.leftY, Globals::coordx, Globals::coordy);
    });
    if (r.edgeLabel) {
      EachTarget(t, [&](plat::Surface& s, bool) {
        s.ForeColor = kSLabelColor;
        s.DrawString(text, r.edgeX - 13, edgeLabelY);
      });
    }
    if (r.leftLabel) {
      EachTarget(t, [&](plat::Surface& s, bool) {
        s.ForeColor = kSLabelColor;
        s.DrawString(text, Globals::boundaryL + 5.0, r.leftY + leftLabelDY);
      });
    }
    plat::Yield();
  }
  SetColor(t, kBlack);
}

// ---- z-plane ---------------------------------------------------------------

// Pixel positions of one curve pair: entry j of each row.
struct CurvePixels {
  std::array<double, 21> dampx{}, dampyup{}, dampylo{}, natfreqx{}, natfreqyup{}, natfreqylo{};
};

CurvePixels Pixels(const ZDampingPoints& p, int i) {
  CurvePixels c;
  for (int j = 0; j <= 20; ++j) {
    // Plane points to pixels: re * sx + coordx, -im * sy + coordy.
    c.dampx[j] = PlaneToPixelX(p.dampre[i][j]);
    c.dampyup[j] = PlaneToPixelY(p.dampim[i][j]);
    c.dampylo[j] = PlaneToPixelY(-p.dampim[i][j]);  // the mirror below the axis
    c.natfreqx[j] = PlaneToPixelX(p.natfreqre[i][j]);
    c.natfreqyup[j] = PlaneToPixelY(p.natfreqim[i][j]);
    c.natfreqylo[j] = PlaneToPixelY(-p.natfreqim[i][j]);
    plat::Yield();
  }
  return c;
}

// The "0.k(π/T)" label of natural-frequency curve i, in five pieces placed
// from the curve's start point on the unit circle, each label 6 px further
// left than the one before. The π is drawn in "Monaco"; below the axis it
// lies one pixel lower on the canvas than in the picture.
void FrequencyLabel(plat::Surface& s, bool canvas, bool upper, const CurvePixels& c, int i) {
  const double d = 6.0 * i;
  const double x = c.natfreqx[0];
  const double y = upper ? c.natfreqyup[0] - 5 : c.natfreqylo[0] + 12;
  const double piY = upper ? c.natfreqyup[0] - 6 : c.natfreqylo[0] + (canvas ? 13 : 12);
  s.DrawString(plat::Str((i + 1) / 10.0), x + 3 - d, y);
  s.DrawString(QStringLiteral("("), x + 18 - d, y);
  s.TextFont = QStringLiteral("Monaco");
  s.DrawString(QString(QChar(0x03C0)), x + 22 - d, piY);
  s.TextFont = QStringLiteral("Courier");
  s.DrawString(QStringLiteral("/T"), x + 27 - d, y);
  s.DrawString(QStringLiteral(")"), x + 38 - d, y);
}

// One curve pair: the damping curve (when `withDamping`) and the
// natural-frequency curve i, upper half then mirrored, 20 segments each; the
// damping label beside point 7; the frequency label when `withFrequencyLabel`.
void DrawCurvePair(const Targets& t, const ZDampingPoints& p, int i, bool withDamping,
                   bool withFrequencyLabel) {
  const CurvePixels c = Pixels(p, i);
  SetColor(t, kLineColor);
  for (int j = 1; j <= 20; ++j) {
    EachTarget(t, [&](plat::Surface& s, bool) {
      if (withDamping) {
        s.DrawLine(c.dampx[j - 1], c.dampyup[j - 1], c.dampx[j], c.dampyup[j]);
        s.DrawLine(c.dampx[j - 1], c.dampylo[j - 1], c.dampx[j], c.dampylo[j]);
      }
      s.DrawLine(c.natfreqx[j - 1], c.natfreqyup[j - 1], c.natfreqx[j], c.natfreqyup[j]);
      s.DrawLine(c.natfreqx[j - 1], c.natfreqylo[j - 1], c.natfreqx[j], c.natfreqylo[j]);
    });
    plat::Yield();
  }
  SetColor(t, kZLabelColor);
  const QString ratio = plat::Str(i / 10.0);
  EachTarget(t, [&](plat::Surface& s, bool) { s.DrawString(ratio, c.dampx[7] - 7, c.dampyup[7] - 2); });
  EachTarget(t, [&](plat::Surface& s, bool) { s.DrawString(ratio, c.dampx[7] - 7, c.dampylo[7] + 9); });
  if (withFrequencyLabel) {
    EachTarget(t, [&](plat::Surface& s, bool canvas) { FrequencyLabel(s, canvas, true, c, i); });
    EachTarget(t, [&](plat::Surface& s, bool canvas) { FrequencyLabel(s, canvas, false, c, i); });
  }
}

// Width and height of the canvas (from the pictures when there is none).
void PlaneSize(int& w, int& h) { CanvasSize(Canvas(), Globals::offscreenpic2.get(), w, h); }

}  // namespace

DampingLabelSpacing::Labels DampingLabelSpacing::Next(double edgeX, double leftY) {
  Labels l;
  l.edge = edgeX - keptEdge > 20;
  l.left = first || (upper ? keptLeft - leftY > 10 : leftY - keptLeft > 10);
  keptEdge = edgeX;
  keptLeft = leftY;
  first = false;
  return l;
}

std::array<DampingRay, 9> SDampingRays(bool upperHalf, double left, double yBound, double xScale, double yScale,
                                       double originX, double originY) {
  std::array<DampingRay, 9> rays;
  DampingLabelSpacing spacing(upperHalf);
  for (int i = 9; i >= 1; --i) {
    DampingRay& r = rays[9 - i];
    // The angle between the ray and the negative real axis (arccos of the
    // ratio), negative for the mirrored ray below the axis.
    const double theta = std::atan(std::sqrt(100.0 / (i * i) - 1));
    const double rayAngle = upperHalf ? theta : -theta;
    r.ratio = i / 10.0;
    r.edgeX = originX + xScale * (-yBound / std::tan(rayAngle));
    r.leftY = originY + yScale * (left * std::tan(rayAngle));
    r.fromEdge = r.edgeX > 0;
    const DampingLabelSpacing::Labels l = spacing.Next(r.edgeX, r.leftY);
    r.edgeLabel = l.edge;
    r.leftLabel = l.left;
  }
  return rays;
}

ZDampingPoints ZDampingGeometry(double pi) {
  ZDampingPoints p;
  for (int i = 0; i <= 9; ++i) {
    for (int j = 0; j <= 20; ++j) {
      const double zeta = i / 10.0;
      const double c = std::sqrt(1 - zeta * zeta);
      const double theta = j * pi / 20;
      p.dampre[i][j] = std::exp(-zeta * theta) * std::cos(theta * c);
      p.dampim[i][j] = std::exp(-zeta * theta) * std::sin(theta * c);
      const double q = j / 20.0;
      const double d = std::sqrt(1 - q * q);
      const double w = (i + 1) * pi / 10;
      p.natfreqre[i][j] = std::exp(-q * w) * std::cos(w * d);
      p.natfreqim[i][j] = std::exp(-q * w) * std::sin(w * d);
    }
  }
  return p;
}

bool ZDampingFrameOffSize(double width, double height) {
  return width > 2.8 || width < 2.6 || height > 2.8 || height < 2.6;
}

void SDAMPLINES() {
  if (!Globals::SPlane() || !Globals::dampinglines_selected) return;
  SetLabelFont(OverlayTargets());
  if (Globals::xi < 0 && Globals::ya > 0) DrawHalf(true);
  if (Globals::xi < 0 && Globals::yi < 0) DrawHalf(false);
}

void ZDAMPLINES() {
  if (!Globals::ZPlane() || !Globals::dampinglines_selected) return;

  if (ZDampingFrameOffSize(Globals::xa - Globals::xi, Globals::ya - Globals::yi) && !Globals::magnified) {
    if (DrawingOnScreen())
      Globals::Alert(Link().window, QStringLiteral("Attention."),
                     QStringLiteral("The boundaries will be adjusted to show the damping lines "
                                    "clearly.  Use  'Original PZ'  in the DrawPZ menu to undo."));
    Globals::inp(21, 0) = -1.35;
    Globals::inp(21, 1) = 1.35;
    Globals::inp(21, 2) = -1.35;
    Globals::inp(21, 3) = 1.35;
    GETPLANE();
    RASTER();  // off screen this draws into the pictures only
  }

  // The point tables; the event loop gets its turn once per point and once
  // per curve, as in the plot's other loops.
  const ZDampingPoints p = ZDampingGeometry(Globals::pie);
  for (int i = 0; i <= 9; ++i) {
    for (int j = 0; j <= 20; ++j) plat::Yield();
    plat::Yield();
  }

  const Targets t = OverlayTargets();
  SetLabelFont(t);
  // Curves 0..8 of both families with their labels; the ζ = 0 curve is the
  // unit circle the frame already shows, so only its labels are drawn.
  for (int i = 0; i <= 8; ++i) {
    DrawCurvePair(t, p, i, i > 0, true);
    plat::Yield();
  }
  // ζ = 0.9 and ωnT = π; the latter has no label.
  DrawCurvePair(t, p, 9, true, false);
  plat::Yield();

  // The vertical axis and the frame outline again, over the grid.
  if (Globals::boundaryL < Globals::coordx && Globals::coordx < Globals::boundaryR) {
    SetColor(t, kAxisColor);
    EachTarget(t, [](plat::Surface& s, bool) {
      s.DrawLine(Globals::coordx, Globals::boundaryT, Globals::coordx, Globals::boundaryB);
    });
  }
  int w = 0, h = 0;
  PlaneSize(w, h);
  SetColor(t, kBlack);
  EachTarget(t, [&](plat::Surface& s, bool) { s.DrawRect(Globals::boundaryL, Globals::boundaryT, w - 3, h - 3); });
}

void SDAMPLINESINVIS() {
  OffScreenScope offScreen;
  SDAMPLINES();
}

void ZDAMPLINESINVIS() {
  OffScreenScope offScreen;
  ZDAMPLINES();
}

}  // namespace w2
