// Building and extending hyper memos in the hyper-note window.
#include "hyper_host.h"
#include "hyper_note.h"

namespace fenko {

void Form2::SetUpEditing() {
  Command2.Click = [this] { unload(); };
}

void Form2::EditHotWord(int) {}

}  // namespace fenko
