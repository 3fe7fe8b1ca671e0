// The common dialogs of scripted runs: answers queued by the script's
// `dialog` lines, each dialog printed with the answer it took.
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <string>

#include "formshost/forms/common_dialog.h"

namespace fh {

class ScriptedDialogs : public DialogProvider {
 public:
  // `mistake(line, message)` reports a script error.
  ScriptedDialogs(std::ostream& out, std::function<void(int, const std::string&)> mistake);

  // Queues the answer of script line `line`: "file PATH", "font NAME SIZE
  // [bold] [italic] [underline] [strikethru] [&H00BBGGRR]", "color &H00BBGGRR",
  // "print [COPIES]" or "cancel". False when it does not read.
  bool queue(int line, const std::string& answer);
  // Reports as mistakes the answers queued after line `after` and before line
  // `before` that no dialog took, and drops them.
  void dropUnused(int after, int before);

  std::optional<FileDialogAnswer> fileDialog(const FileDialogRequest& request) override;
  std::optional<FontDialogAnswer> fontDialog(const FontDialogRequest& request) override;
  std::optional<Color> colorDialog(Color initial) override;
  std::optional<int> printDialog(const PrintDialogRequest& request) override;

 private:
  struct Answer {
    int line;
    std::string kind;  // "file", "font", "color", "print", "cancel"
    std::string text;  // as written after the kind
    FontDialogAnswer font;
    Color color = 0;
    int copies = 1;
  };
  // The next answer for a dialog of `kind` (nullptr: cancel; printed).
  const Answer* take(const std::string& kind);
  std::ostream& out_;
  std::function<void(int, const std::string&)> mistake_;
  std::deque<Answer> answers_;
  Answer current_;
};

}  // namespace fh
