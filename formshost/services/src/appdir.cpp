/*
 * Chooses the application's data folder from environment variables, where an empty variable counts
 * as unset, creates it with its parents when needed and returns its path.
 */
#include "formshost/appdir.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "formshost/runtime_error.h"

namespace fh {

std::filesystem::path ApplicationDirectory() {
  namespace fs = std::filesystem;
  auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
  };
  fs::path dir;
  if (const auto home = env("FENKO_HOME"); !home.empty()) {
    dir = home;
  } else if (const auto data = env("XDG_DATA_HOME"); !data.empty()) {
    dir = fs::path(data) / "fenko";
  } else {
    const auto user = env("HOME");
    dir = fs::path(user.empty() ? "." : user) / ".local" / "share" / "fenko";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // An error matters only when no folder stands there afterwards, so a creation that failed
  // although the folder exists still succeeds.
  if (ec && !fs::is_directory(dir)) throw RuntimeError(kErrPathNotFound);
  return dir;
}

}  // namespace fh
