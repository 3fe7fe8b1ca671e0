// Drawing on forms and picture boxes, pictures, the clipboard and the printer
// as form code uses them.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "formshost/forms.h"
#include "test_forms.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

// The layout fixes the numbers the tests count with. Colours hold red in the low byte, so 0x0000FF
// is red and 0xFF0000 is blue.
struct DrawForm : Form {
  DrawForm() : Form("DrawForm") {
    move(0, 0, 4500, 3000);
    setBackColor(0xC0C0C0);
    Picture1.move(150, 150, 1545, 1245);  // 103 × 83 pixels, 101 × 81 inside the border
    Picture1.setBackColor(0xFFFFFF);
    Picture1.setForeColor(0x000000);
    Image1.move(3000, 150, 900, 900);
    Status.setAutoSize(true);
    Status.move(150, 2000, 3000, 300);
  }
  PictureBox Picture1{this, "Picture1"};
  Image Image1{this, "Image1"};
  Label Status{this, "Status"};
};

class PicturesTest : public testing::FormsTest {
 protected:
  // The base SetUp installs the front end, so it comes before the form is loaded. The folder is
  // cleared in case an earlier process with the same number left files. old_ is read before the
  // change of folder; relative names in the tests then land in dir_.
  void SetUp() override {
    FormsTest::SetUp();
    dir_ = fs::temp_directory_path() / ("forms_pictures_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    old_ = fs::current_path();
    fs::current_path(dir_);
    UseScriptedServices([this](const std::string& s) { printed_.push_back(s); }, dir_);
    f.load();
  }
  void TearDown() override {
    FinishRunTime();
    SetStartHook(nullptr);
    // Leave the folder before removing it, or the process would stand in one that no longer
    // exists.
    fs::current_path(old_);
    fs::remove_all(dir_);
    FormsTest::TearDown();
  }
  fs::path dir_, old_;
  std::vector<std::string> printed_;
  // Runs when the fixture is constructed, which is before SetUp, so the reference is taken before
  // the front end is set; loading waits for SetUp.
  DrawForm& f = TheForm<DrawForm>();
};

TEST_F(PicturesTest, DrawingsReadBackByPointInTwipsAndPixels) {
  PictureBox& p = f.Picture1;
  EXPECT_EQ(p.image().width(), 101);
  EXPECT_EQ(p.image().height(), 81);
  p.setScaleMode(vbPixels);
  // A Box paints only its edge, so (20,15) stays white; a FilledBox fills with the same colour, so
  // (45,15) is green.
  p.line(10, 10, 30, 20, 0x0000FF, LineKind::Box);
  p.line(40, 10, 50, 20, 0x00FF00, LineKind::FilledBox);
  p.setDrawWidth(3);
  p.pset(70, 40, 0xFF0000);
  p.setDrawWidth(1);
  p.line(0, 60, 20, 60);  // ForeColor; the end point is left out
  // The image is 101 pixels wide, columns 0 to 100, so x = 101 is outside, as is x = -1, and point
  // gives -1 for both.
  struct Case {
    double x, y;
    std::int32_t color;
  } cases[] = {
      {10, 10, 0x0000FF}, {30, 20, 0x0000FF}, {20, 15, 0xFFFFFF}, {45, 15, 0x00FF00}, {71, 41, 0xFF0000},
      {19, 60, 0x000000}, {20, 60, 0xFFFFFF}, {-1, 0, -1},        {101, 0, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(p.point(c.x, c.y), c.color) << c.x << "," << c.y;
  p.setScaleMode(vbTwips);  // the same pixels in twips
  EXPECT_EQ(p.point(10 * 15, 10 * 15), 0x0000FF);
  // 675 / 15 is 45 and 225 / 15 is 15: a pixel inside the filled box.
  EXPECT_EQ(p.property("Point(675, 225)"), Value(0x00FF00));
  p.cls();
  EXPECT_EQ(p.point(150, 150), 0xFFFFFF);
  EXPECT_EQ(p.currentX(), 0);
}

TEST_F(PicturesTest, ASavedDrawingReadsBackEqualInQt) {
  PictureBox& p = f.Picture1;
  p.setScaleMode(vbPixels);
  p.setFillStyle(vbFSSolid);
  p.setFillColor(0x00FFFF);
  p.circle(50, 40, 20, 0x800080);
  p.print("描画");
  fs::create_directory("sub");
  // Saved with a backslash and capitals, loaded below with a slash and small letters: both names
  // have to reach one file, also where the file system tells case apart.
  SavePicture(p.image(), "sub\\DRAWING.BMP");
  QImage read(QString::fromStdString((dir_ / "sub" / "DRAWING.BMP").string()));
  ASSERT_FALSE(read.isNull());
  ASSERT_EQ(read.width(), 101);
  ASSERT_EQ(read.height(), 81);
  for (int y = 0; y < read.height(); ++y)
    for (int x = 0; x < read.width(); ++x) {
      QRgb q = read.pixel(x, y);
      // Qt's pixel is put together again with red lowest, as point gives it: the fill has red 255,
      // green 255 and blue 0, so 255 + 255 × 256 = 0x00FFFF. ASSERT stops at the first wrong pixel
      // instead of reporting up to 8181 of them.
      ASSERT_EQ(static_cast<std::int32_t>(qRed(q) | qGreen(q) << 8 | qBlue(q) << 16), p.point(x, y)) << x << "," << y;
    }
  EXPECT_EQ(p.point(50, 40), 0x00FFFF);
  // Read back by form code: the same picture, and an Image takes its size.
  f.Image1.setPicture(LoadPicture("sub/drawing.bmp"));
  EXPECT_TRUE(f.Image1.picture() == p.image());
  EXPECT_EQ(f.Image1.widthTwips(), 101 * 15);
  f.Image1.setStretch(true);
  f.Image1.setWidth(300);
  f.Image1.setPicture(LoadPicture("sub/drawing.bmp"));
  EXPECT_EQ(f.Image1.widthTwips(), 300);
}

TEST_F(PicturesTest, AnAutoSizePictureBoxTakesItsPicturesSize) {
  Picture face = Picture::blank(40, 30, 0x00FF00);
  f.Picture1.setPicture(face);
  EXPECT_EQ(f.Picture1.widthTwips(), 1545);  // without AutoSize the box keeps its size
  // The picture is already there, so switching AutoSize on resizes at once, to 42 × 15 = 630 by 32
  // × 15 = 480 twips.
  f.Picture1.setAutoSize(true);
  EXPECT_EQ(f.Picture1.widthTwips(), (40 + 2) * 15);  // and its border
  EXPECT_EQ(f.Picture1.heightTwips(), (30 + 2) * 15);
  EXPECT_EQ(f.Picture1.point(39 * 15, 29 * 15), 0x00FF00);
  EXPECT_EQ(f.Picture1.property("Picture"), Value("picture 40x30"));
}

TEST_F(PicturesTest, BadPictureFilesGiveTrappableErrors) {
  {
    std::ofstream("NOTE.TXT") << "no picture";
    std::ofstream cut("CUT.BMP", std::ios::binary);
    cut << "BM" << std::string(20, '\0');
    // A bitmap header that declares 60000 × 60000 pixels, and no pixels.
    std::string huge = "BM" + std::string(8, '\0') + std::string("\x36\0\0\0\x28\0\0\0", 8) +
                       std::string("\x60\xEA\0\0\x60\xEA\0\0\x01\0\x18\0", 12) + std::string(24, '\0');
    // huge holds zero bytes, so its parts are built with explicit lengths; a bare literal would
    // end at its first zero.
    std::ofstream("HUGE.BMP", std::ios::binary) << huge;
  }
  // 481 stands for a file that is no usable picture, 53 for a missing file, 76 for a missing
  // folder.
  struct Case {
    const char* file;
    int error;
  } cases[] = {{"NOTE.TXT", 481}, {"CUT.BMP", 481}, {"HUGE.BMP", 481}, {"MISSING.BMP", 53}, {"NOFOLDER\\A.BMP", 76}};
  for (const auto& c : cases) {
    // What a program's error handler sees, through the property and the function.
    try {
      f.Picture1.setProperty("Picture", c.file);
      ADD_FAILURE() << c.file;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, c.error) << c.file;
    }
    int trapped = 0;
    // The error is caught inside the callback, so it doesn't reach Dispatch; trapped stays 0 if
    // nothing is thrown.
    Dispatch([&] {
      try {
        f.Image1.setPicture(LoadPicture(c.file));
      } catch (const RuntimeError& e) {
        trapped = e.number;
      }
    });
    EXPECT_EQ(trapped, c.error) << c.file;
  }
  EXPECT_EQ(f.Picture1.property("Picture"), Value("(none)"));
  EXPECT_EQ(out.str(), "");  // all trapped: no message box
}

TEST_F(PicturesTest, FormsDrawLikePictureBoxes) {
  f.setScaleMode(vbPixels);
  f.line(5, 5, 20, 20, 0x0000FF, LineKind::FilledBox);
  EXPECT_EQ(f.point(10, 10), 0x0000FF);
  EXPECT_EQ(f.point(25, 25), 0xC0C0C0);
  EXPECT_EQ(f.property("Point(10,10)"), Value(0x0000FF));
  f.setBackColor(0xFFFFFF);  // a new BackColor clears
  EXPECT_EQ(f.point(10, 10), 0xFFFFFF);
  f.setProperty("DrawWidth", 4);
  EXPECT_EQ(f.property("DrawWidth"), Value(4));
  EXPECT_THROW(f.setProperty("DrawMode", 17), RuntimeError);
}

TEST_F(PicturesTest, AutoSizeLabelsFollowTheirCaptionAndFont) {
  f.Status.setCaption("準備完了");
  int fourChars = f.Status.widthTwips();
  EXPECT_EQ(fourChars, 4 * 12 * 15);  // 9 pt is 12 pixels a character
  // The & marks the access key and takes no width, so both spellings measure alike.
  f.Status.setCaption("&File");
  int withMark = f.Status.widthTwips();
  f.Status.setCaption("File");
  EXPECT_EQ(f.Status.widthTwips(), withMark);
  f.Status.setCaption("準備完了");
  f.Status.setFontSize(18);
  EXPECT_GT(f.Status.widthTwips(), fourChars);
  EXPECT_EQ(f.Status.heightTwips(), 15 * ScreenTextMetrics().lineHeight(TextFont{f.Status.font().name, 18}));
}

TEST_F(PicturesTest, ClipboardRoundTrip) {
  Clipboard& c = TheClipboard();
  c.clear();
  EXPECT_FALSE(c.getFormat(vbCFText));
  c.setText("一行目\r\n二行目");
  f.Picture1.line(0, 0, 300, 300, 0x0000FF, LineKind::FilledBox);
  // Setting a picture keeps the text, so both formats can be read afterwards.
  c.setData(f.Picture1.image());
  EXPECT_EQ(c.getText(), "一行目\r\n二行目");
  EXPECT_TRUE(c.getFormat(vbCFBitmap));
  f.Image1.setPicture(c.getData());
  EXPECT_TRUE(f.Image1.picture() == f.Picture1.image());
  EXPECT_EQ(dynamic_cast<MemoryClipboard&>(c).describe(), R"(clipboard: text "一行目\r\n二行目", picture 101x81)");
}

TEST_F(PicturesTest, APrintedPageReadsBackFromItsPdf) {
  Printer& p = ThePrinter();
  p.setFont(TextFont{"ＭＳ 明朝", 12});
  p.print("会議メモ");
  p.print("");
  p.print("十時から 三階");
  p.line(0, 1000, 3000, 1000);
  p.endDoc();
  ASSERT_EQ(printed_.size(), 1u);
  // The empty print gives a bare bar; the drawn line has no place in this summary.
  EXPECT_EQ(printed_[0], "printed 1 page to print-1.pdf\npage 1\n| 会議メモ\n|\n| 十時から 三階");
  std::string command = "pdftotext -layout '" + (dir_ / "print-1.pdf").string() + "' -";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
  // popen succeeds even when the shell can't find pdftotext; that shows here, as a nonzero exit
  // status.
  EXPECT_EQ(::pclose(pipe), 0);
  EXPECT_NE(text.find("会議メモ"), std::string::npos) << text;
  EXPECT_NE(text.find("十時から 三階"), std::string::npos) << text;
}

TEST_F(PicturesTest, ProgramStartsArePrintedInsteadOfRun) {
  // Starts are numbered from 1. Quotes keep words with spaces together, and the record puts each
  // part in quotes of its own.
  EXPECT_EQ(StartProgram("talo 96/04/01"), 1);
  EXPECT_EQ(StartProgram("\"/opt/my editor/edit\" \"会議 メモ.FKN\""), 2);
  EXPECT_EQ(printed_,
            (std::vector<std::string>{R"(start "talo" "96/04/01")", R"(start "/opt/my editor/edit" "会議 メモ.FKN")"}));
}

}  // namespace
}  // namespace fh
