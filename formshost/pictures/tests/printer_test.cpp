/*
 * Drives a Printer that writes its jobs as PDF files into the test's own folder, then checks each
 * result from two sides: the printer's own record of jobs and pages, and the PDF read back with
 * pdftotext and pdfinfo. A job starts with the first output and runs until endDoc, killDoc or the
 * destructor closes it, so the PDF is read only after that. The printer measures in twips, 20 to a
 * point and 1440 to an inch, while the PDF tools answer in points.
 */
#include "formshost/pictures/printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "formshost/pictures/canvas.h"
#include "test_util.h"

namespace fh {
namespace {

namespace fs = std::filesystem;
using PrinterTest = fh::testing::InTempFolder;

// Runs a shell command and returns what it wrote to standard output. A command that cannot run
// gives an empty string, so a missing tool shows up as a failed text expectation.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The top of each word of a PDF page, in points from the paper's top edge:
// pdftotext writes each as <word xMin=".." yMin=".." ...>text</word>.
std::map<std::string, double> WordTops(const fs::path& pdf) {
  const std::string html = Output("pdftotext -bbox " + Quoted(pdf) + " -");
  std::map<std::string, double> tops;
  // Searching from at + 1 moves past the current tag. A word that occurs twice keeps the position
  // of its last occurrence.
  for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    const std::size_t y = html.find("yMin=\"", at), open_end = html.find('>', at);
    const std::size_t close = html.find("</word>", open_end);
    if (y == std::string::npos || open_end == std::string::npos || close == std::string::npos || y > open_end) break;
    tops[html.substr(open_end + 1, close - open_end - 1)] = std::stod(html.substr(y + 6));
  }
  return tops;
}

// The page count pdfinfo gives for a PDF file.
int PageCount(const fs::path& pdf) {
  // The added line break lets the search below match "Pages:" at the start of a line only, the
  // first line included.
  const std::string info = "\n" + Output("pdfinfo " + Quoted(pdf));
  const std::size_t at = info.find("\nPages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 8));
}

TEST_F(PrinterTest, PrintedPagesAreInThePdf) {
  Printer printer(PrintTarget{false, root_});
  EXPECT_EQ(printer.deviceName(), "PDF");
  EXPECT_EQ(printer.page(), 0);
  printer.setFont(TextFont{"ＭＳ 明朝", 12});
  printer.print("会議メモ");
  EXPECT_EQ(printer.page(), 1);
  // An empty text still takes a line: it is the bare "|" in the description below.
  printer.print("");
  printer.setFont(TextFont{"ＭＳ ゴシック", 10, true});
  printer.setForeColor(0x0000FF);
  printer.print("午後３時 second line");
  printer.setDrawWidth(2);
  printer.line(0, 2000, 5000, 3000, {}, LineKind::Box);
  printer.line(0, 3500, 5000, 3500);
  printer.pset(100, 4000);
  Canvas picture(20, 10, 0x00FF00);
  printer.paintPicture(picture.image(), 6000, 2000);
  printer.newPage();
  EXPECT_EQ(printer.page(), 2);
  EXPECT_EQ(printer.currentY(), 0);
  printer.print("二枚目");
  printer.endDoc();
  EXPECT_EQ(printer.page(), 0);

  ASSERT_EQ(printer.jobs().size(), 1u);
  const PrintedJob& job = printer.jobs()[0];
  EXPECT_EQ(job.pdf, root_ / "print-1.pdf");
  EXPECT_EQ(job.describe(), "printed 2 pages to " + job.pdf.string() +
                                "\npage 1\n| 会議メモ\n|\n| 午後３時 second line\npage 2\n| 二枚目");
  // The first 31 characters are the heading with its line break; given the folder, describe leaves
  // it out of the path.
  EXPECT_EQ(job.describe(root_).substr(0, 31), "printed 2 pages to print-1.pdf\n");

  EXPECT_EQ(PageCount(job.pdf), 2);
  const std::string text = Output("pdftotext -layout " + Quoted(job.pdf) + " -");
  // pdftotext ends each page with a form feed, so the first one splits page one from the rest.
  const std::size_t pageBreak = text.find('\f');
  ASSERT_NE(pageBreak, std::string::npos);
  const std::string first = text.substr(0, pageBreak), second = text.substr(pageBreak);
  EXPECT_NE(first.find("会議メモ"), std::string::npos) << text;
  EXPECT_NE(first.find("午後３時 second line"), std::string::npos) << text;
  EXPECT_NE(second.find("二枚目"), std::string::npos) << text;
  EXPECT_EQ(first.find("二枚目"), std::string::npos) << text;
}

TEST_F(PrinterTest, ScaleTopMovesTheOriginAndTextIsMeasuredInTwips) {
  Printer printer(PrintTarget{false, root_});
  printer.setFont(TextFont{"ＭＳ 明朝", 12});
  // 12 points are 240 twips: a full-width character of IPA Mincho is one em.
  EXPECT_EQ(printer.textWidth("会"), 240);
  EXPECT_EQ(printer.textWidth("ab"), 240);
  EXPECT_GT(printer.textHeight("会"), 240);
  EXPECT_LT(printer.textHeight("会"), 360);
  EXPECT_EQ(printer.textHeight("a\r\nb"), 2 * printer.textHeight("a"));

  printer.setCurrentX(1440);
  printer.setCurrentY(1440);
  printer.print("Alpha");
  // Lowering scaleTop makes the same currentY lie further down the paper, so Beta, also at 1440,
  // lands 325 twips below Alpha.
  printer.setScaleTop(printer.scaleTop() - 325);
  printer.setCurrentX(4320);
  printer.setCurrentY(1440);
  printer.print("Beta");
  printer.endDoc();

  const auto tops = WordTops(printer.jobs().at(0).pdf);
  ASSERT_TRUE(tops.count("Alpha") && tops.count("Beta"))
      << Output("pdftotext -bbox " + Quoted(root_) + "/print-1.pdf -");
  // 325 twips are 16.25 points; the printable area starts a quarter inch (18 points) down.
  EXPECT_NEAR(tops.at("Beta") - tops.at("Alpha"), 16.25, 0.5);
  // 1440 twips are 72 points, so Alpha's line starts near 72 + 18 = 90; the upper bound allows one
  // font size for the gap between line top and word box.
  EXPECT_GT(tops.at("Alpha"), 72 + 18 - 1);
  EXPECT_LT(tops.at("Alpha"), 72 + 18 + 12);
}

TEST_F(PrinterTest, JobsAreNumberedAndKillDocLeavesNothing) {
  Printer printer(PrintTarget{false, root_});
  printer.print("one");
  printer.endDoc();
  printer.endDoc();  // without a job: nothing
  // The discarded job uses up no number: the next finished one is print-2.
  printer.print("discarded");
  printer.killDoc();
  printer.print("two");
  printer.endDoc();
  ASSERT_EQ(printer.jobs().size(), 2u);
  EXPECT_EQ(printer.jobs()[1].pdf, root_ / "print-2.pdf");
  EXPECT_TRUE(fs::exists(root_ / "print-2.pdf"));
  EXPECT_FALSE(fs::exists(root_ / "print-3.pdf"));
  EXPECT_NE(Output("pdftotext " + Quoted(root_ / "print-2.pdf") + " -").find("two"), std::string::npos);
}

TEST_F(PrinterTest, LinesThatDoNotFitBeginANewPage) {
  Printer printer(PrintTarget{false, root_});
  printer.setFont(TextFont{"ＭＳ 明朝", 12});
  // The cast drops the part of a line left at the foot of the page, so the loop below puts exactly
  // three lines on page two.
  const int perPage = static_cast<int>(printer.scaleHeight() / printer.textHeight("x"));
  for (int i = 1; i <= perPage + 3; ++i) {
    printer.setCurrentX(720);
    printer.print("line " + std::to_string(i));
  }
  EXPECT_EQ(printer.page(), 2);
  EXPECT_EQ(printer.currentX(), 0);
  printer.endDoc();
  const PrintedJob& job = printer.jobs().at(0);
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(job.pages[0].size(), static_cast<std::size_t>(perPage));
  EXPECT_EQ(job.pages[1].front(), "line " + std::to_string(perPage + 1));
  const std::string text = Output("pdftotext " + Quoted(job.pdf) + " -");
  // The line break after the number keeps a longer number with the same first digits from
  // matching.
  EXPECT_NE(text.find("line " + std::to_string(perPage) + "\n"), std::string::npos);
  EXPECT_NE(text.find("\fline " + std::to_string(perPage + 1)), std::string::npos) << text;
  EXPECT_EQ(PageCount(job.pdf), 2);
}

TEST_F(PrinterTest, WithoutASystemPrinterJobsGoToPdf) {
  Printer printer(PrintTarget{true, root_});
  // Skipped before the first print, so that no page goes to a real printer.
  if (printer.deviceName() != "PDF") GTEST_SKIP() << "this machine has a default printer";
  printer.print("no printer here");
  printer.endDoc();
  EXPECT_EQ(printer.jobs().at(0).pdf, root_ / "print-1.pdf");
  EXPECT_NE(Output("pdftotext " + Quoted(root_ / "print-1.pdf") + " -").find("no printer here"), std::string::npos);
}

TEST_F(PrinterTest, AnUnfinishedJobIsPrintedWhenThePrinterGoes) {
  {
    // The inner block destroys the printer before the PDF is read; with no endDoc call, its
    // destructor has to finish the job.
    Printer printer(PrintTarget{false, root_});
    printer.print("left open");
  }
  EXPECT_NE(Output("pdftotext " + Quoted(root_ / "print-1.pdf") + " -").find("left open"), std::string::npos);
}

}  // namespace
}  // namespace fh
