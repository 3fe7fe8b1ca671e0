/*
 * Tests the wildcard rules on plain strings first, then the listing of a real temporary folder,
 * where order, hidden files and subfolders matter too.
 */
#include "formshost/file_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fh {
namespace {

namespace fs = std::filesystem;

// A pattern has to cover the whole name, so *.FKN refuses fenko.fkn.bak. An extension of * also
// accepts a name without a dot, and ? stands for one character, not one byte, as the row with 日
// shows.
TEST(MatchesDosPattern, Table) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.FKN", "fenko.fkn", true},      {"*.FKN", "FENKO.FKN", true},   {"*.FKN", "fenko.fkn.bak", false},
      {"*.FKN", "fkn", false},           {"*.*", "README", true},        {"*.*", "a.b.c", true},
      {"TALO.???", "talo.dat", true},    {"TALO.???", "talo.da", false}, {"?.BMP", "日.bmp", true},
      {"*", "anything", true},           {"A*B*C", "aXXbYYc", true},     {"A*B*C", "aXXbYY", false},
      {"メモ*.txt", "メモ帳.TXT", true}, {"DATA.*", "data", true},       {"DATA.*", "data2", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(ListFiles, SortedByNameIgnoringCaseOnlyMatchingFiles) {
  // mkdtemp writes the final name into its argument, so this must be an array and not a pointer to
  // a literal.
  char pattern[] = "/tmp/file_list_XXXXXX";
  const fs::path root = mkdtemp(pattern);
  for (const char* name : {"c.Fkn", "b.FKN", "ab.fkn", "A.fkn", "Ab.FKN", "a.txt", ".hidden.fkn", "ノート.FKN"})
    std::ofstream(root / name) << "x";
  fs::create_directory(root / "D.FKN");  // folders are not files
  fs::create_directories(root / "Sub");
  std::ofstream(root / "Sub" / "Z.bmp") << "x";
  std::ofstream(root / "Sub" / "y.BMP") << "x";

  // Names equal but for case still need a fixed order: Ab.FKN comes before ab.fkn. The hidden file
  // is left out because the pattern does not begin with a dot.
  EXPECT_EQ(ListFiles(root, "*.FKN"),
            (std::vector<std::string>{"A.fkn", "Ab.FKN", "ab.fkn", "b.FKN", "c.Fkn", "ノート.FKN"}));
  EXPECT_EQ(ListFiles(root, "SUB\\*.bmp"), (std::vector<std::string>{"y.BMP", "Z.bmp"}));
  EXPECT_EQ(ListFiles(root, ".*"), (std::vector<std::string>{".hidden.fkn"}));
  EXPECT_TRUE(ListFiles(root / "missing", "*.*").empty());
  fs::remove_all(root);
}

}  // namespace
}  // namespace fh
