// The help service and WinHelp.
#include "formshost/help.h"
#include "formshost/program_files.h"
#include "host_internal.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace fh {

namespace {

// Finds help topics in text files and serves WinHelp from them. WinHelp passes a file name and
// context number to LookUpHelp, which locates the file through FindHelpFile, parses it with
// ReadHelpFile and picks the matching topic. The topic is then added to the opened list and handed
// to the viewer if one is set. List, viewer and search folder live in one shared state that
// ResetHelp replaces.
struct HelpState {
  std::vector<HelpTopic> opened;
  std::function<void(const HelpTopic&)> viewer;
  std::filesystem::path folder;
};

HelpState& Hs() {
  static HelpState s;
  return s;
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 0x7F would give where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// `rel` below `dir`, each part matched without regard to case.
std::optional<std::filesystem::path> FindIn(const std::filesystem::path& dir, const std::string& rel) {
  std::filesystem::path at = dir;
  std::string name = rel;
  std::replace(name.begin(), name.end(), '\\', '/');
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Going one past the end after the last part is what ends the loop.
    start = slash == std::string::npos ? name.size() + 1 : slash + 1;
    // Empty parts are skipped, so a leading or doubled separator has no effect and "\A\\B" is
    // looked up as A, then B, below `dir`.
    if (part.empty() || part == ".") continue;
    std::error_code ec;
    std::optional<std::filesystem::path> found;
    // An exact match wins; the directory is scanned only when there is none.
    if (std::filesystem::exists(at / part, ec))
      found = at / part;
    else
      for (auto& e : std::filesystem::directory_iterator(at, ec))
        if (Lower(e.path().filename().string()) == Lower(part)) {
          found = e.path();
          break;
        }
    if (!found) return std::nullopt;
    at = *found;
  }
  std::error_code ec;
  // A name that resolves to a folder, as an empty name does, counts as not found.
  return std::filesystem::is_regular_file(at, ec) ? std::optional(at) : std::nullopt;
}

}  // namespace

std::vector<HelpTopic> ReadHelpFile(const std::filesystem::path& path) {
  std::vector<HelpTopic> topics;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A topic starts at '#' followed directly by a digit: "#12 Printing" gives context 12 and
    // title "Printing". Other lines starting with '#' are ordinary text, and lines before the
    // first topic are dropped.
    if (line.size() > 1 && line[0] == '#' && std::isdigit(static_cast<unsigned char>(line[1]))) {
      HelpTopic t;
      t.file = path.string();
      size_t i = 1;
      while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
        t.context = t.context * 10 + static_cast<unsigned>(line[i++] - '0');
      while (i < line.size() && line[i] == ' ') ++i;
      t.title = line.substr(i);
      topics.push_back(std::move(t));
    } else if (!topics.empty()) {
      topics.back().text += line;
      topics.back().text += '\n';
    }
  }
  for (auto& t : topics)
    while (!t.text.empty() && t.text.back() == '\n') t.text.pop_back();
  return topics;
}

std::optional<std::filesystem::path> FindHelpFile(const std::string& name) {
  // The order sets the priority: the folder from SetHelpFolder, then the shipped data, then the
  // current directory.
  std::vector<std::filesystem::path> dirs;
  if (!Hs().folder.empty()) dirs.push_back(Hs().folder);
  dirs.push_back(ShippedDataDirectory());
  dirs.push_back(std::filesystem::current_path());
  for (auto& d : dirs)
    if (!d.empty())
      if (auto p = FindIn(d, name)) return p;
  return std::nullopt;
}

std::optional<HelpTopic> LookUpHelp(const std::string& name, unsigned context) {
  auto path = FindHelpFile(name);
  if (!path) return std::nullopt;
  for (auto& t : ReadHelpFile(*path))
    if (t.context == context) return t;
  return std::nullopt;
}

const std::vector<HelpTopic>& OpenedHelp() { return Hs().opened; }
void ClearOpenedHelp() { Hs().opened.clear(); }
void SetHelpViewer(std::function<void(const HelpTopic&)> viewer) { Hs().viewer = std::move(viewer); }
void SetHelpFolder(const std::filesystem::path& folder) { Hs().folder = folder; }

namespace detail {
void ResetHelp() { Hs() = HelpState{}; }
}  // namespace detail

}  // namespace fh

extern "C" BOOL WinHelp(HWND, const char* file, UINT cmd, DWORD data) {
  if (!file || cmd != HELP_CONTEXT) return 0;
  auto topic = fh::LookUpHelp(file, data);
  if (!topic) return 0;
  // Recorded before the viewer runs, so the viewer already finds it in OpenedHelp. The viewer gets
  // the local copy, which stays valid even if it clears that list.
  fh::Hs().opened.push_back(*topic);
  if (fh::Hs().viewer) fh::Hs().viewer(*topic);
  return 1;
}
