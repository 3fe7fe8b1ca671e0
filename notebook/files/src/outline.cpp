/*
 * Folds a text by its leading ideographic spaces and shows it one level deeper or shallower at a
 * time. Walk builds the text of one level, and Show repeats it until the number of visible lines
 * changes. OutlineView carries the state between calls: once a folded text is returned, its level
 * is one more than the level on screen, while level 1 means that no outline is under way. At level
 * 1 OutlineDeeper takes in the text and title; at higher levels it ignores both arguments.
 */
#include "notebook/outline.h"

#include <vector>

#include "formshost/format.h"

namespace notebook {
namespace {

constexpr std::string_view kIndent = "　";  // one ideographic space

// Lines ending at LF, each with its line end.
std::vector<std::string_view> SplitKeepingEnds(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    const std::size_t n = nl == std::string_view::npos ? text.size() : nl + 1;
    lines.push_back(text.substr(0, n));
    text.remove_prefix(n);
  }
  return lines;
}

std::string_view WithoutBreak(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string Prefix(int level) {
  std::string p;
  for (int i = 0; i < level; ++i) p += kIndent;
  return p;
}

struct Pass {
  std::string text;
  std::size_t shown = 0;
  bool hid = false;
};

Pass Walk(std::string_view full, int level) {
  const std::string prefix = Prefix(level);
  const auto lines = SplitKeepingEnds(full);
  Pass pass;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(prefix)) continue;
    ++pass.shown;
    if (i + 1 < lines.size() && lines[i + 1].starts_with(prefix)) {
      pass.text += std::string(WithoutBreak(lines[i])) + " ▼\r\n";
      pass.hid = true;
    } else {
      pass.text += lines[i];
    }
  }
  return pass;
}

OutlineShown Show(OutlineView& v) {
  while (true) {
    const Pass pass = Walk(v.full_text, v.level);
    OutlineShown shown{v.title + " - " + std::to_string(v.level), pass.text};
    if (!pass.hid) {
      // Nothing hidden: the whole text, and the view ends here rather than going
      // deeper for ever.
      v.level = 1;
      v.previous_count = 0;
      return {v.title, v.full_text};
    }
    ++v.level;
    // A level with as many visible lines as the last one shown adds nothing and is skipped. The
    // loop ends, since a level beyond the deepest indent hides nothing.
    if (pass.shown != v.previous_count) {
      v.previous_count = pass.shown;
      return shown;
    }
  }
}

}  // namespace

OutlineShown OutlineDeeper(OutlineView& v, std::string_view text, std::string_view title) {
  if (v.level == 1) {
    v.full_text = std::string(text);
    v.title = std::string(title);
    v.previous_count = 0;
  }
  return Show(v);
}

OutlineShown OutlineBack(OutlineView& v) {
  // The stored level is one past the one on screen: with level 2 showing it is 3, so level 1 comes
  // next. With level 1 showing the result is 0, and the whole text returns.
  v.level -= 2;
  if (v.level < 1) {
    v.level = 1;
    v.previous_count = 0;
    return {v.title, v.full_text};
  }
  v.previous_count = 0;  // going back never skips a level
  return Show(v);
}

OutlineShown HyperMemoFromOutline(OutlineView& v, std::string_view shown_text, int height, int width) {
  // This is the level on screen. A folded text must be showing, because level 0 has an empty
  // prefix that matches every line.
  const int level = v.level - 1;
  const std::string prefix = Prefix(level);
  std::string block = "<HPQ>" + fh::Str(static_cast<long long>(height)) + "," + fh::Str(static_cast<long long>(width)) +
                      ",ＭＳ 明朝, 12\r\n";
  const auto lines = SplitKeepingEnds(v.full_text);
  long long shown = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(prefix)) {
      std::string_view hidden = lines[i];
      hidden.remove_prefix(prefix.size());
      block += hidden;
      if (hidden.empty() || hidden.back() != '\n') block += "\r\n";
      continue;
    }
    if (i + 1 < lines.size() && lines[i + 1].starts_with(prefix)) {
      // `shown` counts the visible lines above this one, so the third visible line gets 240 * 2 =
      // 480. Its hidden lines follow in the block without the prefix.
      block += "<POP>" + fh::Str(240 * shown) + ", 0,ＭＳ 明朝, 12,FF0000," + std::string(WithoutBreak(lines[i])) +
               " 　\r\n";
    }
    ++shown;
  }
  std::string text(shown_text);
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  OutlineShown out{"★" + v.title, text + block};
  // Ends the outline, so the next OutlineDeeper takes in a new text.
  v.level = 1;
  v.previous_count = 0;
  return out;
}

}  // namespace notebook
