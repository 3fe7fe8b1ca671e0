/*
 * Checks sticky notes and the area capture without a real display, on a headless front end whose
 * message boxes are logged to a string. The fixture puts a fake main window, a scripted save
 * dialog and an in-memory clipboard in place. A test supplies a screen of computed colours, sends
 * mouse and key messages to the opened capture window, and compares pixels, stages and note
 * windows afterwards. The messages are handled within SendMessage, so results can be checked right
 * after the last one. A display picture has to be set before a capture starts, or the capture
 * reports that the screen is unavailable.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "area_capture.h"
#include "capture_command.h"
#include "formshost/capture_window.h"
#include "formshost/ctlhost_host.h"
#include "formshost/dc_backend.h"
#include "formshost/forms/headless.h"
#include "formshost/program_start.h"
#include "formshost/textfile.h"
#include "sticky_window.h"

namespace notebook {
namespace {

namespace fs = std::filesystem;

// A screen whose every pixel has a colour of its own, in a picture that draws
// (the host's bitmaps are raster pictures with the Qt binding loaded).
std::shared_ptr<fh::DcBackend> KnownScreen(int w = 200, int h = 120) {
  const HDC memory = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(memory, w, h);
  // The shared pointer keeps the pixels alive, so both the DC and the bitmap handle can be deleted
  // before anything is drawn.
  std::shared_ptr<fh::DcBackend> screen = fh::BitmapSurface(bitmap);
  DeleteDC(memory);
  DeleteObject(bitmap);
  std::vector<COLORREF> row(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    // Red holds x, green holds y and blue is fixed at 0x40, so pixel (20, 10) is 0x400A14. Colours
    // stay unique only while width and height are at most 256; a larger x would spill into the
    // green byte.
    for (int x = 0; x < w; ++x) row[static_cast<std::size_t>(x)] = static_cast<COLORREF>(x | (y << 8) | 0x400000);
    screen->writePixels(0, y, w, 1, row.data());
  }
  return screen;
}

std::vector<COLORREF> Pixels(const fh::DcBackend& b) {
  std::vector<COLORREF> out(static_cast<std::size_t>(b.pixelWidth() * b.pixelHeight()));
  b.readPixels(0, 0, b.pixelWidth(), b.pixelHeight(), out.data());
  return out;
}

// Packs a position as mouse messages carry it: x in the low word, y in the high word.
LPARAM At(int x, int y) { return MAKELONG(x, y); }

// Stands in for the main window. The controls are members built after the Form base, which they
// take as their parent, and before the constructor body, which may therefore already use Text1.
class FakeMain : public fh::Form, public StickyHost {
 public:
  FakeMain() : fh::Form("Form1") { Text1.setMultiLine(true); }
  fh::Form& MainWindow() override { return *this; }
  fh::TextBox& MemoText() override { return Text1; }
  fh::TextBox& MemoTitle() override { return Text2; }
  fh::CommonDialog& FileDialog() override { return CMDialog1; }
  std::string CaptureProgram() const override { return capture_program; }
  fs::path StartDirectory() const override { return start_dir; }
  std::string capture_program;
  fs::path start_dir;
  fh::TextBox Text1{this, "Text1"};
  fh::TextBox Text2{this, "Text2"};
  fh::CommonDialog CMDialog1{this, "CMDialog1"};
};

// Answers the save dialog with a file, or cancels it.
struct SaveAnswers : fh::DialogProvider {
  // No value means the user cancels the dialog; a value is returned as the chosen path.
  std::optional<std::string> file;
  int asked = 0;
  std::optional<fh::FileDialogAnswer> fileDialog(const fh::FileDialogRequest& r) override {
    ++asked;
    last = r;
    if (!file) return std::nullopt;
    return fh::FileDialogAnswer{*file, 1};
  }
  std::optional<fh::FontDialogAnswer> fontDialog(const fh::FontDialogRequest&) override { return std::nullopt; }
  std::optional<fh::Color> colorDialog(fh::Color) override { return std::nullopt; }
  std::optional<int> printDialog(const fh::PrintDialogRequest&) override { return std::nullopt; }
  fh::FileDialogRequest last;
};

// The headless front end, recording which forms were brought to the front.
struct RaisingFrontEnd : fh::HeadlessFrontEnd {
  using HeadlessFrontEnd::HeadlessFrontEnd;
  // Notes only forms being brought to the front, then passes every call on, so the headless
  // behaviour is unchanged. The last entry in `raised` is the form that ended up in front.
  void zOrder(fh::Object& object, bool front) override {
    if (front && object.kind() == fh::Kind::Form) raised.push_back(object.name());
    HeadlessFrontEnd::zOrder(object, front);
  }
  std::vector<std::string> raised;
};

// Gives each test a fresh host, a main window that is already shown and a directory of its own.
class StickyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fh::ResetHost();
    // The front end and the dialogs are installed before the main window is built and shown, so
    // that these already act on the test's doubles.
    fh::SetFrontEnd(&fe);
    fh::App.setTitle("Fenko");
    fh::SetClipboard(std::make_unique<fh::MemoryClipboard>());
    fh::SetDialogProvider(&dialogs);
    // Process id and test name together keep tests that run at the same time out of each other's
    // directories.
    dir = fs::temp_directory_path() / ("sticky_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    main = std::make_unique<FakeMain>();
    main->start_dir = fs::current_path();
    main->show();
  }
  void TearDown() override {
    fe.setQuiet(true);
    // The program ends while the main window and the front end still exist. The host's pointers to
    // `dialogs` and `fe` are cleared afterwards, because both are fixture members and die with the
    // fixture.
    fh::End();
    main.reset();
    fh::SetDialogProvider(nullptr);
    fh::SetFrontEnd(nullptr);
    fh::SetDisplayPicture(nullptr);
    fh::ResetHost();
    fs::remove_all(dir);
  }
  // Drags from `a` to `b` through `via` and lets go at `b`.
  void Drag(POINT a, std::vector<POINT> via, POINT b) {
    // Needs a capture already started. The handle is fetched once, since the window is gone after
    // the release.
    const HWND window = fh::OpenedCaptureWindow();
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, At(a.x, a.y));
    for (POINT p : via) SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, At(p.x, p.y));
    SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, At(b.x, b.y));
    SendMessage(window, WM_LBUTTONUP, 0, At(b.x, b.y));
  }
  // Runs one whole capture on a new known screen and returns what the callback received, empty if
  // nothing was captured. The callback writes to locals by reference, which works because Drag
  // finishes the capture before this method returns. `screen` keeps the last picture for later
  // comparison.
  std::optional<fh::Picture> Capture(POINT a, std::vector<POINT> via, POINT b) {
    fh::SetDisplayPicture(screen = KnownScreen());
    AreaCapture c;
    std::optional<fh::Picture> got;
    bool called = false;
    EXPECT_TRUE(c.Start([&](const std::optional<fh::Picture>& p) {
      got = p;
      called = true;
    }));
    EXPECT_EQ(c.stage(), AreaCapture::Stage::kArmed);
    Drag(a, via, b);
    EXPECT_TRUE(called);
    EXPECT_EQ(c.stage(), AreaCapture::Stage::kIdle);
    return got;
  }

  std::ostringstream out;
  // Built from `out`, so it has to be declared after it.
  RaisingFrontEnd fe{out};
  SaveAnswers dialogs;
  fs::path dir;
  std::unique_ptr<FakeMain> main;
  std::shared_ptr<fh::DcBackend> screen;
};

TEST_F(StickyTest, SixNotesInARowReuseTheFirstWindow) {
  StickyNotes notes;
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(notes.PinMemo("題" + std::to_string(i), "本文" + std::to_string(i)));
  // The counter is the number of the next window to use: five notes fill windows 1 to 5, the sixth
  // goes to window 1 again, and 2 is next. Window n carries the form name "Form" followed by n +
  // 5.
  EXPECT_EQ(notes.counter, 2);
  EXPECT_EQ(Sticky(1).caption(), "題6");
  EXPECT_EQ(Sticky(1).Text1.text(), "本文6");
  EXPECT_EQ(Sticky(1).name(), "Form6");
  EXPECT_EQ(Sticky(5).name(), "Form10");
  EXPECT_EQ(Sticky(5).caption(), "題5");
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(Sticky(n).visible()) << n;
  // Closing a window leaves the rotation alone.
  Sticky(2).unload();
  EXPECT_TRUE(notes.PinMemo("七", "七"));
  EXPECT_EQ(Sticky(2).caption(), "七");
  EXPECT_EQ(notes.counter, 3);
}

TEST_F(StickyTest, EmptyTitleOrTextPinsNothing) {
  StickyNotes notes;
  notes.capture_flag = true;
  EXPECT_FALSE(notes.PinMemo("", "text"));
  EXPECT_FALSE(notes.PinMemo("title", ""));
  // A refused note uses up no window and leaves the capture flag as it was.
  EXPECT_EQ(notes.counter, 1);
  EXPECT_TRUE(notes.capture_flag);
  EXPECT_FALSE(Sticky(1).isLoaded());
}

TEST_F(StickyTest, WindowsAreCentredAndTheTextBoxFollowsTheSize) {
  StickyNotes notes;
  const fh::Font memoFont{.name = "ＭＳ 明朝", .size = 12};
  for (int n = 1; n <= 5; ++n) notes.PinMemo("t", "x", memoFont);
  StickyWindow& w = Sticky(1);
  EXPECT_EQ(w.left(), (fh::Screen.width() - w.width()) / 2);
  EXPECT_EQ(w.top(), (fh::Screen.height() - w.height()) / 2);
  EXPECT_EQ(w.Text1.font(), memoFont) << "the note shows the memo in the memo's font";
  // Each next window a step lower right, so that no note hides the one before.
  for (int n = 2; n <= 5; ++n) {
    // The steps add up from the centred window 1, so window 5 lies 4 × 360 = 1440 twips to the
    // right of it and below it.
    EXPECT_EQ(Sticky(n).left(), Sticky(n - 1).left() + 360) << n;
    EXPECT_EQ(Sticky(n).top(), Sticky(n - 1).top() + 360) << n;
  }
  struct Case {
    int width, height, text_width, text_height;
  } cases[] = {{6000, 3000, 6000, 2675}, {1500, 325, 1500, 0}, {1500, 200, 1500, 0}};
  for (const Case& c : cases) {
    w.setWidth(c.width);
    w.setHeight(c.height);
    EXPECT_EQ(w.Text1.width(), c.text_width);
    EXPECT_EQ(w.Text1.height(), c.text_height) << c.height;
  }
}

TEST_F(StickyTest, BothDragDirectionsGiveTheSamePictureWithoutTheBand) {
  // The points on the way lie beyond both corners, so the band grows, shrinks and changes sides
  // before it ends. From (10, 5) to (40, 25) the picture is 30 × 20: the right and lower edges are
  // not part of it.
  const auto forward = Capture({10, 5}, {{60, 70}, {20, 8}}, {40, 25});
  const auto backward = Capture({40, 25}, {{5, 3}, {100, 90}}, {10, 5});
  ASSERT_TRUE(forward && backward);
  EXPECT_EQ(forward->width(), 30);
  EXPECT_EQ(forward->height(), 20);
  EXPECT_TRUE(*forward == *backward);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) {
      ASSERT_EQ(forward->pixel(x, y), static_cast<std::int32_t>((10 + x) | ((5 + y) << 8) | 0x400000)) << x << "," << y;
    }
  }
  EXPECT_EQ(Pixels(*screen), Pixels(*KnownScreen()));  // the band is gone from the screen too
}

TEST_F(StickyTest, TheBandShowsInInversionWhileDragging) {
  fh::SetDisplayPicture(screen = KnownScreen());
  AreaCapture c;
  ASSERT_TRUE(c.Start(nullptr));
  const HWND window = fh::OpenedCaptureWindow();
  ASSERT_NE(window, HWND(0));
  EXPECT_EQ(GetCapture(), window);
  SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
  SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, At(30, 20));
  COLORREF px = 0;
  screen->readPixels(20, 10, 1, 1, &px);
  // The pixel lies on the band's upper side: 0x400A14 inverted is 0xBFF5EB. The mask drops the
  // high byte, which the inversion sets and a colour does not use.
  EXPECT_EQ(px, (~static_cast<COLORREF>(20 | (10 << 8) | 0x400000)) & 0xFFFFFF);
  screen->readPixels(20, 15, 1, 1, &px);  // inside the band: untouched
  EXPECT_EQ(px, static_cast<COLORREF>(20 | (15 << 8) | 0x400000));
}

TEST_F(StickyTest, EscRightButtonAndEmptyRectanglesCaptureNothing) {
  // Three ways to end without a picture, each tried before the button is pressed and in the middle
  // of a drag; 0 stands for the empty rectangle.
  for (UINT how : {UINT(WM_KEYDOWN), UINT(WM_RBUTTONDOWN), UINT(0)}) {
    for (bool dragging : {false, true}) {
      fh::SetDisplayPicture(screen = KnownScreen());
      AreaCapture c;
      int calls = 0;
      std::optional<fh::Picture> got;
      ASSERT_TRUE(c.Start([&](const std::optional<fh::Picture>& p) {
        ++calls;
        got = p;
      }));
      const HWND window = fh::OpenedCaptureWindow();
      if (dragging) {
        SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
        SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, At(50, 40));
      }
      if (how == WM_KEYDOWN) SendMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
      if (how == WM_RBUTTONDOWN) SendMessage(window, WM_RBUTTONDOWN, MK_RBUTTON, At(5, 5));
      if (how == 0) {  // a rectangle of no width
        if (!dragging) SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
        // The release carries its own position. In the dragging case the last move was to (50,
        // 40), so a picture would come out if that point counted instead of (10, 60), which leaves
        // a width of zero.
        SendMessage(window, WM_LBUTTONUP, 0, At(10, 60));
      }
      // The callback comes exactly once, with no picture, so the caller also learns of a cancelled
      // capture.
      EXPECT_EQ(calls, 1);
      EXPECT_FALSE(got);
      EXPECT_EQ(c.stage(), AreaCapture::Stage::kIdle);
      EXPECT_EQ(GetCapture(), HWND(0));
      EXPECT_FALSE(fh::IsWindow(window));
      // The host has let go of the display picture by now; the fixture's own pointer still allows
      // the check that no trace of the band is left.
      EXPECT_FALSE(fh::DisplayPicture());
      EXPECT_EQ(Pixels(*screen), Pixels(*KnownScreen()));
    }
  }
}

TEST_F(StickyTest, CaptureCommandHidesTheMainWindowAndKeepsThePicture) {
  StickyNotes notes;
  notes.PinMemo("memo", "text");
  AreaCapture capture;
  main->Text1.setText("元の本文");
  main->Text2.setText("元の題");
  const fs::path file = dir / "CAP.BMP";
  struct Case {
    std::optional<std::string> file;
    const char* answer;
    bool registered;
  } cases[] = {{std::nullopt, "", false}, {file.string(), "no", false}, {file.string(), "yes", true}};
  for (const Case& c : cases) {
    // Removed each time, so that the file's existence below tells of this case's save alone.
    fs::remove(file);
    dialogs.file = c.file;
    if (*c.answer) fe.queueAnswer(c.answer);
    fh::SetDisplayPicture(KnownScreen());
    StartScreenCapture(*main, notes, capture);
    EXPECT_FALSE(main->visible());
    EXPECT_TRUE(notes.capture_flag);
    const HWND window = fh::OpenedCaptureWindow();
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, At(0, 0));
    SendMessage(window, WM_LBUTTONUP, 0, At(8, 4));
    EXPECT_TRUE(main->visible());
    // The picture reaches the clipboard in all three cases, even when the save dialog is
    // cancelled.
    EXPECT_EQ(fh::TheClipboard().getData().width(), 8);
    EXPECT_EQ(dialogs.last.title, "BMPファイル保存");
    EXPECT_EQ(dialogs.last.defaultExt, "BMP");
    EXPECT_EQ(fh::FileExists(file), c.file.has_value());
    if (c.file) {
      EXPECT_EQ(fh::LoadPicture(file).height(), 4);
    }
    EXPECT_EQ(main->Text1.text(), c.registered ? file.string() + "\r\n" : "元の本文");
    EXPECT_EQ(main->Text2.text(), c.registered ? "☆" : "元の題");
  }
  EXPECT_NE(out.str().find("MsgBox \"Fenko\" [Yes No] question: 何でもメモに登録しますか？\n-> No"), std::string::npos)
      << out.str();
  // The note took window 1, the three captures windows 2, 3 and 4.
  EXPECT_EQ(notes.counter, 5);
  EXPECT_EQ(Sticky(1).caption(), "memo");
  EXPECT_EQ(Sticky(2).caption(), "Cap-2");
  // Sizes are in twips, 15 to a pixel: 8 × 4 pixels make a picture 120 wide, in a window 220 wide
  // and 460 high.
  EXPECT_EQ(Sticky(4).Picture1.width(), 8 * 15);
  EXPECT_EQ(Sticky(4).width(), 8 * 15 + 100);
  EXPECT_EQ(Sticky(4).height(), 4 * 15 + 400);
  EXPECT_TRUE(Sticky(4).Picture1.visible());
  // After each capture the main window came back, and the new note in front of it.
  ASSERT_FALSE(fe.raised.empty());
  // "Form9" is window 4, which took the third capture.
  EXPECT_EQ(fe.raised.back(), "Form9");
}

TEST_F(StickyTest, ACaptureProgramIsStartedInstead) {
  std::vector<fh::StartRequest> starts;
  const fh::StartHook before = fh::SetStartHook([&](const fh::StartRequest& r) {
    starts.push_back(r);
    return 1;
  });
  main->capture_program = "shot --area";
  StickyNotes notes;
  AreaCapture capture;
  StartScreenCapture(*main, notes, capture);
  // The earlier hook goes back before the first assertion that can leave the test, since this one
  // refers to the local `starts`.
  fh::SetStartHook(before);
  ASSERT_EQ(starts.size(), 1u);
  // The command line is split at the space into the program and its argument.
  EXPECT_EQ(starts[0], (fh::StartRequest{"shot", {"--area"}}));
  EXPECT_TRUE(main->visible());
  EXPECT_EQ(capture.stage(), AreaCapture::Stage::kIdle);
}

TEST_F(StickyTest, AScreenThatCannotBeReadIsSaidSoAndTheMainWindowComesBack) {
  struct Case {
    const char* why;  // what the grabber tells, nullptr: no grabber at all
    const char* shown;
  } cases[] = {
      {nullptr, "[OK] exclamation: スクリーンキャプチャを利用できません。\n-> OK"},
      {"画面が届きませんでした。",
       "[OK] exclamation: スクリーンキャプチャを利用できません。\n|\n| 画面が届きませんでした。\n-> OK"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that a message from the one before cannot satisfy the search.
    out.str("");
    if (c.why) {
      // The grabber returns no picture and leaves a reason, which the message shows after a blank
      // line. In the first case no grabber is set, and the message stands without a reason.
      fh::SetDisplayGrabber([why = std::string(c.why)] {
        fh::SetDisplayFailure(why);
        return std::shared_ptr<fh::DcBackend>();
      });
    }
    StickyNotes notes;
    AreaCapture capture;
    StartScreenCapture(*main, notes, capture);
    EXPECT_NE(out.str().find(c.shown), std::string::npos) << out.str();
    EXPECT_TRUE(main->visible());
    EXPECT_EQ(capture.stage(), AreaCapture::Stage::kIdle);
    EXPECT_EQ(fh::OpenedCaptureWindow(), HWND(0));
    fh::SetDisplayGrabber(nullptr);
  }
}

}  // namespace
}  // namespace notebook
