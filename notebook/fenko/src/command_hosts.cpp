/*
 * Lets the notebook-file and memo-kind commands work on the main window through two adapters that
 * hold only a reference to it. WithNotebookFiles and WithMemoKinds each build an adapter, run one
 * command with it and discard it on return. Many methods simply forward to the window; the others
 * add the refreshing, clearing or folder steps that belong with the request.
 */
#include "command_hosts.h"

#include "hyper_note.h"
#include "main_window.h"
#include "main_window_parts.h"
#include "window_hosts.h"

namespace notebook::fenko {

namespace {

class NotebookFilesOfWindow final : public NotebookFilesHost {
 public:
  explicit NotebookFilesOfWindow(Form1& w) : w_(w) {}
  fh::Form& MainWindow() override { return w_; }
  notebook::NotebookSession& Session() override { return w_.Session(); }
  std::string CurrentFile() const override { return w_.CurrentFile(); }
  std::string AskFileName(const FileDialogRequest& request) override {
    // Qualified because the member of the same name hides the free function; unqualified, the call
    // would not reach it.
    return notebook::fenko::AskFileName(w_, request);
  }
  bool AskToSave(const std::string& prefix) override { return w_.AskToSave(prefix); }
  void MakeCurrent(const std::filesystem::path& notebook) override { w_.MakeCurrent(notebook); }
  void SessionRestarted() override {
    w_.mnOrg.setEnabled(false);
    w_.ShowUndoState();
  }
  void ShowCurrentNotebook() override {
    w_.BuildTabs();
    w_.LoadMemoList();
  }
  // Unlike a restarted session, which always disables mnOrg, a rewrite enables it only if the
  // session can revert.
  void NotebookRewritten() override {
    w_.mnOrg.setEnabled(w_.Session().can_revert());
    w_.ShowUndoState();
  }
  fh::MMControl& CdDrive() override { return w_.MMControl1; }

 private:
  Form1& w_;
};

class MemoKindsOfWindow final : public MemoKindsHost {
 public:
  explicit MemoKindsOfWindow(Form1& w) : w_(w) {}
  fh::TextBox& TitleBox() override { return w_.Text2; }
  fh::TextBox& MemoBox() override { return w_.Text1; }
  const Settings& CurrentSettings() const override { return w_.settings; }
  std::filesystem::path AppDirectory() const override { return w_.app_dir; }
  std::filesystem::path ProgramDirectory() const override { return w_.program_dir; }
  bool SoundOutput() const override { return w_.SoundOutput(); }
  std::string AttachmentText(const std::filesystem::path& file) const override { return w_.AttachmentText(file); }
  std::string AskFile(const FileDialogRequest& request) override {
    std::string chosen = AskFileName(w_, request);
    // With the error code a failed return to the start folder does not throw, and the chosen name
    // is still passed on.
    std::error_code ec;
    std::filesystem::current_path(w_.start_dir, ec);  // the dialog may have changed folders
    return chosen;
  }
  notebook::OutlineView& Outline() override { return w_.outline; }
  bool RightButton() const override { return w_.right_button_on_toolbar; }
  void SetModified(bool modified) override { w_.SetModified(modified); }
  bool AskToSave(const std::string& prefix) override { return w_.AskToSave(prefix); }
  void SaveMemo() override { w_.SaveMemo(); }
  bool DrawingMode() const override { return w_.DrawingMode(); }
  // Switching on discards the canvas and both boxes without asking, so a command that wants to
  // offer saving must call AskToSave first. The modified flag is cleared after the boxes are
  // emptied, so nothing that step does to it remains. Switching off changes the mode alone.
  void SetDrawingMode(bool on) override {
    if (on) {
      ClearCanvas(w_);
      w_.Text1.setText("");
      w_.Text2.setText("");
      w_.SetModified(false);
    }
    w_.SetDrawingMode(on);
  }
  void StartNewHyperMemo() override {
    // Called for its effect, as the result is dropped; the function below takes no window. Without
    // its qualifier that call would find this member and recurse without end.
    HostsOf(w_);
    notebook::StartNewHyperMemo();
  }
  void PinStickyNote(const std::string& title, const std::string& text) override {
    StickyNotesOf(w_).PinMemo(title, text, w_.Text1.font());  // the memo in its own font
  }

 private:
  Form1& w_;
};

}  // namespace

// The host lives only for this call, so a command must not keep a reference to it. The plain
// function pointer rules out lambdas with captures.
void WithMemoKinds(Form1& w, void (*command)(MemoKindsHost&)) {
  MemoKindsOfWindow host(w);
  command(host);
}

void WithNotebookFiles(Form1& w, void (*command)(NotebookFilesHost&)) {
  NotebookFilesOfWindow host(w);
  command(host);
}

}  // namespace notebook::fenko
