// Value handles over Numerant's two number classes, ExtFloat and ExtComplex,
// as the program reaches them: through the plug-in host's slots bound by
// declaration text. Nothing of the number library is linked in here.
//
// - A handle holds one reference to a host object; copying shares the object
//   and the last handle to go drops the reference. Numerant's values never
//   change after they are made, so sharing is safe.
// - Every operator calls exactly one bound entry point and returns a new value.
// - A Numerant exception, or a call through a slot that is not bound, comes
//   out as poly::ExtError, which carries the plug-in's exception class name.
// - Doubles handed in must be finite: callers check before they call.
#pragma once

#include <QString>

#include "platform/PluginHost.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace poly {

/// A failure of the extended-precision arithmetic.
class ExtError : public std::runtime_error {
 public:
  ExtError(const QString& className, const QString& message);
  /// The plug-in's exception class ("ExtDivideByZeroException", ...), or
  /// "Unavailable" when the library or one of its entry points is missing.
  const QString& className() const noexcept { return className_; }

 private:
  QString className_;
};


class ExtComplex;

/// Numerant's extended-precision real number.
class ExtFloat {
 public:
  ExtFloat() = default;  ///< no object ("nil")
  bool isNull() const noexcept { return ref_.get() == nullptr; }

  ExtFloat operator+(const ExtFloat& x) const;  ///< Operator_Add(ExtFloat)
  ExtFloat operator-(const ExtFloat& x) const;  ///< Operator_Subtract(ExtFloat)
  ExtFloat operator*(const ExtFloat& x) const;  ///< Operator_Multiply(ExtFloat)
  ExtFloat operator-() const;                   ///< Operator_Negate
  friend ExtFloat operator+(double x, const ExtFloat& self);  ///< Operator_AddRight(Double)
  friend ExtFloat operator*(double x, const ExtFloat& self);  ///< Operator_MultiplyRight(Double)
  /// Operator_Compare: -1, 0 or 1.
  int compare(const ExtFloat& x) const;
  int compare(double x) const;

  const plat::HostRef& ref() const noexcept { return ref_; }
  explicit ExtFloat(plat::HostRef ref) noexcept : ref_(std::move(ref)) {}

 private:
  plat::HostRef ref_;
};

/// Numerant's complex number of two ExtFloat parts.
class ExtComplex {
 public:
  ExtComplex() = default;  ///< no object ("nil")
  bool isNull() const noexcept { return ref_.get() == nullptr; }

  /// Constructor(xRe As Double, xIm As Double).
  static ExtComplex fromDoubles(double re, double im);
  /// The imaginary unit (module function __I).
  static ExtComplex I();

  ExtFloat Real() const;
  ExtFloat Imag() const;

  ExtComplex operator+(const ExtComplex& x) const;  ///< Operator_Add
  ExtComplex operator-(const ExtComplex& x) const;  ///< Operator_Subtract
  ExtComplex operator*(const ExtComplex& x) const;  ///< Operator_Multiply
  ExtComplex operator/(const ExtComplex& x) const;  ///< Operator_Divide
  ExtComplex operator*(double x) const;             ///< Operator_Multiply(Double)
  ExtComplex operator*(const ExtFloat& x) const;    ///< Operator_Multiply(ExtFloat)
  friend ExtComplex operator*(double x, const ExtComplex& self);  ///< Operator_MultiplyRight(Double)
  friend ExtComplex operator+(double x, const ExtComplex& self);  ///< Operator_AddRight(Double)
  friend ExtComplex operator+(const ExtFloat& x, const ExtComplex& self);  ///< Operator_AddRight(ExtFloat)
  friend ExtComplex operator/(double x, const ExtComplex& self);  ///< Operator_DivideRight(Double)
  /// Operator_Compare: real parts first, then imaginary parts; 0 when equal.
  int compare(const ExtComplex& x) const;

  const plat::HostRef& ref() const noexcept { return ref_; }
  explicit ExtComplex(plat::HostRef ref) noexcept : ref_(std::move(ref)) {}

 private:
  plat::HostRef ref_;
};

// Module functions.
ExtFloat Abs(const ExtComplex& x);
ExtFloat Abs(const ExtFloat& x);
ExtFloat Log(const ExtFloat& x);
ExtComplex Sqr(const ExtComplex& x);
ExtComplex Exp(const ExtComplex& x);
ExtComplex Pow(const ExtComplex& x, double y);
/// "real , imaginary" at the plug-in's output precision.
QString ExtStr(const ExtComplex& x);
void SetOutputPrecision(int digits);
void SetBitPrecision(int bits);

/// True when every entry point used here is bound in the program's slot table
/// (app/PluginSlots.h). The program's own flag for the whole library is
/// SolverAvailable(); this one only guarantees that no call here reaches an
/// empty slot.
bool ExtAvailable();

}  // namespace poly
