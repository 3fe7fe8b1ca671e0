// The grid: a table of text cells with fixed rows and columns at the top and
// left, a current cell (Row, Col), a selection and a first visible row. Every
// row is one line of the grid's font high (the screen metrics of
// formshost/pictures, the same headless and in real windows), so code can turn
// a mouse position into a row itself or ask rowAt().
//
//   fh::Grid Grid1{this, "Grid1"};
//   Grid1.move(120, 960, 4575, 2655);
//   Grid1.setFixedRows(0);
//   Grid1.setFixedCols(0);
//   Grid1.setRows(100);
//   Grid1.MouseDown = [this](int button, int, double, double y) { ... Grid1.row() ... };
#pragma once

#include <string>
#include <vector>

#include "formshost/forms/control.h"

namespace fh {

namespace prop {
FH_PROPERTY(Rows)
FH_PROPERTY(Cols)
FH_PROPERTY(FixedRows)
FH_PROPERTY(FixedCols)
FH_PROPERTY(Row)
FH_PROPERTY(Col)
FH_PROPERTY(TopRow)
FH_PROPERTY(SelStartRow)
FH_PROPERTY(SelEndRow)
FH_PROPERTY(SelStartCol)
FH_PROPERTY(SelEndCol)
FH_PROPERTY(GridLines)
FH_PROPERTY(HighLight)
FH_PROPERTY(ColWidth)    // any column's width
FH_PROPERTY(Cells)       // any cell's text
FH_PROPERTY(Cell)        // read: one cell's text, Cell(r, c)
FH_PROPERTY(TextMatrix)  // the same
FH_PROPERTY(RowHeight)   // read: the height of a row (twips)
}  // namespace prop

class Grid : public Control {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  Grid(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::Grid; }
  bool canFocus() const override { return true; }
  // A left press moves the current cell (and the selection) to the cell under
  // the pointer before MouseDown is raised; presses on fixed cells or below
  // the last row move nothing.
  void userPress(int button, double x, double y) override;
  void userClick() override { Click.raise(); }
  // Up, Down, PgUp, PgDn, Home, End move the current row (RowColChange).
  void userKey(int code, int ch) override;

  // Sizes: Rows 1..32767 and more than FixedRows, Cols 1..1000 and more than
  // FixedCols, else 380. Cells kept when the grid grows; the current cell,
  // selection and top row are pulled back inside when it shrinks.
  int rows() const { return rows_; }
  void setRows(int n);
  int cols() const { return cols_; }
  void setCols(int n);
  int fixedRows() const { return fixedRows_; }
  void setFixedRows(int n);  // 0..Rows-1
  int fixedCols() const { return fixedCols_; }
  void setFixedCols(int n);  // 0..Cols-1

  // The current cell: 0..Rows-1, 0..Cols-1, else 380. A change raises
  // RowColChange, collapses the selection onto the cell and scrolls the row
  // into view.
  int row() const { return row_; }
  void setRow(int r);
  int col() const { return col_; }
  void setCol(int c);
  // The text of the current cell.
  const std::string& text() const { return cell(row_, col_); }
  void setText(std::string t);
  // Any cell (the program's convenience; out of range: 380).
  const std::string& cell(int r, int c) const;
  void setCell(int r, int c, std::string t);

  // The first scrollable row shown under the fixed rows: FixedRows..Rows-1.
  int topRow() const { return topRow_; }
  void setTopRow(int r);
  // How many scrollable rows fit under the fixed rows (at least 1).
  int visibleRows() const;

  // The selected block, ends in any order inside the grid; the rows between
  // SelStartRow and SelEndRow are shown highlighted.
  int selStartRow() const { return selStartRow_; }
  int selEndRow() const { return selEndRow_; }
  int selStartCol() const { return selStartCol_; }
  int selEndCol() const { return selEndCol_; }
  void setSelStartRow(int r);
  void setSelEndRow(int r);
  void setSelStartCol(int c);
  void setSelEndCol(int c);

  // Widths in twips, in the container's scale by name (ColWidth(i)); negative: 380.
  int colWidthTwips(int c) const;
  int colWidth(int c) const;
  void setColWidth(int c, int width);
  // One row's height in twips: the line height of the grid's font.
  int rowHeightTwips() const;
  int rowHeight() const;  // in the container's scale

  // The row and column at a point of the grid (the container's scale, as the
  // mouse events give it); -1 outside the cells.
  int rowAt(double y) const;
  int colAt(double x) const;
  // The middle of a cell in the container's scale (for scripts playing the user).
  double cellCenterX(int c) const;
  double cellCenterY(int r) const;

  int scrollBars() const { return scrollBars_; }
  void setScrollBars(int s);  // 0 none, 1 horizontal, 2 vertical, 3 both
  bool gridLines() const { return gridLines_; }
  void setGridLines(bool b);
  bool highLight() const { return highLight_; }
  void setHighLight(bool b);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int b);  // 0 none, 1 fixed single
  // The picture file shown at the pointer while a row is dragged is the
  // generic DragIcon of every control (formshost/forms/drag_drop.h).

  // The current cell moved (by the user or by code).
  Event<> RowColChange;

 private:
  void resize(int rows, int cols);
  void clampState();
  void scrollIntoView(int r);
  void moveTo(int r, int c);
  std::size_t at(int r, int c) const { return static_cast<std::size_t>(r) * cols_ + c; }
  std::vector<std::string> cells_;
  std::vector<int> colWidths_;  // twips
  int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 1, col_ = 1, topRow_ = 1;
  int selStartRow_ = 1, selEndRow_ = 1, selStartCol_ = 1, selEndCol_ = 1;
  int scrollBars_ = 3, borderStyle_ = 1;
  bool gridLines_ = true, highLight_ = true;
};

}  // namespace fh
