// FENKO's settings and their file "Fenko.ini" in the application directory.
//
// The file is CP932 with CR LF, written from scratch at exit in a fixed order:
//
//   [Fenko]
//   Left= 2460            (numbers carry a leading space when not negative)
//   Top= ..., Width= ..., Height= ...
//   TimeStamp=<mode>      (may be empty)
//   Editor=<program>
//   Sound =<program>
//   Capture =<program>    (only when a capture program is set)
//   COM =<port>           ("COM1:2400", or a device path and speed "/dev/ttyUSB0:9600")
//   ATD =<dial prefix>
//   Indent = No           (only when auto indent is off)
//   Schedule = No         (only when the schedule check is off)
//   TFont =<font description>    (only when it differs from the default)
//   MFont =<font description>    (only when it differs from the default)
//   Colors = Desktop      (only when the desktop's colours are chosen)
//   NewNotebooks = UTF-8  (only when new notebooks are made in UTF-8)
//
// Keys are recognised in any case; values keep the case they were written in
// (a program path must stay usable). A value that cannot be used (no number,
// out of range, control characters, not CP932) leaves that setting at its default.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace notebook {

// Font name, size, colour and effects: "ＭＳ 明朝, 12,80000008," and "B", "I",
// "U", "S" after the last "," for bold, italic, underline and strikethrough.
struct TextFont {
  std::string name = "ＭＳ 明朝";
  double size = 12;
  std::uint32_t color = 0x80000008;  // the system window-text colour
  bool bold = false, italic = false, underline = false, strikethrough = false;

  // The text as the settings file holds it.
  std::string Text() const;
  bool operator==(const TextFont&) const = default;
};

// Reads a font description; each part that cannot be used keeps its value from `fallback`.
TextFont ParseTextFont(std::string_view text, const TextFont& fallback);

// The time-stamp columns of the memo list; kUnset is the look of "MID" with no mode stored.
enum class TimeStampMode { kUnset, kNo, kN1, kN2, kMid, kYes };
// "", "NO", "N1", "N2", "MID", "Yes".
std::string_view TimeStampText(TimeStampMode mode);

struct Settings {
  int left = 0, top = 0;  // twips; the window centres itself before reading
  int width = 8745, height = 4800;
  TimeStampMode time_stamp = TimeStampMode::kUnset;
  std::string editor = "Notepad.exe";
  std::string sound = "SOUNDREC.EXE";
  std::string capture;  // empty: the built-in screen capture
  std::string port = "COM1:2400";
  std::string dial_prefix = "ATD";  // "ATDT" or "ATDP" once the options dialog was confirmed
  bool auto_indent = true;
  bool schedule_check = true;
  TextFont title_font;           // the memo list
  TextFont memo_font;            // the title box and the memo text
  bool desktop_colours = false;  // the windows in the desktop's palette
  bool utf8_notebooks = false;   // new notebooks are UTF-8 (with the byte-order mark), else CP932

  bool operator==(const Settings&) const = default;
};

// The window's size before the settings are read; Left and Top centre the
// designed 9450 x 5790 window on a screen of this size (twips).
Settings DefaultSettings(int screen_width, int screen_height);

// "Fenko.ini" in `app_dir` (an existing file of that name in any case is used).
std::filesystem::path SettingsFilePath(const std::filesystem::path& app_dir);

// Reads the settings from the file's bytes over `defaults`. Never throws.
Settings ParseSettings(std::string_view bytes, Settings defaults);
// Reads the file; a missing or unreadable file gives `defaults`. Never throws.
Settings ReadSettings(const std::filesystem::path& file, Settings defaults);

// The file's bytes. A value that CP932 cannot store is written as its default.
std::string SettingsBytes(const Settings& settings);
// Replaces the file atomically under its lock. Throws fh::RuntimeError when the
// folder cannot be written.
void WriteSettings(const std::filesystem::path& file, const Settings& settings);

// The start-up correction of a read window: a width below 4215 or a height below
// 2600 becomes the default size; a window that lies off the screen is centred.
void FitToScreen(Settings& settings, int screen_width, int screen_height);

}  // namespace notebook
