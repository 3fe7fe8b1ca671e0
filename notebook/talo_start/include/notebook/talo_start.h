// Starting the calendar program TALO from the notebook: `talo` beside this
// program, optionally on a date "yy/mm/dd". A TALO already running for this
// user and application directory is first asked to close (as if its quit
// button were pressed), so that the new one opens on the date; FENKO asks the
// same when it ends.
#pragma once

#include <filesystem>
#include <string_view>

namespace fenko {

// The folder of the running program (where `talo` lies beside `fenko`).
std::filesystem::path ProgramDirectory();

// Asks the TALO of `app_dir` that runs now, if any, to close and waits for its
// answer (a calendar waiting for its user stays open).
void CloseRunningTalo(const std::filesystem::path& app_dir);

// Closes the running TALO, then starts `talo` of `program_dir` with `date`
// (none: today). Returns the task id; a missing program: RuntimeError 53.
int StartCalendar(const std::filesystem::path& program_dir, const std::filesystem::path& app_dir,
                  std::string_view date = {});

}  // namespace fenko
