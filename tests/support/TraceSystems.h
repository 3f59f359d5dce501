// The systems whose loci the tracing benchmarks time and the trace-picture
// test keeps as reference pictures: a few textbook loci, two spread-out large
// systems, a dense cluster of poles, and one each with the s-plane delay,
// positive feedback and the z-plane, so that every term of the angle
// condition is drawn with.
#pragma once

#include <algorithm>
#include <complex>
#include <string>
#include <vector>

#include "app/Globals.h"

namespace testsupport {

struct TraceSystem {
  std::string name;  // benchmark name
  std::string id;    // file-name stem of its reference pictures
  std::vector<std::complex<double>> poles, zeros;
  double l = -1, r = 1, b = -1, t = 1;  // plot bounds
  double plane = 1;      // 1: s-plane, -1: z-plane
  double feedback = -1;  // -1: negative, 1: positive
  double tau = 0;        // delay
};

/// np poles and nz zeros spread over the left half of the plane.
inline TraceSystem SpreadSystem(const std::string& name, const std::string& id, int np, int nz) {
  TraceSystem s{name, id, {}, {}, -6, 2, -4, 4};
  for (int i = 0; i < np; ++i) {
    const double a = 0.3 + 2.5 * i / np;
    s.poles.emplace_back(-a, (i % 2 ? 1 : -1) * 0.4 * (i / 2));
  }
  for (int i = 0; i < nz; ++i) s.zeros.emplace_back(-0.2 - 3.7 * i / std::max(1, nz), 0.15 * (i % 3));
  return s;
}

/// Five groups of four poles, 1e-3 apart along the real direction, centred
/// at -1, -2 +- j and -3 +- 2j; zeros at -1.5 +- 0.5j and -4.
inline TraceSystem PoleClusterSystem() {
  TraceSystem s{"20poleCluster", "pole-cluster", {}, {{-1.5, 0.5}, {-1.5, -0.5}, {-4, 0}}, -6, 2, -4, 4};
  const std::complex<double> centres[5] = {{-1, 0}, {-2, 1}, {-2, -1}, {-3, 2}, {-3, -2}};
  for (const auto& c : centres)
    for (double d : {-1.5e-3, -0.5e-3, 0.5e-3, 1.5e-3}) s.poles.push_back(c + d);
  return s;
}

/// The systems the tracing benchmarks time.
inline std::vector<TraceSystem> BenchmarkTraceSystems() {
  return {
      {"s(s+1)(s+2)", "three-poles", {0, -1, -2}, {}, -4, 2, -3, 3},
      {"(s+2)/((s+1)^2+1)", "pair-and-zero", {{-1, 1}, {-1, -1}}, {-2}, -5, 1, -3, 3},
      SpreadSystem("10poles6zeros", "spread-10-6", 10, 6),
      SpreadSystem("20poles20zeros", "spread-20-20", 20, 20),
      PoleClusterSystem(),
  };
}

/// The benchmark systems and three more that bring in the delay term, the
/// positive-feedback condition and the z-plane.
inline std::vector<TraceSystem> PictureTraceSystems() {
  std::vector<TraceSystem> all = BenchmarkTraceSystems();
  all.push_back({"delay", "delay", {0, -1}, {}, -4, 2, -10, 10, 1, -1, 1.0});
  all.push_back({"positiveFeedback", "positive-feedback", {0, -1, -2}, {-3}, -4, 2, -3, 3, 1, 1});
  all.push_back({"zPlane", "z-plane", {0.5, {0.8, 0.3}, {0.8, -0.3}}, {-1, 0.2}, -1.5, 1.5, -1.5, 1.5, -1});
  return all;
}

/// Writes the system into the input record (Globals::inp) and Globals::tau.
inline void LoadTraceSystem(const TraceSystem& s) {
  auto& inp = Globals::inp;
  for (int i = 0; i <= 21; ++i)
    for (int j = 0; j <= 3; ++j) inp(i, j) = 0;
  inp(0, 0) = static_cast<double>(s.poles.size());
  inp(0, 1) = static_cast<double>(s.zeros.size());
  inp(0, 2) = s.plane;
  inp(0, 3) = s.feedback;
  for (size_t i = 0; i < s.poles.size(); ++i) {
    inp(static_cast<int>(i) + 1, 0) = s.poles[i].real();
    inp(static_cast<int>(i) + 1, 1) = s.poles[i].imag();
  }
  for (size_t i = 0; i < s.zeros.size(); ++i) {
    inp(static_cast<int>(i) + 1, 2) = s.zeros[i].real();
    inp(static_cast<int>(i) + 1, 3) = s.zeros[i].imag();
  }
  inp(21, 0) = s.l;
  inp(21, 1) = s.r;
  inp(21, 2) = s.b;
  inp(21, 3) = s.t;
  Globals::tau = s.tau;
}

/// Writes poles into the engine's pole table (b, n) and zeros into its zero
/// table (a, m), as GETPZ leaves them, and the feedback sign (-1 negative,
/// +1 positive) and the plane (+1 s, -1 z) into the input record: a system
/// for the response computations, which read only these.
inline void LoadPoleZeroTables(const std::vector<std::complex<double>>& poles,
                               const std::vector<std::complex<double>>& zeros, double feedback = -1.0,
                               double plane = 1.0) {
  Globals::n = static_cast<int>(poles.size());
  Globals::m = static_cast<int>(zeros.size());
  for (int i = 0; i < Globals::n; ++i) {
    Globals::b(i + 1, 1) = poles[i].real();
    Globals::b(i + 1, 2) = poles[i].imag();
  }
  for (int i = 0; i < Globals::m; ++i) {
    Globals::a(i + 1, 1) = zeros[i].real();
    Globals::a(i + 1, 2) = zeros[i].imag();
  }
  Globals::inp(0, 2) = plane;
  Globals::inp(0, 3) = feedback;
}

}  // namespace testsupport
