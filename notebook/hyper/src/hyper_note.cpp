/*
 * Shows a stored hyper memo as a page with clickable words and pictures, and runs what an item
 * holds when it is clicked. ShowHyperMemo sets view_mode and loads the form, which resets the
 * counts; OpenMemo then parses the text, lays out the page and fills the slots through ReadItems.
 * Slot k joins the picture controls, the timer, the content and the frame state of the same index.
 * Clicks go through RunContent to a message, a command, another memo or a return. With view_mode
 * off, the same window serves for building a memo.
 */
#include "hyper_note.h"

#include <algorithm>

#include "formshost/dosname.h"
#include "formshost/forms/graphics.h"
#include "formshost/program_files.h"
#include "formshost/program_start.h"
#include "formshost/textfile.h"
#include "hyper_host.h"
#include "notebook/hyper_command.h"

namespace notebook {

namespace fs = std::filesystem;

namespace {

constexpr fh::Color kGrey = 0xC0C0C0;
constexpr fh::Color kBlue = 0xFF0000;
constexpr int kHotWordParkTop = 1440, kPictureParkTop = 2760;

// Null until SetHyperHost is called; the form's own methods test it where they can do without a
// main window.
HyperHost* host = nullptr;

// The title without its first character (the "★" mark).
std::string WithoutMark(const std::string& title) {
  if (title.empty()) return title;
  // Steps over UTF-8 continuation bytes, whose top bits are 10, so a whole character goes: the
  // mark takes three bytes and n ends at 3.
  std::size_t n = 1;
  while (n < title.size() && (static_cast<unsigned char>(title[n]) & 0xC0) == 0x80) ++n;
  return title.substr(n);
}

// The file's own name, without its folders ("\\" or "/").
std::string FileNameOf(const std::string& file) {
  const std::size_t slash = file.find_last_of("\\/");
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

}  // namespace

void SetHyperHost(HyperHost* h) { host = h; }
// Dereferences without a test, so a host must have been set before anything reaches this.
HyperHost& TheHyperHost() { return *host; }

std::filesystem::path PictureFilePath(const std::string& file) {
  return fh::ResolveDosName(TheHyperHost().AppDirectory(), file);
}

Form2::Form2() : fh::Form("Form2") {
  setCaption("Hyper Note");
  setIcon(fh::ShippedPicturePath("hyper32.png").string());
  move(2640, 3780, 11820, 4350);
  setMaxButton(false);
  setBackColor(kGrey);

  Label1.move(0, 0, 7995, 4275);
  Label1.setBackColor(kGrey);
  for (int k = 0; k < kMaxItems; ++k) {
    fh::Label& w = Label2.add(k);
    w.setCaption(std::to_string(k + 1));
    w.setForeColor(kBlue);
    w.setBackColor(kGrey);
    w.setFont(fh::Font{.name = "System", .size = 13.5});
    w.setAutoSize(true);
    fh::Image& image = Image1.add(k);
    image.move(8095, kPictureParkTop, 1215, 1215);
    image.setStretch(true);
    fh::PictureBox& own = Picture2.add(k);
    own.move(8095, kPictureParkTop, 495, 495);
    own.setBackColor(kGrey);
    own.setBorderStyle(0);
    own.setVisible(false);
    own.setAutoSize(true);
    // Timers stay off until ReadItems gives them an interval for an animated picture.
    Timer1.add(k).setEnabled(false);
  }
  Picture1.setVisible(false);
  Picture1.setAutoRedraw(true);
  Command1.setCaption("登録");
  Command2.setCaption("中止");
  Command2.setCancel(true);  // Esc closes the window as 中止 does
  Command5.setCaption("文字");
  Command6.setCaption("ﾌｫﾝﾄ");
  Command4.setCaption("画像");
  Command3D1.setCaption("");
  try {
    Command3D1.setPicture(fh::LoadPicture(fh::ShippedPicturePath("camera.png")));
  } catch (const fh::RuntimeError&) {
    // Missing or unreadable: the button stays without a picture.
  }
  Command3D1.setToolTipText("ｽｸﾘｰﾝｷｬﾌﾟﾁｬ");
  Label3.setCaption("1");
  Label3.setForeColor(kBlue);
  Label3.setAlignment(fh::vbCenter);
  Check1.setCaption("ｻｲｽﾞ変更");
  Check1.setValue(fh::vbChecked);
  HScroll1.setMin(1);
  HScroll1.setMax(500);
  HScroll1.setLargeChange(2);
  HScroll1.setValue(100);
  for (fh::Control* b :
       std::initializer_list<fh::Control*>{&Command1, &Command2, &Command5, &Command6, &Command4, &Command3D1})
    // The panel's rows lie 480 twips apart; a button ends where the next free
    // hot word (1440) and the size check box (2460) begin, so neither lies
    // under a button where it is grabbed or clicked.
    b->move(b->left(), b->top(), 855, 420);
  Command6.setWidth(735);
  Command3D1.setWidth(495);
  Command3D1.setHeight(375);
  // These moves only fix the sizes; PlacePanel below supplies the positions.
  Label3.move(0, 0, 375, 255);
  Check1.move(0, 0, 1335, 255);
  HScroll1.move(0, 0, 1815, 255);
  PlacePanel(7995);

  Load = [this] { OnLoad(); };
  Unload = [this](int&) { OnUnload(); };
  Timer1.Timer = [this](int k) { AnimateSlot(k); };
  Image1.Click = [this](int k) { RunContent(picture_contents[k], ""); };
  Picture2.DblClick = [this](int k) { RunContent(picture_contents[k], ""); };
  Label2.Click = [this](int k) {
    if (view_mode) {
      // The handler may replace this window; the caption is read before.
      const std::string title = Label2[k].caption();
      // A hot word's caption becomes the title of its message box; pictures pass an empty title.
      RunContent(hot_word_contents[k], title);
    } else {
      EditHotWord(k);
    }
  };
  // Comes after the check box and scroll bar have their starting values, so setting those cannot
  // run SizeCheckChanged or ScrollChanged, which expect a picture.
  SetUpEditing();
}

// Resets the building state for each load. view_mode must already be set: it decides whether the
// items are fixed and clickable or can be dragged onto the page.
void Form2::OnLoad() {
  hot_word_count = 0;
  picture_count = 0;
  append_mode = false;
  drag_state = 0;
  for (int k = 0; k < kMaxItems; ++k) {
    const int pointer = view_mode ? fh::vbUpArrow : fh::vbArrow;
    const int drag = view_mode ? fh::vbManual : fh::vbAutomatic;
    Label2[k].setMousePointer(pointer);
    Label2[k].setDragMode(drag);
    Image1[k].setMousePointer(pointer);
    Image1[k].setDragMode(drag);
  }
  if (!view_mode) setCaption("Hyper Note");
}

void Form2::OnUnload() {
  StopAnimations();
  if (!host) return;
  fh::Form& main = host->MainWindow();
  // A main window that is already unloaded is left alone rather than shown again.
  if (main.isLoaded()) {
    main.setWindowState(fh::vbNormal);
    main.show();
  }
}

void Form2::StopAnimations() {
  for (int k = 0; k < kMaxItems; ++k) Timer1[k].setEnabled(false);
}

// Places the editing panel to the right of a page of width w and remembers w for parking later
// items. Hot words below hot_word_count keep their places, so the count must be right before the
// call.
void Form2::PlacePanel(int w) {
  page_width_ = w;
  Command1.move(w + 100, 60);
  Command2.move(w + 100, 540);
  Command5.move(w + 100, 1020);
  Command6.move(w + 1000, 1020);
  Command4.move(w + 100, 2040);
  Label3.move(w + 1000, 2100);
  Command3D1.move(w + 1500, 2040);
  Check1.move(w + 100, 2460);
  HScroll1.move(w + 100, 2760);
  // The spare hot words wait at their places unseen: shown there, their
  // numbers would overlap one another and run past the window's edge. Each
  // is shown when it becomes the next free one.
  for (int k = hot_word_count; k < kMaxItems; ++k) {
    if (k < 5) {
      // Five spare words to the first row, the rest to the second: slot 3 goes to w + 1600 at 120,
      // slot 7 to w + 1400 at 540.
      Label2[k].move(w + 1000 + 200 * k, 120);
    } else {
      Label2[k].move(w + 1000 + 200 * (k - 5), 540);
    }
    Label2[k].setVisible(false);
  }
}

// Needs hot_word_count below kMaxItems, as it indexes the label directly.
void Form2::ParkNextHotWord(int w) {
  Label2[hot_word_count].move(w + 100, kHotWordParkTop);
  Label2[hot_word_count].setVisible(true);
}

void ShowHyperMemo(const std::string& title, const std::string& text) {
  // The old window is unloaded first, so its timers stop and the load below starts from fresh
  // counts. FindForm is asked so that no form is created merely to be unloaded.
  if (fh::FindForm("Form2")) fh::TheForm<Form2>().unload();
  Form2& f = fh::TheForm<Form2>();
  f.view_mode = true;
  f.load();
  f.OpenMemo(title, text);
}

void CloseHyperNote() {
  if (fh::FindForm("Form2")) fh::TheForm<Form2>().unload();
}

void StopHyperAnimations() {
  if (fh::FindForm("Form2")) fh::TheForm<Form2>().StopAnimations();
}

void Form2::OpenMemo(const std::string& title, const std::string& text) {
  setCaption(WithoutMark(title));
  const notebook::HyperMemo memo = notebook::ReadHyperMemo(text);
  Label1.setCaption(memo.page_text);
  const notebook::HyperHeader header = memo.header.value_or(notebook::HyperHeader{});
  Label1.setHeight(header.page_height);
  setHeight(header.page_height + 400);
  Label1.setWidth(header.page_width);
  // The window is only 100 wider than the page, and PlacePanel starts the panel at that same
  // offset, so the editing buttons lie beyond the right edge while viewing.
  setWidth(header.page_width + 100);
  fh::Font page = Label1.font();
  // A header without a font name or size leaves that part of the page font unchanged.
  if (!header.font_name.empty()) page.name = header.font_name;
  if (header.font_size) page.size = *header.font_size;
  Label1.setFont(page);
  move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
  // Must come before ReadItems, since it hides the hot words that ReadItems then shows.
  PlacePanel(header.page_width);
  const fh::Font memo_font = host ? host->MemoText().font() : page;
  // The memo box's font is the starting point for every word; ReadItems replaces the parts that an
  // item names itself.
  for (int k = 0; k < kMaxItems; ++k) Label2[k].setFont(memo_font);
  ReadItems(memo, header.page_width);
  SetPointers();
  ParkNextItems(header.page_width, kPictureParkTop);
  if (host) {
    fh::Form& main = host->MainWindow();
    main.setWindowState(fh::vbMinimized);
    main.show();
  }
  show();
  if (host) host->MainWindow().setMousePointer(fh::vbDefault);
}

// Fills the slots in the order of the memo's items and leaves both counts at the next free slot.
void Form2::ReadItems(const notebook::HyperMemo& memo, int) {
  for (const notebook::HotWordItem& item : memo.hot_words) {
    const int k = hot_word_count++;
    fh::Label& w = Label2[k];
    w.move(item.left, item.top);
    w.setVisible(true);
    fh::Font f = w.font();
    if (item.font_name) f.name = *item.font_name;
    if (item.font_size) f.size = *item.font_size;
    f.bold = item.bold;
    f.italic = item.italic;
    f.strikethru = item.strikethru;
    f.underline = item.underline;
    w.setFont(f);
    w.setForeColor(item.color);
    w.setCaption(item.caption);
    hot_word_contents[k] = item.content;
  }
  for (const notebook::PictureItem& item : memo.pictures) {
    const int k = picture_count++;
    fh::Image& image = Image1[k];
    image.move(item.left, item.top, item.width, item.height);
    picture_contents[k] = item.content;
    // A picture that acts on a click is a picture button, named by its file.
    const std::string file = FileNameOf(item.file);
    if (!item.content.empty()) image.setAccessibleName(file);
    Picture2[k].setAccessibleName(file);
    // Set before ShowPicture can run, which uses it to choose between the stretched image and the
    // self-sizing box.
    own_size_[k] = item.OwnSize();
    // A still picture is loaded now; an animated one gets its first frame from the first timer
    // tick.
    if (!item.animated) {
      ShowPicture(k, item.file);
      continue;
    }
    frame_files[k] = item.file;
    frame_counters[k] = 0;
    Timer1[k].setInterval(item.interval_ms);
    Timer1[k].setEnabled(true);
    // The stretched image gives way to the box that takes each frame's own size, at the same
    // place.
    if (own_size_[k]) {
      image.setVisible(false);
      Picture2[k].move(item.left, item.top);
      Picture2[k].setVisible(true);
    }
  }
}

// The up arrow marks items that hold something to run; it relies on the counts and contents set by
// ReadItems.
void Form2::SetPointers() {
  for (int k = 0; k < hot_word_count; ++k) {
    Label2[k].setMousePointer(hot_word_contents[k].empty() ? fh::vbArrow : fh::vbUpArrow);
  }
  for (int k = 0; k < picture_count; ++k) {
    const int pointer = picture_contents[k].empty() ? fh::vbArrow : fh::vbUpArrow;
    Image1[k].setMousePointer(pointer);
    Picture2[k].setMousePointer(pointer);
  }
}

void Form2::ParkNextItems(int w, int picture_top) {
  if (hot_word_count < kMaxItems - 1) ParkNextHotWord(w);
  if (picture_count < kMaxItems) {
    Image1[picture_count].move(w + 100, picture_top);
    // The number of the next picture counted from 1; NewPictureFromFile refuses to go on when this
    // caption is empty.
    Label3.setCaption(std::to_string(picture_count + 1));
  } else {
    Label3.setCaption("");  // every picture slot is taken
  }
}

void Form2::ShowPicture(int k, const std::string& file) {
  if (file.empty()) return;
  const fs::path path = PictureFilePath(file);
  try {
    // Loading comes before any change, so on failure both the old picture and its entry in
    // shown_files remain.
    const fh::Picture picture = fh::LoadPicture(path);
    shown_files[k] = path.string();
    if (own_size_[k]) {
      Picture2[k].setPicture(picture);  // AutoSize: the box takes the picture's size
    } else {
      Image1[k].setPicture(picture);
    }
  } catch (const fh::RuntimeError&) {
    // A missing or unreadable picture leaves the slot as it was.
  }
}

void Form2::AnimateSlot(int k) {
  if (k < 0 || k >= kMaxItems) return;
  // The existence test looks files up the same way ShowPicture does, so both agree on which frames
  // are there. The returned counter is kept for the next tick, even if the frame itself cannot be
  // loaded.
  const notebook::Frame frame = notebook::NextFrame(
      frame_files[k], frame_counters[k], [](const std::string& name) { return fh::FileExists(PictureFilePath(name)); });
  ShowPicture(k, frame.file);
  frame_counters[k] = frame.next_counter;
}

// Works out the action first and then does just one thing. Moving and returning can close or
// refill this window, so nothing of the form is used after them.
void Form2::RunContent(const std::string& content, const std::string& title) {
  const notebook::ItemAction action = notebook::ActionOf(content);
  switch (action.kind) {
    case notebook::ItemAction::kNone:
      return;
    case notebook::ItemAction::kCommand:
      RunCommand(action.text);
      return;
    case notebook::ItemAction::kMove:
      MoveBy(action.steps);
      return;
    case notebook::ItemAction::kReturn:
      Return();
      return;
    case notebook::ItemAction::kMessage:
      if (title.empty()) {
        fh::MsgBox(action.text, fh::vbOKOnly);
      } else {
        fh::MsgBox(action.text, fh::vbOKOnly, title);
      }
      return;
  }
}

// Beyond either end of the list the move stops at the first or last memo; when
// that is the memo shown, nothing happens.
void Form2::MoveBy(long long steps) {
  if (!host) return;
  const long long rows = host->MemoRows();
  const long long row = host->CurrentMemoRow();
  if (rows <= 0) return;
  // The inner clamp keeps the sum from overflowing on huge step counts. With 10 rows and row 7
  // current, 5 steps give 12 and stop at row 9; a very large negative count becomes -10, gives -3
  // and stops at row 0.
  const long long target = std::clamp(row + std::clamp(steps, -rows, rows), 0LL, rows - 1);
  if (target == row) return;
  host->OpenMemoAt(static_cast<int>(target));
}

void Form2::Return() {
  // The notebook is switched back before this window closes; outside the help notebook a return
  // merely closes the window.
  if (host && host->HelpActive()) host->ReturnFromHelp();
  unload();
}

void Form2::RunCommand(const std::string& command) {
  const fs::path app = host ? host->AppDirectory() : fs::path(".");
  const notebook::CommandStart start = notebook::ResolveCommand(command, app, notebook::WindowsDirectory());
  // Declared outside the try block so that the handler can still name the file that failed.
  fs::path named;
  try {
    switch (start.kind) {
      case notebook::CommandStart::kNothing:
        return;
      case notebook::CommandStart::kProgram:
        named = start.request.program;
        fh::StartProgram(start.request);
        return;
      case notebook::CommandStart::kAssociated:
      case notebook::CommandStart::kDocument: {
        named = fh::ResolveDosName(app, start.document.string());
        // Raised here so that a missing document takes the same path to the message below as a
        // failed start.
        if (!fh::FileExists(named)) throw fh::RuntimeError(53);
        if (start.kind == notebook::CommandStart::kDocument) {
          fh::OpenDocument(named);
        } else {
          fh::StartRequest request = start.request;
          // The last argument is replaced by the resolved path, so an associated start must come
          // with at least one argument.
          request.arguments.back() = named.string();
          fh::StartProgram(request);
        }
        return;
      }
    }
  } catch (const fh::RuntimeError& e) {
    // A missing file or folder names the file; other failures give their number.
    if (e.number == 53 || e.number == 76) {
      fh::MsgBox(e.text + "\r\n\r\n" + named.string(), fh::vbOKOnly + fh::vbExclamation);
    } else {
      fh::MsgBox(e.text + "(" + std::to_string(e.number) + ")", fh::vbOKOnly + fh::vbExclamation);
    }
  }
}

}  // namespace notebook
