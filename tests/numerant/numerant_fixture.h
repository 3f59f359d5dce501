// A loaded Numerant for the tests of the number library: the host, binding by
// declaration text, the precision settings, ExtFloat values and texts, and
// the class name of what a call raises. The lists below are typed in by hand,
// declaration by declaration, so that any change in what the library
// registers (a class, a method, a spelling) shows as a difference.
#pragma once

#include "platform/PluginHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace numerant_tests {

using plat::HostArg;
using plat::HostException;
using plat::HostRef;
using plat::PluginHost;

// The twelve classes in registration order: five number classes, then the exceptions.
inline const char* const kClassOrder[] = {
    "ExtInteger", "ExtFloat", "IAExtFloat", "ExtComplex", "ExtFraction",
    "ExtDivideByZeroException", "ExtNegativeNumberException", "ExtNegativeOrZeroException",
    "ExtBadEntryNumberException", "ExtOverflowOrUnderflowException", "ExtBadArgumentException",
    "ExtNilObjectException",
};

// The ExtFloat and ExtComplex method tables, record by record.
inline const std::vector<std::string> kRRMethods = {  // 31
    "Constructor()",
    "Constructor(inputString As String)",
    "Constructor(x As Double)",
    "Operator_Convert() As ExtFloat",
    "Operator_Negate() As ExtFloat",
    "Operator_Add(x As ExtFloat) As ExtFloat",
    "Operator_Subtract(x As ExtFloat) As ExtFloat",
    "Operator_Multiply(x As ExtFloat) As ExtFloat",
    "Operator_Divide(x As ExtFloat) As ExtFloat",
    "Operator_Add(x As Double) As ExtFloat",
    "Operator_AddRight(x As Double) As ExtFloat",
    "Operator_Subtract(x As Double) As ExtFloat",
    "Operator_SubtractRight(x As Double) As ExtFloat",
    "Operator_Multiply(x As Double) As ExtFloat",
    "Operator_MultiplyRight(x As Double) As ExtFloat",
    "Operator_Divide(x As Double) As ExtFloat",
    "Operator_DivideRight(x As Double) As ExtFloat",
    "Operator_Add(x As ExtInteger) As ExtFloat",
    "Operator_AddRight(x As ExtInteger) As ExtFloat",
    "Operator_Subtract(x As ExtInteger) As ExtFloat",
    "Operator_SubtractRight(x As ExtInteger) As ExtFloat",
    "Operator_Multiply(x As ExtInteger) As ExtFloat",
    "Operator_MultiplyRight(x As ExtInteger) As ExtFloat",
    "Operator_Divide(x As ExtInteger) As ExtFloat",
    "Operator_DivideRight(x As ExtInteger) As ExtFloat",
    "Operator_Modulo(x As ExtFloat) As ExtInteger",
    "Operator_Modulo(x As Double) As ExtInteger",
    "Operator_ModuloRight(x As Double) As ExtInteger",
    "Operator_Compare(x As ExtFloat) As Integer",
    "Operator_Compare(x As Double) As Integer",
    "Operator_Compare(x As ExtInteger) As Integer",
};
inline const std::vector<std::string> kComplexMethods = {  // 36
    "Constructor()",
    "Constructor(inputString As String)",
    "Constructor(xRe As ExtFloat, xIm As ExtFloat)",
    "Constructor(xRe As Double, xIm As Double)",
    "Real() As ExtFloat",
    "Imag() As ExtFloat",
    "Conjugate() As ExtComplex",
    "Operator_Add(x As ExtComplex) As ExtComplex",
    "Operator_Subtract(x As ExtComplex) As ExtComplex",
    "Operator_Multiply(x As ExtComplex) As ExtComplex",
    "Operator_Divide(x As ExtComplex) As ExtComplex",
    "Operator_Add(x As ExtFloat) As ExtComplex",
    "Operator_AddRight(x As ExtFloat) As ExtComplex",
    "Operator_Subtract(x As ExtFloat) As ExtComplex",
    "Operator_SubtractRight(x As ExtFloat) As ExtComplex",
    "Operator_Multiply(x As ExtFloat) As ExtComplex",
    "Operator_MultiplyRight(x As ExtFloat) As ExtComplex",
    "Operator_Divide(x As ExtFloat) As ExtComplex",
    "Operator_DivideRight(x As ExtFloat) As ExtComplex",
    "Operator_Add(x As ExtInteger) As ExtComplex",
    "Operator_AddRight(x As ExtInteger) As ExtComplex",
    "Operator_Subtract(x As ExtInteger) As ExtComplex",
    "Operator_SubtractRight(x As ExtInteger) As ExtComplex",
    "Operator_Multiply(x As ExtInteger) As ExtComplex",
    "Operator_MultiplyRight(x As ExtInteger) As ExtComplex",
    "Operator_Divide(x As ExtInteger) As ExtComplex",
    "Operator_DivideRight(x As ExtInteger) As ExtComplex",
    "Operator_Add(x As Double) As ExtComplex",
    "Operator_AddRight(x As Double) As ExtComplex",
    "Operator_Subtract(x As Double) As ExtComplex",
    "Operator_SubtractRight(x As Double) As ExtComplex",
    "Operator_Multiply(x As Double) As ExtComplex",
    "Operator_MultiplyRight(x As Double) As ExtComplex",
    "Operator_Divide(x As Double) As ExtComplex",
    "Operator_DivideRight(x As Double) As ExtComplex",
    "Operator_Compare(x As ExtComplex) As Integer",
};

class LoadedNumerant : public ::testing::Test {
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
  // The class method "cls.decl" with self and one argument.
  HostRef method(const std::string& cls, const std::string& decl, const HostRef& self, HostArg x) {
    return slot(cls + "." + decl).invoke({HostArg(self), std::move(x)}).object;
  }

  // ExtFloat values and texts.
  HostRef F(const std::string& text) { return slot("ExtFloat.Constructor(inputString As String)").construct(text); }
  HostRef sub(const HostRef& a, const HostRef& b) {
    return slot("ExtFloat.Operator_Subtract(x As ExtFloat) As ExtFloat").callObject(a, b);
  }
  std::string S(const HostRef& x) { return slot("ExtStr(x As ExtFloat) as String").callString(x); }
  double D(const HostRef& x) { return slot("ConvToDouble(x As ExtFloat) As Double").callDouble(x); }
  int cmpF(const HostRef& a, const HostRef& b) {
    return slot("ExtFloat.Operator_Compare(x As ExtFloat) As Integer").callInteger(a, b);
  }

  void setBits(int p) { slot("SetBitPrecision(bitPrecision As Integer)").call(p); }
  void setDigits(int p) { slot("SetOutputPrecision(outputPrecision As Integer)").call(p); }
  int bits() { return slot("BitPrecision() As Integer").callInteger(); }
  int digits() { return slot("OutputPrecision() As Integer").callInteger(); }

  // The class name of what the call throws, "" when it returns; `suppressed`
  // receives the count of exceptions the host held back behind it.
  template <class Fn>
  std::string raised(Fn fn, int* suppressed = nullptr) {
    try {
      fn();
    } catch (const HostException& e) {
      if (suppressed) *suppressed = e.suppressed();
      return e.className();
    }
    return "";
  }

  std::unique_ptr<PluginHost> host;
};

}  // namespace numerant_tests
