#include "app/Globals.h"

#include "platform/Alert.h"

#include "platform/Picture.h"

namespace Globals {

std::unique_ptr<plat::Picture> offscreenpic1;
std::unique_ptr<plat::Picture> offscreenpic2;
std::unique_ptr<plat::Picture> offscreenpic3;

namespace {

// Gives an array its starting state: a fresh array of the given bounds,
// every element zero or the empty text.
template <class T>
void create(BoundedArray<T>& array, int ubound) {
  array = BoundedArray<T>(ubound);
}
template <class T>
void create(BoundedArray<T>& array, int ubound0, int ubound1) {
  array = BoundedArray<T>(ubound0, ubound1);
}

void release(QString& text) { QString().swap(text); }

}  // namespace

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

void Finalize() {
  a.Release();
  b.Release();
  offscreenpic1.reset();
  breaklist.Release();
  offscreenpic2.reset();
  pointsrecord.Release();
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
  dlog.reset();
  dlob.reset();
  rtext.Release();
}

void Alert(QWidget* within, const QString& message, const QString& explanation) {
  plat::AlertResult shown = plat::Alert(within, message, explanation);
  auto dialog = std::make_unique<MessageDialog>();
  dialog->message = shown.message;
  dialog->explanation = shown.explanation;
  dialog->actionCaption = shown.actionCaption;
  dialog->within = shown.within;
  dlog = std::move(dialog);  // the previous alert's record goes here
  dlob = std::make_unique<MessageDialogButton>(MessageDialogButton{shown.pressedCaption});
}

}  // namespace Globals
