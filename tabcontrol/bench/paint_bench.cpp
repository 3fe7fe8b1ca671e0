// Paint of a 20-tab control into a raster DC against QTabBar rendering 20
// tabs into a QImage of the same size. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTabBar>

#include <memory>
#include <string>

#include <formshost/ctlhost_host.h>
#include <formshost/qt/raster_dc.h>

#include "tabcontrol/tab_record.h"

namespace {

constexpr int kTabs = 20;
constexpr int kWidth = 1000;  // all twenty 48-pixel tabs fit
constexpr int kHeight = 200;

std::string Caption() {
  std::string caption;
  for (int i = 1; i <= kTabs; ++i) caption += (i > 1 ? "|" : "") + std::string("Tab ") + std::to_string(i);
  return caption;
}

// Paints into `surface`; arg 0 is Style3D.
template <class Surface>
void Paint(benchmark::State& state, std::shared_ptr<Surface> surface) {
  fh::resetHost();
  fh::registerLinkedLibrary([](uint16_t, uint16_t) -> int16_t { return pelix::RegisterControlModel(); }, nullptr);
  const HWND form = fh::createTopWindow(kWidth, kHeight);
  const HCTL ctl = fh::createControl(fh::findModel("PelixFrame"), form, kWidth, kHeight);
  fh::setCaption(ctl, Caption());
  fh::setProperty(ctl, pelix::kPropTabs, kTabs);
  fh::setProperty(ctl, pelix::kPropStyle3D, state.range(0));
  fh::setProperty(ctl, pelix::kPropFrontTabColor, 0x00C0C0C0);
  const HDC dc = fh::createDc(surface, fh::controlWindow(ctl));
  for (auto _ : state) {
    fh::sendToControl(ctl, WM_PAINT, dc, 0);
    benchmark::DoNotOptimize(surface.get());
  }
  fh::deleteDc(dc);
  fh::resetHost();
}

void PelixPaint(benchmark::State& state) { Paint(state, std::make_shared<fh::qt::RasterDc>(QSize(kWidth, kHeight))); }
BENCHMARK(PelixPaint)->Arg(0)->Arg(1)->ArgName("style3d")->Unit(benchmark::kMicrosecond);

// The same paint into a DC that draws nothing: the cost of the control and
// the host's GDI layer without any pixels.
void PelixPaintNoPixels(benchmark::State& state) { Paint(state, std::make_shared<fh::NullDc>()); }
BENCHMARK(PelixPaintNoPixels)->Arg(0)->Arg(1)->ArgName("style3d")->Unit(benchmark::kMicrosecond);

void QtTabBarPaint(benchmark::State& state) {
  QTabBar bar;
  for (int i = 1; i <= kTabs; ++i) bar.addTab(QString("Tab %1").arg(i));
  bar.setExpanding(false);
  bar.resize(kWidth, 32);
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    bar.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(QtTabBarPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
