// A main window for the hyper-note window's tests: a memo list of `rows` rows
// whose openings are recorded, the help state and the memo boxes.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "formshost/forms.h"
#include "formshost/forms/common_dialog.h"
#include "formshost/forms/headless.h"
#include "formshost/pictures/picture.h"
#include "formshost/program_start.h"
#include "hyper_host.h"
#include "hyper_note.h"

namespace notebook::testing {

namespace fs = std::filesystem;

// Stands in for both the main window and the host interface, so the hyper note works on real text
// boxes while rows, help state and paths are plain fields that a test sets or reads.
struct FakeMain : fh::Form, HyperHost {
  FakeMain() : fh::Form("Form1") { Text1.setMultiLine(true); }
  fh::Form& MainWindow() override { return *this; }
  int MemoRows() const override { return rows; }
  int CurrentMemoRow() const override { return row; }
  // Moves the current row as well as recording it, so a following step starts from the memo just
  // opened.
  void OpenMemoAt(int r) override {
    row = r;
    opened.push_back(r);
  }
  bool HelpActive() const override { return help; }
  void ReturnFromHelp() override {
    help = false;
    ++returns;
  }
  // Handed out by reference: what the hyper note writes shows up directly in Text1 and Text2.
  fh::TextBox& MemoText() override { return Text1; }
  fh::TextBox& MemoTitle() override { return Text2; }
  fs::path AppDirectory() const override { return app_dir; }
  std::string CaptureProgram() const override { return capture_program; }
  fh::CommonDialog& FileDialog() override { return CMDialog1; }
  fs::path StartDirectory() const override { return start_dir; }

  int rows = 10, row = 0, returns = 0;
  bool help = false;
  std::vector<int> opened;
  fs::path app_dir;
  std::string capture_program;
  fh::TextBox Text1{this, "Text1"};
  fh::TextBox Text2{this, "Text2"};
  fh::CommonDialog CMDialog1{this, "CMDialog1"};
  fs::path start_dir;
};

// Answers the file and font dialogs as a test sets them (nothing: cancelled).
struct Answers : fh::DialogProvider {
  std::optional<std::string> file;
  std::optional<fh::FontDialogAnswer> font;
  std::vector<fh::FileDialogRequest> asked;
  std::optional<fh::FileDialogAnswer> fileDialog(const fh::FileDialogRequest& r) override {
    // Recorded before the answer is chosen, so cancelled dialogs count too; an empty list proves
    // that no file dialog came up.
    asked.push_back(r);
    if (!file) return std::nullopt;
    return fh::FileDialogAnswer{*file, 1};
  }
  std::optional<fh::FontDialogAnswer> fontDialog(const fh::FontDialogRequest&) override { return font; }
  std::optional<fh::Color> colorDialog(fh::Color) override { return std::nullopt; }
  std::optional<int> printDialog(const fh::PrintDialogRequest&) override { return std::nullopt; }
};

// Gives each test its own main window, application directory, dialog answers and captured output,
// and takes them down again afterwards.
class HyperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fh::SetFrontEnd(&fe);
    fh::SetDialogProvider(&dialogs);
    fh::App.setTitle("Fenko");
    // Process id and test name keep tests running side by side out of each other's files.
    app_dir = fs::temp_directory_path() / ("hyper_note_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(app_dir);
    fs::create_directories(app_dir);
    main = std::make_unique<FakeMain>();
    main->app_dir = app_dir;
    SetHyperHost(main.get());
    main->show();
    // Programs are only noted, not started; the 1 is handed back as the result of the start.
    previous_hook = fh::SetStartHook([this](const fh::StartRequest& r) {
      starts.push_back(r);
      return 1;
    });
  }
  // The hook captures this fixture, so it goes first. The forms are ended while the main window
  // still exists, and the host pointer is cleared before the window it points to is destroyed.
  void TearDown() override {
    fh::SetStartHook(previous_hook);
    fe.setQuiet(true);
    fh::End();
    SetHyperHost(nullptr);
    main.reset();
    fh::SetDialogProvider(nullptr);
    fh::SetFrontEnd(nullptr);
    fs::remove_all(app_dir);
  }
  // A picture file of `w` × `h` pixels in the application directory.
  void WritePicture(const std::string& name, int w, int h, fh::Rgb color = 0x0000FF) {
    fh::SavePicture(fh::Picture::blank(w, h, color), app_dir / name);
  }
  Form2& Note() { return fh::TheForm<Form2>(); }
  std::string Output() { return out.str(); }

  std::ostringstream out;
  // Keeps a reference to out, which therefore has to be declared above it.
  fh::HeadlessFrontEnd fe{out};
  fs::path app_dir;
  std::unique_ptr<FakeMain> main;
  Answers dialogs;
  std::vector<fh::StartRequest> starts;
  fh::StartHook previous_hook;
};

}  // namespace notebook::testing
