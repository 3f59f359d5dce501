// Test doubles of the system services. Each one records what the program
// asked of it and answers at once, without touching the desktop. Install one
// for a scope with plat::ScopedService:
//
//   plat::SoundRecorder sounds;
//   plat::AlertRecorder alerts;
//   plat::ScopedService<plat::SoundPlayer> s(sounds);
//   plat::ScopedService<plat::MessageDialogs> a(alerts);
//   ... exercise the program ...
//   EXPECT_LT(sounds.played[0].seq, alerts.shown[0].seq);   // sound first
//
// Every record carries a sequence number from one counter shared by all the
// doubles, so a test can tell the order of calls made to different services.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Alert.h"
#include "platform/Services.h"
#include "platform/Sound.h"

namespace plat {

/// The next number of the sequence shared by all doubles' records.
std::uint64_t NextRecordSeq();

/// Records the id of every sound played.
class SoundRecorder : public SoundPlayer {
 public:
  struct Played {
    QString id;
    std::uint64_t seq;
  };
  std::vector<Played> played;

  void play(Sound& sound) override;
  /// The ids played, in order.
  QStringList ids() const;
};

/// Records every dialog and answers at once with the dialog's own button.
class AlertRecorder : public MessageDialogs {
 public:
  struct Shown {
    QPointer<QWidget> within;
    QWidget* withinAtCall;  ///< the window pointer as passed (for comparison only)
    QString message;
    QString explanation;
    QString actionCaption;
    std::uint64_t seq;
  };
  std::vector<Shown> shown;

  QString show(QWidget* within, const QString& message, const QString& explanation,
               const QString& actionCaption) override;
};

/// Answers file dialogs from scripted paths ("" = the user cancelled) and
/// records each request. With nothing scripted it answers as a cancel.
class FileDialogScript : public FileDialogs {
 public:
  struct Request {
    enum Kind { Open, Save } kind;
    QWidget* parent;
    QString filterOrName;  ///< the name filter (open) or suggested name (save)
    QString folder;        ///< the starting folder (may be empty)
    std::uint64_t seq;
    QString defaultSuffix;  ///< the extension a save adds to a bare name (may be empty)
  };
  std::deque<QString> openAnswers;
  std::deque<QString> saveAnswers;
  std::vector<Request> requests;

  QString getOpenFile(QWidget* parent, const QString& nameFilter, const QString& folder) override;
  QString getSaveFile(QWidget* parent, const QString& suggestedName, const QString& folder,
                      const QString& defaultSuffix) override;
};

/// Gives a scripted sequence of draws. Running out is a fault of the test:
/// it throws std::out_of_range.
class RandomScript : public RandomSource {
 public:
  std::deque<double> values;
  int drawn = 0;

  RandomScript() = default;
  explicit RandomScript(std::initializer_list<double> v) : values(v) {}
  double next() override;
};

/// A screen of a set size.
class FixedScreen : public ScreenInfo {
 public:
  QRect area;
  explicit FixedScreen(QRect a = QRect(0, 0, 1280, 800)) : area(a) {}
  QRect available() override { return area; }
};

/// Records every pointer move.
class PointerRecorder : public PointerMover {
 public:
  std::vector<QPoint> moves;
  void setPos(int x, int y) override { moves.emplace_back(x, y); }
};

/// Records every link handed to the system (the scheme rule of the real one
/// applies: only http, https and mailto links are taken).
class LinkRecorder : public LinkOpener {
 public:
  std::vector<QUrl> opened;
  bool open(const QUrl& url) override;
};

/// Captures the printed page as a picture instead of printing. `confirm`
/// false acts as a cancelled printer dialog; `cannotOpen` true as a printer
/// that cannot be opened (the dialog was confirmed, nothing is drawn). With
/// `toFile` set, the dialog acts as confirmed with printing to that PDF file:
/// the page then goes through the real file printing (PrintOnPrinter) and is
/// captured as well.
class PageCapture : public PagePrinter {
 public:
  bool confirm = true;
  bool cannotOpen = false;
  QString toFile;
  /// Page size in page units (72 per inch): the printable area of a letter
  /// page with quarter-inch margins by default.
  QSize pageSize{576, 756};
  QImage page;     ///< the last page drawn (white background, RGB32)
  int dialogs = 0; ///< how many times the printer dialog was shown
  QWidget* lastParent = nullptr;  ///< the parent of the last dialog

  PrintResult printPage(QWidget* parent, const std::function<void(QPainter&)>& drawPage,
                        QString* reason = nullptr) override;
};

}  // namespace plat
