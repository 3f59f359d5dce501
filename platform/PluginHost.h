// The plug-in host: loads a plug-in library by absolute path from the program's
// own folder, serves its registration, keeps its classes and reference-counted
// objects, and calls its functions by exact declaration text.
//
// Typical use (all on the GUI thread, the one that loaded the plug-in):
//
//   plat::PluginHost& host = plat::PluginHost::global();
//   std::string why;
//   if (!host.loadFromAppDir("libnumerant.so", &why)) { ...report why... }
//   plat::HostSlot add = host.bind("ExtComplex.Operator_Add(x As ExtComplex) As ExtComplex");
//   plat::HostSlot make = host.bind("ExtComplex.Constructor(xRe As Double, xIm As Double)");
//   try {
//     plat::HostRef a = make.construct(1.0, 2.0);      // new object, constructor run
//     plat::HostRef s = add.callObject(a, a);           // self first, then the arguments
//   } catch (const plat::HostException& e) {             // raised by the plug-in or the host
//     ... e.className() ...
//   }
//
// Rules the host enforces:
// - A declaration text is matched byte for byte ("as" is not "As").
// - Every object argument (self included) must be nil or of the declared class
//   (or a subclass); otherwise the function is not entered and the host throws
//   a HostException of its own class "TypeMismatchException".
// - A returned object that is self or one of the arguments is borrowed: the host
//   adds a reference for the caller. Any other returned object is the caller's.
//   When the function raised, its result is dropped (released if it was new).
// - The first exception a function raises is thrown as HostException after the
//   function returns; later ones are released and counted.
// - Every call must come from the thread that loaded the plug-in.
#pragma once

#include "platform/PluginApi.h"

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

namespace plat {

// ---- declarations -----------------------------------------------------------

enum class HostKind { Void, Object, Integer, Double, String, Boolean };

struct HostType {
  HostKind kind = HostKind::Void;
  std::string className;  // for Object
  bool operator==(const HostType&) const = default;
};

struct HostParam {
  std::string name;
  HostType type;
};

struct HostSignature {
  std::string name;               // "Operator_Add", "__init", ...
  std::vector<HostParam> params;  // declared parameters (self not included)
  HostType result;                // Void when the declaration has none
};

// Parses "Name(p As Type, q as Type) As Type". The keyword "As" is read in any
// case; Integer, Double, String and Boolean are value types, every other type
// name is a class. Returns nothing (and a reason in *error) for malformed text.
std::optional<HostSignature> ParseDeclaration(std::string_view text, std::string* error = nullptr);

// ---- objects ----------------------------------------------------------------

// One counted reference to a host object (or nil). Copying adds a reference,
// destruction drops it; the class destructor runs when the last one goes.
class HostRef {
 public:
  HostRef() noexcept = default;
  HostRef(std::nullptr_t) noexcept {}
  ~HostRef();
  HostRef(const HostRef& other) noexcept;
  HostRef(HostRef&& other) noexcept : obj_(other.obj_) { other.obj_ = nullptr; }
  HostRef& operator=(const HostRef& other) noexcept;
  HostRef& operator=(HostRef&& other) noexcept;

  static HostRef adopt(PluginObject obj) noexcept;   // takes over one reference
  static HostRef retain(PluginObject obj) noexcept;  // adds a reference

  PluginObject get() const noexcept { return obj_; }
  explicit operator bool() const noexcept { return obj_ != nullptr; }
  bool operator==(const HostRef& o) const noexcept { return obj_ == o.obj_; }

  std::string className() const;  // "" for nil
  void* data() const noexcept;    // the data block (null for nil)
  std::int32_t refCount() const noexcept;

 private:
  PluginObject obj_ = nullptr;
};

// A raised exception object, thrown once the plug-in function has returned, or
// the host's own refusal of a call (class "TypeMismatchException", or
// "RuntimeException" for an unbound slot or a plug-in that is not loaded).
class HostException : public std::exception {
 public:
  HostException(HostRef exception, std::string className, std::string message, int suppressed = 0);
  const char* what() const noexcept override { return what_.c_str(); }
  const HostRef& exception() const noexcept { return exception_; }
  const std::string& className() const noexcept { return className_; }
  const std::string& message() const noexcept { return message_; }
  // How many further raises of the same call were released unseen.
  int suppressed() const noexcept { return suppressed_; }

 private:
  HostRef exception_;
  std::string className_;
  std::string message_;
  std::string what_;
  int suppressed_ = 0;
};

// ---- values passed in and out -----------------------------------------------

// One argument. Made from a HostRef, it holds its own reference, so an argument
// list may outlive the expression that built it.
struct HostArg {
  HostKind kind;
  PluginObject obj = nullptr;
  HostRef keep;
  std::int32_t i = 0;
  double d = 0.0;
  std::string s;

  HostArg(const HostRef& r) : kind(HostKind::Object), obj(r.get()), keep(r) {}
  HostArg(PluginObject o) : kind(HostKind::Object), obj(o) {}
  HostArg(std::nullptr_t) : kind(HostKind::Object) {}
  HostArg(std::int32_t v) : kind(HostKind::Integer), i(v) {}
  HostArg(double v) : kind(HostKind::Double), d(v) {}
  HostArg(bool v) : kind(HostKind::Boolean), i(v ? 1 : 0) {}
  HostArg(std::string v) : kind(HostKind::String), s(std::move(v)) {}
  HostArg(std::string_view v) : kind(HostKind::String), s(v) {}
  HostArg(const char* v) : kind(HostKind::String), s(v ? v : "") {}
};

struct HostValue {
  HostKind kind = HostKind::Void;
  HostRef object;
  std::int32_t integer = 0;  // Integer, and Boolean as 0/1
  double number = 0.0;
  std::string text;
};

class PluginHost;
struct HostEntry;
union HostCValue;

// One argument of a typed call. It owns nothing: an object or a text is borrowed
// from the caller, whose reference or string outlives the call, so an argument
// list on the stack costs no reference counting and no copy.
struct HostCallArg {
  HostKind kind = HostKind::Object;
  PluginObject obj = nullptr;
  std::int32_t i = 0;
  double d = 0.0;
  std::string_view s;

  HostCallArg() = default;
  HostCallArg(const HostArg& a) : kind(a.kind), obj(a.obj), i(a.i), d(a.d), s(a.s) {}
};

inline HostCallArg callArg(const HostRef& r) noexcept {
  HostCallArg a;
  a.obj = r.get();
  return a;
}
inline HostCallArg callArg(PluginObject o) noexcept {
  HostCallArg a;
  a.obj = o;
  return a;
}
inline HostCallArg callArg(std::nullptr_t) noexcept { return {}; }
inline HostCallArg callArg(std::int32_t v) noexcept {
  HostCallArg a;
  a.kind = HostKind::Integer;
  a.i = v;
  return a;
}
inline HostCallArg callArg(double v) noexcept {
  HostCallArg a;
  a.kind = HostKind::Double;
  a.d = v;
  return a;
}
inline HostCallArg callArg(bool v) noexcept {
  HostCallArg a;
  a.kind = HostKind::Boolean;
  a.i = v ? 1 : 0;
  return a;
}
inline HostCallArg callArg(std::string_view v) noexcept {
  HostCallArg a;
  a.kind = HostKind::String;
  a.s = v;
  return a;
}
inline HostCallArg callArg(const std::string& v) noexcept { return callArg(std::string_view(v)); }
inline HostCallArg callArg(const char* v) noexcept { return callArg(std::string_view(v ? v : "")); }

// A declaration bound once; calling it costs no text look-up.
class HostSlot {
 public:
  HostSlot() = default;
  bool isBound() const noexcept { return entry_ != nullptr; }
  explicit operator bool() const noexcept { return isBound(); }
  const std::string& text() const;            // the declaration text it was bound by
  const HostSignature& signature() const;     // throws std::logic_error when unbound
  const std::string& ownerClass() const;      // "" for a module function

  // Calls with the given arguments (self first for a class member). Arguments
  // are checked against the declaration; an Integer may stand for a Double.
  HostValue invoke(const std::vector<HostArg>& args) const { return invoke(args.data(), args.size()); }
  HostValue invoke(std::initializer_list<HostArg> args) const { return invoke(args.begin(), args.size()); }
  HostValue invoke(const HostArg* args, std::size_t count) const;

  // The typed calls keep their argument list on the stack and make no HostValue.
  template <class... A> void call(const A&... a) const {
    const HostCallArg args[] = {callArg(a)..., HostCallArg()};
    callVoid(args, sizeof...(A));
  }
  template <class... A> HostRef callObject(const A&... a) const {
    const HostCallArg args[] = {callArg(a)..., HostCallArg()};
    return callForObject(args, sizeof...(A));
  }
  template <class... A> std::int32_t callInteger(const A&... a) const {
    const HostCallArg args[] = {callArg(a)..., HostCallArg()};
    return callForInteger(args, sizeof...(A));
  }
  template <class... A> double callDouble(const A&... a) const {
    const HostCallArg args[] = {callArg(a)..., HostCallArg()};
    return callForDouble(args, sizeof...(A));
  }
  template <class... A> std::string callString(const A&... a) const {
    const HostCallArg args[] = {callArg(a)..., HostCallArg()};
    return callForString(args, sizeof...(A));
  }
  template <class... A> bool callBoolean(const A&... a) const {
    const HostCallArg args[] = {callArg(a)..., HostCallArg()};
    return callForInteger(args, sizeof...(A)) != 0;
  }
  // For a "<Class>.Constructor(...)" slot: makes a new object of the class
  // (class constructor run), calls this constructor on it with the arguments,
  // and returns it. If the constructor raises, the object is released and the
  // exception thrown.
  template <class... A> HostRef construct(const A&... a) const {
    HostCallArg args[] = {HostCallArg(), callArg(a)...};
    return constructFrom(args, sizeof...(A) + 1);
  }
  HostRef constructWith(std::vector<HostArg> args) const;

 private:
  void callVoid(const HostCallArg* args, std::size_t count) const;
  HostRef callForObject(const HostCallArg* args, std::size_t count) const;
  std::int32_t callForInteger(const HostCallArg* args, std::size_t count) const;
  double callForDouble(const HostCallArg* args, std::size_t count) const;
  std::string callForString(const HostCallArg* args, std::size_t count) const;
  // The entry of a call through this slot; throws for an unbound slot.
  const HostEntry& entry() const;
  // args[0] is a free place for the new object; the arguments follow it.
  HostRef constructFrom(HostCallArg* args, std::size_t count) const;
  friend class PluginHost;
  HostSlot(PluginHost* host, const HostEntry* entry) : host_(host), entry_(entry) {}
  PluginHost* host_ = nullptr;
  const HostEntry* entry_ = nullptr;
};

struct HostClassInfo {
  std::string name;
  std::string superName;  // "" when none
  std::size_t dataSize = 0;
  std::size_t dataOffset = 0;
  bool builtIn = false;
  const PluginClassDefinition* definition = nullptr;  // the plug-in's record
};

// ---- the host -----------------------------------------------------------------

class PluginHost {
 public:
  // At most one host lives at a time; the C services serve the live one.
  PluginHost();
  ~PluginHost();
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;

  // The program's host, created on first use; destroyed by destroyGlobal() at
  // finalisation (after every HostRef is gone).
  static PluginHost& global();
  static void destroyGlobal();

  // Loads `fileName` (a bare file name) from the folder of the running
  // executable, by absolute path, and runs its PluginMain. False, with a clear
  // reason, when the file is missing, cannot be opened, lacks PluginMain, or did
  // not report interface version 9 first.
  bool loadFromAppDir(const std::string& fileName, std::string* error = nullptr);
  // The same for an absolute path (a relative path is refused).
  bool loadAbsolute(const std::string& absolutePath, std::string* error = nullptr);

  // Registers a function of the program itself (for example pointer positioning)
  // under a module declaration text. False when the text is malformed or taken.
  bool registerHostFunction(std::string_view declaration, PluginFunction fn, std::string* error = nullptr);

  // Exact, case-sensitive look-up; an unbound slot when the text is not registered.
  HostSlot bind(std::string_view declarationText);
  // The generic, type-checked call by declaration text (tests and probes).
  HostValue callByText(std::string_view declarationText, const std::vector<HostArg>& args);

  // A new object of a registered class with one reference (data zero-filled,
  // class constructor run); nil for an unknown class.
  HostRef newInstance(std::string_view className);

  // What the plug-ins registered.
  const std::vector<HostClassInfo>& classes() const noexcept { return classes_; }  // built-ins first
  const HostClassInfo* findClass(std::string_view name) const noexcept;
  bool isA(std::string_view className, std::string_view ancestor) const;
  std::vector<std::string> declarations() const;  // in registration order
  const std::vector<std::string>& registrationErrors() const noexcept { return regErrors_; }
  int reportedVersion() const noexcept { return reportedVersion_; }
  bool versionReportedFirst() const noexcept { return versionFirst_; }
  std::int64_t liveObjects() const noexcept { return liveObjects_; }

  // Internal: used by the C services and HostSlot.
  struct Impl;
  Impl& impl() noexcept { return *impl_; }
  // The checked call. An object result comes back with one reference for the
  // caller; a String result is the caller's to free.
  void callEntry(const HostEntry& entry, const HostCallArg* args, std::size_t count, HostCValue& result);

 private:
  friend struct Impl;
  friend struct HostServices;
  std::unique_ptr<Impl> impl_;
  std::vector<HostClassInfo> classes_;
  std::vector<std::string> regErrors_;
  int reportedVersion_ = 0;
  bool versionFirst_ = false;
  std::int64_t liveObjects_ = 0;
  std::thread::id thread_;
};

// The text of a host string as bytes (empty for null).
std::string HostStringText(const PluginString* s);

}  // namespace plat
