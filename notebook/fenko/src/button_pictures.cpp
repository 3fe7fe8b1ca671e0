/*
 * Builds the file names of the button pictures and has the main window's set read ahead, so that
 * get can serve them by name during set-up. The read-ahead list and the callers share the same
 * name functions.
 */
#include "button_pictures.h"

#include <vector>

#include "formshost/program_files.h"
#include "formshost/runtime_error.h"

namespace notebook::fenko {

// The pressed kSchedule button, index 5, gives "button5_down.png".
std::string ButtonPicture(PictureButton button, bool pressed) {
  return "button" + std::to_string(IndexOf(button)) + (pressed ? "_down" : "") + ".png";
}

std::string PalettePicture(int n) { return "palette" + std::to_string(n) + ".png"; }

namespace {

// In the order the window sets them up.
std::vector<std::filesystem::path> MainWindowPictures() {
  // Thirty paths: three for undo, seven for the palette and two for each of the ten picture
  // buttons.
  std::vector<std::filesystem::path> files;
  for (std::string_view p : {kUndoButtonPicture, kUndoAvailablePicture, kUndoNonePicture})
    files.push_back(fh::ShippedPicturePath(p));
  for (int n = 0; n < 7; ++n) files.push_back(fh::ShippedPicturePath(PalettePicture(n)));
  for (int i = 0; i < kPictureButtonCount; ++i)
    for (bool pressed : {false, true})
      files.push_back(fh::ShippedPicturePath(ButtonPicture(static_cast<PictureButton>(i), pressed)));
  return files;
}

}  // namespace

ButtonPictures::ButtonPictures() : read_(MainWindowPictures()) {}

fh::Picture ButtonPictures::get(std::string_view picture) {
  try {
    return read_.load(fh::ShippedPicturePath(picture));
  } catch (const fh::RuntimeError&) {
    // A picture that fails to load becomes an empty one, so the failure does not stop the caller.
    return {};
  }
}

}  // namespace notebook::fenko
