/*
 * Starts other programs: splits a command line into words, finds the program's file and spawns it
 * in a session of its own. Both StartProgram overloads and OpenDocument lead to one place, where a
 * hook, if set, takes the request instead of Spawn. A spawned child gets a detached thread that
 * waits for its end and records the exit status in a map shared under a mutex; WaitForProgram
 * watches that map through its condition variable.
 */
#include "formshost/program_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "formshost/dosname.h"
#include "formshost/quoted_text.h"
#include "formshost/runtime_error.h"

extern char** environ;

namespace fh {

namespace fs = std::filesystem;

StartRequest SplitCommandLine(std::string_view line) {
  StartRequest request;
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      // Inside quotes, two quotes in a row stand for one: "a""b" becomes a"b.
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        word += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
      // Set for a quote too, so that "" yields an empty word instead of vanishing.
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  if (words.empty()) throw RuntimeError(kErrInvalidArgument);
  request.program = std::move(words.front());
  request.arguments.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
  return request;
}

namespace {

std::mutex hookMutex;
StartHook& Hook() {
  static StartHook hook;
  return hook;
}

// Children started here and, once reaped, their exit status.
struct Children {
  std::mutex mutex;
  std::condition_variable ended;
  // An entry without a value is a child still running; no entry means an unknown id or a child
  // whose wait failed.
  std::map<int, std::optional<int>> status;
};
Children& StartedChildren() {
  static Children* c = new Children;  // reaper threads may outlive static destruction
  return *c;
}

void Reap(pid_t pid) {
  int st = 0;
  pid_t r;
  do {
    r = waitpid(pid, &st, 0);
  } while (r < 0 && errno == EINTR);
  Children& c = StartedChildren();
  std::lock_guard lock(c.mutex);
  // Exit code 3 is kept as 3, an end by signal 9 as 128 + 9 = 137. If the wait failed the entry
  // goes, which lets WaitForProgram return instead of waiting for a status that will not come.
  if (r == pid)
    c.status[pid] = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
  else
    c.status.erase(pid);
  c.ended.notify_all();
}

bool Executable(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec) && access(p.c_str(), X_OK) == 0;
}

int Spawn(const StartRequest& request) {
  const fs::path file = FindProgram(request.program);
  if (file.empty()) throw RuntimeError(kErrFileNotFound);
  std::vector<std::string> words{file.string()};
  words.insert(words.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Ignored and blocked signals stay so across exec, so the child is given an empty mask and
  // default handling instead of inheriting the host's.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigfillset(&defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

  pid_t pid = 0;
  const int err = posix_spawn(&pid, file.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (err == ENOENT || err == ENOTDIR) throw RuntimeError(kErrFileNotFound);
  if (err != 0) throw RuntimeError(kErrInvalidArgument);
  {
    Children& c = StartedChildren();
    std::lock_guard lock(c.mutex);
    // Entered before the reaper starts: the other way round, a child that ends at once could have
    // its status overwritten here and seem to run for ever.
    c.status[pid] = std::nullopt;
  }
  std::thread(Reap, pid).detach();
  return static_cast<int>(pid);
}

}  // namespace

fs::path FindProgram(std::string_view name) {
  const std::string program(name);
  std::error_code ec;
  if (program.find_first_of("/\\") != std::string::npos) {
    fs::path p = ResolveDosName(fs::current_path(ec), program);
    return fs::exists(p, ec) ? p : fs::path();
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    // An empty entry means the current folder: /a::/b tries /a, then ., then /b.
    const fs::path candidate = fs::path(dir.empty() ? "." : std::string(dir)) / program;
    if (Executable(candidate)) return candidate;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

std::string DescribeStart(const StartRequest& request) {
  std::string line = request.document ? "open" : "start";
  if (!request.document) line += " " + QuotedText(request.program);
  for (const auto& a : request.arguments) line += " " + QuotedText(a);
  return line;
}

StartHook SetStartHook(StartHook hook) {
  std::lock_guard lock(hookMutex);
  return std::exchange(Hook(), std::move(hook));
}

int StartProgram(const StartRequest& request) {
  StartHook hook;
  {
    // Copied under the lock but called outside it, so a hook may itself call SetStartHook or
    // StartProgram without a deadlock.
    std::lock_guard lock(hookMutex);
    hook = Hook();
  }
  if (hook) return hook(request);
  return Spawn(request);
}

int StartProgram(std::string_view commandLine, int /*windowStyle*/) {
  return StartProgram(SplitCommandLine(commandLine));
}

int OpenDocument(const fs::path& document) {
  std::error_code ec;
  if (!fs::exists(document, ec)) throw RuntimeError(kErrFileNotFound);
  // The path is made absolute, since a relative name starting with a dash would be read as an
  // option.
  return StartProgram(StartRequest{"xdg-open", {fs::absolute(document, ec).string()}, true});
}

std::optional<int> WaitForProgram(int taskId, std::chrono::milliseconds timeout) {
  Children& c = StartedChildren();
  std::unique_lock lock(c.mutex);
  // An unknown id satisfies the test at once, so it returns std::nullopt without waiting, the same
  // answer as a timeout.
  c.ended.wait_for(lock, timeout, [&] {
    auto it = c.status.find(taskId);
    return it == c.status.end() || it->second.has_value();
  });
  auto it = c.status.find(taskId);
  return it == c.status.end() ? std::nullopt : it->second;
}

void AppActivate(std::string_view) { throw RuntimeError(kErrInvalidArgument); }
void SendKeys(std::string_view, bool) { throw RuntimeError(kErrInvalidArgument); }

}  // namespace fh
