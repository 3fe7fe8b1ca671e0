#include "button_pictures.h"

namespace fenko {

std::string ButtonPicture(int index, bool pressed) {
  return "button" + std::to_string(index) + (pressed ? "_down" : "") + ".png";
}

std::string PalettePicture(int n) { return "palette" + std::to_string(n) + ".png"; }

std::string PicturePath(const std::filesystem::path& program_dir, std::string_view picture) {
  return (program_dir / "pictures" / picture).string();
}

}  // namespace fenko
