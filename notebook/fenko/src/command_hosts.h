// The main window behind the narrow hosts its commands are written against.
#pragma once

#include "memo_kind_commands.h"
#include "notebook_file_commands.h"

namespace notebook::fenko {

class Form1;

// Runs a notebook-file command on `w`.
void WithNotebookFiles(Form1& w, void (*command)(NotebookFilesHost&));
// Runs a command of the memo kinds on `w`.
void WithMemoKinds(Form1& w, void (*command)(MemoKindsHost&));

}  // namespace notebook::fenko
