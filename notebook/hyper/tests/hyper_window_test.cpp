// The hyper-note window in the real (Qt, offscreen) front end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formshost/forms_qt/test_driver.h"
#include "formshost/pictures/picture.h"
#include "hyper_host.h"
#include "hyper_note.h"

namespace notebook {
namespace {

namespace fs = std::filesystem;

// The main form doubles as the hyper host, with fixed answers: one memo row, row 0 current and no
// help. Opening a memo and returning from help do nothing, so the test sees just what the note
// window does itself.
struct Main : fh::Form, HyperHost {
  Main() : fh::Form("Form1") {}
  fh::Form& MainWindow() override { return *this; }
  int MemoRows() const override { return 1; }
  int CurrentMemoRow() const override { return 0; }
  void OpenMemoAt(int) override {}
  bool HelpActive() const override { return false; }
  void ReturnFromHelp() override {}
  fh::TextBox& MemoText() override { return Text1; }
  fh::TextBox& MemoTitle() override { return Text2; }
  fs::path AppDirectory() const override { return dir; }
  std::string CaptureProgram() const override { return ""; }
  fh::CommonDialog& FileDialog() override { return CMDialog1; }
  fs::path StartDirectory() const override { return {}; }
  // Must be set before a memo is shown, since picture names without a folder are looked up here.
  fs::path dir;
  fh::TextBox Text1{this, "Text1"};
  fh::TextBox Text2{this, "Text2"};
  fh::CommonDialog CMDialog1{this, "CMDialog1"};
};

TEST(HyperWindow, ShowsThePageItsHotWordsAndPictures) {
  // Declared before the form so that it is destroyed after it.
  fh::forms_qt::OffscreenSession session;
  Main main;
  // The process id keeps runs at the same time out of each other's directory.
  main.dir = fs::temp_directory_path() / ("hyper_window_" + std::to_string(::getpid()));
  fs::create_directories(main.dir);
  fh::SavePicture(fh::Picture::blank(30, 20, 0x00FF00), main.dir / "G.BMP");
  fh::SavePicture(fh::Picture::blank(30, 20, 0x0000FF), main.dir / "H.BMP");
  // The host must be in place before ShowHyperMemo, which works through it.
  SetHyperHost(&main);
  main.show();
  ShowHyperMemo("★窓",
                "ページ\r\n<HPQ> 2000, 4000,ＭＳ 明朝, 12\r\n<POP> 240, 150,ＭＳ 明朝, 12,FF0000,語\r\n+0\r\n"
                "<PIC> 600, 1500, 300, 450,G.BMP\r\n<PIC> 600, 2500, 300, 450,H.BMP\r\nお知らせ\r\n");
  fh::forms_qt::ProcessEvents();
  Form2& f = fh::TheForm<Form2>();
  EXPECT_TRUE(fh::forms_qt::IsShown(f));
  EXPECT_EQ(fh::forms_qt::WindowTitle(f), "窓");
  EXPECT_EQ(fh::forms_qt::ShownText(f.Label2[0]), "語");
  // At 15 twips a pixel, left 150 becomes 10.
  EXPECT_EQ(fh::forms_qt::WidgetRect(f.Label2[0]).x, 10);
  // The memo gives top, left, height, width in twips; divided by 15, 600, 1500, 300, 450 become y
  // 40, x 100, height 20, width 30.
  EXPECT_EQ(fh::forms_qt::WidgetRect(f.Image1[0]), (fh::forms_qt::PixelRect{100, 40, 30, 20}));
  // A picture that does something on a click is a button named by its file;
  // one that does nothing is a picture.
  EXPECT_EQ(fh::forms_qt::AccessibleRoleOf(f.Image1[0]), fh::AccessibleRole::kPicture);
  // Only the second picture is followed by a content line, so it alone reacts to a click.
  EXPECT_EQ(fh::forms_qt::AccessibleRoleOf(f.Image1[1]), fh::AccessibleRole::kButton);
  EXPECT_EQ(fh::forms_qt::AccessibleNameOf(f.Image1[1]), "H.BMP");
  EXPECT_EQ(fh::forms_qt::AccessibilityProblems(f), std::vector<std::string>{});
  // HYPER_PNG=FILE writes what the window shows, to look at.
  if (const char* png = std::getenv("HYPER_PNG")) fh::forms_qt::SaveWindowPicture(f, png);
  fh::forms_qt::ClickWidget(f.Label2[0]);  // "+0": the window closes
  fh::forms_qt::ProcessEvents();
  EXPECT_FALSE(fh::FindForm("Form2"));
  // The host pointer refers to a local, so it is cleared before main goes out of scope.
  SetHyperHost(nullptr);
  fs::remove_all(main.dir);
}

}  // namespace
}  // namespace notebook
