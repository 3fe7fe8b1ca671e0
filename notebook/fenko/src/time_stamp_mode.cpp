/*
 * Maps a display mode to plain numbers without touching a control: ColumnsFor gives the grid's two
 * columns, the list's width and the text's left edge, and ExtraTextWidth gives the width the text
 * gains when that edge moves left.
 */
#include "time_stamp_mode.h"

namespace notebook::fenko {

namespace {
constexpr int kDesignedListWidth = 4575;
constexpr int kDesignedTextLeft = 4740;
constexpr int kNarrowBy = 700;
}  // namespace

TimeStampColumns ColumnsFor(TimeStampMode mode, int w0, int w1, bool from_menu) {
  const TimeStampColumns wide{w0 + w1 - 1, 1, kDesignedListWidth, kDesignedTextLeft};
  switch (mode) {
    case TimeStampMode::kNo:
      return wide;
    case TimeStampMode::kN1:
      return {w0 - 1, 1, w0 + (from_menu ? 350 : 360), kDesignedTextLeft - w1};
    case TimeStampMode::kN2:
      // With w0 3200 and w1 1030 this gives 2499, 1, 2840 and 3010; ExtraTextWidth returns the
      // matching 4740 - 3010 = 1730.
      return {w0 - 1 - kNarrowBy, 1, w0 - 360, kDesignedTextLeft - w1 - kNarrowBy};
    case TimeStampMode::kMid:
      return {w0, w1, kDesignedListWidth, kDesignedTextLeft};
    case TimeStampMode::kYes:
      return {w0 - kNarrowBy, w1 + kNarrowBy, kDesignedListWidth, kDesignedTextLeft};
    case TimeStampMode::kUnset:
      break;
  }
  return {w0, w1, kDesignedListWidth, kDesignedTextLeft};
}

int ExtraTextWidth(TimeStampMode mode, int w1) {
  switch (mode) {
    case TimeStampMode::kN1:
      return w1;
    case TimeStampMode::kN2:
      return w1 + kNarrowBy;
    default:
      return 0;
  }
}

}  // namespace notebook::fenko
