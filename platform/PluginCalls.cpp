// The typed call path: one caller per calling form, the checked call through a
// bound entry, and the bound slots.
#include "platform/PluginCalls.h"

#include "platform/PluginHostInternal.h"

#include <string>

#include <type_traits>
#include <utility>

namespace plat {

namespace {

using Obj = PluginObject;
using Str = const PluginString*;
using Int = std::int32_t;
using Dbl = double;

// take reads the member of the HostCValue union that matches a C parameter type; objects and
// strings both travel in p, Integer (and Boolean) in i, Double in d.
template <class T> T take(const HostCValue& v);
template <> Obj take<Obj>(const HostCValue& v) { return static_cast<Obj>(v.p); }
template <> Str take<Str>(const HostCValue& v) { return static_cast<Str>(v.p); }
template <> Int take<Int>(const HostCValue& v) { return v.i; }
template <> Dbl take<Dbl>(const HostCValue& v) { return v.d; }

// put stores a C result in the matching member; a String result is the non-const PluginString* the
// host built, while a String parameter is const.
void put(HostCValue* out, Obj x) { out->p = x; }
void put(HostCValue* out, PluginString* x) { out->p = x; }
void put(HostCValue* out, Int x) { out->i = x; }
void put(HostCValue* out, Dbl x) { out->d = x; }

// Expands the value array by index so v[0] feeds the first C parameter, v[1] the second and so on;
// with a void result, out is left as the caller set it.
template <class R, class... A, std::size_t... I>
void callWith(R (*f)(A...), const HostCValue* v, HostCValue* out, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    (void)out;
    f(take<A>(v[I])...);
  } else {
    put(out, f(take<A>(v[I])...));
  }
}

// Casts the untyped PluginFunction back to the exact C type of this form; the call is only sound
// when the registered function has that type.
template <class R, class... A>
void caller(PluginFunction fn, const HostCValue* v, HostCValue* out) {
  callWith(reinterpret_cast<R (*)(A...)>(fn), v, out, std::index_sequence_for<A...>{});
}

// A form's key: the result kind, then one kind per argument, three bits each.
template <class T> constexpr std::uint32_t code() {
  // Kind codes, three bits each: void 0, object 1, string 2, integer 3, double 4; both string
  // pointer types share 2.
  if constexpr (std::is_void_v<T>) return 0;
  else if constexpr (std::is_same_v<T, Obj>) return 1;
  else if constexpr (std::is_same_v<T, Str> || std::is_same_v<T, PluginString*>) return 2;
  else if constexpr (std::is_same_v<T, Int>) return 3;
  else return 4;
}

// The run-time twin of code: Boolean shares 3 with Integer since both pass as int32_t, and 7 marks
// an enum value outside the switch, which FindHostCaller refuses.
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

// Result code first, then each argument code, then the count, so void(Obj) is (0*8+1)*8+1 = 9
// while Obj() is 1*8+0 = 8; without the count these two would both be 1.
template <class R, class... A> constexpr std::uint32_t keyOf() {
  std::uint32_t key = code<R>();
  ((key = key * 8 + code<A>()), ...);
  return key * 8 + static_cast<std::uint32_t>(sizeof...(A));
}

// One supported calling form: its key and the caller instantiated for exactly those C types.
struct Form {
  std::uint32_t key;
  HostCaller call;
};

template <class R, class... A> constexpr Form form() { return {keyOf<R, A...>(), &caller<R, A...>}; }

#define KELDRA_FORM1(R, A) form<R, A>(),
#define KELDRA_FORM2(R, A) form<R, A, Obj>(), form<R, A, Str>(), form<R, A, Int>(), form<R, A, Dbl>(),
#define KELDRA_EACH_ARG(M, R) M(R, Obj) M(R, Str) M(R, Int) M(R, Dbl)
// Every form of result R with zero, one or two arguments of any kind: 1 + 4 + 16 = 21 forms.
#define KELDRA_UP_TO_TWO(R) form<R>(), KELDRA_EACH_ARG(KELDRA_FORM1, R) KELDRA_EACH_ARG(KELDRA_FORM2, R)

// 5 results times 21 short forms, plus 13 longer ones; a declaration whose form is not listed here
// gets no caller from FindHostCaller.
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

// Builds the same key as keyOf from run-time kinds and searches kForms linearly; null means too
// many arguments, a parameter of kind Void or unknown, or no listed form.
HostCaller FindHostCaller(HostKind result, const HostKind* args, std::size_t count) {
  if (count > kHostMaxArgs) return nullptr;
  std::uint32_t key = codeOf(result);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t c = codeOf(args[i]);
    // A parameter may not be void (code 0) or an unknown kind (code 7); only the result may be
    // void.
    if (c == 0 || c == 7) return nullptr;
    key = key * 8 + c;
  }
  key = key * 8 + static_cast<std::uint32_t>(count);
  for (const Form& f : kForms)
    if (f.key == key) return f.call;
  return nullptr;
}

// ---- the checked call ---------------------------------------------------------------------

namespace {

const char* kindName(HostKind k) {
  switch (k) {
    case HostKind::Void: return "nothing";
    case HostKind::Object: return "an object";
    case HostKind::Integer: return "an Integer";
    case HostKind::Double: return "a Double";
    case HostKind::String: return "a String";
    case HostKind::Boolean: return "a Boolean";
  }
  return "?";
}

// The refusal of a call the host does not enter: a TypeMismatchException.
[[noreturn, gnu::noinline]] void refuseCall(PluginHost& host, const HostEntry& e, const std::string& why) {
  // The exception object comes from the host's own class registry; the message quotes the entry's
  // declaration text, and noreturn lets callers go on without an else.
  HostRef ex = host.newInstance("TypeMismatchException");
  throw HostException(std::move(ex), "TypeMismatchException", "\"" + e.text + "\": " + why);
}

// Strings made for the call are freed however the call ends.
struct CallStrings {
  // count rises only after each makeString returns, so the destructor frees exactly the strings
  // made, also when refuseCall throws part way through the arguments.
  PluginString* s[kHostMaxArgs];
  std::size_t count = 0;
  ~CallStrings() {
    for (std::size_t i = 0; i < count; ++i) freeString(s[i]);
  }
};

// The common call whose arguments are all objects: each one nil, or live and of
// its declared class (or a subclass). False sends the call the long way, which
// converts the other kinds and words the refusals.
bool objectsFit(const HostEntry& e, const HostCallArg* args, std::size_t n, HostCValue* vals) noexcept {
  // Needs the entry's objectsOnly flag and the exact argument count; on false, vals may be partly
  // written, and convertArgs rewrites every slot.
  if (!e.objectsOnly || n != e.argCount) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (args[i].kind != HostKind::Object) return false;
    const PluginObject o = args[i].obj;
    if (o) {
      if (!isLiveObject(o)) return false;
      const ClassRec* c = header(o)->cls;
      while (c && c != e.argClasses[i]) c = c->super;
      // The walk ends at null when no ancestor matches, including when the declared class is
      // unregistered; the long path then words that refusal.
      if (!c) return false;
    }
    vals[i].p = o;
  }
  return true;
}

// Any other call: each argument checked against its declared kind and class,
// an Integer standing for a Double, texts made into host strings for the call.
void convertArgs(PluginHost& host, const HostEntry& e, const HostCallArg* args, std::size_t n, HostCValue* vals,
                 CallStrings& strings) {
  if (n != e.argCount)
    refuseCall(host, e, "takes " + std::to_string(e.argCount) + " arguments, " + std::to_string(n) + " given");
  for (std::size_t i = 0; i < n; ++i) {
    const HostCallArg& a = args[i];
    const HostKind want = e.argKinds[i];
    // The one allowed widening is Integer to Double (3 becomes 3.0); a Boolean for an Integer, or
    // a Double for an Integer, is refused.
    if (a.kind != want) {
      if (a.kind == HostKind::Integer && want == HostKind::Double) {
        vals[i].d = static_cast<double>(a.i);
        continue;
      }
      refuseCall(host, e, "argument " + std::to_string(i + 1) + " must be " + kindName(want) + ", not " + kindName(a.kind));
    }
    switch (want) {
      case HostKind::Object: {
        const PluginObject o = a.obj;
        if (o) {
          // Liveness is checked before header(o) is read; a nil object skips every check, even for
          // an unregistered class.
          if (!isLiveObject(o)) refuseCall(host, e, "argument " + std::to_string(i + 1) + " is not a live object");
          const ClassRec* wantClass = e.argClasses[i];
          if (!wantClass) refuseCall(host, e, "class \"" + e.argType(i).className + "\" is not registered");
          const ClassRec* c = header(o)->cls;
          while (c && c != wantClass) c = c->super;
          if (!c)
            refuseCall(host, e,
                       "argument " + std::to_string(i + 1) + " is " + header(o)->cls->name + ", not " + e.argType(i).className);
        }
        vals[i].p = o;
        break;
      }
      case HostKind::Integer:
      case HostKind::Boolean: vals[i].i = a.i; break;
      case HostKind::Double: vals[i].d = a.d; break;
      case HostKind::String: {
        // PluginString holds its length as int32_t, so longer texts are refused rather than
        // truncated.
        if (a.s.size() > 0x7fffffffu) refuseCall(host, e, "string too long");
        PluginString* str = makeString(a.s.data(), static_cast<std::int32_t>(a.s.size()));
        // The string is recorded before any later argument can be refused, so it is freed on that
        // throw too.
        strings.s[strings.count++] = str;
        vals[i].p = str;
        break;
      }
      case HostKind::Void: refuseCall(host, e, "parameter without a type");
    }
  }
}

}  // namespace

void PluginHost::callEntry(const HostEntry& e, const HostCallArg* args, std::size_t n, HostCValue& result) {
  // Plug-ins are called only on the thread the host was set up on, the one PluginMain ran on.
  if (std::this_thread::get_id() != thread_) throw std::logic_error("plug-in call from a thread other than the host's");
  // Entries are resolved lazily, on their first call.
  if (!e.resolved) impl_->resolve(e);
  CallStrings strings;
  HostCValue vals[kHostMaxArgs];
  if (!objectsFit(e, args, n, vals)) convertArgs(*this, e, args, n, vals, strings);

  // p is cleared so a Void result leaves a defined value for the result checks below.
  result.p = nullptr;
  PluginObject firstRaise = nullptr;
  int suppressed = 0;
  {
    // The frame collects raises made during the call; firstRaise and suppressed are read before
    // the scope ends.
    FrameScope scope(*impl_);
    scope.frame.made = e.resultClass;
    e.call(e.fn, vals, &result);
    firstRaise = scope.frame.firstRaise;
    suppressed = scope.frame.suppressed;
  }
  const HostKind kind = e.sig.result.kind;

  // Was the returned object one of the call's own (borrowed) objects?
  bool borrowed = false;
  // A returned object equal to one of this call's object arguments was borrowed, so the plug-in
  // handed over no reference with it.
  if (kind == HostKind::Object && result.p) {
    for (std::size_t i = 0; i < n; ++i)
      if (e.argKinds[i] == HostKind::Object && vals[i].p == result.p) borrowed = true;
  }

  // On a raise any result is discarded: an owned object is released and a string freed, a borrowed
  // object left alone; then the exception's reference, handed over by the raise service, is
  // adopted and thrown.
  if (firstRaise) {
    if (kind == HostKind::Object && result.p && !borrowed) release(static_cast<PluginObject>(result.p));
    if (kind == HostKind::String) freeString(static_cast<PluginString*>(result.p));
    result.p = nullptr;
    HostRef ex = HostRef::adopt(firstRaise);
    std::string cn = ex.className();
    throw HostException(std::move(ex), cn, "raised by \"" + e.text + "\"", suppressed);
  }
  // A borrowed result gets its own reference so every caller can adopt it; a Boolean is
  // normalised, 2 becoming 1.
  if (borrowed) addRef(static_cast<PluginObject>(result.p));
  else if (kind == HostKind::Boolean) result.i = result.i != 0 ? 1 : 0;
}

// ---- HostSlot -------------------------------------------------------------------------------

const std::string& HostSlot::text() const {
  // An unbound slot reports an empty text instead of throwing.
  static const std::string empty;
  return entry_ ? entry_->text : empty;
}

const HostSignature& HostSlot::signature() const {
  if (!entry_) throw std::logic_error("unbound plug-in slot");
  return entry_->sig;
}

const std::string& HostSlot::ownerClass() const {
  static const std::string empty;
  return entry_ ? entry_->owner : empty;
}

const HostEntry& HostSlot::entry() const {
  // The slot must be bound and its host must be the current one; otherwise the call is refused as
  // a RuntimeException.
  if (!entry_ || !host_ || host_ != g_current)
    throw HostException({}, "RuntimeException", "call through an unbound plug-in slot");
  return *entry_;
}

namespace {

// The result of a call as the typed callers hand it on; a String result is freed.
HostRef objectResult(const HostEntry& e, HostCValue& r) {
  // Adopts an object result's reference and frees a String result; other kinds need no disposal,
  // so an unused result never leaks.
  if (e.sig.result.kind == HostKind::Object) return HostRef::adopt(static_cast<PluginObject>(r.p));
  if (e.sig.result.kind == HostKind::String) freeString(static_cast<PluginString*>(r.p));
  return {};
}

// Copies the text out before freeing the host string; an Object result is released and any other
// kind gives an empty string.
std::string stringResult(const HostEntry& e, HostCValue& r) {
  if (e.sig.result.kind == HostKind::String) {
    auto* str = static_cast<PluginString*>(r.p);
    std::string text = HostStringText(str);
    freeString(str);
    return text;
  }
  if (e.sig.result.kind == HostKind::Object) release(static_cast<PluginObject>(r.p));
  return {};
}

}  // namespace

// The result is still disposed of, so a function declared with a result can be called for nothing.
void HostSlot::callVoid(const HostCallArg* args, std::size_t count) const {
  const HostEntry& e = entry();
  HostCValue r;
  host_->callEntry(e, args, count, r);
  objectResult(e, r);
}

HostRef HostSlot::callForObject(const HostCallArg* args, std::size_t count) const {
  const HostEntry& e = entry();
  HostCValue r;
  host_->callEntry(e, args, count, r);
  return objectResult(e, r);
}

std::int32_t HostSlot::callForInteger(const HostCallArg* args, std::size_t count) const {
  const HostEntry& e = entry();
  HostCValue r;
  host_->callEntry(e, args, count, r);
  const HostKind k = e.sig.result.kind;
  // Only Integer and Boolean results come back; any other kind is disposed of and gives 0, a
  // Double is not converted.
  if (k == HostKind::Integer || k == HostKind::Boolean) return r.i;
  objectResult(e, r);
  return 0;
}

double HostSlot::callForDouble(const HostCallArg* args, std::size_t count) const {
  const HostEntry& e = entry();
  HostCValue r;
  host_->callEntry(e, args, count, r);
  // Only a Double result comes back; any other kind is disposed of and gives 0.0.
  if (e.sig.result.kind == HostKind::Double) return r.d;
  objectResult(e, r);
  return 0.0;
}

std::string HostSlot::callForString(const HostCallArg* args, std::size_t count) const {
  const HostEntry& e = entry();
  HostCValue r;
  host_->callEntry(e, args, count, r);
  return stringResult(e, r);
}

// HostArg values are copied into HostCallArg records, on the stack up to kHostMaxArgs, otherwise
// in a vector.
HostValue HostSlot::invoke(const HostArg* args, std::size_t count) const {
  const HostEntry& e = entry();
  std::vector<HostCallArg> many;
  HostCallArg few[kHostMaxArgs];
  HostCallArg* list = few;
  if (count > kHostMaxArgs) {
    many.assign(args, args + count);
    list = many.data();
  } else {
    for (std::size_t i = 0; i < count; ++i) few[i] = args[i];
  }
  HostCValue r;
  host_->callEntry(e, list, count, r);
  HostValue out;
  out.kind = e.sig.result.kind;
  switch (out.kind) {
    case HostKind::Void: break;
    // The object's reference moves into the value; a String result is copied out and freed.
    case HostKind::Object: out.object = HostRef::adopt(static_cast<PluginObject>(r.p)); break;
    case HostKind::String: out.text = stringResult(e, r); break;
    case HostKind::Integer:
    case HostKind::Boolean: out.integer = r.i; break;
    case HostKind::Double: out.number = r.d; break;
  }
  return out;
}

// Slot 0 is left free for the new object, so the arguments (3, "x") become a three-element list.
HostRef HostSlot::constructWith(std::vector<HostArg> args) const {
  std::vector<HostCallArg> list(args.size() + 1);
  for (std::size_t i = 0; i < args.size(); ++i) list[i + 1] = args[i];
  return constructFrom(list.data(), list.size());
}

// Needs a class member: resolves the entry for its class, makes the object, passes it as args[0]
// and returns it.
HostRef HostSlot::constructFrom(HostCallArg* args, std::size_t count) const {
  const HostEntry& e = entry();
  // Module functions have no owner class.
  if (e.owner.empty()) throw std::logic_error("construct() on a module function: " + e.text);
  PluginHost::Impl& im = host_->impl();
  if (!e.resolved) im.resolve(e);
  // A null selfClass after resolving means the owner class cannot be instantiated.
  if (!e.selfClass) throw HostException({}, "RuntimeException", "class " + e.owner + " cannot be instantiated");
  HostRef obj = im.newObject(e.selfClass);
  args[0] = callArg(obj);
  HostCValue r;
  host_->callEntry(e, args, count, r);  // on a raise, obj is released as the exception leaves
  // Whatever the member itself returns is disposed of; the new object is the result.
  objectResult(e, r);
  return obj;
}

}  // namespace plat
