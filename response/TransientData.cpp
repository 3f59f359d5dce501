// Transient response data: time bases on the scale ladder, polishing of a gain
// picked on the imaginary axis, step and impulse responses by simulation
// (s-plane) and by long division (z-plane).
#include "response/TransientData.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "response/Traces.h"

namespace w2 {

namespace {
int gLastPolishPasses = 0;

bool AllFinite(const BoundedArray<double>& poly, int last) {
  for (int i = 1; i <= last; ++i)
    if (!std::isfinite(poly(i))) return false;
  return true;
}

bool PositiveAndFinite(double v) { return v > 0.0 && std::isfinite(v); }

int Sign(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }
}  // namespace

int LastPolishPasses() { return gLastPolishPasses; }

// ---- scale ladder and time bases --------------------------------------------

void FillRanges() {
  auto& ranges = Globals::ranges;
  if (ranges.Ubound() >= 109) return;
  for (int e = -6; e <= 6; ++e) {
    const double decade = std::pow(10.0, e);
    for (int d = 1; d <= 9; ++d) ranges.Append(d * decade);
    plat::Yield();
  }
}

void RoundTimebaseUp() {
  const auto& ranges = Globals::ranges;
  const int last = std::min(109, ranges.Ubound());
  for (int i = 0; i <= last; ++i) {
    if (ranges(i) >= Globals::timebase) {
      Globals::timebase = ranges(i);
      Globals::rangesnewindextb = i;
      return;
    }
  }
}

void TRANSIENT05_SCOMPTIMEBASE() {
  const double tau = Globals::tau;
  if (tau == 0.0) ROOTS();  // a failure leaves every root at 0: the long base below
  if (Globals::tracecounter == 0) {
    if (tau == 0.0) {
      double smallest = 1e20;
      for (int i = 1; i <= Globals::n; ++i) {
        const double wr = Globals::wr(i);
        const double wi = Globals::wi(i);
        smallest = std::min(smallest, std::sqrt(wr * wr + wi * wi));
        plat::Yield();
      }
      Globals::timebase = 4.0 * Globals::pie / (smallest + 1e-3);
    } else if (tau > 0.0) {
      double c = 2.0;
      if (tau <= 1.0) {
        c = 5.0;
      } else if (tau <= 3.0) {
        c = 4.0;
      } else if (tau <= 5.0) {
        c = 3.0;
      }
      Globals::timebase = c * tau;
    }
    FillRanges();
    RoundTimebaseUp();
  }
  Globals::longesttimebase = Globals::timebase;
  Globals::timestep = Globals::timebase * 1e-4;
}

void TRANSIENT09_ZCOMPTIMEBASE() {
  Globals::timestep = 1.0;
  if (Globals::tracecounter != 0) return;
  if (Globals::tau >= 0.0) {
    const int r = Globals::n + Globals::numdelaypoles - Globals::m;
    if (r > 0) {
      Globals::timebase = 5.0 * r;
    } else if (r == 0) {
      Globals::timebase = 30.0 * Globals::timestep;
    }
  }
  FillRanges();
  RoundTimebaseUp();
  Globals::longesttimebase = Globals::timebase;
}

// ---- gain polishing ---------------------------------------------------------

namespace {
/// The closed-loop poles at gain g, and of them the one nearest the click
/// (the later of equally near ones). False when ROOTS failed or no pole lies
/// within 1e5 of the click; `sign` and `a` then keep their values.
bool NearestPole(double g, int& sign, double& a) {
  Globals::k = g;
  const bool converged = ROOTS();
  const double mx = Globals::MouseXloc;
  const double my = Globals::MouseYloc;
  double best = 1e10;
  bool found = false;
  for (int i = 1; i <= Globals::n; ++i) {
    const double wr = Globals::wr(i);
    const double wi = Globals::wi(i);
    const double d = (mx - wr) * (mx - wr) + (my - wi) * (my - wi);
    best = std::min(best, d);
    if (d == best) {
      found = true;
      sign = Sign(wr);
      a = std::fabs(wr);
    }
  }
  return converged && found;
}
}  // namespace

void TRANSIENT04_SPOLISHGAIN() {
  plat::LongWork work;
  gLastPolishPasses = 0;
  if (Globals::MouseXloc != 0.0 || Globals::tau != 0.0) {
    Globals::kpolished = false;
    return;
  }
  const double k0 = Globals::k;
  double k1 = 0.9 * k0;
  double k2 = 1.1 * k0;
  int s1 = 0, s2 = 0, smid = 0;
  double a = 0.0;
  double kmid = k0;
  int c = 0;
  // Every trial gain must find a pole from a converged iteration: a sign that
  // stayed 0 for want of one would end the bisection as if it had met the axis.
  bool examined = NearestPole(k1, s1, a) && NearestPole(k2, s2, a);
  while (examined) {
    kmid = (k1 + k2) / 2.0;
    if (!NearestPole(kmid, smid, a)) {
      examined = false;
      break;
    }
    if (smid == s1) k1 = kmid;
    if (smid == s2) k2 = kmid;
    if (smid == 0) break;
    ++c;
    plat::Yield();
    if (a < 1e-6 || c > 100) break;
  }
  gLastPolishPasses = c;
  if (examined && c < 100) {
    Globals::k = kmid;
    Globals::kpolished = true;
  } else {
    Globals::k = k0;
    Globals::kpolished = false;
  }
}

// ---- s-plane simulation -----------------------------------------------------

void TRANSIENT06_SCOMPTRACES() {
  plat::LongWork work;
  const int n = Globals::n;
  if (n <= 0) return;
  if (Globals::tracecounter >= 4) return;
  const int m = Globals::m;
  const double K = Globals::k;
  const bool negative = Globals::inp(0, 3) == -1.0;
  const bool delayed = Globals::tau != 0.0;
  const double tau = Globals::tau;
  const double T = Globals::timebase;
  double h = Globals::timestep;
  // A step or a base that is not positive would never reach the end of the
  // axis (and the impulse divides by the step).
  if (!PositiveAndFinite(h) || !PositiveAndFinite(T)) return;
  // A time base lengthened by the keys keeps the step of the first trace; the
  // run then takes the longer step that keeps it within the pass limit. The
  // samples carry their true times, so the drawing is unaffected. Such a step
  // can be long against the loop's fastest time constant, where the explicit
  // rule below would let the samples grow without bound: the longer run
  // steps implicitly instead (backward Euler), which stays bounded at any step.
  const bool implicit = T / h > kMaxSimulationPasses;
  if (implicit) h = T / kMaxSimulationPasses;

  const auto& olnum = Globals::olnum;
  const auto& olden = Globals::olden;
  if (!std::isfinite(K) || !AllFinite(olnum, n + 1) || !AllFinite(olden, n + 1)) return;

  // The model in controllable canonical form: state matrix row n (the rows
  // above it only pass x(i + 1) on) and input gain b.
  std::vector<double> c(static_cast<std::size_t>(n) + 2, 0.0);
  if (!delayed) {
    // The closed loop P = D + K N (or D - K N), driven by u = 1 -/+ x(1); the
    // changed constant term and the x(1) of the input cancel.
    for (int i = 1; i <= n + 1; ++i) c[i] = olden(i);
    if (negative) {
      for (int i = 1; i <= m + 1; ++i) c[i] = c[i] + K * olnum(i);
      c[1] = c[1] - 1.0;
    } else {
      c[1] = olden(1) - K * olnum(1) + 1.0;
      for (int i = 2; i <= m + 1; ++i) c[i] = c[i] - K * olnum(i);
    }
  } else {
    // The plant N/D alone; the loop is closed through the delay line.
    for (int i = 1; i <= n + 1; ++i) c[i] = olden(i);
  }
  // Without a leading coefficient the closed loop is not proper: there is no
  // trace to compute.
  if (c[n + 1] == 0.0) return;
  for (int i = 1; i <= n + 1; ++i)
    if (!std::isfinite(c[i])) return;
  std::vector<double> arow(static_cast<std::size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) arow[i] = -c[i] / c[n + 1];
  const double bn = 1.0 / c[n + 1];
  // For the implicit steps: row n of the state matrix with the loop closed
  // through the input (without delay the input is 1 -/+ x(1)), and the
  // coefficients that express each new state through the new x(n).
  std::vector<double> rrow = arow;
  if (!delayed) rrow[1] = negative ? arow[1] - bn : arow[1] + bn;
  std::vector<double> alpha(static_cast<std::size_t>(n) + 1, 0.0);
  std::vector<double> beta(static_cast<std::size_t>(n) + 1, 0.0);

  const int t = Globals::tracecounter + 1;
  TraceSlot slot = Slot(t);
  slot.stepMag.Redim(0);
  slot.impPhs.Redim(0);
  slot.time.Redim(0);

  PlotWindowLink& link = Link();
  if (link.progressShow) link.progressShow(Globals::plotL, Globals::boundaryB - 14, Globals::plotwidth + 1);

  Globals::tracecounter = t;
  Globals::tracegain(t) = K;
  Globals::time = 0.0;

  std::vector<double> x(static_cast<std::size_t>(n) + 1, 0.0);
  std::vector<double> xnew(static_cast<std::size_t>(n) + 2, 0.0);
  std::vector<double> f(static_cast<std::size_t>(n) + 1, 0.0);
  std::vector<double> fprev(static_cast<std::size_t>(n) + 1, 0.0);
  // The delay line, newest value first; it starts with one 0.
  std::deque<double> line{0.0};
  const double w = delayed ? 1.8 : 1.5;
  const double g = delayed ? 1.0 : K;
  double yprev = 0.0;
  long p = 0;

  bool leaving = false;
  while (true) {
    // A cancel ends the run with what it has. A quit or a close ends it too,
    // and the trace is not added: nothing is left half-done behind it.
    if (plat::StopRequested()) {
      leaving = plat::QuitOrCloseWaiting();
      break;
    }
    double u;
    if (!delayed) {
      u = negative ? 1.0 - xnew[1] : 1.0 + xnew[1];
    } else {
      double yfb = 0.0;
      for (int i = 1; i <= n; ++i) yfb = yfb + olnum(i) * xnew[i];
      yfb = yfb + olnum(n + 1) * f[n];
      line.push_front(negative ? K * (1.0 - yfb) : K * (1.0 + yfb));
      if (Globals::time < tau) {
        u = 0.0;
      } else {
        u = line.back();
        line.pop_back();
      }
    }
    const double bu = bn * u;
    if (!implicit) {
      // A x: the rows above n have a single 1 beside the diagonal.
      for (int i = 1; i < n; ++i) f[i] = x[i + 1];
      double ax = 0.0;
      for (int j = 1; j <= n; ++j) ax = ax + arow[j] * x[j];
      f[n] = ax + bu;
      for (int i = 1; i <= n; ++i) xnew[i] = x[i] + h * (w * f[i] + (1.0 - w) * fprev[i]);
    } else {
      // xnew = x + h (A xnew + b u): the rows above n give xnew(i) = x(i) +
      // h xnew(i + 1), so xnew(i) = alpha(i) + beta(i) xnew(n); row n then
      // fixes xnew(n). Without delay the input's state term is in rrow.
      const double force = delayed ? bu : bn;
      alpha[n] = 0.0;
      beta[n] = 1.0;
      for (int i = n - 1; i >= 1; --i) {
        alpha[i] = x[i] + h * alpha[i + 1];
        beta[i] = h * beta[i + 1];
      }
      double num = x[n] + h * force;
      double den = 1.0;
      for (int j = 1; j <= n; ++j) {
        num = num + h * rrow[j] * alpha[j];
        den = den - h * rrow[j] * beta[j];
      }
      const double xn = num / den;
      for (int i = 1; i <= n; ++i) xnew[i] = alpha[i] + beta[i] * xn;
      for (int i = 1; i < n; ++i) f[i] = xnew[i + 1];
      double fn = force;
      for (int j = 1; j <= n; ++j) fn = fn + rrow[j] * xnew[j];
      f[n] = fn;
    }
    xnew[n + 1] = f[n];
    // A term whose coefficient is 0 adds nothing, even from a state that has
    // overflowed: at K = 0 nothing passes the loop, however its states grow.
    double y = 0.0;
    for (int i = 1; i <= n + 1; ++i) {
      const double coefficient = g * olnum(i);
      if (coefficient != 0.0) y = y + coefficient * xnew[i];
    }
    const double v = (y - yprev) / h;
    if (p >= 2) {
      slot.stepMag.Append(y);
      slot.impPhs.Append(v);
    }
    slot.time.Append(Globals::time);
    for (int i = 1; i <= n; ++i) {
      x[i] = xnew[i];
      fprev[i] = f[i];
    }
    yprev = y;
    Globals::time = Globals::time + h;
    ++p;
    if (p % 500 == 0) {
      const int value = std::clamp(plat::ToInt32(1000.0 * Globals::time / T), 0, 1000);
      if (link.progressValue) link.progressValue(value);
      if (link.updateNow) link.updateNow();
    }
    plat::Yield();
    if (Globals::time > T + h) break;
  }
  if (leaving) Globals::tracecounter = t - 1;
  if (link.progressHide) link.progressHide();
}

// ---- z-plane long division --------------------------------------------------

namespace {
/// Long division of r by d (both highest power first, indexes 1..L): q(i),
/// i = 1..S, is the coefficient of x^-(i-1) of r/d. The leading divisor
/// coefficient divides afresh in every pass.
std::vector<double> Divide(std::vector<double> r, const std::vector<double>& d, int L, int S) {
  std::vector<double> q(static_cast<std::size_t>(S) + 1, 0.0);
  std::vector<double> prod(static_cast<std::size_t>(L) + 1, 0.0);
  for (int i = 1; i <= S; ++i) {
    q[i] = r[1] / d[1];
    for (int j = 1; j <= L; ++j) prod[j] = q[i] * d[j];
    for (int j = 1; j <= L; ++j) prod[j] = r[j] - prod[j];
    for (int j = 1; j <= L - 1; ++j) r[j] = prod[j + 1];
    r[L] = 0.0;
    plat::Yield();
    if (plat::QuitOrCloseWaiting()) break;  // the caller adds no trace then
  }
  return q;
}

void StoreQuotients(BoundedArray<double>& arr, const std::vector<double>& q, int S, int offset) {
  arr.Redim(S + offset);
  arr.Fill(0.0);
  for (int i = 1; i <= S; ++i) arr(i + offset) = q[i];
}
}  // namespace

void TRANSIENT10_ZCOMPTRACES() {
  plat::LongWork work;
  if (Globals::tracecounter >= 4) return;
  const int n = Globals::n < 0 ? 0 : Globals::n;
  const int m = Globals::m < 0 ? 0 : Globals::m;
  auto& olnum = Globals::olnum;
  auto& olden = Globals::olden;
  // A denominator without a leading coefficient, a coefficient or gain that
  // is not finite, or an axis that is not positive gives no trace.
  if (olden(n + 1) == 0.0 || !std::isfinite(Globals::k) || !AllFinite(olnum, m + 1) ||
      !AllFinite(olden, n + 1))
    return;
  if (!PositiveAndFinite(Globals::timestep) || !PositiveAndFinite(Globals::timebase)) return;

  Globals::tracecounter = Globals::tracecounter + 1;
  const int slotNo = Globals::tracecounter;
  Globals::tracegain(slotNo) = Globals::k;
  TraceSlot slot = Slot(slotNo);
  const int S = plat::ToInt32(Globals::timebase / Globals::timestep) + 2;

  // Impulse response: k N(z) z^(n - m) over the closed-loop denominator.
  {
    const int L = n + 1;
    std::vector<double> d(static_cast<std::size_t>(L) + 1, 0.0);
    std::vector<double> r(static_cast<std::size_t>(L) + 1, 0.0);
    for (int j = 1; j <= n + 1; ++j) d[j] = olden(n + 2 - j);
    for (int j = 1; j <= m + 1; ++j) r[j] = olnum(m + 2 - j);
    StoreQuotients(slot.impPhs, Divide(r, d, L, S), S, n - m);
  }

  // Step polynomials z k N(z) and (z - 1) den(z), formed in a buffer wide
  // enough for degree 21 and written back only where the shared arrays hold
  // them (nothing reads them afterwards).
  std::vector<double> snum(23, 0.0);
  std::vector<double> sden(23, 0.0);
  snum[1] = 0.0;
  for (int j = 2; j <= m + 2; ++j) snum[j] = olnum(j - 1);
  sden[1] = -olden(1);
  for (int j = 2; j <= n + 1; ++j) sden[j] = olden(j - 1) - olden(j);
  sden[n + 2] = olden(n + 1);
  if (m + 2 <= olnum.Ubound())
    for (int j = 1; j <= m + 2; ++j) olnum(j) = snum[j];
  if (n + 2 <= olden.Ubound())
    for (int j = 1; j <= n + 2; ++j) olden(j) = sden[j];

  // Step response: the same division with the step polynomials.
  {
    const int L = n + 2;
    std::vector<double> d(static_cast<std::size_t>(L) + 1, 0.0);
    std::vector<double> r(static_cast<std::size_t>(L) + 1, 0.0);
    for (int j = 1; j <= n + 2; ++j) d[j] = sden[n + 3 - j];
    for (int j = 1; j <= m + 2; ++j) r[j] = snum[m + 3 - j];
    StoreQuotients(slot.stepMag, Divide(r, d, L, S), S, n - m);
  }
  // A quit or a close that came during the division: the trace is not added.
  if (plat::QuitOrCloseWaiting()) Globals::tracecounter = slotNo - 1;
}

}  // namespace w2
