// The memo list, a row click, the reading for find and every rewrite of a
// notebook of 50 MB (about 100,000 memos), each rewrite the first of its
// session (it takes the session backup), beside `grep -c` and
// `dd conv=fsync` of the same file, so they compare in one run (each rewrite
// beside a dd in the same iteration: its `vs_dd` counter). The row click
// and the reading for find run on 1 MB and 100 MB notebooks: they read only the
// listed memos, so they cost the same.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "formshost/codepage.h"
#include "formshost/textfile.h"
#include "notebook/memo_format.h"
#include "notebook/memo_list.h"
#include "notebook/notebook_names.h"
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

// Memos of a header and three to twelve text lines, Japanese and ASCII, up to
// `megabytes` in all.
fs::path MakeNotebook(const fs::path& f, std::size_t megabytes) {
  std::ofstream out(f, std::ios::binary | std::ios::trunc);
  std::mt19937 rng(11);
  auto pick = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
  const std::string line = fh::ToCp932("打ち合わせの資料を確認し、議事録を作成する。 meeting notes 0123456789");
  const std::string title = fh::ToCp932("会議メモ");
  std::size_t size = 0;
  for (int i = 0; size < megabytes << 20; ++i) {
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
}

// The notebook of the rewrites (50 MB), made once and copied for each benchmark.
const fs::path& BigNotebook() {
  static const fs::path file = MakeNotebook(Folder() / "BIG.FKN", 50);
  return file;
}

// A notebook of `megabytes` for the readers, made once for each size.
const fs::path& SizedNotebook(std::size_t megabytes) {
  static std::map<std::size_t, fs::path> made;
  auto& f = made[megabytes];
  if (f.empty()) f = MakeNotebook(Folder() / ("SIZE" + std::to_string(megabytes) + ".FKN"), megabytes);
  return f;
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

// A fresh copy of the big notebook, removed with its side files at the end.
struct Scratch {
  explicit Scratch(const std::string& name) : file(Folder() / name) {
    fs::copy_file(BigNotebook(), file, fs::copy_options::overwrite_existing);
  }
  ~Scratch() {
    for (const auto& f : {file, notebook::UndoCopyPath(file), notebook::BackupPath(file)}) fs::remove(f);
  }
  fs::path file;
};

void SetBytes(benchmark::State& state, const fs::path& f, int files = 1) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * files * static_cast<int64_t>(fs::file_size(f)));
}

template <typename F>
double Seconds(F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `dd conv=fsync` of a file into a new one: one read, one write, one flush.
double DdFsync(const fs::path& f) {
  const fs::path to = Folder() / "DD.OUT";
  const double s = Seconds([&] {
    Run({"dd", "if=" + f.string(), "of=" + to.string(), "bs=1M", "conv=fsync", "status=none"});
  });
  fs::remove(to);
  return s;
}

// Each iteration times the operation, then (not timed) `dd conv=fsync` of the
// files it rewrote, so both run under the same load: the `vs_dd` counter is
// the ratio of the two, `dd_ms` the peer's time.
class BesideDd {
 public:
  explicit BesideDd(benchmark::State& state) : state_(state) {}
  template <typename Op>
  void Iteration(Op op, const std::vector<fs::path>& files) {
    // Each starts on a file system with nothing left to flush, so neither pays
    // for what the other left (a flush commits every pending change).
    ::sync();
    const double t = Seconds(op);
    state_.SetIterationTime(t);
    ours_ += t;
    for (const auto& f : files) {
      ::sync();
      dd_ += DdFsync(f);
    }
  }
  ~BesideDd() {
    state_.counters["dd_ms"] =
        dd_ * 1000 / static_cast<double>(std::max<benchmark::IterationCount>(state_.iterations(), 1));
    state_.counters["vs_dd"] = dd_ > 0 ? ours_ / dd_ : 0;
  }

 private:
  benchmark::State& state_;
  double ours_ = 0, dd_ = 0;
};

// Each rewrite is the first of a new session: it takes the session backup too
// (the session, which deletes the backup and undo copy of the last one, starts
// before the timing).
template <typename Op>
void FirstRewrites(benchmark::State& state, const std::string& name, Op op) {
  const Scratch nb(name);
  {
    BesideDd peer(state);
    for (auto _ : state) {
      notebook::NotebookSession session(nb.file);
      peer.Iteration([&] { op(session, nb.file); }, {nb.file});
    }
  }
  SetBytes(state, nb.file);
}

notebook::MemoRow Row(const fs::path& f, std::size_t i) { return notebook::LoadMemoList(f).rows.at(i); }

void BM_Register(benchmark::State& state) {
  FirstRewrites(state, "REG.FKN", [](notebook::NotebookSession& s, const fs::path&) {
    s.Register("新しいメモ", "本文の一行目\r\n二行目", "26/04/01 10:00");
  });
}

// Registrations after the first of a session (the backup exists).
void BM_RegisterAgain(benchmark::State& state) {
  const Scratch nb("AGAIN.FKN");
  notebook::NotebookSession session(nb.file);
  session.Register("first", "the session backup is taken here", "26/04/01 10:00");
  {
    BesideDd peer(state);
    for (auto _ : state)
      peer.Iteration([&] { session.Register("新しいメモ", "本文の一行目\r\n二行目", "26/04/01 10:00"); }, {nb.file});
  }
  session.Close();
  SetBytes(state, nb.file);
}

void BM_Update(benchmark::State& state) {
  FirstRewrites(state, "UPD.FKN", [](notebook::NotebookSession& s, const fs::path& f) {
    s.Update(Row(f, 1), "更新したメモ", "新しい本文");
  });
}

void BM_Delete(benchmark::State& state) {
  FirstRewrites(state, "DEL.FKN", [](notebook::NotebookSession& s, const fs::path& f) { s.DeleteMemo(Row(f, 1)); });
}

void BM_SortFile(benchmark::State& state) {
  FirstRewrites(state, "SORT.FKN", [](notebook::NotebookSession& s, const fs::path& f) {
    auto rows = notebook::LoadMemoList(f).rows;
    notebook::SortRows(rows, notebook::SortKey::kStampAscending);
    s.SortFile(rows);
  });
}

void BM_MoveLast(benchmark::State& state) {
  FirstRewrites(state, "MOVE.FKN", [](notebook::NotebookSession& s, const fs::path& f) {
    s.Move(Row(f, 0), {notebook::MoveDestination::kLast, {}});
  });
}

// A registration (not timed) and its undo.
void BM_Undo(benchmark::State& state) {
  const Scratch nb("UNDO.FKN");
  notebook::NotebookSession session(nb.file);
  {
    BesideDd peer(state);
    for (auto _ : state) {
      session.Register("取り消すメモ", "本文", "26/04/01 10:00");
      peer.Iteration([&] { session.Undo(); }, {nb.file});
    }
  }
  session.Close();
  SetBytes(state, nb.file);
}

// A memo moved to another notebook of the same size: both are rewritten, and
// the peer is `dd conv=fsync` of both.
void BM_MoveToAnotherNotebook(benchmark::State& state) {
  const Scratch a("FROM.FKN"), b("TO.FKN");
  {
    BesideDd peer(state);
    for (auto _ : state) {
      notebook::NotebookSession session(a.file);
      peer.Iteration([&] { session.CopyTo(Row(a.file, 0), b.file, true); }, {a.file, b.file});
    }
  }
  SetBytes(state, a.file, 2);
}

// A row click on the 50th row: the memo shown.
void BM_ShowMemo(benchmark::State& state) {
  const fs::path& f = SizedNotebook(static_cast<std::size_t>(state.range(0)));
  const notebook::MemoRow row = Row(f, 49);
  std::size_t shown = 0;
  for (auto _ : state) {
    shown = notebook::ShowMemo(f, row, Folder()).text.size();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["bytes_shown"] = static_cast<double>(shown);
}

// What find reads: the text of every listed memo (100).
void BM_ListedMemosForFind(benchmark::State& state) {
  const fs::path& f = SizedNotebook(static_cast<std::size_t>(state.range(0)));
  const auto rows = notebook::LoadMemoList(f).rows;
  std::size_t memos = 0;
  for (auto _ : state) {
    memos = notebook::ListedMemoLines(f, rows).size();
    benchmark::DoNotOptimize(memos);
  }
  state.counters["memos"] = static_cast<double>(memos);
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
BENCHMARK(BM_ShowMemo)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ListedMemosForFind)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ScanWholeNotebook)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepCount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_RegisterAgain)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Update)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Delete)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SortFile)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_MoveLast)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_MoveToAnotherNotebook)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_CpFsync)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
