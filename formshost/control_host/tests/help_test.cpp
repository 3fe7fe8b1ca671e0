// Help files: parsing, lookup without regard to case, WinHelp.
#include "formshost/help.h"
#include "formshost/ctlhost_host.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace {

// Writes a small help file with two topics into a folder of its own and points the host at it.
class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fh::ResetHost();
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("fh-help-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Sub");
    std::ofstream(dir / "Sub" / "pelix.hlp", std::ios::binary)
        << "#1000 全体\r\n本文1\r\n\r\n#20000 Tabs\r\nタブの数\r\n二行目\r\n";
    fh::SetHelpFolder(dir);
  }
  void TearDown() override {
    fh::ResetHost();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(HelpTest, WinHelpOpensTheTopicOfAContext) {
  std::vector<std::string> shown;
  fh::SetHelpViewer([&](const fh::HelpTopic& t) { shown.push_back(t.title); });
  // The file on disk is Sub/pelix.hlp; the call uses a backslash and capitals, and both must be
  // resolved.
  EXPECT_TRUE(WinHelp(0, "SUB\\PELIX.HLP", HELP_CONTEXT, 20000));
  ASSERT_EQ(fh::OpenedHelp().size(), 1u);
  EXPECT_EQ(fh::OpenedHelp()[0].context, 20000u);
  EXPECT_EQ(fh::OpenedHelp()[0].title, "Tabs");
  // The CR LF line ends of the file come back as plain LF, without one after the last line.
  EXPECT_EQ(fh::OpenedHelp()[0].text, "タブの数\n二行目");
  EXPECT_EQ(shown, std::vector<std::string>{"Tabs"});

  EXPECT_FALSE(WinHelp(0, "SUB\\PELIX.HLP", HELP_CONTEXT, 1234));  // no such topic
  EXPECT_FALSE(WinHelp(0, "NONE.HLP", HELP_CONTEXT, 1000));
  EXPECT_FALSE(WinHelp(0, "Sub/Pelix.Hlp", 2, 1000));  // only HELP_CONTEXT
  // None of the three failed calls added an entry.
  EXPECT_EQ(fh::OpenedHelp().size(), 1u);
  // Looks a topic up without opening it; the blank line before the next heading is not part of the
  // text.
  EXPECT_EQ(fh::LookUpHelp("sub/PELIX.hlp", 1000)->text, "本文1");
}

// Reads the shipped file directly, without a host or a help folder, so a context missing from it
// fails here.
TEST(ShippedHelp, HasATopicForEveryContextOfTheTabControl) {
  auto topics = fh::ReadHelpFile(SHIPPED_HELP);
  for (unsigned ctx : {1000u, 7000u, 8000u, 9000u, 10000u, 11000u, 12000u, 13000u, 14000u, 15000u, 16000u, 17000u,
                       18000u, 19000u, 20000u, 21000u, 22000u, 23000u}) {
    auto it = std::find_if(topics.begin(), topics.end(), [&](auto& t) { return t.context == ctx; });
    // Must stop the test on failure, since the iterator is dereferenced below.
    ASSERT_NE(it, topics.end()) << ctx;
    EXPECT_FALSE(it->title.empty()) << ctx;
    EXPECT_FALSE(it->text.empty()) << ctx;
  }
}

}  // namespace
