#include "formshost/program_files.h"

#include <system_error>

namespace fh {

std::filesystem::path ProgramDirectory() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : program.parent_path();
}

std::filesystem::path ShippedDataDirectory() { return ProgramDirectory().parent_path() / "share" / "fenko"; }

std::filesystem::path PrivateLibraryDirectory() { return ProgramDirectory().parent_path() / FENKO_PRIVATE_LIBDIR; }

std::filesystem::path ShippedPicturePath(std::string_view name) { return ShippedDataDirectory() / "pictures" / name; }

}  // namespace fh
