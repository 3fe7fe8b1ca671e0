#include "command_support.h"

namespace fenko {

void ReportRefusal(const notebook::Refusal& refusal) { fh::MsgBox(refusal.message, fh::vbOKOnly + fh::vbExclamation); }

}  // namespace fenko
