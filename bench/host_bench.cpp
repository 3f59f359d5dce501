// The cost of the host's call path: x = x*a + b at 200 bits through the bound
// ExtFloat slots against the same loop in NTL itself with results made once,
// and one host call that does no arithmetic.
#include "platform/PluginHost.h"

#include <NTL/RR.h>
#include <benchmark/benchmark.h>

namespace {

plat::PluginHost& hostWithNumerant() {
  plat::PluginHost& host = plat::PluginHost::global();
  if (!host.bind("BitPrecision() As Integer")) host.loadFromAppDir("libnumerant.so");
  return host;
}

// a = 0.5 and b = 1 keep x near 2 however long the loop runs.
void BM_HostMulAddSlots(benchmark::State& state) {
  plat::PluginHost& host = hostWithNumerant();
  host.bind("SetBitPrecision(bitPrecision As Integer)").call(200);
  const plat::HostSlot make = host.bind("ExtFloat.Constructor(x As Double)");
  const plat::HostSlot mul = host.bind("ExtFloat.Operator_Multiply(x As ExtFloat) As ExtFloat");
  const plat::HostSlot add = host.bind("ExtFloat.Operator_Add(x As ExtFloat) As ExtFloat");
  {
    plat::HostRef x = make.construct(1.0 / 3.0);
    const plat::HostRef a = make.construct(0.5);
    const plat::HostRef b = make.construct(1.0);
    for (auto _ : state) {
      x = mul.callObject(x, a);
      x = add.callObject(x, b);
    }
    benchmark::DoNotOptimize(x.get());
  }
  plat::PluginHost::destroyGlobal();
}
BENCHMARK(BM_HostMulAddSlots);

void BM_HostMulAddRawNTL(benchmark::State& state) {
  NTL::RR::SetPrecision(200);
  NTL::RR x, a, b, t;
  NTL::conv(x, 1.0 / 3.0);
  NTL::conv(a, 0.5);
  NTL::conv(b, 1.0);
  for (auto _ : state) {
    NTL::mul(t, x, a);
    NTL::add(x, t, b);
  }
  benchmark::DoNotOptimize(&x);
}
BENCHMARK(BM_HostMulAddRawNTL);

void BM_HostCallNoArithmetic(benchmark::State& state) {
  plat::PluginHost& host = hostWithNumerant();
  const plat::HostSlot bits = host.bind("BitPrecision() As Integer");
  for (auto _ : state) benchmark::DoNotOptimize(bits.callInteger());
  plat::PluginHost::destroyGlobal();
}
BENCHMARK(BM_HostCallNoArithmetic);

}  // namespace
