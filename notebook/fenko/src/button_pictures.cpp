#include "button_pictures.h"

#include "formshost/runtime_error.h"
#include "outside_programs.h"

namespace fenko {

std::string ButtonPicture(PictureButton button, bool pressed) {
  return "button" + std::to_string(IndexOf(button)) + (pressed ? "_down" : "") + ".png";
}

std::string PalettePicture(int n) { return "palette" + std::to_string(n) + ".png"; }

std::string PicturePath(const std::filesystem::path& program_dir, std::string_view picture) {
  return (program_dir / "pictures" / picture).string();
}

fh::Picture ShippedPicture(std::string_view picture) {
  try {
    return fh::LoadPicture(std::filesystem::path(PicturePath(ProgramDirectory(), picture)));
  } catch (const fh::RuntimeError&) {
    return {};
  }
}

}  // namespace fenko
