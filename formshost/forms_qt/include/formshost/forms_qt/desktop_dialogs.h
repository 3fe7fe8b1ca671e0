// The common dialogs of real windows (the Qt runner installs them); for tests
// that drive the Qt front end without the runner.
#pragma once

#include "formshost/forms/common_dialog.h"

namespace fh::forms_qt {

// The desktop's file dialog, a font dialog with a colour choice, the colour
// and print dialogs; needs the QApplication.
DialogProvider& DesktopDialogs();

// Qt's own texts (the buttons and messages of its file, font, colour and print
// dialogs and of message boxes) in Japanese, whatever the desktop's language:
// the program around them speaks Japanese. False when the translations are not
// installed; Qt then speaks English.
bool UseJapaneseQtTexts();

}  // namespace fh::forms_qt
