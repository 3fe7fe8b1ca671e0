// Filling a list box of a shown form with 4,000 items through the forms model
// and its Qt peer, beside a plain QListWidget filled with the same items and
// with the same setting as the peer's list (uniform item sizes). Runs on the
// offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <string>
#include <vector>

#include "formshost/forms.h"
#include "formshost/forms_qt/qt_front_end.h"

namespace {

std::vector<std::string> Items(int n) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back("1996/04/" + std::to_string(10 + i % 20) + " 会議 " + std::to_string(i));
  return items;
}

struct ListForm : fh::Form {
  ListForm() : fh::Form("ListForm") {
    move(0, 0, 6000, 4500);
    List1.move(120, 120, 5000, 3600);
  }
  fh::ListBox List1{this, "List1"};
};

void BM_FormsListBoxAddItem(benchmark::State& state) {
  const auto items = Items(static_cast<int>(state.range(0)));
  fh::forms_qt::QtFrontEnd fe;
  fh::SetFrontEnd(&fe);
  ListForm f;
  f.show();
  for (auto _ : state) {
    f.List1.clear();
    for (const auto& item : items) f.List1.addItem(item);
    QCoreApplication::processEvents();  // the list lays out and paints
  }
  f.unload();
  fh::SetFrontEnd(nullptr);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FormsListBoxAddItem)->Arg(1000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_QListWidgetAddItem(benchmark::State& state) {
  const auto items = Items(static_cast<int>(state.range(0)));
  QWidget window;
  window.resize(400, 300);
  auto* list = new QListWidget(&window);
  list->setGeometry(8, 8, 333, 240);
  list->setUniformItemSizes(true);  // as the list box's peer
  window.show();
  for (auto _ : state) {
    list->clear();
    for (const auto& item : items) list->addItem(QString::fromStdString(item));
    QCoreApplication::processEvents();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_QListWidgetAddItem)->Arg(1000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
