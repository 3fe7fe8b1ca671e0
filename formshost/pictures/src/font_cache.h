// The screen fonts met so far with their metrics: building a QFont and its
// metrics is the dear part of measuring, and programs use a few fonts.
#pragma once

#include <QFont>
#include <QFontMetrics>

#include "formshost/pictures/text_font.h"

namespace fh::pictures {

struct ScreenFontEntry {
  TextFont desc;
  QFont font;
  QFontMetrics metrics;
};

// Starts the offscreen GUI application when there is none.
const ScreenFontEntry& CachedScreenFont(const TextFont& desc);

}  // namespace fh::pictures
