// The message shown when a typed text holds a character that TALO.DAT (CP932)
// cannot store; the dialog stays open and nothing is written.
#pragma once

#include <string>

#include "formshost/forms.h"
#include "formshost/runtime_error.h"

namespace schedule::talo {

inline void ShowUnstorableText(const fh::UnstorableTextError& e) {
  fh::MsgBox("Shift-JIS で保存できない文字が含まれています：「" + e.character + "」", fh::vbOKOnly + fh::vbExclamation);
}

}  // namespace schedule::talo
