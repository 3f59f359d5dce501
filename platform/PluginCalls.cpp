#include "platform/PluginCalls.h"

#include <type_traits>
#include <utility>

namespace plat {

namespace {

using Obj = PluginObject;
using Str = const PluginString*;
using Int = std::int32_t;
using Dbl = double;

template <class T> T take(const HostCValue& v);
template <> Obj take<Obj>(const HostCValue& v) { return static_cast<Obj>(v.p); }
template <> Str take<Str>(const HostCValue& v) { return static_cast<Str>(v.p); }
template <> Int take<Int>(const HostCValue& v) { return v.i; }
template <> Dbl take<Dbl>(const HostCValue& v) { return v.d; }

void put(HostCValue* out, Obj x) { out->p = x; }
void put(HostCValue* out, PluginString* x) { out->p = x; }
void put(HostCValue* out, Int x) { out->i = x; }
void put(HostCValue* out, Dbl x) { out->d = x; }

template <class R, class... A, std::size_t... I>
void callWith(R (*f)(A...), const HostCValue* v, HostCValue* out, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    (void)out;
    f(take<A>(v[I])...);
  } else {
    put(out, f(take<A>(v[I])...));
  }
}

template <class R, class... A>
void caller(PluginFunction fn, const HostCValue* v, HostCValue* out) {
  callWith(reinterpret_cast<R (*)(A...)>(fn), v, out, std::index_sequence_for<A...>{});
}

// A form's key: the result kind, then one kind per argument, three bits each.
template <class T> constexpr std::uint32_t code() {
  if constexpr (std::is_void_v<T>) return 0;
  else if constexpr (std::is_same_v<T, Obj>) return 1;
  else if constexpr (std::is_same_v<T, Str> || std::is_same_v<T, PluginString*>) return 2;
  else if constexpr (std::is_same_v<T, Int>) return 3;
  else return 4;
}

constexpr std::uint32_t codeOf(HostKind k) {
  switch (k) {
    case HostKind::Void: return 0;
    case HostKind::Object: return 1;
    case HostKind::String: return 2;
    case HostKind::Integer:
    case HostKind::Boolean: return 3;
    case HostKind::Double: return 4;
  }
  return 7;
}

template <class R, class... A> constexpr std::uint32_t keyOf() {
  std::uint32_t key = code<R>();
  ((key = key * 8 + code<A>()), ...);
  return key * 8 + static_cast<std::uint32_t>(sizeof...(A));
}

struct Form {
  std::uint32_t key;
  HostCaller call;
};

template <class R, class... A> constexpr Form form() { return {keyOf<R, A...>(), &caller<R, A...>}; }

#define KELDRA_FORM1(R, A) form<R, A>(),
#define KELDRA_FORM2(R, A) form<R, A, Obj>(), form<R, A, Str>(), form<R, A, Int>(), form<R, A, Dbl>(),
#define KELDRA_EACH_ARG(M, R) M(R, Obj) M(R, Str) M(R, Int) M(R, Dbl)
#define KELDRA_UP_TO_TWO(R) form<R>(), KELDRA_EACH_ARG(KELDRA_FORM1, R) KELDRA_EACH_ARG(KELDRA_FORM2, R)

const Form kForms[] = {
    KELDRA_UP_TO_TWO(void) KELDRA_UP_TO_TWO(Obj) KELDRA_UP_TO_TWO(PluginString*) KELDRA_UP_TO_TWO(Int)
    KELDRA_UP_TO_TWO(Dbl)
    // Longer forms: Numerant's members and module functions of three and more
    // arguments, and the test plug-in's mixed call.
    form<Obj, Obj, Int, Obj>(), form<Obj, Obj, Obj, Obj>(), form<PluginString*, Str, Int, Int, Int>(),
    form<void, Obj, Dbl, Dbl>(), form<void, Obj, Dbl, Obj>(), form<void, Obj, Int, Int>(),
    form<void, Obj, Int, Obj>(), form<void, Obj, Obj, Dbl>(), form<void, Obj, Obj, Int>(),
    form<void, Obj, Obj, Obj>(), form<void, Obj, Obj, Obj, Obj>(), form<void, Obj, Str, Str>(),
    form<Dbl, Int, Dbl, Int, Str, Dbl>(),
};

#undef KELDRA_FORM1
#undef KELDRA_FORM2
#undef KELDRA_EACH_ARG
#undef KELDRA_UP_TO_TWO

}  // namespace

HostCaller FindHostCaller(HostKind result, const HostKind* args, std::size_t count) {
  if (count > kHostMaxArgs) return nullptr;
  std::uint32_t key = codeOf(result);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t c = codeOf(args[i]);
    if (c == 0 || c == 7) return nullptr;
    key = key * 8 + c;
  }
  key = key * 8 + static_cast<std::uint32_t>(count);
  for (const Form& f : kForms)
    if (f.key == key) return f.call;
  return nullptr;
}

}  // namespace plat
