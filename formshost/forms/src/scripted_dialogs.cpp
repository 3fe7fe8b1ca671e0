/*
 * Answers the program's common dialogs from a queue instead of asking a user. queue reads and
 * stores one answer, and each dialog method prints its request, calls take for the oldest answer
 * and prints the result. An answer is used up even when its kind does not fit; the dialog is then
 * cancelled and a mistake reported. An empty queue also cancels. dropUnused lets the script runner
 * report answers that no dialog asked for.
 */
#include "scripted_dialogs.h"

#include <ostream>
#include <sstream>
#include <vector>

namespace fh {

namespace {

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Reads &H followed by hexadecimal digits up to the end of the word: "&HFF" gives 255, while
// "&HFF&" is refused because one character is left over. c is written on success alone, which the
// font loop in queue relies on.
bool ReadColor(const std::string& w, Color& c) {
  if (w.size() < 3 || (w[0] != '&') || (w[1] != 'H' && w[1] != 'h')) return false;
  try {
    std::size_t used = 0;
    unsigned long v = std::stoul(w.substr(2), &used, 16);
    if (used != w.size() - 2) return false;
    c = static_cast<Color>(v);
    return true;
  } catch (const std::logic_error&) {
    return false;
  }
}

// Accepts fractions such as 10.5 but neither zero nor negative numbers. v may be overwritten even
// when the result is false.
bool ReadNumber(const std::string& w, double& v) {
  try {
    std::size_t used = 0;
    v = std::stod(w, &used);
    return used == w.size() && v > 0;
  } catch (const std::logic_error&) {
    return false;
  }
}

std::string Quoted(const std::string& s) { return Value(s).display(); }

}  // namespace

ScriptedDialogs::ScriptedDialogs(std::ostream& out, std::function<void(int, const std::string&)> mistake)
    : out_(out), mistake_(std::move(mistake)) {}

bool ScriptedDialogs::queue(int line, const std::string& answer) {
  Answer a;
  a.line = line;
  std::size_t space = answer.find(' ');
  // Without a space the position is npos and substr returns the whole answer, which is how a bare
  // "cancel" or "print" is read.
  a.kind = answer.substr(0, space);
  a.text = space == std::string::npos ? "" : answer.substr(space + 1);
  if (a.kind == "cancel") {
    if (!a.text.empty()) return false;
  } else if (a.kind == "file") {
    if (a.text.empty()) return false;
  } else if (a.kind == "color") {
    if (!ReadColor(a.text, a.color)) return false;
  } else if (a.kind == "print") {
    double n = 0;  // 0: the copies the dialog shows
    // The comparison with the truncated value refuses fractions: 2.5 differs from 2.
    if (!a.text.empty() && (!ReadNumber(a.text, n) || n != static_cast<int>(n))) return false;
    a.copies = static_cast<int>(n);
  } else if (a.kind == "font") {
    // The name may hold spaces ("ＭＳ 明朝"): the effects and the colour come
    // last, the size before them, the name is what remains.
    auto w = Words(a.text);
    Font& f = a.font.font;
    // Works from the back. For "My Face 10.5 bold &HFF" it takes the colour, then bold, and stops
    // at 10.5; that leaves the size last and "My Face" as the name.
    while (!w.empty()) {
      const std::string& last = w.back();
      if (last == "bold")
        f.bold = true;
      else if (last == "italic")
        f.italic = true;
      else if (last == "underline")
        f.underline = true;
      else if (last == "strikethru")
        f.strikethru = true;
      else if (!ReadColor(last, a.font.color))
        break;
      w.pop_back();
    }
    // At least one word of the name and the size must remain.
    if (w.size() < 2 || !ReadNumber(w.back(), f.size)) return false;
    w.pop_back();
    f.name.clear();
    // The words are joined with single spaces, so longer gaps in the written name are not kept.
    for (const auto& part : w) f.name += (f.name.empty() ? "" : " ") + part;
  } else {
    return false;
  }
  // Reached by valid answers alone; a refused one leaves the queue as it was.
  answers_.push_back(std::move(a));
  return true;
}

void ScriptedDialogs::dropUnused(int after, int before) {
  for (auto it = answers_.begin(); it != answers_.end();) {
    if (it->line > after && it->line < before) {
      mistake_(it->line, "no dialog took the answer \"" + it->kind + (it->text.empty() ? "" : " " + it->text) + "\"");
      it = answers_.erase(it);
    } else {
      ++it;
    }
  }
}

const ScriptedDialogs::Answer* ScriptedDialogs::take(const std::string& kind) {
  if (answers_.empty()) {
    out_ << "-> cancel (default)\n";
    return nullptr;
  }
  // Copied out before the queue entry is destroyed. The returned pointer leads to this copy and
  // holds until the next call of take.
  current_ = answers_.front();
  answers_.pop_front();
  if (current_.kind == "cancel") {
    out_ << "-> cancel\n";
    return nullptr;
  }
  if (current_.kind != kind) {
    out_ << "-> cancel (default)\n";
    mistake_(current_.line, "the answer \"" + current_.kind + " " + current_.text + "\" came to a " + kind + " dialog");
    return nullptr;
  }
  return &current_;
}

std::optional<FileDialogAnswer> ScriptedDialogs::fileDialog(const FileDialogRequest& r) {
  out_ << "FileDialog " << (r.save ? "save " : "open ") << Quoted(r.title);
  // Filter numbers start at 1, so 1 stands for filters[0]; a number outside the list prints no
  // filter.
  if (r.filterIndex >= 1 && r.filterIndex <= static_cast<int>(r.filters.size()))
    out_ << " [" << r.filters[r.filterIndex - 1].first << "]";
  if (!r.fileName.empty()) out_ << ": " << Quoted(r.fileName);
  out_ << "\n";
  const Answer* a = take("file");
  if (!a) return std::nullopt;
  out_ << "-> " << Quoted(a->text) << "\n";
  return FileDialogAnswer{a->text, r.filterIndex};
}

std::optional<FontDialogAnswer> ScriptedDialogs::fontDialog(const FontDialogRequest& r) {
  out_ << "FontDialog: " << FontAnswerText(r.font, r.color) << "\n";
  const Answer* a = take("font");
  if (!a) return std::nullopt;
  out_ << "-> " << FontAnswerText(a->font.font, a->font.color) << "\n";
  return a->font;
}

std::optional<Color> ScriptedDialogs::colorDialog(Color initial) {
  out_ << "ColorDialog: " << Value::color(initial).display() << "\n";
  const Answer* a = take("color");
  if (!a) return std::nullopt;
  out_ << "-> " << Value::color(a->color).display() << "\n";
  return a->color;
}

std::optional<int> ScriptedDialogs::printDialog(const PrintDialogRequest& r) {
  out_ << "PrintDialog: copies " << r.copies << "\n";
  const Answer* a = take("print");
  if (!a) return std::nullopt;
  // Zero copies means the answer gave no number, and the dialog's own count is used.
  int copies = a->copies > 0 ? a->copies : r.copies;
  out_ << "-> copies " << copies << "\n";
  return copies;
}

}  // namespace fh
