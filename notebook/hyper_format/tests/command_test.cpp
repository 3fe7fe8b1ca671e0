#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formshost/textfile.h"
#include "notebook/hyper_command.h"
#include "test_support/temp_folder.h"

namespace notebook {
namespace {

class HyperCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "win");
    fs::create_directories(root_ / "app");
  }
  void WinIni(const std::string& utf8) {
    std::ofstream(root_ / "win" / "WIN.INI", std::ios::binary) << fh::EncodeText(utf8);
  }
  fh::testing::TempFolder folder_{"hyper_command"};
  const fs::path root_ = folder_.path();
};

TEST_F(HyperCommand, ExtensionsOfWinIniWithProgramAndSpace) {
  // The txt entry under [windows] is a decoy. "my editor" is split at its blank into the program
  // "my" and a first argument, and "^.txt" gives way to the document's path.
  WinIni("[windows]\ntxt=wrong.exe ^.txt\n[Extensions]\nbmp=pbrush.exe ^.bmp\ntxt=my editor ^.txt\n");
  const CommandStart s = ResolveCommand("MEMO.TXT", root_ / "app", root_ / "win");
  EXPECT_EQ(s.kind, CommandStart::kAssociated);
  EXPECT_EQ(s.document, root_ / "app" / "MEMO.TXT");
  EXPECT_EQ(s.request, (fh::StartRequest{"my", {"editor", (root_ / "app" / "MEMO.TXT").string()}}));
}

TEST_F(HyperCommand, AFileWinIniDoesNotNameStartsNothing) {
  WinIni("[Extensions]\nbmp=pbrush.exe ^.bmp\n");
  EXPECT_EQ(ResolveCommand("MEMO.TXT", root_ / "app", root_ / "win").kind, CommandStart::kNothing);
  EXPECT_EQ(ResolveCommand("no extension", root_ / "app", root_ / "win").kind, CommandStart::kNothing);
}

TEST_F(HyperCommand, WithoutWinIniTheDesktopOpensTheDocument) {
  // No Windows folder at all and a folder without WIN.INI must give the same result.
  for (const auto& windir : {std::optional<fs::path>{}, std::optional<fs::path>{root_ / "none"}}) {
    const CommandStart s = ResolveCommand("sub\\Memo.txt and more", root_ / "app", windir);
    EXPECT_EQ(s.kind, CommandStart::kDocument);
    EXPECT_EQ(s.document, fs::path("sub\\Memo.txt"));
    EXPECT_TRUE(s.request.document);
  }
}

TEST_F(HyperCommand, ProgramsRunTheirFirstLine) {
  // Blanks around the line and the second line are dropped, and the quotes keep "a b" as one
  // argument.
  const CommandStart s = ResolveCommand("  calc.exe -x \"a b\"  \r\nsecond line", root_ / "app", root_ / "win");
  EXPECT_EQ(s.kind, CommandStart::kProgram);
  EXPECT_EQ(s.request, (fh::StartRequest{"calc.exe", {"-x", "a b"}}));
  EXPECT_EQ(ResolveCommand("RUN.BAT", root_ / "app", std::nullopt).kind, CommandStart::kProgram);
}

}  // namespace
}  // namespace notebook
