// Every form of the notebook program in its real window (offscreen), as a
// user meets it: each text fits its control, the controls lie inside their
// form and apart, the window fits a 1024 × 768 screen and has no maximise
// button it should not have, a screen reader hears a name and the right role
// of each control, and Esc closes a form with a cancel button as the button
// would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cd_image_writer.h"
#include "formshost/codepage.h"
#include "formshost/datetime.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/test_driver.h"
#include "hyper_note.h"
#include "item_dialog.h"
#include "main_window.h"
#include "notebook/about.h"
#include "notebook/cd_player.h"
#include "notebook/due_date_dialog.h"
#include "notebook/find_dialog.h"
#include "notebook/options_dialog.h"
#include "print_dialog.h"
#include "sticky_window.h"
#include "test_support/temp_folder.h"
#include "window_hosts.h"

namespace {

namespace qf = fh::forms_qt;
namespace fs = std::filesystem;

// A page of two lines with one hot word that pops up a text.
constexpr const char* kHyperMemo =
    "一行目\r\n二行目\r\n<HPQ> 1815, 2295,ＭＳ 明朝, 12\r\n<POP> 240, 0,ＭＳ 明朝, 12,FF0000,目次\r\n中身\r\n";

// The player's view of the main window: three memos, nothing modified.
class StillHost : public notebook::CdPlayerHost {
 public:
  int CurrentMemoRow() const override { return 0; }
  int MemoRowCount() const override { return 3; }
  bool MemoModified() const override { return false; }
  void ShowMemoAt(int) override {}
  void CdPlayerClosed() override {}
};

struct Row {
  const char* form;
  // Shows the form (modeless) beside the main window; the form shown.
  std::function<fh::Form&(notebook::fenko::Form1&)> open;
  qf::Overlaps overlaps;
  bool escape_closes;
  // The window has a maximise button: as the design gives it, or (where the
  // design is silent) as the form has it now.
  bool maximise;
  // The least size (points) of the form's boxes and buttons; 0: any.
  double text_size = 0;
};

class FormChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("FENKO_HOME", home_.path().c_str(), 1);
    std::ofstream(home_ / "FENKO.FKN", std::ios::binary)
        << fh::ToCp932("[一] 96/04/01 09:00\r\nいち\r\n[★案内] 96/04/01 09:10\r\n" + std::string(kHyperMemo));
    image_ = fh::media::testing::WriteCdImage(home_.path(), fh::media::testing::ThreeTones());
    fh::App.setCommand("");
  }
  void TearDown() override { fs::current_path(fs::temp_directory_path()); }

  // Opens the row's form with the main window shown and tells what is wrong.
  void Check(const Row& row) {
    SCOPED_TRACE(row.form);
    qf::OffscreenSession session;
    fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
    notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
    fh::Form* form = nullptr;
    fh::Dispatch([&] { form = &row.open(w); });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(qf::WaitUntilDrawn(*form));
    std::string problems;
    for (fh::Control* c : form->controls()) {
      const bool box_or_button =
          c->kind() == fh::Kind::TextBox || c->kind() == fh::Kind::CommandButton || c->kind() == fh::Kind::ComboBox;
      // The month grid's ▲▼ buttons keep the small size their glyphs fit.
      const bool arrow = c->kind() == fh::Kind::CommandButton &&
                         (c->property("Caption").toString() == "▲" || c->property("Caption").toString() == "▼");
      if (box_or_button && !arrow && c->visible() && c->font().size < row.text_size)
        problems += "\n  " + c->name() + ": a font of " + std::to_string(c->font().size) + " pt";
    }
    problems += qf::FormAsAUserMeetsIt(*form, {row.overlaps, row.maximise, row.escape_closes}, row.form);
    EXPECT_EQ(problems, "");
  }

  fh::testing::TempFolder home_{"fenko-form-checks"};
  fh::media::testing::CdImageFiles image_;
  StillHost player_host_;
};

TEST_F(FormChecks, EveryFormAsAUserMeetsIt) {
  const Row rows[] = {
      // The memo list and the memo text lie on the notebook tab control's page.
      {"Form1",
       [](notebook::fenko::Form1& w) -> fh::Form& { return w; },
       {{"Pelix1", "Grid1"}, {"Pelix1", "Text1"}},
       false,
       true},
      {"Form3 設定",
       [](notebook::fenko::Form1&) -> fh::Form& {
         notebook::Form3& dialog = fh::TheForm<notebook::Form3>();
         dialog.show();
         dialog.Text1[0].setText("Notepad.exe");
         dialog.Text1[1].setText("SOUNDREC.EXE");
         return dialog;
       },
       {},
       true,
       false,
       12},
      {"Form12 検索",
       [](notebook::fenko::Form1&) -> fh::Form& {
         fh::TheForm<notebook::Form12>().show();
         return fh::TheForm<notebook::Form12>();
       },
       {},
       true,
       true},
      {"Form13 締め切り日設定",
       [](notebook::fenko::Form1&) -> fh::Form& {
         fh::TheForm<notebook::Form13>().show();
         return fh::TheForm<notebook::Form13>();
       },
       {},
       true,
       true,
       12},
      {"Form6 sticky note",
       [](notebook::fenko::Form1&) -> fh::Form& {
         static notebook::StickyNotes notes;
         notes.counter = 1;
         notes.PinMemo("付箋", "一行目\r\n二行目");
         return notes.Newest();
       },
       {},
       false,
       false},
      {"Form2 hyper note",
       [](notebook::fenko::Form1& w) -> fh::Form& {
         notebook::fenko::HostsOf(w);
         notebook::ShowHyperMemo("★案内", kHyperMemo);
         return fh::TheForm<notebook::Form2>();
       },
       // Hot words and pictures are laid over the page.
       {{"Label1", "Label2"}, {"Label1", "Image1"}, {"Label2", "Image1"}},
       true,
       false},
      {"Form2 hyper note editor",
       [](notebook::fenko::Form1& w) -> fh::Form& {
         w.Text2.setText("案内");
         w.Text1.setText("一行目\r\n二行目");
         notebook::fenko::HostsOf(w);
         notebook::StartNewHyperMemo();
         return fh::TheForm<notebook::Form2>();
       },
       {},
       true,
       false},
      {"Form4 登録",
       [](notebook::fenko::Form1&) -> fh::Form& {
         fh::TheForm<notebook::Form4>().show();
         return fh::TheForm<notebook::Form4>();
       },
       {},
       true,
       false},
      {"Form5 Hyper Print",
       [](notebook::fenko::Form1&) -> fh::Form& {
         fh::TheForm<notebook::Form5>().show();
         return fh::TheForm<notebook::Form5>();
       },
       {},
       true,
       false},
      {"Form11 CD player",
       [this](notebook::fenko::Form1&) -> fh::Form& {
         notebook::Form11& player = fh::TheForm<notebook::Form11>();
         player.MMControl1.setSource(fh::media::CdImage{image_.cue.string()});
         player.host = &player_host_;
         player.show();
         return player;
       },
       // The button bar is 30 twips wider than the window.
       {{"MMControl1", qf::kPastTheEdge}},
       false,
       false},
      {"About",
       [](notebook::fenko::Form1&) -> fh::Form& {
         notebook::ShowAbout();
         return fh::TheForm<notebook::About>();
       },
       // The wink lies over the open face; both stand left of the version's
       // centred text, inside its label.
       {{"Image1", "Image2"}, {"Label1", "Image1"}, {"Label1", "Image2"}},
       true,
       false},
  };
  for (const Row& row : rows) Check(row);
}

// The picture buttons' tip (a label the main window moves under the button
// the pointer is on) holds every button's tip whole.
TEST_F(FormChecks, EveryPictureButtonsTipFitsItsLabel) {
  qf::OffscreenSession session;
  fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
  notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
  ASSERT_TRUE(qf::WaitUntilDrawn(w));
  for (int i = 0; i < 10; ++i) {
    fh::Dispatch([&] { fh::input::MouseMove(w.Image3[i], 0, 0, 30, 30); });
    qf::ProcessEvents();
    ASSERT_TRUE(qf::IsShown(w.Label2)) << i;
    // The tip lies over the tab control's page by design: only its text counts.
    for (const std::string& problem :
         qf::WindowProblems(w, {{"Label2", "Pelix1"}, {"Pelix1", "Grid1"}, {"Pelix1", "Text1"}, {"Label2", "Grid1"}}))
      EXPECT_NE(problem.rfind("Label2", 0), 0u) << problem;
  }
}

}  // namespace
