// What opening a memo does, by its kind: the data part of running a memo (the
// window plays, starts or shows what this names).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace notebook {

namespace fs = std::filesystem;

struct MemoAction {
  enum Kind { kNothing, kPlaySound, kRunProgram, kOpenDocument, kShowHyperNote, kStartSchedule } kind = kNothing;
  fs::path file;             // kPlaySound, kRunProgram, kOpenDocument: the file the text names
  std::string command_line;  // kRunProgram: the first text line, spaces trimmed
  std::string extension;     // kOpenDocument: the three characters after the first ".", upper-cased
  std::string caption;       // kShowHyperNote: the title without its mark
  std::string date;          // kStartSchedule: the first 8 characters of the stamp ("yy/mm/dd")
};

// "♪": the ".WAV" file of the text. "☆" and "≡": the file up to three characters
// after the first "." of the text; "EXE", "COM", "BAT" and "PIF" run the first text
// line, other extensions open the file. "★": the hyper note. "〆": the schedule at
// the stamp's date. Files are resolved by ResolveAttachment.
MemoAction ActionOf(std::string_view title, std::string_view stamp, std::string_view text, const fs::path& app_dir,
                    const fs::path& notebook_folder);

}  // namespace notebook
