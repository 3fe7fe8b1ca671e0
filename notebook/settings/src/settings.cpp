/*
 * Reads and writes the settings text and corrects the window's place. Parsing starts from a set of
 * defaults and changes a field only when its line holds a usable value, so a damaged line costs
 * just that one setting. Writing leaves out most optional lines that equal the defaults, and what
 * is written reads back to the same settings. FitToScreen is a separate step for the caller, since
 * parsing knows nothing of the screen.
 */
#include "notebook/settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "formshost/codepage.h"
#include "formshost/dosname.h"
#include "formshost/format.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"

namespace notebook {

namespace {

// The designed size serves only to centre the window at first; the size it actually gets is the
// smaller default below.
constexpr int kDesignedWidth = 9450, kDesignedHeight = 5790;
constexpr int kDefaultWidth = 8745, kDefaultHeight = 4800;
constexpr int kMinWidth = 4215, kMinHeight = 2600;
// Window coordinates beyond this many twips (about 66,000 pixels) cannot be a real screen.
constexpr long long kMaxCoordinate = 1'000'000;
// Longer values cannot be program paths or port names.
constexpr std::size_t kMaxValueBytes = 4096;
constexpr double kMaxFontSize = 2048;

// Changes a to z alone, whatever the locale, and leaves the bytes of CP932 and UTF-8 characters as
// they are.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// Finds the word anywhere, even inside a longer one: " middle" contains "MID".
bool ContainsAscii(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    if (SameAscii(text.substr(i, word.size()), word)) return true;
  }
  return false;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A whole decimal number, optionally signed, with spaces around it.
std::optional<long long> ReadInteger(std::string_view text) {
  text = Trim(text);
  // from_chars takes a minus sign but no plus sign, so the plus is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: "12x" and values too large for long long are refused,
  // as is an empty text.
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<int> ReadCoordinate(std::string_view text) {
  const auto v = ReadInteger(text);
  // The limit also guarantees that the value fits into an int before it is narrowed.
  if (!v || *v < -kMaxCoordinate || *v > kMaxCoordinate) return std::nullopt;
  return static_cast<int>(*v);
}

// A text value: decoded from CP932, usable only when every byte decoded and no
// control character or overlong text is in it.
std::optional<std::string> ReadText(std::string_view raw) {
  if (raw.size() > kMaxValueBytes) return std::nullopt;
  // The cast matters where char is signed: lead bytes from 0x80 up would be negative there and
  // count as control characters. A tab is refused as well.
  if (std::any_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    return std::nullopt;
  }
  std::string text = fh::FromCp932(raw);
  if (text.find("\xEF\xBF\xBD") != std::string::npos) return std::nullopt;  // U+FFFD: bytes that are no CP932
  return text;
}

// Printable ASCII only (the modem's dial prefix).
std::optional<std::string> ReadAscii(std::string_view raw) {
  if (raw.empty() || raw.size() > 32) return std::nullopt;
  // A space is refused too, and the value arrives untrimmed, so " ATDT" with a leading space keeps
  // the default.
  if (!std::all_of(raw.begin(), raw.end(), [](char c) { return c > 0x20 && c < 0x7f; })) return std::nullopt;
  return std::string(raw);
}

std::string Hex(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(v));
  return buf;
}

// A line in CP932, or the same line with the default value when CP932 cannot store it.
std::string Cp932Line(std::string_view key, const std::string& value, const std::string& fallback) {
  // Key and value are converted together, and a single unstorable character replaces the whole
  // value by the fallback.
  if (auto bytes = fh::TryToCp932(std::string(key) + value)) return *bytes + "\r\n";
  return fh::ToCp932(std::string(key) + fallback) + "\r\n";
}

}  // namespace

std::string TextFont::Text() const {
  // Str puts a space before a number that is not negative, hence "ＭＳ 明朝, 12,80000008,". The last
  // comma is written even without effects.
  std::string out = name + "," + fh::Str(size) + "," + Hex(color) + ",";
  if (bold) out += "B";
  if (italic) out += "I";
  if (underline) out += "U";
  if (strikethrough) out += "S";
  return out;
}

TextFont ParseTextFont(std::string_view text, const TextFont& fallback) {
  TextFont f = fallback;
  std::array<std::string_view, 4> part{};
  // Only the first three commas separate; whatever follows the third belongs to the effects. In
  // "Mincho, 9" the text runs out after the size, so colour and effects stay empty and keep the
  // fallback's values.
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
      part[i] = text;
      text = {};
      break;
    }
    part[i] = text.substr(0, comma);
    text.remove_prefix(comma + 1);
  }
  part[3] = text;

  if (!Trim(part[0]).empty()) f.name = std::string(part[0]);
  double size = 0;
  const std::string_view s = Trim(part[1]);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), size);
  // Rounding comes before the range check, so 10.126 becomes 10.13, while 0.004 becomes 0 and is
  // refused.
  size = std::round(size * 100) / 100;  // points to the hundredth, as a font dialog gives them
  if (!s.empty() && ec == std::errc{} && end == s.data() + s.size() && size > 0 && size <= kMaxFontSize) {
    f.size = size;
  }
  const std::string_view c = Trim(part[2]);
  std::uint32_t color = 0;
  const auto [cend, cec] = std::from_chars(c.data(), c.data() + c.size(), color, 16);
  // Up to eight hex digits fit the 32-bit colour. A prefix such as "0x" stops the reading early
  // and leaves the colour unchanged.
  if (!c.empty() && c.size() <= 8 && cec == std::errc{} && cend == c.data() + c.size()) f.color = color;
  // The effects are only switched on, as the file names them.
  if (ContainsAscii(part[3], "B")) f.bold = true;
  if (ContainsAscii(part[3], "I")) f.italic = true;
  if (ContainsAscii(part[3], "U")) f.underline = true;
  if (ContainsAscii(part[3], "S")) f.strikethrough = true;
  return f;
}

// These words are the ones ParseSettings looks for, in any case. The unset mode gives an empty
// text, which names no mode and so leaves the default on reading.
std::string_view TimeStampText(TimeStampMode mode) {
  switch (mode) {
    case TimeStampMode::kNo:
      return "NO";
    case TimeStampMode::kN1:
      return "N1";
    case TimeStampMode::kN2:
      return "N2";
    case TimeStampMode::kMid:
      return "MID";
    case TimeStampMode::kYes:
      return "Yes";
    case TimeStampMode::kUnset:
      break;
  }
  return "";
}

Settings DefaultSettings(int screen_width, int screen_height) {
  Settings s;
  // On a screen of 15360 x 11520 this gives left 2955 and top 2865. The other fields keep the
  // values from their declarations.
  s.left = (screen_width - kDesignedWidth) / 2;
  s.top = (screen_height - kDesignedHeight) / 2;
  return s;
}

std::filesystem::path SettingsFilePath(const std::filesystem::path& app_dir) {
  return fh::ResolveDosName(app_dir, "Fenko.ini");
}

Settings ParseSettings(std::string_view bytes, Settings s) {
  fh::ForEachLine(bytes, [&s](std::string_view line) {
    // Splitting at the first "=" lets a value contain further ones. Lines without any, such as
    // "[Fenko]", are skipped.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return;
    // The key is trimmed because some are written with a space before the "=", as in "Sound =".
    // The value is passed on as it stands, so spaces in a program path survive.
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view raw = line.substr(eq + 1);
    auto is = [key](std::string_view name) { return SameAscii(key, name); };

    if (is("LEFT") || is("TOP")) {
      if (const auto v = ReadCoordinate(raw)) (is("LEFT") ? s.left : s.top) = *v;
    } else if (is("WIDTH") || is("HEIGHT")) {
      // A window needs a positive size, so zero and negative numbers are ignored here, while left
      // and top may be negative.
      if (const auto v = ReadCoordinate(raw); v && *v > 0) (is("WIDTH") ? s.width : s.height) = *v;
    } else if (is("TIMESTAMP")) {
      // The last mode word named wins, as each test is made in turn.
      if (ContainsAscii(raw, "NO")) s.time_stamp = TimeStampMode::kNo;
      if (ContainsAscii(raw, "N1")) s.time_stamp = TimeStampMode::kN1;
      if (ContainsAscii(raw, "N2")) s.time_stamp = TimeStampMode::kN2;
      if (ContainsAscii(raw, "MID")) s.time_stamp = TimeStampMode::kMid;
      if (ContainsAscii(raw, "YES")) s.time_stamp = TimeStampMode::kYes;
    } else if (is("EDITOR") || is("SOUND") || is("CAPTURE") || is("COM")) {
      if (auto v = ReadText(raw))
        (is("EDITOR") ? s.editor : is("SOUND") ? s.sound : is("CAPTURE") ? s.capture : s.port) = *v;
    } else if (is("ATD")) {
      if (auto v = ReadAscii(raw)) s.dial_prefix = *v;
    } else if (is("INDENT")) {
      // This line can only switch the setting off; any other value leaves it as the defaults have
      // it.
      if (ContainsAscii(raw, "NO")) s.auto_indent = false;
    } else if (is("SCHEDULE")) {
      if (ContainsAscii(raw, "NO")) s.schedule_check = false;
    } else if (is("COLORS")) {
      // Unlike the two settings above, this one is set either way, so a value without the word
      // turns it off.
      s.desktop_colours = ContainsAscii(raw, "DESKTOP");
    } else if (is("NEWNOTEBOOKS")) {
      s.utf8_notebooks = ContainsAscii(raw, "UTF-8");
    } else if (is("TFONT") || is("MFONT")) {
      if (auto v = ReadText(raw)) {
        TextFont& font = is("TFONT") ? s.title_font : s.memo_font;
        // The font read so far is its own fallback, so a repeated line changes only the parts it
        // names.
        font = ParseTextFont(*v, font);
      }
    }
  });
  return s;
}

Settings ReadSettings(const std::filesystem::path& file, Settings defaults) {
  try {
    if (!fh::FileExists(file)) return defaults;
    // The mapping lasts until parsing is done, and the result holds its own strings, so nothing
    // points into the file afterwards.
    const fh::MappedFile content(file);
    return ParseSettings(content.bytes(), std::move(defaults));
  } catch (const std::exception&) {
    return defaults;
  }
}

std::string SettingsBytes(const Settings& s) {
  // Default values, used to decide which lines can be left out and as replacements for texts CP932
  // cannot store.
  const Settings d;
  std::string out = "[Fenko]\r\n";
  out += "Left=" + fh::Str(static_cast<long long>(s.left)) + "\r\n";
  out += "Top=" + fh::Str(static_cast<long long>(s.top)) + "\r\n";
  out += "Width=" + fh::Str(static_cast<long long>(s.width)) + "\r\n";
  out += "Height=" + fh::Str(static_cast<long long>(s.height)) + "\r\n";
  out += "TimeStamp=" + std::string(TimeStampText(s.time_stamp)) + "\r\n";
  out += Cp932Line("Editor=", s.editor, d.editor);
  out += Cp932Line("Sound =", s.sound, d.sound);
  // An unstorable capture program drops the whole line, which reads back as empty, the default.
  // The fallback would leave a bare key in the file.
  if (!s.capture.empty() && fh::IsCp932Storable(s.capture)) out += Cp932Line("Capture =", s.capture, "");
  out += Cp932Line("COM =", s.port, d.port);
  out += Cp932Line("ATD =", s.dial_prefix, d.dial_prefix);
  if (!s.auto_indent) out += "Indent = No\r\n";
  if (!s.schedule_check) out += "Schedule = No\r\n";
  // The name is the one part of the description that can hold characters outside ASCII, so
  // checking it decides for the whole line.
  if (s.title_font != d.title_font && fh::IsCp932Storable(s.title_font.name))
    out += Cp932Line("TFont =", s.title_font.Text(), "");
  if (s.memo_font != d.memo_font && fh::IsCp932Storable(s.memo_font.name))
    out += Cp932Line("MFont =", s.memo_font.Text(), "");
  if (s.desktop_colours) out += "Colors = Desktop\r\n";
  if (s.utf8_notebooks) out += "NewNotebooks = UTF-8\r\n";
  return out;
}

void WriteSettings(const std::filesystem::path& file, const Settings& settings) {
  // The complete content is built before the file is touched.
  fh::ReplaceFile(file, SettingsBytes(settings));
}

void FitToScreen(Settings& s, int screen_width, int screen_height) {
  // The size is corrected first because the position checks below depend on it.
  if (s.width < kMinWidth) s.width = kDefaultWidth;
  if (s.height < kMinHeight) s.height = kDefaultHeight;
  // On a screen 15360 wide, a width of 8745 allows left from 0 to 6615; 7000 would be moved to
  // 3307. A window wider than the screen is centred whatever its left, so a width of 16000 gets
  // -320.
  if (s.left < 0 || s.left > screen_width - s.width) s.left = (screen_width - s.width) / 2;
  if (s.top < 0 || s.top > screen_height - s.height) s.top = (screen_height - s.height) / 2;
}

}  // namespace notebook
