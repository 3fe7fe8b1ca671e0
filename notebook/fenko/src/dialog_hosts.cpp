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
#include "schedule/talo_link.h"

namespace fenko {

namespace {

// The dialog edits a copy of the settings; OK makes it the window's.
class OptionsOfWindow : public OptionsHost {
 public:
  explicit OptionsOfWindow(Form1& w) : w_(w), edited_(w.settings) {}
  Settings& EditedSettings() override { return edited_; }
  void Confirmed() override { w_.settings = edited_; }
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

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(text.substr(start, at - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

class FindInWindow : public FindHost {
 public:
  explicit FindInWindow(Form1& w) : w_(w) {}
  // The memos of the list rows, from one read of the notebook; a row whose memo
  // moved (another window rewrote the file) is looked up as ShowMemo finds it.
  std::vector<MemoRecord> MemoRecords() override {
    std::string bytes;
    try {
      bytes = fh::ReadFileBytes(w_.CurrentNotebook());
    } catch (const fh::RuntimeError&) {
      return {};
    }
    const notebook::Layout layout = notebook::ScanNotebook(bytes);
    std::vector<MemoRecord> memos;
    for (const notebook::MemoRow& row : w_.Rows()) {
      MemoRecord memo{row.title, row.stamp, {}};
      if (row.index < layout.memos.size() && notebook::HeaderLine(bytes, layout.memos[row.index]) == row.header) {
        for (std::string_view line : notebook::TextLines(bytes, layout.memos[row.index]))
          memo.lines.push_back(fh::FromCp932(line));
      } else {
        memo.lines = SplitLines(notebook::ShowMemo(w_.CurrentNotebook(), row, w_.app_dir).text);
      }
      memos.push_back(std::move(memo));
    }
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

}  // namespace fenko
