// Recomputing every stored trace of a response plot after its axis has
// changed. The traces are recomputed in their slots one by one; a request to
// stop (the user's cancel, a quit, a window closing) ends the whole recompute,
// not only the trace under way, and puts back every register it had changed,
// so a stopped rescale leaves the plot as it was and no trace half-added.
#include <array>

#include "app/Globals.h"
#include "platform/EventPump.h"
#include "response/Response.h"
#include "response/Traces.h"

namespace w2 {

namespace {

bool SPlane() { return Globals::inp(0, 2) == 1.0; }

// The registers the computing steps write while traces are recomputed.
class TraceRegisters {
 public:
  TraceRegisters()
      : count_(Globals::tracecounter),
        gains_(Globals::tracegain),
        k_(Globals::k),
        time_(Globals::time),
        angle_(Globals::angle),
        num_(Globals::num),
        den_(Globals::den),
        olnum_(Globals::olnum),
        olden_(Globals::olden) {
    for (int t = 1; t <= 4; ++t) {
      const TraceSlot s = Slot(t);
      slots_[t - 1] = {s.stepMag, s.impPhs, s.time};
    }
  }

  void Restore() const {
    Globals::tracecounter = count_;
    Globals::tracegain = gains_;
    Globals::k = k_;
    Globals::time = time_;
    Globals::angle = angle_;
    Globals::num = num_;
    Globals::den = den_;
    Globals::olnum = olnum_;
    Globals::olden = olden_;
    for (int t = 1; t <= 4; ++t) {
      TraceSlot s = Slot(t);
      s.stepMag = slots_[t - 1].stepMag;
      s.impPhs = slots_[t - 1].impPhs;
      s.time = slots_[t - 1].time;
    }
  }

 private:
  struct Arrays {
    BoundedArray<double> stepMag, impPhs, time;
  };
  std::int32_t count_;
  BoundedArray<double> gains_;
  double k_, time_, angle_, num_, den_;
  BoundedArray<double> olnum_, olden_;
  std::array<Arrays, 4> slots_;
};

// Recomputes slots 1..tracecounter with `compute`, which adds the trace of
// gain k in slot tracecounter + 1. False, with everything put back, when a
// stop was asked for.
template <class Compute>
bool Recompute(Compute compute) {
  plat::LongWork work;
  const TraceRegisters before;
  const int count = Globals::tracecounter;
  Globals::tracecounter = 0;
  for (int i = 1; i <= count; ++i) {
    Globals::k = Globals::tracegain(i);
    compute();
    // The stop is looked at after each trace as well: a trace step that does
    // not poll it by itself still ends the recompute once it returns.
    if (plat::StopRequested()) {
      before.Restore();
      return false;
    }
  }
  return true;
}

}  // namespace

bool RecomputeTransientTraces() {
  if (SPlane()) return Recompute([] { TRANSIENT06_SCOMPTRACES(); });
  return Recompute([] {
    TRANSIENT08_ZCOMPCLTF();
    TRANSIENT10_ZCOMPTRACES();
  });
}

bool RecomputeFrequencyTraces() {
  if (SPlane()) return Recompute([] { FREQUENCY03_SCOMPTRACES(); });
  return Recompute([] { FREQUENCY04_ZCOMPTRACES(); });
}

}  // namespace w2
