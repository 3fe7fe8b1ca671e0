// Starting programs and documents without a shell, with a hook for scripted runs.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

// What a start asks for: a program with its arguments, or a document to open
// with the desktop's association (then `program` is "xdg-open" and the only
// argument is the document's path).
struct StartRequest {
  std::string program;
  std::vector<std::string> arguments;
  bool document = false;
  bool operator==(const StartRequest&) const = default;
};

// Splits a command line into program and arguments at spaces and tabs. Double
// quotes group ("a b" is one word, the quotes dropped); inside quotes a doubled
// quote stands for one. Backslashes are plain characters (they separate folders).
// A line of blanks only: RuntimeError 5.
StartRequest SplitCommandLine(std::string_view line);

// The line a scripted run prints for a start:
//   start "talo" "96/04/01"        or        open "/home/u/memo.txt"
std::string DescribeStart(const StartRequest& request);

// Receives every start instead of running it and gives back the task id the
// program sees. Scripted runs install one that prints DescribeStart().
using StartHook = std::function<int(const StartRequest&)>;
// Installs `hook` (empty: start for real) and returns the one it replaces.
StartHook SetStartHook(StartHook hook);

// Starts the command line in a normal window (the window style is accepted and
// ignored: the desktop decides). The program is looked up as a DOS name
// relative to the current folder when it names a folder ("\" or "/"), else on
// PATH. The child runs detached (its own session, standard input from
// /dev/null) and is reaped when it ends. Returns its process id as the task id.
// A program that cannot be found: RuntimeError 53; one that cannot run: 5.
int StartProgram(std::string_view commandLine, int windowStyle = 1);
int StartProgram(const StartRequest& request);

// The file StartProgram would execute for `program` (the same lookup: a DOS
// name when it names a folder, else the first executable of that name on
// PATH); empty when there is none.
std::filesystem::path FindProgram(std::string_view program);

// Opens a document with the desktop's association (xdg-open). A missing
// file: RuntimeError 53.
int OpenDocument(const std::filesystem::path& document);

// Waits up to `timeout` for a child started here to end; its exit status
// (128 + signal when killed), or nothing when it still runs or is unknown.
std::optional<int> WaitForProgram(int taskId, std::chrono::milliseconds timeout);

// The desktop cannot let a program activate or type into another program's
// window (X11 and Wayland give no sanctioned way), so these raise
// RuntimeError 5, as the old run time did when no window had that title.
[[noreturn]] void AppActivate(std::string_view title);
[[noreturn]] void SendKeys(std::string_view keys, bool wait = false);

}  // namespace fh
