// Message boxes, input boxes, the screen and the form instances.
#include "test_forms.h"

namespace fh {
namespace {

using BoxesTest = testing::FormsTest;

TEST_F(BoxesTest, MessageBoxButtonsIconsDefaultsAndAnswers) {
  // An answer may be a button's name or its number, so "6" picks Yes. vbDefaultButton3 on a box
  // with two buttons falls back to the first, and an answer that fits no button gives the default
  // and is reported.
  struct Case {
    int type;
    const char* answer;  // nullptr: none queued
    int result;
    const char* printed;
  } cases[] = {
      {vbOKOnly, nullptr, vbOK, "MsgBox \"Demo\" [OK]: q\n-> OK (default)\n"},
      {vbOKCancel + vbExclamation, "cancel", vbCancel, "MsgBox \"Demo\" [OK Cancel] exclamation: q\n-> Cancel\n"},
      {vbAbortRetryIgnore + vbCritical + vbDefaultButton3, nullptr, vbIgnore,
       "MsgBox \"Demo\" [Abort Retry Ignore] stop: q\n-> Ignore (default)\n"},
      {vbYesNoCancel + vbQuestion + vbDefaultButton2, "6", vbYes,
       "MsgBox \"Demo\" [Yes No Cancel] question: q\n-> Yes\n"},
      {vbYesNo + vbInformation + vbDefaultButton2, nullptr, vbNo,
       "MsgBox \"Demo\" [Yes No] information: q\n-> No (default)\n"},
      {vbRetryCancel, "retry", vbRetry, "MsgBox \"Demo\" [Retry Cancel]: q\n-> Retry\n"},
      {vbYesNo + vbDefaultButton3, nullptr, vbYes, "MsgBox \"Demo\" [Yes No]: q\n-> Yes (default)\n"},
      {vbOKOnly, "no", vbOK, "MsgBox \"Demo\" [OK]: q\n-> OK (default; the answer \"no\" fits no button)\n"},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so that printed is compared with the output of one box only.
    out.str("");
    if (c.answer) fe.queueAnswer(c.answer);
    EXPECT_EQ(MsgBox("q", c.type), c.result) << c.type;
    EXPECT_EQ(out.str(), c.printed) << c.type;
  }
}

TEST_F(BoxesTest, MessageBoxTitleAndLines) {
  // Line breaks split the prompt: later lines start with "| " and an empty one is a bare "|". The
  // second box shows that an empty title is kept, not replaced by "Demo".
  MsgBox("一行目\r\n\r\n三行目", vbOKOnly, "データ整理");
  MsgBox("", vbOKOnly, "");
  EXPECT_EQ(out.str(),
            "MsgBox \"データ整理\" [OK]: 一行目\n|\n| 三行目\n-> OK (default)\n"
            "MsgBox \"\" [OK]: \n-> OK (default)\n");
}

TEST_F(BoxesTest, InputBoxAnswersDefaultAndCancel) {
  // Answers are taken in the order queued. A bare cancel returns "", the quoted one is the text
  // itself, and the fourth box finds the queue empty and returns its default "x".
  fe.queueAnswer("探す");
  fe.queueAnswer("cancel");
  fe.queueAnswer("\"cancel\"");
  EXPECT_EQ(InputBox("検索する文字を入力してください"), "探す");
  EXPECT_EQ(InputBox("p", "t", "x"), "");
  EXPECT_EQ(InputBox("p", "t", "x"), "cancel");
  EXPECT_EQ(InputBox("p", "t", "x"), "x");
  EXPECT_EQ(out.str(),
            "InputBox \"Demo\": 検索する文字を入力してください\n-> \"探す\"\n"
            "InputBox \"t\": p\n-> cancel\n"
            "InputBox \"t\": p\n-> \"cancel\"\n"
            "InputBox \"t\": p\n-> \"x\" (default)\n");
}

struct Centred : Form {
  Centred() : Form("Centred") {
    Load = [this] {
      ++loads;
      // On the 15360 by 11520 screen this gives left (15360 - 8820) / 2 = 3270 and top (11520 -
      // 6720) / 2 = 2400.
      move((Screen.width() - 8820) / 2, (Screen.height() - 6720) / 2, 8820, 6720);
    };
    Resize = [this] { ++resizes; };
  }
  int loads = 0, resizes = 0;
};

TEST_F(BoxesTest, FormCentredFromTheScreenAndMadeAnewAfterUnload) {
  EXPECT_EQ(Screen.width(), 15360);
  EXPECT_EQ(Screen.height(), 11520);
  Centred& f = TheForm<Centred>();
  f.show();
  f.show();  // Load runs once
  EXPECT_EQ(f.left(), 3270);
  EXPECT_EQ(f.top(), 2400);
  EXPECT_EQ(f.loads, 1);
  EXPECT_EQ(f.resizes, 1);  // the first show
  // Only the width differs from the 8820 by 6720 set in Load, which is enough for a second Resize.
  input::ResizeForm(f, 9000, 6720);
  EXPECT_EQ(f.resizes, 2);
  // Forms are found by name without regard to case.
  EXPECT_EQ(FindForm("centred"), &f);
  EXPECT_TRUE(f.unload());
  EXPECT_EQ(FindForm("Centred"), nullptr);
  Dispatch([] {});  // the end of an event frees the unloaded instance
  // f refers to the freed instance by now, so TheForm is asked again; the new instance has not
  // been loaded.
  EXPECT_EQ(TheForm<Centred>().loads, 0);
}

TEST_F(BoxesTest, AFormRaisesResizeOnceForEachChangeOfItsSize) {
  Centred& f = TheForm<Centred>();
  f.show();
  // Showing the form has already raised Resize, so the checks below count from here.
  const int shown = f.resizes;
  f.move(0, 0, 9000, 7000);  // both sides at once: one Resize
  // This call only moves the form, and the next two set the size it already has, so none of them
  // raises Resize.
  f.move(15, 15);
  f.setProperty("Width", 9000);
  f.setHeight(7000);
  EXPECT_EQ(f.resizes, shown + 1);
  f.setProperty("Height", 7200);
  EXPECT_EQ(f.resizes, shown + 2);
  EXPECT_EQ(f.property("Height"), Value(7200));  // a form's size stays in twips whatever its ScaleMode
  f.setScaleMode(vbPixels);
  EXPECT_EQ(f.property("Height"), Value(7200));
  EXPECT_TRUE(f.unload());
}

}  // namespace
}  // namespace fh
