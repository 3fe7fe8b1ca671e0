// The hyper-note window Form2: a memo's ordinary text as a fixed page with up
// to 15 hot words and 15 pictures (some animated) laid over it; a click shows
// a pop-up text, starts a program or document, or moves to another memo. The
// editing panel at the right builds new hyper memos and extends shown ones.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "formshost/forms.h"
#include "formshost/pictures/picture.h"
#include "notebook/hyper_format.h"

namespace fenko {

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
  int capture_state = -2;         // -2 idle, 0 armed, -1 dragging the band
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
  // Runs the action of an item's content; `title` for a message box ("" the application's).
  void RunContent(const std::string& content, const std::string& title);
  // One step of slot k's animation.
  void AnimateSlot(int k);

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
  fh::CommandButton Command3D1{this, "Command3D1"};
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
  int page_width_ = 7995;
  std::array<bool, kMaxItems> own_size_{};  // animated at the frames' own size
};

// Opens `title` (with its mark) and its `text` as a stored hyper memo in a fresh window.
void ShowHyperMemo(const std::string& title, const std::string& text);
// Closes the hyper-note window when it is open.
void CloseHyperNote();
// Stops the animations of the open window (before any memo is opened).
void StopHyperAnimations();
// A picture file of a memo: a name without folder lies in the application directory.
std::filesystem::path PictureFilePath(const std::string& file);

}  // namespace fenko
