// Any text as a script: it is parsed, and played against the small demo program
// (a form with a modal question), without a crash and with the exit code saying
// whether mistakes were reported.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include <unistd.h>
#include <string>

#include "counter_demo_form.h"
#include "formshost/forms/script.h"

namespace {

// The application directory of the scripted runs: a folder of this process,
// removed when it ends. The name is never destroyed, so that it is still there
// when the removal runs at exit.
const std::filesystem::path& HomeFolder() {
  static const auto* dir = [] {
    auto* d = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                        ("fenko-fuzz-script-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*d);
    ::setenv("FENKO_HOME", d->c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(HomeFolder(), ec);
    });
    return d;
  }();
  return *dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HomeFolder();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream parse_in(text);
  std::vector<std::string> problems;
  const auto actions = fh::ParseScript(parse_in, &problems);
  for (const auto& a : actions)
    if (a.line < 1) std::abort();

  std::istringstream in(text);
  std::ostringstream out;
  const int rc = fh::RunScript(in, out, "Demo", demo::Start);
  const bool mistakes = out.str().find("error: ") != std::string::npos;
  if (rc != (mistakes ? 1 : 0) && !(rc == 1 && !problems.empty())) {
    std::fprintf(stderr, "exit code %d with output:\n%s\n", rc, out.str().c_str());
    std::abort();
  }
  return 0;
}
