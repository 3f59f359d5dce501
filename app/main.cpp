// Program entry. Start-up and shut-down order: see app/App.h.
#include <exception>

#include "app/App.h"

int main(int argc, char** argv) {
  int status = 0;
  {
    App app(argc, argv);
    try {
      StartUp();
      if (!Quitting()) status = App::exec();
    } catch (const std::exception& e) {
      ReportUnhandledException(e.what());
    } catch (...) {
      ReportUnhandledException("unknown exception");
    }
    ShutDown();  // after the loop, while the application object still exists
    if (ExitStatus() != 0) status = ExitStatus();
  }
  return status;
}
