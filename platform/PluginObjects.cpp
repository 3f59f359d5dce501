// The host's value store: the memory of plug-in objects (a pool of freed small
// blocks), their reference counts, host strings, and the program's handles on
// them (HostRef, HostException).
#include "platform/PluginHostInternal.h"

#include <cstring>
#include <new>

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

std::deque<ClassRec>& classStore() {
  static auto* store = new std::deque<ClassRec>();
  return *store;
}

// ---- object memory --------------------------------------------------------------

namespace {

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

}  // namespace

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
  if (h->host && h->host == g_current) HostServices::objectFreed(h->host);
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

std::string HostStringText(const PluginString* s) {
  if (!s || !s->text || s->length <= 0) return {};
  return std::string(reinterpret_cast<const char*>(s->text + 1), static_cast<std::size_t>(s->length));
}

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

}  // namespace plat
