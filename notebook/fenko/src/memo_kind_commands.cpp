/*
 * Fills the title and memo boxes for the different kinds of memo, or hands their contents on to a
 * sticky note or to auto dial. The functions keep no state between calls: boxes, settings, outline
 * and drawing mode are reached through the MemoKindsHost passed in. Saving is left to the host,
 * and RegisterScheduleMemo is the one that calls for it outright.
 */
#include "memo_kind_commands.h"

#include "command_support.h"
#include "formshost/datetime.h"
#include "formshost/runtime_error.h"
#include "notebook/auto_dial.h"
#include "notebook/memo_format.h"
#include "notebook/notebook_names.h"
#include "notebook/schedule_memo.h"
#include "outside_programs.h"

namespace notebook::fenko {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAnythingFilter =
    "All Files (*.*)|*.*|WAVE File (*.WAV)|*.WAV|JPeg File (*.JPG)|*.JPG|MPeg File (*.MPG)|*.MPG|";

// Auto dial's boxes as the window shows them.
class WindowDialUser : public DialUser {
 public:
  bool Confirm(const std::string& text) override { return fh::MsgBox(text, fh::vbOKCancel) == fh::vbOK; }
  std::string AskNumber(const std::string& found) override {
    return fh::InputBox(std::string(kAskPrompt), std::string(kAskTitle), found);
  }
  void Show(std::string_view message) override { fh::MsgBox(std::string(message)); }
};

}  // namespace

void SoundMemo(MemoKindsHost& host) {
  RunReportingRefusal([&] {
    const fs::path app_dir = host.AppDirectory();
    const fs::path wave = notebook::NewAttachmentPath(app_dir, fh::Clock::today(), ".WAV");
    host.TitleBox().setText("♪");
    std::error_code ec;
    // The error code overload does not throw, so the boxes are filled and the recorder is tried
    // even when the copy fails. Without copy options an existing file is not overwritten.
    fs::copy_file(app_dir / kRecordingTemplate, wave, ec);
    host.MemoBox().setText(host.AttachmentText(wave));
    // Without a recorder the memo would only hold the template: the user is told.
    std::string problem = std::string(kNoSoundDevice);
    if (host.SoundOutput()) {
      try {
        StartWithArgument(host.CurrentSettings().sound, wave, host.ProgramDirectory());
        return;
      } catch (const fh::RuntimeError&) {
        // Names the program that would not start in place of the missing device, then falls
        // through to the message box.
        problem = SoundProgramShown(host.CurrentSettings().sound);
      }
    }
    fh::MsgBox(std::string(kNoRecorder) + "\r\n\r\n" + problem, fh::vbOKOnly + fh::vbExclamation);
  });
}

void AnythingMemo(MemoKindsHost& host) {
  const std::string chosen =
      host.AskFile(FileDialogRequest{.title = "何でもメモ登録", .filter = kAnythingFilter, .default_extension = ""});
  if (chosen.empty()) return;
  host.MemoBox().setText(chosen + "\r\n");
  host.TitleBox().setText("☆");
}

void HyperMemo(MemoKindsHost& host) {
  if (!host.Outline().active()) return host.StartNewHyperMemo();
  fh::TextBox& memo = host.MemoBox();
  const notebook::OutlineShown shown =
      notebook::HyperMemoFromOutline(host.Outline(), memo.text(), memo.height(), memo.width());
  memo.setText(shown.text);
  host.TitleBox().setText(shown.title_box);
}

void ToggleDrawing(MemoKindsHost& host) {
  // Asked before the switch because entering the drawing mode empties the boxes; Cancel keeps the
  // mode as it is.
  if (!host.AskToSave("クリアする前にメモを")) return;
  host.SetDrawingMode(!host.DrawingMode());
}

void StickyMemo(MemoKindsHost& host) { host.PinStickyNote(host.TitleBox().text(), host.MemoBox().text()); }

void DialNumber(MemoKindsHost& host) {
  WindowDialUser user;
  const Settings& s = host.CurrentSettings();
  AutoDial(DialRequest{.port_setting = s.port,
                       .dial_prefix = s.dial_prefix,
                       .selection = host.MemoBox().selText(),
                       .memo_text = host.MemoBox().text()},
           user);
}

void RegisterScheduleMemo(MemoKindsHost& host) {
  // SaveMemo takes no title, so the schedule title has to be in the box before it runs.
  host.TitleBox().setText(AsScheduleTitle(host.TitleBox().text()));
  host.SaveMemo();
}

void OutlineStep(MemoKindsHost& host) {
  const notebook::OutlineShown shown =
      host.RightButton() ? notebook::OutlineBack(host.Outline())
                         : notebook::OutlineDeeper(host.Outline(), host.MemoBox().text(), host.TitleBox().text());
  host.TitleBox().setText(shown.title_box);
  host.MemoBox().setText(shown.text);
  // Comes after both boxes are filled, so that outline text does not count as an unsaved memo.
  host.SetModified(false);
}

}  // namespace notebook::fenko
