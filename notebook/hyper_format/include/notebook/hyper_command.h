// What the command content of a hyper memo's item ("*" followed by a file or a
// program line) starts.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "formshost/program_start.h"

namespace notebook {

namespace fs = std::filesystem;

struct CommandStart {
  enum Kind {
    kNothing,     // no "." in the command, or an extension win.ini does not name
    kProgram,     // "EXE", "COM", "BAT", "PIF": the first line as a program line
    kAssociated,  // the program win.ini's "[Extensions]" names for the extension, with the document
    kDocument,    // no win.ini: the desktop's association for the document
  } kind = kNothing;
  fh::StartRequest request;  // kProgram, kAssociated
  fs::path document;         // kAssociated, kDocument
};

// `command` is the content without its "*". The document is the command up to
// the third character after its first "."; without a folder separator it lies in
// `app_dir`. `windir` is $windir: its "win.ini" (any case) is used when it exists.
CommandStart ResolveCommand(std::string_view command, const fs::path& app_dir, const std::optional<fs::path>& windir);

// How a document opens, for hyper notes and memos of anything and drawings alike:
// with $windir's "win.ini" (any case) present, the program its "[Extensions]" names
// for `extension` with the document, or nothing when it names none; without that
// file the desktop's association for the document.
CommandStart DocumentStart(const fs::path& document, std::string_view extension, const std::optional<fs::path>& windir);

// $windir when set and not empty.
std::optional<fs::path> WindowsDirectory();

}  // namespace notebook
