// Runs pelix-gallery --png and checks the picture: a PNG of the form's size
// with a drawn control and a label in every cell.
#include "gallery_form.h"
#include "gallery_layout.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Runs the program without a shell, with QT_QPA_PLATFORM set to `platform`
// (unset when null) and no display; returns its exit status.
int RunGallery(const std::string& png, const char* platform) {
  const pid_t pid = fork();
  if (pid == 0) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (platform)
      setenv("QT_QPA_PLATFORM", platform, 1);
    else
      unsetenv("QT_QPA_PLATFORM");
    execl(GALLERY_PROGRAM, GALLERY_PROGRAM, "--png", png.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Pixels of the rectangle that are not the form's background.
int DrawnPixels(const QImage& img, int x0, int y0, int w, int h) {
  const QRgb bg = qRgb(gallery::kFormBackground & 0xFF, (gallery::kFormBackground >> 8) & 0xFF,
                       (gallery::kFormBackground >> 16) & 0xFF);
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += (img.pixel(x, y) & 0xFFFFFF) != (bg & 0xFFFFFF);
  return n;
}

class GalleryPng : public testing::TestWithParam<const char*> {};

TEST_P(GalleryPng, EveryVariantCellIsDrawnAndLabelled) {
  char dir[] = "/tmp/pelix-gallery-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string png = std::string(dir) + "/gallery.png";

  ASSERT_EQ(RunGallery(png, GetParam()), 0);
  QImage img;
  ASSERT_TRUE(img.load(QString::fromStdString(png), "PNG"));
  std::remove(png.c_str());
  rmdir(dir);

  const int cells = gallery::VariantCount();
  ASSERT_EQ(img.size(), QSize(gallery::FormWidth(), gallery::FormHeight(cells)));
  for (int i = 0; i < cells; ++i) {
    const gallery::Cell c = gallery::CellAt(i);
    // The body alone fills well over half of the control.
    EXPECT_GT(DrawnPixels(img, c.controlX, c.controlY, gallery::kControlWidth, gallery::kControlHeight),
              gallery::kControlWidth * gallery::kControlHeight / 2)
        << "cell " << i;
    EXPECT_GT(DrawnPixels(img, c.labelX, c.labelY, gallery::kCellWidth, gallery::kLabelHeight), 50)
        << "label of cell " << i;
  }
}

// Without a platform the program picks the offscreen one itself.
INSTANTIATE_TEST_SUITE_P(Platforms, GalleryPng, testing::Values(nullptr, "offscreen"),
                         [](const auto& info) { return std::string(info.param ? "Offscreen" : "NoPlatform"); });

}  // namespace
