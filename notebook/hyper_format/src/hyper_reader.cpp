/*
 * Turns the text of a hyper memo into page text, a header and two lists of items, and turns an
 * item's content into the action it stands for. ReadHyperMemo splits the text at the header tag
 * and then walks from item tag to item tag. Each tag line is cut by SplitFields and read by the
 * field readers of number_field.h; the text up to the next tag becomes the item's content. The
 * string views point into the caller's text, and whatever the memo keeps is copied into strings.
 * Missing or unreadable fields fall back to defaults, so a damaged memo still gives a result.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "notebook/hyper_format.h"
#include "number_field.h"

namespace notebook {

namespace {

constexpr std::string_view kHeaderTag = "<HPQ>";

enum class Tag { kPop, kPic, kMov };

// The item tags are the only three-letter tags; any other "<" or ">" is text of
// the content around it.
std::optional<Tag> TagAt(std::string_view text, std::size_t at) {
  // Near the end of the text this piece is shorter than five characters and matches no tag. `at`
  // must not lie past the end, or substr throws.
  const std::string_view t = text.substr(at, 5);
  if (t == "<POP>") return Tag::kPop;
  if (t == "<PIC>") return Tag::kPic;
  if (t == "<MOV>") return Tag::kMov;
  return std::nullopt;
}

std::size_t NextTag(std::string_view text, std::size_t from) {
  // A "<" that starts no tag is passed by one character only, so in "<<POP>" the tag at position 1
  // is still found.
  for (std::size_t at = text.find('<', from); at != std::string_view::npos; at = text.find('<', at + 1)) {
    if (TagAt(text, at)) return at;
  }
  return std::string_view::npos;
}

// The rest of the line from `from` (without CR LF) and where the next line starts.
std::string_view LineFrom(std::string_view text, std::size_t from, std::size_t& next) {
  // `from` may equal the text size: the line is then empty and `next` is the size too, which ends
  // the caller's loop.
  std::size_t end = text.find('\n', from);
  next = end == std::string_view::npos ? text.size() : end + 1;
  if (end == std::string_view::npos) end = text.size();
  std::string_view line = text.substr(from, end - from);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Content between two items: one trailing LF and then one trailing CR removed.
std::string ContentOf(std::string_view text) {
  // The order matters: "x\r\n" loses LF, then CR, and gives "x". Earlier line ends stay, so
  // "x\r\n\r\n" gives "x\r\n".
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return std::string(text);
}

std::vector<std::string_view> SplitFields(std::string_view line, std::size_t max_fields) {
  std::vector<std::string_view> fields;
  // Stops one short of the maximum, so the last field keeps its commas: with six fields,
  // "10,20,F,9,FF,a, b" ends in the caption "a, b". The result holds at least one field, even for
  // an empty line.
  while (fields.size() + 1 < max_fields) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) break;
    fields.push_back(line.substr(0, comma));
    line.remove_prefix(comma + 1);
  }
  fields.push_back(line);
  return fields;
}

std::string_view Field(const std::vector<std::string_view>& fields, std::size_t i) {
  return i < fields.size() ? fields[i] : std::string_view{};
}

HyperHeader ReadHeader(std::string_view line) {
  HyperHeader h;
  const auto f = SplitFields(line, 4);
  // The header's own default is passed as the fallback, so a missing height or width leaves it
  // unchanged.
  h.page_height = TwipsField(Field(f, 0), h.page_height, 0);
  h.page_width = TwipsField(Field(f, 1), h.page_width, 0);
  h.font_name = std::string(Field(f, 2));
  h.font_size = FontSizeField(Field(f, 3));
  return h;
}

HotWordItem ReadHotWord(std::string_view line) {
  HotWordItem w;
  const auto f = SplitFields(line, 6);
  w.top = TwipsField(Field(f, 0), 0, -kMaxTwips);
  w.left = TwipsField(Field(f, 1), 0, -kMaxTwips);
  // An empty name leaves the font unset, the same as a missing field.
  if (f.size() > 2 && !f[2].empty()) w.font_name = std::string(f[2]);
  const std::string_view size = Field(f, 3);
  w.font_size = FontSizeField(size);
  // The letters after the size's number.
  const std::string_view styles = size.substr(std::min(size.size(), NumberLength(size)));
  // The letters may stand in any order, but only capitals count: " 12BI" sets bold and italic.
  w.bold = styles.find('B') != std::string_view::npos;
  w.underline = styles.find('U') != std::string_view::npos;
  w.italic = styles.find('I') != std::string_view::npos;
  w.strikethru = styles.find('S') != std::string_view::npos;
  if (f.size() > 4) w.color = HexField(f[4], kHotWordBlue);
  w.caption = std::string(Field(f, 5));
  return w;
}

PictureItem ReadPicture(std::string_view line, bool animated) {
  PictureItem p;
  p.animated = animated;
  // With five fields the last one of a <MOV> still holds "file,interval", which is split below.
  // For a <PIC> a comma there stays part of the file name.
  const auto f = SplitFields(line, 5);
  p.top = TwipsField(Field(f, 0), 0, -kMaxTwips);
  p.left = TwipsField(Field(f, 1), 0, -kMaxTwips);
  p.height = TwipsField(Field(f, 2), 0, 0);
  p.width = TwipsField(Field(f, 3), 0, 0);
  std::string_view file = Field(f, 4);
  if (animated) {
    const std::size_t comma = file.find(',');
    if (comma != std::string_view::npos) {
      const auto ms = NumberField(file.substr(comma + 1));
      // Clamped as a double before the cast, so a huge interval cannot overflow the int. "F.BMP,0"
      // gives kMinFrameMs, while "F.BMP," has no number and gives kDefaultFrameMs.
      p.interval_ms =
          ms ? static_cast<int>(std::clamp(*ms, double(kMinFrameMs), double(kMaxFrameMs))) : kDefaultFrameMs;
      file = file.substr(0, comma);
    }
  }
  p.file = std::string(file);
  return p;
}

}  // namespace

HyperMemo ReadHyperMemo(std::string_view text) {
  HyperMemo memo;
  // The first header tag counts. TagAt does not know "<HPQ>", so a later one stays plain content.
  const std::size_t header_at = text.find(kHeaderTag);
  if (header_at == std::string_view::npos) {
    memo.page_text = std::string(text);
    return memo;
  }
  memo.page_text = std::string(text.substr(0, header_at));
  std::size_t pos = 0;
  memo.header = ReadHeader(LineFrom(text, header_at + kHeaderTag.size(), pos));

  // Where the content of the item read last goes (nowhere before the first item
  // and for items beyond the slots).
  std::string* content = nullptr;
  std::size_t content_from = pos;
  // `pos` is already past the whole line of the last tag, so a tag inside another tag's line is
  // read as part of its fields and not as an item.
  for (std::size_t at = NextTag(text, pos); at != std::string_view::npos; at = NextTag(text, pos)) {
    // The content is stored before the push_back below, which may move the vector's items and
    // leave this pointer dangling.
    if (content) *content = ContentOf(text.substr(content_from, at - content_from));
    content = nullptr;
    const Tag tag = *TagAt(text, at);
    const std::string_view line = LineFrom(text, at + 5, pos);
    content_from = pos;
    if (tag == Tag::kPop) {
      // With the slots full, `content` stays null, so the text of a dropped item is skipped and
      // does not overwrite that of the last kept one.
      if (memo.hot_words.size() < kMaxItems) {
        memo.hot_words.push_back(ReadHotWord(line));
        content = &memo.hot_words.back().content;
      } else {
        ++memo.dropped_items;
      }
    } else if (memo.pictures.size() < kMaxItems) {
      memo.pictures.push_back(ReadPicture(line, tag == Tag::kMov));
      content = &memo.pictures.back().content;
    } else {
      ++memo.dropped_items;
    }
  }
  // The last item has no tag after it, so its content runs to the end of the text.
  if (content) *content = ContentOf(text.substr(content_from));
  return memo;
}

ItemAction ActionOf(std::string_view content) {
  ItemAction a;
  if (content.empty()) return a;
  if (content.front() == '*') {
    a.kind = ItemAction::kCommand;
    a.text = std::string(content.substr(1));
    return a;
  }
  // Tested before the number is read, so "+05" is a return and not a move by 5.
  if (content.starts_with("+0") || content.starts_with("-0")) {
    a.kind = ItemAction::kReturn;
    return a;
  }
  if (content.front() == '+' || content.front() == '-') {
    // The number right after the sign, as written.
    const std::string_view digits = content.substr(1);
    // At most 18 digits are taken, which fit a long long with either sign; further digits are
    // ignored.
    std::size_t n = 0;
    while (n < digits.size() && n < 18 && digits[n] >= '0' && digits[n] <= '9') ++n;
    const long long steps = n ? std::atoll(std::string(digits.substr(0, n)).c_str()) : 0;
    // A leading 0 was handled above, so zero here means that no digit follows the sign: "+abc"
    // falls through and is shown as a message.
    if (steps != 0) {
      a.kind = ItemAction::kMove;
      a.steps = content.front() == '+' ? steps : -steps;
      return a;
    }
  }
  a.kind = ItemAction::kMessage;
  a.text = std::string(content);
  return a;
}

}  // namespace notebook
