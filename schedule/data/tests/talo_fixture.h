// A folder with a TALO.DAT for one test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formshost/codepage.h"
#include "formshost/textfile.h"
#include "schedule/datafile.h"
#include "test_support/temp_folder.h"

// Each test gets a fresh folder, but TALO.DAT itself does not exist until the test writes it,
// which the tests of a missing file rely on.
class TaloFile : public testing::Test {
 protected:
  // Writes raw bytes.
  void WriteBytes(const std::string& bytes) { std::ofstream(dat_, std::ios::binary) << bytes; }
  // Writes UTF-8 lines as CP932 with CR LF.
  void WriteLines(const std::vector<std::string>& lines) { WriteBytes(Crlf(lines)); }
  // The last line gets its CR LF too, and an empty list gives an empty string.
  static std::string Crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += fh::ToCp932(l) + "\r\n";
    return out;
  }
  std::string Bytes() const { return fh::ReadFileBytes(dat_); }
  std::vector<std::string> Lines(const std::filesystem::path& f) const { return fh::ReadTextLines(f); }
  std::vector<std::string> Lines() const { return Lines(dat_); }

  // Must stay declared before dir_ and dat_: members are initialised in this order, and both paths
  // derive from it.
  fh::testing::TempFolder folder_{"talo"};
  const std::filesystem::path dir_ = folder_.path();
  const std::filesystem::path dat_ = dir_ / "TALO.DAT";
};
