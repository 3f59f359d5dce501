// Start points and start directions of the branches, the first step length,
// and the Newton correction of a trial step onto the locus.
#include <cmath>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/Internal.h"

namespace w2 {

namespace {
// First row of the break list whose state is pending, or 0.
int FirstPendingBreakRow() {
  for (int i = 1; i <= 10; ++i)
    if (Globals::breaklist(i, 1) == kBreakPending) return i;
  return 0;
}
}  // namespace

void STARTPOINT_POLE() {
  Globals::sigma0 = Globals::b(Globals::startcounter, 1);
  Globals::omega0 = Globals::b(Globals::startcounter, 2);
}

void STARTPOINT_BOUNDARY() { STARTPOINT_POLE(); }

void STARTANGLE_POLE() {
  const double pie = Globals::pie;
  double s = 0;
  for (int i = 1; i <= Globals::m; ++i) {
    Globals::num = Globals::omega0 - Globals::a(i, 2);
    Globals::den = Globals::sigma0 - Globals::a(i, 1);
    ARCTAN();
    s = s + Globals::angle;
  }
  for (int i = 1; i <= Globals::n; ++i) {
    Globals::num = Globals::omega0 - Globals::b(i, 2);
    Globals::den = Globals::sigma0 - Globals::b(i, 1);
    ARCTAN();
    s = s - Globals::angle;
  }
  Globals::arraycounter = Globals::arraycounter + 1;
  const double c = static_cast<double>(Globals::cp(Globals::arraycounter));
  const int d = Globals::dp(Globals::arraycounter);
  const double offset = static_cast<double>(2 * (d - 1)) * pie / c;
  double psi = (Globals::inp(0, 3) == -1.0) ? (s - pie) / c + offset : s / c + offset;
  if (detail::HasDelayTerm()) psi = psi - Globals::omega0 * Globals::tau;
  Globals::angle = psi;
  REDUCE();
  Globals::psi = Globals::angle;
}

void STARTANGLE_BOUNDARY() {
  Globals::sigma = Globals::sigma0;
  Globals::omega = Globals::omega0;
  SLOPEANGLE();
}

void STARTPOINT_BREAK() {
  const int i = FirstPendingBreakRow();
  if (i == 0) return;
  Globals::sigma0 = Globals::breaklist(i, 2);
  Globals::omega0 = Globals::breaklist(i, 3);
}

void STARTANGLE_BREAK() {
  const int i = FirstPendingBreakRow();
  if (i == 0) return;
  Globals::psi = -Globals::breaklist(i, 4);
}

void VECTOR() {
  double dmin = 1e20;
  auto consider = [&dmin](double x, double y) {
    const double dx = x - Globals::sigma0;
    const double dy = y - Globals::omega0;
    if (dx == 0 && dy == 0) return;
    dmin = std::min(dmin, std::sqrt(dx * dx + dy * dy));
  };
  const detail::Rows zeros = detail::ZeroRows();
  for (int i = 1; i <= zeros.count; ++i) consider(zeros.re(i), zeros.im(i));
  // The poles and the entry points after them.
  const detail::Rows points = detail::Rows::Of(Globals::b, Globals::n + Globals::numcrossings);
  for (int i = 1; i <= points.count; ++i) consider(points.re(i), points.im(i));
  const double w = Globals::xa - Globals::xi;
  const double h = Globals::ya - Globals::yi;
  Globals::deltanom = std::sqrt(w * w + h * h) * 0.01;
  Globals::delta = (Globals::deltanom < dmin) ? Globals::deltanom : 0.1818 * dmin;
}

void NEWTRAPH() {
  int passes = 0;
  const detail::Terms terms = detail::CurrentTerms();
  for (;;) {
    passes = passes + 1;
    // The trial point (as COORDINATES places it) and the derivative below
    // take the sine and cosine of the same direction.
    const double psi = Globals::psi;
    const double cs = std::cos(psi), sn = std::sin(psi);
    Globals::sigma = Globals::sigma0 + Globals::delta * cs;
    Globals::omega = Globals::omega0 + Globals::delta * sn;
    detail::LocusFunctionAndPhase(terms);
    const double t1 = (-Globals::funcx) * sn;
    const double t2 = Globals::funcy * cs;
    const double d = (t1 + t2) * Globals::delta;
    const double step = (-Globals::phi) / d;
    // A vanishing derivative gives no usable correction: psi stays for this
    // pass, and the usual stop tests end the method with a finite phi.
    if (d != 0 && std::isfinite(step)) {
      Globals::angle = psi + step;
      REDUCE();
      Globals::psi = Globals::angle;
    }
    const double phi = std::fabs(Globals::phi);
    if (phi < 1e-12 || passes > 20 || phi > 0.9 * Globals::pie) break;
  }
}

}  // namespace w2
