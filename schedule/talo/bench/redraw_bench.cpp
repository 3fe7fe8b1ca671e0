// The calendar window's redraw (ShowCalendar: TALO.DAT read afresh, 14 cells
// with entries, rokuyo and holidays) in the two calendar modes, headless, over
// a TALO.DAT of 10,000 lines. The views page through 1994–2020, the years both
// modes cover.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "calendar_window.h"
#include "formshost/codepage.h"
#include "formshost/forms.h"
#include "formshost/forms/headless.h"

namespace {

namespace fs = std::filesystem;

// Sets up the program once: data file, home directory, front end, clock and then the window, which
// needs all of them in place.
struct Window {
  Window() : frontEnd(sink) {
    home = fs::temp_directory_path() / ("talo_redraw_" + std::to_string(::getpid()));
    fs::create_directories(home);
    std::ofstream dat(home / "TALO.DAT", std::ios::binary);
    for (int i = 0; i < 10000; ++i) {
      char token[16];
      std::snprintf(token, sizeof token, "%02d/%02d/%02d", 94 + i % 7, 1 + i % 12, 1 + i % 28);
      dat << token << ' ' << fh::ToCp932("会議 資料の確認") << ' ' << i << "\r\n";
    }
    // Closed here so that all lines are on disk before the window reads them.
    dat.close();
    ::setenv("FENKO_HOME", home.c_str(), 1);
    fh::SetFrontEnd(&frontEnd);
    // A fixed day keeps the views the same whenever the benchmark runs.
    fh::Clock::simulate(fh::At(fh::MakeDate(1994, 1, 3)));
    fh::Dispatch([] { fh::TheForm<schedule::talo::TaloFrm>().show(); });
  }
  ~Window() {
    frontEnd.setQuiet(true);
    fh::End();
    fh::SetFrontEnd(nullptr);
    fs::remove_all(home);
  }
  // Declared before frontEnd, which is built on it and must be destroyed first.
  std::ostringstream sink;
  fh::HeadlessFrontEnd frontEnd;
  fs::path home;
};

// Built on the first call and shared by both benchmarks, so the data file is written once.
Window& TheWindow() {
  static Window window;
  return window;
}

void Redraw(benchmark::State& state, schedule::CalendarMode mode) {
  // Called ahead of the loop to keep the setup out of the measured time.
  TheWindow();
  schedule::talo::TaloFrm& calendar = fh::TheForm<schedule::talo::TaloFrm>();
  calendar.CalendarMode = mode;
  calendar.WeekOffset = 0;
  int views = 0;
  for (auto _ : state) {
    // Steps two weeks, a full view, per round: 0, -2, -4 and so on to -1402, then from 0 again.
    // The 702 views span about 27 years.
    calendar.WeekOffset = -2 * (views++ % (27 * 26));
    calendar.ShowCalendar();
  }
}

void BM_RedrawOriginal(benchmark::State& state) { Redraw(state, schedule::CalendarMode::Original); }
void BM_RedrawCurrent(benchmark::State& state) { Redraw(state, schedule::CalendarMode::Current); }

BENCHMARK(BM_RedrawOriginal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawCurrent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
