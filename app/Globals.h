// Shared state of the program: every value that more than one window or step
// needs lives here, as a plain module-level variable read and written by name
// (Globals::inp, Globals::sx, Globals::locus_exist). Everything runs on the
// event thread; nothing here is locked.
//
// - 34 arrays (BoundedArray, inclusive upper bounds, access outside them
//   throws), created with their starting bounds by Initialize() and released
//   by Finalize(), both called by the program's entry.
// - The three off-screen pictures of the plot canvas and the message dialog of
//   the last alert with the button that closed it: owned pointers, empty until
//   created.
// - 158 scalars, all starting at zero, false, the empty text or black.
//
// No Qt object lives here in static storage: QString and Color are plain
// values, the pictures and the dialog are created on demand and released by
// Finalize() while the application object still exists.
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

#include "app/BoundedArray.h"

class QWidget;

namespace plat {
class Picture;
}

namespace Globals {

/// A colour value: red, green and blue 0..255, compared as a whole. Converts
/// to and from QColor (the alpha of a QColor is dropped).
struct Color {
  std::uint8_t r = 0, g = 0, b = 0;

  constexpr Color() = default;
  constexpr Color(std::uint8_t redPart, std::uint8_t greenPart, std::uint8_t bluePart)
      : r(redPart), g(greenPart), b(bluePart) {}
  Color(const QColor& c)  // NOLINT(google-explicit-constructor): pixels read back as QColor
      : r(static_cast<std::uint8_t>(c.red())), g(static_cast<std::uint8_t>(c.green())),
        b(static_cast<std::uint8_t>(c.blue())) {}
  operator QColor() const { return QColor(r, g, b); }  // NOLINT(google-explicit-constructor)

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

/// RGB(red, green, blue): each part clamped to 0..255.
constexpr Color RGB(int redPart, int greenPart, int bluePart) {
  auto c = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  return Color(c(redPart), c(greenPart), c(bluePart));
}

// ============================================================================
// Arrays (bounds at creation; Initialize() creates them in this order)
// ============================================================================

inline BoundedArray<double> a{20, 2};           ///< zeros in use: (i,1) real, (i,2) imaginary, i = 1..m
inline BoundedArray<double> b{200, 2};          ///< poles in use, then edge entry points, rows 1..n+numcrossings
inline BoundedArray<double> breaklist{10, 4};   ///< pending break branches: (i,1) in use, (i,2..3) point, (i,4) angle
inline BoundedArray<QString> pointsrecord{10, 9};  ///< gain-point table, rows 1..10 (column 1 "line written" when used)
inline BoundedArray<QString> poletype{20};      ///< "realsimple" / "realmultiple" / "complexsimple" / "complexmultiple"
inline BoundedArray<QString> zerotype{20};      ///< the same for the zeros
inline BoundedArray<double> inp{21, 3};         ///< the input record (row 0 counts and flags, rows 1..20, row 21 bounds)
inline BoundedArray<double> inpo{21, 3};        ///< the input record as last entered in the input window
inline BoundedArray<std::int32_t> cp{20};       ///< multiplicity of each pole
inline BoundedArray<std::int32_t> dp{20};       ///< rank of each pole among the poles equal to it
inline BoundedArray<std::int32_t> cz{20};       ///< multiplicity of each zero
inline BoundedArray<double> olnum{21};          ///< open-loop numerator, constant term at index 1
inline BoundedArray<double> olden{21};          ///< open-loop denominator, constant term at index 1
inline BoundedArray<double> ranges{0};          ///< response scale values (grows once to 0..117)
inline BoundedArray<double> clden{21};          ///< closed-loop characteristic polynomial (resizable)
inline BoundedArray<QString> gainrecord{4};     ///< gain of each trace as text
inline BoundedArray<double> trace1step_mag{0};  ///< step samples or gain in dB of trace 1 (resizable)
inline BoundedArray<double> trace2step_mag{0};
inline BoundedArray<double> trace3step_mag{0};
inline BoundedArray<double> trace4step_mag{0};
inline BoundedArray<double> tracegain{4};       ///< gain of traces 1..4
inline BoundedArray<double> trace1imp_phs{0};   ///< impulse samples or phase in degrees of trace 1 (resizable)
inline BoundedArray<double> trace2imp_phs{0};
inline BoundedArray<double> trace3imp_phs{0};
inline BoundedArray<double> trace4imp_phs{0};
inline BoundedArray<std::int32_t> freqxcoord{0};  ///< pixel offsets of the frequency samples (resizable)
inline BoundedArray<std::int32_t> dbvalues{9};  ///< candidate dB half-scales of the frequency plot
inline BoundedArray<double> timearray1{0};      ///< sample times of s-plane transient trace 1 (resizable)
inline BoundedArray<double> timearray2{0};
inline BoundedArray<double> timearray3{0};
inline BoundedArray<double> timearray4{0};
inline BoundedArray<double> wr{0};              ///< real parts of the closed-loop poles (resizable)
inline BoundedArray<double> wi{0};              ///< imaginary parts of the closed-loop poles (resizable)
inline BoundedArray<QString> rtext{20, 1};      ///< root texts of the Polynomial window (resizable)

// ============================================================================
// Objects, empty until created
// ============================================================================

/// Off-screen copies of the plot canvas, (canvas width + 3) x (height + 3):
/// 1 the locus without tool overlays, 2 the locus with overlays, 3 the
/// response plot. Defined in Globals.cpp; include platform/Picture.h to use.
extern std::unique_ptr<plat::Picture> offscreenpic1;
extern std::unique_ptr<plat::Picture> offscreenpic2;
extern std::unique_ptr<plat::Picture> offscreenpic3;

/// What the most recent alert showed: the dialog's texts, its one action
/// button and the window it was modal within. A new one is stored for every
/// alert; the previous one goes with it.
struct MessageDialog {
  QString message;
  QString explanation;
  QString actionCaption;     ///< always "OK"
  QPointer<QWidget> within;  ///< the window the dialog was modal within
};

/// The button that closed an alert's dialog.
struct MessageDialogButton {
  QString caption;
};

inline std::unique_ptr<MessageDialog> dlog;        ///< dialog of the most recent alert
inline std::unique_ptr<MessageDialogButton> dlob;  ///< the button that closed it (read by nobody)

/// The program's alert: every warning goes through here. Plays Sound5, then
/// shows `message`, `explanation` (may be empty) and one button "OK" modal
/// within `within` (plat::Alert), storing a new dialog record in dlog and the
/// button that closed it in dlob. Returns when the user has pressed OK.
void Alert(QWidget* within, const QString& message, const QString& explanation = QString());

// ============================================================================
// Scalars (all start at zero, false, the empty text or black)
// ============================================================================

// ---- Input and plane geometry ----------------------------------------------
inline double tau = 0.0;
inline std::int32_t numnormalpoles = 0;
inline std::int32_t numdelaypoles = 0;
inline bool delaypolesadded = false;
inline std::int32_t n = 0;
inline std::int32_t m = 0;
inline double xi = 0.0;
inline double xa = 0.0;
inline double yi = 0.0;
inline double ya = 0.0;
inline double currentboundaryleft = 0.0;
inline double currentboundaryright = 0.0;
inline double currentboundarybottom = 0.0;
inline double currentboundarytop = 0.0;

// ---- Pixel mapping (X = sigma*sx + coordx, Y = -omega*sy + coordy) and plot frame 
inline std::int32_t boundaryL = 0;
inline std::int32_t boundaryR = 0;
inline std::int32_t boundaryT = 0;
inline std::int32_t boundaryB = 0;
inline double sx = 0.0;
inline double sy = 0.0;
inline double coordx = 0.0;
inline double coordy = 0.0;
inline double horincrement = 0.0;
inline double verincrement = 0.0;
inline double horstep = 0.0;
inline double verstep = 0.0;

// ---- Current view, tool modes and overlays ---------------------------------
inline bool locus_exist = false;
inline bool transient_exist = false;
inline bool frequency_exist = false;
inline bool magnified = false;
inline bool gainpoints_selected = false;
inline bool transient_selected = false;
inline bool frequency_selected = false;
inline bool addpz_selected = false;
inline bool deletepz_selected = false;
inline bool movepz_selected = false;
inline bool originalpz_selected = false;
inline bool gainflag_selected = false;
inline bool dampinglines_selected = false;
inline bool mode = false;
inline bool endsound = false;
inline bool kpolished = false;
inline bool delaypolesmessageshown = false;

// ---- Pole/zero capture and pointer state -----------------------------------
inline bool pz_captured = false;
inline QString capturedtype;
inline QString capturedpoletype;
inline QString capturedzerotype;
inline QString target;
inline std::int32_t capturedpoleindex = 0;
inline std::int32_t matchingpoleindex = 0;
inline std::int32_t conjugatpoleindex = 0;
inline std::int32_t capturedzeroindex = 0;
inline std::int32_t matchingzeroindex = 0;
inline std::int32_t conjugatzeroindex = 0;
inline std::int32_t targetpoleindex = 0;
inline std::int32_t targetzeroindex = 0;
inline std::int32_t clickedX = 0;
inline std::int32_t clickedY = 0;
inline double MouseXloc = 0.0;
inline double MouseYloc = 0.0;
inline Color red;
inline Color blue;
inline Color cM;
inline Color cL1;
inline Color cR1;
inline Color cT1;
inline Color cB1;
inline Color cL2;
inline Color cR2;
inline Color cT2;
inline Color cB2;

// ---- Working registers of the locus tracer (shared by its on- and off-screen forms) 
inline double sigma = 0.0;
inline double omega = 0.0;
inline double k = 0.0;
inline double kkk = 0.0;
inline double kdef = 0.0;
inline double k0 = 0.0;
inline double k1 = 0.0;
inline std::int32_t startcounter = 0;
inline std::int32_t arraycounter = 0;
inline std::int32_t missedbreakcounter = 0;
inline std::int32_t numcrossings = 0;
inline std::int32_t termzeroindex = 0;
inline double psi = 0.0;
inline double psi0 = 0.0;
inline double psibreakin = 0.0;
inline double psibreakout = 0.0;
inline double angle = 0.0;
inline double pie = 0.0;
inline double phi = 0.0;
inline double delta = 0.0;
inline double deltanom = 0.0;
inline double sigma0 = 0.0;
inline double omega0 = 0.0;
inline double sigma0prev = 0.0;
inline double omega0prev = 0.0;
inline double real = 0.0;
inline double imag = 0.0;
inline double num = 0.0;
inline double den = 0.0;
inline double sigmabreak = 0.0;
inline double omegabreak = 0.0;
inline double funcx = 0.0;
inline double funcy = 0.0;
inline double funcxx = 0.0;
inline double funcxy = 0.0;
inline bool breaksearch_succeeded = false;

// ---- Response-plot geometry and scales -------------------------------------
inline std::int32_t plotL = 0;
inline std::int32_t plotR = 0;
inline std::int32_t plotT = 0;
inline std::int32_t plotB = 0;
inline std::int32_t plotwidth = 0;
inline std::int32_t hiplotB = 0;
inline std::int32_t hiplotheight = 0;
inline std::int32_t loplotT = 0;
inline std::int32_t loplotheight = 0;
inline double timebase = 0.0;
inline double initialtimebase = 0.0;
inline double longesttimebase = 0.0;
inline double timestep = 0.0;
inline double time = 0.0;
inline double hiampbase = 0.0;
inline double loampbase = 0.0;
inline double maxhiordinate = 0.0;
inline double maxloordinate = 0.0;
inline std::int32_t rangesnewindextb = 0;
inline std::int32_t rangesstartindextb = 0;
inline std::int32_t rangesnewindexhiab = 0;
inline std::int32_t rangesnewindexloab = 0;
inline std::int32_t numdecades = 0;
inline double minfrequency = 0.0;
inline std::int32_t numdecibels = 0;
inline std::int32_t numfrequencies = 0;
inline double distance = 0.0;
inline double hor = 0.0;
inline double ver = 0.0;
inline double horprev = 0.0;
inline double verprev = 0.0;

// ---- Counters and gain texts -----------------------------------------------
inline std::int32_t pointscounter = 0;
inline std::int32_t currentpointscounter = 0;
inline std::int32_t tracecounter = 0;
inline std::int32_t pzcancellationcounter = 0;
inline QString formgain;

// ---- Plot colours (set by each plane drawing) ------------------------------
inline Color color0;
inline Color color1;
inline Color color2;
inline Color color3;
inline Color color4;

// ---- Window and status bookkeeping -----------------------------------------
inline std::int32_t activewindow = 0;
inline bool start_button_pressed = false;
inline bool pzfrompoly = false;
inline bool window_resized = false;
inline std::int32_t maxw = 0;
inline std::int32_t maxh = 0;
inline QString rlexectime;
inline double timeatstart = 0.0;
inline double timeatfinish = 0.0;
inline double exectime = 0.0;

// ============================================================================
// Module initialisation and finalisation (called by the program's entry)
// ============================================================================

/// Creates the 34 arrays with their starting bounds, filled with zeros and
/// empty texts. Runs before any window exists. Calling it again recreates
/// them in the same state.
void Initialize();

/// Releases the pictures, the texts, the arrays and the alert dialog, in the
/// module's declaration order, leaving each empty. Runs after the event loop,
/// while the application object still exists.
void Finalize();

/// Puts every scalar above back to its start value: zero, false, the empty
/// text or black. With Finalize() then Initialize() this gives the shared
/// state a fresh program starts with.
void ResetScalars();

}  // namespace Globals
