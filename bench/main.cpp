// The entry of the benchmark program. It starts as the program does, as far
// as the benchmarks need: the application object (on the offscreen platform
// unless another one is asked for), the alert sound and the shared state of
// Globals. Every other bench file is a plain set of benchmarks; input-set
// files left on the command line after the benchmark flags are traced too.
// At the end the program's own shut-down releases resources, windows, the
// menu bar, the shared state and the plug-in host while the application
// object still exists.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "bench/InputSetTraces.h"
#include "platform/Alert.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // as the program: windows close and reopen freely

  Globals::Initialize();
  plat::SetAlertSoundProvider([]() -> plat::Sound* { return &Resources::Sound5(); });

  benchmark::Initialize(&argc, argv);
  RegisterInputSetTraces(std::vector<std::string>(argv + 1, argv + argc));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  ShutDown();  // ends with Globals::Finalize()
  return 0;
}
