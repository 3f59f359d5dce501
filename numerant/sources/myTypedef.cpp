// The bridge to the host: service look-up, raising, strings.
#include "myTypedef.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace numerant {

namespace {

// Null until setResolver is called. While it is null every look-up yields null, so each host call
// below does nothing and returns nil or 0.
PluginResolver g_resolver = nullptr;

// One cached look-up per service; cleared when a new resolver arrives.
struct ServiceCache {
  void* report = nullptr;
  void* regClass = nullptr;
  void* regMethod = nullptr;
  void* newInstance = nullptr;
  void* raise = nullptr;
  void* buildString = nullptr;
  void* setEncoding = nullptr;
  void* version = nullptr;
  // have[i] marks slot i as looked up, so a service the host lacks is asked for only once and its
  // null result is kept as well. Indices 0 to 7 follow the field order above.
  bool have[8] = {};
};
ServiceCache g_cache;

// Resolves name through the resolver on the first call for index and stores the result, null
// included, in slot. Later calls return slot unchanged until setResolver clears the cache, so
// index and slot must name the same service.
void* lookup(int index, void*& slot, const char* name) {
  if (!g_cache.have[index]) {
    slot = g_resolver ? g_resolver(name) : nullptr;
    g_cache.have[index] = true;
  }
  return slot;
}

}  // namespace

void setResolver(PluginResolver resolver) {
  g_resolver = resolver;
  // Resetting every slot and flag makes the next call of each service ask the new resolver.
  g_cache = ServiceCache{};
}

void hostReportVersion(std::int32_t version) {
  if (auto f = reinterpret_cast<PluginReportVersionFn>(lookup(0, g_cache.report, PLUGIN_SVC_REPORT_VERSION))) f(version);
}

void hostRegisterClass(PluginClassDefinition* def, const PluginMethodDefinition* table) {
  auto f = reinterpret_cast<PluginRegisterClassFn>(lookup(1, g_cache.regClass, PLUGIN_SVC_REGISTER_CLASS));
  if (!f) return;
  // hostVersion is 0.0 when the host serves no version, so such a host also gets 3-field records.
  // The copies live in a static map keyed by the class record, so def->methods stays valid after
  // this call. Registering the same record again rebuilds its copy in place.
  if (hostVersion() < 5.9 && def->methodCount > 0) {
    // Older hosts read the first three fields of each record.
    static std::map<const PluginClassDefinition*, std::vector<PluginMethodDefinitionOld>> converted;
    auto& old = converted[def];
    old.clear();
    for (std::uint32_t i = 0; i < def->methodCount; ++i)
      old.push_back({table[i].function, table[i].secondFunction, table[i].declaration});
    def->methods = old.data();
  } else {
    def->methods = table;
  }
  f(def);
}

void hostRegisterMethod(const PluginMethodDefinition* def) {
  if (auto f = reinterpret_cast<PluginRegisterMethodFn>(lookup(2, g_cache.regMethod, PLUGIN_SVC_REGISTER_METHOD))) f(def);
}

PluginObject hostNewInstance(const char* className) {
  auto f = reinterpret_cast<PluginNewInstanceFn>(lookup(3, g_cache.newInstance, PLUGIN_SVC_NEW_INSTANCE));
  return f ? f(className) : nullptr;
}

void hostRaise(PluginObject exception) {
  if (auto f = reinterpret_cast<PluginRaiseFn>(lookup(4, g_cache.raise, PLUGIN_SVC_RAISE))) f(exception);
}

PluginString* hostBuildString(const char* text, std::int32_t length) {
  auto f = reinterpret_cast<PluginBuildStringFn>(lookup(5, g_cache.buildString, PLUGIN_SVC_BUILD_STRING));
  return f ? f(text, length) : nullptr;
}

void hostSetStringEncoding(PluginString* s, std::uint32_t encoding) {
  if (auto f = reinterpret_cast<PluginSetEncodingFn>(lookup(6, g_cache.setEncoding, PLUGIN_SVC_SET_ENCODING))) f(s, encoding);
}

double hostVersion() {
  auto f = reinterpret_cast<PluginHostVersionFn>(lookup(7, g_cache.version, PLUGIN_SVC_HOST_VERSION));
  return f ? f() : 0.0;
}

void raise(const char* exceptionClass) { hostRaise(hostNewInstance(exceptionClass)); }

// Returns false after raising, so a caller can stop at once. A NaN or either infinity raises.
bool finiteOrRaise(double d) {
  if (std::isfinite(d)) return true;
  raise(kBadArgument);
  return false;
}

std::string stringArg(const PluginString* s) {
  // Copies length bytes starting one past text. A nil string, nil text or a length of 0 or less
  // reads as empty.
  if (!s || !s->text || s->length <= 0) return {};
  return std::string(reinterpret_cast<const char*>(s->text + 1), static_cast<std::size_t>(s->length));
}

PluginString* newHostString(const std::string& text) {
  auto len = static_cast<std::int32_t>(text.size());
  // The host makes a string of len bytes with no text. The bytes are then copied in at offset 1,
  // the layout stringArg reads.
  PluginString* s = hostBuildString(nullptr, len);
  if (!s) return nullptr;
  if (len > 0 && s->text) std::memcpy(s->text + 1, text.data(), text.size());
  hostSetStringEncoding(s, PLUGIN_ENCODING_UTF8);
  return s;
}

}  // namespace numerant

// ---- predicates shared by the power functions ---------------------------------------------
#include "kernels.h"

namespace numerant {

std::int64_t Lg2RR(const RR& x) { return Lg2(x); }

RR exactAbs(const RR& x) {
  if (NTL::sign(x) >= 0) return x;  // a copy keeps mantissa and exponent
  // Negation rounds to the precision in force; widen it to the operand's own bits.
  PrecisionScope own(std::max(RR::precision(), NTL::NumBits(x.mantissa())));
  RR a;
  NTL::negate(a, x);
  return a;
}

bool isItIntegerRR(const RR& x) {
  // A value with a non-negative exponent is whole; otherwise floor it and compare.
  if (NTL::IsZero(x) || x.exponent() >= 0) return true;
  if (Lg2(x) < 0) return false;  // 0 < |x| < 1/2
  ZZ z;
  NTL::conv(z, x);  // floor
  RR back;
  NTL::conv(back, z);
  return back == x;
}

bool isItEvenIntegerRR(const RR& x) {
  if (!isItIntegerRR(x)) return false;
  if (NTL::IsZero(x)) return true;
  if (x.exponent() > 0) return true;  // the mantissa times a power of two
  ZZ z;
  NTL::conv(z, x);
  return !NTL::IsOdd(z);
}

bool isTinyForSeries(const RR& x) {
  if (NTL::IsZero(x)) return false;
  // Tests twice the binary magnitude against -(precision + 8). At precision 64, Lg2 of -37 passes
  // (-74 < -72) and -36 fails.
  return 2 * Lg2(x) < -(static_cast<std::int64_t>(RR::precision()) + 8);
}

}  // namespace numerant
