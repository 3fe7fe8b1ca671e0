// The application the desktop opens a kind of file with (its default for a
// MIME type, from the desktop entries and mimeapps.list of the XDG folders).
// No GLib in this header.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fh::desktop {

struct ApplicationCommand {
  std::vector<std::string> words;  // the program and its arguments
  bool terminal = false;           // the entry asks to be run in a terminal
};

// The command of the desktop's default application for `mime_type` on `file`:
// its entry's Exec line split into words, the field codes of a file or URL
// ("%f", "%F", "%u", "%U") replaced by `file` and the others left out (an
// empty `file` leaves those out as well: the command as the user would read
// it); a line without such a code gets the file at its end. Nothing when the desktop names no application for the type,
// or the one it names cannot be found.
std::optional<ApplicationCommand> DefaultApplicationFor(std::string_view mime_type, const std::string& file);

}  // namespace fh::desktop
