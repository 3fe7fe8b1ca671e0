/*
 * Finds the program's own folder and starts the calendar from it, after asking one already running
 * for the same application directory to close.
 */
#include "notebook/talo_start.h"

#include "formshost/program_start.h"
#include "notebook/schedule_memo.h"
#include "schedule/talo_link.h"

namespace fenko {

std::filesystem::path ProgramDirectory() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An unreadable link falls back to the working directory.
  return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

void CloseRunningTalo(const std::filesystem::path& app_dir) {
  (void)schedule::AskTaloToClose(schedule::TaloSocketPath(app_dir));
}

int StartCalendar(const std::filesystem::path& program_dir, const std::filesystem::path& app_dir,
                  std::string_view date) {
  CloseRunningTalo(app_dir);
  const std::vector<std::string> command = TaloCommand(program_dir, date);
  // The first element is the program, the rest its arguments.
  return fh::StartProgram(fh::StartRequest{command.front(), {command.begin() + 1, command.end()}});
}

}  // namespace fenko
