// Shared set-up of the editing, zoom and keyboard tests: the plot window of
// PlotWindowTest made active, with helpers to move the pointer, press, drag
// and release on the canvas, send keys, and act from inside a running loop.
#pragma once

#include <QMouseEvent>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "PlanePixel.h"
#include "PlotWindowFixture.h"
#include "YieldHook.h"
#include "app/Menu.h"
#include "locus/Engine.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"

namespace edittest {

/// A pointer double that records every move and can act on the n-th one
/// (the hold loop pins the pointer once a pass).
class HookPointer : public plat::PointerMover {
 public:
  std::vector<QPoint> moves;
  std::function<void(int count)> onMove;
  void setPos(int x, int y) override {
    moves.emplace_back(x, y);
    if (onMove) onMove(static_cast<int>(moves.size()));
  }
};

// The hook clock (the pan loop yields once a pass) is shared with other folders' tests.
using testsupport::HookClock;
using testsupport::ScopedHookClock;

}  // namespace edittest

class EditTest : public PlotWindowTest {
 protected:
  /// Opens the plot with bounds -5..5 (sx 42, sy 40, origin (213, 203) on the
  /// 424 x 404 canvas) unless other bounds are given, and makes it active.
  Window2* Open(const std::vector<std::pair<const char*, const char*>>& poles,
                const std::vector<std::pair<const char*, const char*>>& zeros, const char* l = "-5",
                const char* r = "5", const char* b = "-5", const char* t = "5") {
    Window2* p = Start(poles, zeros, l, r, b, t);
    if (p != nullptr) {
      QApplication::setActiveWindow(p);
      Pump();
    }
    return p;
  }

  /// Replaces MAIN by a counter that also runs `also` (when given).
  int& CountMains(std::function<void()> also = {}) {
    mains = 0;
    w2::Steps().main = [this, also] {
      ++mains;
      if (also) also();
    };
    return mains;
  }

  /// Writes poles and zeros into the input record and builds the engine's
  /// tables from it, as a redraw does, without drawing.
  static void SetPZ(const std::vector<std::pair<double, double>>& poles,
                    const std::vector<std::pair<double, double>>& zeros) {
    Globals::inp(0, 0) = static_cast<double>(poles.size());
    Globals::inp(0, 1) = static_cast<double>(zeros.size());
    for (size_t i = 0; i < poles.size(); ++i) {
      Globals::inp(static_cast<int>(i) + 1, 0) = poles[i].first;
      Globals::inp(static_cast<int>(i) + 1, 1) = poles[i].second;
    }
    for (size_t i = 0; i < zeros.size(); ++i) {
      Globals::inp(static_cast<int>(i) + 1, 2) = zeros[i].first;
      Globals::inp(static_cast<int>(i) + 1, 3) = zeros[i].second;
    }
    w2::GETPZ();
  }

  /// The canvas pixel of a plane point for bounds -5..5 (42 and 40 pixels a
  /// unit, the origin at (213, 203)), usable before the plot is traced.
  static QPoint Px(double re, double im) { return PixelOf(re, im, 42, 40, 213, 203); }

  /// A pointer movement as the canvas reports it, run as a handler (input
  /// that arrives meanwhile is held and replayed by the Pump after it).
  void MoveTo(Window2* p, int x, int y) {
    {
      plat::HandlerScope scope(p);
      p->Plane_MouseMove(x, y);
    }
    Pump();
  }

  /// A mouse event sent to the canvas as the window system would.
  static void SendMouse(Window2* p, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(at), QPointF(p->Plane->mapToGlobal(at)), button, buttons, mods);
    QApplication::sendEvent(p->Plane, &e);
  }

  void Click(Window2* p, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    SendMouse(p, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, mods);
    SendMouse(p, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, mods);
    Pump();
  }

  /// Press, drag through `via`, release at `to`.
  void Drag(Window2* p, QPoint from, const std::vector<QPoint>& via, QPoint to) {
    SendMouse(p, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (const QPoint& v : via) SendMouse(p, QEvent::MouseMove, v, Qt::NoButton, Qt::LeftButton);
    SendMouse(p, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    Pump();
  }

  /// The key handler with the key's text, run as a handler.
  bool Key(Window2* p, const QString& key) {
    bool result = true;
    {
      plat::HandlerScope scope(p);
      result = p->Event_KeyDown(key);
    }
    Pump();
    return result;
  }

  static QString Text(int code) { return QString(QChar(code)); }

  int mains = 0;
};
