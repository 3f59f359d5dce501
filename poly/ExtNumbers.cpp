/*
 * Binds each extended-precision operation to a plug-in host slot named by its declaration text,
 * and wraps every call so that any failure comes out as ExtError. Each operation has a
 * function-local static Entry, which looks up its slot index on first use. Each call then checks
 * that the slot is bound, forwards the operands and turns a host exception into ExtError carrying
 * the host's class name. Before a call, handles are checked for nil (present) and doubles for
 * finiteness (finite). ExtAvailable touches every entry so a caller can learn beforehand whether
 * some call would fail as "Unavailable".
 */
#include "poly/ExtNumbers.h"

#include <cmath>

#include "app/PluginSlots.h"

namespace poly {
namespace {

// RootFinder.cpp's fromExtError compares against this exact text to report RootStatus::Unavailable
// instead of PluginError, so the two must stay equal.
const QString kUnavailable = QStringLiteral("Unavailable");

/// The program's slot for a declaration text, looked up once per call site.
/// A text that is not in the table, or a slot that is not bound, makes the
/// call fail as "Unavailable" instead of reaching an empty slot.
class Entry {
 public:
  // The index is looked up once, when the Entry is built; a negative index means the text was not
  // found in the table, and slot() refuses it on every later call.
  explicit Entry(const char* text) : text_(text), index_(PluginSlotIndex(text)) {}

  // Both checks run on every call, so a slot that is not bound is refused each time it is used,
  // not only at the first lookup.
  const plat::HostSlot& slot() const {
    if (index_ < 0)
      throw ExtError(kUnavailable, QStringLiteral("%1 is not bound").arg(QLatin1String(text_)));
    const plat::HostSlot& s = PluginSlot(index_);
    if (!s.isBound())
      throw ExtError(kUnavailable, QStringLiteral("%1 is not bound").arg(QLatin1String(text_)));
    return s;
  }

  // Every handle this returns is non-null: a nil result from the host is refused as
  // NilObjectException instead of being wrapped into an ExtFloat or ExtComplex.
  template <class... A>
  plat::HostRef object(A&&... a) const {
    const plat::HostSlot& s = slot();
    try {
      plat::HostRef r = s.callObject(std::forward<A>(a)...);
      if (!r) throw ExtError(QStringLiteral("NilObjectException"),
                             QStringLiteral("%1 gave no value").arg(QLatin1String(text_)));
      return r;
    } catch (const plat::HostException& e) {
      // The host exception is caught by reference and replaced by a new ExtError, so callers only
      // ever need to catch ExtError.
      throw translate(e);
    }
  }

  // Returns the host's Integer unchanged; the compare methods rely on it being -1, 0 or 1.
  template <class... A>
  std::int32_t integer(A&&... a) const {
    const plat::HostSlot& s = slot();
    try {
      return s.callInteger(std::forward<A>(a)...);
    } catch (const plat::HostException& e) {
      throw translate(e);
    }
  }

  template <class... A>
  std::string text(A&&... a) const {
    const plat::HostSlot& s = slot();
    try {
      return s.callString(std::forward<A>(a)...);
    } catch (const plat::HostException& e) {
      throw translate(e);
    }
  }

  template <class... A>
  void call(A&&... a) const {
    const plat::HostSlot& s = slot();
    try {
      s.call(std::forward<A>(a)...);
    } catch (const plat::HostException& e) {
      throw translate(e);
    }
  }

  // Takes exactly two doubles; only cMake (the ExtComplex constructor) goes through it.
  plat::HostRef construct(double re, double im) const {
    const plat::HostSlot& s = slot();
    try {
      return s.construct(re, im);
    } catch (const plat::HostException& e) {
      throw translate(e);
    }
  }

 private:
  // The class name is kept apart so callers can match it; the message is prefixed with the
  // declaration text, e.g. "ExtComplex.Operator_Divide(x As ExtComplex) As ExtComplex: <host
  // message>".
  ExtError translate(const plat::HostException& e) const {
    return ExtError(QString::fromStdString(e.className()),
                    QStringLiteral("%1: %2").arg(QLatin1String(text_),
                                                 QString::fromStdString(e.message())));
  }

  // Points at the string literal given to EXT_ENTRY, which has static storage, so the pointer
  // stays valid for the program's life.
  const char* text_;
  int index_;
};

/// A Double enters the extended arithmetic only when it is finite.
double finite(double v) {
  // Refuses NaN and both infinities before any of them reaches the plug-in.
  if (!std::isfinite(v))
    throw ExtError(QStringLiteral("NonFiniteNumber"),
                   QStringLiteral("a number beyond the Double range cannot enter the "
                                  "extended arithmetic"));
  return v;
}

/// A nil operand would reach the plug-in unchecked: refuse it here.
template <class T>
const plat::HostRef& present(const T& v) {
  // Returns the handle's reference without copying it; a default-constructed ExtFloat or
  // ExtComplex is refused here.
  if (v.isNull())
    throw ExtError(QStringLiteral("NilObjectException"), QStringLiteral("missing operand"));
  return v.ref();
}

// Each accessor holds its Entry in a function-local static, built on the first call; later calls
// reuse the same Entry and its looked-up index.
#define EXT_ENTRY(name, text) \
  const Entry& name() {       \
    static const Entry e(text); \
    return e;                 \
  }

// Each text must match the slot table's declaration exactly; a text that differs gets a negative
// index, and every call through it fails as "Unavailable".
EXT_ENTRY(fAdd, "ExtFloat.Operator_Add(x As ExtFloat) As ExtFloat")
EXT_ENTRY(fSub, "ExtFloat.Operator_Subtract(x As ExtFloat) As ExtFloat")
EXT_ENTRY(fMul, "ExtFloat.Operator_Multiply(x As ExtFloat) As ExtFloat")
EXT_ENTRY(fNeg, "ExtFloat.Operator_Negate() As ExtFloat")
EXT_ENTRY(fAddRightD, "ExtFloat.Operator_AddRight(x As Double) As ExtFloat")
EXT_ENTRY(fMulRightD, "ExtFloat.Operator_MultiplyRight(x As Double) As ExtFloat")
EXT_ENTRY(fCmp, "ExtFloat.Operator_Compare(x As ExtFloat) As Integer")
EXT_ENTRY(fCmpD, "ExtFloat.Operator_Compare(x As Double) As Integer")

EXT_ENTRY(cMake, "ExtComplex.Constructor(xRe As Double, xIm As Double)")
EXT_ENTRY(cReal, "ExtComplex.Real() As ExtFloat")
EXT_ENTRY(cImag, "ExtComplex.Imag() As ExtFloat")
EXT_ENTRY(cAdd, "ExtComplex.Operator_Add(x As ExtComplex) As ExtComplex")
EXT_ENTRY(cSub, "ExtComplex.Operator_Subtract(x As ExtComplex) As ExtComplex")
EXT_ENTRY(cMul, "ExtComplex.Operator_Multiply(x As ExtComplex) As ExtComplex")
EXT_ENTRY(cDiv, "ExtComplex.Operator_Divide(x As ExtComplex) As ExtComplex")
EXT_ENTRY(cMulD, "ExtComplex.Operator_Multiply(x As Double) As ExtComplex")
EXT_ENTRY(cMulRightD, "ExtComplex.Operator_MultiplyRight(x As Double) As ExtComplex")
EXT_ENTRY(cMulF, "ExtComplex.Operator_Multiply(x As ExtFloat) As ExtComplex")
EXT_ENTRY(cAddRightD, "ExtComplex.Operator_AddRight(x As Double) As ExtComplex")
EXT_ENTRY(cAddRightF, "ExtComplex.Operator_AddRight(x As ExtFloat) As ExtComplex")
EXT_ENTRY(cDivRightD, "ExtComplex.Operator_DivideRight(x As Double) As ExtComplex")
EXT_ENTRY(cCmp, "ExtComplex.Operator_Compare(x As ExtComplex) As Integer")

EXT_ENTRY(mImag, "__I() as ExtComplex")
EXT_ENTRY(mAbsC, "Abs(x As ExtComplex) as ExtFloat")
EXT_ENTRY(mAbsF, "Abs(x As ExtFloat) As ExtFloat")
EXT_ENTRY(mLogF, "Log(x As ExtFloat) As ExtFloat")
EXT_ENTRY(mSqrC, "Sqr(x As ExtComplex) as ExtComplex")
EXT_ENTRY(mExpC, "Exp(x As ExtComplex) as ExtComplex")
EXT_ENTRY(mPowCD, "Pow(x As ExtComplex, y As Double) as ExtComplex")
EXT_ENTRY(mExtStrC, "ExtStr(x As ExtComplex) as String")
EXT_ENTRY(mSetOut, "SetOutputPrecision(outputPrecision As Integer)")
EXT_ENTRY(mSetBits, "SetBitPrecision(bitPrecision As Integer)")

#undef EXT_ENTRY

}  // namespace

// what() reads "ClassName: message"; RootFinder::rootTexts shows this whole text as the detail for
// a BadRootText failure.
ExtError::ExtError(const QString& className, const QString& message)
    : std::runtime_error((className + QStringLiteral(": ") + message).toStdString()),
      className_(className) {}

// ---- ExtFloat -------------------------------------------------------------------

ExtFloat ExtFloat::operator+(const ExtFloat& x) const {
  // The receiver is always passed first and the argument after it, in the order of the declaration
  // texts.
  return ExtFloat(fAdd().object(present(*this), present(x)));
}
ExtFloat ExtFloat::operator-(const ExtFloat& x) const {
  return ExtFloat(fSub().object(present(*this), present(x)));
}
ExtFloat ExtFloat::operator*(const ExtFloat& x) const {
  return ExtFloat(fMul().object(present(*this), present(x)));
}
ExtFloat ExtFloat::operator-() const { return ExtFloat(fNeg().object(present(*this))); }
// For the "Right" forms the ExtFloat is the receiver and the double comes second, so 2.0 + y calls
// Operator_AddRight on y with 2.0.
ExtFloat operator+(double x, const ExtFloat& self) {
  return ExtFloat(fAddRightD().object(present(self), finite(x)));
}
ExtFloat operator*(double x, const ExtFloat& self) {
  return ExtFloat(fMulRightD().object(present(self), finite(x)));
}
int ExtFloat::compare(const ExtFloat& x) const {
  return fCmp().integer(present(*this), present(x));
}
int ExtFloat::compare(double x) const { return fCmpD().integer(present(*this), finite(x)); }

// ---- ExtComplex -----------------------------------------------------------------

ExtComplex ExtComplex::fromDoubles(double re, double im) {
  return ExtComplex(cMake().construct(finite(re), finite(im)));
}
// Takes no operand, so there is nothing to check with present.
ExtComplex ExtComplex::I() { return ExtComplex(mImag().object()); }
ExtFloat ExtComplex::Real() const { return ExtFloat(cReal().object(present(*this))); }
ExtFloat ExtComplex::Imag() const { return ExtFloat(cImag().object(present(*this))); }
ExtComplex ExtComplex::operator+(const ExtComplex& x) const {
  return ExtComplex(cAdd().object(present(*this), present(x)));
}
ExtComplex ExtComplex::operator-(const ExtComplex& x) const {
  return ExtComplex(cSub().object(present(*this), present(x)));
}
ExtComplex ExtComplex::operator*(const ExtComplex& x) const {
  return ExtComplex(cMul().object(present(*this), present(x)));
}
ExtComplex ExtComplex::operator/(const ExtComplex& x) const {
  return ExtComplex(cDiv().object(present(*this), present(x)));
}
ExtComplex ExtComplex::operator*(double x) const {
  return ExtComplex(cMulD().object(present(*this), finite(x)));
}
ExtComplex ExtComplex::operator*(const ExtFloat& x) const {
  return ExtComplex(cMulF().object(present(*this), present(x)));
}
ExtComplex operator*(double x, const ExtComplex& self) {
  return ExtComplex(cMulRightD().object(present(self), finite(x)));
}
ExtComplex operator+(double x, const ExtComplex& self) {
  return ExtComplex(cAddRightD().object(present(self), finite(x)));
}
ExtComplex operator+(const ExtFloat& x, const ExtComplex& self) {
  return ExtComplex(cAddRightF().object(present(self), present(x)));
}
// Computes x / self by calling Operator_DivideRight on self with x; LAGUERRE's dm / gp goes
// through here.
ExtComplex operator/(double x, const ExtComplex& self) {
  return ExtComplex(cDivRightD().object(present(self), finite(x)));
}
int ExtComplex::compare(const ExtComplex& x) const {
  return cCmp().integer(present(*this), present(x));
}

// ---- module functions -------------------------------------------------------------

ExtFloat Abs(const ExtComplex& x) { return ExtFloat(mAbsC().object(present(x))); }
ExtFloat Abs(const ExtFloat& x) { return ExtFloat(mAbsF().object(present(x))); }
ExtFloat Log(const ExtFloat& x) { return ExtFloat(mLogF().object(present(x))); }
ExtComplex Sqr(const ExtComplex& x) { return ExtComplex(mSqrC().object(present(x))); }
ExtComplex Exp(const ExtComplex& x) { return ExtComplex(mExpC().object(present(x))); }
ExtComplex Pow(const ExtComplex& x, double y) {
  return ExtComplex(mPowCD().object(present(x), finite(y)));
}
QString ExtStr(const ExtComplex& x) {
  // The host's string is decoded as UTF-8.
  return QString::fromUtf8(mExtStrC().text(present(x)));
}
// The int is narrowed to the 32-bit Integer that the declaration text expects.
void SetOutputPrecision(int digits) { mSetOut().call(static_cast<std::int32_t>(digits)); }
void SetBitPrecision(int bits) { mSetBits().call(static_cast<std::int32_t>(bits)); }

// Calling each accessor also builds its Entry, so one call performs every lookup.
bool ExtAvailable() {
  const Entry* all[] = {&fAdd(),      &fSub(),       &fMul(),       &fNeg(),   &fAddRightD(),
                        &fMulRightD(), &fCmp(),      &fCmpD(),      &cMake(),  &cReal(),
                        &cImag(),     &cAdd(),       &cSub(),       &cMul(),   &cDiv(),
                        &cMulD(),     &cMulRightD(), &cMulF(),      &cAddRightD(),
                        &cAddRightF(), &cDivRightD(), &cCmp(),      &mImag(),  &mAbsC(),
                        &mAbsF(),     &mLogF(),      &mSqrC(),      &mExpC(),  &mPowCD(),
                        &mExtStrC(),  &mSetOut(),    &mSetBits()};
  try {
    // slot() throws on the first entry that is missing or not bound; only its effect matters, not
    // the slot it returns.
    for (const Entry* e : all) (void)e->slot();
  } catch (const ExtError&) {
    // Stops at the first missing entry; the remaining entries are not checked.
    return false;
  }
  return true;
}

}  // namespace poly
