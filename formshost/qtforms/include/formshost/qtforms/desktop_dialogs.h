// The common dialogs of real windows (the Qt runner installs them); for tests
// that drive the Qt front end without the runner.
#pragma once

#include "formshost/forms/common_dialog.h"

namespace fh::qtforms {

// The desktop's file dialog, a font dialog with a colour choice, the colour
// and print dialogs; needs the QApplication.
DialogProvider& DesktopDialogs();

}  // namespace fh::qtforms
