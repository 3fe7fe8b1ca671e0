/*
 * Turns a memo's title, stamp and text into the action that opening it starts. The title's mark
 * picks the case; the sound, program and document cases then look for a file named in the text,
 * while the others need only the title or the stamp. A plain text memo, or one whose file name
 * cannot be made out, returns the action as it was constructed.
 */
#include "notebook/memo_action.h"

#include "notebook/memo_format.h"
#include "notebook/notebook_names.h"

namespace notebook {
namespace {

std::size_t Utf8Length(unsigned char lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// Byte length of the first `n` characters of `s` (fewer when `s` is shorter).
std::size_t CharsLength(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  // A stray continuation byte counts as one, so the loop moves on even in malformed text. A
  // character cut off at the end can push `i` past the text, hence the clamp.
  for (; n > 0 && i < s.size(); --n) i += Utf8Length(static_cast<unsigned char>(s[i]));
  return std::min(i, s.size());
}

std::string Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

MemoAction ActionOf(std::string_view title, std::string_view stamp, std::string_view text, const fs::path& app_dir,
                    const fs::path& notebook_folder) {
  MemoAction a;
  switch (KindOfTitle(title)) {
    case MemoKind::kSound:
      if (const auto f = AttachmentOf(MemoKind::kSound, text, app_dir, notebook_folder)) {
        a.kind = MemoAction::kPlaySound;
        a.file = *f;
      }
      break;
    case MemoKind::kAnything:
    case MemoKind::kDrawing: {
      const std::size_t dot = text.find('.');
      if (dot == std::string_view::npos) break;
      const std::string_view after = text.substr(dot + 1);
      const std::string_view ext = after.substr(0, CharsLength(after, 3));
      a.file = ResolveAttachment(Trim(text.substr(0, dot + 1 + ext.size())), app_dir, notebook_folder);
      a.extension = Upper(ext);
      if (a.extension == "EXE" || a.extension == "COM" || a.extension == "BAT" || a.extension == "PIF") {
        a.kind = MemoAction::kRunProgram;
        // The program's arguments stay in: "TOOL.EXE /A" gives the file "TOOL.EXE" but the command
        // line "TOOL.EXE /A".
        a.command_line = Trim(text.substr(0, text.find_first_of("\r\n")));
      } else {
        a.kind = MemoAction::kOpenDocument;
      }
      break;
    }
    case MemoKind::kHyper:
      a.kind = MemoAction::kShowHyperNote;
      a.caption = std::string(title.substr(kHyperMark.size()));
      break;
    case MemoKind::kSchedule:
      a.kind = MemoAction::kStartSchedule;
      // "24/05/01 09:30" gives "24/05/01".
      a.date = std::string(stamp.substr(0, CharsLength(stamp, 8)));
      break;
    case MemoKind::kText:
      break;
  }
  return a;
}

}  // namespace notebook
