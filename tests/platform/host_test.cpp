// The plug-in host against a small test plug-in: loading, exact look-up,
// reference counting, the borrowed-result rule, exceptions, strings, types.
#include "platform/PluginHost.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using plat::HostArg;
using plat::HostException;
using plat::HostKind;
using plat::HostRef;
using plat::PluginHost;

namespace {

// Each test gets a fresh PluginHost with the test plug-in loaded. SetUp asserts the load, so a
// failed load stops the test and shows the reason the host wrote into why.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<PluginHost>();
    std::string why;
    ASSERT_TRUE(host->loadFromAppDir("libtestplugin.so", &why)) << why;
  }
  void TearDown() override { host.reset(); }
  // Asks the plug-in, through a bound declaration, how many Counter destructors have run. Tests
  // read it at their start and compare later readings against that value rather than against zero.
  int destroyed() { return host->bind("DestroyedCount() As Integer").callInteger(); }
  std::unique_ptr<PluginHost> host;
};

TEST_F(HostTest, RegistersClassesWithAlignedDataAfterBuiltIns) {
  ASSERT_TRUE(host->findClass("RuntimeException"));
  ASSERT_TRUE(host->findClass("NilObjectException"));
  EXPECT_TRUE(host->isA("NilObjectException", "RuntimeException"));
  EXPECT_TRUE(host->isA("TestFailure", "RuntimeException"));
  EXPECT_FALSE(host->isA("Counter", "RuntimeException"));
  const auto* counter = host->findClass("Counter");
  ASSERT_TRUE(counter);
  // The host writes the offset it chose back into the class definition the plug-in supplied, so
  // both sides find instance data at the same place; the next line checks that this offset is a
  // multiple of 16.
  EXPECT_EQ(counter->definition->dataOffset, counter->dataOffset);  // written into the plug-in's record
  EXPECT_EQ(counter->dataOffset % 16, 0u);
  EXPECT_EQ(host->reportedVersion(), 9);
  EXPECT_TRUE(host->versionReportedFirst());
  // The duplicate declaration was refused and reported.
  ASSERT_EQ(host->registrationErrors().size(), 1u);
  EXPECT_NE(host->registrationErrors()[0].find("duplicate"), std::string::npos);
}

TEST_F(HostTest, NewObjectsAreZeroFilledAndAligned) {
  for (int i = 0; i < 5; ++i) {
    HostRef o = host->newInstance("Other");
    ASSERT_TRUE(o);
    // The plug-in inspects each block itself: Misaligned must give 0 and IsZeroFilled true for
    // every one of five fresh objects.
    EXPECT_EQ(host->bind("Misaligned(x As Other) As Integer").callInteger(o), 0);
    EXPECT_TRUE(host->bind("IsZeroFilled(x As Other) As Boolean").callBoolean(o));
  }
  HostRef c = host->newInstance("Counter");
  // Counter's constructor leaves Value at 7, so reading 7 shows that newInstance ran it.
  EXPECT_EQ(host->bind("Counter.Value() As Integer").callInteger(c), 7);  // class constructor ran
  // An unknown class name yields an empty HostRef rather than an exception.
  EXPECT_FALSE(host->newInstance("NoSuchClass"));
}

TEST_F(HostTest, ABlockUsedBeforeComesBackZeroFilled) {
  // The slot is bound once and reused for every call below.
  const plat::HostSlot zeroFilled = host->bind("IsZeroFilled(x As Other) As Boolean");
  for (int i = 0; i < 3; ++i) {
    HostRef o = host->newInstance("Other");
    ASSERT_TRUE(zeroFilled.callBoolean(o));
    // o is released at the end of each iteration, so the next newInstance may get this dirtied
    // block back; the check on the next pass then shows the host zero-fills it again.
    std::memset(o.data(), 0xAB, 40);  // dirty the block before it goes back
  }
  const std::int64_t live = host->liveObjects();
  {
    HostRef a = host->newInstance("Other");
    HostRef b = host->newInstance("Other");  // two at once: the second is a fresh block
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(zeroFilled.callBoolean(a));
    EXPECT_TRUE(zeroFilled.callBoolean(b));
    // Two live objects add exactly 2 to the count, and leaving the block brings it back to the
    // baseline.
    EXPECT_EQ(host->liveObjects(), live + 2);
  }
  EXPECT_EQ(host->liveObjects(), live);
}

TEST_F(HostTest, LookupIsExactAndCaseSensitive) {
  // The function was registered with a lower-case "as", and look-up compares text exactly: "As", a
  // doubled blank or a lower-case name each find nothing.
  EXPECT_TRUE(host->bind("Lower(x as Integer) As Integer"));
  EXPECT_FALSE(host->bind("Lower(x As Integer) As Integer"));
  EXPECT_FALSE(host->bind("Lower(x as Integer)  As Integer"));
  EXPECT_FALSE(host->bind("lower(x as Integer) As Integer"));
  EXPECT_TRUE(host->bind("Counter.Value() As Integer"));
  // Class members such as __init and __exit are bound under their class prefix.
  EXPECT_TRUE(host->bind("Counter.__init"));
  EXPECT_TRUE(host->bind("Counter.__exit"));
  EXPECT_FALSE(host->bind("Value() As Integer"));  // a member is found only under its class
  // Lower returns its argument plus one: 41 gives 42.
  EXPECT_EQ(host->bind("Lower(x as Integer) As Integer").callInteger(41), 42);
  // Calling by a text that matches no declaration throws, unlike bind, which returns an empty
  // slot.
  EXPECT_THROW(host->callByText("Lower(x As Integer) As Integer", {HostArg(1)}), HostException);
}

TEST_F(HostTest, DestructorRunsOnceWhenTheLastReferenceGoes) {
  const int before = destroyed();
  const auto live = host->liveObjects();
  {
    HostRef a = host->bind("Make() As Counter").callObject();
    ASSERT_TRUE(a);
    // refCount counts the HostRef copies. Clearing a still leaves b, so the destructor must not
    // run yet.
    EXPECT_EQ(a.refCount(), 1);
    HostRef b = a;
    EXPECT_EQ(a.refCount(), 2);
    a = HostRef();
    EXPECT_EQ(destroyed(), before);
    EXPECT_EQ(host->liveObjects(), live + 1);
  }
  // Leaving the block drops b, the last reference, and the destructor runs exactly once.
  EXPECT_EQ(destroyed(), before + 1);
  EXPECT_EQ(host->liveObjects(), live);
}

TEST_F(HostTest, ReturnedArgumentOrSelfIsBorrowedAndStaysAlive) {
  const int before = destroyed();
  HostRef x = host->newInstance("Counter");
  {
    // Echo returns its own argument. The host treats that result as borrowed and adds a reference,
    // so x reaches 2; Self does the same for the receiver, giving 3.
    HostRef same = host->bind("Echo(x As Counter) As Counter").callObject(x);
    EXPECT_EQ(same, x);
    EXPECT_EQ(x.refCount(), 2);
    HostRef self = host->bind("Counter.Self() As Counter").callObject(x);
    EXPECT_EQ(x.refCount(), 3);
  }
  // Both extra references are gone, and the object survives with no destructor run.
  EXPECT_EQ(x.refCount(), 1);
  EXPECT_EQ(destroyed(), before);
  x = HostRef();
  EXPECT_EQ(destroyed(), before + 1);
}

TEST_F(HostTest, RaiseArrivesAfterTheCallAndDropsOnlyNewResults) {
  const int before = destroyed();
  const auto live = host->liveObjects();
  // A new placeholder made before the raise is released; the second raise is counted.
  try {
    // The plug-in makes a Counter and then raises twice. The host throws only once the call has
    // returned, reports the first raise, counts the second in suppressed, and releases the Counter
    // it made.
    host->bind("MakeThenRaiseTwice() As Counter").callObject();
    FAIL() << "no exception";
  } catch (const HostException& e) {
    EXPECT_EQ(e.className(), "TestFailure");
    EXPECT_EQ(e.exception().className(), "TestFailure");
    EXPECT_EQ(e.suppressed(), 1);
  }
  EXPECT_EQ(destroyed(), before + 1);
  EXPECT_EQ(host->liveObjects(), live);
  // A borrowed argument returned on a raise is left alone.
  HostRef x = host->newInstance("Counter");
  EXPECT_THROW(host->bind("EchoThenRaise(x As Counter) As Counter").callObject(x), HostException);
  // A raise that returns the borrowed argument leaves that argument's count unchanged at 1.
  EXPECT_EQ(x.refCount(), 1);
  EXPECT_EQ(destroyed(), before + 1);
}

TEST_F(HostTest, WrongClassOrKindIsRefusedWithoutEnteringTheFunction) {
  HostRef other = host->newInstance("Other");
  HostRef counter = host->newInstance("Counter");
  // This count is the baseline: none of the refused calls below may change it.
  const int entered = host->bind("EnteredCount() As Integer").callInteger();
  auto touch = host->bind("Touch(x As Counter)");
  try {
    // An Other passed where a Counter is declared is refused with TypeMismatchException.
    touch.call(other);
    FAIL() << "no exception";
  } catch (const HostException& e) {
    EXPECT_EQ(e.className(), "TypeMismatchException");
    EXPECT_TRUE(host->isA(e.className(), "RuntimeException"));
  }
  // A Double, a missing argument, an extra argument, and a receiver of the wrong class are each
  // refused before the plug-in runs.
  EXPECT_THROW(touch.call(1.5), HostException);
  EXPECT_THROW(touch.call(), HostException);
  EXPECT_THROW(touch.call(counter, counter), HostException);
  EXPECT_THROW(host->bind("Counter.Value() As Integer").callInteger(other), HostException);
  EXPECT_EQ(host->bind("EnteredCount() As Integer").callInteger(), entered);
  touch.call(counter);
  // nil is not checked against the class, so this call and the previous one add 2 to the count.
  touch.call(nullptr);  // nil passes the check; the function decides
  EXPECT_EQ(host->bind("EnteredCount() As Integer").callInteger(), entered + 2);
  // A default-constructed slot throws when called.
  EXPECT_THROW(plat::HostSlot().call(), HostException);  // an unbound slot is never entered
}

TEST_F(HostTest, ObjectsAreMadeByTheExactClassNameWhateverTheFunctionReturns) {
  // The plug-in names the class from one buffer it rewrites each time, inside a
  // function declared to return a Counter: only the exact text makes an object,
  // and a name seen before at the same address is read again.
  auto makeNamed = host->bind("MakeNamed(name As String) As Counter");
  const std::int64_t live = host->liveObjects();
  // An empty made means the call returns nil. Near-misses such as "Count", "Counte", "Counter2"
  // and "counter" all give nil. The repeated "Counter" and "Other" entries check that the
  // rewritten buffer is read again, and "TestFailure" makes a TestFailure even though the function
  // is declared to return a Counter.
  const struct {
    const char* name;
    const char* made;  // "" for nil
  } cases[] = {
      {"Counter", "Counter"}, {"Count", ""},     {"Counter2", ""}, {"counter", ""},
      {"Other", "Other"},     {"Counter", "Counter"}, {"", ""},    {"TestFailure", "TestFailure"},
      {"Counte", ""},         {"Other", "Other"},
  };
  for (const auto& c : cases) {
    HostRef r = makeNamed.callObject(c.name);
    EXPECT_EQ(r.className(), c.made) << c.name;
  }
  // Each r is released as its iteration ends, so the live count returns to its starting value.
  EXPECT_EQ(host->liveObjects(), live);
}

TEST_F(HostTest, StringsCarryTheirLengthBeyond255Bytes) {
  std::string big(1000, 'x');
  // The NUL at index 500 is counted like any other byte, so the length is still 1000.
  big[500] = '\0';  // embedded NUL is just a byte
  EXPECT_EQ(host->bind("Length(s As String) As Integer").callInteger(big), 1000);
  // "abc" plus the two-byte é makes 5 bytes; repeated 100 times that gives 500 bytes.
  std::string r = host->bind("Repeat(s As String, n As Integer) As String").callString("abc\xc3\xa9", 100);
  EXPECT_EQ(r.size(), 500u);
  EXPECT_EQ(r.substr(0, 10), "abc\xc3\xa9" "abc\xc3\xa9");
  EXPECT_EQ(host->bind("Length(s As String) As Integer").callInteger(""), 0);
}

TEST_F(HostTest, MixedArgumentsArriveInOrderAndServicesAnswer) {
  double v = host->bind("Mixed(a As Integer, d As Double, b As Boolean, s As String, e As Double) As Double")
                 .callDouble(3, 4.0, true, "xy", 5);  // an Integer may stand for a Double
  EXPECT_DOUBLE_EQ(v, 3000 + 400 + 10 + 2 + 0.5);
  EXPECT_DOUBLE_EQ(host->bind("HostVersion() As Double").callDouble(), 10.0);
  // The plug-in asks the host for a service name the host does not know and gets null.
  EXPECT_TRUE(host->bind("UnknownServiceIsNull() As Boolean").callBoolean());
}

TEST_F(HostTest, ConstructAndHostFunctions) {
  // A host function under its declaration; duplicates and malformed texts refused.
  static int moved = 0;
  // The unary plus turns the capture-free lambda into a plain function pointer, which can then be
  // cast to PluginFunction.
  auto setMouse = +[](std::int32_t x, std::int32_t y) { moved = x * 1000 + y; };
  ASSERT_TRUE(host->registerHostFunction("SetMouse(x as Integer,y as Integer)", reinterpret_cast<PluginFunction>(setMouse)));
  // Registering the same text again is refused, and so is a text with no closing parenthesis.
  EXPECT_FALSE(host->registerHostFunction("SetMouse(x as Integer,y as Integer)", reinterpret_cast<PluginFunction>(setMouse)));
  EXPECT_FALSE(host->registerHostFunction("SetMouse(x Integer", reinterpret_cast<PluginFunction>(setMouse)));
  host->bind("SetMouse(x as Integer,y as Integer)").call(12, 34);
  // The host passed x=12 and y=34 in order: 12*1000+34 = 12034.
  EXPECT_EQ(moved, 12034);
}

TEST_F(HostTest, AFunctionOfAFormTheHostCannotCallIsRefusedAtRegistration) {
  auto three = +[](double a, double b, double c) { return a + b + c; };
  struct Case {
    const char* declaration;
  } cases[] = {
      {"Three(a As Double, b As Double, c As Double) As Double"},
      {"Seven(a As Integer, b As Integer, c As Integer, d As Integer, e As Integer, f As Integer, g As Integer)"},
  };
  for (const Case& c : cases) {
    std::string why;
    // Each declaration is refused with a "cannot call" reason, and the refused text afterwards
    // binds to nothing.
    EXPECT_FALSE(host->registerHostFunction(c.declaration, reinterpret_cast<PluginFunction>(three), &why)) << c.declaration;
    EXPECT_NE(why.find("cannot call"), std::string::npos) << why;
    EXPECT_FALSE(host->bind(c.declaration)) << c.declaration;
  }
}

TEST(HostLoad, MissingLibraryOrBadVersionIsReportedClearly) {
  PluginHost host;
  std::string why;
  EXPECT_FALSE(host.loadFromAppDir("libnosuchplugin.so", &why));
  // The failure message names the full path inside the program's own folder.
  const std::string expected = QCoreApplication::applicationDirPath().toStdString() + "/libnosuchplugin.so";
  EXPECT_NE(why.find(expected), std::string::npos) << why;
  EXPECT_FALSE(host.loadFromAppDir("../libtestplugin.so", &why));  // only the program's own folder
  EXPECT_FALSE(host.loadAbsolute("libtestplugin.so", &why));      // never a search-path name
  EXPECT_FALSE(host.loadFromAppDir("libbadversionplugin.so", &why));
  EXPECT_NE(why.find("version 9"), std::string::npos) << why;
  // Nothing from the refused plug-in stays registered.
  EXPECT_FALSE(host.findClass("Early"));
}

TEST(HostDeclarations, ParserReadsParametersAndResults) {
  struct Case {
    const char* text;
    bool ok;
    std::size_t params;
    HostKind result;
  };
  // Both "As" and "as" are accepted. A type name the parser does not list, such as ExtFloat,
  // becomes an Object, and no result clause means Void. "__init" parses with no parentheses at
  // all. Texts fail on a missing parenthesis, a missing As, a result without As, no name, or a
  // trailing comma.
  const Case cases[] = {
      {"SetMouse(x as Integer,y as Integer)", true, 2, HostKind::Void},
      {"Abs(x As ExtFloat) As ExtFloat", true, 1, HostKind::Object},
      {"ExtStr(x As ExtComplex) as String", true, 1, HostKind::String},
      {"IsItPrime(x As ExtInteger, numTrials As Integer) As Boolean", true, 2, HostKind::Boolean},
      {"BitPrecision() As Integer", true, 0, HostKind::Integer},
      {"Lg2(x As ExtFloat) As Double", true, 1, HostKind::Double},
      {"__init", true, 0, HostKind::Void},
      {"Abs(x As ExtFloat", false, 0, HostKind::Void},
      {"Abs(x ExtFloat)", false, 0, HostKind::Void},
      {"Abs(x As ExtFloat) ExtFloat", false, 0, HostKind::Void},
      {"(x As Double)", false, 0, HostKind::Void},
      {"Abs(x As Double,)", false, 0, HostKind::Void},
  };
  for (const Case& c : cases) {
    auto sig = plat::ParseDeclaration(c.text);
    ASSERT_EQ(sig.has_value(), c.ok) << c.text;
    if (!sig) continue;
    EXPECT_EQ(sig->params.size(), c.params) << c.text;
    EXPECT_EQ(sig->result.kind, c.result) << c.text;
  }
  auto sig = plat::ParseDeclaration("Pow(x As ExtComplex, y As Double) as ExtComplex");
  ASSERT_TRUE(sig);
  // For an Object parameter or result, the parser keeps the written class name.
  EXPECT_EQ(sig->params[0].type.className, "ExtComplex");
  EXPECT_EQ(sig->params[1].name, "y");
  EXPECT_EQ(sig->params[1].type.kind, HostKind::Double);
  EXPECT_EQ(sig->result.className, "ExtComplex");
}

}  // namespace
