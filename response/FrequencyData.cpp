// Frequency response data: the grid of a new frequency plot, the open-loop
// polynomials, and the closed-loop gain in dB and phase in degrees at every
// grid frequency, in the s-plane (with the delay) and in the z-plane.
#include <cmath>
#include <limits>
#include <vector>

#include "app/Globals.h"
#include "app/ViewState.h"
#include "locus/Engine.h"
#include "platform/EventPump.h"
#include "response/ClosedLoop.h"
#include "response/Response.h"
#include "response/Traces.h"

namespace w2 {

namespace {
/// Coefficient i of a polynomial array; an index above the array (the second
/// coefficient of the last power pair at degree 20) counts as 0.
double Coef(const BoundedArray<double>& poly, int i) { return i <= poly.Ubound() ? poly(i) : 0.0; }

/// The slot a new frequency trace goes into, resized and counted, or 0 when
/// nothing is to be computed (no poles, or four traces already).
int OpenFrequencySlot() {
  if (Globals::n <= 0) return 0;
  const int counter = Globals::tracecounter;
  if (counter < 0 || counter >= 4) return 0;
  const int t = counter + 1;
  TraceSlot slot = Slot(t);
  slot.stepMag.Redim(Globals::numfrequencies);
  slot.impPhs.Redim(Globals::numfrequencies);
  Globals::tracecounter = t;
  Globals::tracegain(t) = Globals::k;
  return t;
}

/// The exponent e of 2 that brings the larger part of re + j im into
/// [0.5, 1); 0 for a zero vector.
int BinaryExponent(double re, double im) {
  int e = 0;
  std::frexp(std::fmax(std::fabs(re), std::fabs(im)), &e);
  return e;
}

/// 20 log10 |k N / Dcl| for moduli whose squares leave the range of doubles:
/// N and Dcl are each scaled by a power of two (exactly) before squaring, and
/// the scales come back as a sum of logarithms, so neither a square, the
/// quotient nor the product with k can overflow or underflow.
double ScaledDecibels(double gain, double nr, double ni, double dr, double di) {
  const int en = BinaryExponent(nr, ni);
  const int ed = BinaryExponent(dr, di);
  const double sr = std::ldexp(nr, -en), si = std::ldexp(ni, -en);
  const double tr = std::ldexp(dr, -ed), ti = std::ldexp(di, -ed);
  const double lnMag =
      std::log(gain) + 0.5 * std::log((sr * sr + si * si) / (tr * tr + ti * ti)) + (en - ed) * std::log(2.0);
  return 20.0 * (lnMag / std::log(10.0));
}

/// A square of a modulus that carries its full precision: a normal number, or
/// the exact 0 of a zero vector.
bool FullSquare(double square, double re, double im) {
  return std::isnormal(square) || (re == 0.0 && im == 0.0);
}

/// Stores magnitude (dB) and phase (degrees) of k N / Dcl at sample i of
/// slot t; the phase is that of N less that of Dcl, folded into one turn.
/// The magnitude comes from the quotient of the squared moduli under one root
/// wherever every step of that form stays a normal number; where a square,
/// the quotient or the product with k overflows or underflows, the same
/// value is taken from scaled moduli instead. A zero gain, a zero N or a
/// zero Dcl keep the plain form (-inf, -inf and +inf dB). A sample whose N or
/// Dcl is not finite cannot be computed: both its values are NaN.
void StoreSample(TraceSlot& slot, int i, double nr, double ni, double dr, double di) {
  if (!std::isfinite(nr) || !std::isfinite(ni) || !std::isfinite(dr) || !std::isfinite(di)) {
    slot.stepMag(i) = std::numeric_limits<double>::quiet_NaN();
    slot.impPhs(i) = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  const double gain = Globals::k;
  const double numerSquare = nr * nr + ni * ni;
  const double denomSquare = dr * dr + di * di;
  const double quotient = numerSquare / denomSquare;
  const double mag = gain * std::sqrt(quotient);
  const bool plain = FullSquare(numerSquare, nr, ni) && FullSquare(denomSquare, dr, di) &&
                     (numerSquare == 0.0 || denomSquare == 0.0 || gain == 0.0 ||
                      (std::isnormal(quotient) && std::isnormal(mag)));
  const double db = plain ? 20.0 * (std::log(mag) / std::log(10.0)) : ScaledDecibels(gain, nr, ni, dr, di);
  Globals::num = ni;
  Globals::den = nr;
  ARCTAN();
  const double phiN = Globals::angle;
  Globals::num = di;
  Globals::den = dr;
  ARCTAN();
  const double phiD = Globals::angle;
  Globals::angle = phiN - phiD;
  REDUCE();
  slot.stepMag(i) = db;
  slot.impPhs(i) = (Globals::angle * 180.0) / Globals::pie;
}

/// A real polynomial split into its even and odd coefficients, for its value
/// on the imaginary axis: with u = -w^2, p(jw) = E(u) + j w O(u), where E and
/// O take every other coefficient. Both are evaluated by Horner's rule, one
/// pass over the coefficients per frequency.
class SplitPolynomial {
 public:
  /// Coefficients 1.. of `poly` (constant first) up to the odd power above
  /// the last even power not above `degree`.
  SplitPolynomial(const BoundedArray<double>& poly, int degree) {
    for (int p = 0; p <= degree; p += 2) {
      even_.push_back(Coef(poly, p + 1));
      odd_.push_back(Coef(poly, p + 2));
    }
  }
  void AtImaginary(double w, double& re, double& im) const {
    const double u = -(w * w);
    double e = 0.0, o = 0.0;
    for (std::size_t q = even_.size(); q-- > 0;) {
      e = e * u + even_[q];
      o = o * u + odd_[q];
    }
    re = e;
    im = o * w;
  }

 private:
  std::vector<double> even_, odd_;
};

/// x_i of the logarithmic grid: i numdecades / numfrequencies decades.
double GridExponent(int i) {
  return static_cast<double>(i * Globals::numdecades) / Globals::numfrequencies;
}
}  // namespace

void FREQUENCY01_INITIALPARAMETERS() {
  Globals::numfrequencies = (Globals::boundaryR - Globals::boundaryL) - 46;
  Globals::numdecades = 2;
  if (Globals::SPlane()) {
    Globals::minfrequency = 1.0;
  } else {
    Globals::minfrequency = 1.0 / std::pow(10.0, Globals::numdecades);
  }
  static const int kDb[10] = {20, 40, 60, 80, 100, 150, 200, 300, 400, 500};
  for (int i = 0; i <= 9; ++i) Globals::dbvalues(i) = kDb[i];
}

void FREQUENCY02_COMPOLTF() { OpenLoopPolynomials(); }

void FREQUENCY03_SCOMPTRACES() {
  plat::LongWork work;
  const int t = OpenFrequencySlot();
  if (t == 0) return;
  TraceSlot slot = Slot(t);
  const int poles = Globals::n;
  const int zeros = Globals::m;
  const int last = Globals::numfrequencies;
  const double gain = Globals::k;
  const double delay = Globals::tau;
  const double sign = Globals::inp(0, 3);
  const auto& numerator = Globals::olnum;
  const auto& denominator = Globals::olden;

  std::vector<double> w(static_cast<std::size_t>(last < 0 ? 0 : last) + 1, 0.0);
  for (int i = 0; i <= last; ++i)
    w[i] = ((2.0 * Globals::pie) * std::pow(10.0, GridExponent(i))) * Globals::minfrequency;

  const SplitPolynomial numerPoly(numerator, zeros);
  const SplitPolynomial denomPoly(denominator, poles);
  for (int i = 0; i <= last; ++i) {
    const double angular = w[i];
    const double c = std::cos(angular * delay);
    const double s = std::sin(angular * delay);
    // N(jw), and D(jw) turned by e^(jw tau).
    double nr = 0.0, ni = 0.0;
    numerPoly.AtImaginary(angular, nr, ni);
    double Dr = 0.0, Di = 0.0;
    denomPoly.AtImaginary(angular, Dr, Di);
    double dr = Dr * c - Di * s;
    double di = Dr * s + Di * c;
    if (sign == -1.0) {
      dr = dr + gain * nr;
      di = di + gain * ni;
    } else if (sign == 1.0) {
      dr = dr - gain * nr;
      di = di - gain * ni;
    }
    StoreSample(slot, i, nr, ni, dr, di);
    plat::Yield();
  }
}

void FREQUENCY04_ZCOMPTRACES() {
  plat::LongWork work;
  const int t = OpenFrequencySlot();
  if (t == 0) return;
  TraceSlot slot = Slot(t);
  const int poles = Globals::n;
  const int zeros = Globals::m;
  const int last = Globals::numfrequencies;
  const double gain = Globals::k;
  const double sign = Globals::inp(0, 3);
  const auto& numerator = Globals::olnum;
  const auto& denominator = Globals::olden;

  const std::size_t size = static_cast<std::size_t>(last < 0 ? 0 : last) + 1;
  std::vector<double> cw(size, 0.0);
  std::vector<double> sw(size, 0.0);
  for (int i = 0; i <= last; ++i) {
    const double w = (Globals::pie * std::pow(10.0, GridExponent(i))) * Globals::minfrequency;
    cw[i] = std::cos(w);
    sw[i] = std::sin(w);
  }

  double d = 0.0;
  for (int i = 0; i <= last; ++i) {
    // The point z = e^(j theta) on the unit circle. Coefficient q (of z^(q-1))
    // is taken with z^q in both sums: the common factor z cancels.
    Globals::num = sw[i];
    Globals::den = cw[i];
    ARCTAN();
    const double theta = Globals::angle;
    double nr = 0.0, ni = 0.0;
    for (int q = 1; q <= zeros + 1; ++q) {
      nr = nr + numerator(q) * std::cos(q * theta);
      ni = ni + numerator(q) * std::sin(q * theta);
    }
    double dr = 0.0, di = 0.0;
    for (int q = 1; q <= poles + 1; ++q) {
      if (sign == -1.0) {
        d = denominator(q) + gain * numerator(q);
      } else if (sign == 1.0) {
        d = denominator(q) - gain * numerator(q);
      }
      dr = dr + d * std::cos(q * theta);
      di = di + d * std::sin(q * theta);
    }
    StoreSample(slot, i, nr, ni, dr, di);
    plat::Yield();
  }
}

}  // namespace w2
