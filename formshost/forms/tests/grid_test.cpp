// The grid: its property table and ranges, the current cell before MouseDown,
// rows one line of the font high, the row at a mouse position, scrolling and
// the scripted cell clicks.
#include <gtest/gtest.h>

#include <sstream>

#include "formshost/forms.h"
#include "formshost/forms/script.h"
#include "formshost/pictures/text_metrics.h"
#include "test_forms.h"

namespace fh {
namespace {

using testing::ErrorOf;
using testing::FormsTest;

// The memo list as the notebook's main window designs it.
struct MemoForm : Form {
  // Fills 100 rows, numbered from 0, in two columns. With no fixed rows or columns, row 0 is an
  // ordinary row that can be clicked and scrolled away.
  MemoForm() : Form("MemoForm") {
    move(0, 0, 6000, 4000);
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
      Grid1.setCell(r, 0, "題" + std::to_string(r));
      // The minutes repeat every 50 rows: row 3 gives 10 + 3 = 13 and row 60 gives 10 + 10 = 20,
      // values the tests below rely on.
      Grid1.setCell(r, 1, "96/04/01 09:" + std::to_string(10 + r % 50));
    }
    // Logs the grid's current row and not one worked out from y, so the log shows whether the row
    // had moved before the event came.
    Grid1.MouseDown = [this](int b, int, double x, double y) {
      log += "MouseDown " + std::to_string(b) + " row " + std::to_string(Grid1.row()) + " at " +
             std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + "; ";
    };
    Grid1.MouseUp = [this](int, int, double, double) { log += "MouseUp; "; };
    Grid1.Click = [this] { log += "Click " + Grid1.text() + "; "; };
    Grid1.DblClick = [this] { log += "DblClick; "; };
    Grid1.RowColChange = [this] { log += "RowColChange " + std::to_string(Grid1.row()) + "; "; };
  }
  std::string log;
  Grid Grid1{this, "Grid1"};
};

// Works out the expected height from the text metrics instead of asking the grid, so that the
// tests do not compare the grid with itself.
int LineTwips(const char* font, double size) { return ScreenTextMetrics().lineHeight(TextFont{font, size}) * 15; }

using GridTest = FormsTest;

TEST_F(GridTest, PropertiesByNameAndTheirRanges) {
  MemoForm f;
  Grid& g = f.Grid1;
  // All rows act on the same grid, and accepted values set the limits for later ones. Rows = 50
  // makes 49 the last valid Row, Cols = 3 makes 2 the last Col, and FixedRows = 1 is why TopRow =
  // 0 is refused.
  struct Case {
    const char* name;
    Value set;
    int error;  // 0: accepted and read back
  } cases[] = {
      {"Rows", 50, 0},
      {"Rows", 0, 380},
      {"Rows", 32768, 380},
      {"Cols", 3, 0},
      {"Cols", 0, 380},
      {"Cols", 1001, 380},
      {"FixedRows", 1, 0},
      {"FixedRows", 50, 380},
      {"FixedRows", -1, 380},
      {"FixedCols", 1, 0},
      {"FixedCols", 3, 380},
      {"Row", 49, 0},
      {"Row", 50, 380},
      {"Row", -1, 380},
      {"Col", 2, 0},
      {"Col", 3, 380},
      {"TopRow", 1, 0},
      {"TopRow", 0, 380},
      {"TopRow", 50, 380},
      {"ScrollBars", 3, 0},
      {"ScrollBars", 4, 380},
      {"BorderStyle", 2, 380},
      {"GridLines", false, 0},
      {"HighLight", false, 0},
      {"SelStartRow", 2, 0},
      {"SelEndRow", 50, 380},
      {"Text", "新しい", 0},
      {"Visible", false, 0},
      {"Enabled", false, 0},
      {"FontSize", 14.0, 0},
      {"DragIcon", "DRAG.ICO", 0},
  };
  for (const auto& c : cases) {
    // ErrorOf gives the number of the error raised, or 0 when there was none, which matches the 0
    // in the table.
    EXPECT_EQ(ErrorOf([&] { g.setProperty(c.name, c.set); }), c.error) << c.name << " = " << c.set.display();
    if (c.error == 0) {
      EXPECT_EQ(g.property(c.name), c.set) << c.name;
    }
  }
  // Row 49 and Col 2 were the last values accepted. The refused 50 and 3 left the current cell
  // alone, so Text was written here.
  EXPECT_EQ(g.property("Cell(49, 2)"), Value("新しい")) << "Text is the current cell's";
  EXPECT_EQ(g.property("Cell(3,0)"), Value("題3"));
  // TextMatrix and Cell read the same cells under two names; row 3 has the minutes 10 + 3.
  EXPECT_EQ(g.property("TextMatrix(3,1)"), Value("96/04/01 09:13"));
  EXPECT_EQ(g.property("ColWidth(1)"), Value(1030));
  EXPECT_EQ(ErrorOf([&] { g.property("Cell(50,0)"); }), 380);
  EXPECT_EQ(ErrorOf([&] { g.property("ColWidth(3)"); }), 380);
  EXPECT_EQ(ErrorOf([&] { g.setColWidth(0, -1); }), 380);
  // Error 383 and not 380: the value is not the trouble, these properties cannot be set by name at
  // all. Code fills cells with setCell.
  EXPECT_EQ(ErrorOf([&] { g.setProperty("Cell(1,1)", "x"); }), 383);
  EXPECT_EQ(ErrorOf([&] { g.setProperty("RowHeight(0)", 300); }), 383);
}

TEST_F(GridTest, ShrinkingKeepsTheCellsAndPullsTheCurrentCellBack) {
  MemoForm f;
  Grid& g = f.Grid1;
  g.setRow(80);
  g.setCols(3);
  EXPECT_EQ(g.cell(80, 0), "題80") << "cells kept when columns are added";
  g.setCell(5, 2, "x");
  // Cuts off the current row 80. The current cell goes to the new last row, 9, and the start of
  // the selection goes with it.
  g.setRows(10);
  EXPECT_EQ(g.row(), 9);
  EXPECT_LE(g.topRow(), 9);
  EXPECT_EQ(g.selStartRow(), 9);
  // Drops the third column with its "x"; the two columns before it keep their text.
  g.setCols(2);
  EXPECT_EQ(g.cell(5, 1), "96/04/01 09:15");
  // Row 15 had a title before the grid shrank to 10 rows. What was cut off does not come back,
  // while row 9 was never cut and keeps its text.
  g.setRows(20);
  EXPECT_EQ(g.cell(15, 0), "") << "new rows are empty";
  EXPECT_EQ(g.cell(9, 0), "題9");
}

TEST_F(GridTest, RowsAreOneLineOfTheFontHigh) {
  MemoForm f;
  Grid& g = f.Grid1;
  const int h = LineTwips("ＭＳ 明朝", 12);
  EXPECT_EQ(g.rowHeightTwips(), h);
  EXPECT_EQ(g.property("RowHeight(7)"), Value(h));
  // A change of font size changes the row height at once, and with it the number of rows that fit.
  g.setFontSize(9);
  EXPECT_EQ(g.rowHeightTwips(), LineTwips("ＭＳ 明朝", 9));
  // Counts whole rows only: the integer division drops a row that is partly visible. At a height
  // of 240, for instance, 2625 / 240 gives 10.
  EXPECT_EQ(g.visibleRows(), (2655 - 30) / g.rowHeightTwips());
}

TEST_F(GridTest, RowAtAMousePosition) {
  MemoForm f;
  Grid& g = f.Grid1;
  const double h = g.rowHeightTwips();
  struct Case {
    int topRow;
    double y;
    int row;
  } cases[] = {
      {0, 0, 0},   {0, h - 1, 0},       {0, h, 1},   {0, 5.5 * h, 5},
      {10, 0, 10}, {10, 2 * h + 1, 12}, {0, -1, -1}, {95, 5 * h, -1},  // below the last row
  };
  for (const auto& c : cases) {
    g.setTopRow(c.topRow);
    EXPECT_EQ(g.rowAt(c.y), c.row) << "top " << c.topRow << ", y " << c.y;
  }
  EXPECT_EQ(g.colAt(0), 0);
  EXPECT_EQ(g.colAt(3199), 0);
  EXPECT_EQ(g.colAt(3200), 1);
  // The widths 3200 and 1030 add up to 4230, the first position to the right of the last column.
  EXPECT_EQ(g.colAt(4230), -1);
  g.setFixedRows(1);
  // Only the rows below the fixed one scroll: the first line shows row 0 and the second shows row
  // 40.
  g.setTopRow(40);
  EXPECT_EQ(g.rowAt(h / 2), 0) << "the fixed row stays on top";
  EXPECT_EQ(g.rowAt(h + h / 2), 40);
}

TEST_F(GridTest, AClickOnARowSetsRowBeforeMouseDown) {
  MemoForm f;
  f.show();
  Grid& g = f.Grid1;
  const int h = g.rowHeightTwips();
  // 3300 is past the 3200 of the first column, so the click lands in column 1, and the Click
  // handler reads that cell's text.
  input::ClickAt(g, 3300, 3 * h + h / 2);
  EXPECT_EQ(f.log, "RowColChange 3; MouseDown 1 row 3 at 3300," + std::to_string(3 * h + h / 2) +
                       "; MouseUp; Click 96/04/01 09:13; ");
  EXPECT_EQ(g.row(), 3);
  EXPECT_EQ(g.col(), 1);
  EXPECT_EQ(g.selStartRow(), 3);
  f.log.clear();
  input::MouseDown(g, vbRightButton, 0, 100, 5 * h);
  EXPECT_EQ(f.log, "MouseDown 2 row 3 at 100," + std::to_string(5 * h) + "; ") << "the right button moves nothing";
  f.log.clear();
  input::MouseDown(g, vbLeftButton, 0, 100, 99 * h);
  EXPECT_EQ(g.row(), 3) << "below the last row";
  f.log.clear();
  // Goes from row 3, column 1 to row 0, column 0, yet raises a single RowColChange. The second
  // press of a double click shows up as DblClick followed by a MouseUp, without another MouseDown
  // or Click.
  input::DblClickAt(g, 100, h / 2);
  EXPECT_EQ(f.log, "RowColChange 0; MouseDown 1 row 0 at 100," + std::to_string(h / 2) +
                       "; MouseUp; Click 題0; DblClick; MouseUp; ");
}

TEST_F(GridTest, KeysAndCodeMoveTheRowIntoView) {
  MemoForm f;
  f.show();
  Grid& g = f.Grid1;
  const int fits = g.visibleRows();
  g.setRow(50);
  // Scrolls down just far enough to make row 50 the last whole row in view. If 10 rows fit, the
  // top row becomes 41.
  EXPECT_EQ(g.topRow(), 50 - fits + 1);
  g.setRow(10);
  // A row above the view becomes the top row instead.
  EXPECT_EQ(g.topRow(), 10);
  f.log.clear();
  input::Key(g, vbKeyDown);
  EXPECT_EQ(g.row(), 11);
  input::Key(g, vbKeyEnd);
  EXPECT_EQ(g.row(), 99);
  EXPECT_EQ(g.topRow(), 100 - fits);
  input::Key(g, vbKeyPageUp);
  // A page is as many rows as fit, so the key goes from 99 to 99 - fits.
  EXPECT_EQ(g.row(), 99 - fits);
  input::Key(g, vbKeyHome);
  EXPECT_EQ(g.row(), 0);
  // Already on row 0, so nothing moves and no RowColChange is added to the log.
  input::Key(g, vbKeyUp);
  EXPECT_EQ(g.row(), 0);
  EXPECT_EQ(f.log,
            "RowColChange 11; RowColChange 99; RowColChange " + std::to_string(99 - fits) + "; RowColChange 0; ");
}

TEST_F(GridTest, ScriptsClickRowsAndPrintCells) {
  // The grid's rows are 0 to 99, so row 100 is the first that does not exist. Without "col" the
  // click goes to column 0, as the title printed after the first line shows.
  std::istringstream script(
      "click MemoForm.Grid1 row 3\n"
      "print MemoForm.Grid1.Row\n"
      "print MemoForm.Grid1.Text\n"
      "print MemoForm.Grid1.Cell(3,1)\n"
      "click MemoForm.Grid1 row 60 col 1\n"
      "print MemoForm.Grid1.Text\n"
      "dblclick MemoForm.Grid1 row 2\n"
      "click MemoForm.Grid1 row 100\n"
      "click MemoForm.Grid1 line 3\n");
  std::ostringstream out;
  // The function given here shows the form, so that the script's lines find MemoForm.
  int code = RunScript(script, out, "Demo", [] {
    auto& f = TheForm<MemoForm>();
    f.show();
  });
  std::string expected =
      "MemoForm.Grid1.Row = 3\n"
      "MemoForm.Grid1.Text = \"題3\"\n"
      "MemoForm.Grid1.Cell(3,1) = \"96/04/01 09:13\"\n"
      "MemoForm.Grid1.Text = \"96/04/01 09:20\"\n"
      "error: line 8: MemoForm.Grid1 has no row 100\n"
      "error: line 9: click on a grid takes \"row N [col N]\"\n";
  EXPECT_EQ(out.str(), expected);
  EXPECT_EQ(code, 1);
}

}  // namespace
}  // namespace fh
