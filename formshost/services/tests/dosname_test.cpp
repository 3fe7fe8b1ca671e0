/*
 * Checks on a small real folder tree that a DOS name with either kind of slash finds existing
 * files whatever the case of its letters.
 */
#include "formshost/dosname.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

TEST(DosName, ResolvesWithoutRegardToCase) {
  const fs::path root = fs::path(testing::TempDir()) / "dosname";
  fs::remove_all(root);
  fs::create_directories(root / "Sub");
  std::ofstream(root / "Talo.$$$");
  std::ofstream(root / "Sub" / "file.txt");
  // This name and the next differ only in case, so the file system must tell them apart for the
  // exact-match rows to mean anything.
  std::ofstream(root / "TALO.DAT");
  std::ofstream(root / "talo.dat");

  const struct {
    const char* name;
    fs::path expected;
  } cases[] = {
      {"talo.$$$", root / "Talo.$$$"},
      {"TALO.$$$", root / "Talo.$$$"},
      {"SUB\\FILE.TXT", root / "Sub" / "file.txt"},
      {"sub/File.Txt", root / "Sub" / "file.txt"},
      {"talo.dat", root / "talo.dat"},  // an exact match wins
      {"TALO.DAT", root / "TALO.DAT"},
      {"NEW\\X.FKN", root / "NEW" / "X.FKN"},  // missing parts kept as written
      {"Sub\\NEW.FKN", root / "Sub" / "NEW.FKN"},
  };
  for (const auto& c : cases) EXPECT_EQ(fh::ResolveDosName(root, c.name), c.expected) << c.name;

  // An absolute name is not joined to the folder given, but its parts are still matched without
  // regard to case.
  const std::string absolute = (root / "SUB" / "FILE.TXT").string();
  EXPECT_EQ(fh::ResolveDosName("/elsewhere", absolute), root / "Sub" / "file.txt");
}
