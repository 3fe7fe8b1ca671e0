// Building and extending hyper memos in the hyper-note window.
#include <algorithm>
#include <cmath>
#include <system_error>

#include "formshost/datetime.h"
#include "formshost/dosname.h"
#include "formshost/format.h"
#include "formshost/forms/graphics.h"
#include "formshost/program_start.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"
#include "hyper_host.h"
#include "hyper_note.h"
#include "item_dialog.h"

namespace notebook {

namespace fs = std::filesystem;

namespace {

constexpr int kPictureBase = 1215;  // twips of a picture at 100 %
// Where RegisterPicture parks the following free picture; a freshly opened window parks its first
// one higher up.
constexpr int kPictureRegisteredTop = 3120;
constexpr const char* kCrLf = "\r\n";

bool IsDigit1To9(char c) { return c >= '1' && c <= '9'; }

}  // namespace

// Puts the process's current folder back to the one at program start. An empty start path changes
// nothing, and a failure is dropped through the error code instead of being thrown.
void ReturnToStartDirectory() {
  std::error_code ignored;
  const fs::path start = TheHyperHost().StartDirectory();
  if (!start.empty()) fs::current_path(start, ignored);
}

// Builds a name from month, day, hour and second and varies it until no such file exists. With the
// base 03040507 the tries are 03040507.BMP, then 0304050A.BMP up to 0304050Z.BMP, then
// 030405AA.BMP. The minutes are not in the name, so equal bases within one hour are normal and the
// count has to separate them.
fs::path FreeCaptureName(const fs::path& folder) {
  const std::string base = fh::Format(fh::Clock::now(), "mmddhhss");
  for (long i = 0;; ++i) {
    // The count goes inside the eight characters (letters A to Z, then AA...), so
    // every name stays an 8.3 name that FAT media and older notebooks can hold.
    std::string count;
    // Counts in letters without a zero digit: 1 gives A, 26 gives Z, and 27 leaves A with n = 1,
    // which puts another A in front. For i = 0 the loop does not run and the plain base is tried.
    for (long n = i; n > 0; n = (n - 1) / 26) count.insert(count.begin(), static_cast<char>('A' + (n - 1) % 26));
    // Once the letters would fill the whole base, the search ends with an error instead of a
    // longer name.
    if (count.size() >= base.size()) throw fh::RuntimeError(fh::kErrPathFileAccess);
    const std::string name = base.substr(0, base.size() - count.size()) + count + ".BMP";
    const fs::path path = fh::ResolveDosName(folder, name);
    // symlink_status does not follow links, so a link whose target is gone still counts as a taken
    // name.
    if (!fs::exists(fs::symlink_status(path))) return folder / name;
  }
}

// The order matters: view_mode must be off before load, because OnLoad chooses pointers and drag
// modes by it, and load must come before StartNewMemo, which parks the slot given by the counts
// that OnLoad resets.
void StartNewHyperMemo() {
  CloseHyperNote();
  Form2& f = fh::TheForm<Form2>();
  f.view_mode = false;
  f.load();
  f.StartNewMemo();
}

void Form2::SetUpEditing() {
  Command1.Click = [this] { RegisterMemo(); };
  Command2.Click = [this] { unload(); };
  Command5.Click = [this] { NewHotWord(); };
  Command6.Click = [this] { ChooseFont(); };
  Command4.Click = [this] { NewPictureFromFile(); };
  Command3D1.Click = [this] { CaptureFromScreen(); };
  Check1.Click = [this] { SizeCheckChanged(); };
  HScroll1.Change = [this] { ScrollChanged(); };
  Label1.DblClick = [this] { AskAndPrint(); };
  // Placing items: the next free item is dragged from the panel (automatic drag).
  Label2.DragOver = [this](int k, fh::Control& source, double x, double y, int) {
    // Only a control dragged over itself counts, since x and y are then the point at which it was
    // grabbed.
    if (&source == &Label2[k]) DragOverHotWord(k, x, y);
  };
  Image1.DragOver = [this](int k, fh::Control& source, double x, double y, int) {
    if (&source == &Image1[k]) DragOverPicture(k, x, y);
  };
  Label1.DragDrop = [this](fh::Control&, double x, double y) { DropOnPage(x, y); };
  Image1.DragDrop = [this](int k, fh::Control&, double x, double y) { DropOnPicture(k, x, y); };
  // A drop anywhere else places nothing; the next drag starts afresh.
  DragDrop = [this](fh::Control&, double, double) { drag_state = 0; };
  Label2.DragDrop = [this](int, fh::Control&, double, double) { drag_state = 0; };
}

// Takes the page size and font from the main window's memo box and adds 2200 twips at the right
// for the panel. The window is never lower than 4900, so the panel fits: a box 3000 high gives a
// window of 4900 and a page of 2950, one of 6000 gives 6500 and 5950.
void Form2::StartNewMemo() {
  fh::TextBox& text = TheHyperHost().MemoText();
  const int w = text.width();
  setWidth(w + 2200);
  Label1.setWidth(w);
  setHeight(text.height() < 4400 ? 4400 + 500 : text.height() + 500);
  Label1.setHeight(std::max(0, text.height() - 50));
  PlacePanel(w);
  Label1.setFont(text.font());
  for (int k = 0; k < kMaxItems; ++k) Label2[k].setFont(text.font());
  // Must follow PlacePanel, which hides every free hot word; this shows the first one again.
  ParkNextHotWord(w);
  Label1.setCaption(text.text());
  move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
  show();
}

// Turns a memo that is being viewed into one that can be extended; while a new memo is being built
// it does nothing. It also runs when append_mode is already on, because a first call for a picture
// leaves the hot words fixed and a later call for a word must still free them. Slots below the
// counts belong to registered items and stay as they are.
void Form2::EnterAppendMode(bool hot_words) {
  if (!view_mode && !append_mode) return;
  view_mode = false;
  append_mode = true;
  fh::TheForm<Form4>().Command1.setCaption("追　加");
  for (int k = picture_count; k < kMaxItems; ++k) {
    Image1[k].setMousePointer(fh::vbArrow);
    Image1[k].setDragMode(fh::vbAutomatic);
  }
  if (hot_words) {
    for (int k = hot_word_count; k < kMaxItems; ++k) {
      Label2[k].setMousePointer(fh::vbArrow);
      Label2[k].setDragMode(fh::vbAutomatic);
    }
  }
}

void Form2::NewHotWord() {
  EnterAppendMode(true);
  // The selection in the main window's memo box is preferred. If the input box is left empty as
  // well, the free slot keeps its caption.
  std::string caption = TheHyperHost().MemoText().selText();
  if (caption.empty())
    caption = fh::InputBox(std::string("文字が選択されていません。") + kCrLf + "キー入力してください");
  if (!caption.empty() && hot_word_count < kMaxItems) Label2[hot_word_count].setCaption(caption);
}

// Works on the next free hot word only, so the font has to be chosen before the word is
// registered; RegisterHotWord then reads it from the label.
void Form2::ChooseFont() {
  if (hot_word_count >= kMaxItems) return;
  fh::Label& word = Label2[hot_word_count];
  fh::CommonDialog& dialog = TheHyperHost().FileDialog();
  dialog.setFlags(fh::cdlCFBoth | fh::cdlCFEffects);
  dialog.setFont(word.font());
  dialog.setColor(word.foreColor());
  try {
    dialog.setAction(fh::cdlFont);
  } catch (const fh::RuntimeError&) {
    return;  // cancelled with CancelError set by an earlier dialog
  }
  word.setFont(dialog.font());
  word.setForeColor(dialog.color());
}

void Form2::LoadWorkPicture(const std::string& file) {
  work_picture = fh::LoadPicture(fs::path(file));
  Picture1.setPicture(work_picture);
  // Height over width, so 400 by 300 gives 0.75. Zero stands for a picture without width, and
  // ScrollChanged takes it to mean that there is nothing to scale.
  aspect = work_picture.width() > 0 ? static_cast<double>(work_picture.height()) / work_picture.width() : 0;
}

// Sizes the free picture slot by the scroll bar's percentage of kPictureBase and keeps the
// proportions. At 200 with an aspect of 0.75 the width is 2430 and the height 1822.5, rounded to
// 1823.
void Form2::ApplyScrollSize() {
  if (picture_count >= kMaxItems) return;
  fh::Image& image = Image1[picture_count];
  const double width = kPictureBase * HScroll1.value() / 100.0;
  image.setWidth(static_cast<int>(std::lround(width)));
  image.setHeight(static_cast<int>(std::lround(aspect * width)));
}

void Form2::NewPictureFromFile() {
  // The caption doubles as the sign of a full table: it is emptied when the last picture slot is
  // taken.
  if (Label3.caption().empty()) {
    fh::MsgBox("画像はこれ以上登録できません", fh::vbOKOnly);
    return;
  }
  EnterAppendMode(false);
  fh::CommonDialog& dialog = TheHyperHost().FileDialog();
  dialog.setDialogTitle("画像ﾌｧｲﾙ参照");
  dialog.setFilter(
      "すべてのピクチャー|*.bmp;*.wmf;*.ico;*.dib|ビットマップ|*.bmp;*.dib|メタファイル|*.wmf|アイコン|*.ico|All Files "
      "(*.*)|*.*|");
  dialog.setFilterIndex(1);
  dialog.setFlags(fh::cdlOFNHideReadOnly | fh::cdlOFNFileMustExist);
  // The dialog is shared with ChooseFont, and this setting stays on it, which is why a cancelled
  // font choice can arrive there as an exception.
  dialog.setCancelError(true);
  try {
    dialog.setAction(fh::cdlOpen);
  } catch (const fh::RuntimeError&) {
    return;
  }
  // DropPicture later reads the file name from this box to tell whether there is a picture to
  // place.
  fh::TheForm<Form4>().Text1.setText(dialog.fileName());
  try {
    LoadWorkPicture(dialog.fileName());
    fh::Image& image = Image1[picture_count];
    image.setPicture(work_picture);
    if (Check1.value() == fh::vbChecked) {
      ApplyScrollSize();
    } else {
      // A pixel is 15 twips at 96 dots per inch, so an image of 200 by 100 pixels becomes 3000 by
      // 1500. The scroll bar is switched off because the size no longer depends on it.
      image.setWidth(work_picture.width() * 15);
      image.setHeight(work_picture.height() * 15);
      HScroll1.setEnabled(false);
    }
    image.refresh();
  } catch (const fh::RuntimeError&) {
    // A file that is no picture leaves the slot empty.
  }
  ReturnToStartDirectory();
}

void Form2::SizeCheckChanged() {
  if (picture_count >= kMaxItems) return;
  // Unchecked means the picture's own pixel size; checked means the size follows the scroll bar.
  if (Check1.value() != fh::vbChecked) {
    Image1[picture_count].setWidth(work_picture.width() * 15);
    Image1[picture_count].setHeight(work_picture.height() * 15);
    HScroll1.setEnabled(false);
    return;
  }
  HScroll1.setEnabled(true);
  try {
    const std::string file = TheHyperHost().FileDialog().fileName();
    if (!file.empty()) {
      LoadWorkPicture(file);
      Image1[picture_count].setPicture(work_picture);
    }
  } catch (const fh::RuntimeError&) {
  }
  ApplyScrollSize();
}

void Form2::ScrollChanged() {
  if (aspect > 0) {
    ApplyScrollSize();
  } else {
    fh::MsgBox("画像を取り込んでからサイズを変更してください", fh::vbOKOnly + fh::vbExclamation);
  }
}

void Form2::CaptureFromScreen() {
  HyperHost& host = TheHyperHost();
  // With a capture program set, this only starts it; no picture comes back into the slot from
  // here.
  if (!host.CaptureProgram().empty()) {
    fh::StartProgram(host.CaptureProgram(), 1);
    return;
  }
  // The window must be gone from the screen before the capture begins; DoEvents lets the hiding
  // take effect.
  setVisible(false);
  fh::DoEvents();
  const bool started = capture_.Start([this](const std::optional<fh::Picture>& picture) {
    // The window comes back even when the capture yields no picture.
    setVisible(true);
    if (picture) fh::Dispatch([&] { KeepCapturedPicture(*picture); });
  });
  if (!started) {
    setVisible(true);
  }
}

void Form2::KeepCapturedPicture(const fh::Picture& picture) {
  EnterAppendMode(false);
  if (picture_count >= kMaxItems) return;
  // The capture is written to disk first and then loaded like any chosen file, because a
  // registered picture is stored by its file name. With all slots taken, nothing is written.
  const fs::path file = FreeCaptureName(TheHyperHost().AppDirectory());
  fh::SavePicture(picture, file);
  fh::TheForm<Form4>().Text1.setText(file.string());
  LoadWorkPicture(file.string());
  Image1[picture_count].setPicture(work_picture);
  ApplyScrollSize();
  Image1[picture_count].refresh();
}

// Notes the grab point on the first event of a drag. drag_state is 0 with no drag, 1 for a picture
// and 2 for a hot word; later events of the same drag are ignored, so the grab point stays the
// first one. Only the next free slot can be placed.
void Form2::DragOverPicture(int k, double x, double y) {
  if (drag_state != 0 || k != picture_count) return;
  grab_x = x;
  grab_y = y;
  drag_state = 1;
}

void Form2::DragOverHotWord(int k, double x, double y) {
  if (drag_state != 0 || k != hot_word_count) return;
  grab_x = x;
  grab_y = y;
  drag_state = 2;
}

void Form2::DropOnPage(double x, double y) {
  if (drag_state == 1) DropPicture(x, y, true);
  if (drag_state == 2) DropHotWord(x, y);
}

void Form2::DropOnPicture(int k, double x, double y) {
  // The point arrives relative to the picture and is turned into a page position: (100, 50) on a
  // picture at left 2000, top 1000 is (2100, 1050).
  const double px = x + Image1[k].left(), py = y + Image1[k].top();
  if (drag_state == 1) DropPicture(px, py, false);
  if (drag_state == 2) DropHotWord(px, py);
}

void Form2::DropPicture(double x, double y, bool on_page) {
  Form4& dialog = fh::TheForm<Form4>();
  dialog.Text2.setText("");
  if (picture_count < kMaxItems) {
    // Subtracting the grab point keeps the picture under the pointer as it was held: dropped at x
    // = 3000 after being grabbed at 200, its left edge goes to 2800.
    Image1[picture_count].move(static_cast<int>(std::lround(x - grab_x)), static_cast<int>(std::lround(y - grab_y)));
  }
  drag_state = 0;
  dialog.Label1.setCaption(kPictureMode);
  if (on_page) {
    const std::string& file = dialog.Text1.text();
    // The search starts at index 1, so there is always a character before the dot for the digit
    // test below.
    const std::size_t dot = file.find('.', 1);
    if (file.empty() || dot == std::string::npos) {
      fh::MsgBox("登録した画像は移動できません", fh::vbOKOnly + fh::vbExclamation);
      return;
    }
    // A name such as walk1.bmp ticks the box; walk0.bmp or walk.bmp leaves it as it was.
    if (IsDigit1To9(file[dot - 1])) dialog.Check1.setValue(fh::vbChecked);
  }
  edit_slot = -1;
  OpenItemDialog();
}

void Form2::DropHotWord(double x, double y) {
  Form4& dialog = fh::TheForm<Form4>();
  dialog.Text2.setText("");
  // The count equals kMaxItems when the table is full, so the index is held to the last slot.
  fh::Label& word = Label2[std::min(hot_word_count, kMaxItems - 1)];
  word.move(static_cast<int>(std::lround(x - grab_x)), static_cast<int>(std::lround(y - grab_y)));
  drag_state = 0;
  dialog.Text1.setText(word.caption());
  dialog.Label1.setCaption(kHotWordMode);
  // -1 means no particular slot: RegisterHotWord will use the next free one.
  edit_slot = -1;
  OpenItemDialog();
}

// A click on a hot word while building: its dialog, for its own slot.
void Form2::EditHotWord(int k) {
  Form4& dialog = fh::TheForm<Form4>();
  // Makes RegisterHotWord write back to this slot instead of taking a new one, provided the slot
  // is already registered.
  edit_slot = k;
  dialog.Label1.setCaption(kHotWordMode);
  dialog.Text1.setText(Label2[k].caption());
  OpenItemDialog();
}

// The dialog is modal, so its boxes and edit_slot must be set before this call.
void Form2::OpenItemDialog() { fh::TheForm<Form4>().show(fh::vbModal); }

// Stores a hot word as a description line plus its content, taking position, font and colour from
// the label as it now stands. With three words registered, edit_slot 1 rewrites slot 1 and the
// count stays 3, while edit_slot -1 or 3 fills slot 3 and the count becomes 4.
void Form2::RegisterHotWord(const std::string& caption, bool command, std::string content) {
  const bool next_free = edit_slot < 0 || edit_slot >= hot_word_count;
  if (next_free && hot_word_count >= kMaxItems) return;  // every slot is taken
  const int k = next_free ? hot_word_count : edit_slot;
  edit_slot = -1;
  if (command) content = "*" + content;
  const fh::Label& word = Label2[k];
  notebook::HotWordItem item;
  item.top = word.top();
  item.left = word.left();
  item.font_name = word.font().name;
  item.font_size = word.font().size;
  item.bold = word.font().bold;
  item.underline = word.font().underline;
  item.italic = word.font().italic;
  item.strikethru = word.font().strikethru;
  item.color = word.foreColor();
  item.caption = caption;
  hot_word_lines[k] = notebook::HotWordLine(item);
  hot_word_contents[k] = content;
  // A registered hot word stays where it is; a click opens its dialog again.
  Label2[k].setDragMode(fh::vbManual);
  // In append mode the item goes into the memo text at once, because RegisterMemo writes nothing
  // in that mode.
  if (append_mode) {
    fh::TextBox& text = TheHyperHost().MemoText();
    text.setText(text.text() + notebook::AppendedItem({hot_word_lines[k], content}));
  }
  // Only a newly filled slot moves the count. After the last slot there is no label left to park,
  // so the count is just set to its limit.
  if (next_free && k < kMaxItems - 1) {
    hot_word_count = k + 1;
    ParkNextHotWord(page_width_);
  } else if (next_free) {
    hot_word_count = kMaxItems;
  }
}

void Form2::RegisterPicture(const std::string& file, bool animated, bool command, std::string content) {
  if (picture_count >= kMaxItems) return;
  const int k = picture_count;
  if (command) content = "*" + content;
  const fh::Image& image = Image1[k];
  notebook::PictureItem item;
  item.animated = animated;
  item.top = image.top();
  item.left = image.left();
  item.height = image.height();
  item.width = image.width();
  item.file = file;
  // The second argument holds only for an animated picture with the size check box off.
  picture_lines[k] = notebook::PictureLine(item, animated && Check1.value() != fh::vbChecked);
  picture_contents[k] = content;
  Image1[k].setDragMode(fh::vbManual);
  if (append_mode) {
    fh::TextBox& text = TheHyperHost().MemoText();
    text.setText(text.text() + notebook::AppendedItem({picture_lines[k], content}));
    text.refresh();
  }
  // Raised before the parking below, so that picture_count already names the next free slot; the
  // label shows its number counted from 1.
  ++picture_count;
  if (k < kMaxItems - 1) {
    Image1[picture_count].move(page_width_ + 100, kPictureRegisteredTop);
    Label3.setCaption(std::to_string(picture_count + 1));
  } else {
    Label3.setCaption("");
  }
}

// A stored memo only shown (view mode) already holds its description.
void Form2::RegisterMemo() {
  // Only a newly built memo is written here; in append mode each item has already been added to
  // the text. The page size and font go into the header, followed by the registered items in slot
  // order. OpenMemo takes the mark off the title again for its caption.
  if (!append_mode && !view_mode) {
    HyperHost& host = TheHyperHost();
    std::vector<notebook::BuiltItem> words, pictures;
    for (int k = 0; k < hot_word_count; ++k) words.push_back({hot_word_lines[k], hot_word_contents[k]});
    for (int k = 0; k < picture_count; ++k) pictures.push_back({picture_lines[k], picture_contents[k]});
    const std::string header =
        notebook::HeaderLine(Label1.height(), Label1.width(), Label1.font().name, Label1.font().size);
    host.MemoText().setText(notebook::BuildHyperMemoText(host.MemoText().text(), header, words, pictures));
    host.MemoTitle().setText("★" + host.MemoTitle().text());
  }
  unload();
}

}  // namespace notebook
