// The file dialog of the main window (open kind, read-only box hidden); Cancel
// gives "". It asks for a file that exists unless the request takes a new name.
#pragma once

#include <string>

namespace notebook::fenko {

class Form1;

struct FileDialogRequest {
  std::string title;
  std::string filter;  // "Name (*.X)|*.X|..." pairs
  std::string default_extension;
  int filter_index = 1;
  // A name no file has yet is an answer too (a notebook made new or saved under it).
  bool new_name = false;
};

std::string AskFileName(Form1& w, const FileDialogRequest& request);

}  // namespace notebook::fenko
