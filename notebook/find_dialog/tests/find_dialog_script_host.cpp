// A stand-in main window for scripted runs of find and find next: a list of
// memo titles, the title box Text2, the memo text Text1 and the register button,
// over a fixed notebook of four memos; "文字列の検索" and "次を検索" (F3) in a menu.
#include "formshost/forms.h"
#include "notebook/find_dialog.h"

namespace {

// The data covers the case flag: "coffee" stands in the text of the first memo, in two spellings
// in the text of the second and in the title of the third. The last memo has a word broken over
// two lines.
const std::vector<notebook::MemoRecord> kMemos{
    {"買い物", "96/04/01 09:00", {"牛乳とパン", "Coffee beans"}},
    {"会議メモ", "96/04/02 10:00", {"議題：予算", "次回はcoffeeを用意", "COFFEE 2 袋"}},
    {"Coffee の店", "96/04/03 11:00", {"駅前の店"}},
    {"電話", "96/04/04 12:00", {"田中さん ℡ 03-1234-5678 に折り返し連", "絡"}},
};

// Puts CR LF between the lines and none after the last; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
  return out;
}

// Host needs only a reference here; its methods that touch the controls are defined below, once
// Main is complete.
struct Main;

class Host : public notebook::FindHost {
 public:
  explicit Host(Main& m) : main_(m) {}
  std::vector<notebook::MemoRecord> MemoRecords() override { return kMemos; }
  std::size_t CurrentRow() override;
  notebook::ShownMemo ShowRow(std::size_t row) override;
  notebook::ShownMemo ShownBoxes() override;
  void SelectInTitleBox(std::size_t start, std::size_t length) override;
  void SelectInMemoBox(std::size_t start, std::size_t length) override;
  void MarkUnchanged() override;

 private:
  Main& main_;
};

struct Main : fh::Form {
  Main() : fh::Form("Main") {
    setCaption("Host");
    mnEdit.setCaption("編集(&E)");
    mnFind.setCaption("文字列の検索(&F)");
    mnNext.setCaption("次を検索(&N)");
    mnNext.setShortcut("F3");
    Text1.setMultiLine(true);
    Load = [this] {
      for (const auto& m : kMemos) List1.addItem(m.title);
      // Only the row is set; the title and memo boxes get their contents from ShowRow.
      List1.setListIndex(0);
      Command3D3.setBackColor(0);  // as after typing: the memo counts as changed
    };
    mnFind.Click = [this] { finder.Find(host); };
    mnNext.Click = [this] { finder.FindNext(host); };
  }
  fh::ListBox List1{this, "List1"};
  fh::TextBox Text2{this, "Text2"};
  fh::TextBox Text1{this, "Text1"};
  fh::CommandButton Command3D3{this, "Command3D3"};
  fh::Menu mnEdit{this, "mnEdit"};
  fh::Menu mnFind{&mnEdit, "mnFind"};
  fh::Menu mnNext{&mnEdit, "mnNext"};
  Host host{*this};
  notebook::MemoFinder finder;
};

// A list without a selection reports a negative index, which becomes row 0 here.
std::size_t Host::CurrentRow() { return static_cast<std::size_t>(std::max(main_.List1.listIndex(), 0)); }

// The row is used as an index without a check, so it must lie below the size of kMemos. The
// returned strings are read back from the boxes, so the search works on what they really hold.
notebook::ShownMemo Host::ShowRow(std::size_t row) {
  main_.List1.setListIndex(static_cast<int>(row));
  main_.Text2.setText(kMemos[row].title);
  main_.Text1.setText(Joined(kMemos[row].lines));
  return ShownBoxes();
}

notebook::ShownMemo Host::ShownBoxes() { return {main_.Text2.text(), main_.Text1.text()}; }

void Host::SelectInTitleBox(std::size_t start, std::size_t length) {
  // The start goes before the length, because in Visual Basic text boxes setting SelStart
  // collapses the selection.
  main_.Text2.setSelStart(static_cast<int>(start));
  main_.Text2.setSelLength(static_cast<int>(length));
  main_.Text2.setFocus();
}

void Host::SelectInMemoBox(std::size_t start, std::size_t length) {
  main_.Text1.setSelStart(static_cast<int>(start));
  main_.Text1.setSelLength(static_cast<int>(length));
  main_.Text1.setFocus();
}

// A colour other than the 0 set in Load shows that a search has come through here.
void Host::MarkUnchanged() { main_.Command3D3.setBackColor(0x00E0E0E0); }

}  // namespace

int main(int argc, char** argv) {
  return fh::RunApplication(argc, argv, "Fenko", [] { fh::TheForm<Main>().show(); });
}
