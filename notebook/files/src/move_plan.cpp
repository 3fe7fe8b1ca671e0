/*
 * Turns a drag in the memo list into a planned move and the questions to put to the user.
 */
#include "notebook/move_plan.h"

#include <cmath>

#include "formshost/format.h"

namespace notebook {

int RowOffset(int y, int h) {
  if (h <= 0) return 0;
  // Floor, not truncation: with h 20, y 30 gives 1 and y 5 gives -1, where a plain cast would give
  // 0.
  return static_cast<int>(std::floor((static_cast<double>(y) - h / 2.0) / h));
}

MovePlan PlanMove(int press_offset, int drop_offset, int current_row, int rows) {
  MovePlan plan;
  // The row the memo will follow: press 2, drop 4 and current row 2 give 3, announced as place 5.
  const long long target = static_cast<long long>(drop_offset) + (current_row - press_offset) - 1;
  if (target < 0) plan.questions.push_back({"データを先頭に移動します。", false});
  if (target == current_row) {
    plan.questions.push_back({"データを１つ下に移動します。", false});
    plan.kind = MovePlan::kDown;
  } else if (target == current_row - 1) {
    plan.questions.push_back({"移動先が移動元と同じ場所です。", true});
    plan.kind = MovePlan::kNothing;
  } else if (target >= rows - 1) {
    plan.questions.push_back({"データを最後に移動します。", false});
    plan.kind = MovePlan::kLast;
  } else {
    plan.questions.push_back({"データを" + fh::Str(target + 2) + "番目に移動します。", false});
    plan.kind = target < 0 ? MovePlan::kFirst : MovePlan::kAfterRow;
    if (target >= 0) plan.row = static_cast<std::size_t>(target);
  }
  return plan;
}

}  // namespace notebook
