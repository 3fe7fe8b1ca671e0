/*
 * Sets up the process-wide services for a scripted run or for the desktop, uses them as a program
 * would, and checks what was reported. In a scripted run, program starts, beeps and finished jobs
 * each become one text passed to the callback; on the desktop the user gets a notice for a job
 * saved as PDF. The services outlive a test while the callbacks refer to its local vectors, so the
 * tests put services back at their end.
 */
#include "formshost/pictures/run_time.h"

#include <gtest/gtest.h>

#include "formshost/beep.h"
#include "formshost/program_start.h"
#include "test_util.h"

namespace fh {
namespace {

namespace fs = std::filesystem;
using RunTime = fh::testing::InTempFolder;

TEST_F(RunTime, ScriptedRunsPrintStartsBeepsAndJobs) {
  std::vector<std::string> out;
  UseScriptedServices([&](const std::string& line) { out.push_back(line); }, root_);
  EXPECT_EQ(StartProgram("talo 96/04/01"), 1);
  EXPECT_EQ(StartProgram("\"/opt/my editor/edit\" メモ.txt"), 2);
  Beep();
  // Checked first because the reference cast further down would throw on another clipboard type.
  ASSERT_NE(dynamic_cast<MemoryClipboard*>(&TheClipboard()), nullptr);
  TheClipboard().setText("写し");
  ThePrinter().print("一行目");
  ThePrinter().endDoc();
  EXPECT_EQ(out, (std::vector<std::string>{R"(start "talo" "96/04/01")", R"(start "/opt/my editor/edit" "メモ.txt")",
                                           "(beep)", "printed 1 page to print-1.pdf\npage 1\n| 一行目"}));
  EXPECT_TRUE(fs::exists(root_ / "print-1.pdf"));
  EXPECT_EQ(dynamic_cast<MemoryClipboard&>(TheClipboard()).describe(), R"(clipboard: text "写し")");

  // A job left open when the printer is replaced is ended, but not reported.
  ThePrinter().print("open");
  SetPrintTarget(PrintTarget{false, root_});
  EXPECT_TRUE(fs::exists(root_ / "print-2.pdf"));
  EXPECT_EQ(out.size(), 4u);
  // At the program's end an open job is ended and reported.
  UseScriptedServices([&](const std::string& line) { out.push_back(line); }, root_);
  ThePrinter().print("last");
  FinishRunTime();
  // The numbering goes on after the printer was replaced, here to the third file in the folder.
  EXPECT_EQ(out.back(), "printed 1 page to print-3.pdf\npage 1\n| last");
  SetStartHook(nullptr);
  SetBeepHook(nullptr);
}

TEST_F(RunTime, DesktopServicesUseTheDesktopsClipboard) {
  UseDesktopServices(root_);
  EXPECT_EQ(dynamic_cast<MemoryClipboard*>(&TheClipboard()), nullptr);
  TheClipboard().setText("desktop");
  // A clipboard object made anew reads the text, so it reached the desktop and not only the object
  // that set it.
  EXPECT_EQ(MakeDesktopClipboard()->getText(), "desktop");
  SetClipboard(nullptr);
  EXPECT_NE(dynamic_cast<MemoryClipboard*>(&TheClipboard()), nullptr) << "back to memory";
  SetBeepHook(nullptr);
}

TEST_F(RunTime, AJobThatWentToAPdfIsToldToTheUser) {
  std::vector<std::string> notices;
  UseDesktopServices(root_, [&](const std::string& text) { notices.push_back(text); });
  if (ThePrinter().deviceName() != "PDF") GTEST_SKIP() << "this machine has a default printer";
  ThePrinter().print("会議メモ");
  ThePrinter().endDoc();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0],
            "プリンタがないため、印刷結果を PDF ファイルに保存しました。\r\n" + (root_ / "print-1.pdf").string());
  EXPECT_TRUE(fs::exists(root_ / "print-1.pdf"));
  SetPrintTarget(PrintTarget{false, root_});
  SetClipboard(nullptr);
  SetBeepHook(nullptr);
}

}  // namespace
}  // namespace fh
