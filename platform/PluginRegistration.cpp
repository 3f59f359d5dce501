// Registration: the declaration parser, the registry of classes and entries,
// and the C services a plug-in reaches through its resolver.
#include "platform/PluginHostInternal.h"

#include <cstring>
#include <iterator>

namespace plat {

// ---- declarations ---------------------------------------------------------------

namespace {

// Strips only spaces and tabs from both ends. Other whitespace, such as newlines, stays in place.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// An identifier is ASCII letters, underscores and digits, and a digit is refused in first place.
// So "x1" passes, while "1x" and "" fail.
bool isIdent(std::string_view s) {
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (i > 0 && c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

// Compares ASCII without regard to case. Only A to Z are folded, and texts of different lengths
// never match.
bool ieq(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The four built-in type names match case-sensitively. Any other name, such as "integer" or
// "Shape", becomes an Object type carrying that name as its class.
HostType typeFromName(std::string_view n) {
  if (n == "Integer") return {HostKind::Integer, {}};
  if (n == "Double") return {HostKind::Double, {}};
  if (n == "String") return {HostKind::String, {}};
  if (n == "Boolean") return {HostKind::Boolean, {}};
  return {HostKind::Object, std::string(n)};
}

// Splits "name As Type" at the keyword; false when it is not of that form.
bool splitAs(std::string_view s, std::string_view& left, std::string_view& right) {
  s = trim(s);
  // The keyword must have a space or tab on both sides and cannot start the text; the first such
  // match wins. Example: "x As Integer" matches at i = 2, giving left "x" and right "Integer",
  // while "xAs Integer" does not match.
  for (std::size_t i = 1; i + 3 < s.size() + 1; ++i) {
    if ((s[i - 1] == ' ' || s[i - 1] == '\t') && i + 2 <= s.size() && ieq(s.substr(i, 2), "as") &&
        i + 2 < s.size() && (s[i + 2] == ' ' || s[i + 2] == '\t')) {
      left = trim(s.substr(0, i));
      right = trim(s.substr(i + 2));
      return true;
    }
  }
  return false;
}

}  // namespace

// Accepts "Name", "Name(p As T, ...)" and "Name(...) As T". On failure it returns nullopt and,
// when error is given, sets it to the reason followed by the quoted text.
std::optional<HostSignature> ParseDeclaration(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<HostSignature> {
    if (error) *error = why + ": \"" + std::string(text) + "\"";
    return std::nullopt;
  };
  HostSignature sig;
  std::size_t open = text.find('(');
  if (open == std::string_view::npos) {
    // A bare name: the class set-up and tear-down entries ("__init", "__exit").
    std::string_view n = trim(text);
    // The size check refuses any surrounding space or tab, since trim would have shortened the
    // text.
    if (!isIdent(n) || n.size() != text.size()) return fail("malformed declaration");
    sig.name = std::string(n);
    return sig;
  }
  std::size_t close = text.find(')', open);
  // Only one pair of parentheses is allowed: a second "(" before the first ")" is refused. Text
  // after ")" is examined only as a result.
  if (close == std::string_view::npos || text.find('(', open + 1) < close) return fail("unbalanced parentheses");
  std::string_view name = text.substr(0, open);
  // The name is not trimmed, so a space between it and "(" makes it malformed.
  if (!isIdent(name)) return fail("malformed name");
  sig.name = std::string(name);
  std::string_view inside = text.substr(open + 1, close - open - 1);
  // An empty or blank list means no parameters. Otherwise every comma-separated part must be "name
  // As Type", so an empty part, as in "f(a As Integer,)", fails.
  if (!trim(inside).empty()) {
    std::size_t pos = 0;
    while (true) {
      std::size_t comma = inside.find(',', pos);
      std::string_view part = inside.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
      std::string_view pname, ptype;
      if (!splitAs(part, pname, ptype) || !isIdent(pname) || !isIdent(ptype)) return fail("malformed parameter");
      sig.params.push_back({std::string(pname), typeFromName(ptype)});
      if (comma == std::string_view::npos) break;
      pos = comma + 1;
    }
  }
  // Example: "Area(scale As Double) As Double" leaves rest "As Double". The size check needs at
  // least "as", one blank and one more character.
  std::string_view rest = trim(text.substr(close + 1));
  if (!rest.empty()) {
    if (rest.size() < 4 || !ieq(rest.substr(0, 2), "as") || (rest[2] != ' ' && rest[2] != '\t'))
      return fail("malformed result");
    std::string_view rtype = trim(rest.substr(2));
    if (!isIdent(rtype)) return fail("malformed result type");
    sig.result = typeFromName(rtype);
  }
  return sig;
}

// ---- the registry -----------------------------------------------------------------

namespace {

// name is the class's name: compared up to the first difference, so a shorter
// text is never read past its end.
bool isNamed(const ClassRec& cls, const char* name) noexcept {
  const char* own = cls.name.c_str();
  while (*own && *own == *name) {
    ++own;
    ++name;
  }
  // True only when both texts end at the same point, so a name that is a prefix of the other does
  // not match.
  return *own == *name;
}

}  // namespace

// Looks up a class by name in three stages: the class made by the innermost call frame, then a
// small ring of recent lookups, then the name map. It returns null when none of them holds the
// name.
const ClassRec* PluginHost::Impl::classNamed(const char* name) {
  // Nearly every object a function makes is of the class it returns, and a
  // plug-in may name it by the very text it registered the class under.
  if (const ClassRec* made = top ? top->made : nullptr)
    if (name == made->registeredName || isNamed(*made, name)) return made;
  // A cached hit needs the stored text to equal name and the class's own name to match name's
  // characters.
  for (const NameHit& h : nameHits)
    if (h.text == name && std::strcmp(h.cls->name.c_str(), name) == 0) return h.cls;
  auto it = classByName.find(name);
  if (it == classByName.end()) return nullptr;
  // Misses from the map are not cached. A found class overwrites the slots in turn, as nextHit
  // wraps over the array's size.
  nameHits[nextHit++ % std::size(nameHits)] = {name, it->second};
  return it->second;
}

// Rebuilds the host's public class list from scratch in registration order, so the list is redone
// after every addition.
void PluginHost::Impl::refreshClassList() {
  host->classes_.clear();
  for (const ClassRec* c : classOrder)
    host->classes_.push_back({c->name, c->superName, c->dataSize, kDataOffset, c->builtIn, c->definition});
}

// The name map and the order list hold the address of the stored record. addClass does not check
// for a duplicate name; registerClass does that before calling it.
const ClassRec* PluginHost::Impl::addClass(ClassRec rec) {
  classStore().push_back(std::move(rec));
  const ClassRec* c = &classStore().back();
  classByName[c->name] = c;
  classOrder.push_back(c);
  refreshClassList();
  return c;
}

// Fails on a bad declaration, a null function, a key already used, or a shape no host caller
// handles, putting the reason in err when given. Nothing is stored then.
bool PluginHost::Impl::addEntry(std::string key, std::string owner, std::string_view declaration, PluginFunction fn,
                                std::string* err) {
  std::string why;
  auto sig = ParseDeclaration(declaration, &why);
  if (!sig) {
    if (err) *err = why;
    return false;
  }
  if (!fn) {
    if (err) *err = "no function for \"" + key + "\"";
    return false;
  }
  if (entryByText.count(key)) {
    if (err) *err = "duplicate declaration \"" + key + "\"";
    return false;
  }
  HostKind kinds[kHostMaxArgs];
  std::size_t n = 0;
  // A method's owner adds a leading Object argument for the instance. Example: "Area(scale As
  // Double) As Double" on "Shape" gives kinds Object, Double and n = 2.
  const std::size_t count = sig->params.size() + (owner.empty() ? 0 : 1);
  HostCaller call = nullptr;
  // With more arguments than kHostMaxArgs, kinds is not filled and call stays null. The entry is
  // then refused with the same message as an unsupported shape.
  if (count <= kHostMaxArgs) {
    if (!owner.empty()) kinds[n++] = HostKind::Object;
    for (const HostParam& p : sig->params) kinds[n++] = p.type.kind;
    call = FindHostCaller(sig->result.kind, kinds, n);
  }
  if (!call) {
    if (err) *err = "the host cannot call a function of the form of \"" + key + "\"";
    return false;
  }
  HostEntry entry;
  entry.text = key;
  entry.selfType = HostType{owner.empty() ? HostKind::Void : HostKind::Object, owner};
  entry.owner = std::move(owner);
  entry.sig = std::move(*sig);
  entry.fn = fn;
  entry.call = call;
  entry.argCount = n;
  // objectsOnly stays true only when every argument is an Object, and also when there are no
  // arguments at all.
  entry.objectsOnly = true;
  for (std::size_t i = 0; i < n; ++i) {
    entry.argKinds[i] = kinds[i];
    if (kinds[i] != HostKind::Object) entry.objectsOnly = false;
  }
  entries.push_back(std::move(entry));
  // The text index points at the stored entry and is keyed by the entry's own copy of its key.
  entryByText[entries.back().text] = &entries.back();
  return true;
}

bool PluginHost::Impl::registrationAllowed(const char* what) {
  // Registration needs both the expected version and that reporting it was the first service the
  // plug-in called. Each refusal is logged in regErrors_.
  if (host->reportedVersion_ == PLUGIN_INTERFACE_VERSION && host->versionFirst_) return true;
  host->regErrors_.push_back(std::string(what) + " refused: interface version 9 was not reported first");
  return false;
}

// Fills the entry's class pointers from the name map for self, each Object parameter and the
// result. Each pointer is null when its type is not Object or its class is not registered.
void PluginHost::Impl::resolve(const HostEntry& e) {
  auto find = [&](const std::string& n) -> const ClassRec* {
    auto it = classByName.find(n);
    return it == classByName.end() ? nullptr : it->second;
  };
  e.selfClass = e.owner.empty() ? nullptr : find(e.owner);
  e.paramClasses.clear();
  for (const HostParam& p : e.sig.params) e.paramClasses.push_back(p.type.kind == HostKind::Object ? find(p.type.className) : nullptr);
  e.resultClass = e.sig.result.kind == HostKind::Object ? find(e.sig.result.className) : nullptr;
  // argClasses follows the layout of argKinds in addEntry: the self class first when there is an
  // owner, then the parameters in order.
  std::size_t i = 0;
  if (!e.owner.empty()) e.argClasses[i++] = e.selfClass;
  for (const ClassRec* c : e.paramClasses) e.argClasses[i++] = c;
  e.resolved = true;
}

// ---- C services ---------------------------------------------------------------------

namespace {

extern "C" void svcReportVersion(std::int32_t version);
extern "C" void svcRegisterClass(PluginClassDefinition* def);
extern "C" void svcRegisterMethod(const PluginMethodDefinition* def);
extern "C" PluginObject svcNewInstance(const char* className);
extern "C" void svcRaise(PluginObject exception);
extern "C" PluginString* svcBuildString(const char* text, std::int32_t length);
extern "C" void svcSetEncoding(PluginString* s, std::uint32_t encoding);
extern "C" double svcHostVersion();

}  // namespace

// Maps a service name to its C entry point; a null or unknown name gives null.
extern "C" void* svcResolve(const char* name) {
  if (!name) return nullptr;
  std::string_view n(name);
  if (n == PLUGIN_SVC_REPORT_VERSION) return reinterpret_cast<void*>(&svcReportVersion);
  if (n == PLUGIN_SVC_REGISTER_CLASS) return reinterpret_cast<void*>(&svcRegisterClass);
  if (n == PLUGIN_SVC_REGISTER_METHOD) return reinterpret_cast<void*>(&svcRegisterMethod);
  if (n == PLUGIN_SVC_NEW_INSTANCE) return reinterpret_cast<void*>(&svcNewInstance);
  if (n == PLUGIN_SVC_RAISE) return reinterpret_cast<void*>(&svcRaise);
  if (n == PLUGIN_SVC_BUILD_STRING) return reinterpret_cast<void*>(&svcBuildString);
  if (n == PLUGIN_SVC_SET_ENCODING) return reinterpret_cast<void*>(&svcSetEncoding);
  if (n == PLUGIN_SVC_HOST_VERSION) return reinterpret_cast<void*>(&svcHostVersion);
  return nullptr;
}

void HostServices::reportVersion(std::int32_t v) {
  PluginHost* h = g_current;
  if (!h) return;
  // versionFirst_ becomes true only when no service has been called and no version reported. A
  // later report can still change reportedVersion_ but never sets versionFirst_ here.
  if (!h->impl().anyServiceCalled && h->reportedVersion_ == 0) h->versionFirst_ = true;
  h->impl().anyServiceCalled = true;
  h->reportedVersion_ = v;
}

// Each refusal adds a line to regErrors_ and registers nothing. A superclass must have been
// registered earlier, since it is looked up only among known classes.
void HostServices::registerClass(PluginClassDefinition* def) {
  PluginHost* h = g_current;
  if (!h) return;
  auto& im = h->impl();
  im.anyServiceCalled = true;
  if (!im.registrationAllowed("class registration")) return;
  if (!def || !def->name || !*def->name) {
    h->regErrors_.push_back("class without a name refused");
    return;
  }
  std::string name = def->name;
  if (im.classByName.count(name)) {
    h->regErrors_.push_back("duplicate class \"" + name + "\" refused");
    return;
  }
  ClassRec rec;
  rec.name = name;
  if (def->superName && *def->superName) {
    rec.superName = def->superName;
    auto it = im.classByName.find(rec.superName);
    if (it == im.classByName.end()) {
      h->regErrors_.push_back("class \"" + name + "\" names an unknown superclass \"" + rec.superName + "\"");
      return;
    }
    rec.super = it->second;
  }
  rec.dataSize = def->dataSize;
  rec.constructor = def->constructor;
  rec.destructor = def->destructor;
  rec.definition = def;
  rec.registeredName = def->name;
  // The offset is written back into the plug-in's definition, so the plug-in can find its own data
  // in each instance.
  def->dataOffset = kDataOffset;
  im.addClass(std::move(rec));
  std::string err;
  // Constructor and destructor become entries keyed "Name.__init" and "Name.__exit". Each is bound
  // to the class as owner and declared without parameters.
  if (def->constructor &&
      !im.addEntry(name + ".__init", name, "__init", reinterpret_cast<PluginFunction>(def->constructor), &err))
    h->regErrors_.push_back(err);
  if (def->destructor &&
      !im.addEntry(name + ".__exit", name, "__exit", reinterpret_cast<PluginFunction>(def->destructor), &err))
    h->regErrors_.push_back(err);
  const auto* methods = static_cast<const PluginMethodDefinition*>(def->methods);
  // A null methods pointer registers no methods. Each method is keyed by the class name, a dot and
  // its full declaration text, so two methods clash only when their declarations match exactly. A
  // failing method is logged and the loop goes on.
  for (std::uint32_t i = 0; methods && i < def->methodCount; ++i) {
    const char* decl = methods[i].declaration;
    if (!decl) {
      h->regErrors_.push_back("method without a declaration in class \"" + name + "\"");
      continue;
    }
    if (!im.addEntry(name + "." + decl, name, decl, methods[i].function, &err)) h->regErrors_.push_back(err);
  }
}

void HostServices::registerMethod(const PluginMethodDefinition* def) {
  PluginHost* h = g_current;
  if (!h) return;
  auto& im = h->impl();
  im.anyServiceCalled = true;
  if (!im.registrationAllowed("function registration")) return;
  if (!def || !def->declaration) {
    h->regErrors_.push_back("function without a declaration refused");
    return;
  }
  std::string err;
  // A free function has no owner, so it takes no leading instance argument, and its key is the
  // declaration text itself.
  if (!im.addEntry(def->declaration, "", def->declaration, def->function, &err)) h->regErrors_.push_back(err);
}

PluginObject HostServices::newInstance(const char* className) {
  PluginHost* h = g_current;
  // A null className returns null without marking any service as called.
  if (!h || !className) return nullptr;
  h->impl().anyServiceCalled = true;
  const ClassRec* cls = h->impl().classNamed(className);
  if (!cls) return nullptr;
  return newObjectOf(h, cls);
}

PluginObject HostServices::newObjectOf(PluginHost* h, const ClassRec* cls) {
  // The live count rises before the constructor runs. The constructor is called directly, not
  // through its "__init" entry.
  PluginObject o = allocObject(cls, h);
  ++h->liveObjects_;
  if (cls->constructor) cls->constructor(o);
  return o;
}

// Keeps the first exception raised within the innermost call frame. Later ones in that frame are
// counted in suppressed and released, and a raise with no frame is counted in strayRaises and
// released.
void HostServices::raise(PluginObject ex) {
  PluginHost* h = g_current;
  if (!h || !ex) return;
  auto& im = h->impl();
  if (!im.top) {
    ++im.strayRaises;
    release(ex);
    return;
  }
  CallFrame& f = *im.top;
  if (!f.firstRaise) {
    f.firstRaise = ex;
  } else {
    ++f.suppressed;
    release(ex);
  }
}

namespace {
extern "C" void svcReportVersion(std::int32_t version) { HostServices::reportVersion(version); }
extern "C" void svcRegisterClass(PluginClassDefinition* def) { HostServices::registerClass(def); }
extern "C" void svcRegisterMethod(const PluginMethodDefinition* def) { HostServices::registerMethod(def); }
extern "C" PluginObject svcNewInstance(const char* className) { return HostServices::newInstance(className); }
extern "C" void svcRaise(PluginObject exception) { HostServices::raise(exception); }
extern "C" PluginString* svcBuildString(const char* text, std::int32_t length) { return makeString(text, length); }
// A null string is ignored.
extern "C" void svcSetEncoding(PluginString* s, std::uint32_t encoding) {
  if (s) s->encoding = encoding;
}
extern "C" double svcHostVersion() { return PLUGIN_HOST_VERSION; }
}  // namespace

}  // namespace plat
