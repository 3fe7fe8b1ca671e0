// What the options dialog shows of the settings and what its OK stores.
#pragma once

#include <string>

#include "notebook/settings.h"

namespace notebook {

// The dialog's boxes.
struct OptionsFields {
  std::string editor;           // Text1(0)
  std::string sound;            // Text1(1)
  std::string capture;          // Text1(2), enabled only without the built-in capture
  bool builtin_capture;         // Check1 "内部機能使用"
  bool pulse;                   // Option1(1) "ﾊﾟﾙｽ", else Option1(0) "ﾄｰﾝ"
  std::string port;             // Combo1: "COM1" or a device path
  std::string speed;            // Combo2: "2400"
  bool schedule_check;          // Check3D1
  bool utf8_notebooks = false;  // "新しいノートを UTF-8 で作る"
  bool operator==(const OptionsFields&) const = default;
};

// Opening: pulse when the dial prefix is "ATDP" (in any case), the built-in
// capture when no capture program is set, the port setting split at its last ":".
OptionsFields OptionsFromSettings(const Settings& settings);

// The first character of the boxes that the settings file (CP932) cannot store,
// "" when all can; OK refuses such a text with "Shift-JIS で保存できない文字が含まれています：「X」".
std::string UnstorableOptionsCharacter(const OptionsFields& fields);

// OK: the dial prefix becomes "ATDP" or "ATDT", the port the two boxes joined by
// ":", the capture program the box's text unless the built-in capture is chosen.
void ApplyOptions(const OptionsFields& fields, Settings& settings);

}  // namespace notebook
