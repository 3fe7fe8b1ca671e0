// Text metrics for the forms model: the same numbers headless and in real
// windows, as both measure with the same fonts (the IPA font files).
#pragma once

#include <memory>
#include <string_view>

#include "formshost/pictures/text_font.h"

namespace fh {

// Sizes in pixels of the screen (15 twips each).
struct TextExtent {
  int width = 0;
  int height = 0;
  bool operator==(const TextExtent&) const = default;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // The advance of one line of text (no line breaks inside).
  virtual int lineWidth(const TextFont& font, std::string_view line) = 0;
  // The height of one line: ascent and descent, without extra leading. A list
  // box's rows and a grid's lines are this high.
  virtual int lineHeight(const TextFont& font) = 0;

  // Text split at line breaks (CR LF, LF or CR): the widest line and the height of all lines.
  TextExtent textExtent(const TextFont& font, std::string_view text);
  // The size an AutoSize label takes for `caption`: without word wrap the
  // caption's extent; with it the caption broken to `width` pixels (before
  // spaces and between double-byte characters; a word longer than the line is
  // broken between characters), `width` wide.
  TextExtent labelSize(const TextFont& font, std::string_view caption, bool wordWrap = false, int width = 0);
};

// The metrics of the Qt fonts (IPA Gothic, IPA Mincho, ...) the windows show.
// Starts an offscreen Qt GUI application when the program has none.
TextMetrics& ScreenTextMetrics();

}  // namespace fh
