// The memo list and a registration over a notebook of 50 MB (about 100,000
// memos), beside `grep -c` and `cp` of the same file, so they compare in one run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "formshost/codepage.h"
#include "formshost/textfile.h"
#include "notebook/memo_format.h"
#include "notebook/memo_list.h"
#include "notebook/notebook_session.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / ("fenko_bench_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  static const struct Remove {
    ~Remove() { fs::remove_all(dir); }
  } remove;
  return dir;
}

// About 100,000 memos of a header and three to twelve text lines, Japanese and
// ASCII, 50 MB in all.
const fs::path& BigNotebook() {
  static const fs::path file = [] {
    const fs::path f = Folder() / "BIG.FKN";
    std::ofstream out(f, std::ios::binary);
    std::mt19937 rng(11);
    auto pick = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
    const std::string line = fh::ToCp932("打ち合わせの資料を確認し、議事録を作成する。 meeting notes 0123456789");
    const std::string title = fh::ToCp932("会議メモ");
    std::size_t size = 0;
    for (int i = 0; size < 50u << 20; ++i) {
      char header[96];
      std::snprintf(header, sizeof header, "[%s %d] %02u/%02u/%02u %02u:%02u\r\n", title.c_str(), i, 90 + pick(10),
                    1 + pick(12), 1 + pick(28), pick(24), pick(60));
      out << header;
      size += std::strlen(header);
      for (unsigned n = 3 + pick(10); n > 0; --n) {
        out << line << "\r\n";
        size += line.size() + 2;
      }
    }
    return f;
  }();
  return file;
}

// Runs a program without a shell; its output goes to a pipe that is read to the end.
std::string Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (::pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; rc == 0 && (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  if (rc == 0) ::waitpid(pid, nullptr, 0);
  return out;
}

void BM_LoadMemoList(benchmark::State& state) {
  const fs::path& f = BigNotebook();
  std::size_t rows = 0;
  for (auto _ : state) {
    rows = notebook::LoadMemoList(f).rows.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}

// What every rewrite does first: find all memos of the file.
void BM_ScanWholeNotebook(benchmark::State& state) {
  const fs::path& f = BigNotebook();
  std::size_t memos = 0;
  for (auto _ : state) {
    const fh::MappedFile m(f);
    memos = notebook::ScanNotebook(m.bytes()).memos.size();
    benchmark::DoNotOptimize(memos);
  }
  state.counters["memos"] = static_cast<double>(memos);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(f)));
}

void BM_GrepCount(benchmark::State& state) {
  const fs::path& f = BigNotebook();
  long count = 0;
  for (auto _ : state) count = std::strtol(Run({"grep", "-c", "^\\[", f.string()}).c_str(), nullptr, 10);
  state.counters["lines"] = static_cast<double>(count);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(f)));
}

// A registration: the whole rewrite of the notebook with its undo copy, fsync
// and rename (the session backup is taken once, before the timing).
void BM_Register(benchmark::State& state) {
  const fs::path nb = Folder() / "REG.FKN";
  fs::copy_file(BigNotebook(), nb, fs::copy_options::overwrite_existing);
  notebook::NotebookSession session(nb);
  session.Register("first", "taken before the timing", "26/04/01 10:00");
  for (auto _ : state) session.Register("新しいメモ", "本文の一行目\r\n二行目", "26/04/01 10:00");
  session.Close();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(nb)));
  fs::remove(nb);
}

void BM_Cp(benchmark::State& state) {
  const fs::path& f = BigNotebook();
  const fs::path to = Folder() / "COPY.FKN";
  for (auto _ : state) Run({"cp", f.string(), to.string()});
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(f)));
  fs::remove(to);
}

// A copy that is flushed to disk, as a rewrite is.
void BM_CpFsync(benchmark::State& state) {
  const fs::path& f = BigNotebook();
  const fs::path to = Folder() / "COPY.FKN";
  for (auto _ : state) Run({"dd", "if=" + f.string(), "of=" + to.string(), "bs=1M", "conv=fsync", "status=none"});
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(f)));
  fs::remove(to);
}

BENCHMARK(BM_LoadMemoList)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ScanWholeNotebook)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepCount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CpFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
