// The file dialog of the main window (open kind, read-only box hidden); Cancel
// gives "".
#pragma once

#include <string>

namespace notebook::fenko {

class Form1;

struct FileDialogRequest {
  std::string title;
  std::string filter;  // "Name (*.X)|*.X|..." pairs
  std::string default_extension;
  int filter_index = 1;
};

std::string AskFileName(Form1& w, const FileDialogRequest& request);

}  // namespace notebook::fenko
