// Numerant integers through the host: decimal text of 100,000 digits both
// ways, gcd of two 10,000-digit numbers, and Pow(3, 100000.0).
#include "platform/PluginHost.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

plat::PluginHost& numbersHost() {
  plat::PluginHost& host = plat::PluginHost::global();
  if (!host.bind("BitPrecision() As Integer")) host.loadFromAppDir("libnumerant.so");
  return host;
}

std::string digits(std::size_t n, unsigned seed) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    s.push_back(static_cast<char>('0' + (seed >> 16) % 10));
  }
  s[0] = '9';
  return s;
}

// 0: text to integer, 1: integer to text.
void BM_IntegerText100k(benchmark::State& state) {
  plat::PluginHost& host = numbersHost();
  const plat::HostSlot make = host.bind("ExtInteger.Constructor(inputString As String)");
  const plat::HostSlot text = host.bind("ExtStr(x As ExtInteger) As String");
  const std::string d = digits(100000, 7);
  {
    plat::HostRef z = make.construct(d);
    for (auto _ : state) {
      if (state.range(0) == 0)
        benchmark::DoNotOptimize(make.construct(d));
      else
        benchmark::DoNotOptimize(text.callString(z));
    }
  }
  plat::PluginHost::destroyGlobal();
}
BENCHMARK(BM_IntegerText100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Gcd10k(benchmark::State& state) {
  plat::PluginHost& host = numbersHost();
  const plat::HostSlot make = host.bind("ExtInteger.Constructor(inputString As String)");
  const plat::HostSlot gcd = host.bind("gcd(x As ExtInteger, y As ExtInteger) As ExtInteger");
  {
    plat::HostRef a = make.construct(digits(10000, 1)), b = make.construct(digits(10000, 2));
    for (auto _ : state) benchmark::DoNotOptimize(gcd.callObject(a, b));
  }
  plat::PluginHost::destroyGlobal();
}
BENCHMARK(BM_Gcd10k)->Unit(benchmark::kMillisecond);

void BM_IntegerPow3(benchmark::State& state) {
  plat::PluginHost& host = numbersHost();
  const plat::HostSlot make = host.bind("ExtInteger.Constructor(inputString As String)");
  const plat::HostSlot pow = host.bind("Pow(x As ExtInteger, y As Double) As ExtInteger");
  {
    plat::HostRef three = make.construct("3");
    for (auto _ : state) benchmark::DoNotOptimize(pow.callObject(three, 100000.0));
  }
  plat::PluginHost::destroyGlobal();
}
BENCHMARK(BM_IntegerPow3)->Unit(benchmark::kMillisecond);

}  // namespace
