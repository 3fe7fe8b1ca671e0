// The options dialog in a run without sound output: it shows the configured
// sound program (the run keeps "0", so no recorder starts), and a program
// chosen in it reaches Fenko.ini while the recorder still stays off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "formshost/forms/script.h"
#include "main_window.h"
#include "main_window_parts.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(OptionsWithoutSound, ShowTheConfiguredProgramAndKeepTheRecorderOff) {
  const fs::path home = fs::temp_directory_path() / ("fenko-options-" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home);
  ::setenv("FENKO_HOME", home.c_str(), 1);
  const fs::path start_dir = fs::current_path();
  std::ofstream(home / "Fenko.ini", std::ios::binary) << "[Fenko]\r\nSound =myrec -q\r\n";
  notebook::fenko::SetWaveOutputCheck([] { return false; });

  std::istringstream script(
      "menu Form1.mnSet\n"
      "print Form3.Text1(1).Text\n"
      "focus Form3.Text1(1)\n"
      "key Form3.Text1(1) End\n"
      "type Form3.Text1(1) v\n"
      "click Form3.Command1\n"
      "click Form1.Image3(0)\n"
      "close Form1\n"
      "answer no\n");
  std::ostringstream out;
  fh::RunScript(script, out, "Fenko", [] { fh::TheForm<notebook::fenko::Form1>().show(); });

  EXPECT_NE(out.str().find("Form3.Text1(1).Text = \"myrec -q\""), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("start "), std::string::npos) << out.str();
  EXPECT_NE(ReadAll(home / "Fenko.ini").find("Sound =myrec -qv\r\n"), std::string::npos);

  notebook::fenko::SetWaveOutputCheck(nullptr);
  fs::current_path(start_dir);
  fs::remove_all(home);
}

}  // namespace
