// Filling a 100-row, 2-column grid of a shown form through the forms model and
// its Qt peer and painting it, beside a QTableWidget set up to look the same
// (no headers, the same font, row height and column widths, grid lines, row 0
// current, a vertical scroll bar, texts cut at the cell's edge) doing the same: 200 fresh cell texts, then
// one paint of the widget into an image of its size. Offscreen platform.
// BENCH_PNG=DIR writes both pictures to check that the work is equal.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <string>
#include <vector>

#include "formshost/forms.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "formshost/pictures/qt_bridge.h"
#include "formshost/pictures/text_metrics.h"

namespace {

constexpr int kRows = 100, kCols = 2;
const fh::TextFont kFont{"ＭＳ 明朝", 12};

// Two sets of texts, taken in turn, so that every pass changes every cell.
std::vector<std::string> Texts(int pass) {
  std::vector<std::string> t;
  for (int r = 0; r < kRows; ++r) {
    t.push_back((pass ? "会議のメモ " : "買い物メモ ") + std::to_string(r));
    t.push_back("96/04/" + std::to_string(10 + r % 20) + (pass ? " 09:30" : " 18:05"));
  }
  return t;
}

struct GridForm : fh::Form {
  GridForm() : fh::Form("GridForm") {
    move(0, 0, 6000, 4500);
    Grid1.move(120, 960, 4575, 2655);
    Grid1.setFontName(kFont.name);
    Grid1.setFontSize(kFont.size);
    Grid1.setFixedRows(0);
    Grid1.setFixedCols(0);
    Grid1.setRows(kRows);
    Grid1.setScrollBars(2);
    Grid1.setColWidth(0, 3200);
    Grid1.setColWidth(1, 1030);
  }
  fh::Grid Grid1{this, "Grid1"};
};

void SaveIfAsked(const QImage& image, const char* name) {
  QByteArray dir = qgetenv("BENCH_PNG");
  if (!dir.isEmpty()) image.save(QString::fromUtf8(dir) + "/" + name);
}

void BM_FormsGridFillAndPaint(benchmark::State& state) {
  const std::vector<std::string> texts[2] = {Texts(0), Texts(1)};
  fh::forms_qt::QtFrontEnd fe;
  fh::SetFrontEnd(&fe);
  GridForm f;
  f.show();
  QWidget* w = fe.widget(f.Grid1);
  QImage image(w->size(), QImage::Format_RGB32);
  int pass = 0;
  for (auto _ : state) {
    const auto& t = texts[pass++ & 1];
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) f.Grid1.setCell(r, c, t[static_cast<std::size_t>(r * kCols + c)]);
    f.Grid1.setRow(0);
    w->render(&image);
  }
  SaveIfAsked(image, "grid_forms.png");
  f.unload();
  fh::SetFrontEnd(nullptr);
}
BENCHMARK(BM_FormsGridFillAndPaint)->Unit(benchmark::kMicrosecond);

void BM_QTableWidgetFillAndPaint(benchmark::State& state) {
  const std::vector<std::string> texts[2] = {Texts(0), Texts(1)};
  QWidget window;
  window.resize(400, 300);
  auto* table = new QTableWidget(kRows, kCols, &window);
  table->setGeometry(8, 64, 4575 / 15, 2655 / 15);
  table->setFont(fh::pictures::ScreenFont(kFont));
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  const int h = fh::ScreenTextMetrics().lineHeight(kFont);
  table->verticalHeader()->setMinimumSectionSize(1);
  table->verticalHeader()->setDefaultSectionSize(h);
  table->setColumnWidth(0, 3200 / 15);
  table->setColumnWidth(1, 1030 / 15 + 1);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setFrameStyle(QFrame::Box | QFrame::Plain);
  table->setTextElideMode(Qt::ElideNone);  // cut at the cell's edge, as the grid does
  table->setWordWrap(false);
  // The style's own grid-line colour: a style sheet for the grey of the grid
  // would slow every paint of the table down.
  window.show();
  QImage image(table->size(), QImage::Format_RGB32);
  int pass = 0;
  for (auto _ : state) {
    const auto& t = texts[pass++ & 1];
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        table->setItem(r, c, new QTableWidgetItem(QString::fromStdString(t[static_cast<std::size_t>(r * kCols + c)])));
    table->setCurrentCell(0, 0);
    table->render(&image);
  }
  SaveIfAsked(image, "grid_qtablewidget.png");
}
BENCHMARK(BM_QTableWidgetFillAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
