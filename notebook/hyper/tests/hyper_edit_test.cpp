/*
 * Drives the editing side of the hyper note through simulated clicks, drags and dialogs, then
 * compares the memo text and the description lines it produces. The fixture fills the main
 * window's text box, whose size and font the new note takes over. The two placing helpers follow
 * the user's path: drag the next free item, drop it on the page, fill in the item dialog,
 * register. Tests therefore have to give an item its caption or picture before placing it.
 */
#include <cstdio>
#include <fstream>
#include <vector>

#include "fake_host.h"
#include "formshost/ctlhost_host.h"
#include "formshost/datetime.h"
#include "formshost/dc_backend.h"
#include "formshost/forms/drag_drop.h"
#include "formshost/forms/user_input.h"
#include "formshost/textfile.h"
#include "item_dialog.h"
#include "print_dialog.h"

namespace notebook {
namespace {

namespace fs = std::filesystem;
using testing::HyperTest;

class HyperEdit : public HyperTest {
 protected:
  void SetUp() override {
    HyperTest::SetUp();
    // Width 5000 and height 1815 are the source of the page sizes expected below: 5000 wide and
    // 1815 - 50 = 1765 high.
    main->Text1.move(4740, 960, 5000, 1815);
    main->Text1.setFont(fh::Font{.name = "ＭＳ 明朝", .size = 12});
    main->Text1.setText("夏の計画\r\n海と山");
    main->Text2.setText("計画");
  }
  // Drags the next free hot word by (30, 15) inside it and drops it at (x, y) on the page.
  void PlaceHotWord(double x, double y, const std::string& content, bool command = false) {
    Form2& f = Note();
    f.DragOverHotWord(f.hot_word_count, 30, 15);
    // The grab offset is added here because the drop takes it off again, which leaves the item's
    // corner at exactly (x, y).
    f.DropOnPage(x + 30, y + 15);
    Form4& d = fh::TheForm<Form4>();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(d.isLoaded());
    if (command) fh::input::Click(d.Option2);
    d.Text2.setText(content);
    fh::input::Click(d.Command1);
  }
  void PlacePicture(double x, double y, const std::string& content, bool animated = false) {
    Form2& f = Note();
    // Grabbed at its corner, so the drop point is the picture's own position.
    f.DragOverPicture(f.picture_count, 0, 0);
    f.DropOnPage(x, y);
    Form4& d = fh::TheForm<Form4>();
    ASSERT_TRUE(d.isLoaded());
    if (animated) d.Check1.setValue(fh::vbChecked);
    d.Text2.setText(content);
    fh::input::Click(d.Command1);
  }
};

// The spare hot words wait unseen at their places; only the next free one
// shows, under "文字", and the one after it once it is placed.
TEST_F(HyperEdit, OnlyTheNextFreeHotWordShows) {
  StartNewHyperMemo();
  Form2& f = Note();
  const auto shown = [&] {
    std::vector<int> slots;
    for (int k = 0; k < notebook::kMaxItems; ++k)
      if (f.Label2[k].visible()) slots.push_back(k);
    return slots;
  };
  EXPECT_EQ(shown(), std::vector<int>{0});
  EXPECT_EQ(f.Label2[14].left(), 5000 + 1000 + 200 * 9);  // its place stays the designed one
  // Four characters and the CR LF come before it, so position 6 is "海".
  fh::input::Select(main->Text1, 6, 1);
  fh::input::Click(f.Command5);
  PlaceHotWord(240, 300, "青い");
  // Slot 0 is now on the page and slot 1 has taken over the parking place.
  EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
  EXPECT_EQ(f.Label2[1].left(), 5100);
  EXPECT_EQ(f.Label2[1].top(), 1440);
}

TEST_F(HyperEdit, TwoHotWordsAndAPictureMakeTheMemo) {
  WritePicture("SEA.BMP", 40, 20);
  StartNewHyperMemo();
  Form2& f = Note();
  EXPECT_FALSE(f.view_mode);
  EXPECT_EQ(f.caption(), "Hyper Note");
  // The page's 5000 plus 2200 for the editing panel beside it.
  EXPECT_EQ(f.width(), 5000 + 2200);
  EXPECT_EQ(f.height(), 4400 + 500);
  EXPECT_EQ(f.Label1.height(), 1815 - 50);
  EXPECT_EQ(f.Label1.caption(), "夏の計画\r\n海と山");
  EXPECT_EQ(f.Label2[0].left(), 5100);
  EXPECT_EQ(f.Label2[0].top(), 1440);

  fh::input::Select(main->Text1, 6, 1);  // "海"
  fh::input::Click(f.Command5);
  EXPECT_EQ(f.Label2[0].caption(), "海");
  PlaceHotWord(240, 300, "青い\r\n広い");
  // Queued ahead of the click: with nothing selected, the button asks for the word in an input
  // box.
  fe.queueAnswer("山");
  fh::input::Select(main->Text1, 0, 0);
  fh::input::Click(f.Command5);
  PlaceHotWord(900, 300, "+1");
  dialogs.file = (app_dir / "SEA.BMP").string();
  fh::input::Click(f.Command4);
  EXPECT_EQ(dialogs.asked.back().title, "画像ﾌｧｲﾙ参照");
  EXPECT_EQ(f.Image1[0].width(), 1215);
  // The picture is 40 × 20, so a width of 1215 gives 1215 × 20 / 40 = 607.5, rounded to 608.
  EXPECT_EQ(f.Image1[0].height(), 608);
  PlacePicture(1500, 60, "*SEA.BMP", false);
  // The label counts from 1: with one picture placed, the next is number 2.
  EXPECT_EQ(f.Label3.caption(), "2");
  EXPECT_EQ(f.Image1[1].top(), 3120);
  fh::input::Click(f.Command1);

  EXPECT_FALSE(fh::FindForm("Form2"));
  EXPECT_EQ(main->Text2.text(), "★計画");
  // Positions are written top before left and sizes height before width: the word dropped at (240,
  // 300) reads "300, 240". Each item's content follows on the lines below its description.
  EXPECT_EQ(main->Text1.text(),
            "夏の計画\r\n海と山\r\n"
            "<HPQ> 1765, 5000,ＭＳ 明朝, 12\r\n"
            "<POP> 300, 240,ＭＳ 明朝, 12,FF0000,海\r\n青い\r\n広い\r\n"
            "<POP> 300, 900,ＭＳ 明朝, 12,FF0000,山\r\n+1\r\n"
            "<PIC> 60, 1500, 608, 1215," +
                (app_dir / "SEA.BMP").string() + "\r\n*SEA.BMP\r\n");
  EXPECT_NE(Output().find("InputBox \"Fenko\": 文字が選択されていません。\n| キー入力してください\n-> \"山\""),
            std::string::npos)
      << Output();
}

TEST_F(HyperEdit, ItemsArePlacedByDraggingWithTheGrabOffset) {
  StartNewHyperMemo();
  Form2& f = Note();
  f.Label2[0].setCaption("語");
  EXPECT_EQ(f.Label2[0].dragMode(), fh::vbAutomatic);
  fh::input::MouseDown(f.Label2[0], fh::vbLeftButton, 0, 45, 30);
  ASSERT_EQ(fh::DragSource(), &f.Label2[0]);
  EXPECT_EQ(f.drag_state, 2);
  fh::input::DragOver(f.Label1, 500, 400);
  // Grabbed at (45, 30) and dropped at (1045, 630), the word lands at (1000, 600).
  fh::input::DragDrop(f.Label1, 1045, 630);
  EXPECT_EQ(f.drag_state, 0);
  EXPECT_EQ(f.Label2[0].left(), 1000);
  EXPECT_EQ(f.Label2[0].top(), 600);
  Form4& d = fh::TheForm<Form4>();
  ASSERT_TRUE(d.isLoaded());
  EXPECT_EQ(d.Label1.caption(), "文字列");
  EXPECT_EQ(d.Text1.text(), "語");
  fh::input::Click(d.Command1);
  EXPECT_EQ(f.hot_word_lines[0], "<POP> 600, 1000,ＭＳ 明朝, 12,FF0000,語");
  // A drop on the form beside the page places nothing, and the next drag starts afresh.
  fh::input::MouseDown(f.Label2[1], fh::vbLeftButton, 0, 0, 0);
  fh::input::DragDrop(f, 100, 100);
  EXPECT_EQ(f.drag_state, 0);
  EXPECT_FALSE(fh::FindForm("Form4"));
}

TEST_F(HyperEdit, StylesAndAnUnscaledAnimation) {
  WritePicture("DOG3.BMP", 10, 10);
  StartNewHyperMemo();
  Form2& f = Note();
  dialogs.font = fh::FontDialogAnswer{
      fh::Font{
          .name = "ＭＳ ゴシック", .size = 14, .bold = true, .italic = true, .underline = true, .strikethru = false},
      0x0000FF};
  fh::input::Click(f.Command6);
  f.Label2[0].setCaption("犬");
  PlaceHotWord(0, 0, "わん");
  // The style letters follow the size directly, with none for the strikethrough that is off, and
  // the colour is hexadecimal without leading zeros.
  EXPECT_EQ(f.hot_word_lines[0], "<POP> 0, 0,ＭＳ ゴシック, 14BUI,FF,犬");
  dialogs.file = (app_dir / "DOG3.BMP").string();
  fh::input::Click(f.Check1);  // ｻｲｽﾞ変更 off
  fh::input::Click(f.Command4);
  EXPECT_FALSE(f.HScroll1.enabled());
  // Unscaled, the 10 pixels are shown at 15 twips each.
  EXPECT_EQ(f.Image1[0].width(), 150);
  PlacePicture(600, 600, "");
  EXPECT_EQ(fh::TheForm<Form4>().Check1.value(), 0);  // unloaded: a fresh dialog
  // The helper did not tick the animation box, yet the line is a <MOV>: Form2 settles that, not
  // the dialog. The content is not part of this line; it is kept in an array of its own.
  EXPECT_EQ(f.picture_lines[0], "<MOV> 600, 600, 1, 1," + (app_dir / "DOG3.BMP").string());
}

TEST_F(HyperEdit, AppendModeWritesItemsIntoTheShownMemo) {
  const std::string memo = "本文\r\n<HPQ> 3000, 6000,ＭＳ 明朝, 12\r\n<POP> 0, 0,F, 9,0,a\r\nx\r\n";
  // The text has to be in the main window too, because appended items are written there and not
  // into the string being shown.
  main->Text1.setText(memo);
  ShowHyperMemo("★m", memo);
  Form2& f = Note();
  fe.queueAnswer("新語");
  fh::input::Click(f.Command5);
  EXPECT_TRUE(f.append_mode);
  EXPECT_FALSE(f.view_mode);
  EXPECT_EQ(fh::TheForm<Form4>().Command1.caption(), "追　加");
  // The memo's own <POP> item fills slot 0, so the new word gets slot 1.
  EXPECT_EQ(f.Label2[1].caption(), "新語");
  PlaceHotWord(100, 200, "ない");
  // Registering the item is enough to write it; the button clicked next must not add it a second
  // time.
  EXPECT_EQ(main->Text1.text(), memo + "<POP> 200, 100,ＭＳ 明朝, 12,FF0000,新語\r\nない\r\n");
  fh::input::Click(f.Command1);  // only closes
  EXPECT_EQ(main->Text1.text(), memo + "<POP> 200, 100,ＭＳ 明朝, 12,FF0000,新語\r\nない\r\n");
  EXPECT_EQ(main->Text2.text(), "計画");  // no "★" added
}

TEST_F(HyperEdit, EditingAHotWordKeepsTheOthers) {
  StartNewHyperMemo();
  Form2& f = Note();
  for (const char* w : {"一", "二", "三"}) {
    f.Label2[f.hot_word_count].setCaption(w);
    PlaceHotWord(0, 0, w);
  }
  // All three words lie at (0, 0), but the click names its control, so the overlap does not
  // matter.
  fh::input::Click(f.Label2[0]);  // edit mode: the dialog of slot 0
  Form4& d = fh::TheForm<Form4>();
  EXPECT_EQ(d.Text1.text(), "一");
  d.Text2.setText("改");
  fh::input::Click(d.Command1);
  // An edit must overwrite its slot; taking the next free one would make this 4.
  EXPECT_EQ(f.hot_word_count, 3);
  EXPECT_EQ(f.hot_word_contents[0], "改");
  EXPECT_EQ(f.hot_word_contents[2], "三");
}

TEST_F(HyperEdit, MessagesOfTheEditingPanel) {
  StartNewHyperMemo();
  Form2& f = Note();
  // No picture has been loaded yet, so there is nothing to scale.
  fh::input::Scroll(f.HScroll1, 150);
  EXPECT_NE(Output().find("MsgBox \"Fenko\" [OK] exclamation: 画像を取り込んでからサイズを変更してください"),
            std::string::npos);
  // Slot 0 holds no picture at this point, so the drop has to end in a message and not in the item
  // dialog.
  f.DragOverPicture(0, 0, 0);
  f.DropOnPage(100, 100);
  EXPECT_NE(Output().find("exclamation: 登録した画像は移動できません"), std::string::npos);
  EXPECT_FALSE(fh::FindForm("Form4"));
  // An empty number label means that no slot is free, which saves the test from placing 15
  // pictures.
  f.Label3.setCaption("");
  fh::input::Click(f.Command4);
  EXPECT_NE(Output().find("MsgBox \"Fenko\" [OK]: 画像はこれ以上登録できません"), std::string::npos) << Output();
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(HyperEdit, TheCameraCapturesIntoTheNextFreePicture) {
  // The file name is built from month, day, hour and seconds: 12, 20, 10 and 07.
  fh::Clock::simulate(fh::At(fh::MakeDate(2026, 12, 20), std::chrono::hours(10) + std::chrono::seconds(7)));
  const HDC memory = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(memory, 100, 60);  // a black screen
  fh::SetDisplayPicture(fh::BitmapSurface(bitmap));
  DeleteDC(memory);
  DeleteObject(bitmap);
  StartNewHyperMemo();
  Form2& f = Note();
  fh::input::Click(f.Command3D1);
  // The window hides itself so that it does not cover the screen being captured.
  EXPECT_FALSE(f.visible());
  // The capture area holds the mouse, which is how the test gets hold of its window.
  const HWND window = GetCapture();
  ASSERT_NE(window, HWND(0));
  // Dragged backwards, from (50, 30) up to (10, 10): the area must still come out as 40 × 20.
  SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(50, 30));
  SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(20, 20));
  SendMessage(window, WM_LBUTTONUP, 0, MAKELONG(10, 10));
  EXPECT_TRUE(f.visible());
  const fs::path file = app_dir / "12201007.BMP";
  EXPECT_TRUE(fh::FileExists(file));
  EXPECT_EQ(fh::TheForm<Form4>().Text1.text(), file.string());
  EXPECT_EQ(f.Image1[0].picture().width(), 40);
  EXPECT_EQ(f.Image1[0].picture().pixel(5, 5), 0);
  EXPECT_EQ(f.Image1[0].width(), 1215);
  EXPECT_EQ(f.Image1[0].height(), 608);
  fh::Clock::useRealTime();
  // With a capture program set, the program is started instead.
  main->capture_program = "shot";
  fh::input::Click(f.Command3D1);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].program, "shot");
  EXPECT_TRUE(f.visible());
}

TEST_F(HyperEdit, CapturesInOneSecondGetDifferentNames) {
  // The 43 minutes do not appear in the name, so captures a minute apart can collide as well.
  fh::Clock::simulate(
      fh::At(fh::MakeDate(2026, 12, 20), std::chrono::hours(10) + std::chrono::minutes(43) + std::chrono::seconds(7)));
  // Every name stays 8.3: the count takes the last characters of the eight.
  const char* const expected[] = {"12201007.BMP", "1220100A.BMP", "1220100B.BMP"};
  for (const char* name : expected) {
    const fs::path path = FreeCaptureName(app_dir);
    EXPECT_EQ(path.filename(), name);
    // Creating the file takes the name, which forces the next call to move on.
    std::ofstream(path) << "x";
  }
  // "A" and "B" exist from the loop above; this adds "C" to "Z", so the count has to grow to two
  // letters and replaces one more digit.
  for (int i = 3; i <= 26; ++i)
    std::ofstream(app_dir / ("1220100" + std::string(1, static_cast<char>('A' + i - 1)) + ".BMP")) << "x";
  EXPECT_EQ(FreeCaptureName(app_dir).filename(), "122010AA.BMP");
  // A name taken in another case is taken.
  std::ofstream(app_dir / "122010aa.bmp") << "x";
  EXPECT_EQ(FreeCaptureName(app_dir).filename(), "122010AB.BMP");
  fh::Clock::useRealTime();
}

}  // namespace
}  // namespace notebook
