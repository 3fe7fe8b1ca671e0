// The main window Form1: the tab strip of the folder's notebooks, the memo list,
// the title and text boxes, the picture buttons of the memo kinds, the drawing
// canvas with its palette and pen bar, and the menus. It owns every piece of
// notebook state (current notebook through its session, tabs, settings, undo,
// drawing, outline view, help) and its modes as fields (modified, register or
// update, quit or clear, sound output); the buttons' captions and colours are
// drawn from them. Its dialogs and commands reach it through host interfaces.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "button_pictures.h"
#include "formshost/forms.h"
#include "formshost/forms/custom_control.h"
#include "formshost/forms/mm_control.h"
#include "notebook/memo_list.h"
#include "notebook/notebook_names.h"
#include "notebook/notebook_session.h"
#include "notebook/outline.h"
#include "notebook/settings.h"
#include "schedule/reminder_service.h"

namespace notebook::fenko {

namespace fs = std::filesystem;

inline constexpr fh::Color kSavedColor = 0xE0E0E0;  // the register button when nothing is to save
inline constexpr fh::Color kModifiedColor = 0;
inline constexpr fh::Color kWindowGrey = 0xC0C0C0;

// What the register button does with the boxes: register a new memo, or
// update the memo of the list row.
enum class SaveAction { kRegister, kUpdate };
// What the quit button does: end the program, or empty the boxes.
enum class QuitAction { kQuit, kClear };

enum class PictureButton;

class Form1 : public fh::Form {
 public:
  Form1();

  // ---- Notebook steps (also called by the notebook commands) ----
  // Rebuilds the tab strip from the current notebook's folder and selects its tab.
  void BuildTabs();
  // Fills the memo list from the current notebook (at most 100 rows).
  void LoadMemoList();
  // Shows the memo of the current list row in the boxes (or on the canvas).
  void ShowMemo();
  // Registers or updates the memo in the boxes, as the register button says.
  void SaveMemo();
  // Makes the notebook of tab `k` (from 0) current and lists it.
  void SwitchNotebook(int k);
  // Makes `notebook` (a path) current, deleting the derived files of the old and the new one.
  void MakeCurrent(const fs::path& notebook);
  // The notebook file of the current tab as the user sees it ("FENKO.FKN").
  std::string CurrentFile() const;
  const fs::path& CurrentNotebook() const { return session_->notebook(); }
  notebook::NotebookSession& Session() { return *session_; }

  // The boxes hold a memo not saved yet; the register button shows it by its colour.
  bool Modified() const { return modified_; }
  void SetModified(bool modified);
  SaveAction RegisterAction() const { return save_action_; }
  void SetSaveAction(SaveAction action);
  // "登録" or "更新": the register button's caption and the word of the questions.
  std::string SaveWord() const;
  void SetQuitAction(QuitAction action);
  // Whether the machine plays sounds: without, no recorder starts. Asked when
  // first needed (asking starts the sound system, which the start need not wait for).
  bool SoundOutput() const;
  // Asks `prefix` + SaveWord() + "しますか？" when modified: Yes saves,
  // No goes on; false on Cancel (stop).
  bool AskToSave(const std::string& prefix);
  // Empties both boxes and the canvas; the quit button ends the program again.
  void ClearBoxes();
  // The undo button's face and state after a notebook step.
  void ShowUndoState();
  // New notebooks are made in the encoding the settings choose.
  void ApplyNewNotebookEncoding();
  const notebook::TabList& Tabs() const;

  // The list: rows of the memo list and the current row (from 0, -1 none).
  int ListRow() const;
  void SetListRow(int row);
  const std::vector<notebook::MemoRow>& Rows() const { return rows_; }
  // Shows `rows` in the list (a sort that did not change the file).
  void ShowRows(std::vector<notebook::MemoRow> rows);

  // The time-stamp mode: column widths, list width and the text box's Left.
  void ApplyTimeStampMode(TimeStampMode mode, bool from_menu);
  void Layout();

  // Help: the help notebook of the application directory as the current
  // notebook; ReturnFromHelp (a hyper memo's "+0"/"-0" item) goes back.
  void OpenHelp();
  void ReturnFromHelp();
  bool HelpActive() const { return help_active_; }

  // Drawing mode (hand-drawn memos) in and out.
  void SetDrawingMode(bool on);
  bool DrawingMode() const { return drawing_mode_; }

  // The memo text naming an attachment: its bare name when it lies in the
  // application directory (where a bare name is looked up), else its path.
  std::string AttachmentText(const fs::path& file) const;

  // ---- State shared with the dialogs and commands ----
  ButtonPictures button_pictures;  // first: read while the controls below are made
  fs::path app_dir;                // the application directory: Fenko.ini, help, attachments, TALO.DAT
  fs::path program_dir;            // the folder of this program, with talo and fenko-recorder
  // Reminders of TALO.DAT's timed entries while the window runs (none in scripted runs).
  std::unique_ptr<schedule::ReminderService> reminders;
  fs::path start_dir;  // the current folder at start
  fs::path settings_path;
  Settings settings;
  std::string schedule_result;  // the due-date dialog's answer
  notebook::OutlineView outline;
  fs::path current_drawing;  // the picture file of the hand-drawn memo shown
  bool cd_track = false;     // the shown memo is a CD track: update in place
  bool right_button_on_toolbar = false;
  bool cd_player_open = false;

  // ---- Controls (design order) ----
  fh::CustomControl Pelix1{this, "Pelix1", "libpelix.so", "PelixFrame"};
  fh::Grid Grid1{this, "Grid1"};
  fh::TextBox Text1{this, "Text1"};
  fh::TextBox Text2{this, "Text2"};
  fh::SSCommand Command3D3{this, "Command3D3"};
  fh::SSCommand Command3D4{this, "Command3D4"};
  fh::SSCommand Command3D5{this, "Command3D5"};
  fh::ControlArray<fh::Image> Image3{this, "Image3"};
  fh::ControlArray<fh::Image> Image4{this, "Image4"};
  fh::Image Image5{this, "Image5"};
  fh::Image Image1{this, "Image1"};
  fh::Image Image2{this, "Image2"};
  fh::PictureBox Picture2{&Pelix1, "Picture2"};
  fh::ControlArray<fh::SSRibbon> GroupPush3D1{&Pelix1, "GroupPush3D1"};
  fh::HScrollBar HScroll1{&Pelix1, "HScroll1"};
  fh::ControlArray<fh::Label> Label1{&Pelix1, "Label1"};
  fh::Label Label2{&Pelix1, "Label2"};
  fh::PictureBox Picture1{this, "Picture1"};
  fh::ListBox List1{this, "List1"};
  fh::DragAndDrop DragDrop1{this, "DragDrop1"};
  fh::CommonDialog CMDialog1{this, "CMDialog1"};
  fh::MMControl MMControl1{this, "MMControl1"};  // the CD of the CD notebook

  // Menus.
  fh::Menu mnFile{this, "mnFile"};
  fh::Menu mnNew{&mnFile, "mnNew"};
  fh::Menu mnCD{&mnFile, "mnCD"};
  fh::Menu mnOpen{&mnFile, "mnOpen"};
  fh::Menu mnToroku{&mnFile, "mnToroku"};
  fh::Menu mnSave{&mnFile, "mnSave"};
  fh::Menu mnUtf8{&mnFile, "mnUtf8"};  // converts the current notebook to UTF-8
  fh::Menu mnPrint{&mnFile, "mnPrint"};
  fh::Menu mnB{&mnFile, "mnB", 2};
  fh::Menu mnExit{&mnFile, "mnExit"};
  fh::Menu mnEdit{this, "mnEdit"};
  fh::Menu mnClear{&mnEdit, "mnClear"};
  fh::Menu mnMemo{&mnEdit, "mnMemo"};
  fh::Menu mnb2{&mnEdit, "mnb2", 2};
  fh::Menu EditCut{&mnEdit, "EditCut"};
  fh::Menu EditCopy{&mnEdit, "EditCopy"};
  fh::Menu EditPaste{&mnEdit, "EditPaste"};
  fh::Menu EditDel{&mnEdit, "EditDel"};
  fh::Menu mnCapt{&mnEdit, "mnCapt"};
  fh::Menu mnb6{&mnEdit, "mnb6"};
  fh::Menu mnAdd{&mnEdit, "mnAdd"};
  fh::Menu mnDel{&mnEdit, "mnDel"};
  fh::Menu mnOrg{&mnEdit, "mnOrg"};
  fh::Menu mnB7{&mnEdit, "mnB7"};
  fh::Menu mnSound{&mnEdit, "mnSound"};
  fh::Menu mnNandemo{&mnEdit, "mnNandemo"};
  fh::Menu mnHyper{&mnEdit, "mnHyper"};
  fh::Menu mnDr{&mnEdit, "mnDr"};
  fh::Menu mnTel{&mnEdit, "mnTel"};
  fh::Menu mnSetTL{&mnEdit, "mnSetTL"};
  fh::Menu mnView{this, "mnView"};
  fh::Menu mnTitle{&mnView, "mnTitle"};
  fh::Menu mnNon{&mnTitle, "mnNon"};
  fh::Menu mnNon0{&mnNon, "mnNon0"};
  fh::Menu mnNon1{&mnNon, "mnNon1"};
  fh::Menu mnNon2{&mnNon, "mnNon2"};
  fh::Menu mnD{&mnTitle, "mnD"};
  fh::Menu mnDT{&mnTitle, "mnDT"};
  fh::Menu mnb3{&mnView, "mnb3"};
  fh::Menu mnSort{&mnView, "mnSort"};
  fh::Menu mnDSort{&mnView, "mnDSort"};
  fh::Menu mnOld{&mnDSort, "mnOld"};
  fh::Menu mnN{&mnDSort, "mnN"};
  fh::Menu mnB4{&mnView, "mnB4"};
  fh::Menu mnTalo{&mnView, "mnTalo"};
  fh::Menu mnBA{&mnView, "mnBA"};
  fh::Menu mnReview{&mnView, "mnReview"};
  fh::Menu mnBC{&mnView, "mnBC"};
  fh::Menu mnColors{&mnView, "mnColors"};
  fh::Menu mnSearch{this, "mnSearch"};
  fh::Menu mnFind{&mnSearch, "mnFind"};
  fh::Menu mnNext{&mnSearch, "mnNext"};
  fh::Menu mnOption{this, "mnOption"};
  fh::Menu mnSet{&mnOption, "mnSet"};
  fh::Menu mnIndent{&mnOption, "mnIndent"};
  fh::Menu mnFont{&mnOption, "mnFont"};
  fh::Menu mnTFont{&mnFont, "mnTFont"};
  fh::Menu mnMFont{&mnFont, "mnMFont"};
  fh::Menu mnH{this, "mnH"};
  fh::Menu mnHELP{&mnH, "mnHELP"};
  fh::Menu mnAbout{&mnH, "mnAbout"};

 private:
  void DesignControls();
  void DesignPictureButtons();
  void DesignMenus();
  void ConnectEvents();
  void ConnectMenus();

  // Event handlers.
  void OnLoad();
  void OnQueryUnload(int& cancel);
  void OnUnload();
  void OnTextChange(bool memo_text);
  void OnText1KeyDown(int key);
  void OnText1GotFocus();
  void OnText2KeyPress(int& key);
  void OnGridMouseDown();
  void OnGridMouseMove(int button, double x, double y);
  void OnQuitOrClear();
  void OnUndo();
  void OnPictureButton(PictureButton button);
  void OnPictureButtonDown(int index, int button);
  void OnPictureButtonUp(int index);
  void OnPictureButtonMove(int index);
  void OnCanvasDown(int button, double x, double y);
  void OnCanvasMove(int button, double x, double y);
  void OnEditMenu();
  void OnPrint();
  void OnDelete();
  void OnRevert();
  void OnSort(notebook::SortKey key);
  void OnTimeStampMenu(TimeStampMode mode);
  void AutoIndent();
  void WriteSettingsAtExit();

  std::unique_ptr<notebook::NotebookSession> session_;
  notebook::TabList tabs_;
  std::vector<notebook::MemoRow> rows_;
  int title_width_ = 3200, date_width_ = 1030;
  int last_edited_row_ = 0;
  fh::Color pen_color_ = 0;
  int pen_width_ = 3;
  int tooltip_button_ = -1;
  bool list_drag_ = false;
  double drag_x_ = 0, drag_y_ = 0;
  double pen_x_ = 0, pen_y_ = 0;
  bool drawing_mode_ = false;
  int enter_position_ = 0;
  bool indenting_ = false;
  bool showing_row_ = false;  // the program moves the list row (no pick)
  bool help_active_ = false;
  // The stored bytes of the memo shown last and its list row: an update of that
  // row is refused when another window changed the memo meanwhile.
  std::optional<std::string> shown_memo_;
  int shown_row_ = -1;
  bool modified_ = false;
  SaveAction save_action_ = SaveAction::kRegister;
  QuitAction quit_action_ = QuitAction::kQuit;
  mutable std::optional<bool> sound_output_;
  fs::path notebook_before_help_;
  void OnGridDragDrop(double y);
  void OnTabDragDrop(double x);
  fh::Picture picture_kept_;  // a picture button's face while it is held down
};

}  // namespace notebook::fenko
