// The grid and the 3-D controls in real (offscreen) windows: what they show,
// pixel by pixel where it matters, and real mouse input on them.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "formshost/forms.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/forms_qt/qt_front_end.h"

namespace fh::forms_qt {
namespace {

// The handlers add to one log string, so a test that compares the whole string checks the order of
// events and that no extra ones came. Grid handlers write the row as it is at that moment, which
// shows whether the row moved before or after the event.
struct ListForm : Form {
  ListForm() : Form("ListForm") {
    move(0, 0, 7500, 5000);
    Grid1.move(120, 960, 4575, 2655);
    Grid1.setFontName("ＭＳ 明朝");
    Grid1.setFontSize(12);
    Grid1.setFixedRows(0);
    Grid1.setFixedCols(0);
    Grid1.setRows(100);
    Grid1.setScrollBars(2);
    Grid1.setColWidth(0, 3200);
    Grid1.setColWidth(1, 1030);
    for (int r = 0; r < 100; ++r) {
      Grid1.setCell(r, 0, "メモ" + std::to_string(r));
      Grid1.setCell(r, 1, "96/04/01");
    }
    // Comes before the handlers are attached, so it leaves nothing in the log.
    Grid1.setRow(0);
    Grid1.MouseDown = [this](int, int, double, double) { log += "MouseDown " + std::to_string(Grid1.row()) + "; "; };
    Grid1.MouseUp = [this](int, int, double, double) { log += "MouseUp; "; };
    Grid1.Click = [this] { log += "Click; "; };
    Grid1.DblClick = [this] { log += "DblClick; "; };
    Grid1.RowColChange = [this] { log += "RowColChange " + std::to_string(Grid1.row()) + "; "; };
    Command3D3.move(4140, 60, 615, 375);
    Command3D3.setBackColor(0xE0E0E0);
    Command3D3.setCaption("登録");
    Command3D3.Click = [this] { log += "Save; "; };
    Panel3D1.move(4800, 960, 975, 435);
    Panel3D1.setCaption("03:25");
    // The ribbons are 255 / 15 = 17 pixels wide but start 240 / 15 = 16 pixels apart, so
    // neighbours overlap by one pixel.
    for (int i = 0; i < 3; ++i) GroupPush3D1.add(i).move(4860 + 240 * i, 3240, 255, 270);
    // Ribbon 0 starts down, so that a click on another one can show it coming up.
    GroupPush3D1[0].setValue(true);
    GroupPush3D1.Click = [this](int i) { log += "Pen " + std::to_string(i) + "; "; };
    Check3D1.move(4800, 1500, 2400, 375);
    Check3D1.setCaption("スケジュールのチェック");
    Check3D1.Click = [this] { log += "Check " + std::to_string(Check3D1.value()) + "; "; };
  }
  std::string log;
  Grid Grid1{this, "Grid1"};
  SSCommand Command3D3{this, "Command3D3"};
  SSPanel Panel3D1{this, "Panel3D1"};
  ControlArray<SSRibbon> GroupPush3D1{this, "GroupPush3D1"};
  SSCheck Check3D1{this, "Check3D1"};
};

// The front end must be set before the form is first shown, and it must outlast the form's
// widgets; SetUp and TearDown keep that order.
class OutsidePeersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFrontEnd(&fe);
    f = &TheForm<ListForm>();
    f->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    End();
    // Objects given to deleteLater wait for an event loop, and none runs here. Sending their
    // delete events by hand destroys them while the front end is still set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetFrontEnd(nullptr);
  }
  // The cast is not checked at run time: the grid's widget has to stay a QAbstractScrollArea, or
  // each test that uses this helper breaks.
  QAbstractScrollArea* grid() const { return static_cast<QAbstractScrollArea*>(fe.widget(f->Grid1)); }
  // Grabs the viewport and not the whole widget, so (0, 0) is the corner of the first visible cell
  // and the scroll bar is not in the picture.
  QImage view() const { return grid()->viewport()->grab().toImage(); }
  int rowPixels() const { return f->Grid1.rowHeightTwips() / 15; }
  QtFrontEnd fe;
  ListForm* f = nullptr;
};

QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }

TEST_F(OutsidePeersTest, TheGridShowsRowsOfTheLineHeightWithGreyLinesAndNoHeader) {
  const QImage img = view();
  // Column 0 is 3200 / 15 = 213 pixels wide, pixels 0 to 212. The line between the columns is its
  // last pixel, w0 - 1, and w0 - 3 samples the background near its right end, away from the text
  // at the left.
  const int h = rowPixels(), w0 = 3200 / 15;
  ASSERT_GT(h, 10);
  EXPECT_EQ(img.pixel(w0 - 3, h / 2), ToQColor(0x8000000D).rgb()) << "row 0 is the current row, shown selected";
  EXPECT_EQ(img.pixel(w0 + 30, 1), ToQColor(0x8000000D).rgb()) << "across both columns";
  EXPECT_EQ(img.pixel(w0 - 3, h + h / 2), Rgb(255, 255, 255)) << "row 1 is white";
  // The line belongs to the row above it: row r starts at r * h, so the last pixel of row r - 1 is
  // r * h - 1.
  for (int r = 1; r <= 5; ++r)
    EXPECT_EQ(img.pixel(20, r * h - 1), Rgb(128, 128, 128)) << "the line under row " << r - 1;
  EXPECT_EQ(img.pixel(w0 - 1, h + 2), Rgb(128, 128, 128)) << "the line between the columns";
  // Looks for a dark pixel at the left of row 1, which has a white background. The limit of 100
  // lies below the grey of the lines, 128, so a line cannot pass for text.
  bool text = false;
  for (int x = 2; x < 40 && !text; ++x)
    for (int y = h; y < 2 * h - 1; ++y) text = text || qGray(img.pixel(x, y)) < 100;
  EXPECT_TRUE(text) << "row 1 shows its title";
  QScrollBar* bar = grid()->verticalScrollBar();
  EXPECT_TRUE(bar->isVisible());
  // Counts whole rows. The bar stops where the last row is just in view: if 10 rows fit, the
  // greatest top row is 90.
  const int fits = grid()->viewport()->height() / h;
  EXPECT_EQ(bar->maximum(), 100 - fits);
}

// Run also at 125 % and 150 % (QT_SCALE_FACTOR): a line one pixel wide at
// 100 % is one device pixel wide under every row and between the columns.
TEST_F(OutsidePeersTest, TheGridsLinesAreEvenAtEveryScale) {
  const QImage img = view();  // in device pixels
  const double ratio = img.devicePixelRatio();
  const int h = rowPixels(), w0 = 3200 / 15;
  const QRgb line = Rgb(128, 128, 128);
  // Runs of line pixels from (x, y) on in steps of (dx, dy), `count` pixels long.
  auto runs = [&](int x, int y, int dx, int dy, int count) {
    // One entry for each unbroken run, its length as the value. A line drawn two pixels thick
    // shows as a 2, and a line left out makes the list shorter.
    std::vector<int> found;
    int run = 0;
    for (int i = 0; i < count; ++i, x += dx, y += dy) {
      if (img.pixel(x, y) == line) {
        ++run;
      } else if (run) {
        found.push_back(run);
        run = 0;
      }
    }
    // Closes a run that reaches the end of the scan. At 100 % the eighth line is the very last
    // pixel, 8 * h - 1, and would be lost without this.
    if (run) found.push_back(run);
    return found;
  };
  // Positions are worked out in 100 % pixels and scaled, since the image is in device pixels. The
  // scan goes down near the right end of column 0, where no text gets in the way.
  const std::vector<int> rows = runs(qRound((w0 - 12) * ratio), 0, 0, 1, qRound(8 * h * ratio));
  EXPECT_EQ(rows, std::vector<int>(8, 1)) << "the lines under eight rows at " << ratio;
  const std::vector<int> columns = runs(qRound((w0 - 4) * ratio), qRound((h + h / 2) * ratio), 1, 0, qRound(5 * ratio));
  EXPECT_EQ(columns, std::vector<int>(1, 1)) << "the line between the columns at " << ratio;
}

TEST_F(OutsidePeersTest, AClickOnARowSetsRowBeforeMouseDownAndTheBarScrolls) {
  const int h = rowPixels();
  f->log.clear();
  // The middle of the fourth row in view, which is row 3 while the grid is at the top.
  QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(30, 3 * h + h / 2));
  EXPECT_EQ(f->log, "RowColChange 3; MouseDown 3; MouseUp; Click; ");
  EXPECT_EQ(f->Grid1.row(), 3);
  // Two heights in the same row have the same colour, so the selection fills the row.
  EXPECT_EQ(view().pixel(3200 / 15 - 3, 3 * h + h / 2), view().pixel(3200 / 15 - 3, 3 * h + 1));
  EXPECT_EQ(view().pixel(3200 / 15 - 3, h / 2), Rgb(255, 255, 255)) << "row 0 is no longer selected";
  grid()->verticalScrollBar()->setValue(20);
  EXPECT_EQ(f->Grid1.topRow(), 20);
  f->log.clear();
  // The first row in view is now row 20, so a click at the top must add the top row to the row
  // counted from the pointer.
  QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(30, h / 2));
  EXPECT_EQ(f->log, "RowColChange 20; MouseDown 20; MouseUp; Click; ");
  f->log.clear();
  QTest::keyClick(grid()->viewport(), Qt::Key_Down);
  EXPECT_EQ(f->log, "RowColChange 21; ");
  EXPECT_EQ(f->Grid1.topRow(), 20) << "the key moves the row, not the view";
  f->log.clear();
  // The pointer is on the third row in view, row 22, while row 21 is current. The log expects
  // DblClick alone, with no RowColChange.
  QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(30, 2 * h + 2));
  EXPECT_EQ(f->log, "DblClick; ");
  // A row set from code scrolls the view, and the bar has to follow the model's top row.
  f->Grid1.setRow(90);
  EXPECT_EQ(grid()->verticalScrollBar()->value(), f->Grid1.topRow());
  EXPECT_GE(90, f->Grid1.topRow());
}

TEST_F(OutsidePeersTest, ThreeDButtonsAreRaisedShowTheirBackColorAndPress) {
  QWidget* button = fe.widget(f->Command3D3);
  QImage up = button->grab().toImage();
  EXPECT_EQ(up.pixel(0, 0), Rgb(0, 0, 0)) << "outline";
  EXPECT_EQ(up.pixel(1, 1), Rgb(255, 255, 255)) << "light above";
  EXPECT_EQ(up.pixel(up.width() - 2, up.height() - 2), Rgb(128, 128, 128)) << "shadow below";
  EXPECT_EQ(up.pixel(5, up.height() / 2), Rgb(224, 224, 224)) << "the face in BackColor";
  f->Command3D3.setBackColor(0);
  const QImage modified = button->grab().toImage();
  EXPECT_EQ(modified.pixel(5, up.height() / 2), Rgb(0, 0, 0)) << "the modified flag shows";
  int light = 0;  // the black caption turns white on the black face
  // Stays four pixels inside the edges so that the white bevel is not counted as caption.
  for (int x = 4; x < modified.width() - 4; ++x)
    for (int y = 4; y < modified.height() - 4; ++y) light += qGray(modified.pixel(x, y)) > 200;
  EXPECT_GT(light, 20) << "the caption stays readable";
  f->log.clear();
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
  // Grabbed while the button is still held: light and shadow change places, and they change back
  // after the release.
  EXPECT_EQ(button->grab().toImage().pixel(1, 1), Rgb(128, 128, 128)) << "pressed: shadow above";
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(f->log, "Save; ");
  EXPECT_EQ(button->grab().toImage().pixel(1, 1), Rgb(255, 255, 255));

  QWidget* ribbon = fe.widget(f->GroupPush3D1[1]);
  QTest::mouseClick(ribbon, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(f->GroupPush3D1[1].value());
  EXPECT_FALSE(f->GroupPush3D1[0].value());
  EXPECT_EQ(ribbon->grab().toImage().pixel(1, 1), Rgb(128, 128, 128)) << "a ribbon that is down looks pressed";
  EXPECT_EQ(fe.widget(f->GroupPush3D1[0])->grab().toImage().pixel(1, 1), Rgb(255, 255, 255));
  // Ribbon 0 came up because ribbon 1 went down, and that raises no Click of its own.
  EXPECT_EQ(f->log, "Save; Pen 1; ");
  f->log.clear();

  // Red is the low byte, so 0x00FFFF is red and green together. The 9 pixel picture leaves the
  // bevel of the 17 pixel ribbon free, which the corner check below needs.
  f->GroupPush3D1[2].setPicture(Picture::blank(9, 9, 0x00FFFF));  // yellow, as a palette button's
  QImage yellow = fe.widget(f->GroupPush3D1[2])->grab().toImage();
  EXPECT_EQ(yellow.pixel(yellow.width() / 2, yellow.height() / 2), Rgb(255, 255, 0)) << "the picture in the middle";
  EXPECT_EQ(yellow.pixel(1, 1), Rgb(255, 255, 255));

  QWidget* check = fe.widget(f->Check3D1);
  const int middle = check->height() / 2;
  EXPECT_EQ(check->grab().toImage().pixel(6, middle), Rgb(255, 255, 255)) << "an empty white box";
  // x = 60 is on the caption, well right of the box, so the caption toggles the value too.
  QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(60, middle));
  EXPECT_TRUE(f->Check3D1.value());
  EXPECT_EQ(check->grab().toImage().pixel(6, middle), Rgb(0, 0, 0)) << "the check mark";
  EXPECT_EQ(check->grab().toImage().pixel(0, middle - 6), Rgb(128, 128, 128)) << "an inset box";

  QImage panel = fe.widget(f->Panel3D1)->grab().toImage();
  EXPECT_EQ(f->log, "Check 1; ");
  EXPECT_EQ(panel.pixel(0, 0), Rgb(255, 255, 255)) << "a raised outer bevel";
  EXPECT_EQ(panel.pixel(panel.width() - 1, panel.height() - 1), Rgb(128, 128, 128));
}

}  // namespace
}  // namespace fh::forms_qt
