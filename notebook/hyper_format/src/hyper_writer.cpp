/*
 * Writes hyper memos in the form that ReadHyperMemo reads, and derives the file names of animation
 * frames. HeaderLine, HotWordLine and PictureLine make single lines without a line end;
 * BuildHyperMemoText joins them with the page text and the contents. FrameName stands apart and
 * works on a file name alone.
 */
#include <cstdio>

#include "formshost/format.h"
#include "notebook/hyper_format.h"

namespace notebook {

namespace {

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

std::string HexColor(std::uint32_t color) {
  // Eight hexadecimal digits and the closing null fit. No zeros are put in front: 0xFF gives "FF"
  // and 0 gives "0".
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(color));
  return buf;
}

std::string HeaderLine(int page_height, int page_width, std::string_view font_name, double font_size) {
  return "<HPQ>" + fh::Str(static_cast<long long>(page_height)) + "," + fh::Str(static_cast<long long>(page_width)) +
         "," + std::string(font_name) + "," + fh::Str(font_size);
}

std::string HotWordLine(const HotWordItem& w) {
  // An unset size is written as 0, which FontSizeField reads back as unset.
  std::string line = "<POP>" + fh::Str(static_cast<long long>(w.top)) + "," + fh::Str(static_cast<long long>(w.left)) +
                     "," + w.font_name.value_or("") + "," + fh::Str(w.font_size.value_or(0));
  if (w.bold) line += "B";
  if (w.underline) line += "U";
  if (w.italic) line += "I";
  if (w.strikethru) line += "S";
  // The caption comes last because it may hold commas, which the reader keeps in the last field.
  return line + "," + HexColor(w.color) + "," + w.caption;
}

std::string PictureLine(const PictureItem& p, bool own_size) {
  std::string line = p.animated ? "<MOV>" : "<PIC>";
  line += fh::Str(static_cast<long long>(p.top)) + "," + fh::Str(static_cast<long long>(p.left)) + ",";
  // The size 1 by 1 marks an animation shown in its own size; for a still picture `own_size`
  // changes nothing.
  if (p.animated && own_size) {
    line += " 1, 1,";
  } else {
    line += fh::Str(static_cast<long long>(p.height)) + "," + fh::Str(static_cast<long long>(p.width)) + ",";
  }
  return line + p.file;
}

std::string AppendedItem(const BuiltItem& item) {
  return item.line + std::string(kCrLf) + item.content + std::string(kCrLf);
}

std::string BuildHyperMemoText(std::string_view text, std::string_view header_line,
                               const std::vector<BuiltItem>& hot_words, const std::vector<BuiltItem>& pictures) {
  std::string out(text);
  out += kCrLf;
  out += header_line;
  out += kCrLf;
  // Hot words go before pictures, and each list keeps its order.
  for (const BuiltItem& i : hot_words) out += AppendedItem(i);
  for (const BuiltItem& i : pictures) out += AppendedItem(i);
  return out;
}

std::string FrameName(std::string_view f, int n) {
  // The extension's "." of the file name (folders may hold dots of their own).
  const std::size_t name_at = f.find_last_of("/\\") == std::string_view::npos ? 0 : f.find_last_of("/\\") + 1;
  const std::size_t dot = f.find('.', name_at);
  if (dot == std::string_view::npos) return std::string(f);
  // Looks `back` characters before the dot, but never into the folder part.
  auto digit = [&](std::size_t back) { return dot >= name_at + back && f[dot - back] >= '0' && f[dot - back] <= '9'; };
  int d = 1;
  // `d` is the width of the frame number: "DOG3.BMP" gives 1 and "D123.BMP" gives 3, so frame 7 of
  // the latter is "D007.BMP". A longer number is not cut.
  if (digit(2)) ++d;
  if (digit(3)) ++d;
  const std::size_t keep = dot >= static_cast<std::size_t>(d) ? dot - d : 0;
  std::string number = std::to_string(n);
  while (static_cast<int>(number.size()) < d) number.insert(number.begin(), '0');
  return std::string(f.substr(0, keep)) + number + std::string(f.substr(dot));
}

}  // namespace notebook
