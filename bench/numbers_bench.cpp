// Numerant integers through the host: decimal text of 100,000 digits both
// ways, gcd of two 10,000-digit numbers, Pow(3, 100000.0), and ConvBase of
// texts of 100,000 characters.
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

// 100,000 characters: 0: decimal integer to base 16; 1: the same digits in
// base 16 to decimal; 2: a decimal fraction ".ddd..." to base 2 with 100,000
// places; 3: 50,000 digits each side of the point, base 10 to base 60 with
// 50,000 places; 4: ".1" from base 3 to base 65536 with 100,000 places, the
// most a call may ask for; 5: a decimal fraction of 100,000 digits to base
// 65535 with 100,000 places.
void BM_ConvBase100k(benchmark::State& state) {
  plat::PluginHost& host = numbersHost();
  const plat::HostSlot conv =
      host.bind("ConvBase(inStr As String, baseTo As Integer, baseFrom As Integer, numPlaces As Integer) As String");
  const std::string d = digits(100000, 3);
  struct Case {
    std::string text;
    int to, from, places;
  };
  const Case cases[] = {{d, 16, 10, 0},
                        {d, 10, 16, 0},
                        {"." + d.substr(1), 2, 10, 100000},
                        {d.substr(0, 50000) + "." + d.substr(50000), 60, 10, 50000},
                        {".1", 65536, 3, 100000},
                        {"." + d, 65535, 10, 100000}};
  const Case& c = cases[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(conv.callString(c.text, c.to, c.from, c.places));
  plat::PluginHost::destroyGlobal();
}
BENCHMARK(BM_ConvBase100k)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
