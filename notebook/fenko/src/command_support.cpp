#include "command_support.h"

namespace notebook::fenko {

void ReportRefusal(const notebook::Refusal& refusal) { fh::MsgBox(refusal.message, fh::vbOKOnly + fh::vbExclamation); }

}  // namespace notebook::fenko
