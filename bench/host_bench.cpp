// The cost of the host's call path: x = x*a + b at 200 bits through the bound
// ExtFloat slots against the same loop in NTL itself with results made once,
// one host call that does no arithmetic, and one that compares two objects.
#include "platform/PluginHost.h"

#include <NTL/RR.h>
#include <benchmark/benchmark.h>

namespace {

plat::PluginHost& hostWithNumerant() {
  plat::PluginHost& host = plat::PluginHost::global();
  if (!host.bind("BitPrecision() As Integer")) host.loadFromAppDir("libnumerant.so");
  return host;
}

// a = 1/sqrt(2) and b = 1/pi, both to 200 bits: x settles on b/(1 - a), whose
// 200-bit mantissa is full, so every step multiplies and adds full mantissas.
constexpr const char* kA =
    "0.70710678118654752440084436210484903928483593768847403658833986899536623923105";
constexpr const char* kB =
    "0.31830988618379067153776752674502872406891929148091289749533468811779359526845";
constexpr const char* kX = "0.33333333333333333333333333333333333333333333333333333333333333333333333333333";

void BM_HostMulAddSlots(benchmark::State& state) {
  plat::PluginHost& host = hostWithNumerant();
  host.bind("SetBitPrecision(bitPrecision As Integer)").call(200);
  const plat::HostSlot make = host.bind("ExtFloat.Constructor(inputString As String)");
  const plat::HostSlot mul = host.bind("ExtFloat.Operator_Multiply(x As ExtFloat) As ExtFloat");
  const plat::HostSlot add = host.bind("ExtFloat.Operator_Add(x As ExtFloat) As ExtFloat");
  {
    plat::HostRef x = make.construct(kX);
    const plat::HostRef a = make.construct(kA);
    const plat::HostRef b = make.construct(kB);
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
  NTL::conv(x, kX);
  NTL::conv(a, kA);
  NTL::conv(b, kB);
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

// Two objects in, an Integer out: the cost of checking and passing objects.
void BM_HostCallCompare(benchmark::State& state) {
  plat::PluginHost& host = hostWithNumerant();
  host.bind("SetBitPrecision(bitPrecision As Integer)").call(200);
  const plat::HostSlot make = host.bind("ExtFloat.Constructor(inputString As String)");
  const plat::HostSlot compare = host.bind("ExtFloat.Operator_Compare(x As ExtFloat) As Integer");
  {
    const plat::HostRef a = make.construct(kA);
    const plat::HostRef b = make.construct(kB);
    for (auto _ : state) benchmark::DoNotOptimize(compare.callInteger(a, b));
  }
  plat::PluginHost::destroyGlobal();
}
BENCHMARK(BM_HostCallCompare);

}  // namespace
