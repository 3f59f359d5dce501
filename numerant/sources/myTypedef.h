// Shared types of the library and the bridge to the host: data blocks of the
// value classes, the host services, raising, results, strings, the binary
// magnitude and the magnitude guards, and the registration tables.
//
// Every registered function follows the same order: test the arguments (nil,
// non-finite Doubles, zero divisors, domains, magnitudes), and only then touch
// NTL, whose own error path ends the process.
#pragma once

#include "platform/PluginApi.h"

#include <NTL/RR.h>
#include <NTL/ZZ.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace numerant {

using NTL::RR;
using NTL::ZZ;

// ---- data blocks ------------------------------------------------------------------
struct IAData {
  RR a;
  RR b;
};
struct Complex {
  RR re;
  RR im;
};
struct fract {
  ZZ num;
  ZZ den;
};

// The class records (defined by the registration unit).
extern PluginClassDefinition ZZClass;
extern PluginClassDefinition RRClass;
extern PluginClassDefinition IAClass;
extern PluginClassDefinition ComplexClass;
extern PluginClassDefinition ExtFractionClass;

inline ZZ& zzData(PluginObject o) { return *static_cast<ZZ*>(PluginClassData(o, &ZZClass)); }
inline RR& rrData(PluginObject o) { return *static_cast<RR*>(PluginClassData(o, &RRClass)); }
inline IAData& iaData(PluginObject o) { return *static_cast<IAData*>(PluginClassData(o, &IAClass)); }
inline Complex& cxData(PluginObject o) { return *static_cast<Complex*>(PluginClassData(o, &ComplexClass)); }
inline fract& fractData(PluginObject o) { return *static_cast<fract*>(PluginClassData(o, &ExtFractionClass)); }

// ---- exception class names ----------------------------------------------------------
inline constexpr const char* kDivideByZero = "ExtDivideByZeroException";
inline constexpr const char* kNegativeNumber = "ExtNegativeNumberException";
inline constexpr const char* kNegativeOrZero = "ExtNegativeOrZeroException";
inline constexpr const char* kBadEntryNumber = "ExtBadEntryNumberException";
inline constexpr const char* kOverflowOrUnderflow = "ExtOverflowOrUnderflowException";
inline constexpr const char* kBadArgument = "ExtBadArgumentException";
inline constexpr const char* kHostNilObject = "NilObjectException";  // the host's own class

// ---- host services -------------------------------------------------------------------
// Keeps the resolver; services are looked up on first use. A service the host does
// not serve does nothing and yields nil / 0.
void setResolver(PluginResolver resolver);
void hostReportVersion(std::int32_t version);
// Registers a class whose methods are `table` (methodCount records). A host older
// than 5.9 reads 3-field records: the record then points at a converted copy.
void hostRegisterClass(PluginClassDefinition* def, const PluginMethodDefinition* table);
void hostRegisterMethod(const PluginMethodDefinition* def);
PluginObject hostNewInstance(const char* className);
void hostRaise(PluginObject exception);
PluginString* hostBuildString(const char* text, std::int32_t length);
void hostSetStringEncoding(PluginString* s, std::uint32_t encoding);
double hostVersion();

// Raises an exception of the named class (rule: create it by name, hand it over).
void raise(const char* exceptionClass);

// A Double that is NaN or infinite raises ExtBadArgumentException; true when finite.
bool finiteOrRaise(double d);

// The bytes of a host string (a nil string reads as empty).
std::string stringArg(const PluginString* s);
// A new host string holding the bytes, tagged UTF-8.
PluginString* newHostString(const std::string& text);

// ---- results of the registered functions ----------------------------------------------
using Obj = PluginObject;

// Raises an exception of the named class and hands back what the call returns.
inline Obj raiseAndReturn(const char* cls, Obj placeholder) {
  raise(cls);
  return placeholder;
}

// Results are made by the name text of their class record, the text the class
// was registered under: the host knows that text and need not compare it.
// A new ExtFloat / ExtComplex whose value `fill` writes; nil when the host made none.
template <class F>
Obj newRR(F fill) {
  Obj r = hostNewInstance(RRClass.name);
  if (r) fill(rrData(r));
  return r;
}
template <class F>
Obj newCx(F fill) {
  Obj r = hostNewInstance(ComplexClass.name);
  if (r) fill(cxData(r));
  return r;
}
// A new object holding the value; nil when the host made none.
inline Obj newZZ(const ZZ& v) {
  Obj r = hostNewInstance(ZZClass.name);
  if (r) zzData(r) = v;
  return r;
}
inline Obj newIA(const IAData& v) {
  Obj r = hostNewInstance(IAClass.name);
  if (r) iaData(r) = v;
  return r;
}
inline Obj newF(const fract& v) {
  Obj r = hostNewInstance(ExtFractionClass.name);
  if (r) fractData(r) = v;
  return r;
}
inline Obj newComplex(const RR& re, const RR& im) {
  return newCx([&](Complex& z) {
    z.re = re;
    z.im = im;
  });
}

// ---- magnitudes ------------------------------------------------------------------------
inline constexpr std::int64_t kMagnitudeLimit = 268435456;  // 2^28
inline constexpr long kMaxPrecision = 268435455;            // 2^28 - 1

// Binary magnitude: NumBits(mantissa) + exponent, 0 for 0, in 64 bits.
inline std::int64_t Lg2(const RR& x) {
  if (NTL::IsZero(x.mantissa())) return 0;
  return static_cast<std::int64_t>(NTL::NumBits(x.mantissa())) + static_cast<std::int64_t>(x.exponent());
}
inline bool productGuard(const RR& a, const RR& b) {
  std::int64_t s = Lg2(a) + Lg2(b);
  return s <= kMagnitudeLimit && s >= -kMagnitudeLimit;
}
inline bool quotientGuard(const RR& a, const RR& b) {
  std::int64_t s = Lg2(a) - Lg2(b);
  return s <= kMagnitudeLimit && s >= -kMagnitudeLimit;
}

// ---- text forms (RR2Str, verify) ------------------------------------------------------------
// Decimal text of x at the output precision (at most output precision + 12 characters).
std::string RR2Str(const RR& x);
// Writes RR2Str's text and a NUL into buffer, which holds output precision + 13 bytes.
void RR2Str(char* buffer, const RR& x);
// True when NTL's decimal reader accepts the NUL-terminated text.
bool verifyInputStringRR(const char* text);
// x = the Double d by its 16-significant-digit decimal text, at the current precision.
// d must be finite (callers test it first).
void convertDoubleToRR(RR& x, double d);
// Reads accepted text (verifyInputStringRR) into x at the current precision.
void readDecimalRR(RR& x, const char* text);

// R(n): an ExtInteger at the current bit precision.
inline RR fromZZ(const ZZ& z) {
  RR r;
  NTL::conv(r, z);
  return r;
}
// A finite Double by its 16-significant-digit decimal text (convertDoubleToRR).
inline RR fromDouble(double d) {
  RR r;
  convertDoubleToRR(r, d);
  return r;
}
// E(x): a Double's exact binary value (exact at any precision of 53 bits or more,
// and the precision is never below that).
inline RR exactDouble(double d) {
  RR r;
  NTL::conv(r, d);
  return r;
}

// ---- registration tables -------------------------------------------------------------------
// A record names its table, its 1-based place in that table as the family's
// class's method list orders it, the declaration text and the function.
// Adding a record is one line in the family's own file:
//
//   static const numerant::Rows kRows{
//     {numerant::Table::otherRR, 5, "SetBitPrecision(bitPrecision As Integer)", NUMERANT_FN(SetBitPrec)},
//   };
//
// The registration unit sorts each table by place before it registers it.
enum class Table {
  ZZMethods,
  RRMethods,
  IAMethods,
  ComplexMethods,
  ExtFractionMethods,
  otherZZMethods,
  otherRRMethods,
  otherIAMethods,
  otherComplexMethods,
  otherExtFractionMethods,
};
inline constexpr int kTableCount = 10;

struct Row {
  Table table;
  int place;
  const char* declaration;
  PluginFunction function;
};

struct Rows {
  Rows(std::initializer_list<Row> rows);
};

#define NUMERANT_FN(f) reinterpret_cast<PluginFunction>(&(f))

// Runs once as the last step of registration: seed, bit precision 64, output precision 16.
void PluginInit();

}  // namespace numerant
