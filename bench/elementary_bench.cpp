// Numerant's complex functions at 200 bits as the Polynomial window calls
// them in its inner loop (square root as a power 0.5, exponential, square),
// and the exponential of a large real part.
#include "platform/PluginHost.h"

#include <benchmark/benchmark.h>

namespace {

plat::PluginHost& loadedHost() {
  plat::PluginHost& host = plat::PluginHost::global();
  if (!host.bind("BitPrecision() As Integer")) host.loadFromAppDir("libnumerant.so");
  return host;
}

// op: 0 Pow(x, 0.5), 1 Exp, 2 Sqr, 3 Exp(100 + 0i).
void BM_ComplexFunction(benchmark::State& state) {
  plat::PluginHost& host = loadedHost();
  host.bind("SetBitPrecision(bitPrecision As Integer)").call(200);
  const plat::HostSlot make = host.bind("ExtComplex.Constructor(xRe As Double, xIm As Double)");
  const plat::HostSlot pow = host.bind("Pow(x As ExtComplex, y As Double) as ExtComplex");
  const plat::HostSlot exp = host.bind("Exp(x As ExtComplex) as ExtComplex");
  const plat::HostSlot sqr = host.bind("Sqr(x As ExtComplex) as ExtComplex");
  {
    const plat::HostRef z = state.range(0) == 3 ? make.construct(100.0, 0.0) : make.construct(-1.234567, 0.75);
    for (auto _ : state) {
      switch (state.range(0)) {
        case 0:
          benchmark::DoNotOptimize(pow.invoke({z, 0.5}));
          break;
        case 1:
        case 3:
          benchmark::DoNotOptimize(exp.invoke({z}));
          break;
        default:
          benchmark::DoNotOptimize(sqr.invoke({z}));
          break;
      }
    }
  }
  plat::PluginHost::destroyGlobal();
}
BENCHMARK(BM_ComplexFunction)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

}  // namespace
