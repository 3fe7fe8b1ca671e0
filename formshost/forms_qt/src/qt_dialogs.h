// The common dialogs in real windows (private).
#pragma once

#include "formshost/forms/common_dialog.h"

namespace fh::forms_qt {

// The answers are optional so that a cancelled dialog differs from a choice: black, colour 0, is
// still an answer.
class QtDialogs : public DialogProvider {
 public:
  std::optional<FileDialogAnswer> fileDialog(const FileDialogRequest& request) override;
  std::optional<FontDialogAnswer> fontDialog(const FontDialogRequest& request) override;
  std::optional<Color> colorDialog(Color initial) override;
  std::optional<int> printDialog(const PrintDialogRequest& request) override;
};

}  // namespace fh::forms_qt
