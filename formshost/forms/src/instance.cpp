// The per-user instance lock behind App.PrevInstance.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "formshost/forms/application.h"

namespace fh {

namespace {

std::string LockPath(const std::string& program) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return std::string(runtime) + "/" + program + ".instance.lock";
  return "/tmp/" + program + "-" + std::to_string(getuid()) + ".instance.lock";
}

}  // namespace

bool ClaimInstanceLock(const std::string& program) {
  int fd = open(LockPath(program).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // no lock to be had: count the program as alone
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  return true;  // the descriptor stays open: the lock lasts as long as the process
}

}  // namespace fh
