// The hyper-note window Form2: a memo's ordinary text as a fixed page with up
// to 15 hot words and 15 pictures (some animated) laid over it; a click shows
// a pop-up text, starts a program or document, or moves to another memo. The
// editing panel at the right builds new hyper memos and extends shown ones.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "area_capture.h"
#include "formshost/forms.h"
#include "formshost/forms/threed.h"
#include "formshost/pictures/picture.h"
#include "notebook/hyper_format.h"

namespace notebook {

class Form2 : public fh::Form {
 public:
  Form2();

  // ---- Window state (shared with the editing) ----
  bool view_mode = false;  // a stored hyper memo is shown
  int hot_word_count = 0;  // slots in use; the next free one is this
  int picture_count = 0;
  static constexpr int kMaxItems = notebook::kMaxItems;
  std::array<std::string, kMaxItems> hot_word_contents{}, picture_contents{};
  std::array<std::string, kMaxItems> frame_files{};
  std::array<int, kMaxItems> frame_counters{};
  std::array<std::string, kMaxItems> shown_files{};  // the picture file each slot shows

  // ---- Editing state ----
  bool append_mode = false;
  int drag_state = 0;             // 0 none, 1 picture, 2 hot word
  double grab_x = 0, grab_y = 0;  // pointer inside the dragged item (twips)
  double aspect = 0;              // height / width of the picture last loaded into Picture1
  fh::Picture work_picture;       // what Picture1 holds
  std::array<std::string, kMaxItems> hot_word_lines{}, picture_lines{};
  // Print settings from the print dialog.
  bool no_frame = false, no_hot_words = false, no_pictures = false, print_requested = false;

  // Shows `title` (with its mark) and `text` as a stored hyper memo.
  void OpenMemo(const std::string& title, const std::string& text);
  // Stops every animation (before any memo is opened).
  void StopAnimations();
  // Moves the editing panel and the spare items for page width `w`.
  void PlacePanel(int w);
  // Shows the next free hot word at its place under "文字", ready to take a
  // text and to be dragged onto the page.
  void ParkNextHotWord(int w);
  // Runs the action of an item's content; `title` for a message box ("" the application's).
  void RunContent(const std::string& content, const std::string& title);
  // One step of slot k's animation.
  void AnimateSlot(int k);

  // ---- Editing ----
  // Builds a new hyper memo over the main window's memo text.
  void StartNewMemo();
  // Items added to a shown memo go straight into the memo text.
  void EnterAppendMode(bool hot_words);
  void NewHotWord();          // "文字"
  void ChooseFont();          // "ﾌｫﾝﾄ"
  void NewPictureFromFile();  // "画像"
  void SizeCheckChanged();    // "ｻｲｽﾞ変更"
  void ScrollChanged();       // the size in percent
  void CaptureFromScreen();   // the camera button
  // The picture just captured, saved and shown as the next free picture.
  void KeepCapturedPicture(const fh::Picture& picture);
  // Dragging the next free item onto the page (positions in twips of the item, the page or a picture).
  void DragOverPicture(int k, double x, double y);
  void DragOverHotWord(int k, double x, double y);
  void DropOnPage(double x, double y);
  void DropOnPicture(int k, double x, double y);
  // The item dialog's registration of slot `edit_slot` (-1: the next free one).
  void RegisterHotWord(const std::string& caption, bool command, std::string content);
  void RegisterPicture(const std::string& file, bool animated, bool command, std::string content);
  // "登録": the whole description into the memo text, "★" before the title.
  void RegisterMemo();
  // Printing: the print dialog, then the page, hot words and pictures.
  void AskAndPrint();
  void PrintMemo();
  int edit_slot = -1;  // the hot word whose dialog is open (clicked in edit mode)

  // ---- Controls (design order) ----
  fh::Label Label1{this, "Label1"};
  fh::ControlArray<fh::Label> Label2{this, "Label2"};
  fh::ControlArray<fh::Image> Image1{this, "Image1"};
  fh::ControlArray<fh::PictureBox> Picture2{this, "Picture2"};
  fh::ControlArray<fh::Timer> Timer1{this, "Timer1"};
  fh::PictureBox Picture1{this, "Picture1"};
  fh::CommandButton Command1{this, "Command1"};
  fh::CommandButton Command2{this, "Command2"};
  fh::CommandButton Command5{this, "Command5"};
  fh::CommandButton Command6{this, "Command6"};
  fh::CommandButton Command4{this, "Command4"};
  fh::SSCommand Command3D1{this, "Command3D1"};
  fh::Label Label3{this, "Label3"};
  fh::CheckBox Check1{this, "Check1"};
  fh::HScrollBar HScroll1{this, "HScroll1"};

 private:
  void OnLoad();
  void OnUnload();
  void ReadItems(const notebook::HyperMemo& memo, int page_width);
  void SetPointers();
  void ParkNextItems(int w, int picture_top);
  void ShowPicture(int k, const std::string& file);
  void MoveBy(long long steps);
  void Return();
  void RunCommand(const std::string& command);
  void SetUpEditing();
  void EditHotWord(int k);
  void ApplyScrollSize();
  void LoadWorkPicture(const std::string& file);
  void OpenItemDialog();
  void DropPicture(double x, double y, bool on_page);
  void DropHotWord(double x, double y);
  void PrintLabel(const fh::Label& label);
  void PrintPicture(int k);
  AreaCapture capture_;
  int page_width_ = 7995;
  std::array<bool, kMaxItems> own_size_{};  // animated at the frames' own size
};

// Opens `title` (with its mark) and its `text` as a stored hyper memo in a fresh window.
void ShowHyperMemo(const std::string& title, const std::string& text);
// Closes the hyper-note window when it is open.
void CloseHyperNote();
// Stops the animations of the open window (before any memo is opened).
void StopHyperAnimations();
// Starts a new hyper memo over the main window's memo text (the hyper button).
void StartNewHyperMemo();
// Makes the folder current at start current again (after file dialogs).
void ReturnToStartDirectory();
// A file "mmddhhss.BMP" in `folder` for the clock's time that is not there yet
// (in any case): while the name is taken, its last characters become a count
// "A".."Z", "AA"... ("1220100A.BMP"), so that the name stays within 8.3.
std::filesystem::path FreeCaptureName(const std::filesystem::path& folder);
// A picture file of a memo: a name without folder lies in the application directory.
std::filesystem::path PictureFilePath(const std::string& file);

}  // namespace notebook
