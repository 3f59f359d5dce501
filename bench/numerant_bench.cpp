// Numerant through the host: binding every registered declaration text, and
// ExtComplex arithmetic at 200 bits through bound slots.
#include "platform/PluginHost.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

plat::PluginHost& loadedHost() {
  plat::PluginHost& host = plat::PluginHost::global();
  // Binding a known text tests whether the library is already in the host; it is loaded from the
  // application directory only when that bind fails, as it will after a previous benchmark's
  // destroyGlobal.
  if (!host.bind("BitPrecision() As Integer")) host.loadFromAppDir("libnumerant.so");
  return host;
}

void BM_NumerantBindAll(benchmark::State& state) {
  plat::PluginHost& host = loadedHost();
  // The list of texts is taken once, so each round times only the binds, one per registered
  // declaration.
  const std::vector<std::string> texts = host.declarations();
  for (auto _ : state) {
    for (const std::string& t : texts) benchmark::DoNotOptimize(host.bind(t));
  }
  state.counters["texts"] = static_cast<double>(texts.size());
  plat::PluginHost::destroyGlobal();
}
BENCHMARK(BM_NumerantBindAll);

// op: 0 multiply, 1 divide, 2 add, 3 the host's own cost (a call that does no arithmetic).
void BM_ComplexOp(benchmark::State& state) {
  plat::PluginHost& host = loadedHost();
  // The precision is set before the operands are constructed, so both are made at 200 bits.
  host.bind("SetBitPrecision(bitPrecision As Integer)").call(200);
  const plat::HostSlot make = host.bind("ExtComplex.Constructor(xRe As Double, xIm As Double)");
  const char* texts[] = {"ExtComplex.Operator_Multiply(x As ExtComplex) As ExtComplex",
                         "ExtComplex.Operator_Divide(x As ExtComplex) As ExtComplex",
                         "ExtComplex.Operator_Add(x As ExtComplex) As ExtComplex",
                         "ExtComplex.Operator_Compare(x As ExtComplex) As Integer"};
  // The argument indexes texts directly, so only 0 to 3 are valid; 3 is the Compare slot, whose
  // Integer result makes it the host-cost case.
  const plat::HostSlot op = host.bind(texts[state.range(0)]);
  {
    plat::HostRef a = make.construct(1.234567, -2.5);
    plat::HostRef b = make.construct(0.1, 3.75);
    for (auto _ : state) benchmark::DoNotOptimize(op.invoke({a, b}));
  }
  // The inner block has already released a and b, so no object outlives the host it came from.
  plat::PluginHost::destroyGlobal();
}
BENCHMARK(BM_ComplexOp)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

}  // namespace
