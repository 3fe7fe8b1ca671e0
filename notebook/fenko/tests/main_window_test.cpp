// The main window in scripted runs where the outcome depends on this machine
// (paths of the application directory and of the program) or on states a
// script cannot reach (a minimised window, a machine without sound output).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "cd_image_writer.h"

#include "formshost/codepage.h"
#include "formshost/forms/script.h"
#include "formshost/qbcolor.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"
#include "main_window.h"
#include "main_window_parts.h"
#include "notebook/notebook_session.h"
#include "outside_programs.h"
#include "schedule/talo_link.h"

namespace notebook::fenko {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR and LF as stored, so results can be compared byte for byte. A file that
// cannot be opened reads as an empty string, not as an error.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Runs `argv` with the environment `env` alone and gives back its standard output.
std::string RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  // Output goes to a file named after this process rather than through a pipe, so the child cannot
  // block on a full pipe while the parent waits for it.
  const fs::path out = fs::temp_directory_path() / ("fenko-process-" + std::to_string(::getpid()) + ".out");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // posix_spawn takes arrays of writable char pointers ended by a null pointer. The pointers reach
  // into these copies, so both vectors must stay unchanged until the call returns.
  std::vector<std::string> words = argv, vars = env;
  std::vector<char*> args, envp;
  for (auto& w : words) args.push_back(w.data());
  for (auto& v : vars) envp.push_back(v.data());
  args.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = 0;
  // There is no PATH search here, so args[0] has to be a path to the program. The error comes back
  // as the return value, not in errno, and the text returned for it then fails the caller's
  // searches.
  const int err = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return "cannot start " + argv[0];
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::string text = ReadAll(out);
  fs::remove(out);
  return text;
}

// A notebook file from UTF-8 lines: CP932 with CR LF.
std::string Notebook(const std::string& utf8_lines) {
  // getline drops the LF and each line then gets CR LF, so text with or without a final line break
  // gives the same file. An empty input gives an empty one.
  std::string out;
  std::istringstream in(utf8_lines);
  for (std::string line; std::getline(in, line);) out += fh::ToCp932(line) + "\r\n";
  return out;
}

// Gives each test an empty application directory of its own through FENKO_HOME, and runs scripts
// against the real main window in this process. A test puts the files it needs into home_, calls
// Run, and then checks the printed output, the files left behind or values taken from the form.
class MainWindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() / ("fenko-window-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_);
    ::setenv("FENKO_HOME", home_.c_str(), 1);
    ::unsetenv("VISUAL");
    start_dir_ = fs::current_path();
  }
  void TearDown() override {
    SetWaveOutputCheck(nullptr);
    // Back to the first directory before the folder is removed, so the process does not stand in a
    // deleted one, where current_path() of the next SetUp would fail.
    fs::current_path(start_dir_);
    fs::remove_all(home_);
  }
  // Runs `script` against the main window; `after_show` runs once it is shown.
  std::string Run(const std::string& script, const std::function<void(Form1&)>& after_show = {}) {
    std::istringstream in(script);
    std::ostringstream out;
    // The start function shows the window and then calls after_show, so a test can act on the live
    // form before the script's first command.
    fh::RunScript(in, out, "Fenko", [&] {
      Form1& w = fh::TheForm<Form1>();
      w.show();
      if (after_show) after_show(w);
    });
    return out.str();
  }
  fs::path home_, start_dir_;
};

// Three closes of the same window: minimised and maximised leave the file byte for byte, and the
// last one, in neither state, must change it. Without that third run the first two comparisons
// would also pass if closing wrote nothing at all.
TEST_F(MainWindowRun, ClosingWhileMinimisedKeepsTheSettingsFile) {
  const std::string ini = "[Fenko]\r\nLeft= 1000\r\nTop= 900\r\nWidth= 9000\r\nHeight= 5000\r\nTimeStamp=MID\r\n";
  WriteAll(home_ / "Fenko.ini", ini);
  Run("close Form1\n", [](Form1& w) { w.setWindowState(fh::vbMinimized); });
  EXPECT_EQ(ReadAll(home_ / "Fenko.ini"), ini);
  Run("close Form1\n", [](Form1& w) { w.setWindowState(fh::vbMaximized); });
  EXPECT_EQ(ReadAll(home_ / "Fenko.ini"), ini);
  Run("close Form1\n");
  EXPECT_NE(ReadAll(home_ / "Fenko.ini"), ini);
}

TEST_F(MainWindowRun, WithoutSoundOutputNoRecorderStartsAndTheSettingStays) {
  WriteAll(home_ / "Fenko.ini", "[Fenko]\r\nSound =myrec -q\r\n");
  SetWaveOutputCheck([] { return false; });
  const std::string out =
      Run("clock 1996-04-10 09:00\nclick Form1.Image3(0)\nprint Form1.Text1.Text\nclose Form1\nanswer no\n");
  EXPECT_EQ(out.find("start "), std::string::npos) << out;
  EXPECT_NE(ReadAll(home_ / "Fenko.ini").find("Sound =myrec -q\r\n"), std::string::npos);
}

TEST_F(MainWindowRun, ASoundMemoCopiesTheTemplateAndStartsTheRecorderOnIt) {
  WriteAll(home_ / "FENKO.WAV", "RIFF-template");
  // The recording's name is the clock's date, 96/04/10, with a two-digit number: 01 is taken by
  // this file, so the next one is 96041002.WAV.
  WriteAll(home_ / "96041001.WAV", "taken");
  const std::string out = Run("clock 1996-04-10 09:00\nclick Form1.Image3(0)\nprint Form1.Text2.Text\n");
  const fs::path wave = home_ / "96041002.WAV";
  const std::string recorder = (ProgramDirectory() / "fenko-recorder").string();
  EXPECT_NE(out.find("start \"" + recorder + "\" \"" + wave.string() + "\""), std::string::npos) << out;
  EXPECT_NE(out.find("Form1.Text2.Text = \"♪\""), std::string::npos) << out;
  EXPECT_EQ(ReadAll(wave), "RIFF-template");
}

TEST_F(MainWindowRun, ScheduleMemosAndTaloLinesStartTheCalendarBesideThisProgram) {
  // Row 0 carries its date in the header, 96/04/12, and row 1 in its text line, after TALO.EXE.
  // The menu entry passes no date, so its start line ends right after the program's path.
  WriteAll(home_ / "FENKO.FKN", Notebook("[〆歯医者] 96/04/12 15:00\n予約\n[☆暦] 96/04/01 09:00\nTALO.EXE 96/05/01\n"));
  const std::string out = Run("dblclick Form1.Grid1 row 0\ndblclick Form1.Grid1 row 1\nmenu Form1.mnTalo\n");
  const std::string talo = (ProgramDirectory() / "talo").string();
  EXPECT_NE(out.find("start \"" + talo + "\" \"96/04/12\"\n"), std::string::npos) << out;
  EXPECT_NE(out.find("start \"" + talo + "\" \"96/05/01\"\n"), std::string::npos) << out;
  EXPECT_NE(out.find("start \"" + talo + "\"\n"), std::string::npos) << out;
}

TEST_F(MainWindowRun, DocumentsOpenWithTheDesktopsApplication) {
  WriteAll(home_ / "KAKEI.TXT", "x");
  WriteAll(home_ / "FENKO.FKN", Notebook("[☆家計簿] 96/04/01 09:00\nKAKEI.TXT\n"));
  const std::string out = Run("dblclick Form1.Grid1 row 0\n");
  EXPECT_NE(out.find("open \"" + (home_ / "KAKEI.TXT").string() + "\""), std::string::npos) << out;
}

// The CD player over an ordinary notebook: each track shows its memo and
// starts nothing, neither the calendar of a schedule memo nor a document.
TEST_F(MainWindowRun, TheCdPlayerShowsTheMemoOfEachTrackAndStartsNothing) {
  WriteAll(home_ / "KAKEI.TXT", "x");
  WriteAll(
      home_ / "FENKO.FKN",
      Notebook(
          "[〆歯医者] 96/04/12 15:00\n予約\n[〆会議] 96/04/13 10:00\n本社\n[☆家計簿] 96/04/01 09:00\nKAKEI.TXT\n"));
  // 4 s, 3 s and 4 s: the tracks start at 2 s, 6 s and 9 s, the disc ends at 13 s.
  const auto disc = fh::media::testing::WriteCdImage(home_, fh::media::testing::ThreeTones());
  ::setenv("FENKO_CD_IMAGE", disc.cue.c_str(), 1);
  ::setenv("FENKO_AUDIO", "null", 1);
  // Play begins at 2 s on the disc. The clock advances put it at 3 s (track 1), 6 s (start of
  // track 2), 9 s (start of track 3) and 15 s, past the end at 13 s. The rows follow the tracks,
  // and after the end the list is back on row 0, the row chosen before.
  const std::string out =
      Run("click Form1.Grid1 row 0\nclick Form1.Image3(6)\nadvance 1000\nprint Form1.Text1.Text\n"
          "advance 3000\nprint Form1.Text1.Text\nadvance 3000\nprint Form1.Text1.Text\n"
          "advance 6000\nprint Form1.Grid1.Row\nclick Form1.Image3(6)\n");
  ::unsetenv("FENKO_CD_IMAGE");
  EXPECT_EQ(out,
            "Form1.Text1.Text = \"予約\"\nForm1.Text1.Text = \"本社\"\nForm1.Text1.Text = \"KAKEI.TXT\"\n"
            "Form1.Grid1.Row = 0\n");
}

// A calendar of its own, listening where a running TALO of the application
// directory listens, and the days it is asked to show.
class FakeCalendar {
 public:
  explicit FakeCalendar(const fs::path& app_dir)
      : requests_(schedule::CloseRequests::Listen(schedule::TaloSocketPath(app_dir))) {
    if (!requests_) return;
    poller_ = std::thread([this] {
      while (!stop_) {
        requests_->Poll([] { return false; },
                        [this](std::string_view date) {
                          // The callback runs on the poller thread while the test may call
                          // shown(), so the list is touched only under the mutex.
                          std::lock_guard lock(mutex_);
                          shown_.emplace_back(date);
                          return schedule::ShowAnswer::kShown;
                        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }
  // The thread uses the members, so it is stopped and joined here, before any of them is
  // destroyed. It sees the flag after its current pass.
  ~FakeCalendar() {
    stop_ = true;
    if (poller_.joinable()) poller_.join();
  }
  bool listening() const { return requests_ != nullptr; }
  std::vector<std::string> shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }

 private:
  std::unique_ptr<schedule::CloseRequests> requests_;
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::vector<std::string> shown_;
  std::thread poller_;
};

TEST_F(MainWindowRun, ARunningCalendarIsAskedToShowTheDayInsteadOfAStartOfAnother) {
  WriteAll(home_ / "FENKO.FKN", Notebook("[〆歯医者] 96/04/12 15:00\n予約\n[☆暦] 96/04/01 09:00\nTALO.EXE 96/05/01\n"));
  FakeCalendar calendar(home_);
  ASSERT_TRUE(calendar.listening());
  const std::string out = Run("dblclick Form1.Grid1 row 0\nmenu Form1.mnTalo\n");
  EXPECT_EQ(out.find("start "), std::string::npos) << out;
  // One entry for each request, in order: the memo's date, then an empty date for the menu entry,
  // which names no day.
  EXPECT_EQ(calendar.shown(), (std::vector<std::string>{"96/04/12", ""}));
}

// What the old editor setting stands for on a desktop of stand-ins: each case
// is a real `fenko --script` of its own, since the desktop's entries are read
// once a process.
TEST_F(MainWindowRun, TheOldEditorSettingIsTheEditorOfThisDesktop) {
  const fs::path bin = home_ / "bin", data = home_ / "data", config = home_ / "config";
  fs::create_directories(bin);
  fs::create_directories(data / "applications");
  fs::create_directories(config);
  for (const char* program : {"visual-editor", "term-editor", "x-terminal-emulator", "desktop-editor"}) {
    WriteAll(bin / program, "#!/bin/sh\nexit 0\n");
    fs::permissions(bin / program, fs::perms::owner_all);
  }
  // Two entries for the same program: this one has an option and the %F field code, the place for
  // file names, and the next has neither, so the notebook has to be appended.
  WriteAll(data / "applications" / "stand-in.desktop",
           "[Desktop Entry]\nType=Application\nName=Stand-in\nExec=" + (bin / "desktop-editor").string() +
               " --new-window %F\nMimeType=text/plain;\n");
  WriteAll(data / "applications" / "no-codes.desktop",
           "[Desktop Entry]\nType=Application\nName=No codes\nExec=" + (bin / "desktop-editor").string() +
               "\nMimeType=text/plain;\n");
  const std::string notebook = (home_ / "FENKO.FKN").string();
  WriteAll(home_ / "FENKO.FKN", Notebook("[一] 96/04/01 09:00\nいち\n"));
  struct Case {
    const char* name;
    std::string visual, editor, ini_editor;
    std::string desktop_default;  // the desktop entry for plain text, if any
    std::string shown, started;
  };
  const std::string desktop_editor = (bin / "desktop-editor").string();
  // The cases cover an order of choice: an editor stored in the settings, then $VISUAL, then
  // $EDITOR in a terminal, then the desktop's entry for plain text, then a message. In the second
  // case no-such-editor is not among the programs in bin, so $VISUAL is passed over.
  const Case cases[] = {
      {"$VISUAL first", "visual-editor -f", "term-editor", "", "stand-in.desktop", "visual-editor -f",
       "start \"visual-editor\" \"-f\" \"" + notebook + "\""},
      {"$EDITOR in a terminal", "no-such-editor", "term-editor", "", "stand-in.desktop",
       "x-terminal-emulator -e term-editor",
       "start \"x-terminal-emulator\" \"-e\" \"term-editor\" \"" + notebook + "\""},
      {"the desktop's text editor", "", "", "", "stand-in.desktop", desktop_editor + " --new-window",
       "start \"" + desktop_editor + "\" \"--new-window\" \"" + notebook + "\""},
      {"an entry that names no file", "", "", "", "no-codes.desktop", desktop_editor,
       "start \"" + desktop_editor + "\" \"" + notebook + "\""},
      {"a setting of the user's own", "visual-editor", "", "mousepad -s", "stand-in.desktop", "mousepad -s",
       "start \"mousepad\" \"-s\" \"" + notebook + "\""},
      {"no editor at all", "", "", "", "", "",
       "MsgBox \"Fenko\" [OK] exclamation: エディタを起動できません\n|\n| 環境変数 VISUAL か EDITOR "
       "を設定するか、\n| 環境設定でエディタを指定してください\n"},
  };
  for (const Case& c : cases) {
    WriteAll(config / "mimeapps.list",
             "[Default Applications]\n" + (c.desktop_default.empty() ? "" : "text/plain=" + c.desktop_default + "\n"));
    WriteAll(home_ / "Fenko.ini", "[Fenko]\r\n" + (c.ini_editor.empty() ? "" : "Editor=" + c.ini_editor + "\r\n"));
    // The child sees these variables alone. XDG_DATA_DIRS and XDG_CONFIG_DIRS name a folder that
    // does not exist, which keeps the test machine's own desktop entries out; VISUAL and EDITOR
    // are set only when the case gives them.
    std::vector<std::string> env{"FENKO_HOME=" + home_.string(),       "PATH=" + bin.string() + ":/usr/bin:/bin",
                                 "XDG_DATA_HOME=" + data.string(),     "XDG_DATA_DIRS=" + (home_ / "none").string(),
                                 "XDG_CONFIG_HOME=" + config.string(), "XDG_CONFIG_DIRS=" + (home_ / "none").string(),
                                 "QT_QPA_PLATFORM=offscreen"};
    if (!c.visual.empty()) env.push_back("VISUAL=" + c.visual);
    if (!c.editor.empty()) env.push_back("EDITOR=" + c.editor);
    // The box is read and confirmed with OK before the memo menu starts the editor, so one run
    // covers the text shown, the value stored and the program started.
    WriteAll(home_ / "run.script",
             "menu Form1.mnSet\nprint Form3.Text1(0).Text\nclick Form3.Command1\nmenu Form1.mnMemo\nclose Form1\n");
    const std::string out = RunProcess({FENKO_PROGRAM, "--script", (home_ / "run.script").string()}, env);
    EXPECT_NE(out.find("Form3.Text1(0).Text = \"" + c.shown + "\"\n"), std::string::npos) << c.name << "\n" << out;
    EXPECT_NE(out.find(c.started), std::string::npos) << c.name << "\n" << out;
    // OK on the box as shown keeps the setting as stored.
    const std::string stored = "Editor=" + (c.ini_editor.empty() ? std::string("Notepad.exe") : c.ini_editor) + "\r\n";
    // In a case without a stored setting the file must hold Editor=Notepad.exe, not the command
    // the box showed: saving that command would fix today's choice, and a later change of $VISUAL
    // would have no effect.
    EXPECT_NE(ReadAll(home_ / "Fenko.ini").find(stored), std::string::npos) << c.name;
  }
}

TEST_F(MainWindowRun, FirstStartCopiesTheDataFilesButNeverReplacesThem) {
  WriteAll(home_ / "FENKO.WAV", "mine");
  Run("print Form1.Pelix1.Caption\n");
  EXPECT_EQ(ReadAll(home_ / "FENKO.WAV"), "mine");
  EXPECT_EQ(ReadAll(home_ / "FENKOHLP.FKN"), ReadAll(fh::ShippedDataDirectory() / "FENKOHLP.FKN"));
}

}  // namespace
}  // namespace notebook::fenko

namespace notebook::fenko {
namespace {

TEST_F(MainWindowRun, CutCopyAndDeleteActOnTheFocusedSelection) {
  WriteAll(home_ / "FENKO.FKN", Notebook("[一] 96/04/01 09:00\nいちに\n"));
  std::string clip, after_cut, after_delete;
  bool copy_enabled_without_selection = true;
  Run("print Form1.Caption\n", [&](Form1& w) {
    fh::input::ClickAt(w.Grid1, 100, 100);
    w.Text1.setFocus();
    fh::input::MenuChoose(w.mnEdit);
    copy_enabled_without_selection = w.EditCopy.enabled();
    // Positions count characters, not bytes: of いちに the one from 1 is ち. The cut leaves いに, and
    // deleting the character at 0 then leaves に.
    w.Text1.setSelStart(1);
    w.Text1.setSelLength(1);
    fh::input::MenuChoose(w.EditCut);
    clip = fh::TheClipboard().getText();
    after_cut = w.Text1.text();
    w.Text1.setSelStart(0);
    w.Text1.setSelLength(1);
    fh::input::MenuChoose(w.EditDel);
    after_delete = w.Text1.text();
  });
  EXPECT_FALSE(copy_enabled_without_selection);
  EXPECT_EQ(clip, "ち");
  EXPECT_EQ(after_cut, "いに");
  EXPECT_EQ(after_delete, "に");
}

}  // namespace
}  // namespace notebook::fenko

namespace notebook::fenko {
namespace {

TEST_F(MainWindowRun, TheLeftButtonDrawsInThePenColourAndTheRightOneErases) {
  std::int32_t drawn = 0, erased = 0, untouched = 0;
  Run("print Form1.Caption\n", [&](Form1& w) {
    fh::input::Click(w.Image3[7]);
    fh::input::Click(w.GroupPush3D1[4]);
    // The left strokes run from (300, 300) to (1500, 300) and down to (1500, 1200); the right
    // button then retraces the second stroke.
    fh::input::MouseDown(w.Picture2, fh::vbLeftButton, 0, 300, 300);
    fh::input::MouseMove(w.Picture2, fh::vbLeftButton, 0, 1500, 300);
    fh::input::MouseMove(w.Picture2, fh::vbLeftButton, 0, 1500, 1200);
    fh::input::MouseDown(w.Picture2, fh::vbRightButton, 0, 1500, 300);
    fh::input::MouseMove(w.Picture2, fh::vbRightButton, 0, 1500, 1200);
    // Three probes: (900, 300) lies in the middle of the first stroke, (1500, 750) in the middle
    // of the erased one, and (900, 900) away from both.
    drawn = w.Picture2.point(900, 300);
    erased = w.Picture2.point(1500, 750);
    untouched = w.Picture2.point(900, 900);
  });
  EXPECT_EQ(drawn, static_cast<std::int32_t>(fh::QBColor(12)));
  EXPECT_EQ(erased, 0xFFFFFF);
  EXPECT_EQ(untouched, 0xFFFFFF);
}

}  // namespace
}  // namespace notebook::fenko

namespace notebook::fenko {
namespace {

TEST_F(MainWindowRun, TheLayoutFollowsTheWindowSize) {
  int quit_left = 0, title_width = 0, text_height = 0, list_height = 0, palette_top = 0, tabs_width = 0;
  Run("print Form1.Caption\n", [&](Form1& w) {
    w.move(0, 0, 10745, 5800);
    quit_left = w.Command3D4.left();
    title_width = w.Text2.width();
    text_height = w.Text1.height();
    list_height = w.Grid1.height();
    palette_top = w.GroupPush3D1[0].top();
    tabs_width = w.Pelix1.width();
  });
  EXPECT_EQ(quit_left, 7850 + 2000);
  EXPECT_EQ(title_width, 3000 + 2000);
  // Text box and list take the 1000 of extra height and 60 more, while the palette's top edge
  // moves down by 1000 alone.
  EXPECT_EQ(text_height, 2980 + 1000 + 60);
  EXPECT_EQ(list_height, 2980 + 1000 + 60);
  EXPECT_EQ(palette_top, 3160 + 1000);
  EXPECT_EQ(tabs_width, 10745 - 120);
}

}  // namespace
}  // namespace notebook::fenko

namespace notebook::fenko {
namespace {

// A PCM wave of `ms` milliseconds of silence, 8000 Hz, 8 bits, one channel.
std::string Wave(int ms) {
  // At 8000 one-byte samples a second a millisecond takes 8 bytes, so 250 ms give 2000. The count
  // is always even, and the chunk needs no padding byte.
  const std::uint32_t data = 8 * ms;
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // The RIFF size counts what follows its own field: 36 bytes of headers and the samples, 2036 for
  // 250 ms. Unsigned 8-bit samples rest at 0x80, not at 0.
  return "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1) + u16(8) +
         "data" + u32(data) + std::string(data, '\x80');
}

// A one-pixel white 24-bit bitmap.
std::string Bitmap() {
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // A row of a bitmap is padded to a multiple of 4 bytes, so one 3-byte pixel takes 4 and the file
  // 54 + 4 = 58. The explicit length keeps the final zero byte, at which a string built from the
  // bare literal would end.
  return "BM" + u32(58) + u32(0) + u32(54) + u32(40) + u32(1) + u32(1) + u16(1) + u16(24) + u32(0) + u32(4) + u32(0) +
         u32(0) + u32(0) + u32(0) + std::string("\xFF\xFF\xFF\0", 4);
}

// The old program named attachments with its own folder's path.
TEST_F(MainWindowRun, AnOldProgramsNotebookFindsItsFilesInTheApplicationDirectory) {
  WriteAll(home_ / "96040101.WAV", Wave(250));
  WriteAll(home_ / "96040101.BMP", Bitmap());
  WriteAll(home_ / "KAKEI.TXT", "x");
  // The folder in these paths is not the application directory, so only the last part of each path
  // can lead to the files just written to home_.
  WriteAll(home_ / "FENKO.FKN", Notebook("[♪声] 96/04/01 09:00\nC:\\FENKO\\96040101.WAV\n"
                                         "[≡地図] 96/04/01 09:10\nC:\\FENKO\\96040101.BMP\n"
                                         "[☆家計簿] 96/04/01 09:20\nC:\\FENKO\\KAKEI.TXT\n"));
  // Row 0 is deleted twice: first the sound memo, then the bitmap memo, which has moved up from
  // row 1. The document memo is not deleted, and KAKEI.TXT has to survive.
  const std::string out =
      Run("dblclick Form1.Grid1 row 0\n"
          "click Form1.Grid1 row 1\nprint Form1.Picture2.Visible\n"
          "dblclick Form1.Grid1 row 2\n"
          "click Form1.Grid1 row 0\nanswer ok\nanswer yes\nclick Form1.Image3(8)\n"
          "click Form1.Grid1 row 0\nanswer ok\nanswer yes\nclick Form1.Image3(8)\n");
  EXPECT_NE(out.find("sound \"96040101.WAV\": 8000 Hz, 1 channel, 250 ms"), std::string::npos) << out;
  EXPECT_NE(out.find("Form1.Picture2.Visible = True"), std::string::npos) << out;
  EXPECT_EQ(out.find("画像ファイルが見つかりません"), std::string::npos) << out;
  EXPECT_NE(out.find("open \"" + (home_ / "KAKEI.TXT").string() + "\""), std::string::npos) << out;
  // The question names the file found in the application directory, not the path written in the
  // memo, so the user sees what would really be deleted.
  EXPECT_NE(out.find("音声ファイルも消しますか\n|\n| " + (home_ / "96040101.WAV").string()), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(home_ / "96040101.WAV"));
  EXPECT_FALSE(fs::exists(home_ / "96040101.BMP"));
  EXPECT_TRUE(fs::exists(home_ / "KAKEI.TXT"));
}

// A notebook from someone else cannot take a file outside the memo folders with
// a deleted memo.
TEST_F(MainWindowRun, DeletingAMemoKeepsAFileOutsideTheMemoFolders) {
  const fs::path victim = home_.parent_path() / (home_.filename().string() + "-victim.WAV");
  WriteAll(victim, Wave(10));
  WriteAll(home_ / "FENKO.FKN", Notebook("[♪罠] 96/04/01 09:00\n..\\" + victim.filename().string() + "\n"));
  const std::string out = Run("click Form1.Grid1 row 0\nanswer ok\nclick Form1.Image3(8)\nprint Form1.Grid1.Enabled\n");
  EXPECT_TRUE(fs::exists(victim));
  fs::remove(victim);
  EXPECT_EQ(out.find("音声ファイルも消しますか"), std::string::npos) << out;
  EXPECT_NE(out.find("消しませんでした"), std::string::npos) << out;
  EXPECT_NE(out.find("Form1.Grid1.Enabled = False"), std::string::npos) << out;
}

}  // namespace
}  // namespace notebook::fenko

namespace notebook::fenko {
namespace {

// Window 1 edits a memo slowly while window 2 updates it: window 1's update is
// refused and its typed text stays in the boxes; window 2's edit stays in the file.
TEST_F(MainWindowRun, AnUpdateOfAMemoAnotherWindowChangedIsRefused) {
  const fs::path nb = home_ / "FENKO.FKN";
  WriteAll(nb, Notebook("[買物] 96/04/01 09:00\n牛乳\n[予定] 96/04/01 09:10\n会議\n"));
  std::string typed_after, file_after_refusal;
  const std::string out = Run("print Form1.Caption\n", [&](Form1& w) {
    fh::input::ClickAt(w.Grid1, 100, 100);
    fh::input::TypeText(w.Text1, "卵");
    {
      // The second window is a session of its own on the same file. It loads the list anew to get
      // the row, and the block ends the session before the first window tries its update.
      notebook::NotebookSession other(nb);
      other.Update(notebook::LoadMemoList(nb).rows[0], "買物", "牛乳\r\nパン");
    }
    fh::input::Click(w.Command3D3);
    typed_after = w.Text1.text();
    file_after_refusal = ReadAll(nb);
    // Shown again, the memo can be updated.
    fh::input::ClickAt(w.Grid1, 100, 100);
    fh::input::TypeText(w.Text1, "卵");
    fh::input::Click(w.Command3D3);
  });
  EXPECT_NE(out.find("メモ「買物」は他のウィンドウで変更されました。"), std::string::npos) << out;
  EXPECT_NE(typed_after.find("卵"), std::string::npos) << typed_after;
  EXPECT_EQ(file_after_refusal, Notebook("[買物] 96/04/01 09:00\n牛乳\nパン\n[予定] 96/04/01 09:10\n会議\n"));
  // Both words are in the file: showing the memo again brought in パン, and the second typing added
  // 卵 to it instead of replacing the other window's line.
  EXPECT_NE(ReadAll(nb).find(fh::ToCp932("パン")), std::string::npos);
  EXPECT_NE(ReadAll(nb).find(fh::ToCp932("卵")), std::string::npos);
}

// With more notebooks than tabs, the current notebook (here the help notebook,
// which sorts after twenty others) still has a tab, and it is the highlighted one.
TEST_F(MainWindowRun, TheCurrentNotebookAlwaysHasTheHighlightedTab) {
  // A100 to A123 sort before FENKO, so with FENKO.FKN and FENKOHLP.FKN there are at least 26
  // notebooks for 20 tabs, and the help notebook would fall outside the first 20.
  for (int i = 0; i < 24; ++i) WriteAll(home_ / ("A" + std::to_string(100 + i) + ".FKN"), "");
  WriteAll(home_ / "FENKO.FKN", Notebook("[買物] 96/04/01 09:00\n牛乳\n"));
  WriteAll(home_ / "FENKOHLP.FKN", Notebook("[ヘルプ] 96/04/01 09:00\n使い方\n"));
  std::string tab_file, back_file;
  std::size_t tabs = 0;
  // The file of the highlighted tab.
  auto highlighted = [](Form1& w) { return w.Tabs().files.at(static_cast<std::size_t>(w.Pelix1.get("CurrTab") - 1)); };
  // Help is opened, left and opened again, so the script's two prints see the help notebook's tab:
  // CurrTab 20, which is index 19 in files.
  const std::string out = Run("print Form1.Pelix1.CurrTab\nprint Form1.Pelix1.Tabs\n", [&](Form1& w) {
    w.OpenHelp();
    tab_file = highlighted(w);
    tabs = w.Tabs().files.size();
    w.SwitchNotebook(0);
    w.ReturnFromHelp();
    back_file = highlighted(w);
    w.OpenHelp();
  });
  EXPECT_EQ(tabs, 20u);
  EXPECT_EQ(tab_file, "FENKOHLP.FKN");
  EXPECT_EQ(back_file, "FENKO.FKN");
  EXPECT_NE(out.find("Form1.Pelix1.CurrTab = 20"), std::string::npos) << out;
  EXPECT_NE(out.find("Form1.Pelix1.Tabs = 20"), std::string::npos) << out;
}

// With a win.ini under $windir, memos of anything and drawings open as the hyper
// note's commands do: the program "[Extensions]" names, or nothing without an entry.
TEST_F(MainWindowRun, DocumentsOpenWithTheProgramWinIniNames) {
  fs::create_directories(home_ / "WINDOWS");
  WriteAll(home_ / "WINDOWS" / "WIN.INI", "[windows]\r\n[Extensions]\r\nbmp=pbrush.exe ^.bmp\r\n");
  WriteAll(home_ / "KAKEI.TXT", "x");
  WriteAll(home_ / "96040101.BMP", Bitmap());
  WriteAll(home_ / "FENKO.FKN",
           Notebook("[☆家計簿] 96/04/01 09:00\nKAKEI.TXT\n[≡地図] 96/04/01 09:10\n96040101.BMP\n"));
  ::setenv("windir", (home_ / "WINDOWS").c_str(), 1);
  const std::string out = Run("dblclick Form1.Grid1 row 0\ndblclick Form1.Grid1 row 1\n");
  ::unsetenv("windir");
  EXPECT_EQ(out.find("KAKEI.TXT"), std::string::npos) << out;  // no entry for TXT
  EXPECT_NE(out.find("start \"pbrush.exe\" \"" + (home_ / "96040101.BMP").string() + "\""), std::string::npos) << out;
  EXPECT_EQ(out.find("open \""), std::string::npos) << out;
}

// The disk is full when the notebook is rewritten after the schedule entry went
// to TALO.DAT: the entry is taken back, the failure is told and the typed memo
// stays in the boxes.
TEST_F(MainWindowRun, AScheduleMemoThatCannotBeWrittenLeavesNoEntry) {
  WriteAll(home_ / "TALO.DAT", Notebook("96/04/01 既存の予定\n"));
  const std::string before = ReadAll(home_ / "TALO.DAT");
  std::string title_after, text_after;
  const std::string out =
      Run("type Form1.Text2 〆歯医者\ntype Form1.Text1 保険証\nclick Form1.Command3D3\nclick Form13.Command1\n"
          "print Form1.Text2.Text\n",
          [&](Form1&) {
            // Set from after_show, once the window is up, so start-up itself is not hit. The hook
            // throws at the one step named here and lets the other steps pass.
            fh::SetFaultHook([](std::string_view step) {
              if (step == "replace.write") throw fh::RuntimeError(61);
            });
          });
  // Cleared before the checks: the hook outlives the window, and later tests in this process write
  // files too.
  fh::SetFaultHook({});
  EXPECT_NE(out.find("実行時エラー '61'"), std::string::npos) << out;
  EXPECT_NE(out.find("Form1.Text2.Text = \"〆歯医者\""), std::string::npos) << out;
  EXPECT_EQ(ReadAll(home_ / "TALO.DAT"), before);
  // Two outcomes are accepted: no notebook file at all, or one without the memo. The && skips the
  // read when there is no file.
  EXPECT_FALSE(fs::exists(home_ / "FENKO.FKN") &&
               ReadAll(home_ / "FENKO.FKN").find(fh::ToCp932("歯医者")) != std::string::npos);
}

}  // namespace
}  // namespace notebook::fenko
