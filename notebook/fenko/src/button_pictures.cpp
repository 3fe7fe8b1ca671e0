#include "button_pictures.h"

#include "formshost/program_files.h"
#include "formshost/runtime_error.h"

namespace notebook::fenko {

std::string ButtonPicture(PictureButton button, bool pressed) {
  return "button" + std::to_string(IndexOf(button)) + (pressed ? "_down" : "") + ".png";
}

std::string PalettePicture(int n) { return "palette" + std::to_string(n) + ".png"; }

fh::Picture ShippedPicture(std::string_view picture) {
  try {
    return fh::LoadPicture(fh::ShippedPicturePath(picture));
  } catch (const fh::RuntimeError&) {
    return {};
  }
}

}  // namespace notebook::fenko
