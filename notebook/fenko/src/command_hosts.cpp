#include "command_hosts.h"

#include "main_window.h"

namespace fenko {

namespace {

class NotebookFilesOfWindow final : public NotebookFilesHost {
 public:
  explicit NotebookFilesOfWindow(Form1& w) : w_(w) {}
  fh::Form& MainWindow() override { return w_; }
  notebook::NotebookSession& Session() override { return w_.Session(); }
  std::string CurrentFile() const override { return w_.CurrentFile(); }
  std::string AskFileName(const FileDialogRequest& request) override { return fenko::AskFileName(w_, request); }
  void MakeCurrent(const std::filesystem::path& notebook) override { w_.MakeCurrent(notebook); }
  void SessionRestarted() override {
    w_.mnOrg.setEnabled(false);
    w_.ShowUndoState();
  }
  void ShowCurrentNotebook() override {
    w_.BuildTabs();
    w_.LoadMemoList();
  }
  fh::MMControl& CdDrive() override { return w_.MMControl1; }

 private:
  Form1& w_;
};

}  // namespace

void WithNotebookFiles(Form1& w, void (*command)(NotebookFilesHost&)) {
  NotebookFilesOfWindow host(w);
  command(host);
}

}  // namespace fenko
