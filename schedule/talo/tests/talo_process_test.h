// Tests of a real `talo` process: an application directory and a runtime
// folder of the test's own, the programs it started ended at the end.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support/temp_folder.h"
#include "test_support/wait.h"

class TaloProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_ / "home");
    std::filesystem::create_directories(root_ / "run");
    std::filesystem::permissions(root_ / "run", std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    ::setenv("FENKO_HOME", (root_ / "home").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  void TearDown() override {
    for (pid_t pid : children_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    if (err_ >= 0) ::close(err_);
  }

  // Starts talo with `args`; with `pipeErrors` its standard error goes to err_.
  pid_t StartTalo(const std::vector<std::string>& args, bool pipeErrors = false) {
    int fds[2] = {-1, -1};
    if (pipeErrors) {
      EXPECT_EQ(::pipe(fds), 0);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (pipeErrors) {
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
      }
      std::vector<char*> argv{const_cast<char*>(TALO_PROGRAM)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(TALO_PROGRAM, argv.data());
      ::_exit(127);
    }
    if (pipeErrors) {
      ::close(fds[1]);
      err_ = fds[0];
    }
    children_.push_back(pid);
    return pid;
  }

  // The exit status of `pid` once it has ended, else -1.
  int WaitForExit(pid_t pid) {
    int status = 0;
    if (!fh::testing::WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) return -1;
    std::erase(children_, pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  fh::testing::TempFolder folder_{"talo-process"};
  const std::filesystem::path root_ = folder_.path();
  std::vector<pid_t> children_;
  int err_ = -1;  // the standard error of the last program started with pipeErrors
};
