// The main window behind the narrow hosts its commands are written against.
#pragma once

#include "notebook_file_commands.h"

namespace fenko {

class Form1;

// Runs a notebook-file command on `w`.
void WithNotebookFiles(Form1& w, void (*command)(NotebookFilesHost&));

}  // namespace fenko
