// Printing a hyper note into a PDF, read back with pdftotext and pdftoppm.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fake_host.h"
#include "formshost/forms/user_input.h"
#include "formshost/pictures/run_time.h"
#include "print_dialog.h"

namespace notebook {
namespace {

namespace fs = std::filesystem;
using testing::HyperTest;

std::string Shell(const std::string& command) {
  std::string out;
  // Only standard output is collected and the exit status is dropped, so a tool that is not
  // installed shows up as empty text.
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

class HyperPrint : public HyperTest {
 protected:
  void SetUp() override {
    HyperTest::SetUp();
    // As on the desktop without a printer: the end of a job to a PDF is told.
    fh::PrintTarget target{false, app_dir};
    target.ended = [this](const fh::PrintedJob& job) {
      if (!job.pdf.empty()) notices_.push_back(fh::PdfNotice(job));
    };
    fh::SetPrintTarget(std::move(target));
    WritePicture("RED.BMP", 20, 10, 0x0000FF);
    ShowHyperMemo("★旅行", std::string("旅の予定です\r\n") + "<HPQ> 3000, 6000,ＭＳ 明朝, 12\r\n" +
                               "<POP> 1200, 600,ＭＳ 明朝, 12,FF0000,ホットワード\r\nx\r\n" +
                               "<PIC> 1500, 3000, 750, 1500,RED.BMP\r\n");
  }
  void TearDown() override {
    fh::SetPrintTarget(fh::PrintTarget{});
    HyperTest::TearDown();
  }
  std::vector<std::string> notices_;
  // Prints through the dialog with the boxes checked as given; the PDF's path.
  fs::path Print(bool no_frame, bool no_pictures, bool no_words) {
    Form2& f = Note();
    fh::input::DblClick(f.Label1);
    Form5& d = fh::TheForm<Form5>();
    EXPECT_TRUE(d.isLoaded());
    if (no_frame) fh::input::Click(d.Check1);
    if (no_pictures) fh::input::Click(d.Check2);
    if (no_words) fh::input::Click(d.Check3);
    fh::input::Click(d.Command1);
    EXPECT_TRUE(f.print_requested);
    f.PrintMemo();
    const auto& jobs = fh::ThePrinter().jobs();
    return jobs.empty() ? fs::path() : jobs.back().pdf;
  }
};

TEST_F(HyperPrint, EverythingPrintsWhereTheWindowShowsIt) {
  const fs::path pdf = Print(false, false, false);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(pdf.parent_path(), app_dir);
  const std::string text = Shell("pdftotext -layout '" + pdf.string() + "' -");
  EXPECT_NE(text.find("旅行"), std::string::npos) << text;
  EXPECT_NE(text.find("旅の予定です"), std::string::npos) << text;
  EXPECT_NE(text.find("ホットワード"), std::string::npos) << text;
  EXPECT_EQ(Note().caption(), "旅行");  // restored after the pictures
  // Told once, in the words of every printing to a PDF.
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0], "プリンタがないため、印刷結果を PDF ファイルに保存しました。\r\n" + pdf.string());
  EXPECT_EQ(Output().find("PDF"), std::string::npos) << Output();
  // At 72 dpi a twip is 1/20 point: the picture lies at x 150..225, y 75+16..112+16 (the band moves it down).
  const fs::path ppm = app_dir / "page";
  Shell("pdftoppm -r 72 -f 1 -l 1 -png '" + pdf.string() + "' '" + ppm.string() + "'");
  fs::path png;
  for (const auto& e : fs::directory_iterator(app_dir))
    if (e.path().extension() == ".png") png = e.path();
  ASSERT_FALSE(png.empty());
  const fh::Picture page = fh::LoadPicture(png);
  // The printable area starts a quarter inch (18 pt) from the edges.
  auto at = [&](double x_twips, double y_twips) {
    return page.pixel(static_cast<int>(18 + x_twips / 20), static_cast<int>(18 + (y_twips + 325) / 20));
  };
  EXPECT_EQ(at(3000 + 750, 1500 + 375), 0x0000FF);
  EXPECT_EQ(at(3000 - 200, 1500 + 375), 0xFFFFFF);
}

TEST_F(HyperPrint, AllThreeBoxesCheckedPrintOnlyThePageText) {
  const fs::path pdf = Print(true, true, true);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = Shell("pdftotext '" + pdf.string() + "' -");
  EXPECT_NE(text.find("旅の予定です"), std::string::npos) << text;
  EXPECT_EQ(text.find("ホットワード"), std::string::npos) << text;
  // The page text begins with the same character but does not contain this word, so a match could
  // only come from the title.
  EXPECT_EQ(text.find("旅行"), std::string::npos) << text;
  Shell("pdftoppm -r 72 -f 1 -l 1 -png '" + pdf.string() + "' '" + (app_dir / "page").string() + "'");
  for (const auto& e : fs::directory_iterator(app_dir)) {
    if (e.path().extension() != ".png") continue;
    const fh::Picture page = fh::LoadPicture(e.path());
    // The same point that is red when pictures are printed.
    EXPECT_EQ(page.pixel(static_cast<int>(18 + 3750 / 20), static_cast<int>(18 + (1875 + 325) / 20)), 0xFFFFFF);
    EXPECT_EQ(page.pixel(18, 18), 0xFFFFFF);  // no frame
  }
}

}  // namespace
}  // namespace notebook
