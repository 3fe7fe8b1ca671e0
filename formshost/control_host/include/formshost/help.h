// The help service: opens topics of help files of our own text format.
//
// A help file is UTF-8 text. A line "#<context> <title>" starts a topic;
// the lines up to the next such line are its text.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fh {

struct HelpTopic {
  std::string file;  // the path opened
  unsigned context = 0;
  std::string title;
  std::string text;
};

// Topics of a help file in file order; empty when it cannot be read.
std::vector<HelpTopic> ReadHelpFile(const std::filesystem::path& path);
// The file named `name` (case-insensitive, "\" or "/" separating folders)
// next to the running program, else in the current folder.
std::optional<std::filesystem::path> FindHelpFile(const std::string& name);
// Finds the topic; nullopt when the file or the context is missing.
std::optional<HelpTopic> LookUpHelp(const std::string& name, unsigned context);

// Every topic WinHelp opened, oldest first (also when a viewer shows them).
const std::vector<HelpTopic>& OpenedHelp();
void ClearOpenedHelp();
// Shows opened topics (the Qt binding sets one); none by default.
void SetHelpViewer(std::function<void(const HelpTopic&)> viewer);
// Folder searched first instead of the program's own (tests); empty resets.
void SetHelpFolder(const std::filesystem::path& folder);

}  // namespace fh
