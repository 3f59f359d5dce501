// System services behind small interfaces, each with a real implementation
// and a test double (platform/ServiceDoubles.h).
//
// The pattern is the same for every service:
//
//   plat::Service<I>::get()        the current implementation of interface I
//                                  (the real one unless a test replaced it);
//   plat::Service<I>::replace(p)   installs p (nullptr: back to the real one)
//                                  and returns the previous override;
//   plat::ScopedService<I> s(d);   installs d for one scope (tests).
//
// Each service also has a short accessor (plat::fileDialogs(), plat::randomSource(),
// ...) and the program's own calls are plain functions over it (plat::Rnd(),
// plat::SetMouse(), plat::ShowURL(), ...). All of it runs on the event thread.
// The real implementations hold no Qt objects between calls, so none lives in
// static storage.
//
// Sounds are in platform/Sound.h and the message dialog in platform/Alert.h,
// built on the same pattern.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>
#include <utility>

class QByteArray;
class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace plat {

template <class I>
class Service {
 public:
  /// The implementation in use: a test double when one is installed,
  /// otherwise the real one.
  static I& get() { return current_ ? *current_ : real(); }
  /// Installs `s` (not owned; nullptr restores the real one). Returns the
  /// previous override so that it can be put back.
  static I* replace(I* s) noexcept { return std::exchange(current_, s); }

 private:
  static I& real();  // defined for each service next to its real class
  static inline I* current_ = nullptr;
};

/// Installs a double for the lifetime of this object, then restores what was
/// there before.
template <class I>
class ScopedService {
 public:
  explicit ScopedService(I& replacement) : previous_(Service<I>::replace(&replacement)) {}
  ~ScopedService() { Service<I>::replace(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  I* previous_;
};

// ---------------------------------------------------------------------------
// File dialogs
// ---------------------------------------------------------------------------

/// Modal open and save dialogs. Both return the chosen absolute path, or the
/// empty text when the user cancels.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  /// Open dialog listing the files that `nameFilter` matches, such as
  /// "Text (*)"; opens in `folder` when it is not empty, otherwise where the
  /// platform's plain open dialog opens.
  virtual QString getOpenFile(QWidget* parent, const QString& nameFilter,
                              const QString& folder = QString()) = 0;
  /// Save dialog proposing `suggestedName`; opens in `folder` when it is not
  /// empty, otherwise where the platform's plain save dialog opens. A name
  /// typed without an extension gets `defaultSuffix` (such as "png") when one
  /// is given, before the dialog asks whether to replace an existing file.
  virtual QString getSaveFile(QWidget* parent, const QString& suggestedName,
                              const QString& folder = QString(), const QString& defaultSuffix = QString()) = 0;
};
template <> FileDialogs& Service<FileDialogs>::real();
inline FileDialogs& fileDialogs() { return Service<FileDialogs>::get(); }

/// The user's desktop folder, or the home folder when the desktop folder
/// does not exist.
QString DesktopFolder();

// ---------------------------------------------------------------------------
// Random numbers
// ---------------------------------------------------------------------------

/// A uniform random source. The real one is seeded by the system at start and
/// never by the program, so every run draws differently.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  /// A Double uniform on [0, 1).
  virtual double next() = 0;
};
template <> RandomSource& Service<RandomSource>::real();
inline RandomSource& randomSource() { return Service<RandomSource>::get(); }

/// One draw of the program's random-number function: uniform on [0, 1).
inline double Rnd() { return randomSource().next(); }

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

/// The main screen's available area (without task bars and the like).
class ScreenInfo {
 public:
  virtual ~ScreenInfo() = default;
  /// Available geometry of the main screen in global coordinates.
  virtual QRect available() = 0;
};
template <> ScreenInfo& Service<ScreenInfo>::real();
inline ScreenInfo& screen() { return Service<ScreenInfo>::get(); }

/// Width and height of the main screen's available area.
inline int ScreenWidth() { return screen().available().width(); }
inline int ScreenHeight() { return screen().available().height(); }

// ---------------------------------------------------------------------------
// Pointer positioning
// ---------------------------------------------------------------------------

/// Moves the mouse pointer.
class PointerMover {
 public:
  virtual ~PointerMover() = default;
  /// Puts the pointer at (x, y) in global screen coordinates.
  virtual void setPos(int x, int y) = 0;
};
template <> PointerMover& Service<PointerMover>::real();
inline PointerMover& pointer() { return Service<PointerMover>::get(); }

/// Moves the pointer to (x, y), global screen coordinates. This is also the
/// function the plug-in host offers as "SetMouse(x as Integer,y as Integer)".
inline void SetMouse(int x, int y) { pointer().setPos(x, y); }

// ---------------------------------------------------------------------------
// Links
// ---------------------------------------------------------------------------

/// Hands a web or mail link to the system (browser or mail program).
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  /// Opens `url`. Only http, https and mailto links are handed on; returns
  /// false for any other link or when the system refuses it.
  virtual bool open(const QUrl& url) = 0;
};
template <> LinkOpener& Service<LinkOpener>::real();
inline LinkOpener& links() { return Service<LinkOpener>::get(); }

/// True for the links the program hands on: http, https and mailto.
bool IsWebOrMailLink(const QUrl& url);

/// Opens a web link ("https://...") or a mail link ("mailto:...").
inline bool ShowURL(const QString& link) { return links().open(QUrl(link)); }

// ---------------------------------------------------------------------------
// Printing
// ---------------------------------------------------------------------------

/// How a print request ended.
enum class PrintResult {
  Printed,    ///< the page was drawn and handed to the printer
  Cancelled,  ///< the user cancelled the printer dialog; nothing was drawn
  Failed,     ///< the printer (or print file) could not be opened; nothing was drawn
  NotWritten, ///< the page for a print file was drawn but the file could not be
              ///< written; no part of it was left and an existing file is unchanged
};

/// Prints one page through the printer dialog.
class PagePrinter {
 public:
  virtual ~PagePrinter() = default;
  /// Shows the printer dialog (modal within `parent`, application-modal when
  /// null; no page setup; printing to a file allowed). When the user
  /// confirms, draws the page with PrintOnPrinter on the chosen printer; when
  /// that fails and `reason` is given, it says why.
  ///
  /// Page units: 72 per inch, origin at the top left corner of the printable
  /// area, x to the right and y downwards. The painter starts with no pen or
  /// font choice of its own beyond Qt's defaults.
  virtual PrintResult printPage(QWidget* parent, const std::function<void(QPainter&)>& drawPage,
                                QString* reason = nullptr) = 0;
};
template <> PagePrinter& Service<PagePrinter>::real();
inline PagePrinter& printer() { return Service<PagePrinter>::get(); }

/// The printer's part after its dialog, on any paint device: opens a painter
/// on `device`, scales it to page units (the device's dots per inch / 72),
/// calls `drawPage` once and ends the painter. Failed (and nothing drawn)
/// when the device cannot be opened, or when ending the page fails.
PrintResult PrintOnDevice(QPaintDevice& device, const std::function<void(QPainter&)>& drawPage);

/// The page on the printer chosen in the printer dialog. A printer that
/// prints to a PDF file has the file made in memory first (with the printer's
/// page layout and resolution) and written whole with WriteFileWhole:
/// NotWritten, with `reason` when given, when that fails. Any other printer
/// gets PrintOnDevice.
PrintResult PrintOnPrinter(QPrinter& printer, const std::function<void(QPainter&)>& drawPage,
                           QString* reason = nullptr);

// ---------------------------------------------------------------------------
// Files written whole
// ---------------------------------------------------------------------------

/// Writes `data` to `path` whole or not at all: into a new file in the same
/// folder, every write, the final flush and the sync to the device checked,
/// and renamed into place only when all of them succeeded. On any failure the
/// new file is removed, an existing file keeps its old content, false is
/// returned and `reason` (when given) gets the system's text, such as "No
/// space left on device".
bool WriteFileWhole(const QString& path, const QByteArray& data, QString* reason = nullptr);

// ---------------------------------------------------------------------------
// Picture files
// ---------------------------------------------------------------------------

/// Writes `picture` as PNG data to `path`, whatever the file name's ending
/// (the program suggests names ending in ".png", and gives a name chosen
/// without an extension ".png"). The picture is encoded in
/// memory and written with WriteFileWhole: the file is replaced only when the
/// whole picture has been written; returns false on any failure (an existing
/// file then keeps its old content) and, when `reason` is given, stores there
/// why (the encoder's or the file's own text, such as "No such file or
/// directory").
bool SavePicture(const QImage& picture, const QString& path, QString* reason = nullptr);

}  // namespace plat
