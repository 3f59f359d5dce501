// The table of plug-in entry points and what binding does when the number
// library is missing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/PluginSlots.h"
#include "platform/PluginHost.h"
#include "platform/ServiceDoubles.h"

TEST(PluginSlots, TableHoldsTheModuleFunctionsThenFiveClassBlocks) {
  const auto& texts = PluginSlotTexts();
  EXPECT_STREQ(texts[0], "SetMouse(x as Integer,y as Integer)");
  EXPECT_STREQ(texts[1], "SetBitPrecision(bitPrecision As Integer)");
  EXPECT_STREQ(texts[5], "__I() as ExtComplex");
  EXPECT_STREQ(texts[10], "Pow(x As ExtComplex, y As Double) as ExtComplex");

  // Each block starts with the class's set-up and tear-down and has as many
  // entries as the class registers members, plus those two.
  struct Block { const char* cls; int first; int count; };
  const Block blocks[] = {{"ExtInteger", 11, 26}, {"ExtFloat", 37, 33}, {"IAExtFloat", 70, 33},
                          {"ExtComplex", 103, 38}, {"ExtFraction", 141, 38}};
  int next = 11;
  for (const Block& b : blocks) {
    SCOPED_TRACE(b.cls);
    EXPECT_EQ(b.first, next);
    const std::string prefix = std::string(b.cls) + ".";
    EXPECT_EQ(texts[b.first], prefix + "__init");
    EXPECT_EQ(texts[b.first + 1], prefix + "__exit");
    for (int i = b.first; i < b.first + b.count; ++i)
      EXPECT_EQ(std::string(texts[i]).rfind(prefix, 0), 0u) << texts[i];
    next = b.first + b.count;
  }
  EXPECT_EQ(next, kPluginSlotCount);

  // Texts the Polynomial window relies on, and a well-known member.
  EXPECT_GT(PluginSlotIndex("ExtComplex.Constructor(xRe As Double, xIm As Double)"), 102);
  EXPECT_GT(PluginSlotIndex("ExtComplex.Operator_Add(x As ExtComplex) As ExtComplex"), 102);
  // Exact text only: case and blanks count.
  EXPECT_EQ(PluginSlotIndex("setMouse(x as Integer,y as Integer)"), -1);
  EXPECT_EQ(PluginSlotIndex("SetMouse(x as Integer, y as Integer)"), -1);

  // No text twice, and every text parses as a declaration the host accepts.
  std::set<std::string> seen;
  for (const char* t : texts) {
    EXPECT_TRUE(seen.insert(t).second) << "twice: " << t;
    const std::string s(t);
    const std::string decl = s.find('.') != std::string::npos && s.find('.') < s.find('(')
                                 ? s.substr(s.find('.') + 1)
                                 : s;
    if (decl == "__init" || decl == "__exit") continue;
    std::string why;
    EXPECT_TRUE(plat::ParseDeclaration(decl, &why).has_value()) << t << ": " << why;
  }
}

TEST(PluginSlots, MissingLibraryIsReportedAndOnlyTheSolverIsUnavailable) {
  plat::PointerRecorder pointer;
  plat::ScopedService<plat::PointerMover> p(pointer);

  testing::internal::CaptureStderr();
  BindPluginSlots(plat::PluginHost::global(), "libno_such_number_library.so");
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_FALSE(SolverAvailable());
  EXPECT_NE(err.find("libno_such_number_library.so"), std::string::npos) << err;
  EXPECT_NE(err.find("polynomial solver is not available"), std::string::npos) << err;
  EXPECT_NE(SolverMissing().indexOf(QStringLiteral("libno_such_number_library.so")), -1)
      << SolverMissing().toStdString();

  // Slot 0 is ours and bound whatever happened to the library; a call through
  // it reaches the pointer service.
  ASSERT_TRUE(PluginSlot(kSlotSetMouse).isBound());
  PluginSlot(kSlotSetMouse).call(std::int32_t{120}, std::int32_t{45});
  ASSERT_EQ(pointer.moves.size(), 1u);
  EXPECT_EQ(pointer.moves[0], QPoint(120, 45));

  // The library's slots are empty, and calling one is refused, not a crash.
  const plat::HostSlot& setBitPrecision = PluginSlot(1);
  EXPECT_FALSE(setBitPrecision.isBound());
  EXPECT_THROW(setBitPrecision.call(std::int32_t{200}), std::exception);
  EXPECT_THROW(PluginSlot(kPluginSlotCount), std::out_of_range);

  ReleasePluginSlots();
  EXPECT_FALSE(SolverAvailable());
}

TEST(PluginSlots, ALibraryWithoutTheEntriesLeavesTheSolverUnavailableAndListsThem) {
  // A real plug-in that loads fine but registers none of the number classes.
  testing::internal::CaptureStderr();
  BindPluginSlots(plat::PluginHost::global(), "libtestplugin.so");
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_FALSE(SolverAvailable());
  EXPECT_NE(err.find("178 entry points of the number library are missing"), std::string::npos) << err;
  EXPECT_NE(err.find("slot 1: SetBitPrecision(bitPrecision As Integer)"), std::string::npos);
  EXPECT_NE(err.find("slot 178: "), std::string::npos);
  EXPECT_EQ(err.find("slot 0:"), std::string::npos);  // our own entry is there
  EXPECT_TRUE(SolverMissing().startsWith(QStringLiteral("178 entry points are missing (SetBitPrecision(")))
      << SolverMissing().toStdString();
  EXPECT_TRUE(PluginSlot(kSlotSetMouse).isBound());

  ReleasePluginSlots();
  plat::PluginHost::destroyGlobal();
}
