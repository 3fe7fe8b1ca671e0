// The `capture` action of scripted runs: the screen capture window driven as
// the user drives it. Language: README.md, "Scripted runs".
#pragma once

namespace fh {

void RegisterCaptureScriptCommand();

}  // namespace fh
