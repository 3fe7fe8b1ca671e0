#include "notebook/hyper_command.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "formshost/dosname.h"
#include "formshost/textfile.h"

namespace notebook {

namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  // toupper is undefined for negative values, so bytes above 127 have to pass as unsigned char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The program part of the win.ini line for `ext` in "[Extensions]", if any.
std::optional<std::string> AssociatedProgram(const fs::path& win_ini, const std::string& ext) {
  bool in_section = false;
  for (const std::string& line : fh::ReadTextLines(win_ini)) {
    if (!in_section) {
      in_section = line == "[Extensions]";
      continue;
    }
    if (!Upper(line).starts_with(ext)) continue;
    const std::size_t eq = line.find('=');
    const std::size_t from = eq == std::string::npos ? 0 : eq + 1;
    const std::size_t caret = line.find('^', from);
    // "txt=my-editor ^.txt" gives "my-editor ". Without a caret the rest of the line is taken.
    return line.substr(from, caret == std::string::npos ? std::string::npos : caret - from);
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> WindowsDirectory() {
  const char* w = std::getenv("windir");
  if (!w || !*w) return std::nullopt;
  return fs::path(w);
}

CommandStart ResolveCommand(std::string_view c, const fs::path& app_dir, const std::optional<fs::path>& windir) {
  CommandStart start;
  const std::size_t dot = c.find('.');
  if (dot == std::string_view::npos) return start;
  const std::string ext = Upper(c.substr(dot + 1, 3));
  if (ext == "EXE" || ext == "COM" || ext == "BAT" || ext == "PIF") {
    const std::string_view line = Trim(c.substr(0, c.find_first_of("\r\n")));
    if (line.empty()) return start;
    start.kind = CommandStart::kProgram;
    start.request = fh::SplitCommandLine(line);
    return start;
  }
  const std::string_view name = c.substr(0, dot + 4);
  return DocumentStart(
      name.find_first_of("\\/") == std::string_view::npos ? app_dir / std::string(name) : fs::path(std::string(name)),
      ext, windir);
}

CommandStart DocumentStart(const fs::path& document, std::string_view extension,
                           const std::optional<fs::path>& windir) {
  CommandStart start;
  start.document = document;
  if (windir) {
    const fs::path ini = fh::ResolveDosName(*windir, "win.ini");
    if (fh::FileExists(ini)) {
      const auto program = AssociatedProgram(ini, Upper(extension));
      if (!program || Trim(*program).empty()) return start;
      start.kind = CommandStart::kAssociated;
      start.request = fh::SplitCommandLine(*program);
      start.request.arguments.push_back(start.document.string());
      return start;
    }
  }
  start.kind = CommandStart::kDocument;
  start.request = fh::StartRequest{"xdg-open", {start.document.string()}, true};
  return start;
}

}  // namespace notebook
