/*
 * Gives the shared state its lifecycle. Initialize replaces every array with a fresh one at its
 * starting bounds. Finalize empties the arrays, the text scalars, the off-screen pictures and the
 * alert records. ResetScalars puts every scalar back to its start value. Alert shows a message
 * through plat::Alert and keeps a record of what was shown. ShutDown calls Finalize after the
 * event loop, while the application object still exists.
 */
#include "app/Globals.h"

#include "platform/Alert.h"

#include "platform/Picture.h"

namespace Globals {

// These are defined here, where platform/Picture.h is included, because destroying a unique_ptr
// needs the complete plat::Picture type; the header only declares them.
std::unique_ptr<plat::Picture> offscreenpic1;
std::unique_ptr<plat::Picture> offscreenpic2;
std::unique_ptr<plat::Picture> offscreenpic3;

namespace {

// Gives an array its starting state: a fresh array of the given bounds,
// every element zero or the empty text.
template <class T>
void create(BoundedArray<T>& array, int ubound) {
  // Assigning a new array replaces the old one whatever its bounds or contents, so a second
  // Initialize gives the same state. Example: create(a, 20, 2) holds 21 x 3 = 63 elements, each
  // 0.0.
  array = BoundedArray<T>(ubound);
}
template <class T>
void create(BoundedArray<T>& array, int ubound0, int ubound1) {
  array = BoundedArray<T>(ubound0, ubound1);
}

// Swapping with a temporary empty QString leaves the text empty and hands its old buffer to the
// temporary, which is destroyed at once.
void release(QString& text) { QString().swap(text); }

}  // namespace

// The bounds match the header's inline initialisers. An upper bound of 0, as for ranges or wr,
// means one element at index 0, not an empty array.
void Initialize() {
  create(a, 20, 2);
  create(b, 200, 2);
  create(breaklist, 10, 4);
  create(pointsrecord, 10, 9);
  create(poletype, 20);
  create(zerotype, 20);
  create(inp, 21, 3);
  create(inpo, 21, 3);
  create(cp, 20);
  create(dp, 20);
  create(cz, 20);
  create(olnum, 21);
  create(olden, 21);
  create(ranges, 0);
  create(clden, 21);
  create(gainrecord, 4);
  create(trace1step_mag, 0);
  create(trace2step_mag, 0);
  create(trace3step_mag, 0);
  create(trace4step_mag, 0);
  create(tracegain, 4);
  create(trace1imp_phs, 0);
  create(trace2imp_phs, 0);
  create(trace3imp_phs, 0);
  create(trace4imp_phs, 0);
  create(freqxcoord, 0);
  create(dbvalues, 9);
  create(timearray1, 0);
  create(timearray2, 0);
  create(timearray3, 0);
  create(timearray4, 0);
  create(wr, 0);
  create(wi, 0);
  create(rtext, 20, 1);
}

// Release leaves each array empty with every upper bound at -1, so any element access throws
// std::out_of_range until Initialize runs again. A second call finds everything empty already and
// changes nothing.
void Finalize() {
  a.Release();
  b.Release();
  offscreenpic1.reset();
  breaklist.Release();
  offscreenpic2.reset();
  pointsrecord.Release();
  // Only the text scalars are emptied here; the numeric, flag and colour scalars keep their values
  // until ResetScalars.
  release(capturedpoletype);
  poletype.Release();
  zerotype.Release();
  release(capturedtype);
  release(capturedzerotype);
  release(target);
  inp.Release();
  inpo.Release();
  cp.Release();
  dp.Release();
  cz.Release();
  offscreenpic3.reset();
  olnum.Release();
  olden.Release();
  ranges.Release();
  clden.Release();
  gainrecord.Release();
  release(formgain);
  release(rlexectime);
  trace1step_mag.Release();
  trace2step_mag.Release();
  trace3step_mag.Release();
  trace4step_mag.Release();
  tracegain.Release();
  trace1imp_phs.Release();
  trace2imp_phs.Release();
  trace3imp_phs.Release();
  trace4imp_phs.Release();
  freqxcoord.Release();
  dbvalues.Release();
  timearray1.Release();
  timearray2.Release();
  timearray3.Release();
  timearray4.Release();
  wr.Release();
  wi.Release();
  // dlog holds a QPointer to a widget, so it is dropped here, while the application object still
  // exists.
  dlog.reset();
  dlob.reset();
  rtext.Release();
}

// Assigning {} value-initialises each scalar: 0, 0.0, false, an empty QString, or Color{}, which
// is 0,0,0 black. Arrays, pictures and alert records are left to Finalize and Initialize.
void ResetScalars() {
  // Input and plane geometry
  tau = {}; numnormalpoles = {}; numdelaypoles = {}; delaypolesadded = {}; n = {}; m = {};
  xi = {}; xa = {}; yi = {}; ya = {}; currentboundaryleft = {}; currentboundaryright = {};
  currentboundarybottom = {}; currentboundarytop = {};
  // Pixel mapping (X = sigma*sx + coordx, Y = -omega*sy + coordy) and plot frame
  boundaryL = {}; boundaryR = {}; boundaryT = {}; boundaryB = {}; sx = {}; sy = {}; coordx = {};
  coordy = {}; horincrement = {}; verincrement = {}; horstep = {}; verstep = {};
  // Current view, tool modes and overlays
  locus_exist = {}; transient_exist = {}; frequency_exist = {}; magnified = {};
  gainpoints_selected = {}; transient_selected = {}; frequency_selected = {}; addpz_selected = {};
  deletepz_selected = {}; movepz_selected = {}; originalpz_selected = {}; gainflag_selected = {};
  dampinglines_selected = {}; mode = {}; endsound = {}; kpolished = {};
  delaypolesmessageshown = {};
  // Pole/zero capture and pointer state
  pz_captured = {}; capturedtype = {}; capturedpoletype = {}; capturedzerotype = {}; target = {};
  capturedpoleindex = {}; matchingpoleindex = {}; conjugatpoleindex = {}; capturedzeroindex = {};
  matchingzeroindex = {}; conjugatzeroindex = {}; targetpoleindex = {}; targetzeroindex = {};
  clickedX = {}; clickedY = {}; MouseXloc = {}; MouseYloc = {}; red = {}; blue = {}; cM = {};
  cL1 = {}; cR1 = {}; cT1 = {}; cB1 = {}; cL2 = {}; cR2 = {}; cT2 = {}; cB2 = {};
  // Working registers of the locus tracer (shared by its on- and off-screen forms)
  sigma = {}; omega = {}; k = {}; kkk = {}; kdef = {}; k0 = {}; k1 = {}; startcounter = {};
  arraycounter = {}; missedbreakcounter = {}; numcrossings = {}; termzeroindex = {}; psi = {};
  psi0 = {}; psibreakin = {}; psibreakout = {}; angle = {}; pie = {}; phi = {}; delta = {};
  deltanom = {}; sigma0 = {}; omega0 = {}; sigma0prev = {}; omega0prev = {}; real = {}; imag = {};
  num = {}; den = {}; sigmabreak = {}; omegabreak = {}; funcx = {}; funcy = {}; funcxx = {};
  funcxy = {}; breaksearch_succeeded = {};
  // Response-plot geometry and scales
  plotL = {}; plotR = {}; plotT = {}; plotB = {}; plotwidth = {}; hiplotB = {}; hiplotheight = {};
  loplotT = {}; loplotheight = {}; timebase = {}; initialtimebase = {}; longesttimebase = {};
  timestep = {}; time = {}; hiampbase = {}; loampbase = {}; maxhiordinate = {};
  maxloordinate = {}; rangesnewindextb = {}; rangesstartindextb = {}; rangesnewindexhiab = {};
  rangesnewindexloab = {}; numdecades = {}; minfrequency = {}; numdecibels = {};
  numfrequencies = {}; distance = {}; hor = {}; ver = {}; horprev = {}; verprev = {};
  // Counters and gain texts
  pointscounter = {}; currentpointscounter = {}; tracecounter = {}; pzcancellationcounter = {};
  formgain = {};
  // Plot colours (set by each plane drawing)
  color0 = {}; color1 = {}; color2 = {}; color3 = {}; color4 = {};
  // Window and status bookkeeping
  activewindow = {}; start_button_pressed = {}; pzfrompoly = {}; window_resized = {}; maxw = {};
  maxh = {}; rlexectime = {}; timeatstart = {}; timeatfinish = {}; exectime = {};
}

void Alert(QWidget* within, const QString& message, const QString& explanation) {
  // The records are built only after plat::Alert returns. If it throws, dlog and dlob keep the
  // previous alert's records.
  plat::AlertResult shown = plat::Alert(within, message, explanation);
  auto dialog = std::make_unique<MessageDialog>();
  dialog->message = shown.message;
  dialog->explanation = shown.explanation;
  dialog->actionCaption = shown.actionCaption;
  dialog->within = shown.within;
  dlog = std::move(dialog);  // the previous alert's record goes here
  // dlob holds only the caption of the button that closed the dialog, taken from plat::Alert's
  // result.
  dlob = std::make_unique<MessageDialogButton>(MessageDialogButton{shown.pressedCaption});
}

}  // namespace Globals
