// The plug-in host's own shared parts, private to its files (PluginObjects.cpp,
// PluginRegistration.cpp, PluginHost.cpp, PluginCalls.cpp): the class records,
// the object header, the registry entries and the host's private state.
#pragma once

#include "platform/PluginCalls.h"
#include "platform/PluginHost.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat {

// ---- the value store (PluginObjects.cpp) -------------------------------------------

inline constexpr std::uint32_t kObjectMagic = 0x4B4F424Au;  // marks a live host object
inline constexpr std::size_t kDataOffset = 32;               // header size, a multiple of 16
inline constexpr std::size_t kAlign = 16;

struct ClassRec {
  std::string name;
  std::string superName;
  const ClassRec* super = nullptr;
  std::size_t dataSize = 0;
  PluginObjectHook constructor = nullptr;
  PluginObjectHook destructor = nullptr;
  const PluginClassDefinition* definition = nullptr;
  const char* registeredName = nullptr;  // the plug-in's own text of the name, as registered
  bool builtIn = false;
};

struct ObjectHeader {
  std::uint32_t magic;
  std::int32_t refs;
  const ClassRec* cls;
  PluginHost* host;
};
static_assert(sizeof(ObjectHeader) <= kDataOffset);

// The host that serves the C services and the calls.
inline PluginHost* g_current = nullptr;

// Class records outlive any host, so that an object released after its host has
// gone still finds its destructor.
std::deque<ClassRec>& classStore();

inline ObjectHeader* header(PluginObject o) noexcept { return reinterpret_cast<ObjectHeader*>(o); }
inline bool isLiveObject(PluginObject o) noexcept {
  return o && header(o)->magic == kObjectMagic && header(o)->refs > 0;
}

// A new block for an object of cls with one reference, data zero-filled; the
// class constructor is not run.
PluginObject allocObject(const ClassRec* cls, PluginHost* host);
void addRef(PluginObject o) noexcept;
// Drops one reference; the last one runs the class destructor and frees the block.
void release(PluginObject o) noexcept;

PluginString* makeString(const char* text, std::int32_t length);
void freeString(PluginString* s);

// ---- the registry (PluginRegistration.cpp) --------------------------------------------

struct HostEntry {
  std::string text;   // the exact key: "<Class>.<declaration>" or "<declaration>"
  std::string owner;  // class name for a member, "" for a module function
  HostSignature sig;
  PluginFunction fn = nullptr;
  HostCaller call = nullptr;  // calls fn through its own C type
  HostType selfType;          // Object of the owner class, for a member
  // The call's arguments, self first for a member: their number and kinds.
  std::size_t argCount = 0;
  HostKind argKinds[kHostMaxArgs] = {};
  bool objectsOnly = false;  // every argument is an object
  // Resolved on first call: the class of self and of each object parameter/result.
  mutable bool resolved = false;
  mutable const ClassRec* selfClass = nullptr;
  mutable std::vector<const ClassRec*> paramClasses;
  mutable const ClassRec* resultClass = nullptr;
  mutable const ClassRec* argClasses[kHostMaxArgs] = {};  // per argument, for objects
  // The declared type of argument i (self first for a member).
  const HostType& argType(std::size_t i) const { return owner.empty() ? sig.params[i].type : (i == 0 ? selfType : sig.params[i - 1].type); }
};

// One plug-in function running: the first exception it raised and how many
// more it raised, and the class of object it is expected to make (its declared
// result class), which the object service tries before any look-up by name.
struct CallFrame {
  CallFrame* outer = nullptr;
  PluginObject firstRaise = nullptr;
  int suppressed = 0;
  const ClassRec* made = nullptr;
};

struct PluginHost::Impl {
  PluginHost* host = nullptr;
  std::unordered_map<std::string, const ClassRec*> classByName;
  std::vector<const ClassRec*> classOrder;
  std::deque<HostEntry> entries;
  std::unordered_map<std::string, HostEntry*> entryByText;
  CallFrame* top = nullptr;  // the innermost running call, on the caller's stack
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

// The frame of one plug-in call, linked on the host while the plug-in runs, so
// that a raise reaches the call it belongs to.
struct FrameScope {
  PluginHost::Impl& im;
  CallFrame frame;
  explicit FrameScope(PluginHost::Impl& i) : im(i) {
    frame.outer = im.top;
    im.top = &frame;
  }
  ~FrameScope() { im.top = frame.outer; }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;
};

// The C services need the host's private members; they reach them through these.
struct HostServices {
  static void objectFreed(PluginHost* h) noexcept { --h->liveObjects_; }
  static void reportVersion(std::int32_t v);
  static void registerClass(PluginClassDefinition* def);
  static void registerMethod(const PluginMethodDefinition* def);
  static PluginObject newInstance(const char* className);
  static PluginObject newObjectOf(PluginHost* h, const ClassRec* cls);
  static void raise(PluginObject ex);
  static std::int64_t& liveObjects(PluginHost* h) noexcept { return h->liveObjects_; }
};

// The resolver handed to a plug-in's entry point.
extern "C" void* svcResolve(const char* name);

}  // namespace plat
