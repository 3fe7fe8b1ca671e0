// The hyper-memo text: an ordinary memo text, then a header line "<HPQ>" with
// the page's size and font, then items ("<POP>" hot words, "<PIC>" pictures,
// "<MOV>" animated pictures), each an item line followed by its content lines.
// Lines end with CR LF; numbers are twips, written with a leading space when
// not negative. Reading never fails: what cannot be read is left out or takes
// its default, and no more than kMaxItems items of each sort are kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace notebook {

inline constexpr int kMaxItems = 15;         // hot-word slots and picture slots each
inline constexpr int kDefaultFrameMs = 500;  // a "<MOV>" without interval
inline constexpr std::uint32_t kHotWordBlue = 0xFF0000;
// Numbers read from a memo are kept in these bounds (twips, points, ms), so a
// mistyped 10^9 cannot make a window of that size.
inline constexpr int kMaxTwips = 150000;
inline constexpr double kMaxFontPoints = 400;
inline constexpr int kMinFrameMs = 10, kMaxFrameMs = 65535;

struct HyperHeader {
  int page_height = 4275, page_width = 7995;
  std::string font_name;            // empty: the window's own
  std::optional<double> font_size;  // none: the window's own
};

struct HotWordItem {
  int top = 0, left = 0;
  std::optional<std::string> font_name;  // none: the page font
  std::optional<double> font_size;
  bool bold = false, underline = false, italic = false, strikethru = false;
  std::uint32_t color = kHotWordBlue;  // 0x00BBGGRR
  std::string caption;
  std::string content;
};

struct PictureItem {
  bool animated = false;  // "<MOV>"
  int top = 0, left = 0, height = 0, width = 0;
  std::string file;  // "<MOV>": the frame file (the last frame of the loop)
  int interval_ms = kDefaultFrameMs;
  std::string content;
  // "1, 1" on an animated picture: its frames show at their own size.
  bool OwnSize() const { return animated && width == 1 && height == 1; }
};

struct HyperMemo {
  std::string page_text;               // the text before "<HPQ>" (all of it without a header)
  std::optional<HyperHeader> header;   // none: the text has no "<HPQ>"
  std::vector<HotWordItem> hot_words;  // at most kMaxItems
  std::vector<PictureItem> pictures;   // at most kMaxItems
  int dropped_items = 0;               // items beyond the slots, not shown
};

HyperMemo ReadHyperMemo(std::string_view text);

// What a click on an item with this content does.
struct ItemAction {
  enum Kind { kNone, kCommand, kMove, kReturn, kMessage } kind = kNone;
  long long steps = 0;  // kMove: rows down (negative: up)
  std::string text;     // kCommand: the command without "*"; kMessage: the content
};
ItemAction ActionOf(std::string_view content);

// ---- Writing (the item dialog and the registration of a built memo) ----

// "<HPQ> 4275, 7995,ＭＳ 明朝, 12"
std::string HeaderLine(int page_height, int page_width, std::string_view font_name, double font_size);
// "<POP> 240, 0,ＭＳ 明朝, 12BUI,FF0000,Title"
std::string HotWordLine(const HotWordItem& item);
// "<PIC> 120, 300, 900, 1215,C:\PIC.BMP" or "<MOV> 120, 300, 1, 1,DOG3.BMP,200" (the file
// field as the dialog holds it, interval included). `own_size` writes " 1, 1," for an
// animated picture.
std::string PictureLine(const PictureItem& item, bool own_size);
// The colour field: upper-case hexadecimal without prefix or leading zeros ("FF0000", "0").
std::string HexColor(std::uint32_t color);

// The whole description a built memo gets: `text`, CR LF, the header line, CR LF,
// each hot word's and then each picture's item line, CR LF, content, CR LF.
struct BuiltItem {
  std::string line, content;
};
std::string BuildHyperMemoText(std::string_view text, std::string_view header_line,
                               const std::vector<BuiltItem>& hot_words, const std::vector<BuiltItem>& pictures);
// One item as appended to a shown memo: line, CR LF, content, CR LF.
std::string AppendedItem(const BuiltItem& item);

// ---- Animation frames ----

// The frame to show next for `frame_file` with frame counter `counter`, and the
// counter after it: frames run from 0 (or 1 when 0 is missing) up to the number
// in the frame file's name, then start again. `exists` says whether a file is there.
struct Frame {
  std::string file;
  int next_counter = 0;
};
template <class Exists>
Frame NextFrame(std::string_view frame_file, int counter, Exists exists);
// The name of frame `n` of `frame_file` (the digits before its extension replaced).
std::string FrameName(std::string_view frame_file, int n);

template <class Exists>
Frame NextFrame(std::string_view frame_file, int counter, Exists exists) {
  std::string candidate = FrameName(frame_file, counter);
  if (!exists(candidate)) {
    counter = 0;
    candidate = FrameName(frame_file, counter);
    if (!exists(candidate)) {
      counter = 1;
      candidate = FrameName(frame_file, counter);
    }
  }
  const bool last = candidate == frame_file;
  return {candidate, last ? 0 : counter + 1};
}

}  // namespace notebook
