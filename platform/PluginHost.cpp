// The host itself: one at a time, loading a plug-in and running its
// registration, binding declarations, and what the plug-ins registered.
#include "platform/PluginHostInternal.h"

#include <QCoreApplication>

#include <dlfcn.h>
#include <sys/stat.h>

#include <stdexcept>

namespace plat {

namespace {
// The host made by global(), which may differ from g_current, the host that any constructor makes
// current; each is cleared only when it points to the host being destroyed.
PluginHost* g_global = nullptr;
}  // namespace

// The creating thread is recorded here, and loads and object creation later refuse any other
// thread. The built-ins are added base first because classByName.at(super) throws
// std::out_of_range for a superclass not yet added.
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
  // Made on first use; destroyGlobal() deletes it, and calling that with no global host does
  // nothing.
  if (!g_global) g_global = new PluginHost();
  return *g_global;
}

void PluginHost::destroyGlobal() {
  delete g_global;
  g_global = nullptr;
}

bool PluginHost::loadFromAppDir(const std::string& fileName, std::string* error) {
  // A bare name keeps the load inside the executable's folder: "a/b", "." and ".." are all refused
  // before any path is built.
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
  // Only a regular file passes, so a directory of that name is reported as not found.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return fail("the library " + path + " was not found");
  // RTLD_NOW binds every symbol at open, so an unresolved one fails here rather than mid-call;
  // RTLD_LOCAL keeps the plug-in's symbols away from later libraries.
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
  // The handle is kept from here on, even if the version check below fails.
  impl_->handles.push_back(handle);
  // These are reset so that this load must report its version afresh while its entry point runs.
  reportedVersion_ = 0;
  versionFirst_ = false;
  impl_->anyServiceCalled = false;
  impl_->loading = true;
  PluginObject raised = nullptr;
  {
    FrameScope scope(*impl_);
    entry(&svcResolve);
    // Read before the scope ends, because the frame is unlinked and destroyed with it.
    raised = scope.frame.firstRaise;
  }
  impl_->loading = false;
  // An exception raised during registration is released, not thrown; the load still succeeds if
  // the version check passes.
  if (raised) release(raised);
  if (!versionFirst_ || reportedVersion_ != PLUGIN_INTERFACE_VERSION)
    return fail("the library " + path + " did not report plug-in interface version 9 first");
  // Cached class look-ups are dropped so that each entry resolves again on its next call against
  // the classes now registered.
  for (auto& e : impl_->entries) e.resolved = false;
  return true;
}

bool PluginHost::registerHostFunction(std::string_view declaration, PluginFunction fn, std::string* error) {
  std::string key(declaration);
  // A host function has no owner, so its key is the declaration text itself.
  return impl_->addEntry(key, "", declaration, fn, error);
}

HostSlot PluginHost::bind(std::string_view declarationText) {
  auto it = impl_->entryByText.find(std::string(declarationText));
  if (it == impl_->entryByText.end()) return HostSlot(this, nullptr);
  return HostSlot(this, it->second);
}

HostValue PluginHost::callByText(std::string_view declarationText, const std::vector<HostArg>& args) {
  HostSlot s = bind(declarationText);
  // The exception carries no object, only the class name "RuntimeException".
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
  CallFrame f;
  PluginObject o = nullptr;
  {
    FrameScope scope(*this);
    // The frame is copied out before the scope ends, so a raise from the class constructor is
    // still available afterwards.
    o = HostServices::newObjectOf(host, cls);
    f = scope.frame;
  }
  // Adopted before the raise check, so throwing below releases the half-made object through r.
  HostRef r = HostRef::adopt(o);
  if (f.firstRaise) {
    HostRef ex = HostRef::adopt(f.firstRaise);
    std::string cn = ex.className();
    throw HostException(std::move(ex), cn, "raised while constructing " + cls->name, f.suppressed);
  }
  return r;
}

const HostClassInfo* PluginHost::findClass(std::string_view name) const noexcept {
  // A linear scan of classes_, so the pointer stays valid only until that vector changes.
  for (const auto& c : classes_)
    if (c.name == name) return &c;
  return nullptr;
}

bool PluginHost::isA(std::string_view className, std::string_view ancestor) const {
  auto it = impl_->classByName.find(std::string(className));
  // The walk starts at the class itself, so a class counts as its own ancestor; an unknown class
  // is never one.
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
}  // namespace plat
