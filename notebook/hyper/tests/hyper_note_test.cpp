/*
 * Drives the hyper-note window through a fake host: a test builds memo text, shows it with
 * ShowHyperMemo, then checks the form's controls, the rows the host was asked to open, the
 * recorded program starts or the logged message boxes. Picture files are written to app_dir before
 * the memo naming them is shown, and animation ticks come from advancing fe. Clicks act on the
 * memo shown last, so loops show a fresh one before clicking and reset the host's records where
 * earlier passes would otherwise count.
 */
#include <fstream>

#include "fake_host.h"
#include "formshost/forms/user_input.h"
#include "formshost/textfile.h"
#include "sticky_window.h"

namespace notebook {
namespace {

namespace fs = std::filesystem;
using testing::HyperTest;
using HyperNote = HyperTest;

// Height comes before width, so this page is 3000 twips high and 6000 wide.
constexpr const char* kHeader = "<HPQ> 3000, 6000,ＭＳ 明朝, 12\r\n";

TEST_F(HyperNote, HeaderAloneShowsThePageAndParksTheFirstSpareItems) {
  ShowHyperMemo("★予定", std::string("今日の予定\r\n") + kHeader);
  Form2& f = Note();
  EXPECT_TRUE(f.isLoaded());
  EXPECT_TRUE(f.view_mode);
  EXPECT_EQ(f.caption(), "予定");
  EXPECT_EQ(f.Label1.caption(), "今日の予定\r\n");
  EXPECT_EQ(f.Label1.height(), 3000);
  EXPECT_EQ(f.Label1.width(), 6000);
  // The window adds a margin to the page: 3000 + 400 high and 6000 + 100 wide.
  EXPECT_EQ(f.height(), 3400);
  EXPECT_EQ(f.width(), 6100);
  EXPECT_EQ(f.Label1.font().name, "ＭＳ 明朝");
  EXPECT_EQ(f.left(), (fh::Screen.width() - 6100) / 2);
  EXPECT_EQ(f.hot_word_count, 0);
  // A spare item waits at left 6100, exactly the window's width, so it starts just past the right
  // edge.
  EXPECT_EQ(f.Label2[0].left(), 6100);
  EXPECT_EQ(f.Label2[0].top(), 1440);
  EXPECT_EQ(f.Image1[0].left(), 6100);
  EXPECT_EQ(f.Image1[0].top(), 2760);
  EXPECT_EQ(f.Label3.caption(), "1");
  EXPECT_EQ(f.Command1.left(), 6100);
  EXPECT_EQ(f.Command3D1.left(), 7500);
  EXPECT_EQ(main->windowState(), fh::vbMinimized);
}

// The shipped pictures lie beside the test program, as beside fenko.
TEST_F(HyperNote, WindowsCarryTheirIconsAndTheCameraButtonItsPicture) {
  ShowHyperMemo("★予定", std::string("今日の予定\r\n") + kHeader);
  struct Case {
    std::string icon;
    std::string shipped;
  };
  std::vector<Case> cases = {{Note().icon(), "hyper32.png"}};
  for (int n = 1; n <= 5; ++n) cases.push_back({Sticky(n).icon(), "sticky32.png"});
  for (const Case& c : cases) {
    EXPECT_EQ(fs::path(c.icon).filename(), c.shipped);
    const fh::Picture icon = fh::LoadPicture(c.icon);
    EXPECT_EQ(icon.width(), 32);
    EXPECT_EQ(icon.height(), 32);
  }
  const fh::Picture& camera = Note().Command3D1.picture();
  EXPECT_FALSE(camera.empty());
  // Picture sizes are pixels and control sizes twips; at 15 twips a pixel the picture must fit
  // inside the button.
  EXPECT_LE(camera.width() * 15, Note().Command3D1.width());
  EXPECT_LE(camera.height() * 15, Note().Command3D1.height());
}

TEST_F(HyperNote, HotWordShowsItsTwoLinesInABoxTitledWithIt) {
  // The fields after the tag are top, left, font, size with style letters, colour and caption. The
  // second item has no content line, which is why its pointer differs below.
  ShowHyperMemo("★a", std::string("本文\r\n") + kHeader +
                          "<POP> 240, 0,ＭＳ 明朝, 12,FF0000,Title\r\n一行目\r\n二行目\r\n"
                          "<POP> 600, 15,ＭＳ 明朝, 12BI,FF,Other\r\n");
  Form2& f = Note();
  ASSERT_EQ(f.hot_word_count, 2);
  fh::Label& w = f.Label2[0];
  EXPECT_EQ(w.caption(), "Title");
  EXPECT_EQ(w.foreColor(), 0xFF0000u);
  EXPECT_EQ(w.top(), 240);
  EXPECT_EQ(w.mousePointer(), fh::vbUpArrow);
  EXPECT_EQ(f.Label2[1].mousePointer(), fh::vbArrow);  // no content
  EXPECT_TRUE(f.Label2[1].font().bold);
  EXPECT_TRUE(f.Label2[1].font().italic);
  EXPECT_FALSE(f.Label2[1].font().underline);
  EXPECT_EQ(f.Label2[2].top(), 1440);  // the next free hot word
  fh::input::Click(w);
  // The log starts a message's continuation lines with "| ", so the match covers both content
  // lines.
  EXPECT_NE(Output().find("MsgBox \"Title\" [OK]: 一行目\n| 二行目\n-> OK"), std::string::npos) << Output();
}

TEST_F(HyperNote, MovesOpenTheMemoRowsAwayAndStopAtTheEnds) {
  // Each case gives the content, the starting row and the rows opened. Moves are clamped to rows 0
  // to 9: +30 from 4 opens 9 and -7 from 3 opens 0. A move that cannot leave its row, such as +1
  // from 9, opens nothing.
  struct Case {
    const char* content;
    int from;
    std::vector<int> opened;
  } cases[] = {
      {"+3", 2, {5}}, {"-2", 5, {3}}, {"+30", 4, {9}}, {"-7", 3, {0}}, {"+1", 9, {}}, {"-1", 0, {}},
  };
  for (const Case& c : cases) {
    main->row = c.from;
    main->opened.clear();
    ShowHyperMemo("★m", std::string(kHeader) + "<POP> 0, 0,F, 9,0,go\r\n" + c.content + "\r\n");
    fh::input::Click(Note().Label2[0]);
    EXPECT_EQ(main->opened, c.opened) << c.content << " from " << c.from;
  }
}

TEST_F(HyperNote, ReturnLeavesHelpAndClosesTheWindow) {
  for (bool help : {false, true}) {
    main->help = help;
    main->returns = 0;
    // Text after the "-0" does not stop it from counting as a return.
    ShowHyperMemo("★m", std::string(kHeader) + "<POP> 0, 0,F, 9,0,back\r\n-0 戻る\r\n");
    fh::input::Click(Note().Label2[0]);
    EXPECT_FALSE(fh::FindForm("Form2"));
    EXPECT_EQ(main->returns, help ? 1 : 0);
    EXPECT_EQ(main->windowState(), fh::vbNormal);
    EXPECT_TRUE(main->visible());
  }
}

TEST_F(HyperNote, PicturesLoadScaledAndMissingOrBadFilesStayEmpty) {
  WritePicture("A.BMP", 20, 10);
  // Streaming a literal stops at its first zero byte, so this file holds just three bytes, too few
  // for a bitmap header.
  std::ofstream(app_dir / "CUT.BMP", std::ios::binary) << "BM\x36\x00\x00\x00";
  std::ofstream(app_dir / "TEXT.BMP", std::ios::binary) << "not a picture";
  {
    // A header that declares 100,000 × 100,000 pixels in a file of a few bytes.
    std::string huge = "BM";
    // Bitmap headers are little-endian, so the low byte goes first: 100000 is written as A0 86 01
    // 00.
    auto put32 = [&](std::uint32_t v) {
      for (int i = 0; i < 4; ++i) huge += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put32(70), put32(0), put32(54), put32(40), put32(100000), put32(100000);
    // The explicit length keeps the zero bytes, giving one plane and 24 bits a pixel. With the 24
    // zeros that follow, the 40-byte info header is complete but no pixel data comes after it.
    huge += std::string("\x01\x00\x18\x00", 4);
    huge += std::string(24, '\0');
    std::ofstream(app_dir / "HUGE.BMP", std::ios::binary) << huge;
  }
  ShowHyperMemo("★p", std::string(kHeader) +
                          "<PIC> 100, 200, 900, 1215,a.bmp\r\n*A.BMP\r\n"
                          "<PIC> 0, 0, 10, 10,CUT.BMP\r\n<PIC> 0, 0, 10, 10,TEXT.BMP\r\n"
                          "<PIC> 0, 0, 10, 10,MISSING.BMP\r\n<PIC> 0, 0, 10, 10,HUGE.BMP\r\n");
  Form2& f = Note();
  EXPECT_EQ(f.picture_count, 5);
  // The memo says a.bmp, yet the file is found under its on-disk spelling, so the lookup ignores
  // case.
  EXPECT_EQ(f.shown_files[0], (app_dir / "A.BMP").string());
  EXPECT_EQ(f.Image1[0].picture().width(), 20);
  EXPECT_EQ(f.Image1[0].width(), 1215);
  EXPECT_EQ(f.Image1[0].mousePointer(), fh::vbUpArrow);
  // Pictures that fail to load still take their slots, so the count is 5 and the label names slot
  // 6 as the next free one.
  for (int k = 1; k < 5; ++k) EXPECT_TRUE(f.Image1[k].picture().empty()) << k;
  EXPECT_EQ(f.Label3.caption(), "6");
}

TEST_F(HyperNote, AnimationRunsFromOneOrZeroToTheFramesNumber) {
  for (bool with_zero : {false, true}) {
    // Frame n is 4 + n pixels wide, so a picture's width tells which frame is really loaded:
    // DOG2.BMP must be 6 wide.
    for (int n = 0; n <= 3; ++n) WritePicture("DOG" + std::to_string(n) + ".BMP", 4 + n, 4);
    if (!with_zero) fs::remove(app_dir / "DOG0.BMP");
    ShowHyperMemo("★a", std::string(kHeader) + "<MOV> 0, 0, 600, 600,DOG3.BMP,200\r\n");
    Form2& f = Note();
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
      fe.advance(200);
      shown.push_back(fs::path(f.shown_files[0]).filename().string());
      EXPECT_EQ(f.Image1[0].picture().width(), 4 + shown.back()[3] - '0');
    }
    // The loop ends at the number in the memo's file name, 3, and the counter returns to 0. When
    // DOG0.BMP is missing, NextFrame falls through to frame 1.
    const std::vector<std::string> expected =
        with_zero ? std::vector<std::string>{"DOG0.BMP", "DOG1.BMP", "DOG2.BMP", "DOG3.BMP", "DOG0.BMP"}
                  : std::vector<std::string>{"DOG1.BMP", "DOG2.BMP", "DOG3.BMP", "DOG1.BMP", "DOG2.BMP"};
    EXPECT_EQ(shown, expected);
    f.unload();
    EXPECT_FALSE(Note().Timer1[0].enabled());
  }
}

TEST_F(HyperNote, UnscaledAnimationShowsInItsPictureBoxAndRunsOnDoubleClick) {
  WritePicture("CAT1.BMP", 30, 20);
  // A size of 1, 1 means the frames show at their own size, which moves the animation from Image1
  // to Picture2.
  ShowHyperMemo("★a", std::string(kHeader) + "<MOV> 300, 450, 1, 1,CAT1.BMP\r\nにゃあ\r\n");
  Form2& f = Note();
  EXPECT_FALSE(f.Image1[0].visible());
  ASSERT_TRUE(f.Picture2[0].visible());
  EXPECT_EQ(f.Picture2[0].left(), 450);
  EXPECT_EQ(f.Picture2[0].top(), 300);
  // The item gives no interval, so the default of 500 ms applies to the first tick.
  fe.advance(500);
  EXPECT_EQ(f.shown_files[0], (app_dir / "CAT1.BMP").string());
  // The box takes the frame's size: 30 pixels × 15 is 450 twips, and 20 × 15 is 300.
  EXPECT_EQ(f.Picture2[0].width(), 450);
  EXPECT_EQ(f.Picture2[0].height(), 300);
  fh::input::DblClick(f.Picture2[0]);
  EXPECT_NE(Output().find("MsgBox \"Fenko\" [OK]: にゃあ"), std::string::npos) << Output();
}

class HyperCommands : public HyperTest {
 protected:
  void TearDown() override {
    // The environment belongs to the whole process, so a windir left set would change how later
    // tests open documents.
    unsetenv("windir");
    HyperTest::TearDown();
  }
  // Shows a memo with one hot word carrying the given content and clicks it, so each call runs
  // exactly one command.
  void Click(const std::string& content) {
    ShowHyperMemo("★c", std::string(kHeader) + "<POP> 0, 0,F, 9,0,run\r\n" + content + "\r\n");
    fh::input::Click(Note().Label2[0]);
  }
};

TEST_F(HyperCommands, WinIniProgramWithASpaceGetsTheDocumentInTheApplicationDirectory) {
  fs::create_directories(app_dir / "win");
  std::ofstream(app_dir / "win" / "win.ini", std::ios::binary) << "[Extensions]\r\ntxt=my-editor ^.txt\r\n";
  std::ofstream(app_dir / "MEMO.TXT") << "x";
  setenv("windir", (app_dir / "win").c_str(), 1);
  Click("*MEMO.TXT");
  ASSERT_EQ(starts.size(), 1u);
  // The entry's "^.txt" gives way to the document's full path, passed as a single argument.
  EXPECT_EQ(starts[0], (fh::StartRequest{"my-editor", {(app_dir / "MEMO.TXT").string()}}));
  Click("*PICTURE.BMP");  // not in [Extensions]: nothing
  EXPECT_EQ(starts.size(), 1u);
}

TEST_F(HyperCommands, WithoutWindirTheDesktopOpensItAndAMissingFileIsNamed) {
  std::ofstream(app_dir / "MEMO.TXT") << "x";
  // With no win.ini to consult, the request goes to the desktop as a document, under the file's
  // on-disk spelling.
  Click("*memo.txt");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_TRUE(starts[0].document);
  EXPECT_EQ(starts[0].arguments, (std::vector<std::string>{(app_dir / "MEMO.TXT").string()}));
  Click("*GONE.DOC");
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_NE(Output().find("|\n| " + (app_dir / "GONE.DOC").string()), std::string::npos) << Output();
  // An exe is a program line, split into program and arguments; it starts although this test
  // creates no run.exe.
  Click("*run.exe --flag");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1], (fh::StartRequest{"run.exe", {"--flag"}}));
}

TEST_F(HyperNote, AThousandItemsTouchNoSlotBeyondFifteen) {
  std::string text = kHeader;
  // Hot words and pictures alternate, 500 of each, so both sorts overflow their 15 slots in the
  // same memo.
  for (int i = 0; i < 500; ++i) text += "<POP> 0, 0,F, 9,0,w\r\nc\r\n<PIC> 0, 0, 1, 1,X.BMP\r\n";
  ShowHyperMemo("★many", text);
  Form2& f = Note();
  EXPECT_EQ(f.hot_word_count, 15);
  EXPECT_EQ(f.picture_count, 15);
  // With the slots full there is no next number to offer, so the label is blank instead of "16".
  EXPECT_EQ(f.Label3.caption(), "");
  EXPECT_FALSE(f.Label2.exists(15));
}

}  // namespace
}  // namespace notebook
