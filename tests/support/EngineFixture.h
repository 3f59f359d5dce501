// The set-up that the engine and plot drawing tests share: fresh Globals, a
// 424x404 canvas handed to the engine, both off-screen pictures, a test clock,
// recorders for sounds and messages, and the input-record writer.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <complex>
#include <memory>
#include <vector>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/WindowLink.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Picture.h"
#include "platform/ServiceDoubles.h"

using cplx = std::complex<double>;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals::Initialize();
    plat::ResetGateForTests();
    canvas_ = std::make_unique<plat::Picture>(424, 404);
    w2::SetCanvas(&canvas_->Graphics());
    Globals::offscreenpic1 = std::make_unique<plat::Picture>(427, 407);
    Globals::offscreenpic2 = std::make_unique<plat::Picture>(427, 407);
    w2::Link() = w2::PlotWindowLink{};
    w2::Link().backColor = QColor(230, 230, 230);
    w2::SetEntryRowLimit(200);
  }
  void TearDown() override {
    w2::SetCanvas(nullptr);
    w2::Link() = w2::PlotWindowLink{};
    w2::SetEntryRowLimit(200);
    Globals::offscreenpic1.reset();
    Globals::offscreenpic2.reset();
    plat::ResetGateForTests();
  }

  /// Writes an input record: poles, zeros, bounds (left, right, bottom, top),
  /// plane (+1 s, -1 z), feedback (-1 negative, +1 positive) and delay.
  static void Input(const std::vector<cplx>& poles, const std::vector<cplx>& zeros,
                    double l, double r, double bo, double t, double plane = 1.0,
                    double feedback = -1.0, double tau = 0.0) {
    auto& inp = Globals::inp;
    for (int i = 0; i <= 21; ++i)
      for (int j = 0; j <= 3; ++j) inp(i, j) = 0;
    inp(0, 0) = static_cast<double>(poles.size());
    inp(0, 1) = static_cast<double>(zeros.size());
    inp(0, 2) = plane;
    inp(0, 3) = feedback;
    for (size_t i = 0; i < poles.size(); ++i) {
      inp(static_cast<int>(i) + 1, 0) = poles[i].real();
      inp(static_cast<int>(i) + 1, 1) = poles[i].imag();
    }
    for (size_t i = 0; i < zeros.size(); ++i) {
      inp(static_cast<int>(i) + 1, 2) = zeros[i].real();
      inp(static_cast<int>(i) + 1, 3) = zeros[i].imag();
    }
    inp(21, 0) = l;
    inp(21, 1) = r;
    inp(21, 2) = bo;
    inp(21, 3) = t;
    Globals::tau = tau;
  }

  const QImage& Pic1() const { return Globals::offscreenpic1->Image(); }
  const QImage& Pic2() const { return Globals::offscreenpic2->Image(); }
  const QImage& CanvasImage() const { return canvas_->Image(); }

  std::unique_ptr<plat::Picture> canvas_;
  plat::ScopedTestClock clock_;
  plat::SoundRecorder sounds_;
  plat::AlertRecorder alerts_;
  plat::ScopedService<plat::SoundPlayer> soundScope_{sounds_};
  plat::ScopedService<plat::MessageDialogs> alertScope_{alerts_};
};
