// Single-instance windows: `W::instance()` gives the live window or creates and
// opens one; `W::existing()` gives the live one or null and creates nothing.
//
//   class Window5 : public plat::Window, public plat::SingleInstance<Window5> { ... };
//
// A window counts as gone from the moment it closes; its object is deleted
// later, never while one of its handlers is on the stack.
#pragma once

#include <QPointer>

namespace plat {

template <class W>
class SingleInstance {
 public:
  /// The live window, or a new one, created and opened (Show()).
  static W& instance() {
    if (live_ == nullptr || live_->IsClosed()) {
      W* w = new W();
      live_ = w;
      w->SetGoneHook([w] {
        if (live_ == w) live_ = nullptr;
      });
      w->Show();
      // Opening may have closed it again; the object stays valid until the
      // event loop deletes it.
      return *w;
    }
    return *live_;
  }
  /// The live window or null; creates nothing.
  static W* existing() {
    if (live_ != nullptr && live_->IsClosed()) return nullptr;
    return live_;
  }

 private:
  static inline W* live_ = nullptr;
};

}  // namespace plat
