#include "test_support/xvfb.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace fh::testing {

namespace {

// Starts Xvfb, which picks a free display itself and writes its number to
// the pipe once it accepts clients: no guess of a free number, no timed wait.
// Returns the display (":N"), empty when the server did not start.
std::string StartXvfb(pid_t& server, const char* screen) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const std::string fd = std::to_string(fds[1]);
  const char* args[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const int spawned = posix_spawnp(&server, "Xvfb", &actions, nullptr, const_cast<char**>(args), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string number;
  char c = 0;
  while (spawned == 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (spawned != 0) return {};
  if (number.empty()) {
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    return {};
  }
  return ":" + number;
}

}  // namespace

int RunTestsOnXvfb(int argc, char** argv, const std::function<int()>& run, const char* screen) {
  ::testing::InitGoogleTest(&argc, argv);
  pid_t server = 0;
  const std::string display = StartXvfb(server, screen);
  if (display.empty()) {
    std::fprintf(stderr, "Xvfb could not be started\n");
    return 1;
  }
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("XDG_SESSION_TYPE");
  const int rc = run ? run() : RUN_ALL_TESTS();
  ::kill(server, SIGTERM);
  ::waitpid(server, nullptr, 0);
  return rc;
}

}  // namespace fh::testing
