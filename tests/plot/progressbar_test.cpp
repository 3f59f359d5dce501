// The plot window's progress bar as the transient simulation drives it
// through the engine link: placed and shown when hidden, set, hidden.
#include "PlotWindowFixture.h"

TEST_F(PlotWindowTest, TheSimulationLinkPlacesSetsAndHidesTheProgressBar) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  const w2::PlotWindowLink& link = w2::Link();
  ASSERT_TRUE(link.progressShow && link.progressValue && link.progressHide);

  link.progressShow(43, 389, 375);
  EXPECT_TRUE(p->ProgressBar1->isVisible());
  EXPECT_EQ(p->ProgressBar1->geometry(), QRect(43, 389, 375, 12));
  link.progressValue(500);
  EXPECT_EQ(p->ProgressBar1->value(), 500);
  // A bar already shown stays where it is.
  link.progressShow(10, 10, 100);
  EXPECT_EQ(p->ProgressBar1->geometry(), QRect(43, 389, 375, 12));
  link.progressHide();
  EXPECT_FALSE(p->ProgressBar1->isVisible());
  // Hidden, it is placed afresh; its value stays until the next update.
  link.progressShow(50, 300, 200);
  EXPECT_EQ(p->ProgressBar1->geometry(), QRect(50, 300, 200, 12));
  EXPECT_EQ(p->ProgressBar1->value(), 500);
}
