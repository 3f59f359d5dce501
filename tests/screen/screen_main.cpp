// Entry point of the on-screen tests: an X server of their own first, then a
// QApplication on the xcb platform connected to it, then GoogleTest. (This
// main takes the place of the shared offscreen one of tests/support.)
//
// When the server cannot start, every test of the group fails: the tests
// are worth nothing without a real screen, and the test command installs it.
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "XDisplay.h"

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

bool OnlyListing(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (OnlyListing(argc, argv)) return RUN_ALL_TESTS();
  // Wide enough for the two windows side by side.
  auto display = std::make_unique<testsupport::XDisplay>(QSize(1920, 1080));
  if (!display->usable()) {
    std::fprintf(stderr, "The X server for the on-screen tests did not start: %s\n",
                 qPrintable(display->problem()));
    return 1;
  }
  qputenv("DISPLAY", display->name().toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "xcb");
  int status = 0;
  {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    status = RUN_ALL_TESTS();
  }
  display.reset();
  // As the shared main: the audio back end's threads must not turn a passed
  // run into a failed one at exit.
  std::fflush(nullptr);
  std::_Exit(status);
}
