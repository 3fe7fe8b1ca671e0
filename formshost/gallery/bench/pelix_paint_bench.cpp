// One full paint of a 20-tab PELIX control into a raster DC against QTabBar
// painting the same 20 tabs into a QImage of the same size. Equal work on
// both sides: all twenty 48 x 32 tabs drawn (no scroll buttons, no eliding),
// the same font without antialiasing, a flat style without gradients, a
// 1000 x 200 picture. Runs on the offscreen platform. With BENCH_PNG=DIR
// both pictures are written to DIR (pelix.png, qtabbar.png) to compare.
#include <benchmark/benchmark.h>
#include <formshost/control_host_qt/raster_dc.h>
#include <formshost/ctlhost_host.h>
#include <formshost/program_files.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <memory>
#include <string>

namespace {

constexpr int kTabs = 20;
constexpr int kWidth = 1000;  // all twenty 48-pixel tabs fit
constexpr int kHeight = 200;
constexpr int kTabWidth = 48, kTabHeight = 32;  // PELIX's defaults: 720 x 480 twips

std::string LibraryPath() { return (fh::PrivateLibraryDirectory() / "libpelix.so").string(); }

std::string Caption() {
  std::string caption;
  for (int i = 1; i <= kTabs; ++i) caption += (i > 1 ? "|" : "") + std::string("Tab ") + std::to_string(i);
  return caption;
}

void Set(HCTL ctl, const char* name, int32_t value) {
  fh::SetProperty(ctl, fh::PropertyIndex(fh::ControlModel(ctl), name), value);
}

// Paints into `surface`; arg 0 is Style3D.
void Paint(benchmark::State& state, std::shared_ptr<fh::DcBackend> surface) {
  fh::ResetHost();
  const int lib = fh::LoadControlLibrary(LibraryPath());
  const HWND form = fh::CreateTopWindow(kWidth, kHeight);
  const HCTL ctl = fh::CreateControl(fh::FirstModel(lib), form, kWidth, kHeight);
  fh::SetCaption(ctl, Caption());
  Set(ctl, "Tabs", kTabs);
  Set(ctl, "Style3D", static_cast<int32_t>(state.range(0)));
  Set(ctl, "FrontTabColor", 0x00C0C0C0);
  const HDC dc = fh::CreateDc(surface, fh::ControlWindow(ctl));
  for (auto _ : state) {
    fh::SendToControl(ctl, WM_PAINT, dc, 0);
    benchmark::DoNotOptimize(surface.get());
  }
  fh::DeleteDc(dc);
  fh::ResetHost();
  if (auto* raster = dynamic_cast<fh::control_host_qt::RasterDc*>(surface.get());
      raster && qEnvironmentVariableIsSet("BENCH_PNG"))
    raster->savePng(qEnvironmentVariable("BENCH_PNG") + "/pelix.png");
}

void PelixPaint(benchmark::State& state) {
  Paint(state, std::make_shared<fh::control_host_qt::RasterDc>(QSize(kWidth, kHeight)));
}
BENCHMARK(PelixPaint)->Arg(0)->Arg(1)->ArgName("style3d")->Unit(benchmark::kMicrosecond);

// The same paint into a DC that draws nothing: the cost of the control and
// the host's GDI layer without any pixels.
void PelixPaintNoPixels(benchmark::State& state) { Paint(state, std::make_shared<fh::NullDc>()); }
BENCHMARK(PelixPaintNoPixels)->Arg(0)->Arg(1)->ArgName("style3d")->Unit(benchmark::kMicrosecond);

// Every tab the size of a PELIX tab, so all twenty are laid out and drawn.
class FixedTabBar : public QTabBar {
 protected:
  QSize tabSizeHint(int) const override { return QSize(kTabWidth, kTabHeight); }
  QSize minimumTabSizeHint(int) const override { return QSize(kTabWidth, kTabHeight); }
};

// The flat Windows style with PELIX's small label margins, so captions such
// as "Tab 20" show whole in a 48-pixel tab as they do in PELIX.
class FlatStyle : public QProxyStyle {
 public:
  FlatStyle() : QProxyStyle(QStyleFactory::create("Windows")) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace || metric == PM_TabBarTabVSpace) return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

void QtTabBarPaint(benchmark::State& state) {
  auto flat = std::make_unique<FlatStyle>();
  FixedTabBar bar;
  bar.setStyle(flat.get());
  // The font PELIX paints its captions with (the system font), unantialiased.
  bar.setFont(fh::control_host_qt::FontFor(fh::FontInfo(GetStockObject(SYSTEM_FONT))));
  bar.setUsesScrollButtons(false);
  bar.setElideMode(Qt::ElideNone);
  bar.setExpanding(false);
  bar.setDrawBase(true);
  for (int i = 1; i <= kTabs; ++i) bar.addTab(QString("Tab %1").arg(i));
  bar.resize(kWidth, kHeight);
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  // Every tab lies inside the picture.
  if (bar.tabRect(kTabs - 1).right() >= kWidth) state.SkipWithError("QTabBar did not lay out all tabs");
  for (auto _ : state) {
    image.fill(Qt::white);
    bar.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  if (qEnvironmentVariableIsSet("BENCH_PNG")) image.save(qEnvironmentVariable("BENCH_PNG") + "/qtabbar.png");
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
