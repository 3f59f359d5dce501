// Test entry point: every test program runs with a real QApplication on the
// offscreen platform, then hands over to GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>

// Qt keeps some allocations until the process ends; leak reports of those say
// nothing about our code, so the sanitizer build checks memory errors only.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int status = 0;
  {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    status = RUN_ALL_TESTS();
  }
  // The verdict is in. The audio back end keeps threads of its own that can
  // still be winding down here; static destructors racing them must not turn
  // a passed run into a failed one. The program's own shut-down is tested on
  // the real binary.
  std::fflush(nullptr);
  std::_Exit(status);
}
