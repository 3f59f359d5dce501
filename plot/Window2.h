// The plot window: the one window in which the root locus, a transient
// response or a frequency response is shown.
//
// The window keeps no plot state of its own: everything it shows or decides
// lives in Globals. It owns its form (35 controls at fixed places, moved by
// hand with their anchors when the window is resized), the paint dispatch of
// the canvas Plane, the return to the input window and the tool handlers of
// its menus, canvas and keys (Window2Menus.cpp, Window2Click.cpp,
// Window2Pointer.cpp and the other Window2*.cpp files).
//
// A user resize is reported once, after the size has settled; the resize Qt
// sends when the window is first shown and the program's own changes of the
// maximum size are not user resizes.
#pragma once

#include <QCursor>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>

#include "platform/SingleInstance.h"
#include "platform/Window.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace plat {
class Canvas;
class Surface;
}  // namespace plat

namespace w2 {

struct TraceOutcome;

/// The steps the plot window's paint dispatch and commands call to build a
/// view. They default to the real steps; tests replace them with counting
/// stand-ins.
struct ViewSteps {
  std::function<void()> main;           // MAIN
  std::function<void()> maininvis;      // MAININVIS
  std::function<void()> offscreenpics;  // OFFSCREENPICS
  std::function<void()> thinlines;      // THINLINES
  std::function<void()> listpz;         // LISTPZ
  std::function<void()> listpoints;     // LISTPOINTS
  /// Redraws a transient view from its stored traces at the canvas size (the
  /// TRANSIENT01, 02, 07 or 11, 12 and 13 steps).
  std::function<void()> transientRedraw;
  /// Redraws a frequency view from its stored traces (FREQUENCY05 to 08).
  std::function<void()> frequencyRedraw;
};

/// The steps in use (a process-wide table).
ViewSteps& Steps();
/// Puts the real steps back.
void ResetSteps();

}  // namespace w2

class Window2 : public plat::Window, public plat::SingleInstance<Window2> {
  Q_OBJECT

 public:
  ~Window2() override;

  // ---- controls, in creation order ----
  QWidget* Rectangle1 = nullptr;
  QLabel* FixedTextPoles = nullptr;
  QWidget* Rectangle2 = nullptr;
  QLabel* FixedTextZeros = nullptr;
  QWidget* Rectangle3 = nullptr;
  QLabel* FixedTextPolesReal = nullptr;
  QWidget* Rectangle4 = nullptr;
  QLabel* FixedTextPolesImag = nullptr;
  QWidget* Rectangle5 = nullptr;
  QLabel* FixedTextZerosReal = nullptr;
  QWidget* Rectangle6 = nullptr;
  QLabel* FixedTextZerosImag = nullptr;
  QWidget* Rectangle7 = nullptr;
  QWidget* Rectangle8 = nullptr;
  QWidget* Rectangle9 = nullptr;
  QWidget* Rectangle10 = nullptr;
  QWidget* Rectangle11 = nullptr;
  QLabel* FixedTextPnt = nullptr;
  QWidget* Rectangle12 = nullptr;
  QLabel* FixedTextReal = nullptr;
  QWidget* Rectangle13 = nullptr;
  QLabel* FixedTextImag = nullptr;
  QWidget* Rectangle14 = nullptr;
  QLabel* FixedTextGain = nullptr;
  QWidget* Rectangle15 = nullptr;
  QWidget* Rectangle16 = nullptr;
  QWidget* Rectangle17 = nullptr;
  QWidget* Rectangle18 = nullptr;
  QLabel* FixedTextModeMessage = nullptr;
  QLabel* FixedTextCursorCoordinates = nullptr;
  QLabel* FixedTextCoincidentPZ = nullptr;
  QLabel* FixedTextExecutionTime = nullptr;
  plat::Canvas* Plane = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* FixedTextKEquals = nullptr;

  // ---- window handlers ----
  void Event_Open() override;
  void Event_Close() override;
  void Event_Resized() override;
  void Event_Paint(plat::Surface& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_EnableMenuItems() override;
  /// Keys on the plot (Window2Keys.cpp); always false.
  bool Event_KeyDown(const QString& key) override;

  // ---- canvas handlers ----
  void Plane_Paint();
  bool Plane_MouseDown(int X, int Y);
  void Plane_MouseMove(int X, int Y);
  void Plane_MouseEnter();
  void Plane_MouseExit();
  /// The zoom rectangle (Window2Zoom.cpp).
  void Plane_MouseDrag(int X, int Y);
  void Plane_MouseUp(int X, int Y);

  // ---- menu handlers (each returns false) ----
  bool _ToolsGainPoints_Action();
  bool _ToolsGainFlag_Action();
  bool _ToolsDampingLines_Action();
  bool _ToolsTransientResponse_Action();
  bool _ToolsFrequencyResponse_Action();
  bool _ToolsWipeTools_Action();
  bool _DrawPZAddPZ_Action();
  bool _DrawPZDeletePZ_Action();
  bool _DrawPZMovePZ_Action();
  bool _DrawPZOriginalPZ_Action();
  bool _AppleAboutKeldra_Action();
  bool _HelpKeldraHelp_Action();
  bool _FileSavePlot_Action();
  bool _FilePrintPlot_Action();

  // ---- cursor ----
  /// Sets the window's mouse cursor by its resource name ("CrossCursor",
  /// "Cursor3", ...); "arrow" or an unknown name gives the arrow.
  void SetCursorNamed(const QString& name);
  /// The name of the cursor last applied ("arrow" at first).
  const QString& CursorName() const { return cursorName_; }

  /// Time a user resize must rest before it is handled (milliseconds;
  /// tests use 0).
  static void SetResizeSettleMs(int ms);

  /// The cursor-coordinate read-out; a text wider than its label is set a
  /// size smaller until it fits.
  void ShowCursorCoordinates(const QString& text);
  /// The text the execution-time stopwatch shows (applies System 10 on the
  /// first call).
  void ShowExecutionTime(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class plat::SingleInstance<Window2>;
  Window2();

  void BuildForm();
  void BindMenus();
  void LinkEngine();
  void UnlinkEngine();
  void Anchor();
  void Centre();
  void ResizeSettled();
  void ResizedSteps();
  void SetMaxSafely(int w, int h);
  void ResetToolState();
  void ReturnToInputWindow();
  void ClearPointsRecordColumn1();

  // tools (Window2Menus.cpp, Window2Click.cpp, Window2Pointer.cpp)
  void ModeMessage(const QString& text);
  void MultiplicityCursor(int X, int Y);
  void CoordinateReadout(int X, int Y);
  void GainReadout(int X, int Y);
  void GainPoint(int X, int Y);
  void RedrawLocus();
  /// "S-Plane Root Locus Plot" or "Z-Plane Root Locus Plot", by the plane.
  static QString LocusTitle();

  // editing poles and zeros on the plot (Window2Edit.cpp)
  void CapturePZ(int X, int Y);
  void CaptureItem(bool pole, int row);
  void AddPZ();
  void DeleteCaptured();
  bool MoveCaptured(int Y);

  // keys (Window2Keys.cpp)
  void PanLocus();

  // response plots from the locus (Window2Responses.cpp). The clicks answer
  // true when the press ends at once (a refusal or the trace-limit notice).
  bool TransientClick(int X, int Y);
  void TransientReturn();
  bool FrequencyClick(int X, int Y);
  void FrequencyReturn();
  void ResponseReadout(int X, int Y);
  bool LocusHit(int X, int Y);
  void StartResponse(const QString& title);
  void HidePointerOverPlot();
  void ShowLocusAgain();
  void ReturnToLocus();
  void PutBackLocusAfterNoTrace();
  bool ResponseShown(const w2::TraceOutcome& outcome, const QString& refused);
  void FinishResponse(const w2::TraceOutcome& outcome);

  QString cursorName_ = QStringLiteral("arrow");
  QSize handledSize_{600, 420};
  bool resizePending_ = false;
  bool shown_ = false;  ///< the first paint has begun (earlier resizes are Qt's)
  bool executionFontSet_ = false;
  QTimer* settle_ = nullptr;
  char settledKey_ = 0;
};
