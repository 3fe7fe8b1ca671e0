#include "formshost/forms/grid.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "formshost/forms/script_input.h"
#include "formshost/forms/user_input.h"
#include "formshost/pictures/text_metrics.h"
#include "runtime.h"
#include "script_verbs.h"

namespace fh {

namespace {

constexpr Color kWindow = 0x80000005, kWindowText = 0x80000008;
constexpr int kDefaultColWidth = 975;  // twips

void CheckRange(int v, int lo, int hi) {
  if (v < lo || v > hi) ThrowFormsError(380);
}

}  // namespace

Grid::Grid(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kWindow, kWindowText) {
  // Gives the starting rows and columns their empty cells and default widths.
  resize(rows_, cols_);
}

void Grid::resize(int rows, int cols) {
  // A new column count shifts the cells: going from 2 to 3 columns moves cell (1, 0) from position
  // 2 to 3, so they are copied one by one. A change of rows alone only adds or cuts at the end.
  if (cols != cols_ && !cells_.empty()) {
    std::vector<std::string> next(static_cast<std::size_t>(rows) * cols);
    for (int r = 0; r < std::min(rows, rows_); ++r)
      for (int c = 0; c < std::min(cols, cols_); ++c) next[static_cast<std::size_t>(r) * cols + c] = cells_[at(r, c)];
    cells_ = std::move(next);
  } else {
    cells_.resize(static_cast<std::size_t>(rows) * cols);
  }
  // Remaining columns keep their widths; only added ones get the default.
  colWidths_.resize(static_cast<std::size_t>(cols), kDefaultColWidth);
  // Changed last, because the copy above still needs the old counts.
  rows_ = rows;
  cols_ = cols;
}

// Needs at least one row and column, and fewer fixed rows than rows, since std::clamp requires
// ordered bounds; the setters' checks see to that. It moves the current cell without raising
// RowColChange.
void Grid::clampState() {
  auto clampRow = [&](int& r) { r = std::clamp(r, 0, rows_ - 1); };
  auto clampCol = [&](int& c) { c = std::clamp(c, 0, cols_ - 1); };
  clampRow(row_);
  clampCol(col_);
  clampRow(selStartRow_);
  clampRow(selEndRow_);
  clampCol(selStartCol_);
  clampCol(selEndCol_);
  topRow_ = std::clamp(topRow_, fixedRows_, rows_ - 1);
}

void Grid::setRows(int n) {
  CheckRange(n, 1, 32767);
  if (n <= fixedRows_) ThrowFormsError(380);
  if (n == rows_) return;
  resize(n, cols_);
  clampState();
  changed(prop::Rows);
}

void Grid::setCols(int n) {
  CheckRange(n, 1, 1000);
  if (n <= fixedCols_) ThrowFormsError(380);
  if (n == cols_) return;
  resize(rows_, n);
  clampState();
  changed(prop::Cols);
}

void Grid::setFixedRows(int n) {
  CheckRange(n, 0, rows_ - 1);
  const int old = fixedRows_;
  if (!update(fixedRows_, n, prop::FixedRows)) return;
  if (topRow_ == old) topRow_ = n;  // the first row under the fixed ones stays the first shown
  clampState();
}

void Grid::setFixedCols(int n) {
  CheckRange(n, 0, cols_ - 1);
  update(fixedCols_, n, prop::FixedCols);
}

void Grid::moveTo(int r, int c) {
  bool moved = r != row_ || c != col_;
  row_ = r;
  col_ = c;
  selStartRow_ = selEndRow_ = r;
  selStartCol_ = selEndCol_ = c;
  scrollIntoView(r);
  changed(prop::Row);
  if (moved) RowColChange.raise();
}

void Grid::setRow(int r) {
  CheckRange(r, 0, rows_ - 1);
  moveTo(r, col_);
}

void Grid::setCol(int c) {
  CheckRange(c, 0, cols_ - 1);
  moveTo(row_, c);
}

const std::string& Grid::cell(int r, int c) const {
  CheckRange(r, 0, rows_ - 1);
  CheckRange(c, 0, cols_ - 1);
  return cells_[at(r, c)];
}

void Grid::setCell(int r, int c, std::string t) {
  CheckRange(r, 0, rows_ - 1);
  CheckRange(c, 0, cols_ - 1);
  update(cells_[at(r, c)], std::move(t), prop::Cells);
}

void Grid::setText(std::string t) { setCell(row_, col_, std::move(t)); }

int Grid::visibleRows() const {
  int h = rowHeightTwips();
  // With a height of 3000 twips, a border, one fixed row and rows of 240, 3000 - 30 - 240 = 2730
  // is left, which is 11 whole rows.
  int free = heightTwips() - (borderStyle_ == 1 ? 2 * 15 : 0) - fixedRows_ * h;  // a one-pixel border round it
  // Never below 1, so that a page key always asks for a move and scrollIntoView() has a row to
  // work with. The inner maximum guards against dividing by zero.
  return std::max(1, free / std::max(1, h));
}

void Grid::setTopRow(int r) {
  CheckRange(r, fixedRows_, rows_ - 1);
  update(topRow_, r, prop::TopRow);
}

void Grid::scrollIntoView(int r) {
  if (r < fixedRows_) return;
  if (r < topRow_)
    update(topRow_, r, prop::TopRow);
  else if (r >= topRow_ + visibleRows())
    update(topRow_, std::max(fixedRows_, r - visibleRows() + 1), prop::TopRow);
}

void Grid::setSelStartRow(int r) {
  CheckRange(r, 0, rows_ - 1);
  update(selStartRow_, r, prop::SelStartRow);
}
void Grid::setSelEndRow(int r) {
  CheckRange(r, 0, rows_ - 1);
  update(selEndRow_, r, prop::SelEndRow);
}
void Grid::setSelStartCol(int c) {
  CheckRange(c, 0, cols_ - 1);
  update(selStartCol_, c, prop::SelStartCol);
}
void Grid::setSelEndCol(int c) {
  CheckRange(c, 0, cols_ - 1);
  update(selEndCol_, c, prop::SelEndCol);
}

int Grid::colWidthTwips(int c) const {
  CheckRange(c, 0, cols_ - 1);
  return colWidths_[static_cast<std::size_t>(c)];
}
int Grid::colWidth(int c) const { return static_cast<int>(TwipsToScale(container(), colWidthTwips(c))); }
void Grid::setColWidth(int c, int width) {
  CheckRange(c, 0, cols_ - 1);
  if (width < 0) ThrowFormsError(380);
  update(colWidths_[static_cast<std::size_t>(c)], ScaleToTwips(container(), width), prop::ColWidth);
}

int Grid::rowHeightTwips() const {
  const Font& f = font();
  // One height serves all rows: the font's line height in pixels, at 15 twips each.
  return ScreenTextMetrics().lineHeight(f) * 15;
}
int Grid::rowHeight() const { return static_cast<int>(TwipsToScale(container(), rowHeightTwips())); }

int Grid::rowAt(double y) const {
  int ty = ScaleToTwips(container(), y), h = rowHeightTwips();
  if (ty < 0 || ty >= heightTwips() || h <= 0) return -1;
  int line = ty / h;
  int r = line < fixedRows_ ? line : topRow_ + (line - fixedRows_);
  return r < rows_ ? r : -1;
}

int Grid::colAt(double x) const {
  int tx = ScaleToTwips(container(), x);
  if (tx < 0 || tx >= widthTwips()) return -1;
  for (int c = 0; c < cols_; ++c) {
    // Takes off widths until the point falls inside a column: with two columns of 975, 1000 leaves
    // 25, then -950, so it is column 1. A column of width 0 can never be hit.
    tx -= colWidths_[static_cast<std::size_t>(c)];
    if (tx < 0) return c;
  }
  return -1;
}

double Grid::cellCenterX(int c) const {
  CheckRange(c, 0, cols_ - 1);
  int left = 0;
  for (int k = 0; k < c; ++k) left += colWidths_[static_cast<std::size_t>(k)];
  return TwipsToScale(container(), left + colWidths_[static_cast<std::size_t>(c)] / 2);
}

double Grid::cellCenterY(int r) const {
  CheckRange(r, 0, rows_ - 1);
  int line = r < fixedRows_ ? r : fixedRows_ + (r - topRow_);
  return TwipsToScale(container(), line * rowHeightTwips() + rowHeightTwips() / 2);
}

void Grid::userPress(int button, double x, double y) {
  if (button != vbLeftButton) return;
  int r = rowAt(y), c = colAt(x);
  // Also turns away a miss, as -1 is below any fixed count.
  if (r < fixedRows_ || c < fixedCols_) return;
  moveTo(r, c);
}

void Grid::userKey(int code, int) {
  int r = row_;
  int page = visibleRows();
  if (code == vbKeyUp)
    r = row_ - 1;
  else if (code == vbKeyDown)
    r = row_ + 1;
  else if (code == vbKeyPageUp)
    r = row_ - page;
  else if (code == vbKeyPageDown)
    r = row_ + page;
  else if (code == vbKeyHome)
    r = fixedRows_;
  else if (code == vbKeyEnd)
    r = rows_ - 1;
  else
    return;
  // Keys do not lead into the fixed rows or past the last row; at the edge the row stays the same
  // and no event follows.
  r = std::clamp(r, fixedRows_, rows_ - 1);
  if (r != row_) moveTo(r, col_);
}

void Grid::setScrollBars(int s) {
  CheckRange(s, 0, 3);
  update(scrollBars_, s, prop::ScrollBars);
}
void Grid::setGridLines(bool b) { update(gridLines_, b, prop::GridLines); }
void Grid::setHighLight(bool b) { update(highLight_, b, prop::HighLight); }
void Grid::setBorderStyle(int b) {
  CheckRange(b, 0, 1);
  update(borderStyle_, b, prop::BorderStyle);
}

namespace {

// Cell(r, c) and TextMatrix(r, c).
Value CellText(const Object& o, std::span<const double> at) {
  return Value(static_cast<const Grid&>(o).cell(static_cast<int>(at[0]), static_cast<int>(at[1])));
}

}  // namespace

const PropertyTable& Grid::propertyTable() {
  static const PropertyTable table{&Control::propertyTable(),
                                   {
                                       Member<&Grid::rows, &Grid::setRows>(prop::Rows),
                                       Member<&Grid::cols, &Grid::setCols>(prop::Cols),
                                       Member<&Grid::fixedRows, &Grid::setFixedRows>(prop::FixedRows),
                                       Member<&Grid::fixedCols, &Grid::setFixedCols>(prop::FixedCols),
                                       Member<&Grid::row, &Grid::setRow>(prop::Row),
                                       Member<&Grid::col, &Grid::setCol>(prop::Col),
                                       Member<&Grid::text, &Grid::setText>(prop::Text),
                                       Member<&Grid::topRow, &Grid::setTopRow>(prop::TopRow),
                                       Member<&Grid::selStartRow, &Grid::setSelStartRow>(prop::SelStartRow),
                                       Member<&Grid::selEndRow, &Grid::setSelEndRow>(prop::SelEndRow),
                                       Member<&Grid::selStartCol, &Grid::setSelStartCol>(prop::SelStartCol),
                                       Member<&Grid::selEndCol, &Grid::setSelEndCol>(prop::SelEndCol),
                                       Member<&Grid::scrollBars, &Grid::setScrollBars>(prop::ScrollBars),
                                       Member<&Grid::gridLines, &Grid::setGridLines>(prop::GridLines),
                                       Member<&Grid::highLight, &Grid::setHighLight>(prop::HighLight),
                                       Member<&Grid::borderStyle, &Grid::setBorderStyle>(prop::BorderStyle),
                                   },
                                   {
                                       {prop::Cell, 2, CellText},
                                       {prop::TextMatrix, 2, CellText},
                                       {prop::ColWidth, 1,
                                        [](const Object& o, std::span<const double> c) {
                                          return Value(static_cast<const Grid&>(o).colWidth(static_cast<int>(c[0])));
                                        }},
                                       {prop::RowHeight, 1,
                                        [](const Object& o, std::span<const double> r) {
                                          const auto& g = static_cast<const Grid&>(o);
                                          CheckRange(static_cast<int>(r[0]), 0, g.rows() - 1);
                                          return Value(g.rowHeight());
                                        }},
                                   }};
  return table;
}

}  // namespace fh

namespace fh {

namespace {

// "click Form.Grid1 row 3 [col 1]" (and dblclick): the user clicks that cell,
// scrolled into view first; without words, a click on the grid as anywhere.
void ClickCell(const ScriptAction& a, Object& target, bool twice) {
  auto& g = static_cast<Grid&>(target);
  ScriptInput& user = ScriptInputInUse();
  if (a.rest.empty()) return twice ? user.dblClick(g) : user.click(g);
  std::istringstream in(a.rest);
  std::string w1, n1, w2, n2, extra;
  in >> w1 >> n1 >> w2 >> n2 >> extra;
  if (w1 != "row" || n1.empty() || (!w2.empty() && (w2 != "col" || n2.empty())) || !extra.empty())
    throw std::invalid_argument(a.verb + " on a grid takes \"row N [col N]\"");
  const int r = ScriptNumber(n1), c = w2.empty() ? g.fixedCols() : ScriptNumber(n2);
  if (r < g.fixedRows() || r >= g.rows()) throw std::invalid_argument(a.target + " has no row " + n1);
  if (c < g.fixedCols() || c >= g.cols()) throw std::invalid_argument(a.target + " has no column " + n2);
  if (r < g.topRow()) g.setTopRow(r);
  if (r >= g.topRow() + g.visibleRows()) g.setTopRow(std::max(g.fixedRows(), r - g.visibleRows() + 1));
  user.clickAt(g, g.cellCenterX(c), g.cellCenterY(r), twice);
}

const bool kCellClickVerbs = [] {
  RegisterVerbOf(Kind::Grid, "click", [](ScriptRun&, const ScriptAction& a, Object* o) { ClickCell(a, *o, false); });
  RegisterVerbOf(Kind::Grid, "dblclick", [](ScriptRun&, const ScriptAction& a, Object* o) { ClickCell(a, *o, true); });
  return true;
}();

}  // namespace

}  // namespace fh
