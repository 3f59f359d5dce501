// Registers the library with the host: the twelve classes (five value classes,
// seven exception classes), their method tables and the five module-function
// tables, each table in the order of its records' places.
#include "myTypedef.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace numerant {

namespace {

std::vector<Row>& allRows() {
  static std::vector<Row> rows;
  return rows;
}

bool allZero(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= n; i += sizeof(std::uint64_t)) {
    std::uint64_t w;
    std::memcpy(&w, b + i, sizeof w);
    if (w) return false;
  }
  for (; i < n; ++i)
    if (b[i]) return false;
  return true;
}

// Mantissa storage of dropped values, handed to the next values made: nearly
// every call makes one value and drops another, and NTL would otherwise free
// and allocate the same few words each time. The host makes every call on one
// thread. Only storage of up to kSpareWords words is kept.
class SpareMantissas {
 public:
  // Takes z's storage (z is left without any) when there is room for it.
  void keep(ZZ& z) {
    if (count_ == kDepth || z.null() || z.MaxAlloc() > kSpareWords) return;
    spare_[count_++].swap(z);
  }
  // Gives a fresh value (one without storage) kept storage; its value stays
  // what the caller clears it to.
  void give(ZZ& z) {
    if (count_ > 0 && z.null()) z.swap(spare_[--count_]);
  }

 private:
  static constexpr int kDepth = 64;
  static constexpr long kSpareWords = 16;
  ZZ spare_[kDepth];
  int count_ = 0;
};

// Never destroyed: a value released late in the program's exit still finds it.
SpareMantissas& spares() {
  static auto* s = new SpareMantissas();
  return *s;
}

// A fresh data block is all zero bytes; construct the value in it. A block that
// already holds a value (the "Constructor()" method called again) is reset.
template <class T, class Reset>
void constructIn(PluginObject self, const PluginClassDefinition& def, Reset reset) {
  if (!self) return;
  void* p = PluginClassData(self, &def);
  if (allZero(p, sizeof(T))) new (p) T();
  reset(*static_cast<T*>(p));
}

template <class T>
void destroyIn(PluginObject self, const PluginClassDefinition& def) {
  if (!self) return;
  void* p = PluginClassData(self, &def);
  static_cast<T*>(p)->~T();
  std::memset(p, 0, sizeof(T));
}

}  // namespace

Rows::Rows(std::initializer_list<Row> rows) {
  for (const Row& r : rows) allRows().push_back(r);
}

// ---- value-class constructors and destructors --------------------------------------------
extern "C" {
void ZZConstructor(PluginObject self) { constructIn<ZZ>(self, ZZClass, [](ZZ& z) { NTL::clear(z); }); }
void ZZDestructor(PluginObject self) { destroyIn<ZZ>(self, ZZClass); }
void RRConstructor(PluginObject self) {
  constructIn<RR>(self, RRClass, [](RR& x) {
    spares().give(x.x);
    NTL::clear(x);
  });
}
void RRDestructor(PluginObject self) {
  if (self) spares().keep(rrData(self).x);
  destroyIn<RR>(self, RRClass);
}
void IAConstructor(PluginObject self) {
  constructIn<IAData>(self, IAClass, [](IAData& d) {
    NTL::clear(d.a);
    NTL::clear(d.b);
  });
}
void IADestructor(PluginObject self) { destroyIn<IAData>(self, IAClass); }
void ComplexConstructor(PluginObject self) {
  constructIn<Complex>(self, ComplexClass, [](Complex& c) {
    spares().give(c.re.x);
    spares().give(c.im.x);
    NTL::clear(c.re);
    NTL::clear(c.im);
  });
}
void ComplexDestructor(PluginObject self) {
  if (self) {
    spares().keep(cxData(self).re.x);
    spares().keep(cxData(self).im.x);
  }
  destroyIn<Complex>(self, ComplexClass);
}
void ExtFractionConstructor(PluginObject self) {
  constructIn<fract>(self, ExtFractionClass, [](fract& f) {
    NTL::clear(f.num);
    NTL::set(f.den);
  });
}
void ExtFractionDestructor(PluginObject self) { destroyIn<fract>(self, ExtFractionClass); }
}

// ---- class records, in registration order ----------------------------------------------------
#define NUMERANT_VALUE_CLASS(var, name, type, ctor, dtor) \
  PluginClassDefinition var = {PLUGIN_INTERFACE_VERSION, name, nullptr, sizeof(type), 0, ctor, dtor, nullptr, nullptr, nullptr, 0, {}}
#define NUMERANT_EXCEPTION_CLASS(var, name) \
  PluginClassDefinition var = {PLUGIN_INTERFACE_VERSION, name, "RuntimeException", 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, {}}

NUMERANT_VALUE_CLASS(ZZClass, "ExtInteger", ZZ, ZZConstructor, ZZDestructor);
NUMERANT_VALUE_CLASS(RRClass, "ExtFloat", RR, RRConstructor, RRDestructor);
NUMERANT_VALUE_CLASS(IAClass, "IAExtFloat", IAData, IAConstructor, IADestructor);
NUMERANT_VALUE_CLASS(ComplexClass, "ExtComplex", Complex, ComplexConstructor, ComplexDestructor);
NUMERANT_VALUE_CLASS(ExtFractionClass, "ExtFraction", fract, ExtFractionConstructor, ExtFractionDestructor);
NUMERANT_EXCEPTION_CLASS(DivideByZeroExceptionClass, kDivideByZero);
NUMERANT_EXCEPTION_CLASS(NegativeNumberExceptionClass, kNegativeNumber);
NUMERANT_EXCEPTION_CLASS(NegativeOrZeroExceptionClass, kNegativeOrZero);
NUMERANT_EXCEPTION_CLASS(BadEntryNumberExceptionClass, kBadEntryNumber);
NUMERANT_EXCEPTION_CLASS(OverflowOrUnderflowExceptionClass, kOverflowOrUnderflow);
NUMERANT_EXCEPTION_CLASS(BadArgumentExceptionClass, kBadArgument);
NUMERANT_EXCEPTION_CLASS(NilObjectExceptionClass, "ExtNilObjectException");

// Each value class's constructor is also its method "Constructor()".
static const Rows kConstructorRows{
    {Table::ZZMethods, 1, "Constructor()", NUMERANT_FN(ZZConstructor)},
    {Table::RRMethods, 1, "Constructor()", NUMERANT_FN(RRConstructor)},
    {Table::IAMethods, 1, "Constructor()", NUMERANT_FN(IAConstructor)},
    {Table::ComplexMethods, 1, "Constructor()", NUMERANT_FN(ComplexConstructor)},
    {Table::ExtFractionMethods, 5, "Constructor()", NUMERANT_FN(ExtFractionConstructor)},
};

namespace {

std::vector<PluginMethodDefinition> tableOf(Table t) {
  std::vector<Row> rows;
  for (const Row& r : allRows())
    if (r.table == t) rows.push_back(r);
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.place < b.place; });
  std::vector<PluginMethodDefinition> out;
  for (const Row& r : rows) out.push_back({r.function, nullptr, r.declaration, nullptr});
  return out;
}

void PluginEntry() {
  static std::vector<PluginMethodDefinition> tables[kTableCount];
  for (int t = 0; t < kTableCount; ++t) tables[t] = tableOf(static_cast<Table>(t));

  struct ClassStep {
    PluginClassDefinition* def;
    int table;  // -1 for none
  };
  const ClassStep classes[] = {
      {&ZZClass, static_cast<int>(Table::ZZMethods)},
      {&RRClass, static_cast<int>(Table::RRMethods)},
      {&IAClass, static_cast<int>(Table::IAMethods)},
      {&ComplexClass, static_cast<int>(Table::ComplexMethods)},
      {&ExtFractionClass, static_cast<int>(Table::ExtFractionMethods)},
      {&DivideByZeroExceptionClass, -1},
      {&NegativeNumberExceptionClass, -1},
      {&NegativeOrZeroExceptionClass, -1},
      {&BadEntryNumberExceptionClass, -1},
      {&OverflowOrUnderflowExceptionClass, -1},
      {&BadArgumentExceptionClass, -1},
      {&NilObjectExceptionClass, -1},
  };
  for (const ClassStep& c : classes) {
    const PluginMethodDefinition* table = nullptr;
    c.def->methodCount = 0;
    if (c.table >= 0) {
      table = tables[c.table].data();
      c.def->methodCount = static_cast<std::uint32_t>(tables[c.table].size());
    }
    c.def->methods = table;
    hostRegisterClass(c.def, table);
  }
  for (Table t : {Table::otherZZMethods, Table::otherRRMethods, Table::otherIAMethods, Table::otherComplexMethods,
                  Table::otherExtFractionMethods})
    for (const PluginMethodDefinition& m : tables[static_cast<int>(t)]) hostRegisterMethod(&m);
  PluginInit();
}

}  // namespace

}  // namespace numerant

extern "C" __attribute__((visibility("default"))) void PluginMain(PluginResolver resolver) {
  numerant::setResolver(resolver);
  numerant::hostReportVersion(PLUGIN_INTERFACE_VERSION);
  numerant::PluginEntry();
}
