/*
 * Translates between the settings and the dialog's boxes: opening takes the combined values apart,
 * and OK joins them again after the texts were checked for CP932.
 */
#include "notebook/options.h"

#include "formshost/codepage.h"

namespace notebook {

namespace {
bool IsPulse(std::string_view prefix) {
  return prefix.size() == 4 && (prefix[0] | 0x20) == 'a' && (prefix[1] | 0x20) == 't' && (prefix[2] | 0x20) == 'd' &&
         (prefix[3] | 0x20) == 'p';
}
}  // namespace

OptionsFields OptionsFromSettings(const Settings& s) {
  // "COM1:2400" gives "COM1" and "2400". Without a colon the whole text is the port and the speed
  // stays empty.
  const std::size_t colon = s.port.rfind(':');
  return OptionsFields{
      .editor = s.editor,
      .sound = s.sound,
      .capture = s.capture,
      .builtin_capture = s.capture.empty(),
      .pulse = IsPulse(s.dial_prefix),
      .port = s.port.substr(0, colon),
      .speed = colon == std::string::npos ? std::string{} : s.port.substr(colon + 1),
      .schedule_check = s.schedule_check,
      .utf8_notebooks = s.utf8_notebooks,
  };
}

std::string UnstorableOptionsCharacter(const OptionsFields& f) {
  for (const std::string* text : {&f.editor, &f.sound, &f.capture, &f.port, &f.speed}) {
    if (std::string c = fh::FirstUnstorableCharacter(*text); !c.empty()) return c;
  }
  return {};
}

void ApplyOptions(const OptionsFields& f, Settings& s) {
  s.editor = f.editor;
  s.sound = f.sound;
  s.dial_prefix = f.pulse ? "ATDP" : "ATDT";
  s.port = f.port + ":" + f.speed;
  // The empty text is what marks the built-in capture, so the next opening ticks its box again.
  s.capture = f.builtin_capture ? std::string{} : f.capture;
  s.schedule_check = f.schedule_check;
  s.utf8_notebooks = f.utf8_notebooks;
}

}  // namespace notebook
