// Pictures on a screen of two device pixels a pixel (the run of these tests
// with QT_SCALE_FACTOR=2): a picture whose file has a finer source beside it
// ("NAME@2x.png") shows that source, in an image control and on a 3-D button,
// at the picture's own size in pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <string>

#include "formshost/forms.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "formshost/pictures/qt_bridge.h"

namespace fh::forms_qt {
namespace {

namespace fs = std::filesystem;

struct Pictures : Form {
  Pictures() : Form("Pictures") {
    move(0, 0, 3000, 2000);
    Image1.move(0, 0, 24 * 15, 24 * 15);
    Command3D1.move(600, 0, 34 * 15, 34 * 15);
  }
  Image Image1{this, "Image1"};
  SSCommand Command3D1{this, "Command3D1"};
};

// A 24 x 24 picture with a slanting edge and its finer source, drawn finely.
fs::path WritePictures(const fs::path& dir) {
  fs::create_directories(dir);
  for (int scale : {1, 2}) {
    QImage image(24 * scale, 24 * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::blue);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(24 * scale, 0), QPoint(0, 17 * scale)}));
    p.end();
    image.save(QString::fromStdString((dir / (scale == 1 ? "slant.png" : "slant@2x.png")).string()));
  }
  return dir / "slant.png";
}

class FinerScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qApp->devicePixelRatio() < 2)
      GTEST_SKIP() << "a screen of one device pixel a pixel (run with QT_SCALE_FACTOR=2)";
    dir_ = fs::temp_directory_path() / ("finer_screen_" + std::to_string(::getpid()));
    file_ = WritePictures(dir_);
    SetFrontEnd(&fe);
    f = &TheForm<Pictures>();
    f->show();
  }
  void TearDown() override {
    End();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetFrontEnd(nullptr);
    fs::remove_all(dir_);
  }
  fs::path dir_, file_;
  QtFrontEnd fe;
  Pictures* f = nullptr;
};

TEST_F(FinerScreen, APictureWithAFinerSourceShowsItInImagesAndOnButtons) {
  const Picture picture = fh::LoadPicture(file_);
  EXPECT_EQ(picture.width(), 24) << "the picture keeps its size in pixels";
  const QImage finer = pictures::ToQImage(picture, 2.0).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(finer.size(), QSize(48, 48));
  EXPECT_EQ(pictures::ToQImage(picture, 1.0).size(), QSize(24, 24));

  f->Image1.setPicture(picture);
  f->Command3D1.setPicture(picture);
  QApplication::processEvents();
  const QImage image = fe.widget(f->Image1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(image.size(), QSize(48, 48));
  EXPECT_EQ(image, finer) << "the image control shows the finer source";
  const QImage button = fe.widget(f->Command3D1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(button.size(), QSize(68, 68));
  // The finer source whole on the face (each finer step of its edge included).
  bool found = false;
  for (int y = 0; y + 48 <= button.height() && !found; ++y)
    for (int x = 0; x + 48 <= button.width() && !found; ++x) found = button.copy(QRect(x, y, 48, 48)) == finer;
  EXPECT_TRUE(found) << "the 3-D button shows the finer source";
}

TEST_F(FinerScreen, AFinerSourceOfTheWrongSizeIsLeftAside) {
  QImage wrong(30, 30, QImage::Format_RGB32);
  wrong.fill(Qt::red);
  wrong.save(QString::fromStdString((dir_ / "slant@2x.png").string()));
  EXPECT_EQ(pictures::ToQImage(fh::LoadPicture(file_), 2.0).size(), QSize(24, 24));
}

}  // namespace
}  // namespace fh::forms_qt
