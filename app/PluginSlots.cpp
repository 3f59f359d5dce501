/*
 * Binds the number library's entry points, plus one pointer-positioning function of the program's
 * own, to numbered slots, and records whether the polynomial solver can run. Each slot index names
 * a declaration text in kTexts. BindPluginSlots resets the shared SlotTable, registers slot 0's
 * host function, loads the library, binds every text through the host and collects the library
 * slots that stayed empty. PluginSlot, SolverAvailable and SolverMissing only read that table, so
 * their answers reflect the last binding; before any binding, or after ReleasePluginSlots, they
 * see its defaults and the solver counts as unavailable. Binding failures go to standard error
 * rather than being thrown.
 */
#include "app/PluginSlots.h"

#include "platform/PluginHost.h"
#include "platform/Services.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The declaration text for each slot, indexed by slot number; the text is both the key the host
// binds by and what diagnostics print. Slot 0 is the program's own SetMouse, and slots from 1 on
// belong to the library. The order is the numbering, so inserting or moving an entry renumbers
// every later slot for every caller of PluginSlot.
const std::array<const char*, kPluginSlotCount> kTexts = {
    "SetMouse(x as Integer,y as Integer)",  // 0
    "SetBitPrecision(bitPrecision As Integer)",  // 1
    "SetOutputPrecision(outputPrecision As Integer)",  // 2
    "Abs(x As ExtFloat) As ExtFloat",  // 3
    "Log(x As ExtFloat) As ExtFloat",  // 4
    "__I() as ExtComplex",  // 5
    "ExtStr(x As ExtComplex) as String",  // 6
    "Abs(x As ExtComplex) as ExtFloat",  // 7
    "Sqr(x As ExtComplex) as ExtComplex",  // 8
    "Exp(x As ExtComplex) as ExtComplex",  // 9
    "Pow(x As ExtComplex, y As Double) as ExtComplex",  // 10
    "ExtInteger.__init",  // 11
    "ExtInteger.__exit",  // 12
    "ExtInteger.Constructor()",  // 13
    "ExtInteger.Constructor(inputString As String)",  // 14
    "ExtInteger.Constructor(x As Double)",  // 15
    "ExtInteger.Operator_Convert() As ExtInteger",  // 16
    "ExtInteger.Operator_Negate() As ExtInteger",  // 17
    "ExtInteger.Operator_Add(x As ExtInteger) As ExtInteger",  // 18
    "ExtInteger.Operator_Subtract(x As ExtInteger) As ExtInteger",  // 19
    "ExtInteger.Operator_Multiply(x As ExtInteger) As ExtInteger",  // 20
    "ExtInteger.Operator_Divide(x As ExtInteger) As ExtInteger",  // 21
    "ExtInteger.Operator_Add(x As Double) As ExtInteger",  // 22
    "ExtInteger.Operator_AddRight(x As Double) As ExtInteger",  // 23
    "ExtInteger.Operator_Subtract(x As Double) As ExtInteger",  // 24
    "ExtInteger.Operator_SubtractRight(x As Double) As ExtInteger",  // 25
    "ExtInteger.Operator_Multiply(x As Double) As ExtInteger",  // 26
    "ExtInteger.Operator_MultiplyRight(x As Double) As ExtInteger",  // 27
    "ExtInteger.Operator_Divide(x As Double) As ExtInteger",  // 28
    "ExtInteger.Operator_DivideRight(x As Double) As ExtInteger",  // 29
    "ExtInteger.Operator_Modulo(x As ExtInteger) As ExtInteger",  // 30
    "ExtInteger.Operator_Modulo(x As ExtFloat) As ExtInteger",  // 31
    "ExtInteger.Operator_ModuloRight(x As ExtFloat) As ExtInteger",  // 32
    "ExtInteger.Operator_Modulo(x As Double) As ExtInteger",  // 33
    "ExtInteger.Operator_ModuloRight(x As Double) As ExtInteger",  // 34
    "ExtInteger.Operator_Compare(x As ExtInteger) As Integer",  // 35
    "ExtInteger.Operator_Compare(x As Double) As Integer",  // 36
    "ExtFloat.__init",  // 37
    "ExtFloat.__exit",  // 38
    "ExtFloat.Constructor()",  // 39
    "ExtFloat.Constructor(inputString As String)",  // 40
    "ExtFloat.Constructor(x As Double)",  // 41
    "ExtFloat.Operator_Convert() As ExtFloat",  // 42
    "ExtFloat.Operator_Negate() As ExtFloat",  // 43
    "ExtFloat.Operator_Add(x As ExtFloat) As ExtFloat",  // 44
    "ExtFloat.Operator_Subtract(x As ExtFloat) As ExtFloat",  // 45
    "ExtFloat.Operator_Multiply(x As ExtFloat) As ExtFloat",  // 46
    "ExtFloat.Operator_Divide(x As ExtFloat) As ExtFloat",  // 47
    "ExtFloat.Operator_Add(x As Double) As ExtFloat",  // 48
    "ExtFloat.Operator_AddRight(x As Double) As ExtFloat",  // 49
    "ExtFloat.Operator_Subtract(x As Double) As ExtFloat",  // 50
    "ExtFloat.Operator_SubtractRight(x As Double) As ExtFloat",  // 51
    "ExtFloat.Operator_Multiply(x As Double) As ExtFloat",  // 52
    "ExtFloat.Operator_MultiplyRight(x As Double) As ExtFloat",  // 53
    "ExtFloat.Operator_Divide(x As Double) As ExtFloat",  // 54
    "ExtFloat.Operator_DivideRight(x As Double) As ExtFloat",  // 55
    "ExtFloat.Operator_Add(x As ExtInteger) As ExtFloat",  // 56
    "ExtFloat.Operator_AddRight(x As ExtInteger) As ExtFloat",  // 57
    "ExtFloat.Operator_Subtract(x As ExtInteger) As ExtFloat",  // 58
    "ExtFloat.Operator_SubtractRight(x As ExtInteger) As ExtFloat",  // 59
    "ExtFloat.Operator_Multiply(x As ExtInteger) As ExtFloat",  // 60
    "ExtFloat.Operator_MultiplyRight(x As ExtInteger) As ExtFloat",  // 61
    "ExtFloat.Operator_Divide(x As ExtInteger) As ExtFloat",  // 62
    "ExtFloat.Operator_DivideRight(x As ExtInteger) As ExtFloat",  // 63
    "ExtFloat.Operator_Modulo(x As ExtFloat) As ExtInteger",  // 64
    "ExtFloat.Operator_Modulo(x As Double) As ExtInteger",  // 65
    "ExtFloat.Operator_ModuloRight(x As Double) As ExtInteger",  // 66
    "ExtFloat.Operator_Compare(x As ExtFloat) As Integer",  // 67
    "ExtFloat.Operator_Compare(x As Double) As Integer",  // 68
    "ExtFloat.Operator_Compare(x As ExtInteger) As Integer",  // 69
    "IAExtFloat.__init",  // 70
    "IAExtFloat.__exit",  // 71
    "IAExtFloat.Constructor()",  // 72
    "IAExtFloat.Constructor(inputString As String)",  // 73
    "IAExtFloat.Constructor(aString As String, bString As String)",  // 74
    "IAExtFloat.Constructor(x As Double)",  // 75
    "IAExtFloat.Constructor(a As Double, b As Double)",  // 76
    "IAExtFloat.Constructor(x As ExtFloat)",  // 77
    "IAExtFloat.Constructor(a As ExtFloat, b As ExtFloat)",  // 78
    "IAExtFloat.a() As ExtFloat",  // 79
    "IAExtFloat.b() As ExtFloat",  // 80
    "IAExtFloat.Operator_Negate() As IAExtFloat",  // 81
    "IAExtFloat.Operator_Add(x As IAExtFloat) As IAExtFloat",  // 82
    "IAExtFloat.Operator_Add(x As ExtFloat) As IAExtFloat",  // 83
    "IAExtFloat.Operator_AddRight(x As ExtFloat) As IAExtFloat",  // 84
    "IAExtFloat.Operator_Add(x As Double) As IAExtFloat",  // 85
    "IAExtFloat.Operator_AddRight(x As Double) As IAExtFloat",  // 86
    "IAExtFloat.Operator_Subtract(x As IAExtFloat) As IAExtFloat",  // 87
    "IAExtFloat.Operator_Subtract(x As ExtFloat) As IAExtFloat",  // 88
    "IAExtFloat.Operator_SubtractRight(x As ExtFloat) As IAExtFloat",  // 89
    "IAExtFloat.Operator_Subtract(x As Double) As IAExtFloat",  // 90
    "IAExtFloat.Operator_SubtractRight(x As Double) As IAExtFloat",  // 91
    "IAExtFloat.Operator_Multiply(x As IAExtFloat) As IAExtFloat",  // 92
    "IAExtFloat.Operator_Multiply(x As ExtFloat) As IAExtFloat",  // 93
    "IAExtFloat.Operator_MultiplyRight(x As ExtFloat) As IAExtFloat",  // 94
    "IAExtFloat.Operator_Multiply(x As Double) As IAExtFloat",  // 95
    "IAExtFloat.Operator_MultiplyRight(x As Double) As IAExtFloat",  // 96
    "IAExtFloat.Operator_Divide(x As IAExtFloat) As IAExtFloat",  // 97
    "IAExtFloat.Operator_Divide(x As ExtFloat) As IAExtFloat",  // 98
    "IAExtFloat.Operator_DivideRight(x As ExtFloat) As IAExtFloat",  // 99
    "IAExtFloat.Operator_Divide(x As Double) As IAExtFloat",  // 100
    "IAExtFloat.Operator_DivideRight(x As Double) As IAExtFloat",  // 101
    "IAExtFloat.Operator_Compare(x As IAExtFloat) As Integer",  // 102
    "ExtComplex.__init",  // 103
    "ExtComplex.__exit",  // 104
    "ExtComplex.Constructor()",  // 105
    "ExtComplex.Constructor(inputString As String)",  // 106
    "ExtComplex.Constructor(xRe As ExtFloat, xIm As ExtFloat)",  // 107
    "ExtComplex.Constructor(xRe As Double, xIm As Double)",  // 108
    "ExtComplex.Real() As ExtFloat",  // 109
    "ExtComplex.Imag() As ExtFloat",  // 110
    "ExtComplex.Conjugate() As ExtComplex",  // 111
    "ExtComplex.Operator_Add(x As ExtComplex) As ExtComplex",  // 112
    "ExtComplex.Operator_Subtract(x As ExtComplex) As ExtComplex",  // 113
    "ExtComplex.Operator_Multiply(x As ExtComplex) As ExtComplex",  // 114
    "ExtComplex.Operator_Divide(x As ExtComplex) As ExtComplex",  // 115
    "ExtComplex.Operator_Add(x As ExtFloat) As ExtComplex",  // 116
    "ExtComplex.Operator_AddRight(x As ExtFloat) As ExtComplex",  // 117
    "ExtComplex.Operator_Subtract(x As ExtFloat) As ExtComplex",  // 118
    "ExtComplex.Operator_SubtractRight(x As ExtFloat) As ExtComplex",  // 119
    "ExtComplex.Operator_Multiply(x As ExtFloat) As ExtComplex",  // 120
    "ExtComplex.Operator_MultiplyRight(x As ExtFloat) As ExtComplex",  // 121
    "ExtComplex.Operator_Divide(x As ExtFloat) As ExtComplex",  // 122
    "ExtComplex.Operator_DivideRight(x As ExtFloat) As ExtComplex",  // 123
    "ExtComplex.Operator_Add(x As ExtInteger) As ExtComplex",  // 124
    "ExtComplex.Operator_AddRight(x As ExtInteger) As ExtComplex",  // 125
    "ExtComplex.Operator_Subtract(x As ExtInteger) As ExtComplex",  // 126
    "ExtComplex.Operator_SubtractRight(x As ExtInteger) As ExtComplex",  // 127
    "ExtComplex.Operator_Multiply(x As ExtInteger) As ExtComplex",  // 128
    "ExtComplex.Operator_MultiplyRight(x As ExtInteger) As ExtComplex",  // 129
    "ExtComplex.Operator_Divide(x As ExtInteger) As ExtComplex",  // 130
    "ExtComplex.Operator_DivideRight(x As ExtInteger) As ExtComplex",  // 131
    "ExtComplex.Operator_Add(x As Double) As ExtComplex",  // 132
    "ExtComplex.Operator_AddRight(x As Double) As ExtComplex",  // 133
    "ExtComplex.Operator_Subtract(x As Double) As ExtComplex",  // 134
    "ExtComplex.Operator_SubtractRight(x As Double) As ExtComplex",  // 135
    "ExtComplex.Operator_Multiply(x As Double) As ExtComplex",  // 136
    "ExtComplex.Operator_MultiplyRight(x As Double) As ExtComplex",  // 137
    "ExtComplex.Operator_Divide(x As Double) As ExtComplex",  // 138
    "ExtComplex.Operator_DivideRight(x As Double) As ExtComplex",  // 139
    "ExtComplex.Operator_Compare(x As ExtComplex) As Integer",  // 140
    "ExtFraction.__init",  // 141
    "ExtFraction.__exit",  // 142
    "ExtFraction.Num() As ExtInteger",  // 143
    "ExtFraction.Den() As ExtInteger",  // 144
    "ExtFraction.Str() as String",  // 145
    "ExtFraction.Str2() as String",  // 146
    "ExtFraction.Constructor()",  // 147
    "ExtFraction.Constructor(num As ExtInteger, den As ExtInteger)",  // 148
    "ExtFraction.Constructor(x As ExtInteger)",  // 149
    "ExtFraction.Constructor(num As Integer, den As Integer)",  // 150
    "ExtFraction.Constructor(x As Integer)",  // 151
    "ExtFraction.Constructor(num As ExtInteger, den As Integer)",  // 152
    "ExtFraction.Constructor(num As Integer, den As ExtInteger)",  // 153
    "ExtFraction.Constructor(inputString As String)",  // 154
    "ExtFraction.Operator_Negate() As ExtFraction",  // 155
    "ExtFraction.Operator_Add(y As ExtFraction) As ExtFraction",  // 156
    "ExtFraction.Operator_Add(y As Integer) As ExtFraction",  // 157
    "ExtFraction.Operator_AddRight(x As Integer) As ExtFraction",  // 158
    "ExtFraction.Operator_Subtract(y As ExtFraction) As ExtFraction",  // 159
    "ExtFraction.Operator_Subtract(y As Integer) As ExtFraction",  // 160
    "ExtFraction.Operator_Subtract(y As ExtInteger) As ExtFraction",  // 161
    "ExtFraction.Operator_SubtractRight(x As Integer) As ExtFraction",  // 162
    "ExtFraction.Operator_SubtractRight(x As ExtInteger) As ExtFraction",  // 163
    "ExtFraction.Operator_Multiply(y As ExtFraction) As ExtFraction",  // 164
    "ExtFraction.Operator_Multiply(y As Integer) As ExtFraction",  // 165
    "ExtFraction.Operator_MultiplyRight(x As Integer) As ExtFraction",  // 166
    "ExtFraction.Operator_Multiply(y As ExtInteger) As ExtFraction",  // 167
    "ExtFraction.Operator_MultiplyRight(x As ExtInteger) As ExtFraction",  // 168
    "ExtFraction.Operator_Divide(y As ExtFraction) As ExtFraction",  // 169
    "ExtFraction.Operator_Divide(y As Integer) As ExtFraction",  // 170
    "ExtFraction.Operator_DivideRight(x As Integer) As ExtFraction",  // 171
    "ExtFraction.Operator_Divide(y As ExtInteger) As ExtFraction",  // 172
    "ExtFraction.Operator_DivideRight(x As ExtInteger) As ExtFraction",  // 173
    "ExtFraction.Operator_Power(x As Integer) As ExtFraction",  // 174
    "ExtFraction.Operator_Power(x As ExtInteger) As ExtFraction",  // 175
    "ExtFraction.Operator_Compare(x As ExtFraction) As Integer",  // 176
    "ExtFraction.Operator_Compare(x As Integer) As Integer",  // 177
    "ExtFraction.Operator_Compare(x As ExtInteger) As Integer",  // 178
};

// The bound slots, and what the last binding found missing.
struct SlotTable {
  // One handle per slot, in kTexts order; a slot that found nothing keeps an unbound handle, which
  // callers have to test with isBound before use.
  std::array<plat::HostSlot, kPluginSlotCount> bound{};
  // Whether loadFromAppDir succeeded on the last binding; false can still come with every slot
  // bound when the library was loaded into the host earlier.
  bool libraryLoaded = false;
  // Cleared after a binding in which every library slot bound, even when the load itself was
  // refused.
  std::string loadError;              // the loader's reason when the library did not load
  // Filled by the index loop, so it is in ascending order; SolverMissing names its first three
  // entries.
  std::vector<int> missing;           // empty bound among 1..178
  // True exactly when missing came out empty; false in the default table, so before any binding
  // the solver reads as unavailable.
  bool solverAvailable = false;
};

// A function-local static built on first use and shared by every function here. BindPluginSlots
// and ReleasePluginSlots replace its contents whole, so a reference from PluginSlot keeps its
// address but sees the new contents.
SlotTable& table() {
  static SlotTable t;  // no Qt object: host handles and standard strings only
  return t;
}

// Our own pointer positioning, entered by the host with two Integers.
void HostSetMouse(std::int32_t x, std::int32_t y) { plat::SetMouse(x, y); }

// Slot 0 is registered by the program itself, so only indices from here up count as missing
// library entries.
constexpr int kFirstLibrarySlot = 1;

}  // namespace

// The whole text table, for callers that need a slot's declaration.
const std::array<const char*, kPluginSlotCount>& PluginSlotTexts() { return kTexts; }

// Linear search for an exact, case-sensitive match, returning the slot index or -1. For example
// "ExtFloat.__init" gives 37, while "extfloat.__init", or the same text with an extra space, gives
// -1.
int PluginSlotIndex(std::string_view declarationText) {
  for (int i = 0; i < kPluginSlotCount; ++i)
    if (declarationText == kTexts[static_cast<std::size_t>(i)]) return i;
  return -1;
}

// Rebinds from scratch: the table is reset first, so nothing from an earlier binding survives
// except what the host itself keeps, namely its registered host function and any library it
// loaded. It may be called again, and a second pass relies on host.bind finding those earlier
// registrations.
void BindPluginSlots(plat::PluginHost& host, const std::string& libraryFile) {
  SlotTable& t = table();
  t = SlotTable{};

  // Slot 0 is ours: register it first so that it is bound whatever happens to
  // the library. A second binding finds it registered already.
  const std::string setMouse = kTexts[kSlotSetMouse];
  // Registration is skipped when the text already binds, so a second binding does not register the
  // same declaration twice. A failed registration is only reported; the library load still goes
  // ahead.
  if (!host.bind(setMouse).isBound()) {
    std::string why;
    if (!host.registerHostFunction(setMouse, reinterpret_cast<PluginFunction>(&HostSetMouse), &why))
      std::fprintf(stderr, "Keldra: could not register \"%s\": %s\n", setMouse.c_str(), why.c_str());
  }

  // A fresh reason string, separate from the one scoped to the registration block above, so only
  // the loader's own reason can reach loadError.
  std::string why;
  t.libraryLoaded = host.loadFromAppDir(libraryFile, &why);
  // A loader that fails without giving a reason still leaves a non-empty loadError. SolverMissing
  // relies on this to tell a failed load apart from no load at all.
  if (!t.libraryLoaded) t.loadError = why.empty() ? libraryFile + " could not be loaded" : why;

  // Slot 0 is looked up through the host like the rest, which picks up the function registered
  // above. Only indices from kFirstLibrarySlot feed missing, so a failed SetMouse never makes the
  // solver unavailable.
  for (int i = 0; i < kPluginSlotCount; ++i) {
    auto& slot = t.bound[static_cast<std::size_t>(i)];
    slot = host.bind(kTexts[static_cast<std::size_t>(i)]);
    if (!slot.isBound() && i >= kFirstLibrarySlot) t.missing.push_back(i);
  }

  // Test every slot: nothing may ever be called through an empty one.
  if (!t.bound[kSlotSetMouse].isBound())
    std::fprintf(stderr, "Keldra: pointer positioning is not available (\"%s\" is not bound).\n",
                 kTexts[kSlotSetMouse]);
  // A library loaded into this host earlier (a second binding) leaves every
  // slot bound even though loading it again is refused: that is no fault.
  t.solverAvailable = t.missing.empty();
  // Every library slot bound outranks a load failure: the stale reason is dropped and nothing is
  // printed.
  if (t.solverAvailable) {
    t.loadError.clear();
    return;
  }
  // A failed load accounts for the empty slots by itself, so only its reason is printed. A load
  // that succeeded but left gaps lists each missing slot with its text instead.
  if (!t.libraryLoaded) {
    std::fprintf(stderr, "Keldra: the number library could not be loaded: %s\n", t.loadError.c_str());
  } else {
    std::fprintf(stderr, "Keldra: %zu entry points of the number library are missing:\n", t.missing.size());
    for (int i : t.missing) std::fprintf(stderr, "  slot %d: %s\n", i, kTexts[static_cast<std::size_t>(i)]);
  }
  std::fprintf(stderr, "Keldra: the polynomial solver is not available.\n");
}

// Binds against the process-wide host and the library file named by kNumberLibraryFile.
void BindPluginSlots() { BindPluginSlots(plat::PluginHost::global(), kNumberLibraryFile); }

// Throws std::out_of_range for any index outside 0 to kPluginSlotCount - 1. The returned handle
// may be unbound, and the next binding or release overwrites it.
const plat::HostSlot& PluginSlot(int index) {
  if (index < 0 || index >= kPluginSlotCount)
    throw std::out_of_range("PluginSlot: no slot " + std::to_string(index));
  return table().bound[static_cast<std::size_t>(index)];
}

// Reports the last binding's result; false before any binding and after ReleasePluginSlots.
bool SolverAvailable() { return table().solverAvailable; }

// Builds the reason shown when the solver is unavailable, or returns an empty string when it is
// available.
QString SolverMissing() {
  const SlotTable& t = table();
  if (t.solverAvailable) return QString();
  if (!t.libraryLoaded) {
    // An empty reason with no loaded library arises only when no binding has run since start-up or
    // since ReleasePluginSlots, because a failed load always records a reason.
    if (t.loadError.empty()) return QStringLiteral("it has not been loaded");
    return QString::fromStdString(t.loadError);
  }
  // Name the first few missing entries; standard error has the whole list.
  QString text = QString::number(t.missing.size()) +
                 (t.missing.size() == 1 ? QStringLiteral(" entry point is missing (")
                                        : QStringLiteral(" entry points are missing ("));
  // At most three names are listed. For missing = {37, 38, 40, 70} the text is "4 entry points are
  // missing (ExtFloat.__init; ExtFloat.__exit; ExtFloat.Constructor(inputString As String); ...)".
  const std::size_t shown = std::min<std::size_t>(t.missing.size(), 3);
  for (std::size_t j = 0; j < shown; ++j) {
    if (j > 0) text += QStringLiteral("; ");
    text += QString::fromUtf8(kTexts[static_cast<std::size_t>(t.missing[j])]);
  }
  if (t.missing.size() > shown) text += QStringLiteral("; ...");
  text += QLatin1Char(')');
  return text;
}

// Drops every handle and all recorded results by resetting the table to its defaults, so
// SolverAvailable turns false. Whatever the host registered or loaded is left in place.
void ReleasePluginSlots() { table() = SlotTable{}; }
