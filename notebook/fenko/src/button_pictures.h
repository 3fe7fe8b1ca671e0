// The pictures of the main window's buttons: files shipped in the "pictures"
// folder beside the program.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "formshost/pictures/picture.h"
#include "formshost/pictures/picture_read_ahead.h"

namespace notebook::fenko {

// The picture buttons of the memo kinds and steps (the indexes of Image3).
enum class PictureButton {
  kSound,
  kAnything,
  kHyper,
  kDial,
  kSticky,
  kSchedule,
  kCdPlayer,
  kDrawing,
  kErase,  // erase and undo, drawn rightmost
  kOutline,
};
inline constexpr int kPictureButtonCount = 10;
inline constexpr int IndexOf(PictureButton b) { return static_cast<int>(b); }

inline constexpr std::string_view kUndoAvailablePicture = "undo_on.png";  // 21 x 14
inline constexpr std::string_view kUndoNonePicture = "undo_off.png";      // 20 x 15
inline constexpr std::string_view kUndoButtonPicture = "undo.png";        // 18 x 15
inline constexpr std::string_view kDragIconPicture = "drag.png";          // 32 x 32, two colours
inline constexpr std::string_view kIconPicture = "fenko32.png";           // the window icon, 32 x 32

// A picture button's face, or its pressed face (23 x 23).
std::string ButtonPicture(PictureButton button, bool pressed);
// The palette button `n` (0..6): a solid square of its colour.
std::string PalettePicture(int n);
// Every picture of the main window, read on threads from the moment the
// window is made (fh::PictureReadAhead) while its controls are set up.
class ButtonPictures {
 public:
  ButtonPictures();
  // The shipped picture of that name (empty when the file is missing or unreadable).
  fh::Picture get(std::string_view picture);

 private:
  fh::PictureReadAhead read_;
};

}  // namespace notebook::fenko
