// The whole boundary of Numerant: the twelve classes, every method table and
// module table against lists typed in by hand (so that any change in what the
// library registers shows), the texts the program binds, and one call of
// every declaration through the generic call.
#include "number_fixture.h"

#include "app/PluginSlots.h"

#include <map>

using namespace numbers;

namespace {

// ExtInteger's method table in the order the library registers it. The census test compares it
// record by record, so reordering an entry fails just as a changed text does. Records 10/11 (Add
// and AddRight with a Double) and 14/15 (Multiply and MultiplyRight with a Double) are the pairs
// that TwinDeclarationsShareOneFunction expects to share one function.
const std::vector<std::string> kZZMethods = {  // 24
    "Constructor()",
    "Constructor(inputString As String)",
    "Constructor(x As Double)",
    "Operator_Convert() As ExtInteger",
    "Operator_Negate() As ExtInteger",
    "Operator_Add(x As ExtInteger) As ExtInteger",
    "Operator_Subtract(x As ExtInteger) As ExtInteger",
    "Operator_Multiply(x As ExtInteger) As ExtInteger",
    "Operator_Divide(x As ExtInteger) As ExtInteger",
    "Operator_Add(x As Double) As ExtInteger",
    "Operator_AddRight(x As Double) As ExtInteger",
    "Operator_Subtract(x As Double) As ExtInteger",
    "Operator_SubtractRight(x As Double) As ExtInteger",
    "Operator_Multiply(x As Double) As ExtInteger",
    "Operator_MultiplyRight(x As Double) As ExtInteger",
    "Operator_Divide(x As Double) As ExtInteger",
    "Operator_DivideRight(x As Double) As ExtInteger",
    "Operator_Modulo(x As ExtInteger) As ExtInteger",
    "Operator_Modulo(x As ExtFloat) As ExtInteger",
    "Operator_ModuloRight(x As ExtFloat) As ExtInteger",
    "Operator_Modulo(x As Double) As ExtInteger",
    "Operator_ModuloRight(x As Double) As ExtInteger",
    "Operator_Compare(x As ExtInteger) As Integer",
    "Operator_Compare(x As Double) As Integer",
};
// IAExtFloat's method table in registration order. Only the commutative pairs are twins: Add and
// AddRight with an ExtFloat (12/13) or a Double (14/15), and Multiply and MultiplyRight likewise
// (22/23, 24/25). The Subtract and Divide pairs are not listed as twins.
const std::vector<std::string> kIAMethods = {  // 31
    "Constructor()",
    "Constructor(inputString As String)",
    "Constructor(aString As String, bString As String)",
    "Constructor(x As Double)",
    "Constructor(a As Double, b As Double)",
    "Constructor(x As ExtFloat)",
    "Constructor(a As ExtFloat, b As ExtFloat)",
    "a() As ExtFloat",
    "b() As ExtFloat",
    "Operator_Negate() As IAExtFloat",
    "Operator_Add(x As IAExtFloat) As IAExtFloat",
    "Operator_Add(x As ExtFloat) As IAExtFloat",
    "Operator_AddRight(x As ExtFloat) As IAExtFloat",
    "Operator_Add(x As Double) As IAExtFloat",
    "Operator_AddRight(x As Double) As IAExtFloat",
    "Operator_Subtract(x As IAExtFloat) As IAExtFloat",
    "Operator_Subtract(x As ExtFloat) As IAExtFloat",
    "Operator_SubtractRight(x As ExtFloat) As IAExtFloat",
    "Operator_Subtract(x As Double) As IAExtFloat",
    "Operator_SubtractRight(x As Double) As IAExtFloat",
    "Operator_Multiply(x As IAExtFloat) As IAExtFloat",
    "Operator_Multiply(x As ExtFloat) As IAExtFloat",
    "Operator_MultiplyRight(x As ExtFloat) As IAExtFloat",
    "Operator_Multiply(x As Double) As IAExtFloat",
    "Operator_MultiplyRight(x As Double) As IAExtFloat",
    "Operator_Divide(x As IAExtFloat) As IAExtFloat",
    "Operator_Divide(x As ExtFloat) As IAExtFloat",
    "Operator_DivideRight(x As ExtFloat) As IAExtFloat",
    "Operator_Divide(x As Double) As IAExtFloat",
    "Operator_DivideRight(x As Double) As IAExtFloat",
    "Operator_Compare(x As IAExtFloat) As Integer",
};
// ExtFraction's method table in registration order, 36 records. Str and Str2 are written with a
// lower-case " as ", and that text counts toward the 33 checked in
// ModuleTablesInRegistrationOrder. The twin records are 15/16, 23/24 and 25/26, the Integer and
// ExtInteger Add and Multiply pairs.
const std::vector<std::string> kFractionMethods = {  // 36
    "Num() As ExtInteger",
    "Den() As ExtInteger",
    "Str() as String",
    "Str2() as String",
    "Constructor()",
    "Constructor(num As ExtInteger, den As ExtInteger)",
    "Constructor(x As ExtInteger)",
    "Constructor(num As Integer, den As Integer)",
    "Constructor(x As Integer)",
    "Constructor(num As ExtInteger, den As Integer)",
    "Constructor(num As Integer, den As ExtInteger)",
    "Constructor(inputString As String)",
    "Operator_Negate() As ExtFraction",
    "Operator_Add(y As ExtFraction) As ExtFraction",
    "Operator_Add(y As Integer) As ExtFraction",
    "Operator_AddRight(x As Integer) As ExtFraction",
    "Operator_Subtract(y As ExtFraction) As ExtFraction",
    "Operator_Subtract(y As Integer) As ExtFraction",
    "Operator_Subtract(y As ExtInteger) As ExtFraction",
    "Operator_SubtractRight(x As Integer) As ExtFraction",
    "Operator_SubtractRight(x As ExtInteger) As ExtFraction",
    "Operator_Multiply(y As ExtFraction) As ExtFraction",
    "Operator_Multiply(y As Integer) As ExtFraction",
    "Operator_MultiplyRight(x As Integer) As ExtFraction",
    "Operator_Multiply(y As ExtInteger) As ExtFraction",
    "Operator_MultiplyRight(x As ExtInteger) As ExtFraction",
    "Operator_Divide(y As ExtFraction) As ExtFraction",
    "Operator_Divide(y As Integer) As ExtFraction",
    "Operator_DivideRight(x As Integer) As ExtFraction",
    "Operator_Divide(y As ExtInteger) As ExtFraction",
    "Operator_DivideRight(x As ExtInteger) As ExtFraction",
    "Operator_Power(x As Integer) As ExtFraction",
    "Operator_Power(x As ExtInteger) As ExtFraction",
    "Operator_Compare(x As ExtFraction) As Integer",
    "Operator_Compare(x As Integer) As Integer",
    "Operator_Compare(x As ExtInteger) As Integer",
};
// ExtInteger module functions, the first block of module registrations.
// ModuleTablesInRegistrationOrder checks that its last entry starts with "ConvBase(".
const std::vector<std::string> kOtherZZ = {  // 33
    "ExtStr(x As ExtInteger) As String",
    "Str(x As ExtInteger) As String",
    "ConvToExtInteger(x As Double) As ExtInteger",
    "ConvToDouble(x As ExtInteger) As Double",
    "DivRem(z As ExtInteger, x As ExtInteger, y As ExtInteger) As ExtInteger",
    "Equate(z As ExtInteger, x As ExtInteger)",
    "Equate(z As ExtInteger, x As Double)",
    "Abs(x As ExtInteger) As ExtInteger",
    "Add(z As ExtInteger, x As ExtInteger, y As ExtInteger)",
    "Subtract(z As ExtInteger, x As ExtInteger, y As ExtInteger)",
    "Multiply(z As ExtInteger, x As ExtInteger, y As ExtInteger)",
    "Sqr(x As ExtInteger) As ExtInteger",
    "Sqrt(x As ExtInteger) As ExtInteger",
    "Log(x As ExtInteger) As Double",
    "Lg2(x As ExtInteger) As Integer",
    "Pow(x As ExtInteger, y As Double) As ExtInteger",
    "ExtIntRandom(numDigits As Integer) As ExtInteger",
    "IsItPrime(x As ExtInteger, numTrials As Integer) As Boolean",
    "gcd(x As ExtInteger, y As ExtInteger) As ExtInteger",
    "gcd(z As ExtInteger, x As ExtInteger, y As ExtInteger)",
    "shiftLeft(x As ExtInteger, y As Integer) As ExtInteger",
    "shiftRight(x As ExtInteger, y As Integer) As ExtInteger",
    "AddMod(x As ExtInteger, y As ExtInteger, n As ExtInteger) As ExtInteger",
    "SubMod(x As ExtInteger, y As ExtInteger, n As ExtInteger) As ExtInteger",
    "NegateMod(x As ExtInteger, n As ExtInteger) As ExtInteger",
    "MulMod(x As ExtInteger, y As ExtInteger, n As ExtInteger) As ExtInteger",
    "SqrMod(x As ExtInteger, n As ExtInteger) As ExtInteger",
    "InvMod(x As ExtInteger, n As ExtInteger) As ExtInteger",
    "InvModStatus(x As ExtInteger, n As ExtInteger) As Boolean",
    "PowerMod(x As ExtInteger, e As ExtInteger, n As ExtInteger) As ExtInteger",
    "PowerMod(x As ExtInteger, e As Integer, n As ExtInteger) As ExtInteger",
    "PowerMod(z As ExtInteger, x As ExtInteger, e As ExtInteger, n As ExtInteger)",
    "ConvBase(inStr As String, baseTo As Integer, baseFrom As Integer, numPlaces As Integer) As String",
};
// ExtFloat module functions, which follow the ExtInteger block in registration order. Two entries
// here, ExtStr and Str, use a lower-case " as ".
const std::vector<std::string> kOtherRR = {  // 61
    "ExtReseed(Seed As ExtInteger)",
    "ExtReseed(Seed As ExtFloat)",
    "ExtReseed(Seed As Double)",
    "ExtRandom() As ExtFloat",
    "SetBitPrecision(bitPrecision As Integer)",
    "SetOutputPrecision(outputPrecision As Integer)",
    "BitPrecision() As Integer",
    "OutputPrecision() As Integer",
    "ExtStr(x As ExtFloat) as String",
    "Str(x As ExtFloat) as String",
    "ConvToExtFloat(x As ExtInteger) As ExtFloat",
    "ConvToExtInteger(x As ExtFloat) As ExtInteger",
    "ConvToExtInteger(z As ExtInteger, x As ExtFloat)",
    "ConvToExtFloat(x As Double) As ExtFloat",
    "ConvToDouble(x As ExtFloat) As Double",
    "Abs(x As ExtFloat) As ExtFloat",
    "Trunc(x As ExtFloat) As ExtFloat",
    "Round(x As ExtFloat) As ExtFloat",
    "Floor(x As ExtFloat) As ExtFloat",
    "Ceil(x As ExtFloat) As ExtFloat",
    "Equate(z As ExtFloat, x As ExtFloat)",
    "Equate(z As ExtFloat, x As Double)",
    "Add(z As ExtFloat, x As ExtFloat, y As ExtFloat)",
    "Add(z As ExtFloat, x As ExtFloat, y As Double)",
    "Add(z As ExtFloat, x As Double, y As ExtFloat)",
    "Add(z As ExtFloat, x As Double, y As Double)",
    "Subtract(z As ExtFloat, x As ExtFloat, y As ExtFloat)",
    "Subtract(z As ExtFloat, x As ExtFloat, y As Double)",
    "Subtract(z As ExtFloat, x As Double, y As ExtFloat)",
    "Subtract(z As ExtFloat, x As Double, y As Double)",
    "Multiply(z As ExtFloat, x As ExtFloat, y As ExtFloat)",
    "Multiply(z As ExtFloat, x As ExtFloat, y As Double)",
    "Multiply(z As ExtFloat, x As Double, y As ExtFloat)",
    "Multiply(z As ExtFloat, x As Double, y As Double)",
    "Divide(z As ExtFloat, x As ExtFloat, y As ExtFloat)",
    "Divide(z As ExtFloat, x As ExtFloat, y As Double)",
    "Divide(z As ExtFloat, x As Double, y As ExtFloat)",
    "Divide(z As ExtFloat, x As Double, y As Double)",
    "Sqr(x As ExtFloat) As ExtFloat",
    "Sqrt(x As ExtFloat) As ExtFloat",
    "Log(x As ExtFloat) As ExtFloat",
    "Lg2(x As ExtFloat) As Double",
    "Exp(x As ExtFloat) As ExtFloat",
    "Sin(x As ExtFloat) As ExtFloat",
    "Cos(x As ExtFloat) As ExtFloat",
    "Tan(x As ExtFloat) As ExtFloat",
    "ASin(x As ExtFloat) As ExtFloat",
    "ACos(x As ExtFloat) As ExtFloat",
    "ATan(x As ExtFloat) As ExtFloat",
    "ATan2(y As ExtFloat, x As ExtFloat) As ExtFloat",
    "Sinh(x As ExtFloat) As ExtFloat",
    "Cosh(x As ExtFloat) As ExtFloat",
    "Tanh(x As ExtFloat) As ExtFloat",
    "ASinh(x As ExtFloat) As ExtFloat",
    "ACosh(x As ExtFloat) As ExtFloat",
    "ATanh(x As ExtFloat) As ExtFloat",
    "Pow(x As ExtFloat, y As ExtFloat) As ExtFloat",
    "Pow(x As ExtFloat, y As Double) As ExtFloat",
    "Pow(x As Double, y As ExtFloat) As ExtFloat",
    "RoundToPrecision(x As ExtFloat, p As Integer) As ExtFloat",
    "Pi() As ExtFloat",
};
// IAExtFloat module functions, registered after the ExtFloat block.
const std::vector<std::string> kOtherIA = {  // 19
    "Pow(x As IAExtFloat, y As Double) As IAExtFloat",
    "Equate(z As IAExtFloat, x As IAExtFloat)",
    "Abs(x As IAExtFloat) As IAExtFloat",
    "Sqr(x As IAExtFloat) As IAExtFloat",
    "Sqrt(x As IAExtFloat) As IAExtFloat",
    "Log(x As IAExtFloat) As IAExtFloat",
    "Exp(x As IAExtFloat) As IAExtFloat",
    "Sin(x As IAExtFloat) As IAExtFloat",
    "Cos(x As IAExtFloat) As IAExtFloat",
    "Tan(x As IAExtFloat) As IAExtFloat",
    "ASin(x As IAExtFloat) As IAExtFloat",
    "ACos(x As IAExtFloat) As IAExtFloat",
    "ATan(x As IAExtFloat) As IAExtFloat",
    "Sinh(x As IAExtFloat) As IAExtFloat",
    "Cosh(x As IAExtFloat) As IAExtFloat",
    "Tanh(x As IAExtFloat) As IAExtFloat",
    "ASinh(x As IAExtFloat) As IAExtFloat",
    "ACosh(x As IAExtFloat) As IAExtFloat",
    "ATanh(x As IAExtFloat) As IAExtFloat",
};
// ExtComplex module functions, registered after the IAExtFloat block. Most entries use a
// lower-case " as " before the result type; Equate has no result and so no " as ".
const std::vector<std::string> kOtherComplex = {  // 30
    "__I() as ExtComplex",
    "ExtStr(x As ExtComplex) as String",
    "Str(x As ExtComplex) as String",
    "Equate(z As ExtComplex, x As ExtComplex)",
    "ConvToExtComplex(x As ExtFloat, y As ExtFloat) as ExtComplex",
    "ConvToExtComplex(x As Double, y As Double) as ExtComplex",
    "ConvToExtComplex(x As ExtFloat, y As Double) as ExtComplex",
    "ConvToExtComplex(x As Double, y As ExtFloat) as ExtComplex",
    "Abs(x As ExtComplex) as ExtFloat",
    "Sqr(x As ExtComplex) as ExtComplex",
    "Sqrt(x As ExtComplex) as ExtComplex",
    "Exp(x As ExtComplex) as ExtComplex",
    "Log(x As ExtComplex) as ExtComplex",
    "Sin(x As ExtComplex) as ExtComplex",
    "Cos(x As ExtComplex) as ExtComplex",
    "Tan(x As ExtComplex) as ExtComplex",
    "ASin(x As ExtComplex) as ExtComplex",
    "ACos(x As ExtComplex) as ExtComplex",
    "ATan(x As ExtComplex) as ExtComplex",
    "Sinh(x As ExtComplex) as ExtComplex",
    "Cosh(x As ExtComplex) as ExtComplex",
    "Tanh(x As ExtComplex) as ExtComplex",
    "ASinh(x As ExtComplex) as ExtComplex",
    "ACosh(x As ExtComplex) as ExtComplex",
    "ATanh(x As ExtComplex) as ExtComplex",
    "Pow(x As ExtComplex, y As ExtComplex) as ExtComplex",
    "Pow(x As ExtComplex, y As ExtFloat) as ExtComplex",
    "Pow(x As ExtFloat, y As ExtComplex) as ExtComplex",
    "Pow(x As ExtComplex, y As Double) as ExtComplex",
    "Pow(x As Double, y As ExtComplex) as ExtComplex",
};
// ExtFraction module functions, the last block registered. Its final Pow entry must also be the
// last module declaration the host reports.
const std::vector<std::string> kOtherFraction = {  // 9
    "ExtStr(x As ExtFraction) As String",
    "ExtStr2(x As ExtFraction) As String",
    "Str(x As ExtFraction) As String",
    "Str2(x As ExtFraction) As String",
    "ConvToExtFloat(x As ExtFraction) As ExtFloat",
    "Abs(x As ExtFraction) As ExtFraction",
    "Sqr(x As ExtFraction) As ExtFraction",
    "Pow(x As ExtFraction, y As Integer) As ExtFraction",
    "Pow(x As ExtFraction, y As ExtInteger) As ExtFraction",
};

// Helpers that read the host's registered tables directly and build one simple operand of each
// type for the generic calls below.
class Census : public Numbers {
 protected:
  // Looks the class up through the host and returns its raw method array, writing the record count
  // through count. The class name must be registered, because the result of findClass is
  // dereferenced without a check. A class with no methods gives a count of 0.
  const PluginMethodDefinition* methods(const char* cls, std::uint32_t* count) {
    const PluginClassDefinition* def = host->findClass(cls)->definition;
    *count = def->methodCount;
    return static_cast<const PluginMethodDefinition*>(def->methods);
  }
  // The module declarations in registration order.
  std::vector<std::string> moduleDeclarations() {
    std::vector<std::string> out;
    for (const std::string& d : host->declarations())
      if (d.find('.') == std::string::npos) out.push_back(d);
    return out;
  }
  // A simple operand of each declared type; a modulus n is 7.
  HostArg operand(const plat::HostParam& p) {
    // Scalar kinds get fixed values. The String "7" is a numeral, so constructors that parse text
    // accept it. Object kinds fall through to value() below.
    switch (p.type.kind) {
      case plat::HostKind::Integer:
        return HostArg(3);
      case plat::HostKind::Double:
        return HostArg(2.5);
      case plat::HostKind::String:
        return HostArg("7");
      case plat::HostKind::Boolean:
        return HostArg(true);
      default:
        break;
    }
    // A parameter named n gets 7, so modular functions have a real modulus. Example: PowerMod(x,
    // e, n) runs with x = 3, e = 3, n = 7, giving 27 mod 7 = 6. InvMod(3, 7) gives 5, since 3 * 5
    // = 15 = 1 mod 7.
    return HostArg(value(p.type.className, p.name == "n" ? "7" : ""));
  }
  // Only ExtInteger and ExtFloat use the override. ExtFloat's 0.5 lies inside the domains of ASin,
  // ACos, ATanh, Log and Sqrt, and IAExtFloat's [0.25, 0.5] does as well. Any class name not
  // matched above, not only ExtComplex, gets the complex 0.5 + 0.25i.
  HostRef value(const std::string& cls, const std::string& override) {
    if (cls == "ExtInteger") return Z(override.empty() ? "3" : override);
    if (cls == "ExtFloat") return F(override.empty() ? "0.5" : override);
    if (cls == "IAExtFloat") return I("0.25", "0.5");
    if (cls == "ExtFraction") return Q(1, 2);
    return slot("ExtComplex.Constructor(xRe As Double, xIm As Double)").construct(0.5, 0.25);
  }
};

// The twelve registered classes, in order, and the method tables of the five that have methods.
TEST_F(Census, TwelveClassesAndTheirMethodTables) {
  std::vector<std::string> names;
  // Built-in host classes are skipped, so only the library's own classes are counted and compared
  // with kClassOrder position by position.
  for (const auto& c : host->classes())
    if (!c.builtIn) names.push_back(c.name);
  ASSERT_EQ(names.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(names[i], kClassOrder[i]);
  const std::pair<const char*, const std::vector<std::string>*> tables[] = {
      {"ExtInteger", &kZZMethods}, {"ExtFloat", &kRRMethods}, {"IAExtFloat", &kIAMethods},
      {"ExtComplex", &kComplexMethods}, {"ExtFraction", &kFractionMethods},
  };
  // The sum of the five tables' record counts must equal the 158 method records.
  std::size_t total = 0;
  for (const auto& [cls, want] : tables) {
    std::uint32_t n = 0;
    const PluginMethodDefinition* m = methods(cls, &n);
    ASSERT_EQ(n, want->size()) << cls;
    // The record number in the message is one-based, to match the twin numbering used below.
    for (std::uint32_t i = 0; i < n; ++i) EXPECT_EQ(std::string(m[i].declaration), (*want)[i]) << cls << " record " << i + 1;
    total += n;
  }
  EXPECT_EQ(total, 158u);
  // The classes from position 5 of kClassOrder onward must register no methods. n starts at 1, so
  // the test also fails if methods() leaves count unwritten.
  for (int i = 5; i < 12; ++i) {
    std::uint32_t n = 1;
    methods(kClassOrder[i], &n);
    EXPECT_EQ(n, 0u) << kClassOrder[i];
  }
  // Pins the sizes of the hand-typed lists themselves. The host comparison above takes its
  // expected size from the list, so it could not catch an entry deleted from both the list and the
  // library.
  EXPECT_EQ(std::vector<std::size_t>({kZZMethods.size(), kIAMethods.size()}), std::vector<std::size_t>({24, 31}));
}

TEST_F(Census, ModuleTablesInRegistrationOrder) {
  std::vector<std::string> want;
  // Concatenating the blocks in this order gives the library's registration order for module
  // declarations.
  for (const auto* t : {&kOtherZZ, &kOtherRR, &kOtherIA, &kOtherComplex, &kOtherFraction}) want.insert(want.end(), t->begin(), t->end());
  // 33 + 61 + 19 + 30 + 9 = 152 module declarations.
  EXPECT_EQ(kOtherZZ.size() + kOtherRR.size() + kOtherIA.size() + kOtherComplex.size() + kOtherFraction.size(), 152u);
  const std::vector<std::string> got = moduleDeclarations();
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << "module record " << i + 1;
  // 152 module declarations plus 158 method records make the 310 declarations called in
  // EveryDeclarationAnswersOneCall.
  EXPECT_EQ(got.size() + 158u, 310u);
  // Lower-case " as " in 33 texts, all of them registered as written.
  int lower = 0;
  // Counts declarations containing a lower-case " as " across both method and module tables. Any
  // change to the case of a registered text shifts this total away from 33.
  for (const auto* t : {&kRRMethods, &kComplexMethods, &kFractionMethods, &kZZMethods, &kIAMethods})
    for (const std::string& d : *t) lower += d.find(" as ") != std::string::npos;
  for (const std::string& d : want) lower += d.find(" as ") != std::string::npos;
  EXPECT_EQ(lower, 33);
  EXPECT_EQ(got.back(), "Pow(x As ExtFraction, y As ExtInteger) As ExtFraction");
  EXPECT_EQ(kOtherZZ.back().rfind("ConvBase(", 0), 0u);
}

// Pairs are one-based record numbers, read as m[a - 1]. Each pair is a commutative operation whose
// Right form can use the same function.
TEST_F(Census, TwinDeclarationsShareOneFunction) {
  const std::map<std::string, std::vector<std::pair<int, int>>> twins = {
      {"ExtInteger", {{10, 11}, {14, 15}}},
      {"IAExtFloat", {{12, 13}, {14, 15}, {22, 23}, {24, 25}}},
      {"ExtFraction", {{15, 16}, {23, 24}, {25, 26}}},
  };
  for (const auto& [cls, pairs] : twins) {
    std::uint32_t n = 0;
    const PluginMethodDefinition* m = methods(cls.c_str(), &n);
    for (auto [a, b] : pairs) EXPECT_EQ(m[a - 1].function, m[b - 1].function) << cls << " " << a << "/" << b;
    // Records 2 and 3 are distinct operations in each of these classes. Requiring different
    // functions there shows that the pointer comparison is not trivially true.
    EXPECT_NE(m[1].function, m[2].function) << cls;
  }
  // Module twins give one answer.
  HostRef x = Q(7, 3);
  // Module twins are checked by result, not by function pointer: ExtStr and Str must produce the
  // same text for 7/3 and for -5.
  EXPECT_EQ(slot("ExtStr(x As ExtFraction) As String").callString(x), slot("Str(x As ExtFraction) As String").callString(x));
  EXPECT_EQ(slot("ExtStr(x As ExtInteger) As String").callString(Z("-5")), slot("Str(x As ExtInteger) As String").callString(Z("-5")));
}

TEST_F(Census, EveryProgramBindingResolves) {
  // Every text the program binds must resolve in the host. The loop starts at index 1, so entry 0
  // is not bound here.
  const auto& texts = PluginSlotTexts();
  for (int i = 1; i < kPluginSlotCount; ++i) EXPECT_TRUE(host->bind(texts[static_cast<std::size_t>(i)])) << texts[static_cast<std::size_t>(i)];
  // The exponent reader refuses an exponent that wraps 32 bits.
  EXPECT_EQ(raised([&] { F("1e4294967297"); }), "ExtBadEntryNumberException");
}

// One call of each of the 310 declarations with simple operands: it returns
// without an exception and gives a value of its declared type.
TEST_F(Census, EveryDeclarationAnswersOneCall) {
  // Builds all 310 declaration texts, with method declarations prefixed "Class." to match the way
  // slot() names them.
  std::vector<std::string> all;
  const std::pair<const char*, const std::vector<std::string>*> tables[] = {
      {"ExtInteger", &kZZMethods}, {"ExtFloat", &kRRMethods}, {"IAExtFloat", &kIAMethods},
      {"ExtComplex", &kComplexMethods}, {"ExtFraction", &kFractionMethods},
  };
  for (const auto& [cls, list] : tables)
    for (const std::string& d : *list) all.push_back(std::string(cls) + "." + d);
  for (const auto* t : {&kOtherZZ, &kOtherRR, &kOtherIA, &kOtherComplex, &kOtherFraction}) all.insert(all.end(), t->begin(), t->end());
  // Must equal the 158 method records plus the 152 module declarations.
  ASSERT_EQ(all.size(), 310u);
  for (const std::string& text : all) {
    plat::HostSlot s = slot(text);
    // A text that fails to resolve stops the test, because the signature read next needs a valid
    // slot.
    ASSERT_TRUE(s) << text;
    const plat::HostSignature& sig = s.signature();
    std::vector<HostArg> args;
    // ACosh needs an argument of at least 1.
    const bool acosh = sig.name == "ACosh";
    for (const plat::HostParam& p : sig.params) {
      if (acosh && p.type.kind == plat::HostKind::Object && p.type.className == "ExtFloat") args.emplace_back(F("2"));
      else if (acosh && p.type.kind == plat::HostKind::Object && p.type.className == "IAExtFloat") args.emplace_back(I("2", "3"));
      else args.push_back(operand(p));
    }
    // ex stays empty unless the library raises one of its exceptions. Any other exception escapes
    // the try and fails the test.
    std::string ex;
    plat::HostValue out;
    try {
      // Constructors are built rather than invoked. The object they produce must belong to the
      // class that owns the declaration.
      if (sig.name == "Constructor") {
        out.object = s.constructWith(args);
        out.kind = plat::HostKind::Object;
        EXPECT_EQ(out.object.className(), s.ownerClass()) << text;
      } else {
        // Instance methods take their receiver as the first argument, a default value of the owner
        // class. For example, ExtInteger's Operator_Divide(x As ExtInteger) computes 3 / 3. Module
        // functions have no owner and get no receiver.
        if (!s.ownerClass().empty()) args.insert(args.begin(), HostArg(value(s.ownerClass(), "")));
        out = s.invoke(args);
        // An object result must be non-null and of the declared class.
        if (sig.result.kind == plat::HostKind::Object) {
          EXPECT_TRUE(out.object) << text;
          EXPECT_EQ(out.object.className(), sig.result.className) << text;
        }
      }
    } catch (const HostException& e) {
      ex = e.className();
    }
    EXPECT_EQ(ex, "") << text;
    // Every String result must be non-empty. That covers text conversions, the base conversion and
    // the Str forms alike.
    if (sig.result.kind == plat::HostKind::String) {
      EXPECT_FALSE(out.text.empty()) << text;
    }
  }
}

}  // namespace
