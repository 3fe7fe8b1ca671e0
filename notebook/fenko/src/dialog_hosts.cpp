// The main window as the options, find and due-date dialogs see it, and the
// close request to a running calendar.
#include <algorithm>

#include "file_dialogs.h"
#include "formshost/codepage.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"
#include "main_window.h"
#include "main_window_parts.h"
#include "notebook/find_dialog.h"
#include "notebook/memo_format.h"
#include "notebook/options_dialog.h"
#include "outside_programs.h"
#include "schedule/talo_link.h"

namespace notebook::fenko {

namespace {

// The dialog edits a copy of the settings; OK makes it the window's.
class OptionsOfWindow : public OptionsHost {
 public:
  explicit OptionsOfWindow(Form1& w) : w_(w), edited_(w.settings) {}
  Settings& EditedSettings() override { return edited_; }
  void Confirmed() override {
    w_.settings = edited_;
    w_.ApplyNewNotebookEncoding();
  }
  std::string EditorShown(const std::string& setting) override { return notebook::fenko::EditorShown(setting); }
  std::string SoundProgramShown(const std::string& setting) override {
    return notebook::fenko::SoundProgramShown(setting);
  }
  std::optional<std::string> ChooseProgramFile() override {
    std::string file = AskFileName(w_, {kBrowseTitle, kBrowseFilter, kBrowseDefaultExtension, 1});
    std::error_code ec;
    std::filesystem::current_path(w_.start_dir, ec);  // the dialog may have changed folders
    if (file.empty()) return std::nullopt;
    return file;
  }

 private:
  Form1& w_;
  Settings edited_;
};

class FindInWindow : public FindHost {
 public:
  explicit FindInWindow(Form1& w) : w_(w) {}
  // The memos of the list rows, read only as far as the last of them; a row
  // whose memo moved (another window rewrote the file) is looked up as ShowMemo
  // finds it.
  std::vector<MemoRecord> MemoRecords() override {
    std::vector<std::vector<std::string>> lines;
    try {
      lines = notebook::ListedMemoLines(w_.CurrentNotebook(), w_.Rows());
    } catch (const fh::RuntimeError&) {
      return {};
    }
    std::vector<MemoRecord> memos;
    for (std::size_t i = 0; i < lines.size(); ++i)
      memos.push_back(MemoRecord{w_.Rows()[i].title, w_.Rows()[i].stamp, std::move(lines[i])});
    return memos;
  }
  std::size_t CurrentRow() override { return static_cast<std::size_t>(std::max(w_.ListRow(), 0)); }
  ShownMemo ShowRow(std::size_t row) override {
    w_.SetListRow(static_cast<int>(row));
    w_.ShowMemo();
    return ShownBoxes();
  }
  ShownMemo ShownBoxes() override { return {w_.Text2.text(), w_.Text1.text()}; }
  void SelectInTitleBox(std::size_t start, std::size_t length) override { Select(w_.Text2, start, length); }
  void SelectInMemoBox(std::size_t start, std::size_t length) override { Select(w_.Text1, start, length); }
  void MarkUnchanged() override { w_.SetModified(false); }
  std::string DialogIcon() override { return w_.icon(); }

 private:
  static void Select(fh::TextBox& box, std::size_t start, std::size_t length) {
    box.setSelStart(static_cast<int>(start));
    box.setSelLength(static_cast<int>(length));
    if (fh::IsInteractive(box)) box.setFocus();  // the memo text is hidden on the canvas
  }
  Form1& w_;
};

// The search text, case flag and history live from the first search to the end.
MemoFinder& Finder() {
  static MemoFinder finder;
  return finder;
}

}  // namespace

void ShowOptions(Form1& w) {
  OptionsOfWindow host(w);
  Form3::ShowFor(host);
}

void FindText(Form1& w) {
  FindInWindow host(w);
  Finder().Find(host);
}

void FindNextText(Form1& w) {
  FindInWindow host(w);
  Finder().FindNext(host);
}

void CloseCalendar(Form1& w) { schedule::CloseRunningTalo(w.app_dir); }

}  // namespace notebook::fenko
