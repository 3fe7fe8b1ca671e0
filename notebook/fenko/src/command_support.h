// What the main window's steps share: a refused step reported in the system's
// words, and the hourglass while a step works.
#pragma once

#include <utility>

#include "formshost/forms.h"
#include "notebook/messages.h"
#include "notebook/notebook_session.h"

namespace notebook::fenko {

// Shows a refusal (a name, a file or a step the notebook cannot take) in a warning box.
void ReportRefusal(const notebook::Refusal& refusal);

// Runs `step`; a refusal ends it and is reported. False when it was refused.
template <class Step>
bool RunReportingRefusal(Step&& step) {
  try {
    std::forward<Step>(step)();
    return true;
  } catch (const notebook::Refusal& r) {
    ReportRefusal(r);
    return false;
  }
}

// Asks whether the CP932 notebook that refused a text is to be converted to
// UTF-8 (the refusal's message, then the question); on Yes converts it. True
// when it was converted.
bool ConvertAfterRefusal(notebook::NotebookSession& session, const notebook::Refusal& refusal);

// Runs `step` as RunReportingRefusal does; text that a CP932 notebook cannot
// store offers to convert that notebook to UTF-8, and `step` runs once more
// after the conversion.
template <class Step>
bool RunOfferingUtf8(notebook::NotebookSession& session, Step&& step) {
  try {
    step();
    return true;
  } catch (const notebook::Refusal& r) {
    if (r.convertible.empty()) {
      ReportRefusal(r);
      return false;
    }
    if (!ConvertAfterRefusal(session, r)) return false;
  }
  return RunReportingRefusal(std::forward<Step>(step));
}

// The hourglass over `target` (a form or a control) for the life of the
// scope, the default pointer after it, however the scope is left.
template <class Target>
class BusyCursor {
 public:
  explicit BusyCursor(Target& target) : target_(target) { target_.setMousePointer(fh::vbHourglass); }
  ~BusyCursor() { target_.setMousePointer(fh::vbDefault); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  Target& target_;
};

}  // namespace notebook::fenko
