// The programs and files FENKO reaches outside itself: its own folder, the
// data files shipped with it, the editor, the calendar program, sound output.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "formshost/program_files.h"
#include "formshost/program_start.h"

namespace notebook::fenko {

namespace fs = std::filesystem;

// The folder of the running program, where `talo` and `fenko-recorder` lie.
using fh::ProgramDirectory;

// Copies the help notebook and the recording template from `data_dir` into
// `app_dir` when they are missing there; a user's copy is never replaced.
void InstallDataFiles(const fs::path& data_dir, const fs::path& app_dir);
inline constexpr std::string_view kHelpNotebook = "FENKOHLP.FKN";
inline constexpr std::string_view kRecordingTemplate = "FENKO.WAV";

// The editor that runs for the editor setting on `file`. "Notepad.exe" (any
// case, with or without folder and ".exe"; the default of old settings files)
// and an empty setting stand for the desktop's editor: $VISUAL, else $EDITOR
// in a terminal, else the desktop's default application for plain text, the
// first of them that can be found. Any other setting runs as written, with the
// file as its last argument. Nothing when the desktop has no editor.
std::optional<fh::StartRequest> EditorCommand(std::string_view editor, const fs::path& file);

// The editor as the options dialog shows it: the command that runs (without
// the file), "" when no editor can start.
std::string EditorShown(std::string_view editor);

// Starts the editor on `file`, without a shell; when none can start, says so
// in a message box (kNoEditor, and the command that could not start).
void StartEditor(std::string_view editor, const fs::path& file);
inline constexpr std::string_view kNoEditor = "エディタを起動できません";

// Starts a command line (a program memo's first line): "TALO.EXE" is the
// calendar program beside this one, "Notepad.exe" the desktop's editor; any
// other program as written, without a shell.
void StartCommandLine(std::string_view line, const fs::path& program_dir);

// Starts a program setting (the sound recorder) with one argument, as written;
// "SOUNDREC.EXE" (the default of old settings files) and "fenko-recorder" are
// the recorder beside this program.
void StartWithArgument(std::string_view program, const fs::path& argument, const fs::path& program_dir);

// The sound program as the options dialog shows it: "fenko-recorder" for the
// recorder of this program, any other setting as written.
std::string SoundProgramShown(std::string_view program);
inline constexpr std::string_view kNoRecorder = "録音ソフトを起動できません";
inline constexpr std::string_view kNoSoundDevice = "サウンド装置がありません";

// Opens the calendar on a date "yy/mm/dd" (none: today): the calendar running
// for `app_dir` is asked to show it; only when none runs (or it does not
// answer) is the calendar program beside this one started.
void OpenCalendar(const fs::path& app_dir, const fs::path& program_dir, std::string_view date = {});

// Plays a wave file without waiting; a missing or broken file plays nothing.
void PlaySound(const fs::path& wave);

// Whether the machine has a wave output device ($FENKO_WAVE_OUTPUTS when set).
bool HasWaveOutput();

}  // namespace notebook::fenko
