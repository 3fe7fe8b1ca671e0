#include "command_support.h"

namespace notebook::fenko {

void ReportRefusal(const notebook::Refusal& refusal) { fh::MsgBox(refusal.message, fh::vbOKOnly + fh::vbExclamation); }

bool ConvertAfterRefusal(notebook::NotebookSession& session, const notebook::Refusal& refusal) {
  const std::filesystem::path notebook = refusal.convertible;
  const std::string question = refusal.message + "\r\n\r\n" + notebook::ConvertQuestion(notebook.filename().string());
  // No is the default: the old program cannot read the converted file.
  if (fh::MsgBox(question, fh::vbYesNo + fh::vbQuestion + fh::vbDefaultButton2) != fh::vbYes) return false;
  return RunReportingRefusal([&] { session.ConvertToUtf8(notebook); });
}

}  // namespace notebook::fenko
