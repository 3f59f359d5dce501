// Chains of Numerant calls through the host, drawn from the fuzzer's bytes.
//
// Each input is a chain of up to 12 calls. A call is a declaration (any of the
// library's registered texts, class members and constructors included) and
// its arguments, each drawn from a hostile pool for its type: zero, infinite
// and NaN Doubles, the 32-bit extremes, the library's own limits, huge
// exponents in texts ("1e4294967297"), empty and garbage texts, nil, and
// objects of any class (results of earlier calls of the chain, so a wrong
// class is offered as often as the right one).
//
// A finding is: the process ending (NTL's or GMP's error path, a sanitizer
// report), an exception that is not the library's or the host's refusal, a
// call that takes more than 5 seconds of processor time (so a busy machine
// does not make one) or asks for more than about 1 GB (run
// with -malloc_limit_mb=1024), a precision setting that a call changes without
// setting it back, and an object still alive once the chain has dropped all
// its references.
//
// The precision setters are called with the pool's values up to the maximum,
// and the chain then goes on at 4096 bits and 1000 digits at most: every
// function at 2^28 bits is as slow as that precision asks, which is no fault.
//
// Integers are bounded the same way. The library takes integers of up to 2^28
// bits (32 MB), and at that size one call is seconds of honest work: the
// square root of an ExtInteger about 5 s, a quotient about as long, a power of
// an ExtFraction two powers of that size, about 6 s. So the chain keeps no
// ExtInteger or ExtFraction with an integer of more than 2^24 bits (a result,
// or an argument a call wrote into, is dropped from the pool), and a power of
// an ExtInteger or ExtFraction whose result would have more than 2^24 bits and
// that the library would compute rather than refuse is not called. Refusals
// stay in reach: an exponent whose result is over the library's limit is
// still called.
//
// NUMERANT_FUZZ_TRACE=1 in the environment prints every call of a chain.
#include <fuzzer/FuzzedDataProvider.h>

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <ctime>
#include <vector>

#include "platform/PluginHost.h"

namespace {

using plat::HostArg;
using plat::HostKind;
using plat::HostRef;
using plat::HostSlot;

constexpr double kCallSeconds = 5.0;
constexpr int kMaxCalls = 12;
constexpr std::size_t kMaxPool = 32;
constexpr int kChainBits = 4096;
constexpr int kChainDigits = 1000;
constexpr double kChainIntegerBits = 16777216.0;  // 2^24
constexpr double kLibraryIntegerBits = 268435456.0;  // 2^28, the library's limit

struct Entry {
  HostSlot slot;
  bool constructor = false;
  bool member = false;
  bool setsPrecision = false;
};

plat::PluginHost* g_host = nullptr;
std::vector<Entry> g_entries;
HostSlot g_setBits, g_setDigits, g_bits, g_digits, g_reseed;
HostSlot g_num, g_den, g_abs, g_lg2, g_toDouble;  // what the integer bound measures with
bool g_trace = false;

const std::int32_t kIntegers[] = {
    0, 1, -1, 2, 3, 7, 10, 16, 36, 53, 64, 200, 1000, 4096, 65536, 65537, 100000, 100001,
    80807124, 80807125, 134217728, 268435455, 268435456, -268435456, 1073741823, 1073741824,
    std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), -1466256875,
};
const double kDoubles[] = {
    0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 2.5, -2.5, 3.0, 0.1, 1e-300, 5e-324, 2.2250738585072014e-308,
    1e100, -1e100, 1e300, 1.797e308, std::numeric_limits<double>::max(),
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(), 2147483647.5, -2147483648.0, 4294967297.0,
    268435456.0, 134217728.0, 1e-100, 0.75,
};
const char* const kTexts[] = {
    "", "0", "1", "-1", "2", "3.5", "0.1", "1e4294967297", "1e-4294967297", "1e268435456", "-1e100",
    "1e99999999", "abc", "12abc", "- 1", "+", "-", ".", "1/3", "-6/8", "1 2/3", "1/0", "12/", "<65535>",
    "<65536>", "<-1>", "FF", "zz", "1.2.3", "\t5", " -007xyz", "1e", "1e+", "0x10", "inf", "nan",
};

std::string PoolText(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
      return in.ConsumeRandomLengthString(64);
    case 1:
      return "0." + std::string(70, '9');
    case 2:
      return std::string(in.ConsumeIntegralInRange<int>(1, 400), '9');
    case 3:
      return "1e" + std::to_string(in.ConsumeIntegral<std::int64_t>());
    default:
      return in.PickValueInArray(kTexts);
  }
}

std::int32_t PoolInteger(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.PickValueInArray(kIntegers) : in.ConsumeIntegral<std::int32_t>();
}

double PoolDouble(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.PickValueInArray(kDoubles) : in.ConsumeFloatingPoint<double>();
}

// An object for a parameter of class `cls`: nil, any object of the chain, or
// one of that class when the chain has one.
HostRef PoolObject(FuzzedDataProvider& in, const std::vector<HostRef>& pool, const std::string& cls) {
  const int pick = in.ConsumeIntegralInRange<int>(0, 7);
  if (pick == 0 || pool.empty()) return nullptr;
  if (pick == 1) return pool[in.ConsumeIntegralInRange<std::size_t>(0, pool.size() - 1)];
  std::vector<const HostRef*> right;
  for (const HostRef& r : pool)
    if (g_host->isA(r.className(), cls)) right.push_back(&r);
  if (right.empty()) return pool[in.ConsumeIntegralInRange<std::size_t>(0, pool.size() - 1)];
  return *right[in.ConsumeIntegralInRange<std::size_t>(0, right.size() - 1)];
}

std::string Describe(const HostArg& a) {
  switch (a.kind) {
    case HostKind::Object:
      return a.obj ? HostRef::retain(a.obj).className() : "nil";
    case HostKind::Integer:
    case HostKind::Boolean:
      return std::to_string(a.i);
    case HostKind::Double: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.17g", a.d);
      return buf;
    }
    case HostKind::String:
      return "\"" + a.s.substr(0, 40) + (a.s.size() > 40 ? "...\"" : "\"");
    default:
      return "?";
  }
}

double ProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

[[noreturn]] void Finding(const std::string& what) {
  std::fprintf(stderr, "numerant fuzz finding: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// The bit counts of the integers `obj` holds: an ExtInteger's, an
// ExtFraction's numerator and denominator; none for the other classes.
std::vector<double> IntegerBits(const HostRef& obj) {
  std::vector<HostRef> parts;
  if (g_host->isA(obj.className(), "ExtInteger")) {
    parts.push_back(obj);
  } else if (g_host->isA(obj.className(), "ExtFraction")) {
    parts.push_back(g_num.callObject(obj));
    parts.push_back(g_den.callObject(obj));
  }
  std::vector<double> bits;
  for (const HostRef& p : parts) {
    try {
      bits.push_back(g_lg2.callInteger(g_abs.callObject(p)));
    } catch (const plat::HostException&) {
      bits.push_back(0.0);  // the number 0
    }
  }
  return bits;
}

bool OverChainBound(const HostRef& obj) {
  for (double b : IntegerBits(obj))
    if (b > kChainIntegerBits) return true;
  return false;
}

// True for a power of an ExtInteger or ExtFraction (the base is the first
// argument, self or x) that the library would compute to a result of more
// than 2^24 bits. An integer x to the power n has about |n| log2 |x| bits,
// between |n| (bits - 1) and |n| bits.
bool LargePower(const plat::HostSignature& sig, const std::vector<HostArg>& args) {
  if (sig.name != "Operator_Power" && sig.name != "Pow") return false;
  if (sig.result.className != "ExtInteger" && sig.result.className != "ExtFraction") return false;
  if (args.size() != 2 || args[0].kind != HostKind::Object || !args[0].obj) return false;
  double n = 0.0;
  const HostArg& e = args[1];
  if (e.kind == HostKind::Integer) {
    n = std::fabs(static_cast<double>(e.i));
  } else if (e.kind == HostKind::Double) {
    if (!std::isfinite(e.d)) return false;
    n = std::fabs(std::trunc(e.d));
  } else if (e.kind == HostKind::Object && e.obj) {
    try {
      n = std::fabs(g_toDouble.callDouble(HostRef::retain(e.obj)));
    } catch (const plat::HostException&) {
      return false;  // beyond a Double: refused
    }
  }
  for (double b : IntegerBits(HostRef::retain(args[0].obj)))
    if (b >= 2.0 && n * b > kChainIntegerBits && n * (b - 1.0) <= kLibraryIntegerBits) return true;
  return false;
}

// Back to the start-up state of a chain: 64 bits, 16 digits, a fixed seed.
void ResetLibrary() {
  g_setBits.call(64);
  g_setDigits.call(16);
  g_reseed.call(12345.0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);  // the host finds the plug-in beside the program
  g_trace = std::getenv("NUMERANT_FUZZ_TRACE") != nullptr;
  g_host = &plat::PluginHost::global();
  std::string why;
  if (!g_host->loadFromAppDir("libnumerant.so", &why)) {
    std::fprintf(stderr, "libnumerant.so could not be loaded: %s\n", why.c_str());
    std::exit(1);
  }
  for (const std::string& text : g_host->declarations()) {
    Entry e;
    e.slot = g_host->bind(text);
    const std::string& name = e.slot.signature().name;
    if (name.rfind("__", 0) == 0) continue;  // class set-up and tear-down entries
    e.constructor = name == "Constructor";
    e.member = !e.slot.ownerClass().empty();
    e.setsPrecision = name == "SetBitPrecision" || name == "SetOutputPrecision";
    g_entries.push_back(e);
  }
  g_setBits = g_host->bind("SetBitPrecision(bitPrecision As Integer)");
  g_setDigits = g_host->bind("SetOutputPrecision(outputPrecision As Integer)");
  g_bits = g_host->bind("BitPrecision() As Integer");
  g_digits = g_host->bind("OutputPrecision() As Integer");
  g_reseed = g_host->bind("ExtReseed(Seed As Double)");
  g_num = g_host->bind("ExtFraction.Num() As ExtInteger");
  g_den = g_host->bind("ExtFraction.Den() As ExtInteger");
  g_abs = g_host->bind("Abs(x As ExtInteger) As ExtInteger");
  g_lg2 = g_host->bind("Lg2(x As ExtInteger) As Integer");
  g_toDouble = g_host->bind("ConvToDouble(x As ExtInteger) As Double");
  if (g_entries.empty() || !g_setBits || !g_setDigits || !g_bits || !g_digits || !g_reseed || !g_num || !g_den ||
      !g_abs || !g_lg2 || !g_toDouble) {
    std::fprintf(stderr, "libnumerant.so registered too little to fuzz\n");
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::int64_t liveBefore = g_host->liveObjects();
  ResetLibrary();
  {
    std::vector<HostRef> pool;
    const int calls = in.ConsumeIntegralInRange<int>(1, kMaxCalls);
    for (int c = 0; c < calls && in.remaining_bytes() > 0; ++c) {
      const Entry& e = g_entries[in.ConsumeIntegralInRange<std::size_t>(0, g_entries.size() - 1)];
      const plat::HostSignature& sig = e.slot.signature();
      std::vector<HostArg> args;
      if (e.member && !e.constructor) args.emplace_back(PoolObject(in, pool, e.slot.ownerClass()));
      for (const plat::HostParam& p : sig.params) {
        switch (p.type.kind) {
          case HostKind::Object:
            args.emplace_back(PoolObject(in, pool, p.type.className));
            break;
          case HostKind::Integer:
            args.emplace_back(PoolInteger(in));
            break;
          case HostKind::Boolean:
            args.emplace_back(in.ConsumeBool());
            break;
          case HostKind::Double:
            args.emplace_back(PoolDouble(in));
            break;
          case HostKind::String:
            args.emplace_back(PoolText(in));
            break;
          default:
            args.emplace_back(nullptr);
            break;
        }
      }
      std::string call = e.slot.text() + " with";
      for (const HostArg& a : args) call += " " + Describe(a);
      if (g_trace) std::fprintf(stderr, "call %d: %s\n", c + 1, call.c_str());
      if (LargePower(sig, args)) {
        if (g_trace) std::fprintf(stderr, "  not called: a result over 2^24 bits\n");
        continue;
      }
      const std::int32_t bits = g_bits.callInteger(), digits = g_digits.callInteger();
      const double start = ProcessorSeconds();
      HostRef made;
      try {
        if (e.constructor)
          made = e.slot.constructWith(args);
        else
          made = std::move(e.slot.invoke(args).object);
      } catch (const plat::HostException& ex) {
        if (g_trace) std::fprintf(stderr, "  raised %s\n", ex.className().c_str());
      }
      const double seconds = ProcessorSeconds() - start;
      if (seconds > kCallSeconds) Finding("a call took " + std::to_string(seconds) + " s: " + call);
      // Only integers within the chain's bound go on: the result, and the
      // arguments, some of which a call writes into.
      if (made && !OverChainBound(made)) {
        if (pool.size() == kMaxPool) pool.erase(pool.begin());
        pool.push_back(std::move(made));
      }
      for (const HostArg& a : args)
        if (a.kind == HostKind::Object && a.obj && OverChainBound(HostRef::retain(a.obj)))
          std::erase_if(pool, [&a](const HostRef& r) { return r.get() == a.obj; });
      if (e.setsPrecision) {
        // The setting was taken or refused; the chain goes on at a precision
        // where every function answers in its time.
        if (g_bits.callInteger() > kChainBits) g_setBits.call(kChainBits);
        if (g_digits.callInteger() > kChainDigits) g_setDigits.call(kChainDigits);
      } else if (g_bits.callInteger() != bits || g_digits.callInteger() != digits) {
        Finding("the precision was not set back: " + call);
      }
    }
  }
  if (g_host->liveObjects() != liveBefore)
    Finding(std::to_string(g_host->liveObjects() - liveBefore) + " objects outlived the chain");
  return 0;
}
