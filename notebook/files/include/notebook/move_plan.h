// Moving a memo by dropping its row on the list: where it goes and what is asked.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace notebook {

// The row offset of a point in the visible list: integer part of
// ((y − h/2) / h) for a line height h (twips), rounded down.
int RowOffset(int y_twips, int line_height_twips);

// One confirmation (OK and Cancel, exclamation icon; OK only when `ok_only`).
struct MoveQuestion {
  std::string message;
  bool ok_only = false;
};

// The questions to ask, in order (a Cancel stops the move), and the destination.
struct MovePlan {
  std::vector<MoveQuestion> questions;
  enum Kind { kNothing, kFirst, kDown, kAfterRow, kLast } kind = kNothing;
  std::size_t row = 0;  // kAfterRow: the list row whose memo the moved one follows
};

// The plan for a row picked at `press_offset` (while `current_row` is current)
// and dropped at `drop_offset`, in a list of `rows` rows. The target is
// drop + (current − press) − 1.
MovePlan PlanMove(int press_offset, int drop_offset, int current_row, int rows);

}  // namespace notebook
