#include "formshost/program_files.h"

#include <dlfcn.h>

#include <system_error>

namespace fh {

std::filesystem::path ProgramDirectory() {
  // Asked for every shipped picture at start-up; the program does not move while it runs.
  static const std::filesystem::path directory = [] {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : program.parent_path();
  }();
  return directory;
}

std::filesystem::path ShippedDataDirectory() { return ProgramDirectory().parent_path() / "share" / "fenko"; }

std::filesystem::path PrivateLibraryDirectory() { return ProgramDirectory().parent_path() / FENKO_PRIVATE_LIBDIR; }

std::filesystem::path ShippedPicturePath(std::string_view name) { return ShippedDataDirectory() / "pictures" / name; }

void* PrivateLibraryEntry(const char* library, const char* entry, std::string& problem) {
  const std::string path = (PrivateLibraryDirectory() / library).string();
  // Loaded for good: what it hands out (objects, their code) outlives any caller.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* found = handle != nullptr ? dlsym(handle, entry) : nullptr;
  if (found == nullptr) {
    const char* why = dlerror();  // names the file
    problem = why != nullptr ? why : path;
  }
  return found;
}

}  // namespace fh
