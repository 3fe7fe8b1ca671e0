// A folder with notebooks for one test, and helpers over their lines.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "formshost/codepage.h"
#include "formshost/datetime.h"
#include "formshost/textfile.h"
#include "notebook/memo_list.h"
#include "notebook/notebook_names.h"
#include "notebook/notebook_session.h"

namespace fs = std::filesystem;

// Gives a test an empty folder of its own, the path of a notebook in it and a simulated clock,
// then puts process-wide state back. SetUp does not create the notebook: a test writes it, runs a
// session on it and reads it back as bytes, lines, line counts or titles. The static helpers take
// a path; their overloads without one work on nb_.
class NotebookFolder : public testing::Test {
 public:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("fenko_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same process id and test name would bring stale
    // files in.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    nb_ = dir_ / "FENKO.FKN";
    // StampNow() therefore gives "26/04/01 10:05" until a test advances the clock.
    fh::Clock::simulate(fh::At(fh::MakeDate(2026, 4, 1), std::chrono::hours(10) + std::chrono::minutes(5)));
  }
  void TearDown() override {
    // The hook and the clock outlive the fixture object, so the next test in this process would
    // inherit them.
    fh::SetFaultHook({});
    fh::Clock::useRealTime();
    fs::remove_all(dir_);
  }

  // Truncates an existing file in place, so its hard links see the new bytes too.
  static void WriteBytes(const fs::path& f, const std::string& bytes) { std::ofstream(f, std::ios::binary) << bytes; }
  void WriteBytes(const std::string& bytes) const { WriteBytes(nb_, bytes); }
  // UTF-8 lines as CP932 with CR LF.
  static std::string Crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += fh::ToCp932(l) + "\r\n";
    return out;
  }
  static void WriteLines(const fs::path& f, const std::vector<std::string>& lines) { WriteBytes(f, Crlf(lines)); }
  void WriteLines(const std::vector<std::string>& lines) const { WriteLines(nb_, lines); }
  // A missing file reads like an empty one; use FileExists where that matters.
  static std::string Bytes(const fs::path& f) { return fh::FileExists(f) ? fh::ReadFileBytes(f) : std::string(); }
  std::string Bytes() const { return Bytes(nb_); }
  static std::vector<std::string> Lines(const fs::path& f) { return fh::ReadTextLines(f); }
  std::vector<std::string> Lines() const { return Lines(nb_); }

  // A notebook of n memos "[memo i] 96/04/dd hh:nn" with two text lines each.
  static std::vector<std::string> Memos(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
      // Days run 01 to 28 and start again: memo 8 gets 09, memo 9 gets 10, memo 28 gets 01. Stamps
      // thus repeat, titles do not.
      lines.push_back("[memo " + std::to_string(i) + "] 96/04/" + (i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1) +
                      " 10:00");
      lines.push_back("text " + std::to_string(i) + " a");
      lines.push_back("text " + std::to_string(i) + " b");
    }
    return lines;
  }

  // Raw lines of bytes (line ends removed), counted.
  static std::map<std::string, int> LineCounts(std::string_view bytes) {
    std::map<std::string, int> counts;
    // Order is dropped, so a moved or sorted notebook counts the same.
    for (const auto l : fh::SplitLines(bytes)) ++counts[std::string(l)];
    return counts;
  }
  static bool Holds(const std::map<std::string, int>& have, const std::map<std::string, int>& want) {
    for (const auto& [line, n] : want) {
      const auto it = have.find(line);
      if (it == have.end() || it->second < n) return false;
    }
    return true;
  }

  // Reads the file again on each call, so an index means the row's place now; at() throws beyond
  // the list.
  notebook::MemoRow Row(std::size_t i) const { return notebook::LoadMemoList(nb_).rows.at(i); }
  // All memos of a file (not only the listed ones), as rows.
  static std::vector<std::string> Titles(const fs::path& f) {
    std::vector<std::string> titles;
    for (const auto& l : fh::ReadLines(f))
      if (notebook::IsHeaderLine(l.raw)) titles.push_back(fh::FromCp932(notebook::HeaderTitle(l.raw)));
    return titles;
  }

  fs::path dir_, nb_;
};
