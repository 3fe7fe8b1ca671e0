// The calendar of the day cells in the two modes: a two-week view (rokuyo and
// holidays of 14 days) and the rokuyo of a whole year. Each run walks views
// over 1994–2020, the years both modes cover, so the current mode pays for
// every lunar year it meets once per run and reuses it afterwards, as the
// program does while the user pages through a year.
#include <benchmark/benchmark.h>

#include "schedule/calendar_mode.h"

namespace {

using namespace std::chrono;

constexpr sys_days kFirstMonday{1994y / 1 / 3};
constexpr int kViews = 27 * 26;  // two-week views over 27 years

void View(benchmark::State& state, schedule::CalendarMode mode) {
  int v = 0;
  for (auto _ : state) {
    const auto cells = schedule::CalendarCells(kFirstMonday + days{14 * (v++ % kViews)}, mode);
    benchmark::DoNotOptimize(cells);
  }
}

void BM_ViewOriginal(benchmark::State& state) { View(state, schedule::CalendarMode::Original); }
void BM_ViewCurrent(benchmark::State& state) { View(state, schedule::CalendarMode::Current); }

// The rokuyo of every day of a year in the current mode.
void BM_YearCurrent(benchmark::State& state) {
  int y = 0;
  for (auto _ : state) {
    const year yy{1994 + y++ % 27};
    for (sys_days d = sys_days{yy / 1 / 1}; d <= sys_days{yy / 12 / 31}; d += days{1})
      benchmark::DoNotOptimize(schedule::LunisolarRokuyoLabel(year_month_day{d}));
  }
}

// A lunar year computed afresh: the new moons and solar terms of one year,
// what the first view of a year not seen before costs.
void BM_YearCurrentFirstSight(benchmark::State& state) {
  int y = 1873;
  for (auto _ : state) {
    if (y > 2100) {
      state.SkipWithError("out of fresh years");
      break;
    }
    benchmark::DoNotOptimize(schedule::LunisolarRokuyoLabel(year{y++} / 6 / 1));
  }
}

BENCHMARK(BM_ViewOriginal);
BENCHMARK(BM_ViewCurrent);
BENCHMARK(BM_YearCurrent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YearCurrentFirstSight)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
