#include "platform/PluginHost.h"

#include "platform/PluginCalls.h"

#include <QCoreApplication>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <new>
#include <stdexcept>
#include <unordered_map>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace plat {

// ---- object memory --------------------------------------------------------------

namespace {

constexpr std::uint32_t kObjectMagic = 0x4B4F424Au;  // marks a live host object
constexpr std::size_t kDataOffset = 32;               // header size, a multiple of 16
constexpr std::size_t kAlign = 16;

struct ClassRec {
  std::string name;
  std::string superName;
  const ClassRec* super = nullptr;
  std::size_t dataSize = 0;
  PluginObjectHook constructor = nullptr;
  PluginObjectHook destructor = nullptr;
  const PluginClassDefinition* definition = nullptr;
  bool builtIn = false;
};

struct ObjectHeader {
  std::uint32_t magic;
  std::int32_t refs;
  const ClassRec* cls;
  PluginHost* host;
};
static_assert(sizeof(ObjectHeader) <= kDataOffset);

// Class records outlive any host, so that an object released after its host has
// gone still finds its destructor.
std::deque<ClassRec>& classStore() {
  static auto* store = new std::deque<ClassRec>();
  return *store;
}

PluginHost* g_current = nullptr;
PluginHost* g_global = nullptr;

void noteObjectFreed(PluginHost* h) noexcept;

ObjectHeader* header(PluginObject o) noexcept { return reinterpret_cast<ObjectHeader*>(o); }

bool isLiveObject(PluginObject o) noexcept { return o && header(o)->magic == kObjectMagic && header(o)->refs > 0; }

// Freed blocks of the small sizes are kept for the next object of the same size:
// the library makes and drops an object on nearly every call. Kept blocks stay
// poisoned for the address sanitizer until they are handed out again.
constexpr std::size_t kPooledSizes = 8;   // blocks of 16 .. 128 bytes
constexpr std::size_t kPoolDepth = 256;   // blocks kept per size

struct BlockPool {
  void* blocks[kPooledSizes][kPoolDepth];
  std::size_t count[kPooledSizes] = {};
};

BlockPool& blockPool() {
  static auto* pool = new BlockPool();
  return *pool;
}

std::size_t blockSize(const ClassRec* cls) { return kDataOffset + ((cls->dataSize + kAlign - 1) / kAlign) * kAlign; }

void* takeBlock(std::size_t size) {
  std::size_t k = size / kAlign - 1;
  if (k < kPooledSizes) {
    BlockPool& p = blockPool();
    if (p.count[k] > 0) {
      void* mem = p.blocks[k][--p.count[k]];
      ASAN_UNPOISON_MEMORY_REGION(mem, size);
      return mem;
    }
  }
  return ::operator new(size, std::align_val_t(kAlign));
}

void giveBlock(void* mem, std::size_t size) noexcept {
  std::size_t k = size / kAlign - 1;
  if (k < kPooledSizes) {
    BlockPool& p = blockPool();
    if (p.count[k] < kPoolDepth) {
      ASAN_POISON_MEMORY_REGION(mem, size);
      p.blocks[k][p.count[k]++] = mem;
      return;
    }
  }
  ::operator delete(mem, std::align_val_t(kAlign));
}

PluginObject allocObject(const ClassRec* cls, PluginHost* host) {
  std::size_t size = blockSize(cls);
  void* mem = takeBlock(size);
  std::memset(mem, 0, size);
  auto* h = static_cast<ObjectHeader*>(mem);
  h->magic = kObjectMagic;
  h->refs = 1;
  h->cls = cls;
  h->host = host;
  return reinterpret_cast<PluginObject>(mem);
}

void addRef(PluginObject o) noexcept {
  if (o) ++header(o)->refs;
}

void release(PluginObject o) noexcept {
  if (!o) return;
  ObjectHeader* h = header(o);
  if (h->magic != kObjectMagic || h->refs <= 0) return;  // not ours, or already gone
  if (--h->refs > 0) return;
  // Run the destructor with the object still valid, then free it.
  if (h->cls->destructor) h->cls->destructor(o);
  if (h->host && h->host == g_current) noteObjectFreed(h->host);
  h->magic = 0;
  giveBlock(h, blockSize(h->cls));
}

// ---- strings --------------------------------------------------------------------

PluginString* makeString(const char* text, std::int32_t length) {
  if (length < 0) length = 0;
  auto* s = new PluginString{};
  s->text = new unsigned char[static_cast<std::size_t>(length) + 1]();
  s->text[0] = static_cast<unsigned char>(length > 255 ? 255 : length);  // legacy byte only
  if (text && length > 0) std::memcpy(s->text + 1, text, static_cast<std::size_t>(length));
  s->encoding = PLUGIN_ENCODING_UTF8;
  s->length = length;
  return s;
}

void freeString(PluginString* s) {
  if (!s) return;
  delete[] s->text;
  delete s;
}

}  // namespace

std::string HostStringText(const PluginString* s) {
  if (!s || !s->text || s->length <= 0) return {};
  return std::string(reinterpret_cast<const char*>(s->text + 1), static_cast<std::size_t>(s->length));
}

// ---- declarations ---------------------------------------------------------------

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool isIdent(std::string_view s) {
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (i > 0 && c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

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
    if (!isIdent(n) || n.size() != text.size()) return fail("malformed declaration");
    sig.name = std::string(n);
    return sig;
  }
  std::size_t close = text.find(')', open);
  if (close == std::string_view::npos || text.find('(', open + 1) < close) return fail("unbalanced parentheses");
  std::string_view name = text.substr(0, open);
  if (!isIdent(name)) return fail("malformed name");
  sig.name = std::string(name);
  std::string_view inside = text.substr(open + 1, close - open - 1);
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

struct HostEntry {
  std::string text;   // the exact key: "<Class>.<declaration>" or "<declaration>"
  std::string owner;  // class name for a member, "" for a module function
  HostSignature sig;
  PluginFunction fn = nullptr;
  HostCaller call = nullptr;  // calls fn through its own C type
  HostType selfType;          // Object of the owner class, for a member
  // Resolved on first call: the class of self and of each object parameter/result.
  mutable bool resolved = false;
  mutable const ClassRec* selfClass = nullptr;
  mutable std::vector<const ClassRec*> paramClasses;
};

struct CallFrame {
  PluginObject firstRaise = nullptr;
  int suppressed = 0;
};

struct PluginHost::Impl {
  PluginHost* host = nullptr;
  std::unordered_map<std::string, const ClassRec*> classByName;
  std::vector<const ClassRec*> classOrder;
  std::deque<HostEntry> entries;
  std::unordered_map<std::string, HostEntry*> entryByText;
  std::vector<CallFrame> frames;
  std::vector<void*> handles;
  // The plug-in names the class of every object it makes; the last few names
  // it used, by address, spare a look-up by name per object.
  struct NameHit {
    const char* text = nullptr;
    const ClassRec* cls = nullptr;
  };
  NameHit nameHits[8];
  unsigned nextHit = 0;
  int strayRaises = 0;
  bool loading = false;
  bool anyServiceCalled = false;

  void refreshClassList();
  const ClassRec* addClass(ClassRec rec);
  bool addEntry(std::string key, std::string owner, std::string_view declaration, PluginFunction fn, std::string* err);
  bool registrationAllowed(const char* what);
  void resolve(const HostEntry& e);
  const ClassRec* classNamed(const char* name);
  // A new object of cls with one reference, its class constructor run; an
  // exception the constructor raised is thrown.
  HostRef newObject(const ClassRec* cls);
};

const ClassRec* PluginHost::Impl::classNamed(const char* name) {
  for (const NameHit& h : nameHits)
    if (h.text == name && std::strcmp(h.cls->name.c_str(), name) == 0) return h.cls;
  auto it = classByName.find(name);
  if (it == classByName.end()) return nullptr;
  nameHits[nextHit++ % std::size(nameHits)] = {name, it->second};
  return it->second;
}

void PluginHost::Impl::refreshClassList() {
  host->classes_.clear();
  for (const ClassRec* c : classOrder)
    host->classes_.push_back({c->name, c->superName, c->dataSize, kDataOffset, c->builtIn, c->definition});
}

const ClassRec* PluginHost::Impl::addClass(ClassRec rec) {
  classStore().push_back(std::move(rec));
  const ClassRec* c = &classStore().back();
  classByName[c->name] = c;
  classOrder.push_back(c);
  refreshClassList();
  return c;
}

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
  const std::size_t count = sig->params.size() + (owner.empty() ? 0 : 1);
  HostCaller call = nullptr;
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
  entries.push_back(std::move(entry));
  entryByText[entries.back().text] = &entries.back();
  return true;
}

bool PluginHost::Impl::registrationAllowed(const char* what) {
  if (host->reportedVersion_ == PLUGIN_INTERFACE_VERSION && host->versionFirst_) return true;
  host->regErrors_.push_back(std::string(what) + " refused: interface version 9 was not reported first");
  return false;
}

void PluginHost::Impl::resolve(const HostEntry& e) {
  auto find = [&](const std::string& n) -> const ClassRec* {
    auto it = classByName.find(n);
    return it == classByName.end() ? nullptr : it->second;
  };
  e.selfClass = e.owner.empty() ? nullptr : find(e.owner);
  e.paramClasses.clear();
  for (const HostParam& p : e.sig.params) e.paramClasses.push_back(p.type.kind == HostKind::Object ? find(p.type.className) : nullptr);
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

}  // namespace

// The services need the host's private members; they reach them through these.
struct HostServices {
  static void objectFreed(PluginHost* h) noexcept { --h->liveObjects_; }
  static void reportVersion(std::int32_t v) {
    PluginHost* h = g_current;
    if (!h) return;
    if (!h->impl().anyServiceCalled && h->reportedVersion_ == 0) h->versionFirst_ = true;
    h->impl().anyServiceCalled = true;
    h->reportedVersion_ = v;
  }
  static void registerClass(PluginClassDefinition* def) {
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
    def->dataOffset = kDataOffset;
    im.addClass(std::move(rec));
    std::string err;
    if (def->constructor &&
        !im.addEntry(name + ".__init", name, "__init", reinterpret_cast<PluginFunction>(def->constructor), &err))
      h->regErrors_.push_back(err);
    if (def->destructor &&
        !im.addEntry(name + ".__exit", name, "__exit", reinterpret_cast<PluginFunction>(def->destructor), &err))
      h->regErrors_.push_back(err);
    const auto* methods = static_cast<const PluginMethodDefinition*>(def->methods);
    for (std::uint32_t i = 0; methods && i < def->methodCount; ++i) {
      const char* decl = methods[i].declaration;
      if (!decl) {
        h->regErrors_.push_back("method without a declaration in class \"" + name + "\"");
        continue;
      }
      if (!im.addEntry(name + "." + decl, name, decl, methods[i].function, &err)) h->regErrors_.push_back(err);
    }
  }
  static void registerMethod(const PluginMethodDefinition* def) {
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
    if (!im.addEntry(def->declaration, "", def->declaration, def->function, &err)) h->regErrors_.push_back(err);
  }
  static PluginObject newInstance(const char* className) {
    PluginHost* h = g_current;
    if (!h || !className) return nullptr;
    h->impl().anyServiceCalled = true;
    const ClassRec* cls = h->impl().classNamed(className);
    if (!cls) return nullptr;
    return newObjectOf(h, cls);
  }
  static PluginObject newObjectOf(PluginHost* h, const ClassRec* cls) {
    PluginObject o = allocObject(cls, h);
    ++h->liveObjects_;
    if (cls->constructor) cls->constructor(o);
    return o;
  }
  static void raise(PluginObject ex) {
    PluginHost* h = g_current;
    if (!h || !ex) return;
    auto& im = h->impl();
    if (im.frames.empty()) {
      ++im.strayRaises;
      release(ex);
      return;
    }
    CallFrame& f = im.frames.back();
    if (!f.firstRaise) {
      f.firstRaise = ex;
    } else {
      ++f.suppressed;
      release(ex);
    }
  }
};

namespace {
void noteObjectFreed(PluginHost* h) noexcept { HostServices::objectFreed(h); }
extern "C" void svcReportVersion(std::int32_t version) { HostServices::reportVersion(version); }
extern "C" void svcRegisterClass(PluginClassDefinition* def) { HostServices::registerClass(def); }
extern "C" void svcRegisterMethod(const PluginMethodDefinition* def) { HostServices::registerMethod(def); }
extern "C" PluginObject svcNewInstance(const char* className) { return HostServices::newInstance(className); }
extern "C" void svcRaise(PluginObject exception) { HostServices::raise(exception); }
extern "C" PluginString* svcBuildString(const char* text, std::int32_t length) { return makeString(text, length); }
extern "C" void svcSetEncoding(PluginString* s, std::uint32_t encoding) {
  if (s) s->encoding = encoding;
}
extern "C" double svcHostVersion() { return PLUGIN_HOST_VERSION; }
}  // namespace

// ---- HostRef / HostException --------------------------------------------------------

HostRef::~HostRef() { release(obj_); }
HostRef::HostRef(const HostRef& other) noexcept : obj_(other.obj_) { addRef(obj_); }
HostRef& HostRef::operator=(const HostRef& other) noexcept {
  if (this != &other) {
    addRef(other.obj_);
    release(obj_);
    obj_ = other.obj_;
  }
  return *this;
}
HostRef& HostRef::operator=(HostRef&& other) noexcept {
  if (this != &other) {
    release(obj_);
    obj_ = other.obj_;
    other.obj_ = nullptr;
  }
  return *this;
}
HostRef HostRef::adopt(PluginObject obj) noexcept {
  HostRef r;
  r.obj_ = obj;
  return r;
}
HostRef HostRef::retain(PluginObject obj) noexcept {
  addRef(obj);
  return adopt(obj);
}
PluginObject HostRef::detach() noexcept {
  PluginObject o = obj_;
  obj_ = nullptr;
  return o;
}
std::string HostRef::className() const { return obj_ ? header(obj_)->cls->name : std::string(); }
void* HostRef::data() const noexcept { return obj_ ? reinterpret_cast<char*>(obj_) + kDataOffset : nullptr; }
std::int32_t HostRef::refCount() const noexcept { return obj_ ? header(obj_)->refs : 0; }

HostException::HostException(HostRef exception, std::string className, std::string message, int suppressed)
    : exception_(std::move(exception)),
      className_(std::move(className)),
      message_(std::move(message)),
      suppressed_(suppressed) {
  what_ = className_;
  if (!message_.empty()) what_ += ": " + message_;
}

// ---- the host -------------------------------------------------------------------------

PluginHost::PluginHost() : impl_(std::make_unique<Impl>()), thread_(std::this_thread::get_id()) {
  if (g_current) throw std::logic_error("a plug-in host already exists");
  impl_->host = this;
  g_current = this;
  auto builtIn = [&](const char* name, const char* super) {
    ClassRec rec;
    rec.name = name;
    if (super) {
      rec.superName = super;
      rec.super = impl_->classByName.at(super);
    }
    rec.builtIn = true;
    impl_->addClass(std::move(rec));
  };
  builtIn("RuntimeException", nullptr);
  builtIn("NilObjectException", "RuntimeException");
  builtIn("TypeMismatchException", "RuntimeException");
}

PluginHost::~PluginHost() {
  if (g_current == this) g_current = nullptr;
  if (g_global == this) g_global = nullptr;
  // Library handles stay open: objects released later still call into them.
}

PluginHost& PluginHost::global() {
  if (!g_global) g_global = new PluginHost();
  return *g_global;
}

void PluginHost::destroyGlobal() {
  delete g_global;
  g_global = nullptr;
}

PluginHost* PluginHost::current() noexcept { return g_current; }

bool PluginHost::loadFromAppDir(const std::string& fileName, std::string* error) {
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") {
    if (error) *error = "invalid plug-in file name \"" + fileName + "\"";
    return false;
  }
  std::string dir = QCoreApplication::applicationDirPath().toStdString();
  return loadAbsolute(dir + "/" + fileName, error);
}

bool PluginHost::loadAbsolute(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (std::this_thread::get_id() != thread_) throw std::logic_error("plug-in loaded from a thread other than the host's");
  if (path.empty() || path[0] != '/') return fail("the plug-in path is not absolute: " + path);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return fail("the library " + path + " was not found");
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    return fail("the library " + path + " could not be opened" + (why ? std::string(": ") + why : std::string()));
  }
  auto entry = reinterpret_cast<PluginMainFn>(::dlsym(handle, PLUGIN_ENTRY_NAME));
  if (!entry) {
    ::dlclose(handle);
    return fail("the library " + path + " has no entry point " PLUGIN_ENTRY_NAME);
  }
  impl_->handles.push_back(handle);
  reportedVersion_ = 0;
  versionFirst_ = false;
  impl_->anyServiceCalled = false;
  impl_->loading = true;
  impl_->frames.push_back({});
  entry(&svcResolve);
  CallFrame frame = impl_->frames.back();
  impl_->frames.pop_back();
  impl_->loading = false;
  if (frame.firstRaise) release(frame.firstRaise);
  if (!versionFirst_ || reportedVersion_ != PLUGIN_INTERFACE_VERSION)
    return fail("the library " + path + " did not report plug-in interface version 9 first");
  for (auto& e : impl_->entries) e.resolved = false;
  return true;
}

bool PluginHost::registerHostFunction(std::string_view declaration, PluginFunction fn, std::string* error) {
  std::string key(declaration);
  return impl_->addEntry(key, "", declaration, fn, error);
}

HostSlot PluginHost::bind(std::string_view declarationText) {
  auto it = impl_->entryByText.find(std::string(declarationText));
  if (it == impl_->entryByText.end()) return HostSlot(this, nullptr);
  return HostSlot(this, it->second);
}

HostValue PluginHost::callByText(std::string_view declarationText, const std::vector<HostArg>& args) {
  HostSlot s = bind(declarationText);
  if (!s) throw HostException({}, "RuntimeException", "no function is registered as \"" + std::string(declarationText) + "\"");
  return s.invoke(args.data(), args.size());
}

HostRef PluginHost::newInstance(std::string_view className) {
  if (std::this_thread::get_id() != thread_) throw std::logic_error("plug-in object made from a thread other than the host's");
  auto it = impl_->classByName.find(std::string(className));
  if (it == impl_->classByName.end()) return {};
  return impl_->newObject(it->second);
}

HostRef PluginHost::Impl::newObject(const ClassRec* cls) {
  if (std::this_thread::get_id() != host->thread_)
    throw std::logic_error("plug-in object made from a thread other than the host's");
  frames.push_back({});
  PluginObject o = HostServices::newObjectOf(host, cls);
  CallFrame f = frames.back();
  frames.pop_back();
  HostRef r = HostRef::adopt(o);
  if (f.firstRaise) {
    HostRef ex = HostRef::adopt(f.firstRaise);
    std::string cn = ex.className();
    throw HostException(std::move(ex), cn, "raised while constructing " + cls->name, f.suppressed);
  }
  return r;
}

const HostClassInfo* PluginHost::findClass(std::string_view name) const noexcept {
  for (const auto& c : classes_)
    if (c.name == name) return &c;
  return nullptr;
}

bool PluginHost::isA(std::string_view className, std::string_view ancestor) const {
  auto it = impl_->classByName.find(std::string(className));
  for (const ClassRec* c = it == impl_->classByName.end() ? nullptr : it->second; c; c = c->super)
    if (c->name == ancestor) return true;
  return false;
}

std::vector<std::string> PluginHost::declarations() const {
  std::vector<std::string> out;
  out.reserve(impl_->entries.size());
  for (const auto& e : impl_->entries) out.push_back(e.text);
  return out;
}

// ---- calling ------------------------------------------------------------------------------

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

}  // namespace

HostValue PluginHost::invokeEntry(const HostEntry& e, const HostArg* args, std::size_t n) {
  if (std::this_thread::get_id() != thread_) throw std::logic_error("plug-in call from a thread other than the host's");
  auto refuse = [&](const std::string& why) -> HostException {
    HostRef ex;
    if (auto it = impl_->classByName.find("TypeMismatchException"); it != impl_->classByName.end()) {
      ex = HostRef::adopt(allocObject(it->second, this));
      ++liveObjects_;
    }
    return HostException(std::move(ex), "TypeMismatchException", "\"" + e.text + "\": " + why);
  };
  if (!e.resolved) impl_->resolve(e);
  const bool member = !e.owner.empty();
  const std::size_t expected = e.sig.params.size() + (member ? 1 : 0);
  if (n != expected)
    throw refuse("takes " + std::to_string(expected) + " arguments, " + std::to_string(n) + " given");

  // Strings made for the call are freed however the call ends.
  struct CallStrings {
    PluginString* s[kHostMaxArgs] = {};
    std::size_t count = 0;
    ~CallStrings() {
      for (std::size_t i = 0; i < count; ++i) freeString(s[i]);
    }
  } strings;
  HostCValue vals[kHostMaxArgs];
  bool isObject[kHostMaxArgs] = {};
  auto checkObject = [&](PluginObject o, const ClassRec* want, const std::string& wantName, std::size_t idx) {
    if (!o) return;
    if (!isLiveObject(o)) throw refuse("argument " + std::to_string(idx + 1) + " is not a live object");
    if (!want) throw refuse("class \"" + wantName + "\" is not registered");
    for (const ClassRec* c = header(o)->cls; c; c = c->super)
      if (c == want) return;
    throw refuse("argument " + std::to_string(idx + 1) + " is " + header(o)->cls->name + ", not " + wantName);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const HostArg& a = args[i];
    const bool self = member && i == 0;
    const HostType& want = self ? e.selfType : e.sig.params[i - (member ? 1 : 0)].type;
    const HostKind have = a.kind;
    if (have == HostKind::Integer && want.kind == HostKind::Double) {
      vals[i].d = static_cast<double>(a.i);
      continue;
    }
    if (have != want.kind)
      throw refuse("argument " + std::to_string(i + 1) + " must be " + kindName(want.kind) + ", not " + kindName(have));
    switch (want.kind) {
      case HostKind::Object:
        checkObject(a.obj, self ? e.selfClass : e.paramClasses[i - (member ? 1 : 0)], want.className, i);
        vals[i].p = a.obj;
        isObject[i] = true;
        break;
      case HostKind::Integer:
      case HostKind::Boolean: vals[i].i = a.i; break;
      case HostKind::Double: vals[i].d = a.d; break;
      case HostKind::String: {
        if (a.s.size() > 0x7fffffffu) throw refuse("string too long");
        PluginString* str = makeString(a.s.data(), static_cast<std::int32_t>(a.s.size()));
        strings.s[strings.count++] = str;
        vals[i].p = str;
        break;
      }
      case HostKind::Void: throw refuse("parameter without a type");
    }
  }

  HostValue out;
  out.kind = e.sig.result.kind;
  HostCValue result;
  result.p = nullptr;
  impl_->frames.push_back({});
  e.call(e.fn, vals, &result);
  CallFrame frame = impl_->frames.back();
  impl_->frames.pop_back();
  void* pres = nullptr;
  switch (e.sig.result.kind) {
    case HostKind::Void: break;
    case HostKind::Object:
    case HostKind::String: pres = result.p; break;
    case HostKind::Integer:
    case HostKind::Boolean: out.integer = result.i; break;
    case HostKind::Double: out.number = result.d; break;
  }

  // Was the returned object one of the call's own (borrowed) objects?
  bool borrowed = false;
  if (e.sig.result.kind == HostKind::Object && pres) {
    for (std::size_t i = 0; i < n; ++i)
      if (isObject[i] && vals[i].p == pres) borrowed = true;
  }

  if (frame.firstRaise) {
    if (e.sig.result.kind == HostKind::Object && pres && !borrowed) release(static_cast<PluginObject>(pres));
    if (e.sig.result.kind == HostKind::String) freeString(static_cast<PluginString*>(pres));
    HostRef ex = HostRef::adopt(frame.firstRaise);
    std::string cn = ex.className();
    throw HostException(std::move(ex), cn, "raised by \"" + e.text + "\"", frame.suppressed);
  }
  if (e.sig.result.kind == HostKind::Object) {
    out.object = borrowed ? HostRef::retain(static_cast<PluginObject>(pres)) : HostRef::adopt(static_cast<PluginObject>(pres));
  } else if (e.sig.result.kind == HostKind::String) {
    auto* str = static_cast<PluginString*>(pres);
    out.text = HostStringText(str);
    freeString(str);
  } else if (e.sig.result.kind == HostKind::Boolean) {
    out.integer = out.integer != 0 ? 1 : 0;
  }
  return out;
}

// ---- HostSlot -------------------------------------------------------------------------------

const std::string& HostSlot::text() const {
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

HostValue HostSlot::invoke(const HostArg* args, std::size_t count) const {
  if (!entry_ || !host_ || host_ != g_current)
    throw HostException({}, "RuntimeException", "call through an unbound plug-in slot");
  return host_->invokeEntry(*entry_, args, count);
}

HostRef HostSlot::constructWith(std::vector<HostArg> args) const {
  args.insert(args.begin(), HostArg(nullptr));
  return constructFrom(args.data(), args.size());
}

HostRef HostSlot::constructFrom(HostArg* args, std::size_t count) const {
  if (!entry_ || !host_ || host_ != g_current)
    throw HostException({}, "RuntimeException", "call through an unbound plug-in slot");
  if (entry_->owner.empty()) throw std::logic_error("construct() on a module function: " + entry_->text);
  PluginHost::Impl& im = host_->impl();
  if (!entry_->resolved) im.resolve(*entry_);
  if (!entry_->selfClass)
    throw HostException({}, "RuntimeException", "class " + entry_->owner + " cannot be instantiated");
  HostRef obj = im.newObject(entry_->selfClass);
  args[0] = HostArg(obj);
  host_->invokeEntry(*entry_, args, count);  // on a raise, obj is released as the exception leaves
  return obj;
}

}  // namespace plat
