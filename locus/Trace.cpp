// The branch loop and the step loop: every branch traced from its start,
// step by step with Newton correction, rejection and retry, step-size
// control, break points and its end at a zero or at the frame. Written once
// for the on-screen plot and the off-screen re-trace: only the drawing
// targets and the register that receives the segment gains differ.
#include <cmath>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/GainFlags.h"
#include "locus/Internal.h"
#include "platform/EventPump.h"
#include "platform/VectorState.h"

namespace w2 {

namespace {

int gLastRunMaxPasses = 0;

// Newest-first history of points; only entries 1..3 are read.
struct History {
  double re[4] = {0, 0, 0, 0};
  double im[4] = {0, 0, 0, 0};
  void Insert(double r, double i) {
    for (int k = 3; k >= 2; --k) {
      re[k] = re[k - 1];
      im[k] = im[k - 1];
    }
    re[1] = r;
    im[1] = i;
  }
  bool Repeats(double tol) const {
    return std::fabs(re[1] - re[3]) < tol && std::fabs(im[1] - im[3]) < tol;
  }
};

struct Run {
  History trial;   // trial points that passed the window test, across branches
  History breaks;  // break points of the branch
  bool onScreen = true;
};

int FirstRowWithState(double state) {
  for (int i = 1; i <= 10; ++i)
    if (Globals::breaklist(i, 1) == state) return i;
  return 0;
}

enum class BranchEnd { Ended, Cancelled };

BranchEnd TraceBranch(Run& run, bool delayFlag) {
  using namespace Globals;
  const double pie = Globals::pie;
  int rejections = 0;
  int good = 0;
  for (int i = 1; i <= 3; ++i) {
    run.breaks.re[i] = 1e20;
    run.breaks.im[i] = 1e20;
  }

  for (int passes = 1;; ++passes) {
    if (passes > gLastRunMaxPasses) gLastRunMaxPasses = passes;
    // A branch that never ends by itself is given up after a fixed number of
    // passes, without a closing segment; the run goes on as after any end.
    if (passes > kMaxPassesPerBranch) return BranchEnd::Ended;

    plat::Yield();
    if (plat::StopRequested()) return BranchEnd::Cancelled;

    NEWTRAPH();
    // The last Newton pass evaluated the locus function at (sigma, omega):
    // the direction there follows from it without a second pass.
    detail::SlopeOfLocusFunction();
    angle = psi - psi0;
    REDUCE();
    const double turn = angle;

    bool rejected = false;
    if (m > 0 || n > 0) {
      rejected = std::fabs(turn) > pie / 12 || std::fabs(phi) > 0.9 * pie || std::isnan(turn) ||
                 !std::isfinite(phi) || !std::isfinite(sigma) || !std::isfinite(omega);
    }

    if (rejected) {
      rejections = rejections + 1;
      if (rejections < 5) {
        delta = delta / 4;
        psi = psi0;
        good = 0;
        continue;
      }
      // Fifth rejection: the end tests.
      if (m > 0) {
        const detail::Rows zeros = detail::ZeroRows();
        double d[21];
        double dmin = 1e20;
        for (int i = 1; i <= zeros.count; ++i) {
          real = sigma0 - zeros.re(i);
          imag = omega0 - zeros.im(i);
          d[i] = std::sqrt(real * real + imag * imag);
          dmin = std::min(dmin, d[i]);
        }
        if (!(delta < dmin)) {
          int zi = m;
          for (int i = 1; i <= m; ++i) {
            if (dmin - d[i] == 0.0) {
              zi = i;
              break;
            }
          }
          termzeroindex = zi;
          num = zeros.im(zi) - omega0;
          den = zeros.re(zi) - sigma0;
          ARCTAN();
          angle = psi0 - angle;
          REDUCE();
          if (std::fabs(angle) < pie / 180) {
            TERMINATE();
            return BranchEnd::Ended;
          }
        }
      }
      if (!delayFlag) {
        BREAKSEARCH();
        run.breaks.Insert(sigmabreak, omegabreak);
        if (run.breaks.Repeats(1e-3 * deltanom)) return BranchEnd::Ended;
        DRAW();
        BREAKINANGLE();
        BREAKOUTANGLE();
        MISSEDBREAKLIST();
        sigma0 = sigmabreak;
        omega0 = omegabreak;
      }
      rejections = 0;
      good = 0;
    }

    // A new point that is no number ends the branch like leaving the plane.
    if (!std::isfinite(sigma) || !std::isfinite(omega)) return BranchEnd::Ended;
    if (sigma < xi || sigma > xa || omega < yi || omega > ya) {
      DRAWENDS();
      return BranchEnd::Ended;
    }

    run.trial.Insert(sigma, omega);
    if (run.trial.Repeats(1e-6 * deltanom)) {
      delta = delta * 2.0 / 3.0;
      good = 0;
    }

    good = good + 1;
    if (good > 4 && delta < deltanom) {
      delta = 16 * delta;
      if (delta > deltanom) delta = deltanom;
      rejections = 0;
      good = 0;
    }

    DRAW();

    if (gainflag_selected) {
      if (run.onScreen) {
        k0 = GAIN(sigma0, omega0);
        k1 = GAIN(sigma, omega);
      } else {
        k0 = kkk = GainAt(sigma0, omega0);
        k1 = kkk = GainAt(sigma, omega);
      }
      const double kd = std::fabs(kdef);
      if (!(kd < k0) && !(k1 < kd)) GAINFLAG();
    }

    sigma0prev = sigma0;
    omega0prev = omega0;
    sigma0 = sigma;
    omega0 = omega;
    psi0 = psi;
    delayFlag = false;
  }
}

}  // namespace

int LastRunMaxPasses() { return gLastRunMaxPasses; }

bool TraceAllBranches(bool onScreen) {
  using namespace Globals;
  plat::ClearUpperVectorState();  // the step loop's libm calls at full speed
  OffScreenScope targets(onScreen);
  Run run;
  run.onScreen = onScreen;
  gLastRunMaxPasses = 0;
  bool completed = true;

  for (;;) {
    startcounter = startcounter + 1;
    const int c = startcounter;
    const bool delayFlag = detail::HasDelayTerm();
    if (c <= n) {
      STARTPOINT_POLE();
      STARTANGLE_POLE();
    } else if (c <= n + numcrossings) {
      STARTPOINT_BOUNDARY();
      STARTANGLE_BOUNDARY();
    } else if (c <= n + numcrossings + missedbreakcounter) {
      const int row = FirstRowWithState(kBreakPending);
      if (row == 0) break;
      STARTPOINT_BREAK();
      STARTANGLE_BREAK();
      // The row's other branch is now under way: neither pending (taken
      // again or cancelled) nor free (reused); the counter keeps counting it.
      breaklist(row, 1) = kBreakStarted;
    } else {
      break;
    }
    psi0 = psi;
    VECTOR();
    // Until the first accepted step the arrival direction is the start direction.
    sigma0prev = sigma0 - deltanom * std::cos(psi0);
    omega0prev = omega0 - deltanom * std::sin(psi0);

    if (TraceBranch(run, delayFlag) == BranchEnd::Cancelled) {
      completed = false;
      break;
    }
  }
  return completed;
}

}  // namespace w2
