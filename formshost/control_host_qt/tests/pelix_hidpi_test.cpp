// The tab control on a screen of two device pixels a pixel (QT_SCALE_FACTOR=2,
// the run of these tests that sets it): its captions are drawn at the finer
// size, so the window shows no mere enlargement of its pixel picture.
#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include "pelix_beside.h"

#include <filesystem>
#include <memory>

#include "formshost/control_host_qt/control_widget.h"

namespace {

// The 2 × 2 blocks of `image` that are not of one colour (none in an enlargement).
int MixedBlocks(const QImage& image) {
  int mixed = 0;
  for (int y = 0; y + 1 < image.height(); y += 2)
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb c = image.pixel(x, y);
      mixed += image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c;
    }
  return mixed;
}

TEST(PelixOnAFinerScreen, CaptionsAreSharpAndTheShapesStayWhereThePixelsAre) {
  if (qApp->devicePixelRatio() < 2) GTEST_SKIP() << "a screen of one device pixel a pixel (run with QT_SCALE_FACTOR=2)";
  const MODEL* model = fh::control_host_qt::testing::FreshHostWithPelix();
  if (model == nullptr) GTEST_SKIP() << "libpelix.so not built";
  HWND form = fh::CreateTopWindow(400, 300);
  {
    std::unique_ptr<fh::control_host_qt::ControlWidget> w(
        fh::control_host_qt::ControlWidget::create(model, form, 300, 100));
    w->show();
    fh::SetProperty(w->control(), fh::PropertyIndex(model, "Tabs"), 3);
    fh::SetCaption(w->control(), "一|二|三");
    const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage pixels = w->picture();
    ASSERT_EQ(shown.size(), pixels.size() * 2);
    const QImage enlarged = pixels.scaled(pixels.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(MixedBlocks(enlarged), 0);
    EXPECT_GT(MixedBlocks(shown), 20) << "the captions drawn at the finer size";
    // Away from the captions the finer picture is the pixel picture enlarged.
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != enlarged.pixel(x, y);
    EXPECT_LT(differing, shown.width() * shown.height() / 20);
  }
  fh::ResetHost();
}

}  // namespace
