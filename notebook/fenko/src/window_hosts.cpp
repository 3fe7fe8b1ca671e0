/*
 * Answers the calls of the hyper-note, sticky and capture units by passing them on to Form1.
 * HostsOf owns the one WindowHosts object, which also holds the sticky notes and the capture, and
 * the accessors below it return that object or a part of it.
 */
#include "window_hosts.h"

#include <memory>

#include "main_window.h"
#include "notebook_commands.h"

namespace notebook::fenko {

struct WindowHosts : HyperHost, StickyHost {
  explicit WindowHosts(Form1& w) : w(w) {}
  Form1& w;
  StickyNotes notes;
  AreaCapture capture;

  fh::Form& MainWindow() override { return w; }
  int MemoRows() const override { return static_cast<int>(w.Rows().size()); }
  int CurrentMemoRow() const override { return w.ListRow(); }
  void OpenMemoAt(int row) override {
    w.SetListRow(row);
    w.ShowMemo();
    RunMemo(w);
  }
  bool HelpActive() const override { return w.HelpActive(); }
  void ReturnFromHelp() override { w.ReturnFromHelp(); }
  fh::TextBox& MemoText() override { return w.Text1; }
  fh::TextBox& MemoTitle() override { return w.Text2; }
  std::filesystem::path AppDirectory() const override { return w.app_dir; }
  std::string CaptureProgram() const override { return w.settings.capture; }
  fh::CommonDialog& FileDialog() override { return w.CMDialog1; }
  std::filesystem::path StartDirectory() const override { return w.start_dir; }
};

WindowHosts& HostsOf(Form1& w) {
  static std::unique_ptr<WindowHosts> hosts;
  // A call with another window replaces the host, and the notes and capture kept for the former
  // window are destroyed with it. References returned earlier are then invalid.
  if (!hosts || &hosts->w != &w) {
    hosts = std::make_unique<WindowHosts>(w);
    SetHyperHost(hosts.get());
  }
  return *hosts;
}

HyperHost& HyperHostOf(Form1& w) { return HostsOf(w); }
StickyHost& StickyHostOf(Form1& w) { return HostsOf(w); }
StickyNotes& StickyNotesOf(Form1& w) { return HostsOf(w).notes; }
AreaCapture& AreaCaptureOf(Form1& w) { return HostsOf(w).capture; }

}  // namespace notebook::fenko
