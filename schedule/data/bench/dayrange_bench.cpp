// The calendar's day-range read over a large TALO.DAT, beside `grep -c` over the
// same file, so the two can be compared in one run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "formshost/codepage.h"
#include "schedule/datafile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A TALO.DAT of one million lines (about 40 MB): entries of many months and
// years in every token form, with notes lines between them.
const fs::path& BigFile() {
  static const fs::path file = [] {
    const fs::path dir = fs::temp_directory_path() / ("talo_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    static const struct Remove {
      fs::path dir;
      ~Remove() { fs::remove_all(dir); }
    } remove{dir};
    const fs::path f = dir / "TALO.DAT";
    std::ofstream out(f, std::ios::binary);
    std::mt19937 rng(7);
    const std::string meeting = fh::ToCp932("会議 資料の確認と打ち合わせ");
    const std::string notes = fh::ToCp932("会議室 3F 第二会議室にて");
    char token[16];
    for (int i = 0; i < 1'000'000; ++i) {
      const unsigned y = 90 + rng() % 10, m = 1 + rng() % 12, d = 1 + rng() % 28;
      const unsigned kind = rng() % 100;
      if (kind < 25) {
        out << notes << "\r\n";
        continue;
      }
      if (kind < 27)
        std::snprintf(token, sizeof token, "%02u/%02u", m, d);  // yearly
      else if (kind < 28)
        std::snprintf(token, sizeof token, "%02u", d);  // monthly
      else if (kind < 35)
        std::snprintf(token, sizeof token, "%u/%u/%u", y, m, d);  // unpadded
      else
        std::snprintf(token, sizeof token, "%02u/%02u/%02u", y, m, d);
      out << token << ' ' << meeting << ' ' << i << "\r\n";
    }
    return f;
  }();
  return file;
}

void BM_ReadDayRange(benchmark::State& state) {
  const fs::path& f = BigFile();
  std::size_t entries = 0;
  for (auto _ : state) {
    const auto r = schedule::ReadDayRange(f, fh::MakeDate(1996, 4, 1));
    entries = 0;
    for (const auto& day : r.days) entries += day.size();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(f)));
}

// The search finds the CP932 form of the word in the raw bytes and decodes
// only the lines that hold it.
void Search(benchmark::State& state, const char* word) {
  const fs::path& f = BigFile();
  std::size_t found = 0;
  for (auto _ : state) {
    found = schedule::Search(f, word).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["lines"] = static_cast<double>(found);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(f)));
}
// A word of a quarter of the lines (every notes line), and one of a few lines.
constexpr const char* kCommonWord = "第二会議室にて";
constexpr const char* kRareWord = "打ち合わせ 99999";
void BM_Search(benchmark::State& state) { Search(state, kCommonWord); }
void BM_SearchRare(benchmark::State& state) { Search(state, kRareWord); }

// The search as the window runs it: the first 1,000 lines decoded, the rest counted.
void BM_SearchShown(benchmark::State& state) {
  const fs::path& f = BigFile();
  std::size_t found = 0;
  for (auto _ : state) {
    found = schedule::SearchShown(f, kCommonWord).count;
    benchmark::DoNotOptimize(found);
  }
  state.counters["lines"] = static_cast<double>(found);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(f)));
}

// Runs `grep -c [-F] pattern` over the same file (no shell) and reads its count
// from a pipe (grep stops at the first match when its output is /dev/null).
void GrepCount(benchmark::State& state, bool fixed, const std::string& pattern) {
  const fs::path& f = BigFile();
  const std::string path = f.string();
  long count = 0;
  for (auto _ : state) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    char arg0[] = "grep", arg1[] = "-c", arg2[] = "-F";
    std::string word = pattern;
    char* argv[] = {arg0,
                    arg1,
                    fixed ? arg2 : word.data(),
                    fixed ? word.data() : const_cast<char*>(path.c_str()),
                    fixed ? const_cast<char*>(path.c_str()) : nullptr,
                    nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "grep", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    if (rc != 0) {
      ::close(pipe_fds[0]);
      state.SkipWithError("grep cannot be started");
      break;
    }
    std::string out;
    char buf[64];
    for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    count = std::strtol(out.c_str(), nullptr, 10);
  }
  state.counters["lines"] = static_cast<double>(count);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(f)));
}

// The day-range read beside grep -c of a date prefix.
void BM_GrepCount(benchmark::State& state) { GrepCount(state, false, "96/04/"); }
// The search beside grep -c -F of the same word in CP932 (LC_ALL=C: bytes).
void BM_GrepCountSearchWord(benchmark::State& state) {
  ::setenv("LC_ALL", "C", 1);
  GrepCount(state, true, fh::ToCp932(kCommonWord));
}
void BM_GrepCountRareWord(benchmark::State& state) {
  ::setenv("LC_ALL", "C", 1);
  GrepCount(state, true, fh::ToCp932(kRareWord));
}

BENCHMARK(BM_ReadDayRange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchRare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchShown)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepCount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepCountSearchWord)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepCountRareWord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
