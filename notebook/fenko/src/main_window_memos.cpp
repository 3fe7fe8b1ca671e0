// Form1: the notebook steps over the session (tabs, list, showing, saving,
// deleting, undo, revert, sorts, help).
#include <algorithm>
#include <filesystem>

#include "button_pictures.h"
#include "command_support.h"
#include "formshost/datetime.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"
#include "main_window.h"
#include "main_window_parts.h"
#include "notebook/due_date_dialog.h"
#include "notebook/memo_format.h"
#include "notebook/messages.h"
#include "notebook/move_plan.h"
#include "notebook/schedule_memo.h"
#include "notebook_commands.h"
#include "outside_programs.h"

namespace notebook::fenko {

// A file lying directly in app_dir is written as its bare name, any other with its whole path.
// SaveMemo puts the result into Text1 as the body of a new drawing memo.
std::string Form1::AttachmentText(const fs::path& file) const {
  return file.parent_path() == app_dir ? file.filename().string() : file.string();
}

std::string Form1::CurrentFile() const { return session_->notebook().filename().string(); }

// ---- Tabs ----

namespace {

// Gives `file` a tab after the others when it has none (a notebook whose file
// is not written yet); with all tabs taken it replaces the last one but the current.
void AddTab(notebook::TabList& tabs, const std::string& file) {
  // A file that already has a tab is left where it is, so the list gets no duplicate from here.
  if (std::find(tabs.files.begin(), tabs.files.end(), file) != tabs.files.end()) return;
  if (tabs.files.size() >= notebook::kMaxListedTabs) {
    const std::size_t last = tabs.files.size() - 1;
    // The current tab must survive. With ten tabs and index 9 current, index 8 is erased and
    // current drops to 8, which is the same file as before; with index 3 current, index 9 is
    // erased and current stays.
    tabs.files.erase(tabs.files.begin() + static_cast<std::ptrdiff_t>(tabs.current == last ? last - 1 : last));
    if (tabs.current == last) --tabs.current;
  }
  tabs.files.push_back(file);
}

}  // namespace

// Reads the folder's tabs anew and shows them, but does not fill the memo list; callers follow it
// with LoadMemoList.
void Form1::BuildTabs() {
  const fs::path folder = session_->folder();
  tabs_ = notebook::ListTabs(folder, CurrentFile());
  // ListTabs may settle on another current file than the one asked for. The session then follows
  // it, so that the selected tab and the open notebook agree.
  if (tabs_.current_file != CurrentFile()) session_->SwitchTo(folder / tabs_.current_file);
  // Help goes back to the notebook it was chosen from, which keeps its tab
  // meanwhile even before its first memo made its file.
  if (help_active_ && notebook_before_help_.parent_path() == folder && !fh::FileExists(notebook_before_help_))
    AddTab(tabs_, notebook_before_help_.filename().string());
  // The process's current directory follows the notebook folder; a failure lands in ec and is
  // passed over.
  std::error_code ec;
  fs::current_path(folder, ec);
  ShowTabs(*this, tabs_);
}

const notebook::TabList& Form1::Tabs() const { return tabs_; }

// Switches the session and the undo and revert controls only. Tabs and list still show the former
// notebook until the caller refreshes them.
void Form1::MakeCurrent(const fs::path& notebook) {
  session_->SwitchTo(notebook);
  ShowUndoState();
  mnOrg.setEnabled(false);
}

// Takes a tab index counted from 0 and ignores one outside the list. The tab strip itself is not
// set here, only the record of which tab is current.
void Form1::SwitchNotebook(int k) {
  if (k < 0 || k >= static_cast<int>(tabs_.files.size())) return;
  tabs_.current = k;
  tabs_.current_file = tabs_.files[k];
  MakeCurrent(session_->folder() / tabs_.files[k]);
  LoadMemoList();
}

// ---- List and memo ----

int Form1::ListRow() const { return rows_.empty() ? -1 : Grid1.row(); }

// Rows outside the list are ignored, so SetListRow(0) after a reload does nothing in an empty
// notebook.
void Form1::SetListRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  Grid1.setRow(row);
}

// Fills the grid so that grid row r always stands for rows_[r]; the other steps rely on this when
// they take a memo by ListRow.
void Form1::ShowRows(std::vector<notebook::MemoRow> rows) {
  rows_ = std::move(rows);
  // An empty notebook keeps its list in sight, empty and taking no clicks; no
  // row is highlighted until one's memo is shown.
  Grid1.setEnabled(!rows_.empty());
  Grid1.setVisible(true);
  Grid1.setHighLight(false);
  Grid1.setCol(0);
  // Row 0 is selected before the row count changes, which keeps the selection inside the grid when
  // the new list is shorter.
  Grid1.setRow(0);
  // The grid keeps one row even for an empty notebook. That row is blanked below, and ListRow
  // gives -1 for it because it goes by rows_.
  Grid1.setRows(static_cast<int>(std::max<std::size_t>(rows_.size(), 1)));
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    Grid1.setCell(r, 0, rows_[r].title);
    Grid1.setCell(r, 1, rows_[r].stamp);
  }
  if (rows_.empty()) {
    Grid1.setCell(0, 0, "");
    Grid1.setCell(0, 1, "");
  }
  Grid1.setCol(0);
  Grid1.setRow(0);
}

// Reads the current notebook anew, clears both boxes and leaves row 0 selected with no memo shown.
// To show one afterwards, call SetListRow first and then ShowMemo, because ShowMemo takes the
// selected row.
void Form1::LoadMemoList() {
  Text1.setText("");
  Text2.setText("");
  const notebook::MemoList list = notebook::LoadMemoList(CurrentNotebook());
  ShowRows(list.rows);
}

// Shows the memo of the selected row. The outline and the CD state are reset first, so nothing of
// the former memo remains when there is no row to show.
void Form1::ShowMemo() {
  Text1.setText("");
  Text2.setText("");
  const int row = ListRow();
  cd_track = false;
  outline = notebook::OutlineView{};
  if (row < 0 || row >= static_cast<int>(rows_.size())) {
    ShowPicture(*this, std::nullopt, false);
    return;
  }
  const notebook::MemoView view = notebook::ShowMemo(CurrentNotebook(), rows_[row], app_dir);
  // The stored form is kept together with its row number. SaveMemo passes it to the session only
  // while that same row is selected.
  shown_memo_ = view.found ? std::optional<std::string>(view.stored) : std::nullopt;
  shown_row_ = row;
  Text2.setText(view.title_box);
  // A schedule memo's date and time follow its title: the caret after them
  // keeps them in sight when the title box is too narrow for both.
  if (IsScheduleTitle(view.title_box)) Text2.setSelStart(static_cast<int>(view.title_box.size()));
  Text1.setText(view.text);
  // Comes after both boxes are filled, so that filling them does not count as an edit; SaveMemo
  // skips a memo that is not modified.
  SetModified(false);
  Grid1.setHighLight(true);
  cd_track = view.cd_track;
  ShowPicture(*this, view.picture, view.picture_missing);
}

// Saves the canvas first if there is one, then the memo. An empty text stops the memo part, and so
// does an unmodified one.
void Form1::SaveMemo() {
  if (drawing_mode_) {
    // A new drawing gets its title mark and a fresh .BMP path before the empty-text check below,
    // since that path is its text. An update writes the canvas over the file already in
    // current_drawing.
    if (save_action_ == SaveAction::kRegister) {
      if (notebook::KindOfTitle(Text2.text()) != notebook::MemoKind::kDrawing) Text2.setText("≡" + Text2.text());
      const fs::path picture = notebook::NewAttachmentPath(app_dir, fh::Clock::today(), ".BMP");
      Text1.setText(AttachmentText(picture));
      current_drawing = picture;
    }
    if (!current_drawing.empty()) SaveCanvas(*this, current_drawing);
  }
  if (Text1.text().empty()) return;
  // Without a title, one made from the text is only put into the box; it takes another save to
  // store the memo.
  if (Text2.text().empty()) {
    Text2.setText(notebook::TitleFromText(Text1.text()));
    return;
  }
  if (!Modified()) return;
  BusyCursor busy(*this);
  // The first rewrite of the session takes the session backup (the session does it).
  RunOfferingUtf8(*session_, [&] {
    const int row = ListRow();
    if (save_action_ == SaveAction::kUpdate && row >= 0 && row < static_cast<int>(rows_.size())) {
      std::string title = Text2.text();
      // A schedule memo shows its stamp in the title box.
      if (IsScheduleTitle(title) && title.ends_with(" " + rows_[row].stamp)) {
        // Cuts the stamp and the space before it. With a box text of 20 bytes and a stamp of 10,
        // 20 - 10 - 1 leaves the 9 bytes of the title; otherwise the stamp would be stored as part
        // of it.
        title.resize(title.size() - rows_[row].stamp.size() - 1);
      }
      session_->Update(rows_[row], title, Text1.text(), row == shown_row_ ? shown_memo_ : std::nullopt);
      // The reload clears the boxes and goes to row 0, so the row has to be selected again before
      // its memo is shown.
      LoadMemoList();
      SetListRow(row);
      ShowMemo();
    } else {
      if (IsScheduleTitle(Text2.text())) {
        schedule_result = AskDueDateAndAppend(
            app_dir, Text2.text(), Text1.text(), icon(),
            [&](const std::string& stamp) { session_->Register(Text2.text(), Text1.text(), stamp); });
        // An empty result ends the save here: the typed text stays in the boxes and still counts
        // as modified.
        if (schedule_result.empty()) return;
      } else {
        session_->Register(Text2.text(), Text1.text(), notebook::StampNow());
      }
      LoadMemoList();
      SetListRow(0);
      ShowMemo();
    }
    mnOrg.setEnabled(session_->can_revert());
    ShowUndoState();
    SetModified(false);
  });
}

void Form1::ApplyNewNotebookEncoding() {
  session_->set_new_encoding(settings.utf8_notebooks ? fh::Encoding::kUtf8 : fh::Encoding::kCp932);
}

void Form1::ShowUndoState() {
  const bool available = session_->undo_state() != notebook::UndoState::kNone;
  ShowUndoPicture(*this, available);
}

// ---- Delete, undo, revert, sort ----

void Form1::OnDelete() {
  const int row = ListRow();
  // The title box decides what is deleted: with a title in it the selected memo, with an empty one
  // the whole notebook file.
  const bool shown = !Text2.text().empty();
  RunReportingRefusal([&] {
    if (shown) {
      if (row < 0 || row >= static_cast<int>(rows_.size())) return;
      // A copy taken before the question, so that the check after it compares the box with the
      // memo the user was asked about.
      const notebook::MemoRow memo = rows_[row];
      if (fh::MsgBox("「" + Text2.text() + "」を削除していいですか？", fh::vbOKCancel + fh::vbQuestion) != fh::vbOK) {
        return;
      }
      // Only the memo the user picked, and only when the box still shows it.
      if (Text2.text() != memo.title &&
          !(IsScheduleTitle(memo.title) && Text2.text() == memo.title + " " + memo.stamp)) {
        return;
      }
      const notebook::AttachmentChoice choice =
          notebook::AttachmentToDelete(notebook::KindOfTitle(memo.title), Text1.text(), app_dir, session_->folder());
      std::optional<fs::path> attachment;
      // Answering No here spares only the attached file; the memo is deleted either way.
      if (!choice.question.empty() && fh::MsgBox(choice.question, fh::vbYesNo) == fh::vbYes) attachment = choice.file;
      session_->DeleteMemo(memo, attachment);
      mnOrg.setEnabled(session_->can_revert());
      LoadMemoList();
      if (!choice.kept_notice.empty()) fh::MsgBox(choice.kept_notice, fh::vbOKOnly + fh::vbExclamation);
    } else {
      if (fh::MsgBox("メモファイル「" + CurrentFile() + "」を削除します！", fh::vbOKCancel + fh::vbExclamation) !=
          fh::vbOK) {
        return;
      }
      session_->DeleteNotebook();
      mnOrg.setEnabled(false);
      // The deleted file's tab has to go too, so the tabs are rebuilt before the list is read.
      BuildTabs();
      LoadMemoList();
    }
    ShowUndoState();
  });
}

void Form1::OnUndo() {
  if (session_->undo_state() == notebook::UndoState::kNone) return;
  RunReportingRefusal([&] {
    // Asked before Undo, which can change the state. Only a notebook brought back alters the tabs;
    // other undo steps need just the list.
    const bool deleted = session_->undo_state() == notebook::UndoState::kDeletedNotebook;
    session_->Undo();
    if (deleted) BuildTabs();
    LoadMemoList();
  });
  ShowUndoState();
}

void Form1::OnRevert() {
  RunReportingRefusal([&] { session_->Revert(); });
  mnOrg.setEnabled(session_->can_revert());
  ShowUndoState();
  LoadMemoList();
}

void Form1::OnSort(notebook::SortKey key) {
  if (rows_.empty()) return;
  // Sorts a copy and shows it at once. If the user then declines to change the file, the sorted
  // order lasts only until the next LoadMemoList.
  std::vector<notebook::MemoRow> sorted = rows_;
  {
    BusyCursor busy(*this);
    notebook::SortRows(sorted, key);
    ShowRows(sorted);
  }
  // The inner block has ended by now, so the busy cursor is gone while the question waits for its
  // answer.
  if (fh::MsgBox("ファイルも変更しますか", fh::vbYesNo + fh::vbQuestion) != fh::vbYes) return;
  BusyCursor busy(*this);
  RunReportingRefusal([&] {
    session_->SortFile(sorted);
    mnOrg.setEnabled(session_->can_revert());
    LoadMemoList();
    ShowUndoState();
  });
}

// ---- Help ----

void Form1::OpenHelp() {
  const fs::path help = app_dir / kHelpNotebook;
  std::error_code ec;
  if (!fs::exists(help, ec)) {
    fh::MsgBox("ヘルプファイル（FenkoHLP.FKN）が見つかりません", fh::vbOKOnly + fh::vbExclamation);
    fs::current_path(start_dir, ec);
    return;
  }
  // The notebook to return to is the one shown now, unless that is help itself
  // (help chosen again while it is shown).
  if (!help_active_ || CurrentNotebook() != help) notebook_before_help_ = CurrentNotebook();
  // Set before BuildTabs, which looks at it to keep a tab for the notebook to return to.
  help_active_ = true;
  MakeCurrent(help);
  BuildTabs();
  LoadMemoList();
  SetListRow(0);
  ShowMemo();
  RunMemo(*this);
}

// Clears help_active_ before BuildTabs, so that a notebook without a file is no longer given an
// extra tab on account of help. Does nothing when help is not active.
void Form1::ReturnFromHelp() {
  if (!help_active_) return;
  help_active_ = false;
  MakeCurrent(notebook_before_help_);
  BuildTabs();
  LoadMemoList();
}

}  // namespace notebook::fenko

namespace notebook::fenko {

// ---- Dropping a dragged row ----

void Form1::OnGridDragDrop(double y) {
  const int row = ListRow();
  if (row < 0) return;
  const int h = Grid1.rowHeightTwips();
  // The drop height becomes a list row by adding the first visible row: an offset of 2 with top
  // row 5 gives row 7.
  const notebook::MovePlan plan = notebook::PlanMove(notebook::RowOffset(static_cast<int>(drag_y_), h),
                                                     notebook::RowOffset(static_cast<int>(y), h) + Grid1.topRow(), row,
                                                     static_cast<int>(rows_.size()));
  for (const notebook::MoveQuestion& q : plan.questions) {
    const int type = (q.ok_only ? fh::vbOKOnly : fh::vbOKCancel) + fh::vbExclamation;
    // A notice with only an OK button ends the move whatever the answer; a question lets it go on
    // only after OK.
    if (fh::MsgBox(q.message, type) != fh::vbOK || q.ok_only) return;
  }
  notebook::MoveDestination to;
  switch (plan.kind) {
    case notebook::MovePlan::kNothing:
      return;
    case notebook::MovePlan::kFirst:
      to.kind = notebook::MoveDestination::kFirst;
      break;
    case notebook::MovePlan::kDown:
      to.kind = notebook::MoveDestination::kDown;
      break;
    case notebook::MovePlan::kLast:
      to.kind = notebook::MoveDestination::kLast;
      break;
    case notebook::MovePlan::kAfterRow:
      to.kind = notebook::MoveDestination::kAfter;
      // Only this kind needs a memo to follow; it is copied from rows_ while the plan's row number
      // still fits the list.
      to.after = rows_[plan.row];
      break;
  }
  BusyCursor busy(*this);
  RunReportingRefusal([&] {
    session_->Move(rows_[row], to);
    mnOrg.setEnabled(session_->can_revert());
    LoadMemoList();
    ShowUndoState();
  });
}

void Form1::OnTabDragDrop(double x) {
  const int row = ListRow();
  if (row < 0) return;
  const auto tab = notebook::TabAtDrop(Pelix1.get("FirstTab"), static_cast<int>(x), tabs_.files.size());
  if (!tab) return;
  const std::string& file = tabs_.files[*tab];
  // Drops the last four characters for the message, so "FenkoHLP.FKN" (12 characters) is shown as
  // "FenkoHLP". A name of four or fewer is shown whole.
  const std::string name = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
  const int answer = fh::MsgBox("メモを「" + name + "」にコピーします。\r\n\r\n元のデータを削除しますか？",
                                fh::vbYesNoCancel + fh::vbExclamation);
  // Cancel leaves everything as it was, No copies the memo, and Yes also has the original removed.
  if (answer == fh::vbCancel) return;
  RunOfferingUtf8(*session_, [&] {
    session_->CopyTo(rows_[row], session_->folder() / file, answer == fh::vbYes);
    tabs_.current = *tab;
    tabs_.current_file = file;
    // The tabs are not rebuilt here, so the selection is moved by hand. The strip counts from 1:
    // index 2 becomes 3.
    Pelix1.set("CurrTab", static_cast<int>(*tab) + 1);
    mnOrg.setEnabled(session_->can_revert());
    LoadMemoList();
    SetListRow(0);
    ShowMemo();
    ShowUndoState();
  });
}

}  // namespace notebook::fenko
