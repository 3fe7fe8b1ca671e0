/*
 * Turns the editor, recorder and command line settings into start requests, putting programs of
 * this system in place of the old Windows names, and starts them. EditorCommand decides which
 * editor runs; StartEditor starts that command and EditorShown prints it, so the options dialog
 * and the real start follow the same choice. Names are compared by BareProgram, without folder or
 * case. StartEditor reports a failed start itself, while StartCommandLine, StartWithArgument and
 * OpenCalendar let the error reach their caller.
 */
#include "outside_programs.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "formshost/default_application.h"
#include "formshost/forms.h"
#include "formshost/media_engine/sound.h"
#include "formshost/program_start.h"
#include "formshost/runtime_error.h"
#include "notebook/schedule_memo.h"
#include "schedule/talo_link.h"

namespace notebook::fenko {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes of
  // UTF-8 text can be where char is signed.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The program's file name in lower case, without its folder.
std::string BareProgram(std::string_view program) {
  std::string name = Lower(program);
  // Cuts at either kind of slash, as old settings hold Windows paths: "C:\Windows\NOTEPAD.EXE"
  // gives "notepad.exe".
  if (const auto cut = name.find_last_of("\\/"); cut != std::string::npos) name = name.substr(cut + 1);
  return name;
}

bool NamesNotepad(std::string_view editor) {
  // Only the program word is compared, so a setting with arguments after it still counts as
  // Notepad.
  const std::string name = BareProgram(fh::SplitCommandLine(editor).program);
  return name == "notepad.exe" || name == "notepad";
}

// The editor settings that stand for the desktop's editor.
bool NamesDesktopEditor(std::string_view editor) {
  return editor.find_first_not_of(" \t") == std::string_view::npos || NamesNotepad(editor);
}

// The command of an environment variable ($VISUAL, $EDITOR) whose program can
// be found; nothing when it is unset, blank or names no program here.
std::optional<fh::StartRequest> ProgramOfVariable(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || std::string_view(value).find_first_not_of(" \t") == std::string_view::npos) {
    return std::nullopt;
  }
  // The value may carry arguments, as in "emacs -nw"; only its program word is looked up.
  fh::StartRequest request = fh::SplitCommandLine(value);
  if (fh::FindProgram(request.program).empty()) return std::nullopt;
  return request;
}

// A terminal window that runs the command after its "-e": the desktop's
// terminal of Debian's alternatives, else xterm.
std::optional<fh::StartRequest> TerminalCommand() {
  for (const char* terminal : {"x-terminal-emulator", "xterm"}) {
    if (!fh::FindProgram(terminal).empty()) return fh::StartRequest{terminal, {"-e"}};
  }
  return std::nullopt;
}

// A command as a user reads it: its words, quoted where they hold a blank.
std::string CommandText(const fh::StartRequest& request) {
  // For reading only: quotes inside a word are not escaped, so the text need not split back into
  // the same words.
  auto word = [](const std::string& w) { return w.find_first_of(" \t") == std::string::npos ? w : "\"" + w + "\""; };
  std::string text = word(request.program);
  for (const std::string& argument : request.arguments) text += " " + word(argument);
  return text;
}

bool NamesRecorder(std::string_view program) {
  // A blank setting is not taken for the recorder, unlike a blank editor setting, which stands for
  // the desktop's editor.
  if (program.find_first_not_of(" \t") == std::string_view::npos) return false;
  const std::string name = BareProgram(fh::SplitCommandLine(program).program);
  return name == "soundrec.exe" || name == "soundrec" || name == "fenko-recorder";
}

void CopyWhenMissing(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::exists(to, ec) || !fs::exists(from, ec)) return;
  // skip_existing keeps a file that appeared since the check above; a failed copy is silently
  // passed over.
  fs::copy_file(from, to, fs::copy_options::skip_existing, ec);
}

}  // namespace

void InstallDataFiles(const fs::path& data_dir, const fs::path& app_dir) {
  for (std::string_view name : {kHelpNotebook, kRecordingTemplate}) {
    CopyWhenMissing(data_dir / name, app_dir / name);
  }
}

std::optional<fh::StartRequest> EditorCommand(std::string_view editor, const fs::path& file) {
  auto with_file = [&file](fh::StartRequest request) {
    if (!file.empty()) request.arguments.push_back(file.string());
    return request;
  };
  // A setting of the user's own is not looked up first; if it cannot start, StartEditor finds out.
  if (!NamesDesktopEditor(editor)) return with_file(fh::SplitCommandLine(editor));
  if (auto visual = ProgramOfVariable("VISUAL")) return with_file(*visual);
  if (auto editor_variable = ProgramOfVariable("EDITOR")) {
    // A terminal editor needs a terminal window of its own: FENKO has none.
    if (auto terminal = TerminalCommand()) {
      // With EDITOR="vim -n" and xterm the command becomes: xterm -e vim -n, then the file. When
      // no terminal is found, the desktop's default application is tried instead.
      terminal->arguments.push_back(editor_variable->program);
      terminal->arguments.insert(terminal->arguments.end(), editor_variable->arguments.begin(),
                                 editor_variable->arguments.end());
      return with_file(*terminal);
    }
  }
  // The file goes into this lookup, so with_file is not applied to the words that come back.
  const auto desktop = fh::desktop::DefaultApplicationFor("text/plain", file.string());
  if (!desktop) return std::nullopt;
  fh::StartRequest request;
  if (desktop->terminal) {
    auto terminal = TerminalCommand();
    if (!terminal) return std::nullopt;
    request = *terminal;
  }
  for (const std::string& word : desktop->words) {
    // The first word becomes the program only when no terminal was put there above; behind a
    // terminal every word is an argument after "-e".
    if (request.program.empty()) {
      request.program = word;
    } else {
      request.arguments.push_back(word);
    }
  }
  return request;
}

std::string EditorShown(std::string_view editor) {
  if (!NamesDesktopEditor(editor)) return std::string(editor);
  // The empty path makes with_file add nothing, so the command appears without a file.
  const auto command = EditorCommand(editor, {});
  return command ? CommandText(*command) : std::string();
}

void StartEditor(std::string_view editor, const fs::path& file) {
  const std::optional<fh::StartRequest> command = EditorCommand(editor, file);
  // The hint for the case that no editor was found; a command that fails to start takes its place
  // below.
  std::string detail = "環境変数 VISUAL か EDITOR を設定するか、\r\n環境設定でエディタを指定してください";
  if (command) {
    try {
      fh::StartProgram(*command);
      return;
    } catch (const fh::RuntimeError&) {
      detail = CommandText(*command);
    }
  }
  fh::MsgBox(std::string(kNoEditor) + "\r\n\r\n" + detail, fh::vbOKOnly + fh::vbExclamation);
}

void StartCommandLine(std::string_view line, const fs::path& program_dir) {
  fh::StartRequest request = fh::SplitCommandLine(line);
  const std::string name = BareProgram(request.program);
  if (name == "talo.exe" || name == "talo") {
    // Only the program is replaced; the arguments of the line are kept.
    request.program = (program_dir / "talo").string();
  } else if (name == "notepad.exe" || name == "notepad") {
    // Notepad without a file starts nothing, and front() below needs an argument. Further
    // arguments are dropped.
    if (request.arguments.empty()) return;
    StartEditor("Notepad.exe", request.arguments.front());
    return;
  }
  fh::StartProgram(request);
}

void StartWithArgument(std::string_view program, const fs::path& argument, const fs::path& program_dir) {
  fh::StartRequest request = fh::SplitCommandLine(program);
  // Arguments written in the setting stay, and the file is added after them.
  if (NamesRecorder(program)) request.program = (program_dir / "fenko-recorder").string();
  request.arguments.push_back(argument.string());
  fh::StartProgram(request);
}

std::string SoundProgramShown(std::string_view program) {
  if (!NamesRecorder(program)) return std::string(program);
  fh::StartRequest request = fh::SplitCommandLine(program);
  // Shown without the folder that StartWithArgument puts in front.
  request.program = "fenko-recorder";
  return CommandText(request);
}

void OpenCalendar(const fs::path& app_dir, const fs::path& program_dir, std::string_view date) {
  // A running calendar that answered has done the work; starting another would open a second one.
  if (schedule::RunningTaloAnswered(schedule::ShowInRunningTalo(app_dir, date))) return;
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
