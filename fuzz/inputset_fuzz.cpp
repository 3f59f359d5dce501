// The input-set reader and the input window's Load Inputs, fed the fuzzer's
// bytes as the file's contents. Runs offscreen with the service doubles: the
// file dialogs answer with a scratch file, messages and sounds are recorded.
//
// A finding is: the process ending (a sanitizer report), an accepted file that
// does not fill the fields line by line (Save Inputs then writes back other
// lines than the file's, the plane and feedback lines read as "S" or "Z" and
// "N" or "P"), a refused file with more than its one message or with any
// field changed, and a file that the parser takes whole but the reader refuses.
#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "ProgramState.h"
#include "app/Globals.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "input/InputSet.h"
#include "input/Window1.h"
#include "platform/Alert.h"
#include "platform/ServiceDoubles.h"
#include "plot/Window2.h"

namespace {

struct Harness {
  plat::SoundRecorder sounds;
  plat::AlertRecorder alerts;
  plat::FixedScreen screen{QRect(0, 0, 800, 600)};
  plat::FileDialogScript dialogs;
  std::unique_ptr<plat::ScopedService<plat::SoundPlayer>> soundScope;
  std::unique_ptr<plat::ScopedService<plat::MessageDialogs>> alertScope;
  std::unique_ptr<plat::ScopedService<plat::ScreenInfo>> screenScope;
  std::unique_ptr<plat::ScopedService<plat::FileDialogs>> dialogScope;
  QTemporaryDir dir;
  Window1* window = nullptr;
};

Harness* g = nullptr;

QStringList FormState(Window1& w) {
  QStringList s;
  s << w.NumPoles->text() << w.NumZeros->text();
  for (int k = 1; k <= 20; ++k) s << w.Pr[k]->text() << w.Pi[k]->text() << w.Zr[k]->text() << w.Zi[k]->text();
  s << w.BoundaryLeft->text() << w.BoundaryRight->text() << w.BoundaryBottom->text() << w.BoundaryTop->text()
    << w.DelayTime->text() << QString::number(w.ButtonPlaneS->isChecked())
    << QString::number(w.ButtonFeedbackNeg->isChecked());
  return s;
}

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "input-set fuzz finding: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

QStringList FileLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) Finding("Save Inputs wrote no file");
  QString all = QString::fromUtf8(f.readAll());
  if (!all.endsWith(QLatin1Char('\n'))) Finding("Save Inputs wrote a file without its last line end");
  all.chop(1);
  return all.split(QLatin1Char('\n'));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Kept for the life of the process: a fuzz run ends with exit(), and the
  // application must not be torn down under the windows that still use it.
  new QApplication(*argc, *argv);
  g = new Harness;
  if (!g->dir.isValid()) {
    std::fprintf(stderr, "no scratch folder\n");
    std::exit(1);
  }
  testsupport::ResetProgramState();
  plat::SetAlertSoundProvider([]() -> plat::Sound* { return &Resources::Sound5(); });
  Menu::instance();
  // Nothing here opens the plot window; its steps draw nothing all the same.
  auto& steps = w2::Steps();
  steps.main = steps.maininvis = steps.offscreenpics = steps.thinlines = [] {};
  steps.listpz = steps.listpoints = steps.transientRedraw = steps.frequencyRedraw = [] {};
  g->soundScope = std::make_unique<plat::ScopedService<plat::SoundPlayer>>(g->sounds);
  g->alertScope = std::make_unique<plat::ScopedService<plat::MessageDialogs>>(g->alerts);
  g->screenScope = std::make_unique<plat::ScopedService<plat::ScreenInfo>>(g->screen);
  g->dialogScope = std::make_unique<plat::ScopedService<plat::FileDialogs>>(g->dialogs);
  g->window = &Window1::instance();
  QApplication::setActiveWindow(g->window);
  QCoreApplication::processEvents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString in = g->dir.filePath(QStringLiteral("in")), out = g->dir.filePath(QStringLiteral("out"));
  {
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) Finding("the scratch file could not be written");
  }
  Window1& w = *g->window;
  const std::optional<input::InputSet> whole = input::ParseInputSet(bytes);
  const QStringList before = FormState(w);
  g->alerts.shown.clear();
  g->dialogs.openAnswers.push_back(in);
  w._FileLoadInputs_Action();
  QCoreApplication::processEvents();

  // The loader's own refusals; a loaded file may still bring a field's own
  // message (boundaries out of order, say) as its text goes in.
  const bool refused = !g->alerts.shown.empty() &&
                       (g->alerts.shown[0].message == QLatin1String("This file is not an input set.") ||
                        g->alerts.shown[0].message == QLatin1String("The file could not be opened."));
  if (refused) {
    if (g->alerts.shown.size() != 1) Finding("a refused file gave more than one message");
    if (FormState(w) != before) Finding("a refused file changed the form");
    if (whole) Finding("a file the parser takes whole was refused");
    return 0;
  }
  if (!whole) Finding("a file the parser refuses was loaded");
  // Save Inputs writes the form back: the file's lines, the two letter lines
  // as the radio buttons read them.
  QStringList want = whole->lines;
  const int n = static_cast<int>(want.size());
  want[n - 3] = want[n - 3] == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("Z");
  want[n - 2] = want[n - 2] == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("P");
  QFile::remove(out);
  g->alerts.shown.clear();
  g->dialogs.saveAnswers.push_back(out);
  w._FileSaveInputs_Action();
  if (!g->alerts.shown.empty()) Finding("Save Inputs of a loaded file gave a message");
  if (FileLines(out) != want) Finding("the loaded fields do not save back the file's lines");
  return 0;
}
