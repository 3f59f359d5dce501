// System services: the real implementations where they can run offscreen
// (message box, file dialog, printer dialog, picture files, pointer, screen,
// random source) and the doubles other tests rely on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <set>

#include "platform/Alert.h"
#include "platform/ServiceDoubles.h"
#include "platform/Services.h"
#include "FullDisk.h"
#include "ModalDialog.h"
#include "platform/Sound.h"

namespace {

// A short, valid WAV clip: 8 kHz, 16-bit mono, 0.1 s of silence.
QByteArray silentWav() {
  // 1600 zero bytes are 800 16-bit samples, which at 8000 samples a second give the 0.1 s of
  // silence.
  const QByteArray pcm(1600, '\0');
  QByteArray h;
  // Writes v as four little-endian bytes, the byte order WAV headers use.
  auto u32 = [&](quint32 v) {
    for (int i = 0; i < 4; ++i) h.append(char((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](quint16 v) {
    for (int i = 0; i < 2; ++i) h.append(char((v >> (8 * i)) & 0xFF));
  };
  h.append("RIFF");
  // The RIFF size counts everything after this field: the 36 header bytes that follow plus the PCM
  // data.
  u32(36 + pcm.size());
  h.append("WAVEfmt ");
  // The fmt chunk is 16 bytes long; the next two fields are format 1 (uncompressed PCM) and one
  // channel.
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  // Byte rate is the sample rate times the block size: 8000 × 2 = 16000.
  u32(16000);
  // Block alignment is 2 bytes per frame (one channel of 16 bits), then 16 bits per sample.
  u16(2);
  u16(16);
  h.append("data");
  u32(pcm.size());
  return h + pcm;
}

// A folder of the test's own with one file already in it, as an earlier save
// leaves it.
class FolderWithAFile {
 public:
  // path_ is built from dir_ in the initializer list, which works only because dir_ is declared
  // before path_ and so is made first.
  FolderWithAFile(const QString& name, const QByteArray& contents) : path_(dir_.filePath(name)) {
    QFile f(path_);
    // ok_ stays false if the temporary folder could not be made, the file would not open, or fewer
    // bytes were written than given (write returns -1 on error).
    ok_ = dir_.isValid() && f.open(QIODevice::WriteOnly) && f.write(contents) == contents.size();
  }
  /// True when the folder and the file were made.
  bool ok() const { return ok_; }
  QString folder() const { return dir_.path(); }
  /// The file that is already there.
  QString file() const { return path_; }
  /// Another name in the same folder.
  QString filePath(const QString& name) const { return dir_.filePath(name); }

 private:
  // The folder and everything in it go away when the object is destroyed.
  QTemporaryDir dir_;
  QString path_;
  bool ok_ = false;
};

using testsupport::WhenModalShows;

// ---------------------------------------------------------------------------
// Service replacement
// ---------------------------------------------------------------------------

TEST(Services, ScopedDoublesNestAndRestore) {
  // Two fixed screens of different sizes, so each replacement can be told apart by its reported
  // width and height.
  plat::FixedScreen outer(QRect(0, 0, 800, 600)), inner(QRect(0, 0, 1920, 1080));
  // Kept so the end of the test can check that the service in place before any replacement is back
  // once both scopes close.
  plat::ScreenInfo* real = &plat::screen();
  {
    plat::ScopedService<plat::ScreenInfo> a(outer);
    EXPECT_EQ(plat::ScreenWidth(), 800);
    {
      // The inner replacement hides the outer one only until this block ends.
      plat::ScopedService<plat::ScreenInfo> b(inner);
      EXPECT_EQ(plat::ScreenWidth(), 1920);
      EXPECT_EQ(plat::ScreenHeight(), 1080);
    }
    // After b goes out of scope the outer double answers again, not the real screen.
    EXPECT_EQ(plat::ScreenHeight(), 600);
  }
  // Same object as before, so closing the scopes in reverse order restores the original service.
  EXPECT_EQ(&plat::screen(), real);
}

// ---------------------------------------------------------------------------
// The message dialog
// ---------------------------------------------------------------------------

TEST(Alert, SoundFiveBeforeTheDialogWithTextsAndWindow) {
  // Two distinct sounds, so the recorder can tell the alert sound apart from one played directly.
  plat::Sound sound5 = plat::Sound::fromData("Sound5", silentWav());
  plat::Sound sound1 = plat::Sound::fromData("Sound1", silentWav());
  // The provider is global state; the lambda holds sound5 by reference.
  plat::SetAlertSoundProvider([&] { return &sound5; });
  plat::SoundRecorder sounds;
  plat::AlertRecorder dialogs;
  plat::ScopedService<plat::SoundPlayer> s(sounds);
  plat::ScopedService<plat::MessageDialogs> d(dialogs);
  QWidget window;

  // A sound played before any alert, so played[0] is Sound1 and each alert adds one Sound5 in
  // order.
  sound1.Play();
  const plat::AlertResult r = plat::Alert(&window, "Too many loci.", "Please reduce the delay.");
  plat::Alert(nullptr, "You have not specified all the boundaries.");

  ASSERT_EQ(sounds.ids(), QStringList({"Sound1", "Sound5", "Sound5"}));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  // The seq values are compared across the two recorders to check the interleaving: sound, dialog,
  // sound, dialog.
  EXPECT_LT(sounds.played[1].seq, dialogs.shown[0].seq);
  EXPECT_LT(dialogs.shown[0].seq, sounds.played[2].seq);
  EXPECT_LT(sounds.played[2].seq, dialogs.shown[1].seq);

  EXPECT_EQ(dialogs.shown[0].withinAtCall, &window);
  EXPECT_EQ(dialogs.shown[0].message, "Too many loci.");
  EXPECT_EQ(dialogs.shown[0].explanation, "Please reduce the delay.");
  EXPECT_EQ(dialogs.shown[0].actionCaption, "OK");
  // Omitting the explanation gives an empty one.
  EXPECT_EQ(dialogs.shown[1].explanation, "");

  EXPECT_EQ(r.message, "Too many loci.");
  EXPECT_EQ(r.explanation, "Please reduce the delay.");
  EXPECT_EQ(r.actionCaption, "OK");
  EXPECT_EQ(r.pressedCaption, "OK");
  // within is a guarded pointer; data() gets the widget it points to.
  EXPECT_EQ(r.within.data(), &window);
  // Cleared because the provider's lambda still refers to sound5, which dies with this test; a
  // later Alert would otherwise use a dead object.
  plat::SetAlertSoundProvider({});
}

TEST(Alert, WithoutAnAlertSoundTheDialogStillShows) {
  plat::SoundRecorder sounds;
  plat::AlertRecorder dialogs;
  plat::ScopedService<plat::SoundPlayer> s(sounds);
  plat::ScopedService<plat::MessageDialogs> d(dialogs);

  // Two ways to have no alert sound: no provider at all, and a provider that returns null; both
  // must still show the dialog.
  plat::SetAlertSoundProvider({});
  plat::Alert(nullptr, "a", "b");
  plat::SetAlertSoundProvider([]() -> plat::Sound* { return nullptr; });
  plat::Alert(nullptr, "c", "d");
  plat::SetAlertSoundProvider({});

  EXPECT_TRUE(sounds.played.empty());
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].message, "c");
}

// Runs the real message box; no MessageDialogs double is installed, only the sound player is
// replaced.
TEST(Alert, RealDialogIsModalWithinTheWindowWithOneOkButton) {
  plat::SoundRecorder sounds;
  plat::ScopedService<plat::SoundPlayer> s(sounds);
  plat::Sound sound5 = plat::Sound::fromData("Sound5", silentWav());
  plat::SetAlertSoundProvider([&] { return &sound5; });

  QWidget window;
  window.setWindowTitle("Root Locus Inputs");
  window.resize(300, 200);
  window.show();

  bool seen = false;
  // Records how many sounds had played at the moment the dialog became visible, to prove the sound
  // came first.
  size_t soundsWhenShown = 0;
  QString text, info;
  QStringList buttons;
  QWidget* parent = nullptr;
  Qt::WindowModality modality = Qt::NonModal;
  // The callback gets the modal widget once it is shown, inspects it and closes it, which lets
  // Alert return.
  WhenModalShows([&](QWidget* w) {
    seen = true;
    soundsWhenShown = sounds.played.size();
    auto* box = qobject_cast<QMessageBox*>(w);
    // Anything other than a message box fails the test but is closed so the modal loop ends and
    // the test does not hang.
    if (!box) {
      ADD_FAILURE() << "no message box";
      w->close();
      return;
    }
    text = box->text();
    info = box->informativeText();
    parent = box->parentWidget();
    modality = box->windowModality();
    for (QAbstractButton* b : box->buttons()) buttons << b->text();
    // Press the one button as the user would.
    QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
  });

  const plat::AlertResult r =
      plat::Alert(&window, "Boundary Error", "The left boundary must be less than the right boundary.");
  plat::SetAlertSoundProvider({});

  ASSERT_TRUE(seen);
  EXPECT_EQ(soundsWhenShown, 1u);  // Sound5 played before the dialog appeared
  EXPECT_EQ(text, "Boundary Error");
  EXPECT_EQ(info, "The left boundary must be less than the right boundary.");
  EXPECT_EQ(buttons, QStringList({"OK"}));
  EXPECT_EQ(parent, &window);
  EXPECT_EQ(modality, Qt::WindowModal);
  EXPECT_EQ(r.pressedCaption, "OK");
  // No modal widget is left open once Alert has returned.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(Alert, RealDialogClosesWithReturnAndShowsMarkupAsPlainText) {
  QWidget window;
  window.show();
  QString shownText;
  WhenModalShows([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) {
      ADD_FAILURE() << "no message box";
      w->close();
      return;
    }
    // The message label shows the text as typed, not as rich text.
    for (QLabel* l : box->findChildren<QLabel*>()) {
      // Only the label holding the markup is checked, so other labels in the box do not matter.
      if (l->text().contains("<b>")) {
        shownText = l->text();
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
      }
    }
    // Return presses the default button, so this checks the OK button is the default.
    QTest::keyClick(box, Qt::Key_Return);
  });
  const plat::AlertResult r = plat::Alert(&window, "<b>bold</b>", "");
  EXPECT_EQ(shownText, "<b>bold</b>");
  EXPECT_EQ(r.pressedCaption, "OK");
}

// The window is created on the heap so the callback can delete it while the alert is still open.
TEST(Alert, WindowDestroyedWhileTheDialogWaits) {
  // A window can go away while its alert is open (the program quits); the
  // alert returns and nothing is freed twice.
  auto* window = new QWidget;
  window->show();
  // A QPointer becomes null when its widget is destroyed, which is how the test sees the box went
  // with its parent.
  QPointer<QWidget> boxSeen;
  WhenModalShows([&](QWidget* w) {
    boxSeen = w;
    delete window;
  });
  const plat::AlertResult r = plat::Alert(window, "Transient plot not available.", "x");
  // The box was a child of the window, so deleting the window deleted the box and ended its modal
  // loop.
  EXPECT_TRUE(boxSeen.isNull());  // went with its window
  EXPECT_TRUE(r.within.isNull());
  EXPECT_EQ(r.pressedCaption, "OK");
}

// ---------------------------------------------------------------------------
// Sounds
// ---------------------------------------------------------------------------

TEST(Sound, RecorderKeepsTheOrderOfIds) {
  plat::SoundRecorder rec;
  plat::ScopedService<plat::SoundPlayer> s(rec);
  // Sounds are pushed into a vector, so they must survive being moved when it grows.
  std::vector<plat::Sound> catalogue;
  for (int i = 1; i <= 5; ++i) catalogue.push_back(plat::Sound::fromData(QString("Sound%1").arg(i), silentWav()));
  catalogue[2].Play();
  catalogue[0].Play();
  catalogue[2].Play();
  catalogue[4].Play();
  EXPECT_EQ(rec.ids(), QStringList({"Sound3", "Sound1", "Sound3", "Sound5"}));
  // The recorder never touches the audio system.
  EXPECT_EQ(rec.played.size(), 4u);
}

TEST(Sound, RealPlayerReturnsAtOnceWithoutAnAudioDevice) {
  // Offscreen test machines have no audio output: playing must neither block
  // nor fail, for good data, a missing file and data that is no WAV.
  plat::Sound good = plat::Sound::fromData("Sound1", silentWav());
  plat::Sound missing = plat::Sound::fromFile("Sound2", "/nonexistent/folder/sound.wav");
  plat::Sound junk = plat::Sound::fromData("Sound3", QByteArray("not a wav file"));
  plat::Sound empty = plat::Sound::fromData("Sound4", QByteArray());
  // Repeated plays check that a sound can be played again and that failures on earlier plays do
  // not stop later ones.
  for (int i = 0; i < 3; ++i) {
    good.Play();
    missing.Play();
    junk.Play();
    empty.Play();
  }
  // Good data yields a sound effect, while empty data yields none at all.
  ASSERT_NE(good.effect(), nullptr);
  EXPECT_EQ(empty.effect(), nullptr);
  // Data is played from a file that holds it whole and goes with the sound.
  const QString played = good.effect()->source().toLocalFile();
  QFile file(played);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << played.toStdString();
  // The file holds the whole WAV byte for byte.
  EXPECT_EQ(file.readAll(), silentWav());
  file.close();
  {
    // Moving the sound must keep its id and its file, and only the last owner removes the file.
    plat::Sound moved = std::move(good);  // a catalogue may move its sounds
    moved.Play();
    EXPECT_EQ(moved.id(), "Sound1");
  }
  // Once the moved-to sound is destroyed, the file it played from is gone too.
  EXPECT_FALSE(QFileInfo::exists(played));
}

// ---------------------------------------------------------------------------
// File dialogs
// ---------------------------------------------------------------------------

TEST(FileDialogs, ScriptAnswersInOrderAndRecordsRequests) {
  plat::FileDialogScript script;
  plat::ScopedService<plat::FileDialogs> f(script);
  // Answers are consumed in order; an empty string stands for a cancelled dialog.
  script.openAnswers = {"/tmp/a.txt"};
  script.saveAnswers = {"/tmp/b", ""};
  QWidget w;

  EXPECT_EQ(plat::fileDialogs().getOpenFile(&w, "Text (*)"), "/tmp/a.txt");
  // With no open answers left the script answers as a cancel.
  EXPECT_EQ(plat::fileDialogs().getOpenFile(&w, "Text (*)"), "");  // nothing left: cancel
  EXPECT_EQ(plat::fileDialogs().getSaveFile(&w, "Input Set 1"), "/tmp/b");
  // This call passes a folder and a default suffix, which the request record keeps.
  EXPECT_EQ(plat::fileDialogs().getSaveFile(&w, "Root Locus Image.png", plat::DesktopFolder(), "png"), "");

  // All four calls are recorded, the cancelled ones included.
  ASSERT_EQ(script.requests.size(), 4u);
  EXPECT_EQ(script.requests[0].kind, plat::FileDialogScript::Request::Open);
  EXPECT_EQ(script.requests[0].filterOrName, "Text (*)");
  EXPECT_EQ(script.requests[2].kind, plat::FileDialogScript::Request::Save);
  // No folder was passed to the third call, so its recorded folder is empty.
  EXPECT_EQ(script.requests[2].folder, "");
  EXPECT_EQ(script.requests[3].filterOrName, "Root Locus Image.png");
  EXPECT_EQ(script.requests[3].defaultSuffix, "png");
  EXPECT_EQ(script.requests[3].folder, plat::DesktopFolder());
}

TEST(FileDialogs, RealSaveDialogProposesTheNameInTheFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString proposedName, proposedFolder;
  // Reads what the real save dialog proposes and rejects it, so the call returns as cancelled.
  WhenModalShows([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    if (!dlg) {
      ADD_FAILURE() << "no file dialog";
      w->close();
      return;
    }
    proposedFolder = dlg->directory().absolutePath();
    const QStringList sel = dlg->selectedFiles();
    // The proposed name is taken from the first selected file, if any.
    proposedName = sel.isEmpty() ? QString() : QFileInfo(sel.first()).fileName();
    dlg->reject();
  });
  const QString chosen = plat::fileDialogs().getSaveFile(nullptr, "Input Set 1", dir.path());
  EXPECT_EQ(chosen, "");  // cancelled
  EXPECT_EQ(proposedName, "Input Set 1");
  EXPECT_EQ(proposedFolder, QDir(dir.path()).absolutePath());
}

// Acts on the first message box that comes up modal, whatever other modal
// window is up before it.
void whenMessageBoxShows(std::function<void(QMessageBox*)> act) {
  // act is captured by value, so it is still alive when the widget shows up after this function
  // has returned.
  WhenModalShows([act](QWidget* w) {
    // Any other modal window, such as the file dialog itself, makes it wait again for the next
    // one.
    if (auto* box = qobject_cast<QMessageBox*>(w)) act(box);
    else whenMessageBoxShows(act);
  });
}

TEST(FileDialogs, RealSaveDialogAddsTheSuffixBeforeAskingToReplace) {
  // The folder already holds plot.png, so saving as plot with suffix png must ask to replace it.
  const FolderWithAFile dir("plot.png", {});
  ASSERT_TRUE(dir.ok());
  QString proposedName, question;
  WhenModalShows([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    if (!dlg) {
      ADD_FAILURE() << "no file dialog";
      w->close();
      return;
    }
    const QStringList sel = dlg->selectedFiles();
    proposedName = sel.isEmpty() ? QString() : QFileInfo(sel.first()).fileName();
    // Types the bare name into the dialog's name field when it has one, otherwise selects it;
    // either way no extension is given.
    if (auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText("plot");
    else dlg->selectFile("plot");
    // Set up before accepting, so the replace question that accept brings up is answered Yes.
    whenMessageBoxShows([&](QMessageBox* box) {
      question = box->text();
      if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
      else box->accept();
    });
    // Queued, so accept runs after this callback returns, from the dialog's own event loop.
    QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
  });
  const QString chosen = plat::fileDialogs().getSaveFile(nullptr, "Root Locus Image.png", dir.folder(), "png");
  EXPECT_EQ(proposedName, "Root Locus Image.png");
  // The chosen path is the existing plot.png: the suffix was added to plot before the replace
  // check.
  EXPECT_EQ(QFileInfo(chosen).absoluteFilePath(), QFileInfo(dir.file()).absoluteFilePath());
  // The question names the file with its suffix, showing the suffix was added before asking.
  EXPECT_TRUE(question.contains("plot.png")) << question.toStdString();
}

TEST(FileDialogs, RealOpenDialogAcceptsAChosenTextFile) {
  // A file with no extension must still be selectable under the Text (*) filter.
  const FolderWithAFile dir("Input Set 1", "1\n0\n");  // no extension, as saved
  ASSERT_TRUE(dir.ok());
  const QString path = dir.file();
  QStringList filters;
  WhenModalShows([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    if (!dlg) {
      ADD_FAILURE() << "no file dialog";
      w->close();
      return;
    }
    // The filter passed to getOpenFile is the dialog's only name filter.
    filters = dlg->nameFilters();
    dlg->selectFile(path);
    // Called directly here, unlike the save test, since no further dialog follows the accept.
    QMetaObject::invokeMethod(dlg, "accept");
  });
  EXPECT_EQ(plat::fileDialogs().getOpenFile(nullptr, "Text (*)"), path);
  EXPECT_EQ(filters, QStringList({"Text (*)"}));
}

// ---------------------------------------------------------------------------
// Random numbers, screen, pointer, links
// ---------------------------------------------------------------------------

TEST(Random, RealDrawsAreUniformInTheHalfOpenUnitInterval) {
  std::set<double> distinct;
  int buckets[10] = {};
  // 20000 draws give about 2000 per tenth.
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const double r = plat::Rnd();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    distinct.insert(r);
    // r lies in [0, 1), so r × 10 truncates to a bucket from 0 to 9.
    ++buckets[static_cast<int>(r * 10)];
  }
  // Allows a few repeated values but catches a source that keeps returning the same number.
  EXPECT_GT(distinct.size(), static_cast<size_t>(n - 5));
  // Each tenth holds about 2000 draws; 1700..2300 is more than 6 sigma wide.
  for (int b : buckets) {
    EXPECT_GT(b, 1700);
    EXPECT_LT(b, 2300);
  }
}

TEST(Random, ScriptGivesItsValuesThenComplains) {
  // The script hands out these three values in order.
  plat::RandomScript script{0.0, 0.5, 0.999};
  plat::ScopedService<plat::RandomSource> r(script);
  EXPECT_EQ(plat::Rnd(), 0.0);
  EXPECT_EQ(plat::Rnd(), 0.5);
  EXPECT_EQ(plat::Rnd(), 0.999);
  // A fourth draw has nothing left and throws rather than inventing a value.
  EXPECT_THROW(plat::Rnd(), std::out_of_range);
  // drawn counts only the successful draws, not the one that threw.
  EXPECT_EQ(script.drawn, 3);
}

TEST(Screen, RealScreenHasAnArea) {
  // The available area of the real screen is used, and ScreenWidth reports its width.
  const QRect a = plat::screen().available();
  EXPECT_GT(a.width(), 0);
  EXPECT_GT(a.height(), 0);
  EXPECT_EQ(plat::ScreenWidth(), a.width());
}

TEST(Pointer, SetMouseMovesThePointerOrIsRecorded) {
  // Without a double installed the real pointer moves.
  plat::SetMouse(123, 45);
  EXPECT_EQ(QCursor::pos(), QPoint(123, 45));

  plat::PointerRecorder rec;
  plat::ScopedService<plat::PointerMover> p(rec);
  plat::SetMouse(10, 20);
  plat::SetMouse(-5, 7);
  // Moves are recorded in order, negative coordinates included.
  EXPECT_EQ(rec.moves, (std::vector<QPoint>{{10, 20}, {-5, 7}}));
  EXPECT_EQ(QCursor::pos(), QPoint(123, 45));  // the real pointer stayed
}

TEST(Links, OnlyWebAndMailLinksAreHandedOn) {
  struct Case {
    const char* link;
    bool taken;
  };
  // Only http, https and mailto links with something after the scheme are taken; the scheme is
  // matched regardless of case.
  const Case cases[] = {
      {"https://example.org/keldra", true},
      {"http://example.org", true},
      {"mailto:keldra@example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"http://", false},
      {"mailto:", false},
      {"", false},
  };
  plat::LinkRecorder rec;
  plat::ScopedService<plat::LinkOpener> l(rec);
  int taken = 0;
  for (const auto& c : cases) {
    // ShowURL and IsWebOrMailLink must agree on every case.
    EXPECT_EQ(plat::ShowURL(c.link), c.taken) << c.link;
    EXPECT_EQ(plat::IsWebOrMailLink(QUrl(c.link)), c.taken) << c.link;
    if (c.taken) ++taken;
  }
  ASSERT_EQ(rec.opened.size(), static_cast<size_t>(taken));
  // Index 2 is the third taken case in table order: https, http, then mailto.
  EXPECT_EQ(rec.opened[2].toString(), "mailto:keldra@example.org");
}

// No recorder is installed, so this goes to the real opener, which must return false for these
// schemes.
TEST(Links, RealOpenerRefusesOtherSchemesWithoutAskingTheSystem) {
  EXPECT_FALSE(plat::ShowURL("file:///etc/passwd"));
  EXPECT_FALSE(plat::ShowURL("ftp://example.org/x"));
}

// ---------------------------------------------------------------------------
// Printing and picture files
// ---------------------------------------------------------------------------

TEST(Printing, CaptureDrawsOnePageInPageUnits) {
  // The capture double draws the page into an image instead of printing.
  plat::PageCapture cap;
  plat::ScopedService<plat::PagePrinter> p(cap);
  int calls = 0;
  const plat::PrintResult printed = plat::printer().printPage(nullptr, [&](QPainter& painter) {
    ++calls;
    // The rectangle covers x 40..539 and y 20..419; the checks below probe just inside and just
    // outside each edge.
    painter.fillRect(QRect(40, 20, 500, 400), QColor(255, 0, 0));
  });
  EXPECT_EQ(printed, plat::PrintResult::Printed);
  EXPECT_EQ(calls, 1);
  // The page is 576 × 756 page units, the same size the 300-dpi test below works out for a
  // letter-sized printable area.
  ASSERT_EQ(cap.page.size(), QSize(576, 756));
  EXPECT_EQ(cap.page.pixel(40, 20), qRgb(255, 0, 0));
  EXPECT_EQ(cap.page.pixel(539, 419), qRgb(255, 0, 0));
  EXPECT_EQ(cap.page.pixel(39, 20), qRgb(255, 255, 255));
  EXPECT_EQ(cap.page.pixel(540, 419), qRgb(255, 255, 255));
  EXPECT_EQ(cap.page.pixel(40, 420), qRgb(255, 255, 255));

  // confirm false acts like the user cancelling the printer dialog.
  cap.confirm = false;
  cap.page = QImage();
  EXPECT_EQ(plat::printer().printPage(nullptr, [&](QPainter&) { ++calls; }), plat::PrintResult::Cancelled);
  EXPECT_EQ(calls, 1);
  // Nothing was drawn, because the draw callback is not run on cancel.
  EXPECT_TRUE(cap.page.isNull());
  // The dialog count includes the cancelled one.
  EXPECT_EQ(cap.dialogs, 2);

  // A printer that cannot be opened is told apart from a cancel.
  cap.confirm = true;
  cap.cannotOpen = true;
  // Failed, not Cancelled, and still no drawing.
  EXPECT_EQ(plat::printer().printPage(nullptr, [&](QPainter&) { ++calls; }), plat::PrintResult::Failed);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(cap.page.isNull());
}

TEST(Printing, PrintOnDeviceScalesToPageUnits) {
  // A 300-dpi letter-sized printable area: 576 x 756 page units.
  QImage img(2400, 3150, QImage::Format_RGB32);
  img.fill(Qt::white);
  // 300 dpi as dots per metre: 300 / 0.0254 ≈ 11811.
  img.setDotsPerMeterX(qRound(300 / 0.0254));
  img.setDotsPerMeterY(qRound(300 / 0.0254));
  int calls = 0;
  EXPECT_EQ(plat::PrintOnDevice(img, [&](QPainter& p) {
              ++calls;
              // At 300/72 ≈ 4.17 device pixels per unit this fills x 300..600 and y 600..750 on
              // the image.
              p.fillRect(QRectF(72, 144, 72, 36), QColor(255, 0, 0));  // one inch by half an inch
            }),
            plat::PrintResult::Printed);
  EXPECT_EQ(calls, 1);
  // The probes sit 2 to 3 pixels inside and outside the expected edges, to allow for rounding at
  // the boundaries.
  EXPECT_EQ(img.pixel(302, 602), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(597, 747), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(297, 602), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(603, 602), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(400, 753), qRgb(255, 255, 255));
}

TEST(Printing, PrintOnDeviceToPdfAndToAFolderThatIsNotThere) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A PDF printer writes a real file, so the page count can be read back.
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(dir.filePath("page.pdf"));
  EXPECT_EQ(plat::PrintOnDevice(pdf, [](QPainter& p) { p.drawText(QPointF(100, 100), QStringLiteral("page")); }),
            plat::PrintResult::Printed);
  QFile f(dir.filePath("page.pdf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray data = f.readAll();
  EXPECT_TRUE(data.startsWith("%PDF"));
  // One page object ("/Type /Page", not the "/Type /Pages" tree).
  int pages = 0;
  // The negative lookahead skips "/Type /Pages", so only page objects are counted.
  auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?![A-Za-z])")).globalMatch(QString::fromLatin1(data));
  while (it.hasNext()) {
    it.next();
    ++pages;
  }
  EXPECT_EQ(pages, 1);

  QPrinter missing(QPrinter::HighResolution);
  missing.setOutputFormat(QPrinter::PdfFormat);
  // The folder for this file does not exist.
  missing.setOutputFileName(dir.filePath("no/such/folder/page.pdf"));
  bool drawn = false;
  // Failed when the device cannot be opened, and the draw callback is never called.
  EXPECT_EQ(plat::PrintOnDevice(missing, [&](QPainter&) { drawn = true; }), plat::PrintResult::Failed);
  EXPECT_FALSE(drawn);
}

TEST(Printing, RealPrinterDialogCancelledPrintsNothing) {
  bool sawDialog = false;
  WhenModalShows([&](QWidget* w) {
    // Closing the dialog counts as a cancel.
    sawDialog = qobject_cast<QPrintDialog*>(w) != nullptr;
    w->close();
  });
  bool drawn = false;
  EXPECT_EQ(plat::printer().printPage(nullptr, [&](QPainter&) { drawn = true; }), plat::PrintResult::Cancelled);
  EXPECT_TRUE(sawDialog);
  EXPECT_FALSE(drawn);
}

TEST(Printing, PrintToAFileWritesOnePdfPageWholeAndReplacesTheOldFile) {
  // The file exists beforehand with other contents, so the print has to replace it.
  const FolderWithAFile dir("plot.pdf", "an old file");
  ASSERT_TRUE(dir.ok());
  const QString path = dir.file();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  QString reason;
  EXPECT_EQ(plat::PrintOnPrinter(printer, [](QPainter& p) { p.drawText(QPointF(100, 100), QStringLiteral("page")); },
                                 &reason),
            plat::PrintResult::Printed);
  EXPECT_TRUE(reason.isEmpty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray data = f.readAll();
  EXPECT_TRUE(data.startsWith("%PDF"));
  // The whole PDF is there, ending with its end-of-file marker.
  EXPECT_TRUE(data.trimmed().endsWith("%%EOF"));
  int pages = 0;
  auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?![A-Za-z])")).globalMatch(QString::fromLatin1(data));
  while (it.hasNext()) {
    it.next();
    ++pages;
  }
  EXPECT_EQ(pages, 1);
  // Only plot.pdf is left in the folder, so no other file remains beside it.
  EXPECT_EQ(QDir(dir.folder()).entryList(QDir::Files), QStringList{"plot.pdf"});

  // A folder that is not there: not written, with the system's reason.
  printer.setOutputFileName(dir.filePath("no/such/folder/plot.pdf"));
  // NotWritten here, with the system's error text in reason.
  EXPECT_EQ(plat::PrintOnPrinter(printer, [](QPainter&) {}, &reason), plat::PrintResult::NotWritten);
  EXPECT_EQ(reason, "No such file or directory");
}

// Writes on a device that runs out of room, for data that fits the file's
// write buffer (the failure shows only at the flush) and for data larger
// than it, each to a new name and over an existing file.
TEST(FilesWrittenWhole, AFullDiskLeavesNoFileAndKeepsTheOldOne) {
  // A device that runs out of room; its failures are compared with expectedReason().
  FullDisk disk;
  ASSERT_TRUE(disk.ok());
  // 12000 bytes of old contents, written while there is still room.
  const QByteArray old = QByteArray("kept: ").repeated(2000);
  struct Case {
    const char* name;
    bool existing;
    int size;
  } cases[] = {{"small new", false, 66}, {"small over", true, 66}, {"large new", false, 100000},
               {"large over", true, 100000}};
  QStringList kept;
  for (const Case& c : cases)
    if (c.existing) {
      // The old files go in before the disk is filled.
      ASSERT_TRUE(disk.put(c.name, old));
      kept << c.name;
    }
  // kept is sorted before being compared with disk.entries().
  kept.sort();
  ASSERT_TRUE(disk.fill());
  for (const Case& c : cases) {
    QString reason;
    // Every case fails and reports the same reason as the device.
    EXPECT_FALSE(plat::WriteFileWhole(disk.path(c.name), QByteArray(c.size, 'n'), &reason)) << c.name;
    EXPECT_EQ(reason, disk.expectedReason()) << c.name;
  }
  // No new file was left behind and no old file removed.
  EXPECT_EQ(disk.entries(), kept);
  // Each old file keeps all its bytes after a failed overwrite.
  for (const QString& name : kept) EXPECT_EQ(disk.contents(name), old) << name.toStdString();

  // The picture writer and the print file go the same way.
  QString reason;
  // A picture the size of the one saved below, written over an existing file on the full device.
  EXPECT_FALSE(plat::SavePicture(QImage(427, 407, QImage::Format_RGB32), disk.path("small over"), &reason));
  EXPECT_EQ(reason, disk.expectedReason());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(disk.path("large over"));
  // The PDF print over a kept file fails the same way and leaves the old file as it was.
  EXPECT_EQ(plat::PrintOnPrinter(printer, [](QPainter& p) { p.drawText(QPointF(100, 100), QStringLiteral("page")); },
                                 &reason),
            plat::PrintResult::NotWritten);
  EXPECT_EQ(reason, disk.expectedReason());
  EXPECT_EQ(disk.entries(), kept);
  for (const QString& name : kept) EXPECT_EQ(disk.contents(name), old) << name.toStdString();
}

// A device with some room left takes the start of the data and then refuses
// the rest: the reason is the system's for the refusal, for data that fits
// the file's write buffer and for data larger than it; the new file is gone
// and the old one keeps its bytes.
TEST(FilesWrittenWhole, AWriteThatFailsPartWayGivesTheSystemsReason) {
  FullDisk disk;
  ASSERT_TRUE(disk.ok());
  // 600 bytes of old contents in the file that later writes try to replace.
  const QByteArray old = QByteArray("kept: ").repeated(100);
  ASSERT_TRUE(disk.put("over", old));
  constexpr int kRoom = 4096;
  // Leaves 4096 bytes free, so the writes below start and then run out of room.
  ASSERT_TRUE(disk.fill(kRoom));
  // 12288 and 102400 bytes, both larger than the room left; each size goes both to a new name and
  // over an existing file.
  for (const int size : {3 * kRoom, 25 * kRoom}) {
    for (const char* name : {"new", "over"}) {
      QString reason;
      EXPECT_FALSE(plat::WriteFileWhole(disk.path(name), QByteArray(size, 'n'), &reason)) << name << size;
      EXPECT_EQ(reason.toStdString(), disk.expectedReason().toStdString()) << name << size;
    }
  }
  // The failed new file was removed, and "over" is still the only entry.
  EXPECT_EQ(disk.entries(), QStringList{"over"});
  EXPECT_EQ(disk.contents("over"), old);
  // The room is there: a file that fits it is written.
  EXPECT_TRUE(plat::WriteFileWhole(disk.path("small"), QByteArray(100, 's')));
  EXPECT_EQ(disk.contents("small"), QByteArray(100, 's'));
}

// The file is a PNG under exactly the name given: the ending of the name
// neither picks the format nor gets ".png" added.
TEST(PictureFiles, SavedAsPngWhateverTheName) {
  QImage pic(427, 407, QImage::Format_RGB32);
  pic.fill(qRgb(255, 255, 240));
  // Marks two opposite corners with distinct colours so that reading the file back checks
  // orientation and size.
  pic.setPixel(0, 0, qRgb(255, 0, 0));
  pic.setPixel(426, 406, qRgb(0, 0, 255));
  for (const char* name : {"Root Locus Image.png", "Root Locus Image", "Root Locus Image.pict", "plot.jpg",
                           "plot.PNG.txt"}) {
    SCOPED_TRACE(name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromLatin1(name));
    ASSERT_TRUE(plat::SavePicture(pic, path));
    // Exactly one file with the given name: no suffix is added and nothing else is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QString::fromLatin1(name)});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The eight-byte signature every PNG file starts with, whatever the name's ending.
    EXPECT_EQ(f.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    f.close();
    // Reads the file back as PNG regardless of its name.
    const QImage back(path, "PNG");
    ASSERT_EQ(back.size(), pic.size());
    // Masking with 0xFFFFFF drops the alpha byte, so only the colour is compared.
    EXPECT_EQ(back.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(back.pixel(426, 406) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(back.pixel(200, 200) & 0xFFFFFF, 0xFFFFF0u);
  }
}

TEST(PictureFiles, FailureLeavesAnExistingFileAlone) {
  const FolderWithAFile dir("old.pict", "keep me");
  ASSERT_TRUE(dir.ok());
  const QString path = dir.file();
  // A null image, a missing folder and an empty name each fail without touching the existing file.
  EXPECT_FALSE(plat::SavePicture(QImage(), path));
  EXPECT_FALSE(plat::SavePicture(QImage(4, 4, QImage::Format_RGB32), dir.filePath("no/such/folder/x.pict")));
  EXPECT_FALSE(plat::SavePicture(QImage(4, 4, QImage::Format_RGB32), ""));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("keep me"));
}

TEST(PictureFiles, FailuresGiveTheirReason) {
  // These fail for any user, root included: a missing folder, and a name
  // that is a folder.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QImage pic(4, 4, QImage::Format_RGB32);
  QString reason;
  // A missing folder gives the system's text for a missing path.
  EXPECT_FALSE(plat::SavePicture(pic, dir.filePath("no/such/folder/x.pict"), &reason));
  EXPECT_EQ(reason, "No such file or directory");
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  reason.clear();
  // A name that is a folder fails, and the folder is left in place.
  EXPECT_FALSE(plat::SavePicture(pic, dir.filePath("sub"), &reason));
  EXPECT_EQ(reason, "Filename refers to a directory");
  EXPECT_TRUE(QFileInfo(dir.filePath("sub")).isDir());
  // Set beforehand to show that a successful save leaves reason as it was and does not clear it.
  reason = QStringLiteral("untouched");
  EXPECT_TRUE(plat::SavePicture(pic, dir.filePath("ok.pict"), &reason));
  EXPECT_EQ(reason, "untouched");
}

}  // namespace
