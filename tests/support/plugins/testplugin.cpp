// A small plug-in that exercises the host: a counted class with a destructor
// counter, functions that return their own argument, raise, or take strings.
#include "platform/PluginApi.h"

#include <cstdint>
#include <cstring>

namespace {

// PluginMain stores the resolver before anything else. svc, make and raise all call through it.
PluginResolver g_resolve = nullptr;
// Counts CounterDtor calls. Tests read it through DestroyedCount().
int g_destroyed = 0;
// Counts calls to CounterValue and Touch. Tests read it through EnteredCount().
int g_entered = 0;

// Looks up a host service by name and casts the result to the function type F.
template <class F>
F svc(const char* name) {
  return reinterpret_cast<F>(g_resolve(name));
}

// These are filled in and registered from PluginMain. The member functions pass them to
// PluginClassData to reach each class's data.
PluginClassDefinition CounterClass{};
PluginClassDefinition OtherClass{};
PluginClassDefinition FailureClass{};

// Counter's data block is the 8 bytes declared in its definition and holds an int64 that starts at
// 7.
void CounterCtor(PluginObject self) { *static_cast<std::int64_t*>(PluginClassData(self, &CounterClass)) = 7; }
void CounterDtor(PluginObject) { ++g_destroyed; }

PluginObject make(const char* cls) { return svc<PluginNewInstanceFn>(PLUGIN_SVC_NEW_INSTANCE)(cls); }
// Each call makes a fresh TestFailure, whose declared parent is "RuntimeException", and hands it
// to the raise service.
void raise() { svc<PluginRaiseFn>(PLUGIN_SVC_RAISE)(make("TestFailure")); }

// Members (self first).
std::int32_t CounterValue(PluginObject self) {
  ++g_entered;
  // The stored 64-bit value is narrowed to the 32-bit Integer return.
  return static_cast<std::int32_t>(*static_cast<std::int64_t*>(PluginClassData(self, &CounterClass)));
}
PluginObject CounterSelf(PluginObject self) { return self; }
void CounterSet(PluginObject self, std::int32_t v) { *static_cast<std::int64_t*>(PluginClassData(self, &CounterClass)) = v; }

// Module functions.
PluginObject Echo(PluginObject x) { return x; }
PluginObject Make() { return make("Counter"); }
// Makes a Counter, then calls raise twice in a row. The Counter is returned only after both raise
// calls come back.
PluginObject MakeThenRaiseTwice() {
  PluginObject placeholder = make("Counter");
  raise();
  raise();
  return placeholder;
}
// Raises before returning its argument.
PluginObject EchoThenRaise(PluginObject x) {
  raise();
  return x;
}
// Makes an object by a class name handed in, always from the same buffer.
PluginObject MakeNamed(const PluginString* name) {
  // A static buffer, so each call overwrites the previous name.
  static char buffer[64];
  // A null name or a length of 0 or less gives an empty name. For example, a length of 100 is cut
  // to 63 bytes plus the terminator.
  std::size_t n = name && name->length > 0 ? static_cast<std::size_t>(name->length) : 0;
  if (n >= sizeof buffer) n = sizeof buffer - 1;
  // The characters start one byte after text, here and in Repeat.
  if (n > 0) std::memcpy(buffer, name->text + 1, n);
  buffer[n] = '\0';
  return make(buffer);
}
std::int32_t DestroyedCount() { return g_destroyed; }
std::int32_t EnteredCount() { return g_entered; }
void Touch(PluginObject) { ++g_entered; }
std::int32_t Length(const PluginString* s) { return s ? s->length : -1; }
PluginString* Repeat(const PluginString* s, std::int32_t n) {
  // The result length is length × n. For example, "ab" with n = 3 gives 6 characters, copy i
  // landing at offset 1 + 2i.
  std::int32_t len = s ? s->length * n : 0;
  PluginString* out = svc<PluginBuildStringFn>(PLUGIN_SVC_BUILD_STRING)(nullptr, len);
  for (std::int32_t i = 0; i < n; ++i) std::memcpy(out->text + 1 + i * s->length, s->text + 1, static_cast<std::size_t>(s->length));
  return out;
}
double Mixed(std::int32_t a, double d, std::int32_t b, const PluginString* s, double e) {
  // Each argument lands in its own decimal place. For example, a=1, d=2, b=1, a 3-character s and
  // e=4 give 1000+200+10+3+0.4 = 1213.4.
  return a * 1000.0 + d * 100.0 + (b ? 10.0 : 0.0) + (s ? s->length : 0) + e / 10.0;
}
std::int32_t Lower(std::int32_t x) { return x + 1; }
// Gives the address of Other's data modulo 16, which is 0 when the block is 16-byte aligned.
std::int32_t Misaligned(PluginObject x) {
  return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(PluginClassData(x, &OtherClass)) % 16);
}
std::int32_t IsZeroFilled(PluginObject x) {
  const auto* p = static_cast<const unsigned char*>(PluginClassData(x, &OtherClass));
  // Checks all 40 bytes, the data size declared for Other, and returns 1 only if every byte is
  // zero.
  for (int i = 0; i < 40; ++i)
    if (p[i]) return 0;
  return 1;
}
double HostVersion() { return svc<PluginHostVersionFn>(PLUGIN_SVC_HOST_VERSION)(); }
// Gives 1 when the resolver answers an unknown service name with null.
std::int32_t UnknownServiceIsNull() { return g_resolve("NoSuchService") == nullptr ? 1 : 0; }

// Casts each function to the generic PluginFunction type. The signature string beside it describes
// the call.
#define FN(f) reinterpret_cast<PluginFunction>(&(f))
const PluginMethodDefinition kCounterMethods[] = {
    {FN(CounterValue), nullptr, "Value() As Integer", nullptr},
    {FN(CounterSelf), nullptr, "Self() As Counter", nullptr},
    {FN(CounterSet), nullptr, "SetValue(v As Integer)", nullptr},
};
const PluginMethodDefinition kModule[] = {
    {FN(Echo), nullptr, "Echo(x As Counter) As Counter", nullptr},
    {FN(Make), nullptr, "Make() As Counter", nullptr},
    {FN(MakeThenRaiseTwice), nullptr, "MakeThenRaiseTwice() As Counter", nullptr},
    {FN(EchoThenRaise), nullptr, "EchoThenRaise(x As Counter) As Counter", nullptr},
    {FN(MakeNamed), nullptr, "MakeNamed(name As String) As Counter", nullptr},
    {FN(DestroyedCount), nullptr, "DestroyedCount() As Integer", nullptr},
    {FN(EnteredCount), nullptr, "EnteredCount() As Integer", nullptr},
    {FN(Touch), nullptr, "Touch(x As Counter)", nullptr},
    {FN(Length), nullptr, "Length(s As String) As Integer", nullptr},
    {FN(Repeat), nullptr, "Repeat(s As String, n As Integer) As String", nullptr},
    {FN(Mixed), nullptr, "Mixed(a As Integer, d As Double, b As Boolean, s As String, e As Double) As Double", nullptr},
    {FN(Lower), nullptr, "Lower(x as Integer) As Integer", nullptr},
    {FN(Misaligned), nullptr, "Misaligned(x As Other) As Integer", nullptr},
    {FN(IsZeroFilled), nullptr, "IsZeroFilled(x As Other) As Boolean", nullptr},
    {FN(HostVersion), nullptr, "HostVersion() As Double", nullptr},
    {FN(UnknownServiceIsNull), nullptr, "UnknownServiceIsNull() As Boolean", nullptr},
    {FN(Echo), nullptr, "Echo(x As Counter) As Counter", nullptr},  // a duplicate: refused
};

}  // namespace

// Stores the resolver, reports the interface version, registers the classes Counter, Other and
// TestFailure, and then registers every entry of kModule in order, the duplicate included.
extern "C" __attribute__((visibility("default"))) void PluginMain(PluginResolver resolver) {
  g_resolve = resolver;
  svc<PluginReportVersionFn>(PLUGIN_SVC_REPORT_VERSION)(PLUGIN_INTERFACE_VERSION);
  auto regClass = svc<PluginRegisterClassFn>(PLUGIN_SVC_REGISTER_CLASS);
  // The data size of 8 matches CounterCtor's int64. The method count of 3 matches kCounterMethods.
  CounterClass = {PLUGIN_INTERFACE_VERSION, "Counter", nullptr, 8, 0, CounterCtor, CounterDtor, nullptr, nullptr,
                  kCounterMethods, 3, {}};
  OtherClass = {PLUGIN_INTERFACE_VERSION, "Other", nullptr, 40, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, {}};
  // TestFailure has no data of its own and names "RuntimeException" as its parent.
  FailureClass = {PLUGIN_INTERFACE_VERSION, "TestFailure", "RuntimeException", 0, 0, nullptr, nullptr, nullptr, nullptr,
                  nullptr, 0, {}};
  regClass(&CounterClass);
  regClass(&OtherClass);
  regClass(&FailureClass);
  auto regMethod = svc<PluginRegisterMethodFn>(PLUGIN_SVC_REGISTER_METHOD);
  for (const auto& m : kModule) regMethod(&m);
}
