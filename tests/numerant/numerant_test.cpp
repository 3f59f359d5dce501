// Numerant through the real host: loading and registration, precision, decimal
// texts, ExtFloat and ExtComplex. Values are checked against hand arithmetic.
#include "numerant_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace numerant_tests;

namespace {

// Adds Double, complex and ExtInteger shortcuts to the loaded-library fixture. SetUp builds a new
// host for each test, so precision changes made in one test never reach another.
class Numerant : public LoadedNumerant {
 protected:
  // Builds an ExtFloat from a double through the Double constructor, at whatever bit precision is
  // set at the time of the call.
  HostRef Fd(double d) { return slot("ExtFloat.Constructor(x As Double)").construct(d); }
  // Both parts are passed as doubles; a NaN part raises ExtBadArgumentException, as
  // ComplexFailures checks.
  HostRef C(double re, double im) { return slot("ExtComplex.Constructor(xRe As Double, xIm As Double)").construct(re, im); }
  // Takes a C string so a text read back from SC can be fed straight in, as the round trip at the
  // end of ComplexTextConstructorAndText does.
  HostRef Ct(const char* text) { return slot("ExtComplex.Constructor(inputString As String)").construct(text); }
  // An ExtInteger floor(v): v modulo a divisor below 1 is floor(v) itself.
  HostRef Z(const char* v) { return slot("ExtFloat.Operator_Modulo(x As ExtFloat) As ExtInteger").callObject(F(v), F("0.5")); }
  // Gives the complex text as "re , im", where each part follows the ExtFloat text rules, e.g.
  // "1.e4 , 5.e-5".
  std::string SC(const HostRef& x) { return slot("ExtStr(x As ExtComplex) as String").callString(x); }
  // Calls the ExtFloat method named by decl with self as the first argument and x as the second,
  // then returns the object result, which is nil when the call returns nothing.
  HostRef fop(const std::string& decl, const HostRef& self, HostArg x) { return method("ExtFloat", decl, self, std::move(x)); }
  // Same as fop for ExtComplex methods.
  HostRef cop(const std::string& decl, const HostRef& self, HostArg x) { return method("ExtComplex", decl, self, std::move(x)); }
};

// ---- loading -------------------------------------------------------------------------

TEST_F(Numerant, RegistersItsClassesAndTablesInOrder) {
  // The library reports version 9 to the host, and the host records that this report came before
  // its other services were used.
  EXPECT_EQ(host->reportedVersion(), 9);
  EXPECT_TRUE(host->versionReportedFirst());
  // gtest evaluates the streamed message only when the check fails, so the first error is read
  // only when the list is non-empty.
  EXPECT_TRUE(host->registrationErrors().empty()) << host->registrationErrors()[0];
  std::vector<std::string> names;
  // The host also lists its built-in classes; only the library's own classes are kept, in the
  // order they were registered.
  for (const auto& c : host->classes())
    if (!c.builtIn) names.push_back(c.name);
  // This is fatal so that the index loop below never reads past a shorter list.
  ASSERT_EQ(names.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(names[i], kClassOrder[i]);
  // Entries 5 to 11 of kClassOrder are the seven exception classes, and each must derive from
  // RuntimeException.
  for (int i = 5; i < 12; ++i) EXPECT_TRUE(host->isA(kClassOrder[i], "RuntimeException")) << kClassOrder[i];
  // Instance data sizes in bytes for the five number classes, in kClassOrder order: ExtInteger,
  // ExtFloat, IAExtFloat, ExtComplex, ExtFraction.
  const std::size_t sizes[] = {8, 16, 32, 32, 16};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(host->findClass(kClassOrder[i])->dataSize, sizes[i]) << kClassOrder[i];

  // Checks a class's registered table against a hand-typed list, declaration by declaration, so a
  // renamed, added or reordered method shows up as a mismatch.
  auto checkTable = [&](const char* cls, const std::vector<std::string>& want) {
    const PluginClassDefinition* def = host->findClass(cls)->definition;
    // A fatal failure here returns only from the lambda, so the test still goes on to the second
    // table.
    ASSERT_EQ(def->methodCount, want.size()) << cls;
    const auto* m = static_cast<const PluginMethodDefinition*>(def->methods);
    // The message gives a 1-based record number to match the way the tables are counted in the
    // fixture.
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(m[i].declaration, want[i]) << cls << " record " << i + 1;
    // Each class also carries __init and __exit entries, which can be bound but are not part of
    // the method table.
    EXPECT_TRUE(host->bind(std::string(cls) + ".__init"));
    EXPECT_TRUE(host->bind(std::string(cls) + ".__exit"));
  };
  checkTable("ExtFloat", kRRMethods);
  checkTable("ExtComplex", kComplexMethods);
  // These three classes have no hand-typed table here, so only their lifecycle entries are
  // checked.
  for (const char* cls : {"ExtInteger", "IAExtFloat", "ExtFraction"}) {
    EXPECT_TRUE(host->bind(std::string(cls) + ".__init")) << cls;
    EXPECT_TRUE(host->bind(std::string(cls) + ".__exit")) << cls;
  }
  // Global functions come in both ExtStr and Str spellings, and their registered text says "as
  // String" in lower case.
  for (const char* d : {"SetBitPrecision(bitPrecision As Integer)", "SetOutputPrecision(outputPrecision As Integer)",
                        "BitPrecision() As Integer", "OutputPrecision() As Integer", "ExtStr(x As ExtFloat) as String",
                        "Str(x As ExtFloat) as String", "ExtStr(x As ExtComplex) as String", "Str(x As ExtComplex) as String"})
    EXPECT_TRUE(host->bind(d)) << d;
  // These are the defaults on a fresh load: 64 bits of working precision and 16 output digits.
  EXPECT_EQ(bits(), 64);
  EXPECT_EQ(digits(), 16);
}

// A host older than 5.9 reads three-field method records.
namespace oldhost {
// Filled by the callbacks below during the library entry call. Both are globals that outlive the
// test, so the test resets them before use.
std::vector<std::string> extFloatDecls;
int classes = 0;
// Reports a host version below the point where the library switches to four-field method records.
extern "C" double version() { return 5.0; }
extern "C" void reportVersion(std::int32_t) {}
extern "C" void registerClass(PluginClassDefinition* def) {
  ++classes;
  // Every class is counted, but only ExtFloat's declarations are collected.
  if (std::string(def->name) != "ExtFloat") return;
  // The records are read with the old three-field stride. If the library still emitted four-field
  // records, each step would land in the wrong place and the declaration texts would no longer
  // match kRRMethods.
  const auto* m = static_cast<const PluginMethodDefinitionOld*>(def->methods);
  for (std::uint32_t i = 0; i < def->methodCount; ++i) extFloatDecls.push_back(m[i].declaration);
}
extern "C" void* resolve(const char* name) {
  std::string n(name);
  if (n == PLUGIN_SVC_HOST_VERSION) return reinterpret_cast<void*>(&version);
  if (n == PLUGIN_SVC_REPORT_VERSION) return reinterpret_cast<void*>(&reportVersion);
  if (n == PLUGIN_SVC_REGISTER_CLASS) return reinterpret_cast<void*>(&registerClass);
  return nullptr;  // everything else: the library must cope with nil services
}
}  // namespace oldhost

// Drives the library's entry point by hand with a minimal resolver that plays an old host, then
// loads the library normally to check it is not stuck on the old layout.
TEST(NumerantOldHost, MethodTablesAreConvertedToThreeFieldRecords) {
  // Uses the same file that loadFromAppDir opens, next to the test executable.
  std::string path = QCoreApplication::applicationDirPath().toStdString() + "/libnumerant.so";
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(lib) << dlerror();
  // The entry point is looked up by its exported name and then called directly, without
  // PluginHost.
  auto entry = reinterpret_cast<PluginMainFn>(dlsym(lib, PLUGIN_ENTRY_NAME));
  ASSERT_TRUE(entry);
  oldhost::extFloatDecls.clear();
  oldhost::classes = 0;
  // The library calls back into resolve during this call to fetch the version, report its own
  // version and register every class.
  entry(&oldhost::resolve);
  // All twelve classes still register, even though every service other than the three above
  // resolves to nil.
  EXPECT_EQ(oldhost::classes, 12);
  EXPECT_EQ(oldhost::extFloatDecls, kRRMethods);
  // A later load by the current host gets four-field records again.
  PluginHost host;
  ASSERT_TRUE(host.loadFromAppDir("libnumerant.so"));
  const auto* m = static_cast<const PluginMethodDefinition*>(host.findClass("ExtFloat")->definition->methods);
  // Index 30 is the last of the 31 ExtFloat records, where a wrong record stride would drift
  // furthest from the true position.
  EXPECT_EQ(m[30].declaration, kRRMethods[30]);
  // This releases only the test's own dlopen reference.
  dlclose(lib);
}

// Runs readelf on the main program's dynamic section, where each linked library appears as a
// NEEDED entry. This shows that the number library is reached only through plugin loading.
TEST(NumerantLinking, TheProgramDoesNotLinkTheNumberLibrary) {
  QProcess p;
  p.start("readelf", {"-d", QCoreApplication::applicationDirPath() + "/keldra"});
  // Waits up to 60 s for readelf to finish.
  ASSERT_TRUE(p.waitForFinished(60000));
  QString out = QString::fromUtf8(p.readAllStandardOutput());
  // Requiring at least one NEEDED entry makes sure readelf ran and printed a dynamic section;
  // without it, the three negative checks below would pass on empty output.
  ASSERT_TRUE(out.contains("NEEDED")) << out.toStdString();
  EXPECT_FALSE(out.contains("libntl")) << out.toStdString();
  EXPECT_FALSE(out.contains("libnumerant")) << out.toStdString();
  EXPECT_FALSE(out.contains("libgmp")) << out.toStdString();
}

// ---- precision -------------------------------------------------------------------------

TEST_F(Numerant, BitAndOutputPrecisionRanges) {
  // A positive bit count below 53 is raised to 53 without an exception.
  setBits(1);
  EXPECT_EQ(bits(), 53);
  // 268435455 is 2^28 - 1, the largest accepted bit precision.
  setBits(268435455);
  EXPECT_EQ(bits(), 268435455);
  // A known value is set first, so the loop can show that a refused setting leaves it unchanged.
  setBits(100);
  // 0 and negative values are refused, unlike 1 above, and so is 2^28 (268435456).
  for (int bad : {0, -5, 268435456, std::numeric_limits<int>::min()}) {
    EXPECT_EQ(raised([&] { setBits(bad); }), "ExtOverflowOrUnderflowException") << bad;
    EXPECT_EQ(bits(), 100);
  }
  // Output digits behave differently from bits: 0 and negative values become 1 with no exception.
  setDigits(0);
  EXPECT_EQ(digits(), 1);
  setDigits(-3);
  EXPECT_EQ(digits(), 1);
  setDigits(20);
  EXPECT_EQ(raised([&] { setDigits(268435456); }), "ExtOverflowOrUnderflowException");
  EXPECT_EQ(digits(), 20);
  // Conversions and texts leave both precisions alone.
  HostRef x = Fd(0.1);
  // The text is thrown away; only the side effect on the settings matters here.
  S(slot("ExtFloat.Operator_Divide(x As ExtFloat) As ExtFloat").callObject(F("1"), F("3")));
  SC(C(1.5, -2));
  EXPECT_EQ(bits(), 100);
  EXPECT_EQ(digits(), 20);
}

// ---- texts -------------------------------------------------------------------------------

TEST_F(Numerant, DecimalTextsAtSixteenDigits) {
  struct Row {
    HostRef value;
    const char* text;
  };
  // Builds a/b as an ExtFloat, giving values such as 1/3 that no short text can state exactly.
  auto div = [&](const char* a, const char* b) { return fop("Operator_Divide(x As ExtFloat) As ExtFloat", F(a), HostArg(F(b))); };
  // Each text shows a rule. 12000 stays plain while 10000 and 120000 use exponent form with a dot
  // after the leading digit. 0.0005 stays plain while 0.00005 becomes 5.e-5. 2/3 rounds its 16th
  // digit up to 7. 12345678901234567890 keeps 16 digits, with ...4567|890 rounding to ...457.
  const Row rows[] = {
      {F("0"), "0"},           {F("1"), "1"},         {F("-2.5"), "-2.5"},
      {F("123.456"), "123.456"}, {F("1000"), "1000"}, {F("12000"), "12000"},
      {F("10000"), "1.e4"},    {F("120000"), "1.2e5"}, {F("0.5"), "0.5"},
      {F("0.0005"), "0.0005"}, {F("0.00005"), "5.e-5"}, {div("1", "3"), "0.3333333333333333"},
      {div("2", "3"), "0.6666666666666667"}, {F("1e20"), "1.e20"},
      {F("12345678901234567890"), "1.234567890123457e19"},
  };
  for (const Row& r : rows) EXPECT_EQ(S(r.value), r.text);
  // The Str spelling gives the same text as ExtStr.
  EXPECT_EQ(slot("Str(x As ExtFloat) as String").callString(F("-2.5")), "-2.5");
  // A nil value gives an empty text rather than an exception.
  EXPECT_EQ(S(HostRef()), "");
}

// Pins down which texts the ExtFloat text constructor accepts, and what it does with leftovers,
// whitespace and exponents that are too large.
TEST_F(Numerant, TextReaderAcceptsExactlyTheNumbers) {
  struct Row {
    const char* text;
    const char* value;  // the value's own text, or nullptr when refused
  };
  // Details the table fixes: a missing mantissa before e counts as 1 ("e5"), but ".e5" is refused.
  // Trailing junk after a number is ignored ("12abc"). Space, tab and newline are skipped but "\r"
  // is not. A leading "+" is refused. 4294967297 is 2^32 + 1, so it catches an exponent cut to 32
  // bits, which would become 1 and be accepted.
  const Row rows[] = {
      {"12", "12"}, {"-12", "-12"}, {"12.", "12"}, {".5", "0.5"}, {"-.5e-3", "-0.0005"},
      {"1E+5", "1.e5"}, {"e5", "1.e5"}, {"12abc", "12"}, {" \t\n7", "7"},
      {".", nullptr}, {"-", nullptr}, {"+5", nullptr}, {"1e", nullptr}, {"1e+", nullptr},
      {".e5", nullptr}, {"abc", nullptr}, {"1e67108864", nullptr}, {"\r7", nullptr},
      {"1e4294967297", nullptr}, {"1e99999999999999999999", nullptr}, {"1e-99999999999999999999", nullptr},
  };
  for (const Row& r : rows) {
    // The instance is made first and the constructor is called on it, so the object still exists
    // after a refusal and its value can be read.
    HostRef x = host->newInstance("ExtFloat");
    std::string ex = raised([&] { slot("ExtFloat.Constructor(inputString As String)").call(x, r.text); });
    if (r.value) {
      EXPECT_EQ(ex, "") << r.text;
      EXPECT_EQ(S(x), r.value) << r.text;
    } else {
      EXPECT_EQ(ex, "ExtBadEntryNumberException") << r.text;
      // A refused text leaves the value at 0.
      EXPECT_EQ(S(x), "0") << r.text;
    }
  }
  // The largest accepted exponent reads without trouble; the empty text is 0.
  EXPECT_EQ(raised([&] { F("1e67108863"); }), "");
  // The empty text is accepted and reads as 0, with no exception.
  EXPECT_EQ(S(F("")), "0");
}

// A double enters through its 16-digit decimal text, not its exact binary value. That is why
// Fd(0.1) equals F("0.1") even at 200 or 1000 bits, where the binary value of 0.1 would differ
// from 1/10.
TEST_F(Numerant, DoubleEntersByItsSixteenDigitText) {
  for (int p : {64, 200, 1000}) {
    setBits(p);
    EXPECT_EQ(cmpF(Fd(0.1), F("0.1")), 0) << p;
    EXPECT_EQ(slot("ExtFloat.Operator_Compare(x As Double) As Integer").callInteger(F("0.1"), 0.1), 0) << p;
    HostRef x = F("3");
    // Multiplying by a double and multiplying by the same decimal as an ExtFloat must give equal
    // results at each precision.
    EXPECT_EQ(cmpF(fop("Operator_Multiply(x As Double) As ExtFloat", x, 0.1),
                   fop("Operator_Multiply(x As ExtFloat) As ExtFloat", x, HostArg(F("0.1")))), 0);
  }
  setBits(64);
  // The double nearest 1/3 still prints as sixteen 3s at the default output precision.
  EXPECT_EQ(S(Fd(1.0 / 3.0)), "0.3333333333333333");
}

TEST_F(Numerant, HighPrecisionResults) {
  setDigits(50);
  // 200 bits is about 60 decimal digits, enough for all 50 output digits of 1/3 to be 3.
  setBits(200);
  EXPECT_EQ(S(fop("Operator_Multiply(x As ExtFloat) As ExtFloat", F("2"), HostArg(F("0.5")))), "1");
  EXPECT_EQ(S(fop("Operator_Divide(x As ExtFloat) As ExtFloat", F("1"), HostArg(F("3")))), "0." + std::string(50, '3'));
}

TEST_F(Numerant, ValuesMadeAfterDroppedOnesHoldOnlyTheirOwnDigits) {
  // Fill the storage that dropped values leave behind with long mantissas of
  // 1/3, then make short values and products of complex parts with zeros:
  // none may show a digit of what was there before.
  setDigits(40);
  setBits(600);
  const char* div = "Operator_Divide(x As ExtFloat) As ExtFloat";
  // Kept alive across the loop so every sum below has full 600-bit mantissas.
  const HostRef third = fop(div, F("1"), HostArg(F("3")));
  auto cx = [&](double re, double im) {
    return slot("ExtComplex.Constructor(xRe As Double, xIm As Double)").construct(re, im);
  };
  auto cmul = slot("ExtComplex.Operator_Multiply(x As ExtComplex) As ExtComplex");
  // Each round drops its sum and its complex product, leaving storage behind that was filled with
  // long mantissas.
  for (int i = 0; i < 200; ++i) {
    HostRef a = fop("Operator_Add(x As ExtFloat) As ExtFloat", third, HostArg(third));
    HostRef z = cmul.callObject(cx(1.0 / 3.0, 2.0 / 3.0), cx(1.0 / 7.0, 5.0 / 7.0));
  }
  // Lowering the precision means new values have shorter mantissas than the dropped ones, so any
  // stale digit left in storage would show in the texts.
  setBits(200);
  EXPECT_EQ(S(F("2")), "2");
  EXPECT_EQ(S(F("0")), "0");
  EXPECT_EQ(S(fop("Operator_Multiply(x As ExtFloat) As ExtFloat", F("-0.5"), HostArg(F("4")))), "-2");
  auto re = slot("ExtComplex.Real() As ExtFloat");
  auto im = slot("ExtComplex.Imag() As ExtFloat");
  const struct {
    double a, b, c, d;
    const char *re, *im;  // (a + bi)(c + di), worked by hand
  } products[] = {
      {0, 1, 0, 1, "-1", "0"},   {1, 2, 3, 4, "-5", "10"}, {0, 2, 3, 0, "0", "6"},
      {2, 0, 0, -3, "0", "-6"},  {1.5, 0, 2, 0, "3", "0"}, {0, 0, 5, 7, "0", "0"},
  };
  for (const auto& p : products) {
    HostRef z = cmul.callObject(cx(p.a, p.b), cx(p.c, p.d));
    EXPECT_EQ(S(re.callObject(z)), p.re) << p.a << " " << p.b << " " << p.c << " " << p.d;
    EXPECT_EQ(S(im.callObject(z)), p.im) << p.a << " " << p.b << " " << p.c << " " << p.d;
  }
}

// ---- ExtFloat -------------------------------------------------------------------------------

TEST_F(Numerant, ExtFloatArithmeticTable) {
  // Worked example: with a = 7.5, each "Right" variant puts the argument on the left, so
  // SubtractRight(0.5) is 0.5 - 7.5 = -7 and DivideRight(ExtInteger 3) is 3 / 7.5 = 0.4.
  HostRef a = F("7.5"), b = F("-2");
  HostRef n3 = Z("3");
  struct Row {
    std::string decl;
    HostArg arg;
    const char* text;
  };
  const std::vector<Row> rows = {
      {"Operator_Add(x As ExtFloat) As ExtFloat", HostArg(b), "5.5"},
      {"Operator_Subtract(x As ExtFloat) As ExtFloat", HostArg(b), "9.5"},
      {"Operator_Multiply(x As ExtFloat) As ExtFloat", HostArg(b), "-15"},
      {"Operator_Divide(x As ExtFloat) As ExtFloat", HostArg(b), "-3.75"},
      {"Operator_Add(x As Double) As ExtFloat", 0.25, "7.75"},
      {"Operator_AddRight(x As Double) As ExtFloat", 0.25, "7.75"},
      {"Operator_Subtract(x As Double) As ExtFloat", 0.5, "7"},
      {"Operator_SubtractRight(x As Double) As ExtFloat", 0.5, "-7"},
      {"Operator_Multiply(x As Double) As ExtFloat", 2.0, "15"},
      {"Operator_MultiplyRight(x As Double) As ExtFloat", -2.0, "-15"},
      {"Operator_Divide(x As Double) As ExtFloat", 2.5, "3"},
      {"Operator_DivideRight(x As Double) As ExtFloat", 15.0, "2"},
      {"Operator_Add(x As ExtInteger) As ExtFloat", HostArg(n3), "10.5"},
      {"Operator_AddRight(x As ExtInteger) As ExtFloat", HostArg(n3), "10.5"},
      {"Operator_Subtract(x As ExtInteger) As ExtFloat", HostArg(n3), "4.5"},
      {"Operator_SubtractRight(x As ExtInteger) As ExtFloat", HostArg(n3), "-4.5"},
      {"Operator_Multiply(x As ExtInteger) As ExtFloat", HostArg(n3), "22.5"},
      {"Operator_MultiplyRight(x As ExtInteger) As ExtFloat", HostArg(n3), "22.5"},
      {"Operator_Divide(x As ExtInteger) As ExtFloat", HostArg(n3), "2.5"},
      {"Operator_DivideRight(x As ExtInteger) As ExtFloat", HostArg(n3), "0.4"},
  };
  for (const Row& r : rows) {
    HostRef out = fop(r.decl, a, r.arg);
    // This is fatal so that className is never read from a nil result.
    ASSERT_TRUE(out) << r.decl;
    // Every ExtFloat operator returns an ExtFloat, even when its operand is an ExtInteger or a
    // double.
    EXPECT_EQ(out.className(), "ExtFloat");
    EXPECT_EQ(S(out), r.text) << r.decl;
  }
  EXPECT_EQ(S(slot("ExtFloat.Operator_Negate() As ExtFloat").callObject(a)), "-7.5");
  EXPECT_EQ(S(slot("ExtFloat.Operator_Convert() As ExtFloat").callObject(a)), "7.5");
  // A zero dividend is fine; only a zero divisor raises.
  EXPECT_EQ(S(fop("Operator_Divide(x As ExtFloat) As ExtFloat", F("0"), HostArg(a))), "0");
  EXPECT_EQ(a.refCount(), 1);  // no operator keeps or drops a reference to its operands
}

TEST_F(Numerant, ExtFloatFailuresAndNil) {
  // A snapshot taken before the inner block, so the check at the end runs after every local
  // reference in the block has been dropped.
  const auto live = host->liveObjects();
  {
  HostRef x = F("5"), zero = F("0"), izero = Z("0");
  struct Row {
    std::string decl;
    HostRef self;
    HostArg arg;
    const char* exception;
  };
  const std::vector<Row> rows = {
      {"Operator_Divide(x As ExtFloat) As ExtFloat", x, HostArg(zero), "ExtDivideByZeroException"},
      {"Operator_Divide(x As Double) As ExtFloat", x, 0.0, "ExtDivideByZeroException"},
      {"Operator_Divide(x As Double) As ExtFloat", x, -0.0, "ExtDivideByZeroException"},
      {"Operator_DivideRight(x As Double) As ExtFloat", zero, 1.0, "ExtDivideByZeroException"},
      {"Operator_Divide(x As ExtInteger) As ExtFloat", x, HostArg(izero), "ExtDivideByZeroException"},
      {"Operator_DivideRight(x As ExtInteger) As ExtFloat", zero, HostArg(izero), "ExtDivideByZeroException"},
      {"Operator_Multiply(x As ExtFloat) As ExtFloat", HostRef(), HostArg(x), "NilObjectException"},
      {"Operator_Add(x As Double) As ExtFloat", x, std::nan(""), "ExtBadArgumentException"},
      {"Operator_Divide(x As Double) As ExtFloat", HostRef(), std::numeric_limits<double>::infinity(), "ExtBadArgumentException"},
      {"Operator_Modulo(x As Double) As ExtInteger", x, -std::numeric_limits<double>::infinity(), "ExtBadArgumentException"},
      {"Operator_ModuloRight(x As Double) As ExtInteger", x, std::nan(""), "ExtBadArgumentException"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(raised([&] { fop(r.decl, r.self, r.arg); }), r.exception) << r.decl;
  // A NaN is refused already when an ExtFloat is constructed from it.
  EXPECT_EQ(raised([&] { Fd(std::nan("")); }), "ExtBadArgumentException");
  EXPECT_EQ(raised([&] { slot("ExtFloat.Operator_Compare(x As Double) As Integer").callInteger(x, std::nan("")); }),
            "ExtBadArgumentException");
  // A nil self gives nil without an exception in the other operators.
  EXPECT_FALSE(fop("Operator_Add(x As ExtFloat) As ExtFloat", HostRef(), HostArg(x)));
  EXPECT_FALSE(fop("Operator_Divide(x As Double) As ExtFloat", HostRef(), 0.0));
  EXPECT_FALSE(slot("ExtFloat.Operator_Convert() As ExtFloat").callObject(nullptr));
  // An object of another class never reaches the library.
  EXPECT_EQ(raised([&] { fop("Operator_Add(x As ExtFloat) As ExtFloat", x, HostArg(C(1, 2))); }), "TypeMismatchException");
  EXPECT_EQ(raised([&] { fop("Operator_Add(x As ExtInteger) As ExtFloat", x, HostArg(F("1"))); }), "TypeMismatchException");
  }
  EXPECT_EQ(host->liveObjects(), live);  // failed calls made nothing that outlives them
}

TEST_F(Numerant, ExtFloatModuloAndCompare) {
  auto modF = [&](const char* a, const char* b) { return fop("Operator_Modulo(x As ExtFloat) As ExtInteger", F(a), HostArg(F(b))); };
  // The ExtInteger is checked by adding it to ExtFloat 0 and comparing the ExtFloat text.
  auto isInt = [&](const HostRef& z, const char* v) {
    // Compare as ExtFloat: 0 + z.
    EXPECT_EQ(z.className(), "ExtInteger");
    return S(fop("Operator_Add(x As ExtInteger) As ExtFloat", F("0"), HostArg(z))) == v;
  };
  // These results match taking the dividend at its floor with floor division: 7.5 gives 7, and 7
  // mod 2 is 1; -7.5 gives -8, and -8 mod 2 is 0. A divisor below 1 gives the floored dividend
  // itself, e.g. 7.5 mod 0.5 is 7.
  EXPECT_TRUE(isInt(modF("7.5", "2"), "1"));
  EXPECT_TRUE(isInt(fop("Operator_Modulo(x As Double) As ExtInteger", F("-7.5"), 2.0), "0"));
  EXPECT_TRUE(isInt(fop("Operator_Modulo(x As Double) As ExtInteger", F("7.5"), 0.5), "7"));
  EXPECT_TRUE(isInt(fop("Operator_ModuloRight(x As Double) As ExtInteger", F("0"), 7.9), "7"));
  // The remainder takes the sign of the divisor: -7 = 3·(-3) + 2, and 7 = (-3)·(-3) - 2.
  EXPECT_TRUE(isInt(modF("-7", "3"), "2"));   // floor division: sign of the divisor
  EXPECT_TRUE(isInt(modF("7", "-3"), "-2"));
  auto cmpD = slot("ExtFloat.Operator_Compare(x As Double) As Integer");
  auto cmpZ = slot("ExtFloat.Operator_Compare(x As ExtInteger) As Integer");
  EXPECT_EQ(cmpD.callInteger(F("1"), 1.0), 0);
  // 1e-7 as a double equals the text 1e-7 because the double enters through its decimal text.
  EXPECT_EQ(cmpD.callInteger(F("1e-7"), 1e-7), 0);
  EXPECT_EQ(cmpD.callInteger(F("-1"), 0.0), -1);
  EXPECT_EQ(cmpF(F("2"), F("1.5")), 1);
  // A nil on either side compares as equal (0), not as an exception.
  EXPECT_EQ(cmpF(F("2"), HostRef()), 0);
  EXPECT_EQ(cmpF(HostRef(), F("2")), 0);
  EXPECT_EQ(cmpZ.callInteger(F("2.5"), Z("3")), -1);
}

// Finds the exact point where the product and quotient guards start to refuse a result.
TEST_F(Numerant, MagnitudeGuardsAtTheirExactEdge) {
  auto mul = slot("ExtFloat.Operator_Multiply(x As ExtFloat) As ExtFloat");
  auto div = slot("ExtFloat.Operator_Divide(x As ExtFloat) As ExtFloat");
  // 2^(2^27) by repeated squaring: binary magnitude 2^27 + 1.
  HostRef a = F("2");
  // Squaring 2 twenty-seven times gives 2^(2^27), whose binary magnitude is 2^27 + 1.
  for (int i = 0; i < 27; ++i) a = mul.callObject(a, a);
  HostRef b = div.callObject(a, F("4"));    // magnitude 2^27 - 1: the sum is exactly 2^28
  // a·b2 has magnitudes adding to 2^27 + 1 + 2^27 = 2^28 + 1, one past the largest product that is
  // accepted.
  HostRef b2 = div.callObject(a, F("2"));   // magnitude 2^27: one more
  const auto live = host->liveObjects();
  // a·b sits exactly at a magnitude sum of 2^28 and is still computed.
  HostRef p = mul.callObject(a, b);
  EXPECT_TRUE(p);
  // p is dropped before the refused call, so the live count can be compared with the snapshot.
  p = HostRef();
  EXPECT_EQ(raised([&] { mul.callObject(a, b2); }), "ExtOverflowOrUnderflowException");
  // The refused product leaves no object behind.
  EXPECT_EQ(host->liveObjects(), live);  // no object was made
  // Quotients: 1 / 2^(2^27) has magnitude difference 2^27 + 1 - 1, computed.
  HostRef tiny = div.callObject(F("1"), a);
  EXPECT_TRUE(tiny);
  // Dividing tiny by 4·a widens the magnitude difference past the edge the quotient guard allows.
  EXPECT_EQ(raised([&] { div.callObject(tiny, mul.callObject(a, F("4"))); }), "ExtOverflowOrUnderflowException");
  // The complex product guards the same pairs.
  HostRef ca = slot("ExtComplex.Constructor(xRe As ExtFloat, xIm As ExtFloat)").construct(a, F("0"));
  HostRef cb = slot("ExtComplex.Constructor(xRe As ExtFloat, xIm As ExtFloat)").construct(b, F("0"));
  HostRef cb2 = slot("ExtComplex.Constructor(xRe As ExtFloat, xIm As ExtFloat)").construct(b2, F("0"));
  EXPECT_TRUE(cop("Operator_Multiply(x As ExtComplex) As ExtComplex", ca, HostArg(cb)));
  EXPECT_EQ(raised([&] { cop("Operator_Multiply(x As ExtComplex) As ExtComplex", ca, HostArg(cb2)); }),
            "ExtOverflowOrUnderflowException");
}

// After the precision is lowered, Convert still copies all 200 bits, but Negate rounds its result
// to the new 53 bits.
TEST_F(Numerant, LoweredPrecisionRoundsNegateButNotCopies) {
  setDigits(40);
  setBits(200);
  HostRef third = fop("Operator_Divide(x As ExtFloat) As ExtFloat", F("1"), HostArg(F("3")));
  setBits(53);
  EXPECT_EQ(S(slot("ExtFloat.Operator_Convert() As ExtFloat").callObject(third)), "0." + std::string(40, '3'));
  // These digits are the 53-bit value nearest 1/3, printed to 40 places, so they show that the
  // rounding happened.
  EXPECT_EQ(S(slot("ExtFloat.Operator_Negate() As ExtFloat").callObject(third)), "-0.3333333333333333148296162562473909929395");
}

// ---- ExtComplex -------------------------------------------------------------------------------

TEST_F(Numerant, ComplexProductsAndQuotients) {
  const char* mul = "Operator_Multiply(x As ExtComplex) As ExtComplex";
  const char* div = "Operator_Divide(x As ExtComplex) As ExtComplex";
  struct Row {
    const char* decl;
    HostRef a, b;
    const char* text;
  };
  const std::vector<Row> rows = {
      {mul, C(1, 2), C(3, 4), "-5 , 10"},      // three products
      {mul, C(0, 2), C(0, 3), "-6 , 0"},       // a = 0
      {mul, C(2, 0), C(3, 4), "6 , 8"},        // b = 0
      {mul, C(1, 2), C(0, 4), "-8 , 4"},       // c = 0
      {mul, C(1, 2), C(3, 0), "3 , 6"},        // d = 0
      {div, C(6, 0), C(3, 0), "2 , 0"},        // both real
      {div, C(0, 6), C(0, 3), "2 , 0"},        // both imaginary
      {div, C(0, 6), C(3, 0), "0 , 2"},        // imaginary by real
      {div, C(6, 0), C(0, 3), "0 , -2"},       // real by imaginary
      {div, C(1, 2), C(3, 4), "0.44 , 0.08"},  // (1+2i)/(3+4i) = 11/25 + 2/25 i
      {div, C(-5, 10), C(1, 2), "3 , 4"},
  };
  for (const Row& r : rows) EXPECT_EQ(SC(cop(r.decl, r.a, HostArg(r.b))), r.text) << r.decl;
  // The imaginary part of (2i)(3i) is an exact zero.
  HostRef p = cop(mul, C(0, 2), HostArg(C(0, 3)));
  EXPECT_EQ(cmpF(slot("ExtComplex.Imag() As ExtFloat").callObject(p), F("0")), 0);
  // 25 / (3 + 4i) = 25(3 - 4i) / 25 = 3 - 4i. The next two give 4 / 2i = -2i and 2 / (1 + i) = 1 -
  // i.
  EXPECT_EQ(SC(cop("Operator_DivideRight(x As Double) As ExtComplex", C(3, 4), 25.0)), "3 , -4");
  EXPECT_EQ(SC(cop("Operator_DivideRight(x As ExtFloat) As ExtComplex", C(0, 2), HostArg(F("4")))), "0 , -2");
  EXPECT_EQ(SC(cop("Operator_DivideRight(x As ExtInteger) As ExtComplex", C(1, 1), HostArg(Z("2")))), "1 , -1");
}

TEST_F(Numerant, ComplexWithRealOperands) {
  // Every row uses z = 1 + 2i; for example, DivideRight(5) is 5 / (1 + 2i) = 5(1 - 2i) / 5 = 1 -
  // 2i.
  HostRef z = C(1, 2), five = F("5"), n5 = Z("5");
  struct Row {
    std::string decl;
    HostArg arg;
    const char* text;
  };
  const std::vector<Row> rows = {
      {"Operator_Add(x As ExtComplex) As ExtComplex", HostArg(C(3, -4)), "4 , -2"},
      {"Operator_Subtract(x As ExtComplex) As ExtComplex", HostArg(C(3, -4)), "-2 , 6"},
      {"Operator_Add(x As ExtFloat) As ExtComplex", HostArg(five), "6 , 2"},
      {"Operator_AddRight(x As ExtFloat) As ExtComplex", HostArg(five), "6 , 2"},
      {"Operator_Subtract(x As ExtFloat) As ExtComplex", HostArg(five), "-4 , 2"},
      {"Operator_SubtractRight(x As ExtFloat) As ExtComplex", HostArg(five), "4 , -2"},
      {"Operator_Multiply(x As ExtFloat) As ExtComplex", HostArg(five), "5 , 10"},
      {"Operator_MultiplyRight(x As ExtFloat) As ExtComplex", HostArg(five), "5 , 10"},
      {"Operator_Divide(x As ExtFloat) As ExtComplex", HostArg(five), "0.2 , 0.4"},
      {"Operator_Add(x As ExtInteger) As ExtComplex", HostArg(n5), "6 , 2"},
      {"Operator_AddRight(x As ExtInteger) As ExtComplex", HostArg(n5), "6 , 2"},
      {"Operator_Subtract(x As ExtInteger) As ExtComplex", HostArg(n5), "-4 , 2"},
      {"Operator_SubtractRight(x As ExtInteger) As ExtComplex", HostArg(n5), "4 , -2"},
      {"Operator_Multiply(x As ExtInteger) As ExtComplex", HostArg(n5), "5 , 10"},
      {"Operator_MultiplyRight(x As ExtInteger) As ExtComplex", HostArg(n5), "5 , 10"},
      {"Operator_Divide(x As ExtInteger) As ExtComplex", HostArg(n5), "0.2 , 0.4"},
      {"Operator_Add(x As Double) As ExtComplex", 5.0, "6 , 2"},
      {"Operator_AddRight(x As Double) As ExtComplex", 5.0, "6 , 2"},
      {"Operator_Subtract(x As Double) As ExtComplex", 5.0, "-4 , 2"},
      {"Operator_SubtractRight(x As Double) As ExtComplex", 5.0, "4 , -2"},
      {"Operator_Multiply(x As Double) As ExtComplex", 0.0, "0 , 0"},
      {"Operator_MultiplyRight(x As Double) As ExtComplex", -3.0, "-3 , -6"},
      {"Operator_Divide(x As Double) As ExtComplex", 4.0, "0.25 , 0.5"},
      {"Operator_DivideRight(x As Double) As ExtComplex", 5.0, "1 , -2"},
  };
  for (const Row& r : rows) {
    HostRef out = cop(r.decl, z, r.arg);
    ASSERT_TRUE(out) << r.decl;
    EXPECT_EQ(out.className(), "ExtComplex");
    EXPECT_EQ(SC(out), r.text) << r.decl;
  }
  EXPECT_EQ(SC(slot("ExtComplex.Conjugate() As ExtComplex").callObject(z)), "1 , -2");
  EXPECT_EQ(S(slot("ExtComplex.Real() As ExtFloat").callObject(z)), "1");
  EXPECT_EQ(S(slot("ExtComplex.Imag() As ExtFloat").callObject(z)), "2");
  // A Double operand enters by its decimal value, like the text.
  for (int p : {64, 200}) {
    setBits(p);
    HostRef byDouble = cop("Operator_Multiply(x As Double) As ExtComplex", z, 0.1);
    HostRef byText = cop("Operator_Multiply(x As ExtFloat) As ExtComplex", z, HostArg(F("0.1")));
    EXPECT_EQ(slot("ExtComplex.Operator_Compare(x As ExtComplex) As Integer").callInteger(byDouble, byText), 0) << p;
  }
}

TEST_F(Numerant, ComplexFailures) {
  // The snapshot is taken outside the block so that all local references are gone before the final
  // count.
  const auto live = host->liveObjects();
  {
  HostRef z = C(1, 1), zero = C(0, 0);
  struct Row {
    std::string decl;
    HostRef self;
    HostArg arg;
    const char* exception;
  };
  // Dividing by the complex zero and dividing a real by it (the DivideRight rows with zero as
  // self) both raise ExtDivideByZeroException, including for -0.0.
  const std::vector<Row> rows = {
      {"Operator_Divide(x As ExtComplex) As ExtComplex", z, HostArg(zero), "ExtDivideByZeroException"},
      {"Operator_Divide(x As Double) As ExtComplex", z, 0.0, "ExtDivideByZeroException"},
      {"Operator_Divide(x As Double) As ExtComplex", z, -0.0, "ExtDivideByZeroException"},
      {"Operator_Divide(x As ExtInteger) As ExtComplex", z, HostArg(Z("0")), "ExtDivideByZeroException"},
      {"Operator_Divide(x As ExtFloat) As ExtComplex", z, HostArg(F("0")), "ExtDivideByZeroException"},
      {"Operator_DivideRight(x As Double) As ExtComplex", zero, 1.0, "ExtDivideByZeroException"},
      {"Operator_DivideRight(x As ExtFloat) As ExtComplex", zero, HostArg(F("1")), "ExtDivideByZeroException"},
      {"Operator_DivideRight(x As ExtInteger) As ExtComplex", zero, HostArg(Z("1")), "ExtDivideByZeroException"},
      {"Operator_Multiply(x As Double) As ExtComplex", z, std::nan(""), "ExtBadArgumentException"},
      {"Operator_Add(x As Double) As ExtComplex", z, std::numeric_limits<double>::infinity(), "ExtBadArgumentException"},
      {"Operator_Add(x As ExtComplex) As ExtComplex", z, HostArg(F("1")), "TypeMismatchException"},
  };
  for (const Row& r : rows) EXPECT_EQ(raised([&] { cop(r.decl, r.self, r.arg); }), r.exception) << r.decl;
  // A NaN is refused when a complex number is constructed from it, as it is for ExtFloat.
  EXPECT_EQ(raised([&] { C(std::nan(""), 1); }), "ExtBadArgumentException");
  EXPECT_FALSE(cop("Operator_Add(x As ExtComplex) As ExtComplex", HostRef(), HostArg(z)));  // nil self: nil
  }
  EXPECT_EQ(host->liveObjects(), live);
}

TEST_F(Numerant, ComplexTextConstructorAndText) {
  struct Row {
    const char* text;
    const char* value;
    int exceptions;
  };
  // The text is split at the comma, and extra fields after the second are ignored. The empty text
  // and a text with no comma read fine, but an empty or bad part beside a comma raises one
  // exception per part, while the good part is still stored. For example, "x,y" gives two
  // exceptions and the value 0 , 0.
  const Row rows[] = {
      {"3,4", "3 , 4", 0}, {"3", "3 , 0", 0},   {"", "0 , 0", 0},       {",4", "0 , 4", 1},
      {"3,", "3 , 0", 1},  {"x,y", "0 , 0", 2}, {"1,2,3", "1 , 2", 0}, {"1.5 , -2", "1.5 , -2", 0},
  };
  for (const Row& r : rows) {
    // The instance is made first so its value can be read after the constructor raises.
    HostRef z = host->newInstance("ExtComplex");
    int suppressed = -1;
    std::string ex = raised([&] { slot("ExtComplex.Constructor(inputString As String)").call(z, r.text); }, &suppressed);
    EXPECT_EQ(SC(z), r.value) << r.text;
    if (r.exceptions == 0) {
      EXPECT_EQ(ex, "") << r.text;
    } else {
      EXPECT_EQ(ex, "ExtBadEntryNumberException") << r.text;
      // The first exception is thrown and the others are held back as suppressed, so suppressed +
      // 1 counts every exception the call raised.
      EXPECT_EQ(suppressed + 1, r.exceptions) << r.text;
    }
  }
  HostRef third = slot("ExtComplex.Constructor(xRe As ExtFloat, xIm As ExtFloat)")
                      .construct(fop("Operator_Divide(x As ExtFloat) As ExtFloat", F("1"), HostArg(F("3"))), F("1"));
  EXPECT_EQ(SC(C(1.5, -2)), "1.5 , -2");
  EXPECT_EQ(SC(C(0, 0)), "0 , 0");
  // Each part follows the ExtFloat text rules on its own.
  EXPECT_EQ(SC(C(10000, 0.00005)), "1.e4 , 5.e-5");
  EXPECT_EQ(SC(third), "0.3333333333333333 , 1");
  EXPECT_EQ(slot("Str(x As ExtComplex) as String").callString(third), "0.3333333333333333 , 1");
  EXPECT_EQ(SC(HostRef()), "");
  // The text reads back as the value it shows.
  EXPECT_EQ(SC(Ct(SC(C(10000, 0.00005)).c_str())), "1.e4 , 5.e-5");
}

// Compares real parts first and uses the imaginary parts only on a tie, so 1 + 5i is less than 2 +
// 0i. A nil on either side gives 0.
TEST_F(Numerant, ComplexCompareIsLexicographic) {
  auto cmp = slot("ExtComplex.Operator_Compare(x As ExtComplex) As Integer");
  EXPECT_EQ(cmp.callInteger(C(1, 5), C(2, 0)), -1);
  EXPECT_EQ(cmp.callInteger(C(1, 2), C(1, 3)), -1);
  EXPECT_EQ(cmp.callInteger(C(1, 3), C(1, 2)), 1);
  EXPECT_EQ(cmp.callInteger(C(2, -9), C(1, 9)), 1);
  EXPECT_EQ(cmp.callInteger(C(1, 2), C(1, 2)), 0);
  EXPECT_EQ(cmp.callInteger(C(1, 2), nullptr), 0);
  EXPECT_EQ(cmp.callInteger(nullptr, C(1, 2)), 0);
}

// Values copied into a complex number, or out of it by Real, Imag, Add and Conjugate, keep their
// 200 bits after the precision drops to 53; only newly computed parts would be rounded.
TEST_F(Numerant, CopiedPartsKeepAllTheirBits) {
  setDigits(40);
  setBits(200);
  HostRef third = fop("Operator_Divide(x As ExtFloat) As ExtFloat", F("1"), HostArg(F("3")));
  HostRef z = slot("ExtComplex.Constructor(xRe As ExtFloat, xIm As ExtFloat)").construct(third, third);
  setBits(53);
  const std::string full = "0." + std::string(40, '3');
  EXPECT_EQ(S(slot("ExtComplex.Real() As ExtFloat").callObject(z)), full);
  EXPECT_EQ(S(slot("ExtComplex.Imag() As ExtFloat").callObject(z)), full);
  HostRef sum = cop("Operator_Add(x As ExtFloat) As ExtComplex", z, HostArg(F("1")));
  EXPECT_EQ(S(slot("ExtComplex.Imag() As ExtFloat").callObject(sum)), full);
  EXPECT_EQ(cmpF(slot("ExtComplex.Real() As ExtFloat").callObject(slot("ExtComplex.Conjugate() As ExtComplex").callObject(z)), third), 0);
}

TEST_F(Numerant, BindingTextsTheProgramUses) {
  for (const char* d : {"SetBitPrecision(bitPrecision As Integer)", "SetOutputPrecision(outputPrecision As Integer)",
                        "ExtStr(x As ExtComplex) as String"})
    EXPECT_TRUE(host->bind(d)) << d;
  // Every declaration in the hand-typed tables must bind with its class prefix, the way the
  // program's code names them.
  for (const std::string& d : kRRMethods) EXPECT_TRUE(host->bind("ExtFloat." + d)) << d;
  for (const std::string& d : kComplexMethods) EXPECT_TRUE(host->bind("ExtComplex." + d)) << d;
  // Binding matches the declaration text exactly, including case, so "As" does not match the
  // registered "as".
  EXPECT_FALSE(host->bind("ExtStr(x As ExtComplex) As String"));  // the registered text says "as"
}

}  // namespace
