// Form1: the design table (constructor) and the window's own events.
#include "main_window.h"

#include <array>

#include "button_pictures.h"
#include "command_hosts.h"
#include "command_support.h"
#include "formshost/appdir.h"
#include "formshost/forms/drag_drop.h"
#include "formshost/qbcolor.h"
#include "formshost/runtime_error.h"
#include "main_window_parts.h"
#include "notebook/messages.h"
#include "notebook_commands.h"
#include "outside_programs.h"
#include "text_positions.h"
#include "time_stamp_mode.h"

namespace notebook::fenko {

namespace {

// The tips of the picture buttons, in the order of PictureButton.
constexpr std::array<const char*, kPictureButtonCount> kTooltips{
    "音メモ",        "何でもメモ", "ハイパーメモ", "オートダイヤル", "メモ貼り付け",
    "ｽｹｼﾞｭｰﾙｶﾚﾝﾀﾞｰ", "ＣＤメモ",   "手書きメモ",   "消去・アンドゥ", "アウトライン表示"};

const fh::Font kMincho12{.name = "ＭＳ 明朝", .size = 12};
const fh::Font kSystemFont{.name = "System", .size = 13.5};

// The window's size at start; Layout moves and sizes the controls by how far
// the window has grown or shrunk from it.
constexpr int kStartWidth = 8745, kStartHeight = 4800;
// Room the tab strip leaves at the window's right and bottom.
constexpr int kTabStripRightRoom = 120, kTabStripBottomRoom = 1170;
// A window narrower or lower than this against its start size keeps the controls where they are.
constexpr int kLeastGrowth = -3000, kLeastHeightGrowth = -2600;
// At the start size: the quit button's Left, the title box's width, the text
// box's width and height, the canvas's height, the top of the pen bar (palette
// and width bar) and of its labels.
constexpr int kQuitButtonLeft = 7850;
constexpr int kTitleBoxWidth = 3000;
constexpr int kTextBoxWidth = 3800;
constexpr int kTextBoxHeight = 3040;
constexpr int kCanvasHeight = 2660;
constexpr int kPenBarTop = 3160;
constexpr int kPenLabelTop = 3180;

// The picture buttons: 375 twips squares 360 apart from the left, with the
// outline button and then the erase button at the end of the row.
constexpr int kPictureButtonsTop = 60, kPictureButtonSize = 375, kPictureButtonStep = 360;
// Erase and outline sit outside the index formula. Erase is index 8, which the formula would put
// at 60 + 360 * 8 = 2940, the place given to the outline button. For the others, index 3 gives 60
// + 1080 = 1140. The step is 15 less than the button size, so neighbours share an edge.
int PictureButtonLeft(PictureButton b) {
  if (b == PictureButton::kErase) return 3360;
  if (b == PictureButton::kOutline) return 2940;
  return 60 + kPictureButtonStep * IndexOf(b);
}

// An empty `shortcut` leaves the menu item without a shortcut key. In the caption "&" marks the
// access key, and a caption of "-" alone makes a separator.
void SetUpMenu(fh::Menu& m, const char* caption, const char* shortcut = "") {
  m.setCaption(caption);
  if (*shortcut != '\0') m.setShortcut(shortcut);
}

}  // namespace

// Events are connected after the design steps, so values set while the controls are designed run
// none of this window's handlers. A starting value that a handler would copy into a field must
// therefore match that field's own initial value.
Form1::Form1() : fh::Form("Form1") {
  DesignControls();
  DesignPictureButtons();
  DesignMenus();
  ConnectEvents();
  ConnectMenus();
}

// Positions and sizes here are design values. OnLoad replaces the window's size with kStartWidth
// and kStartHeight, and Layout then sizes the boxes from its own constants, so a change here alone
// may not show in the running window.
void Form1::DesignControls() {
  setCaption("Fenko");
  setBackColor(kWindowGrey);
  setFont(kSystemFont);
  move(2460, 2670, 9450, 5790);
  setIcon(fh::ShippedPicturePath(kIconPicture).string());

  Pelix1.move(0, 480, 9135, 3615);
  Pelix1.setBackColor(kWindowGrey);
  Pelix1.setFont(kMincho12);
  // Tabs are counted from 1 in this control's properties, while SwitchNotebook counts from 0. The
  // Change handler subtracts the 1.
  Pelix1.restore({{"Style3D", -1},
                  {"FrontTabColor", 0xC0C0C0},
                  {"BackTabColor", 0x808080},
                  {"Position", 0},
                  {"Angle", 0},
                  {"Style", 0},
                  {"Alignment", 7},
                  {"TabWidth", 1100},
                  {"TabHeight", 360},
                  {"Tabs", 1},
                  {"CurrTab", 1},
                  {"FirstTab", 1}});

  Grid1.move(120, 960, 4575, 2655);
  Grid1.setFont(kMincho12);
  Grid1.setCols(2);
  // Room for the 100 memos the list shows at most. The grid can thus have more rows than `rows_`
  // has entries, so a grid row must be checked against `rows_.size()` before it is used as an
  // index.
  Grid1.setRows(100);
  Grid1.setFixedRows(0);
  Grid1.setFixedCols(0);
  Grid1.setScrollBars(2);
  Grid1.setColWidth(0, kTitleColumnWidth);
  Grid1.setColWidth(1, kDateColumnWidth);
  Grid1.setDragIcon(fh::ShippedPicturePath(kDragIconPicture).string());

  Text1.move(4740, 960, 2295, 1815);
  Text1.setMultiLine(true);
  Text1.setScrollBars(2);
  Text1.setFont(kMincho12);

  Text2.move(4800, 60, 3615, 405);
  Text2.setMultiLine(true);
  Text2.setFont(kMincho12);

  Command3D3.move(4140, 60, 615, 375);
  // The setters are used in place of plain captions and colours so that the mode fields and the
  // look of the buttons agree from the start.
  SetSaveAction(SaveAction::kRegister);
  SetModified(false);

  Command3D4.move(8460, 60, 675, 375);
  SetQuitAction(QuitAction::kQuit);
  Command3D4.setFont(kSystemFont);

  Command3D5.move(3720, 60, 315, 375);
  Command3D5.setPicture(button_pictures.get(kUndoButtonPicture));
  // What screen readers call the controls that show no caption of their own.
  Grid1.setAccessibleName("メモ一覧");
  Text1.setAccessibleName("メモ");
  Text2.setAccessibleName("タイトル");
  Command3D5.setAccessibleName("元に戻す");
  Pelix1.setAccessibleName("ノート");

  Image5.move(180, 5220);
  Image5.setVisible(false);
  Image1.move(1440, 4140);
  Image1.setVisible(false);
  Image1.setPicture(button_pictures.get(kUndoAvailablePicture));
  Image2.move(1980, 4140);
  Image2.setVisible(false);
  Image2.setPicture(button_pictures.get(kUndoNonePicture));

  // The canvas belongs to the tab strip and Text1 to the window, so their tops differ for the same
  // spot: 480 within a strip that itself starts at 480 is the 960 of Text1. The strip's left is 0,
  // so the left values are equal and ApplyTimeStampMode can give both the same one.
  Picture2.move(4740, 480, 2715, 2355);
  Picture2.setVisible(false);
  Picture2.setBackColor(0xFFFFFF);
  Picture2.setForeColor(0);

  // The first colour starts pressed, in step with `pen_color_` starting at 0. The buttons stay
  // hidden until SetDrawingMode shows them.
  for (int n = 0; n < 7; ++n) {
    fh::SSRibbon& b = GroupPush3D1.add(n);
    b.move(4860 + 240 * n, 3240, 255, 270);
    b.setPicture(button_pictures.get(PalettePicture(n)));
    b.setValue(n == 0);
    b.setVisible(false);
  }
  HScroll1.move(6900, 3240, 1215, 270);
  HScroll1.setMin(1);
  HScroll1.setMax(11);
  HScroll1.setLargeChange(2);
  // Equal to the starting value of `pen_width_`. The Change handler is not connected yet, so this
  // call does not set the field; change both together.
  HScroll1.setValue(3);
  HScroll1.setVisible(false);
  const std::array<const char*, 2> ends{"細", "太"};
  for (int k = 0; k < 2; ++k) {
    fh::Label& l = Label1.add(k);
    l.move(k == 0 ? 6600 : 8160, 3240, 255, 255);
    l.setCaption(ends[k]);
    l.setVisible(false);
  }

  Label2.move(1440, 120);
  Label2.setBackColor(0xE0FFFF);
  Label2.setBorderStyle(1);
  Label2.setAutoSize(true);
  Label2.setVisible(false);

  // Placed at 18000, far to the right of the window's width, and measured in pixels, unlike the
  // twips used for the layout.
  Picture1.move(18000, 0, 675, 615);
  Picture1.setScaleMode(fh::vbPixels);

  List1.move(2460, 4140);
  List1.setVisible(false);
  DragDrop1.move(60, 4200);
  CMDialog1.move(540, 4140);
  MMControl1.move(3480, 4140, 3540, 435);
  MMControl1.setVisible(false);
}

// Image3 holds the visible faces and Image4 the pressed ones under the same index.
// OnPictureButtonDown relies on that pairing when it copies a pressed face onto its button.
void Form1::DesignPictureButtons() {
  // The pressed faces are kept out of sight below the window.
  constexpr int kPressedFacesTop = 4800;
  for (int i = 0; i < kPictureButtonCount; ++i) {
    const auto button = static_cast<PictureButton>(i);
    fh::Image& face = Image3.add(i);
    face.move(PictureButtonLeft(button), kPictureButtonsTop, kPictureButtonSize, kPictureButtonSize);
    face.setStretch(true);
    face.setPicture(button_pictures.get(ButtonPicture(button, false)));
    face.setAccessibleName(kTooltips[static_cast<std::size_t>(i)]);
    fh::Image& pressed = Image4.add(i);
    pressed.move(PictureButtonLeft(button), kPressedFacesTop);
    pressed.setVisible(false);
    pressed.setPicture(button_pictures.get(ButtonPicture(button, true)));
  }
}

void Form1::DesignMenus() {
  SetUpMenu(mnFile, "ﾌｧｲﾙ(&F)");
  SetUpMenu(mnNew, "新規作成(&N)");
  SetUpMenu(mnCD, "ＣＤメモ作成(&C)");
  SetUpMenu(mnOpen, "開く(&O)...");
  SetUpMenu(mnToroku, "何でもメモ☆(&F)");
  SetUpMenu(mnSave, "名前を付けて保存(&S)");
  SetUpMenu(mnUtf8, "UTF-8に変換(&U)");
  SetUpMenu(mnPrint, "印刷(&P)");
  SetUpMenu(mnB, "-");
  SetUpMenu(mnExit, "Fenkoの終了(&X)");
  SetUpMenu(mnEdit, "編集(&E)");
  SetUpMenu(mnClear, "新規記入(&C)");
  SetUpMenu(mnMemo, "編集(&E)");
  SetUpMenu(mnb2, "-");
  SetUpMenu(EditCut, "切り取り(&T)", "Ctrl+X");
  SetUpMenu(EditCopy, "コピー(&C)", "Ctrl+C");
  SetUpMenu(EditPaste, "貼り付け(&P)", "Ctrl+V");
  SetUpMenu(EditDel, "削除(&D)");
  SetUpMenu(mnCapt, "ｽｸﾘｰﾝｷｬﾌﾟﾁｬ");
  SetUpMenu(mnb6, "-");
  SetUpMenu(mnAdd, "メモ登録(&A)");
  SetUpMenu(mnDel, "メモ削除(&R)");
  SetUpMenu(mnOrg, "最初に戻す(&O)");
  SetUpMenu(mnB7, "-");
  SetUpMenu(mnSound, "♪音メモ(&S)");
  SetUpMenu(mnNandemo, "☆何でもメモ(&N)");
  SetUpMenu(mnHyper, "★ハイパーメモ(&H)");
  SetUpMenu(mnDr, "≡手書きメモ");
  SetUpMenu(mnTel, "℡ダイヤル(&T)");
  SetUpMenu(mnSetTL, "〆ｽｹｼﾞｭｰﾙ登録(&J)");
  SetUpMenu(mnView, "表示(&V)");
  SetUpMenu(mnTitle, "ﾀｲﾄﾙの表示方法");
  SetUpMenu(mnNon, "ﾀｲﾄﾙのみ表示");
  SetUpMenu(mnNon0, "ﾀｲﾄﾙ欄を広く");
  SetUpMenu(mnNon1, "ﾀｲﾄﾙ欄は標準");
  SetUpMenu(mnNon2, "ﾀｲﾄﾙ欄を狭く");
  SetUpMenu(mnD, "日付も表示");
  SetUpMenu(mnDT, "日付+時刻も表示");
  SetUpMenu(mnb3, "-");
  SetUpMenu(mnSort, "ABCｿｰﾄ(&S)");
  SetUpMenu(mnDSort, "日付ｿｰﾄ(&D)");
  SetUpMenu(mnOld, "昇順");
  SetUpMenu(mnN, "降順");
  SetUpMenu(mnB4, "-");
  SetUpMenu(mnTalo, "ｽｹｼﾞｭｰﾙ表示(&J)");
  SetUpMenu(mnBA, "-");
  SetUpMenu(mnReview, "再表示(&R)");
  SetUpMenu(mnBC, "-");
  SetUpMenu(mnColors, "ﾃﾞｽｸﾄｯﾌﾟの色(&C)");
  SetUpMenu(mnSearch, "検索(&S)");
  SetUpMenu(mnFind, "文字列の検索(&F)");
  SetUpMenu(mnNext, "次を検索(&N)", "F3");
  SetUpMenu(mnOption, "ｵﾌﾟｼｮﾝ(&O)");
  SetUpMenu(mnSet, "環境設定(&S)");
  SetUpMenu(mnIndent, "自動ｲﾝﾃﾞﾝﾄ(&I)");
  mnIndent.setChecked(true);
  SetUpMenu(mnFont, "ﾌｫﾝﾄ変更(&F)");
  SetUpMenu(mnTFont, "ﾀｲﾄﾙ文字");
  SetUpMenu(mnMFont, "ﾒﾓ文字");
  SetUpMenu(mnH, "ﾍﾙﾌﾟ(&H)");
  SetUpMenu(mnHELP, "ﾍﾙﾌﾟ(&H)");
  SetUpMenu(mnAbout, "ﾊﾞｰｼﾞｮﾝ情報(&A)");
}

// The handlers capture `this`, and the controls that hold them are members of the form, so they do
// not outlive it. Most just pass on to a method; the short ones do their work here.
void Form1::ConnectEvents() {
  Load = [this] { OnLoad(); };
  QueryUnload = [this](int& cancel, int) { OnQueryUnload(cancel); };
  Unload = [this](int&) { OnUnload(); };
  Resize = [this] { Layout(); };
  // Resetting `tooltip_button_` matters as much as hiding the label: OnPictureButtonMove returns
  // early for the button it remembers, so without the reset the same button would not show its tip
  // a second time.
  MouseMove = [this](int, int, double, double) {
    Label2.setVisible(false);
    tooltip_button_ = -1;
  };

  // CurrTab counts from 1 and SwitchNotebook from 0: the first tab, CurrTab 1, becomes notebook 0.
  Pelix1.Change = [this] { SwitchNotebook(Pelix1.get("CurrTab") - 1); };
  Pelix1.Click = [this] { Label2.setVisible(false); };
  Pelix1.DblClick = [this] { WithNotebookFiles(*this, RenameNotebook); };
  Pelix1.DragDrop = [this](fh::Control& source, double x, double) {
    if (&source == &Grid1) OnTabDragDrop(x);
  };

  Grid1.MouseDown = [this](int, int, double, double) { OnGridMouseDown(); };
  Grid1.DblClick = [this] { RunMemo(*this); };
  Grid1.MouseMove = [this](int button, int, double x, double y) { OnGridMouseMove(button, x, y); };
  // A release ends the gesture. Clearing `list_drag_` makes the next one take a fresh start point,
  // and a drag from the list still under way is cancelled.
  Grid1.MouseUp = [this](int, int, double, double) {
    list_drag_ = false;
    if (fh::DragSource() == &Grid1) Grid1.drag(fh::vbDragCancel);
  };
  Grid1.DragDrop = [this](fh::Control& source, double, double y) {
    if (&source == &Grid1) OnGridDragDrop(y);
  };
  // Dropping a list row on the erase button does what a click on it does. Drops on the other
  // picture buttons, or from another control, are ignored.
  Image3.DragDrop = [this](int i, fh::Control& source, double, double) {
    if (i == IndexOf(PictureButton::kErase) && &source == &Grid1) OnDelete();
  };
  // Index 0 marks the first file of a new drop, so the paths of the previous drop are cleared
  // there and the later files are added behind it.
  DragDrop1.FileDropped = [this](int index, const std::string& path) {
    if (index == 0) List1.clear();
    List1.addItem(path);
  };
  // Of several dropped files the first becomes the memo: its path and a line break go in the text
  // box and "☆" in the title box. The memo is not saved yet.
  DragDrop1.DropEnded = [this](int) {
    if (List1.listCount() == 0) return;
    Text1.setText(List1.list(0) + "\r\n");
    Text2.setText("☆");
  };

  Text1.Change = [this] { OnTextChange(true); };
  Text2.Change = [this] { OnTextChange(false); };
  Text1.KeyDown = [this](int& key, int) { OnText1KeyDown(key); };
  Text1.GotFocus = [this] { OnText1GotFocus(); };
  Text2.KeyPress = [this](int& key) { OnText2KeyPress(key); };

  Command3D3.Click = [this] { SaveMemo(); };
  Command3D4.Click = [this] { OnQuitOrClear(); };
  Command3D5.Click = [this] { OnUndo(); };

  Image3.Click = [this](int i) { OnPictureButton(static_cast<PictureButton>(i)); };
  Image3.MouseDown = [this](int i, int button, int, double, double) { OnPictureButtonDown(i, button); };
  Image3.MouseUp = [this](int i, int button, int, double, double) {
    OnPictureButtonUp(i);
    // Only two buttons have a meaning for the right button: the outline goes back
    // and the calendar opens on today. On the others it does nothing.
    const auto b = static_cast<PictureButton>(i);
    if (button == fh::vbRightButton && (b == PictureButton::kSchedule || b == PictureButton::kOutline))
      OnPictureButton(b);
  };
  Image3.MouseMove = [this](int i, int, int, double, double) { OnPictureButtonMove(i); };
  // The tip belongs to the button under the pointer: it goes as the pointer leaves.
  Image3.MouseLeave = [this](int) {
    Label2.setVisible(false);
    tooltip_button_ = -1;
  };

  // Button 0 is black; the others take the upper QBasic colours, so n = 1 gives QBColor(9) and n =
  // 6 gives QBColor(14).
  GroupPush3D1.Click = [this](int n) { pen_color_ = n == 0 ? 0 : fh::QBColor(n + 8); };
  HScroll1.Change = [this] { pen_width_ = HScroll1.value(); };
  Picture2.MouseDown = [this](int button, int, double x, double y) { OnCanvasDown(button, x, y); };
  Picture2.MouseMove = [this](int button, int, double x, double y) { OnCanvasMove(button, x, y); };
}

// Menu items that double a button go through the same method as the button, such as SaveMemo,
// OnDelete or OnPictureButton, so a change there reaches both.
void Form1::ConnectMenus() {
  mnNew.Click = [this] { WithNotebookFiles(*this, NewNotebook); };
  mnCD.Click = [this] { WithNotebookFiles(*this, CdNotebook); };
  mnOpen.Click = [this] { WithNotebookFiles(*this, OpenNotebook); };
  mnToroku.Click = [this] { WithMemoKinds(*this, AnythingMemo); };
  mnSave.Click = [this] { WithNotebookFiles(*this, SaveNotebookAs); };
  mnUtf8.Click = [this] { WithNotebookFiles(*this, ConvertNotebookToUtf8); };
  mnPrint.Click = [this] { OnPrint(); };
  // Goes through QueryUnload like closing the window, so the question about an unsaved memo is
  // asked here too.
  mnExit.Click = [this] { unload(); };
  // Runs as the menu opens, which is when its items are enabled or disabled for the current
  // selection and clipboard.
  mnEdit.Click = [this] { OnEditMenu(); };
  // Empties the two boxes without a question. Unlike ClearBoxes it does not itself touch the
  // canvas, the list highlight or `cd_track`.
  mnClear.Click = [this] {
    Text1.setText("");
    Text2.setText("");
  };
  mnMemo.Click = [this] { StartEditor(settings.editor, CurrentNotebook()); };
  EditCut.Click = [this] { EditCommand(*this, EditAction::kCut); };
  EditCopy.Click = [this] { EditCommand(*this, EditAction::kCopy); };
  EditPaste.Click = [this] { EditCommand(*this, EditAction::kPaste); };
  EditDel.Click = [this] { EditCommand(*this, EditAction::kDelete); };
  mnCapt.Click = [this] { ScreenCapture(*this); };
  mnAdd.Click = [this] { SaveMemo(); };
  mnDel.Click = [this] { OnDelete(); };
  mnOrg.Click = [this] { OnRevert(); };
  mnSound.Click = [this] { OnPictureButton(PictureButton::kSound); };
  mnNandemo.Click = [this] { OnPictureButton(PictureButton::kAnything); };
  mnHyper.Click = [this] { OnPictureButton(PictureButton::kHyper); };
  mnDr.Click = [this] { OnPictureButton(PictureButton::kDrawing); };
  mnTel.Click = [this] { OnPictureButton(PictureButton::kDial); };
  mnSetTL.Click = [this] { WithMemoKinds(*this, RegisterScheduleMemo); };
  mnNon0.Click = [this] { OnTimeStampMenu(TimeStampMode::kNo); };
  mnNon1.Click = [this] { OnTimeStampMenu(TimeStampMode::kN1); };
  mnNon2.Click = [this] { OnTimeStampMenu(TimeStampMode::kN2); };
  mnD.Click = [this] { OnTimeStampMenu(TimeStampMode::kMid); };
  mnDT.Click = [this] { OnTimeStampMenu(TimeStampMode::kYes); };
  mnSort.Click = [this] { OnSort(notebook::SortKey::kTitle); };
  mnOld.Click = [this] { OnSort(notebook::SortKey::kStampAscending); };
  mnN.Click = [this] { OnSort(notebook::SortKey::kStampDescending); };
  mnTalo.Click = [this] { OpenCalendar(app_dir, program_dir); };
  mnReview.Click = [this] { LoadMemoList(); };
  // The setting, the check mark and the colours in use have to change together; the setting is
  // what WriteSettingsAtExit later stores.
  mnColors.Click = [this] {
    settings.desktop_colours = !settings.desktop_colours;
    mnColors.setChecked(settings.desktop_colours);
    fh::UseDesktopColours(settings.desktop_colours);
  };
  mnFind.Click = [this] { FindText(*this); };
  mnNext.Click = [this] { FindNextText(*this); };
  mnSet.Click = [this] { ShowOptions(*this); };
  mnIndent.Click = [this] {
    settings.auto_indent = !settings.auto_indent;
    mnIndent.setChecked(settings.auto_indent);
  };
  mnTFont.Click = [this] { ChooseFont(*this, FontTarget::kTitles); };
  mnMFont.Click = [this] { ChooseFont(*this, FontTarget::kMemo); };
  mnHELP.Click = [this] { OpenHelp(); };
  mnAbout.Click = [this] { ShowAbout(*this); };
}

// ---- Start and end ----

void Form1::OnLoad() {
  // Each step runs on its own: a failing one is reported with its text and
  // number (a refused name with its message) and the next goes on.
  const auto step = [](const std::function<void()>& f) {
    // The first matching handler wins, so the specific types stand before std::exception. A
    // runtime error shows its number right behind its text, for instance "(53)" for number 53.
    try {
      f();
    } catch (const notebook::Refusal& r) {
      ReportRefusal(r);
    } catch (const fh::RuntimeError& e) {
      fh::MsgBox(e.text + "(" + std::to_string(e.number) + ")");
    } catch (const std::exception& e) {
      fh::MsgBox(e.what());
    }
  };
  // Plain default settings are put in place first, so the later steps have values to work with
  // even if reading the settings file fails.
  step([&] {
    list_drag_ = false;
    drawing_mode_ = false;
    pen_width_ = 3;
    tooltip_button_ = -1;
    settings = Settings{};
  });
  // The steps below depend on these paths: the settings step reads `settings_path`, and the
  // notebook step looks in `app_dir`. Installing the data files comes last, so if it fails the
  // paths are already set.
  step([&] {
    program_dir = ProgramDirectory();
    app_dir = fh::ApplicationDirectory();
    settings_path = SettingsFilePath(app_dir);
    start_dir = fs::current_path();
    InstallDataFiles(fh::ShippedDataDirectory(), app_dir);
  });
  step([&] { mnOrg.setEnabled(false); });
  // The position is worked out from the size the window has before setWidth and setHeight. The
  // result also serves as the default position in the next step.
  step([&] {
    const int w = fh::Screen.width(), h = fh::Screen.height();
    move((w - width()) / 2, (h - height()) / 2);
    setWidth(kStartWidth);
    setHeight(kStartHeight);
    title_width_ = kTitleColumnWidth;
    date_width_ = kDateColumnWidth;
  });
  // The centred position goes into the defaults before the file is read, and the values are fitted
  // to the present screen before they are applied. Applied first, a position stored on a larger
  // screen could put the window out of reach.
  step([&] {
    Settings defaults = DefaultSettings(fh::Screen.width(), fh::Screen.height());
    defaults.left = left();
    defaults.top = top();
    settings = ReadSettings(settings_path, defaults);
    FitToScreen(settings, fh::Screen.width(), fh::Screen.height());
    ApplySettings(*this);
  });
  // Comes after the settings, because both the window's size and the time-stamp mode enter into
  // the sizes.
  step([&] { Layout(); });
  step([&] {
    std::string chosen = fh::App.command();
    if (chosen.empty()) chosen = notebook::kDefaultNotebook;
    // A name without extension ("fenko memo") gets ".FKN", as the file dialogs
    // add it; otherwise its tab would show the name cut by four characters.
    const std::size_t file_start = chosen.find_last_of("/\\") + 1;
    // Without a separator, find_last_of returns npos and adding 1 wraps to 0, so the whole name is
    // searched. Just a dot in the last part counts: "a.b/memo" becomes "a.b/memo.FKN", while
    // "memo.txt" stays as it is.
    if (chosen.find('.', file_start) == std::string::npos) chosen += ".FKN";
    const notebook::NotebookName name = notebook::ChosenNotebook(app_dir, chosen);
    // In a folder that is not there, the notebook of that name in the
    // application directory opens instead, after the message.
    session_ = std::make_unique<notebook::NotebookSession>(app_dir / name.file);
    // When this throws, the line below is skipped and the session made above stays. Moving the
    // check before the first make_unique would lose that fallback.
    notebook::RequireFolder(name, chosen);
    session_ = std::make_unique<notebook::NotebookSession>(name.folder / name.file);
  });
  // The notebook step can fail before it has made any session. CurrentNotebook and Session
  // dereference the pointer without a check, so one must exist before the tabs and the list are
  // built.
  if (!session_) session_ = std::make_unique<notebook::NotebookSession>(app_dir / notebook::kDefaultNotebook);
  ApplyNewNotebookEncoding();
  step([&] { BuildTabs(); });
  step([&] { LoadMemoList(); });
  sound_output_.reset();  // asked again when first needed
  step([&] {
    if (settings.schedule_check) CheckSchedule(*this);
  });
}

// The first call asks the system and keeps the answer; later calls return it until OnLoad resets
// it. The field is mutable because this method is const.
bool Form1::SoundOutput() const {
  if (!sound_output_) sound_output_ = WaveOutputPresent();
  return *sound_output_;
}

// An unmodified memo closes without a question. Yes saves and lets the close go on, No drops the
// changes, and Cancel sets `cancel`, which keeps the window open.
void Form1::OnQueryUnload(int& cancel) {
  if (!Modified()) return;
  const int answer = fh::MsgBox("終了する前にメモを" + SaveWord() + "しますか？", fh::vbYesNoCancel + fh::vbQuestion);
  if (answer == fh::vbYes) SaveMemo();
  if (answer == fh::vbCancel) cancel = 1;
}

// The reminders go first because a click on one opens the calendar through a reference to this
// window, which must not happen while it is closing.
void Form1::OnUnload() {
  reminders.reset();
  fh::Dispatch([&] { CloseCalendar(*this); });
  // A minimised or maximised window has a size that should not become the next start size. The
  // whole step is skipped then, so it stores no other setting either.
  if (windowState() == fh::vbNormal) fh::Dispatch([&] { WriteSettingsAtExit(); });
  // The session is made in OnLoad, so it can still be null here.
  fh::Dispatch([&] {
    if (session_) session_->Close();
  });
  // This form is already unloading, so it leaves itself out while it closes the others.
  for (fh::Form* f : fh::Forms()) {
    if (f != this) f->unload();
  }
}

// Works on a copy: the position, size and fonts are read from the live window and list, and the
// rest comes from `settings` as the menus and dialogs left it.
void Form1::WriteSettingsAtExit() {
  Settings out = settings;
  out.left = left();
  out.top = top();
  out.width = width();
  out.height = height();
  out.title_font = TextFontOf(Grid1.font(), Grid1.foreColor());
  out.memo_font = TextFontOf(Text1.font(), Text1.foreColor());
  WriteSettings(settings_path, out);
}

// ---- Layout ----

void Form1::ApplyTimeStampMode(TimeStampMode mode, bool from_menu) {
  settings.time_stamp = mode;
  const TimeStampColumns c = ColumnsFor(mode, title_width_, date_width_, from_menu);
  SetColumnWidths(*this, c.title_width, c.stamp_width);
  Grid1.setWidth(c.list_width);
  Text1.setLeft(c.text_left);
  Picture2.setLeft(c.text_left);
}

void Form1::OnTimeStampMenu(TimeStampMode mode) {
  ApplyTimeStampMode(mode, true);
  Layout();
}

// Sizes are computed from the start values and never from the current ones, so repeated resizing
// adds up no error. A window of 9745 by 5300 gives dw = 1000 and dh = 500: the title box becomes
// 4000 wide, the text box 3540 high, the canvas 3160 high, and the pen bar's top 3660.
void Form1::Layout() {
  if (windowState() != fh::vbNormal) return;
  Pelix1.setWidth(std::max(0, width() - kTabStripRightRoom));
  Pelix1.setHeight(std::max(0, height() - kTabStripBottomRoom));
  const int dw = width() - kStartWidth;
  const int dh = height() - kStartHeight;
  // These limits keep the sizes below positive. At the smallest dw that passes, -2999, the title
  // box is still 1 wide; at the smallest dh, -2599, the canvas is still 61 high. A smaller start
  // width or height needs its limit checked again.
  if (dw <= kLeastGrowth || dh <= kLeastHeightGrowth) return;
  Command3D4.setLeft(kQuitButtonLeft + dw);
  Text2.setWidth(kTitleBoxWidth + dw);
  const int text_width = kTextBoxWidth + dw + ExtraTextWidth(settings.time_stamp, date_width_);
  Text1.setWidth(text_width);
  Picture2.setWidth(text_width);
  Text1.setHeight(kTextBoxHeight + dh);
  // Lower than the text box to leave room for the pen bar. At the start size the canvas ends at
  // 480 + 2660 = 3140, just above the bar's 3160, and both move by `dh`, so the gap stays.
  Picture2.setHeight(kCanvasHeight + dh);
  Grid1.setHeight(kTextBoxHeight + dh);
  for (int n : GroupPush3D1.indexes()) GroupPush3D1[n].setTop(kPenBarTop + dh);
  HScroll1.setTop(kPenBarTop + dh);
  for (int k : Label1.indexes()) Label1[k].setTop(kPenLabelTop + dh);
}

// ---- The boxes ----

// The register button's colour is the modified flag as the old program kept it
// (and as scripts print it): 0 while modified, &H00E0E0E0 otherwise.
void Form1::SetModified(bool modified) {
  modified_ = modified;
  Command3D3.setBackColor(modified ? kModifiedColor : kSavedColor);
}

// The field is set before the caption because SaveWord reads it.
void Form1::SetSaveAction(SaveAction action) {
  save_action_ = action;
  Command3D3.setCaption(SaveWord());
}

std::string Form1::SaveWord() const { return save_action_ == SaveAction::kUpdate ? "更新" : "登録"; }

void Form1::SetQuitAction(QuitAction action) {
  quit_action_ = action;
  Command3D4.setCaption(action == QuitAction::kQuit ? "終了" : "ｸﾘｱ");
}

void Form1::OnTextChange(bool memo_text) {
  // If the title box still holds the title of the current row, saving updates that memo; with
  // another title it registers a new one. A CD track counts as an update whatever its title. The
  // row may be -1 or lie below the last memo, hence both bounds.
  const int row = ListRow();
  const bool same_title = row >= 0 && row < static_cast<int>(rows_.size()) && rows_[row].title == Text2.text();
  SetSaveAction(same_title || cd_track ? SaveAction::kUpdate : SaveAction::kRegister);
  // Remembers the row the edit belongs to. A click in the list moves the row before
  // OnGridMouseDown can ask about saving, and this is how it finds its way back. No row (-1) is
  // kept as 0.
  last_edited_row_ = std::max(row, 0);
  // Nothing to save while either box is empty (a title alone is no memo yet).
  SetModified(!Text1.text().empty() && !Text2.text().empty());
  // Something typed can be cleared; with both boxes empty the button ends the program.
  SetQuitAction(Text1.text().empty() && Text2.text().empty() ? QuitAction::kQuit : QuitAction::kClear);
  if (memo_text && settings.auto_indent) AutoIndent();
}

// KeyDown comes before the text changes, so this is the position where the line break is about to
// go in. AutoIndent uses it once the change arrives.
void Form1::OnText1KeyDown(int key) {
  if (key == 13) enter_position_ = Text1.selStart();
}

void Form1::AutoIndent() {
  if (indenting_ || enter_position_ == 0) return;
  const int p = enter_position_;
  // Used up at once, so a later change that is not an Enter does not indent again.
  enter_position_ = 0;
  const std::string& text = Text1.text();
  if (CharAt(text, p + 1) != "\n") return;
  const int spaces = LeadingIdeographicSpaces(text, p);
  if (spaces == 0) return;
  std::string indent;
  for (int i = 0; i < spaces; ++i) indent += "　";
  // The insertion changes Text1 and so leads back here through OnTextChange; the flag stops that
  // inner call.
  indenting_ = true;
  Text1.setSelStart(p + 2);
  Text1.setSelText(indent);
  indenting_ = false;
}

// The title box is multi-line, so pasted text can bring in line breaks. On moving to the memo the
// title is cut at the first one: "買物\r\n牛乳" becomes "買物".
void Form1::OnText1GotFocus() {
  const std::string& title = Text2.text();
  if (const auto cr = title.find('\r'); cr != std::string::npos) Text2.setText(title.substr(0, cr));
}

// Setting the key to 0 swallows Enter, which would otherwise put a line break in the multi-line
// title box. The focus moves to the memo instead.
void Form1::OnText2KeyPress(int& key) {
  if (key != 13) return;
  key = 0;
  Text1.setFocus();
}

// True tells the caller to go on, which after No means the unsaved text may be overwritten. With
// the prefix "クリアする前にメモを" a new memo gives the question "クリアする前にメモを登録しますか？".
bool Form1::AskToSave(const std::string& prefix) {
  if (!Modified()) return true;
  const int answer = fh::MsgBox(prefix + SaveWord() + "しますか？", fh::vbYesNoCancel + fh::vbQuestion);
  if (answer == fh::vbCancel) return false;
  if (answer == fh::vbYes) SaveMemo();
  return true;
}

// The boxes are emptied first, since their Change handlers set the modified flag and the quit
// button themselves; the calls after that fix the final state. `cd_track` has to go too, or the
// next text typed would count as an update of the track.
void Form1::ClearBoxes() {
  Text1.setText("");
  Text2.setText("");
  SetQuitAction(QuitAction::kQuit);
  SetModified(false);
  Grid1.setHighLight(false);
  cd_track = false;
  fh::Dispatch([&] { Text2.setFocus(); });
  ClearCanvas(*this);
}

// Acts on the mode field and not on the caption. Quitting leaves the question about saving to
// OnQueryUnload; clearing asks here, and Cancel leaves the boxes as they are.
void Form1::OnQuitOrClear() {
  if (quit_action_ == QuitAction::kQuit) {
    unload();
    return;
  }
  if (!AskToSave("クリアする前にメモを")) return;
  ClearBoxes();
}

// ---- The list ----

// A press of any button shows the memo of the row (the grid moved its row for the left one).
void Form1::OnGridMouseDown() {
  list_drag_ = false;
  CloseHyperNote(*this);
  // The grid may already stand on the clicked row while the boxes still hold the memo of
  // `last_edited_row_`. That is why the clicked row is noted before the question is asked.
  if (Modified()) {
    const int clicked = ListRow();
    const int answer =
        fh::MsgBox("メモを表示する前にメモを" + SaveWord() + "しますか？", fh::vbYesNoCancel + fh::vbQuestion);
    // Puts the list back on the row being edited and leaves the boxes alone.
    if (answer == fh::vbCancel) {
      SetListRow(last_edited_row_);
      return;
    }
    // SaveMemo works on the current row, so the edited row is restored for the save and the
    // clicked one chosen afterwards. With row 4 edited and row 6 clicked, an update ends on row 6;
    // a registration that lengthens the list ends on row 7.
    if (answer == fh::vbYes) {
      const std::size_t rows_before = rows_.size();
      SetListRow(last_edited_row_);
      SaveMemo();
      // A registration put a new memo first: the clicked memo is one row further down.
      const int shift = rows_.size() > rows_before ? 1 : 0;
      // The clicked row may be an empty one below the memos, so it is held to the last memo. With
      // no memos at all this gives -1, no row.
      SetListRow(std::min(clicked + shift, static_cast<int>(rows_.size()) - 1));
    }
  }
  // Held in a named local so that it lasts to the end of the method and covers ShowMemo.
  BusyCursor busy(Pelix1);
  ShowMemo();
}

void Form1::OnGridMouseMove(int button, double x, double y) {
  Label2.setVisible(false);
  if (button != fh::vbLeftButton) return;
  // The first move with the left button down just records where the gesture starts. Later moves
  // are measured from that point, and the drag begins when DragStarts accepts the distance.
  if (!list_drag_) {
    list_drag_ = true;
    drag_x_ = x;
    drag_y_ = y;
    return;
  }
  if (DragStarts(drag_x_, drag_y_, x, y)) StartListDrag(*this);
}

// ---- Picture buttons ----

void Form1::OnPictureButtonDown(int index, int button) {
  // OnPictureButton is not told which mouse button was used; this shared flag is where a command
  // can find out.
  right_button_on_toolbar = button == fh::vbRightButton;
  // Keeps the face the button has at this moment, not its design picture, so the release brings
  // back whatever was showing. One slot is enough because OnPictureButtonUp follows each press.
  picture_kept_ = Image3[index].picture();
  Image5.setPicture(picture_kept_);
  Image3[index].setPicture(Image4[index].picture());
}

void Form1::OnPictureButtonUp(int index) { Image3[index].setPicture(picture_kept_); }

// Moves within one button change nothing after the first. The tip lines up with the button's left
// edge, and `at` throws for an index outside the table where [] would read past it.
void Form1::OnPictureButtonMove(int index) {
  if (index == tooltip_button_) return;
  Label2.setLeft(Image3[index].left());
  Label2.setCaption(kTooltips.at(static_cast<std::size_t>(index)));
  Label2.setVisible(true);
  tooltip_button_ = index;
}

// Shared by clicks, the edit menu and the right button on two of the pictures. There is no default
// case, so a new PictureButton does nothing until it gets a case here, and compilers can warn
// about the gap.
void Form1::OnPictureButton(PictureButton button) {
  switch (button) {
    case PictureButton::kSound:
      WithMemoKinds(*this, SoundMemo);
      break;
    case PictureButton::kAnything:
      WithMemoKinds(*this, AnythingMemo);
      break;
    case PictureButton::kHyper:
      WithMemoKinds(*this, HyperMemo);
      break;
    case PictureButton::kDial:
      WithMemoKinds(*this, DialNumber);
      break;
    case PictureButton::kSticky:
      WithMemoKinds(*this, StickyMemo);
      break;
    case PictureButton::kSchedule:
      ScheduleCalendar(*this);
      break;
    case PictureButton::kCdPlayer:
      CdPlayer(*this);
      break;
    case PictureButton::kDrawing:
      WithMemoKinds(*this, ToggleDrawing);
      break;
    case PictureButton::kErase:
      OnDelete();
      break;
    case PictureButton::kOutline:
      WithMemoKinds(*this, OutlineStep);
      break;
  }
}

// ---- Drawing ----

void Form1::OnCanvasDown(int button, double x, double y) {
  (void)button;
  pen_x_ = x;
  pen_y_ = y;
  // Strokes do not pass through the text boxes' Change handlers, so the canvas marks the memo as
  // modified itself. Without a title it stays unmodified, as a text without one does.
  if (!Text2.text().empty()) {
    SetModified(true);
    SetQuitAction(QuitAction::kClear);
  }
}

// Each move draws a segment from the last point to this one. The right button draws in white, the
// canvas's background, and so works as an eraser of the same width. The last point follows the
// pointer even with no button down.
void Form1::OnCanvasMove(int button, double x, double y) {
  if (button == fh::vbLeftButton || button == fh::vbRightButton) {
    DrawStroke(*this, pen_x_, pen_y_, x, y, button == fh::vbRightButton ? 0xFFFFFF : pen_color_, pen_width_);
  }
  pen_x_ = x;
  pen_y_ = y;
}

// Swaps the text box for the canvas and its pen controls. It changes what is visible and nothing
// else; the text and the drawing stay for the caller to handle.
void Form1::SetDrawingMode(bool on) {
  drawing_mode_ = on;
  Text1.setVisible(!on);
  Picture2.setVisible(on);
  for (int n : GroupPush3D1.indexes()) GroupPush3D1[n].setVisible(on);
  HScroll1.setVisible(on);
  for (int k : Label1.indexes()) Label1[k].setVisible(on);
}

// ---- Edit menu ----

void Form1::OnEditMenu() {
  // A selection in either box is enough to enable cut, copy and delete.
  const bool selection = Text1.selLength() > 0 || Text2.selLength() > 0;
  EditCut.setEnabled(selection);
  EditCopy.setEnabled(selection);
  EditDel.setEnabled(selection);
  // Pasting needs text on the clipboard and is off while the memo list has the focus.
  EditPaste.setEnabled(ClipboardHasText() && activeControl() != &Grid1);
}

}  // namespace notebook::fenko
