#include "outside_programs.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "formshost/media_engine/sound.h"
#include "formshost/program_start.h"
#include "formshost/runtime_error.h"
#include "notebook/schedule_memo.h"

namespace notebook::fenko {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The program's file name in lower case, without its folder.
std::string BareProgram(std::string_view program) {
  std::string name = Lower(program);
  if (const auto cut = name.find_last_of("\\/"); cut != std::string::npos) name = name.substr(cut + 1);
  return name;
}

bool NamesNotepad(std::string_view editor) {
  const std::string name = BareProgram(fh::SplitCommandLine(editor).program);
  return name == "notepad.exe" || name == "notepad";
}

void CopyWhenMissing(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::exists(to, ec) || !fs::exists(from, ec)) return;
  fs::copy_file(from, to, fs::copy_options::skip_existing, ec);
}

}  // namespace

void InstallDataFiles(const fs::path& data_dir, const fs::path& app_dir) {
  for (std::string_view name : {kHelpNotebook, kRecordingTemplate}) {
    CopyWhenMissing(data_dir / name, app_dir / name);
  }
}

void StartEditor(std::string_view editor, const fs::path& file) {
  if (!NamesNotepad(editor)) {
    fh::StartRequest request = fh::SplitCommandLine(editor);
    request.arguments.push_back(file.string());
    fh::StartProgram(request);
    return;
  }
  if (const char* visual = std::getenv("VISUAL"); visual != nullptr && *visual != '\0') {
    fh::StartRequest request = fh::SplitCommandLine(visual);
    request.arguments.push_back(file.string());
    fh::StartProgram(request);
    return;
  }
  fh::OpenDocument(file);
}

void StartCommandLine(std::string_view line, const fs::path& program_dir) {
  fh::StartRequest request = fh::SplitCommandLine(line);
  const std::string name = BareProgram(request.program);
  if (name == "talo.exe" || name == "talo") {
    request.program = (program_dir / "talo").string();
  } else if (name == "notepad.exe" || name == "notepad") {
    if (request.arguments.empty()) return;
    StartEditor("Notepad.exe", request.arguments.front());
    return;
  }
  fh::StartProgram(request);
}

void StartWithArgument(std::string_view program, const fs::path& argument, const fs::path& program_dir) {
  fh::StartRequest request = fh::SplitCommandLine(program);
  const std::string name = BareProgram(request.program);
  if (name == "soundrec.exe" || name == "soundrec") request.program = (program_dir / "fenko-recorder").string();
  request.arguments.push_back(argument.string());
  fh::StartProgram(request);
}

void StartCalendar(const fs::path& program_dir, std::string_view date) {
  const std::vector<std::string> command = TaloCommand(program_dir, date);
  fh::StartRequest request;
  request.program = command.front();
  request.arguments.assign(command.begin() + 1, command.end());
  fh::StartProgram(request);
}

void PlaySound(const fs::path& wave) {
  // As the old asynchronous sound call: the result is not looked at, a missing
  // or broken file plays nothing.
  fh::media::PlaySound(wave);
}

bool HasWaveOutput() { return fh::media::WaveOutputDeviceCount() > 0; }

}  // namespace notebook::fenko
