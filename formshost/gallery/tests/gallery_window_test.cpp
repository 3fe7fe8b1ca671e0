// The gallery's window fits a 1024 x 768 screen with its property list in reach.
#include <formshost/ctlhost_host.h>

#include <QApplication>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include "gallery_form.h"
#include "gallery_window.h"
#include "property_panel.h"

namespace {

TEST(GalleryWindow, FitsASmallScreenWithThePropertyListInReach) {
  fh::ResetHost();
  const int lib = fh::LoadControlLibrary(PELIX_LIBRARY);
  {
    gallery::GalleryForm form(fh::FirstModel(lib), {});
    struct Case {
      QRect screen;
      QSize most;  // the largest window size that fits
    } cases[] = {
        {QRect(0, 0, 1024, 768), QSize(1024, 768)},
        {QRect(0, 0, 800, 600), QSize(800, 600)},
        {QRect(0, 0, 1920, 1080), QSize(1700, 950)},
    };
    for (const auto& c : cases) {
      gallery::GalleryWindow window(form);
      window.fitInto(c.screen);
      window.show();
      QApplication::processEvents();
      EXPECT_LE(window.width(), c.most.width()) << c.screen.width();
      EXPECT_LE(window.height(), c.most.height()) << c.screen.width();
      EXPECT_LE(window.minimumSizeHint().width(), c.screen.width());
      EXPECT_LE(window.minimumSizeHint().height(), c.screen.height());
      // The property list lies wholly inside the window, at a usable width.
      const QWidget* panel = window.propertyPanel();
      const QRect inWindow(panel->mapTo(&window, QPoint(0, 0)), panel->size());
      EXPECT_TRUE(window.rect().contains(inWindow)) << c.screen.width();
      EXPECT_GE(panel->width(), 250) << c.screen.width();
    }
  }
  fh::ResetHost();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
