// The memo list's time-stamp display modes: column widths, the list's width and
// where the memo text starts.
#pragma once

#include "notebook/settings.h"

namespace notebook::fenko {

struct TimeStampColumns {
  int title_width = 0, stamp_width = 0;  // list columns 0 and 1
  int list_width = 0;                    // Grid1 Width
  int text_left = 0;                     // Text1 and Picture2 Left
  bool operator==(const TimeStampColumns&) const = default;
};

inline constexpr int kTitleColumnWidth = 3200;
inline constexpr int kDateColumnWidth = 1030;

// The columns of `mode` for the base widths w0 (title) and w1 (date). The "N1"
// list is 10 twips narrower chosen from the menu than restored at start-up.
TimeStampColumns ColumnsFor(TimeStampMode mode, int w0, int w1, bool from_menu);

// How much wider than the designed 3800 twips the memo text is in `mode`.
int ExtraTextWidth(TimeStampMode mode, int w1);

}  // namespace notebook::fenko
