// Text: measuring, output at a point with the text alignment, and
// DrawText with its line breaking.
#include "gdi_state.h"

#include <algorithm>
#include <cstdlib>

namespace fh {

using namespace detail;

namespace {

// Measures and draws text through a DC's backend. The entry points turn pointer and length into a
// view, note the call, then measure or draw; DrawText first splits the text with BreakLines and
// places each line itself. TextOut and DrawText both draw through OutputRun, which applies and
// advances the current position when TA_UPDATECP is set. NullDc supplies simple fixed metrics.
std::string_view TextOf(const char* text, int n) {
  if (!text) return {};
  return n < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(n));
}

// Width of the run, in the direction of the baseline, and where the
// current position goes after it.
void OutputRun(Dc& d, int x, int y, std::string_view text, const RECT* clip) {
  DcState& s = d.state;
  // The current position replaces the x and y passed in, including those that DrawText worked out
  // for a line.
  if (s.textAlign & TA_UPDATECP) {
    x = s.pos.x;
    y = s.pos.y;
  }
  d.backend->textOut(s, x, y, text, clip);
  Drawn(d);
  if (s.textAlign & TA_UPDATECP) {
    TextSize ts = d.backend->textExtent(s.fontInfo, text);
    int w = ts.cx;
    // TA_CENTER contains the bit of TA_RIGHT, so the whole mask is compared. Left-aligned text
    // moves the position forward by its width, right-aligned text moves it back, and centred text
    // leaves it.
    UINT h = s.textAlign & TA_CENTER;
    int along = h == TA_CENTER ? 0 : (h == TA_RIGHT ? -w : w);
    // The baseline turns counter-clockwise with the escapement; y grows downwards.
    int esc = ((s.fontInfo.lfEscapement % 3600) + 3600) % 3600;
    int dx = along, dy = 0;
    // Only quarter turns are handled; other angles move the position as if horizontal. A
    // left-aligned run 40 wide at 900 moves y from 100 to 60, and -900 has been normalised to
    // 2700, which moves it down.
    if (esc == 900) {
      dx = 0;
      dy = -along;
    } else if (esc == 1800) {
      dx = -along;
      dy = 0;
    } else if (esc == 2700) {
      dx = 0;
      dy = along;
    }
    s.pos = POINT{static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy)};
  }
}

// Splits text into lines: at line breaks, and with word breaking at spaces
// and between double-byte characters.
std::vector<std::string_view> BreakLines(DcBackend& b, const LOGFONT& lf, std::string_view text, UINT fmt, int width) {
  // The lines are views into `text`, so the caller's buffer must outlive them.
  std::vector<std::string_view> lines;
  // Line breaks in the text are left in place here, and the backend gets them as part of the run.
  if (fmt & DT_SINGLELINE) {
    lines.push_back(text);
    return lines;
  }
  size_t start = 0;
  // The comparison includes the end, so text that finishes with a line break gets one more, empty
  // line.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (!(fmt & DT_WORDBREAK) || b.textExtent(lf, para).cx <= width) {
      lines.push_back(para);
    } else {
      while (!para.empty()) {
        // The longest prefix that fits and ends at a break: before a
        // space, or next to a double-byte character; a word wider
        // than the box stays whole.
        size_t fit = 0;
        for (size_t i = 1; i <= para.size(); ++i) {
          if (i < para.size() && (static_cast<unsigned char>(para[i]) & 0xC0) == 0x80) continue;  // inside a character
          bool wideBefore = static_cast<unsigned char>(para[i - 1]) >= 0x80;
          bool wideAfter = i < para.size() && static_cast<unsigned char>(para[i]) >= 0x80;
          bool isBreak = i == para.size() || para[i] == ' ' || wideBefore || wideAfter;
          // A break after a space is passed over, so a run of spaces breaks at its first one and a
          // line does not end in a space.
          if (!isBreak || para[i - 1] == ' ') continue;
          // The first break is accepted unmeasured, which lets a word that is too wide through and
          // keeps the loop moving. At 8 pixels a character and width 40, "aa bb cc" accepts 2 and
          // 5, finds 64 too wide at 8, and yields "aa bb" and then "cc".
          if (fit > 0 && b.textExtent(lf, para.substr(0, i)).cx > width) break;
          fit = i;
        }
        lines.push_back(para.substr(0, fit));
        para.remove_prefix(fit);
        while (!para.empty() && para.front() == ' ') para.remove_prefix(1);
      }
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace

TextSize NullDc::textExtent(const LOGFONT& font, std::string_view text) {
  // A negative height is taken by its size, and 0 means 16.
  int h = font.lfHeight == 0 ? 16 : std::abs(font.lfHeight);
  int w = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    // ASCII counts half the height, other characters the full height, added once at the lead byte;
    // continuation bytes add nothing. At height 16, one ASCII and one three-byte character give 8
    // + 16 = 24.
    if (c < 0x80)
      w += h / 2;
    else if ((c & 0xC0) == 0xC0)
      w += h;
  }
  return TextSize{w, h, h * 13 / 16};
}

}  // namespace fh

using namespace fh;
using namespace fh::detail;

extern "C" {

// ---- Text ------------------------------------------------------------------

DWORD GetTextExtent(HDC hdc, const char* text, int n) {
  Dc* d = DcOf(hdc);
  if (!d) return 0;
  std::string_view t = TextOf(text, n);
  Note(*d, "GetTextExtent", {n}, {}, std::string(t));
  TextSize s = d->backend->textExtent(d->state.fontInfo, t);
  // Width is in the low word and height in the high word: 40 by 16 gives 0x00100028.
  return static_cast<DWORD>(MAKELONG(s.cx, s.cy));
}

BOOL TextOut(HDC hdc, int x, int y, const char* text, int n) {
  Dc* d = DcOf(hdc);
  if (!d) return 0;
  std::string_view t = TextOf(text, n);
  Note(*d, "TextOut", {x, y, n}, {}, std::string(t));
  OutputRun(*d, x, y, t, nullptr);
  return 1;
}

int DrawText(HDC hdc, const char* text, int n, RECT* rc, UINT format) {
  Dc* d = DcOf(hdc);
  if (!d || !rc) return 0;
  std::string_view t = TextOf(text, n);
  Note(*d, "DrawText", {n, rc->left, rc->top, rc->right, rc->bottom, format}, {}, std::string(t));
  DcBackend& b = *d->backend;
  const LOGFONT& lf = d->state.fontInfo;
  int lineHeight = b.textExtent(lf, "").cy;
  // A backend may report no height for empty text, so a letter is measured instead.
  if (lineHeight <= 0) lineHeight = b.textExtent(lf, "M").cy;
  std::vector<std::string_view> lines = BreakLines(b, lf, t, format, rc->right - rc->left);
  int height = lineHeight * static_cast<int>(lines.size());
  // Measuring only: right and bottom are fitted to the widest line and the total height, left and
  // top stay, and nothing is drawn.
  if (format & DT_CALCRECT) {
    int w = 0;
    for (auto l : lines) w = std::max(w, b.textExtent(lf, l).cx);
    rc->right = static_cast<int16_t>(rc->left + w);
    rc->bottom = static_cast<int16_t>(rc->top + height);
    return height;
  }
  int y = rc->top;
  // Vertical placement applies to single-line text only. With top 0, bottom 40 and line height 16,
  // centring gives y 12.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = (rc->top + rc->bottom - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      y = rc->bottom - lineHeight;
  }
  RECT clip = *rc;
  for (auto line : lines) {
    int w = b.textExtent(lf, line).cx;
    int x = rc->left;
    if (format & DT_CENTER)
      x = (rc->left + rc->right - w) / 2;
    else if (format & DT_RIGHT)
      x = rc->right - w;
    // Empty lines are not drawn but still take up their height below.
    if (!line.empty()) OutputRun(*d, x, y, line, (format & DT_NOCLIP) ? nullptr : &clip);
    y += lineHeight;
  }
  return height;
}

}  // extern "C"
