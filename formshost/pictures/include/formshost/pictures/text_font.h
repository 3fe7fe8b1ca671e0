// A font as programs name it, without Qt.
#pragma once

#include <string>

namespace fh {

// Names are kept as written ("ＭＳ 明朝"); the size is in points. The Qt side
// shows "ＭＳ 明朝" as IPA Mincho and "ＭＳ ゴシック", "System" and unknown
// names as IPA Gothic (see qt_bridge.h).
struct TextFont {
  std::string name = "ＭＳ ゴシック";
  double size = 9;
  bool bold = false, italic = false, underline = false, strikethru = false;
  bool operator==(const TextFont&) const = default;
};

}  // namespace fh
