/*
 * Measures text for the screen and breaks label captions into lines. Both measuring methods split
 * the text at line ends and ask the virtual lineWidth and lineHeight, which the Qt class answers
 * from a small cache of fonts.
 */
#include "formshost/pictures/text_metrics.h"

#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

#include "font_cache.h"
#include "formshost/pictures/qt_bridge.h"
#include "formshost/utf8.h"
#include "text_lines.h"

namespace fh {

namespace pictures {

const ScreenFontEntry& CachedScreenFont(const TextFont& desc) {
  // Slots are pointers, so a returned reference survives growth of the vector but not the reuse of
  // its slot. The 33rd font replaces the first, and later ones take the next slots in turn.
  constexpr std::size_t kFonts = 32;
  static std::vector<std::unique_ptr<ScreenFontEntry>> entries;
  static std::size_t next = 0;
  for (const auto& e : entries)
    if (e->desc == desc) return *e;
  EnsureGuiApplication();
  const QFont font = ScreenFont(desc);
  auto entry = std::make_unique<ScreenFontEntry>(ScreenFontEntry{desc, font, QFontMetrics(font)});
  if (entries.size() < kFonts) {
    entries.push_back(std::move(entry));
    return *entries.back();
  }
  entries[next] = std::move(entry);
  const ScreenFontEntry& taken = *entries[next];
  next = (next + 1) % kFonts;
  return taken;
}

}  // namespace pictures

namespace {

bool DoubleByte(std::string_view s, std::size_t at) { return static_cast<unsigned char>(s[at]) >= 0x80; }

class QtTextMetrics : public TextMetrics {
 public:
  int lineWidth(const TextFont& font, std::string_view line) override {
    return pictures::CachedScreenFont(font).metrics.horizontalAdvance(
        QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
  int lineHeight(const TextFont& font) override { return pictures::CachedScreenFont(font).metrics.height(); }
};

}  // namespace

TextExtent TextMetrics::textExtent(const TextFont& font, std::string_view text) {
  const auto lines = pictures::SplitLines(text);
  TextExtent e;
  for (auto line : lines) e.width = std::max(e.width, lineWidth(font, line));
  e.height = static_cast<int>(lines.size()) * lineHeight(font);
  return e;
}

TextExtent TextMetrics::labelSize(const TextFont& font, std::string_view caption, bool wordWrap, int width) {
  if (!wordWrap) return textExtent(font, caption);
  int lines = 0;
  for (std::string_view para : pictures::SplitLines(caption)) {
    // Greedy breaking: a line ends before a space or between double-byte
    // characters; a piece longer than the line breaks between characters.
    while (true) {
      ++lines;
      if (lineWidth(font, para) <= width) break;
      std::size_t fit = 0, lastBreak = 0;
      for (std::size_t i = 0; i < para.size(); i += utf8::CharLength(para, i)) {
        const std::size_t next = i + utf8::CharLength(para, i);
        // Recorded before the width test, so a space that itself no longer fits can still end the
        // line. With room for 5 equal characters, "ab cdef" overflows at e, and the break before
        // the space gives "ab" and "cdef".
        if (i > 0 && (para[i] == ' ' || (DoubleByte(para, i) && DoubleByte(para, i - 1)))) lastBreak = i;
        if (lineWidth(font, para.substr(0, next)) > width) break;
        fit = next;
      }
      // Cuts at least one character, so the loop ends even when width is 0.
      std::size_t cut = lastBreak > 0 ? lastBreak : std::max<std::size_t>(fit, utf8::CharLength(para, 0));
      para.remove_prefix(cut);
      while (!para.empty() && para.front() == ' ') para.remove_prefix(1);
      // Trailing spaces start no further line.
      if (para.empty()) break;
    }
  }
  // A wrapped label keeps the given width; just its height is measured.
  return TextExtent{width, lines * lineHeight(font)};
}

TextMetrics& ScreenTextMetrics() {
  static QtTextMetrics metrics;
  return metrics;
}

}  // namespace fh
