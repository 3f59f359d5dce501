/*
 * Saves three screenshots under /tmp: the gain-flags dialog with "2.5e1" typed in, the About box
 * chosen from the plot window, and the help viewer showing entry 14's page.
 */
#include "DialogFixture.h"
TEST_F(DialogTest, ZZShots) {
  Window2& plot = OpenPlot();
  GainFlagsCommand(plot);
  Window3* d = Window3::existing();
  QTest::keyClicks(d->EditField1, "2.5e1"); Pump();
  d->grab().save("/tmp/shot_gainflags.png");
  QApplication::setActiveWindow(&plot);
  Menu::instance().Choose("AppleAboutKeldra"); Pump();
  Window5::existing()->grab().save("/tmp/shot_about.png");
  Menu::instance().Choose("HelpKeldraHelp"); Pump();
  Window6* v = Window6::existing();
  QTest::mouseClick(v->EditField1[14], Qt::LeftButton, {}, QPoint(20,7)); Pump();
  v->grab().save("/tmp/shot_help.png");
}
