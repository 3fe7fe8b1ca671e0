/*
 * Asks for a search text in a modal dialog and carries the search through the host window. Ask
 * lends the caller's FindHistory to the form, whose Load handler fills the list from it, and Start
 * stores the answer before closing. MemoFinder keeps the query and the next position between
 * calls, leaves the matching to notebook::Find and notebook::FindNext, and hands the outcome to
 * Apply. FindNext does nothing until Find has obtained a non-empty text.
 */
#include "notebook/find_dialog.h"

#include "formshost/beep.h"

namespace notebook {

namespace {
constexpr fh::Color kWhite = 0x00FFFFFF;
}  // namespace

Form12::Form12() : fh::Form("Form12") {
  setCaption("検索");
  setBackColor(kWhite);
  move(0, 0, 5520, 1620);

  Label1.setCaption("検索：");
  Label1.setBackColor(kWhite);
  Label1.move(120, 300, 735, 315);
  Combo1.setBackColor(kWhite);
  Combo1.move(960, 240, 2895, 390);
  Check1.setCaption("大文字／小文字の区別");
  Check1.setBackColor(kWhite);
  Check1.move(900, 960, 2835, 315);
  Command1.setCaption("検索開始");
  Command1.move(4020, 240, 1275, 435);
  Command2.setCaption("ｷｬﾝｾﾙ");
  Command2.setCancel(true);  // Esc cancels
  Command2.move(4020, 900, 1275, 435);
  fh::Control* const order[] = {&Label1, &Combo1, &Check1, &Command1, &Command2};
  for (int i = 0; fh::Control * c : order) c->setTabIndex(i++);

  Load = [this] {
    move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
    if (history_) {
      for (const std::string& entry : history_->Offered()) Combo1.addItem(entry);
    }
  };
  Combo1.KeyDown = [this](int& key, int) {
    if (key != 13) return;
    // Enter acts as Command1 does; zeroing the key code keeps the box from handling the key as
    // well.
    key = 0;
    Start();
  };
  Command1.Click = [this] { Start(); };
  Command2.Click = [this] { unload(); };
}

std::optional<FindQuery> Form12::Ask(FindHistory& history, const std::string& icon) {
  Form12& dialog = fh::TheForm<Form12>();
  // Set before the dialog is shown, so that the Load handler has a history to read.
  dialog.history_ = &history;
  dialog.setIcon(icon);
  dialog.show(fh::vbModal);
  return dialog.answer_;
}

void Form12::Start() {
  const std::string text = Combo1.text();
  Combo1.addItem(text);
  if (history_) history_->Remember(text);
  answer_ = FindQuery{.text = text, .match_case = Check1.value() == fh::vbChecked};
  unload();
}

void MemoFinder::Find(FindHost& host) {
  const std::optional<FindQuery> asked = Form12::Ask(history_, host.DialogIcon());
  // Cancelling also clears the previous query, so a later FindNext returns at once instead of
  // repeating the old search.
  query_ = asked ? *asked : FindQuery{};
  if (query_.text.empty()) return;
  const std::vector<MemoRecord> memos = host.MemoRecords();
  Apply(notebook::Find(memos, query_, [&](std::size_t row) { return host.ShowRow(row); }), host);
}

void MemoFinder::FindNext(FindHost& host) {
  if (query_.text.empty()) return;
  const std::vector<MemoRecord> memos = host.MemoRecords();
  if (memos.empty()) return;  // no memo shown to go on from
  const FindOutcome outcome = notebook::FindNext(memos, query_, host.CurrentRow(), nextPosition_, host.ShownBoxes(),
                                                 [&](std::size_t row) { return host.ShowRow(row); });
  Apply(outcome, host);
}

void MemoFinder::Apply(const FindOutcome& outcome, FindHost& host) {
  if (outcome.found_in == FoundIn::kTitleBox) host.SelectInTitleBox(outcome.sel_start, outcome.sel_length);
  if (outcome.found_in == FoundIn::kMemoBox) host.SelectInMemoBox(outcome.sel_start, outcome.sel_length);
  // Stored whether or not something was found; the next FindNext passes it back as its starting
  // point.
  nextPosition_ = outcome.next_position;
  host.MarkUnchanged();
  if (!outcome.message.empty()) {
    fh::Beep();
    fh::MsgBox(std::string(outcome.message));
  }
}

}  // namespace notebook
