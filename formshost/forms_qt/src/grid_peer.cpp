// The grid's peer: a scroll area that paints only the rows in view (white
// cells, grey lines, no header, the selected rows highlighted), rows one line
// of the font high as the model counts them, and a vertical scroll bar that
// moves TopRow. Presses go through the model, which moves the current cell
// before MouseDown.
#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "formshost/forms/frontend.h"
#include "formshost/forms/grid.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/pictures/qt_bridge.h"
#include "peers.h"

namespace fh::forms_qt {

namespace {

constexpr Color kButtonFace = 0x8000000F, kButtonText = 0x80000012;
constexpr Color kHighlight = 0x8000000D, kHighlightText = 0x8000000E;
const QColor kLineColor(128, 128, 128);

class GridWidget : public QAbstractScrollArea {
 public:
  GridWidget(QWidget* parent, Grid& grid) : QAbstractScrollArea(parent), grid_(grid) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cells take the focus and the keys: the scroll area makes itself the
    // viewport's focus proxy, which would keep them on the frame instead.
    viewport()->setFocusProxy(nullptr);
    viewport()->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(viewport());
  }
  std::function<void()> resized;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(viewport());
    paintGrid(p, grid_, viewport()->rect());
  }
  void resizeEvent(QResizeEvent* e) override {
    QAbstractScrollArea::resizeEvent(e);
    if (resized) resized();
  }
  void scrollContentsBy(int, int) override { viewport()->update(); }
  // The model moves the current row on the arrow and page keys; the scroll
  // area must not scroll once more.
  void keyPressEvent(QKeyEvent* e) override { e->ignore(); }

 public:
  static void paintGrid(QPainter& p, const Grid& g, const QRect& area) {
    const QFont font = pictures::ScreenFont(g.font());
    p.setFont(font);
    const int h = std::max(1, TwipsToPixels(g.rowHeightTwips()));
    const int ascent = QFontMetrics(font).ascent();
    p.fillRect(area, ToQColor(g.backColor()));
    const int selFrom = std::min(g.selStartRow(), g.selEndRow()), selTo = std::max(g.selStartRow(), g.selEndRow());
    std::vector<int> widths(static_cast<std::size_t>(g.cols()));
    for (int c = 0; c < g.cols(); ++c) widths[static_cast<std::size_t>(c)] = TwipsToPixels(g.colWidthTwips(c));
    const QColor back = ToQColor(g.backColor()), fore = TextColorOn(back, g.foreColor());
    const QColor face = ToQColor(kButtonFace), faceText = TextColorOn(face, kButtonText);
    const QColor high = ToQColor(kHighlight), highText = TextColorOn(high, kHighlightText);
    int y = 0;
    auto paintRow = [&](int r) {
      bool selected = g.highLight() && r >= selFrom && r <= selTo && r >= g.fixedRows();
      int x = 0;
      for (int c = 0; c < g.cols() && x < area.width(); ++c) {
        const int w = widths[static_cast<std::size_t>(c)];
        if (w <= 0) continue;
        const bool fixed = r < g.fixedRows() || c < g.fixedCols();
        const QRect cell(x, y, w, h);
        const QColor& bg = fixed ? face : selected ? high : back;
        if (bg != back) p.fillRect(cell, bg);
        const std::string& text = g.cell(r, c);
        if (!text.empty()) {
          p.setPen(fixed ? faceText : selected ? highText : fore);
          p.setClipRect(cell.adjusted(0, 0, -1, -1));
          p.drawText(x + 2, y + ascent, QString::fromStdString(text));
          p.setClipping(false);
        }
        if (g.gridLines()) {
          // One device pixel at every scale: a logical pixel's width would
          // come out 1 or 2 pixels thick at 125 %.
          p.setPen(QPen(kLineColor, 0));
          p.drawLine(x + w - 1, y, x + w - 1, y + h - 1);
          p.drawLine(x, y + h - 1, x + w - 1, y + h - 1);
        }
        x += w;
      }
      y += h;
    };
    for (int r = 0; r < g.fixedRows() && y < area.height(); ++r) paintRow(r);
    for (int r = g.topRow(); r < g.rows() && y < area.height(); ++r) paintRow(r);
  }

 private:
  Grid& grid_;
};

class GridPeer : public ControlPeer {
 public:
  GridPeer(QtFrontEnd& fe, Grid& g, QWidget* parent) : ControlPeer(fe, g, new GridWidget(parent, g)) {
    area()->resized = [this] { syncScrollBar(); };
    route(area()->viewport(), true, true, true);
    routeKeys(area()->viewport());
    QObject::connect(area()->verticalScrollBar(), &QScrollBar::valueChanged, guard.get(), [this](int v) {
      Grid& g = grid();
      if (syncing || v + g.fixedRows() == g.topRow()) return;
      auto token = alive;
      Run(token, [&] { g.setTopRow(std::clamp(v + g.fixedRows(), g.fixedRows(), g.rows() - 1)); });
    });
  }
  GridWidget* area() const { return static_cast<GridWidget*>(widget_.data()); }
  Grid& grid() const { return static_cast<Grid&>(control()); }

  // Cell texts, the current cell, the selection and scrolling only repaint.
  void sync(PropertyId property) override {
    if (widget_ &&
        (property == prop::Cells || property == prop::Text || property == prop::Row || property == prop::Col ||
         property == prop::SelStartRow || property == prop::SelEndRow || property == prop::SelStartCol ||
         property == prop::SelEndCol || property == prop::TopRow || property == prop::DragIcon)) {
      if (property == prop::TopRow) syncScrollBar();
      area()->viewport()->update();
      return;
    }
    ControlPeer::sync(property);
  }

 protected:
  void syncKind(PropertyId) override {
    const Grid& g = grid();
    area()->setFrameStyle(g.borderStyle() == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    area()->setVerticalScrollBarPolicy((g.scrollBars() & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    syncColors(area()->viewport(), true);
    syncScrollBar();
    area()->viewport()->update();
  }

 private:
  void syncScrollBar() {
    const Grid& g = grid();
    const int h = std::max(1, TwipsToPixels(g.rowHeightTwips()));
    const int fits = std::max(1, area()->viewport()->height() / h - g.fixedRows());
    const int scrollable = g.rows() - g.fixedRows();
    QScrollBar* bar = area()->verticalScrollBar();
    bool was = syncing;
    syncing = true;
    bar->setRange(0, std::max(0, scrollable - fits));
    bar->setPageStep(fits);
    bar->setSingleStep(1);
    bar->setValue(g.topRow() - g.fixedRows());
    syncing = was;
  }
};

const PeerRegistration kGrid{Kind::Grid, MakerFor<GridPeer, Grid>()};

}  // namespace

}  // namespace fh::forms_qt
