// A loaded Numerant with short ways to make integers, fractions, intervals
// and floats, call declarations by text and read results back as text.
#pragma once

#include "platform/PluginHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace numbers {

using plat::HostArg;
using plat::HostException;
using plat::HostRef;
using plat::PluginHost;

class Numbers : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<PluginHost>();
    std::string why;
    ASSERT_TRUE(host->loadFromAppDir("libnumerant.so", &why)) << why;
  }
  void TearDown() override { host.reset(); }

  plat::HostSlot slot(const std::string& text) {
    plat::HostSlot s = host->bind(text);
    EXPECT_TRUE(s) << text;
    return s;
  }
  plat::HostValue call(const std::string& text, const std::vector<HostArg>& args) { return slot(text).invoke(args); }

  // Values.
  HostRef Z(const std::string& text) { return slot("ExtInteger.Constructor(inputString As String)").construct(text); }
  HostRef F(const std::string& text) { return slot("ExtFloat.Constructor(inputString As String)").construct(text); }
  HostRef Q(const std::string& text) { return slot("ExtFraction.Constructor(inputString As String)").construct(text); }
  HostRef Q(int num, int den) { return slot("ExtFraction.Constructor(num As Integer, den As Integer)").construct(num, den); }
  HostRef I(const std::string& a, const std::string& b) {
    return slot("IAExtFloat.Constructor(aString As String, bString As String)").construct(a, b);
  }

  // Texts.
  std::string SZ(const HostRef& x) { return slot("ExtStr(x As ExtInteger) As String").callString(x); }
  std::string SF(const HostRef& x) { return slot("ExtStr(x As ExtFloat) as String").callString(x); }
  std::string SQ(const HostRef& x) { return slot("ExtFraction.Str() as String").callString(x); }
  std::string SQ2(const HostRef& x) { return slot("ExtFraction.Str2() as String").callString(x); }
  HostRef lo(const HostRef& ia) { return slot("IAExtFloat.a() As ExtFloat").callObject(ia); }
  HostRef hi(const HostRef& ia) { return slot("IAExtFloat.b() As ExtFloat").callObject(ia); }
  // "[a, b]" with the bounds at the output precision.
  std::string SI(const HostRef& ia) { return "[" + SF(lo(ia)) + ", " + SF(hi(ia)) + "]"; }
  int cmpF(const HostRef& a, const HostRef& b) {
    return slot("ExtFloat.Operator_Compare(x As ExtFloat) As Integer").callInteger(a, b);
  }
  double D(const HostRef& f) { return slot("ConvToDouble(x As ExtFloat) As Double").callDouble(f); }

  void setBits(int p) { slot("SetBitPrecision(bitPrecision As Integer)").call(p); }
  void setDigits(int p) { slot("SetOutputPrecision(outputPrecision As Integer)").call(p); }

  // The class name of what the call throws, "" when it returns.
  template <class Fn>
  std::string raised(Fn fn) {
    try {
      fn();
    } catch (const HostException& e) {
      return e.className();
    }
    return "";
  }

  std::unique_ptr<PluginHost> host;
};

}  // namespace numbers
