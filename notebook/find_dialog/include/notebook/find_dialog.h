// The find dialog Form12 "検索" and find / find next (F3) over the memos of the
// current notebook, with the match selected in the main window's title box or
// memo text. The main window is reached through FindHost.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "formshost/forms.h"
#include "notebook/memo_search.h"

namespace notebook {

// What find and find next need of the main window.
class FindHost {
 public:
  virtual ~FindHost() = default;
  // The memos of the current notebook in the order of the memo list.
  virtual std::vector<MemoRecord> MemoRecords() = 0;
  // The memo list's current row.
  virtual std::size_t CurrentRow() = 0;
  // Selects the row and shows its memo (ShowMemo); what the two boxes then show.
  virtual ShownMemo ShowRow(std::size_t row) = 0;
  // What the title box and the memo text show now.
  virtual ShownMemo ShownBoxes() = 0;
  // Selects characters of the title box or the memo text and gives it the focus.
  virtual void SelectInTitleBox(std::size_t start, std::size_t length) = 0;
  virtual void SelectInMemoBox(std::size_t start, std::size_t length) = 0;
  // Finding is no change: the register button back to its unmodified colour.
  virtual void MarkUnchanged() = 0;
  // The picture file of the find dialog's icon ("" for none).
  virtual std::string DialogIcon() { return {}; }
};

class Form12 : public fh::Form {
 public:
  Form12();

  // Shows the dialog modally with the history's offered entries; the confirmed
  // text and case flag (the history then remembers the text), nullopt when
  // cancelled or closed. `icon`: the picture file of the form's icon.
  static std::optional<FindQuery> Ask(FindHistory& history, const std::string& icon = {});

  fh::Label Label1{this, "Label1"};
  fh::ComboBox Combo1{this, "Combo1"};
  fh::CheckBox Check1{this, "Check1"};
  fh::CommandButton Command1{this, "Command1"};
  fh::CommandButton Command2{this, "Command2"};

 private:
  void Start();

  FindHistory* history_ = nullptr;
  std::optional<FindQuery> answer_;
};

// The main window's search: the text, case flag, history and next position
// live from the first search to the end of the program.
class MemoFinder {
 public:
  void Find(FindHost& host);      // mnFind
  void FindNext(FindHost& host);  // mnNext, F3

  const FindQuery& query() const { return query_; }
  int nextPosition() const { return nextPosition_; }
  const FindHistory& history() const { return history_; }

 private:
  void Apply(const FindOutcome& outcome, FindHost& host);

  FindQuery query_;
  FindHistory history_;
  int nextPosition_ = 0;
};

}  // namespace notebook
