// The programs' side of libformshost_default_application.so: GIO (and the
// libraries it brings) is loaded the first time a file's application is asked
// for, not at start. Without the library no file has a default application.
#include <cstdio>
#include <string>

#include "formshost/default_application.h"
#include "formshost/program_files.h"

namespace fh::desktop {

std::optional<ApplicationCommand> DefaultApplicationFor(std::string_view mime_type, const std::string& file) {
  using Lookup = decltype(&DefaultApplicationFor);
  using Entry = Lookup (*)();
  static const Lookup lookup = []() -> Lookup {
    std::string problem;
    auto entry = reinterpret_cast<Entry>(
        PrivateLibraryEntry("libformshost_default_application.so", "FormshostDefaultApplication", problem));
    if (entry != nullptr) return entry();
    std::fprintf(stderr, "関連付けられたアプリケーションを調べられません（%s）。\n", problem.c_str());
    return nullptr;
  }();
  if (lookup == nullptr) return std::nullopt;
  return lookup(mime_type, file);
}

}  // namespace fh::desktop
