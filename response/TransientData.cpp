// Transient response data: time bases on the scale ladder, polishing of a gain
// picked on the imaginary axis, step and impulse responses by simulation
// (s-plane) and by long division (z-plane).
#include "response/TransientData.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/WindowLink.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "poly/CompanionRoots.h"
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
  auto& ladder = Globals::ranges;
  if (ladder.Ubound() >= 109) return;
  for (int e = -6; e <= 6; ++e) {
    const double decade = std::pow(10.0, e);
    for (int d = 1; d <= 9; ++d) ladder.Append(d * decade);
    plat::Yield();
  }
}

void RoundTimebaseUp() {
  const auto& ladder = Globals::ranges;
  const int last = std::min(109, ladder.Ubound());
  for (int i = 0; i <= last; ++i) {
    if (ladder(i) >= Globals::timebase) {
      Globals::timebase = ladder(i);
      Globals::rangesnewindextb = i;
      return;
    }
  }
}

void TRANSIENT05_SCOMPTIMEBASE() {
  const double delay = Globals::tau;
  if (delay == 0.0) ROOTS();  // a failure leaves every root at 0: the long base below
  if (Globals::tracecounter == 0) {
    if (delay == 0.0) {
      double smallest = 1e20;
      for (int i = 1; i <= Globals::n; ++i) {
        const double re = Globals::wr(i);
        const double im = Globals::wi(i);
        smallest = std::min(smallest, std::sqrt(re * re + im * im));
        plat::Yield();
      }
      Globals::timebase = 4.0 * Globals::pie / (smallest + 1e-3);
    } else if (delay > 0.0) {
      double c = 2.0;
      if (delay <= 1.0) {
        c = 5.0;
      } else if (delay <= 3.0) {
        c = 4.0;
      } else if (delay <= 5.0) {
        c = 3.0;
      }
      Globals::timebase = c * delay;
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
bool NearestPole(double g, int& sign, double& offAxis) {
  Globals::k = g;
  const bool converged = ROOTS();
  const double mx = Globals::MouseXloc;
  const double my = Globals::MouseYloc;
  double best = 1e10;
  bool found = false;
  for (int i = 1; i <= Globals::n; ++i) {
    const double re = Globals::wr(i);
    const double im = Globals::wi(i);
    const double d = (mx - re) * (mx - re) + (my - im) * (my - im);
    best = std::min(best, d);
    if (d == best) {
      found = true;
      sign = Sign(re);
      offAxis = std::fabs(re);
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
  const double kStart = Globals::k;
  double kLow = 0.9 * kStart;
  double kHigh = 1.1 * kStart;
  int s1 = 0, s2 = 0, smid = 0;
  double offAxis = 0.0;
  double kmid = kStart;
  int c = 0;
  // Every trial gain must find a pole from a converged iteration: a sign that
  // stayed 0 for want of one would end the bisection as if it had met the axis.
  bool examined = NearestPole(kLow, s1, offAxis) && NearestPole(kHigh, s2, offAxis);
  while (examined) {
    kmid = (kLow + kHigh) / 2.0;
    if (!NearestPole(kmid, smid, offAxis)) {
      examined = false;
      break;
    }
    if (smid == s1) kLow = kmid;
    if (smid == s2) kHigh = kmid;
    if (smid == 0) break;
    ++c;
    plat::Yield();
    if (offAxis < 1e-6 || c > 100) break;
  }
  gLastPolishPasses = c;
  if (examined && c < 100) {
    Globals::k = kmid;
    Globals::kpolished = true;
  } else {
    Globals::k = kStart;
    Globals::kpolished = false;
  }
}

// ---- s-plane simulation -----------------------------------------------------

namespace {

// The loop a simulation run steps through, formed before anything changes:
// the plant in controllable canonical form (state matrix row `order`, input gain
// bn), the loop's gain, feedback sign and delay, and the step and end of the
// run.
struct SimulationModel {
  int order = 0;  // the number of poles
  double K = 0.0;
  bool negative = true;
  bool delayed = false;
  double delay = 0.0;
  double T = 0.0;  // the time base: the run ends past it
  double h = 0.0;  // the step
  bool implicit = false;
  // The implicit step would damp a mode that grows: no sample can be computed.
  bool hidesGrowth = false;
  std::vector<double> arow;  // row n of the state matrix, 1..n
  double bn = 0.0;
  std::vector<double> rrow;  // row n with the loop closed through the input
};

// True when the closed loop p(1) + p(2) s + ... + p(n+1) s^n (p(n+1) not 0,
// every value finite) has a root lambda with a positive real part that
// backward Euler steps of h over the time base T cannot follow. Each step
// scales that mode by 1/(1 - h lambda): at most 1 in size once
// |1 - h lambda| >= 1, so the run would show a growing loop settling; and
// where it grows, it may still grow so much more slowly than e^(T Re lambda)
// that the curve is not the response's. Such a run loses more than a factor
// of two of the mode's growth. False also when the roots cannot be found.
// Changes nothing.
bool ImplicitStepHidesGrowth(std::vector<double> p, double h, double T) {
  // Roots at the origin do not grow; the leading coefficient stops the removal.
  std::size_t z = 1;
  while (z + 1 < p.size() && p[z] == 0.0) ++z;
  p.erase(p.begin() + 1, p.begin() + static_cast<std::ptrdiff_t>(z));
  if (p.size() < 3) return false;
  std::vector<double> re, im;
  poly::EigenHooks hooks;
  hooks.giveUp = poly::GiveUpPolicy::StopAtThirtyZeroed;
  if (poly::CompanionEigenvalues(p, re, im, hooks) != poly::EigenStatus::Ok) return false;
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    if (!(re[i] > 0.0)) continue;
    const double size = std::hypot(1.0 - h * re[i], h * im[i]);
    if (size >= 1.0) return true;
    // The growth lost over the run, as a logarithm: T Re lambda less the
    // (T / h) steps' log(1 / size).
    if ((T / h) * (h * re[i] + std::log(size)) > std::log(2.0)) return true;
  }
  return false;
}

// Forms the model of the s-plane closed loop at gain k. False when there is
// no trace to compute: no poles, four traces, a step or a time base that is
// not positive and finite, a gain or a coefficient that is not finite, or a
// closed loop without a leading coefficient. Changes nothing.
bool FormModel(SimulationModel& model) {
  const int order = Globals::n;
  if (order <= 0) return false;
  if (Globals::tracecounter >= 4) return false;
  const int zeros = Globals::m;
  const double K = Globals::k;
  const bool negative = Globals::inp(0, 3) == -1.0;
  const bool delayed = Globals::tau != 0.0;
  const double T = Globals::timebase;
  double h = Globals::timestep;
  // A step or a base that is not positive would never reach the end of the
  // axis (and the impulse divides by the step).
  if (!PositiveAndFinite(h) || !PositiveAndFinite(T)) return false;
  // A time base lengthened by the keys keeps the step of the first trace; the
  // run then takes the longer step that keeps it within the pass limit. The
  // samples carry their true times, so the drawing is unaffected. Such a step
  // can be long against the loop's fastest time constant, where the explicit
  // rule below would let the samples grow without bound: the longer run
  // steps implicitly instead (backward Euler), which stays bounded at any step.
  const bool implicit = T / h > kMaxSimulationPasses;
  if (implicit) h = T / kMaxSimulationPasses;

  const auto& numerator = Globals::olnum;
  const auto& denominator = Globals::olden;
  if (!std::isfinite(K) || !AllFinite(numerator, order + 1) || !AllFinite(denominator, order + 1)) return false;

  // The model in controllable canonical form: state matrix row n (the rows
  // above it only pass x(i + 1) on) and input gain b.
  std::vector<double> c(static_cast<std::size_t>(order) + 2, 0.0);
  if (!delayed) {
    // The closed loop P = D + K N (or D - K N), driven by u = 1 -/+ x(1); the
    // changed constant term and the x(1) of the input cancel.
    for (int i = 1; i <= order + 1; ++i) c[i] = denominator(i);
    if (negative) {
      for (int i = 1; i <= zeros + 1; ++i) c[i] = c[i] + K * numerator(i);
      c[1] = c[1] - 1.0;
    } else {
      c[1] = denominator(1) - K * numerator(1) + 1.0;
      for (int i = 2; i <= zeros + 1; ++i) c[i] = c[i] - K * numerator(i);
    }
  } else {
    // The plant N/D alone; the loop is closed through the delay line.
    for (int i = 1; i <= order + 1; ++i) c[i] = denominator(i);
  }
  // Without a leading coefficient the closed loop is not proper: there is no
  // trace to compute.
  if (c[order + 1] == 0.0) return false;
  for (int i = 1; i <= order + 1; ++i)
    if (!std::isfinite(c[i])) return false;
  std::vector<double> arow(static_cast<std::size_t>(order) + 1, 0.0);
  for (int i = 1; i <= order; ++i) arow[i] = -c[i] / c[order + 1];
  const double bn = 1.0 / c[order + 1];
  // For the implicit steps: row n of the state matrix with the loop closed
  // through the input (without delay the input is 1 -/+ x(1)).
  std::vector<double> rrow = arow;
  if (!delayed) rrow[1] = negative ? arow[1] - bn : arow[1] + bn;

  // The closed loop D + K N (or D - K N) of an implicit run without delay.
  bool hidesGrowth = false;
  if (implicit && !delayed) {
    std::vector<double> p(static_cast<std::size_t>(order) + 2, 0.0);
    for (int i = 1; i <= order + 1; ++i)
      p[i] = negative ? denominator(i) + K * numerator(i) : denominator(i) - K * numerator(i);
    bool finite = p[order + 1] != 0.0;
    for (int i = 1; i <= order + 1 && finite; ++i) finite = std::isfinite(p[i]);
    hidesGrowth = finite && ImplicitStepHidesGrowth(std::move(p), h, T);
  }

  model.order = order;
  model.K = K;
  model.negative = negative;
  model.delayed = delayed;
  model.delay = Globals::tau;
  model.T = T;
  model.h = h;
  model.implicit = implicit;
  model.hidesGrowth = hidesGrowth;
  model.arow = std::move(arow);
  model.bn = bn;
  model.rrow = std::move(rrow);
  return true;
}

// The states of a run, carried from one pass to the next.
struct SimulationState {
  explicit SimulationState(int order)
      : x(static_cast<std::size_t>(order) + 1, 0.0),
        xnew(static_cast<std::size_t>(order) + 2, 0.0),
        f(static_cast<std::size_t>(order) + 1, 0.0),
        fprev(static_cast<std::size_t>(order) + 1, 0.0),
        alpha(static_cast<std::size_t>(order) + 1, 0.0),
        beta(static_cast<std::size_t>(order) + 1, 0.0) {}
  std::vector<double> x;
  std::vector<double> xnew;  // xnew(n + 1) holds f(n), the derivative of x(n)
  std::vector<double> f;
  std::vector<double> fprev;
  // The coefficients that express each new state of an implicit step
  // through the new x(n).
  std::vector<double> alpha;
  std::vector<double> beta;
  // The delay line, newest value first; it starts with one 0.
  std::deque<double> line{0.0};
};

// The loop's input for this pass: 1 -/+ x(1) without delay; with delay the
// delay line's oldest value (0 until the delay has passed), after this
// pass's loop error times K has been put into the line.
double LoopInput(const SimulationModel& model, SimulationState& s) {
  const int order = model.order;
  const double K = model.K;
  if (!model.delayed) return model.negative ? 1.0 - s.xnew[1] : 1.0 + s.xnew[1];
  const auto& numerator = Globals::olnum;
  double yfb = 0.0;
  for (int i = 1; i <= order; ++i) yfb = yfb + numerator(i) * s.xnew[i];
  yfb = yfb + numerator(order + 1) * s.f[order];
  s.line.push_front(model.negative ? K * (1.0 - yfb) : K * (1.0 + yfb));
  if (Globals::time < model.delay) return 0.0;
  const double u = s.line.back();
  s.line.pop_back();
  return u;
}

// One explicit pass: f = A x + b u, then xnew = x + h (w f + (1 - w) fprev).
void ExplicitPass(const SimulationModel& model, double bu, double w, SimulationState& s) {
  const int order = model.order;
  const double h = model.h;
  // A x: the rows above n have a single 1 beside the diagonal.
  for (int i = 1; i < order; ++i) s.f[i] = s.x[i + 1];
  double ax = 0.0;
  for (int j = 1; j <= order; ++j) ax = ax + model.arow[j] * s.x[j];
  s.f[order] = ax + bu;
  for (int i = 1; i <= order; ++i) s.xnew[i] = s.x[i] + h * (w * s.f[i] + (1.0 - w) * s.fprev[i]);
}

// One implicit pass (backward Euler): xnew = x + h (A xnew + b u), and f at
// the new states. The rows above n give xnew(i) = x(i) + h xnew(i + 1), so
// xnew(i) = alpha(i) + beta(i) xnew(n); row n then fixes xnew(n). Without
// delay the input's state term is in rrow.
void ImplicitPass(const SimulationModel& model, double bu, SimulationState& s) {
  const int order = model.order;
  const double h = model.h;
  const std::vector<double>& rrow = model.rrow;
  const double force = model.delayed ? bu : model.bn;
  s.alpha[order] = 0.0;
  s.beta[order] = 1.0;
  for (int i = order - 1; i >= 1; --i) {
    s.alpha[i] = s.x[i] + h * s.alpha[i + 1];
    s.beta[i] = h * s.beta[i + 1];
  }
  double top = s.x[order] + h * force;
  double bottom = 1.0;
  for (int j = 1; j <= order; ++j) {
    top = top + h * rrow[j] * s.alpha[j];
    bottom = bottom - h * rrow[j] * s.beta[j];
  }
  const double xn = top / bottom;
  for (int i = 1; i <= order; ++i) s.xnew[i] = s.alpha[i] + s.beta[i] * xn;
  for (int i = 1; i < order; ++i) s.f[i] = s.xnew[i + 1];
  double fn = force;
  for (int j = 1; j <= order; ++j) fn = fn + rrow[j] * s.xnew[j];
  s.f[order] = fn;
}

// The loop's output at the new states, each term scaled by g. A term whose
// coefficient is 0 adds nothing, even from a state that has overflowed: at
// K = 0 nothing passes the loop, however its states grow.
double Output(const SimulationModel& model, double g, const SimulationState& s) {
  const auto& numerator = Globals::olnum;
  double y = 0.0;
  for (int i = 1; i <= model.order + 1; ++i) {
    const double coefficient = g * numerator(i);
    if (coefficient != 0.0) y = y + coefficient * s.xnew[i];
  }
  return y;
}

// Runs the simulation of a formed model into slot tracecounter + 1. The
// method and the shared values it writes are those of TRANSIENT06_SCOMPTRACES.
void Simulate(const SimulationModel& model) {
  const int order = model.order;
  const double T = model.T;
  const double h = model.h;

  const int t = Globals::tracecounter + 1;
  TraceSlot slot = Slot(t);
  slot.stepMag.Redim(0);
  slot.impPhs.Redim(0);
  slot.time.Redim(0);

  PlotWindowLink& link = Link();
  if (link.progressShow) link.progressShow(Globals::plotL, Globals::boundaryB - 14, Globals::plotwidth + 1);

  Globals::tracecounter = t;
  Globals::tracegain(t) = model.K;
  Globals::time = 0.0;

  SimulationState s(order);
  const double w = model.delayed ? 1.8 : 1.5;
  const double g = model.delayed ? 1.0 : model.K;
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
    const double bu = model.bn * LoopInput(model, s);
    if (!model.implicit) ExplicitPass(model, bu, w, s);
    else ImplicitPass(model, bu, s);
    s.xnew[order + 1] = s.f[order];
    // A run that cannot follow a growing mode computes no sample: each is
    // stored as not a number at its time, never as the value the step gives.
    const double y = model.hidesGrowth ? std::numeric_limits<double>::quiet_NaN() : Output(model, g, s);
    const double v = (y - yprev) / h;
    if (p >= 2) {
      slot.stepMag.Append(y);
      slot.impPhs.Append(v);
    }
    slot.time.Append(Globals::time);
    for (int i = 1; i <= order; ++i) {
      s.x[i] = s.xnew[i];
      s.fprev[i] = s.f[i];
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

}  // namespace

void TRANSIENT06_SCOMPTRACES() {
  plat::LongWork work;
  SimulationModel model;
  if (!FormModel(model)) return;
  Simulate(model);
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
  const int poles = Globals::n < 0 ? 0 : Globals::n;
  const int zeros = Globals::m < 0 ? 0 : Globals::m;
  auto& numerator = Globals::olnum;
  auto& denominator = Globals::olden;
  // A denominator without a leading coefficient, a coefficient or gain that
  // is not finite, or an axis that is not positive gives no trace.
  if (denominator(poles + 1) == 0.0 || !std::isfinite(Globals::k) || !AllFinite(numerator, zeros + 1) ||
      !AllFinite(denominator, poles + 1))
    return;
  if (!PositiveAndFinite(Globals::timestep) || !PositiveAndFinite(Globals::timebase)) return;

  Globals::tracecounter = Globals::tracecounter + 1;
  const int slotNo = Globals::tracecounter;
  Globals::tracegain(slotNo) = Globals::k;
  TraceSlot slot = Slot(slotNo);
  const int S = plat::ToInt32(Globals::timebase / Globals::timestep) + 2;

  // Impulse response: k N(z) z^(n - m) over the closed-loop denominator.
  {
    const int L = poles + 1;
    std::vector<double> d(static_cast<std::size_t>(L) + 1, 0.0);
    std::vector<double> r(static_cast<std::size_t>(L) + 1, 0.0);
    for (int j = 1; j <= poles + 1; ++j) d[j] = denominator(poles + 2 - j);
    for (int j = 1; j <= zeros + 1; ++j) r[j] = numerator(zeros + 2 - j);
    StoreQuotients(slot.impPhs, Divide(r, d, L, S), S, poles - zeros);
  }

  // Step polynomials z k N(z) and (z - 1) den(z), formed in a buffer wide
  // enough for degree 21 and written back only where the shared arrays hold
  // them (nothing reads them afterwards).
  std::vector<double> snum(23, 0.0);
  std::vector<double> sden(23, 0.0);
  snum[1] = 0.0;
  for (int j = 2; j <= zeros + 2; ++j) snum[j] = numerator(j - 1);
  sden[1] = -denominator(1);
  for (int j = 2; j <= poles + 1; ++j) sden[j] = denominator(j - 1) - denominator(j);
  sden[poles + 2] = denominator(poles + 1);
  if (zeros + 2 <= numerator.Ubound())
    for (int j = 1; j <= zeros + 2; ++j) numerator(j) = snum[j];
  if (poles + 2 <= denominator.Ubound())
    for (int j = 1; j <= poles + 2; ++j) denominator(j) = sden[j];

  // Step response: the same division with the step polynomials.
  {
    const int L = poles + 2;
    std::vector<double> d(static_cast<std::size_t>(L) + 1, 0.0);
    std::vector<double> r(static_cast<std::size_t>(L) + 1, 0.0);
    for (int j = 1; j <= poles + 2; ++j) d[j] = sden[poles + 3 - j];
    for (int j = 1; j <= zeros + 2; ++j) r[j] = snum[zeros + 3 - j];
    StoreQuotients(slot.stepMag, Divide(r, d, L, S), S, poles - zeros);
  }
  // A quit or a close that came during the division: the trace is not added.
  if (plat::QuitOrCloseWaiting()) Globals::tracecounter = slotNo - 1;
}

}  // namespace w2
