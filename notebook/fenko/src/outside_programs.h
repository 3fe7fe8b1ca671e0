// The programs and files FENKO reaches outside itself: its own folder, the
// data files shipped with it, the editor, the calendar program, sound output.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "formshost/program_files.h"

namespace notebook::fenko {

namespace fs = std::filesystem;

// The folder of the running program, where `talo` and `fenko-recorder` lie.
using fh::ProgramDirectory;

// Copies the help notebook and the recording template from `data_dir` into
// `app_dir` when they are missing there; a user's copy is never replaced.
void InstallDataFiles(const fs::path& data_dir, const fs::path& app_dir);
inline constexpr std::string_view kHelpNotebook = "FENKOHLP.FKN";
inline constexpr std::string_view kRecordingTemplate = "FENKO.WAV";

// Starts the editor setting on `file`. "Notepad.exe" (any case, with or without
// folder and ".exe") is the desktop's editor: $VISUAL, else the default
// application for the file (xdg-open). Any other setting is started as written,
// with the file as its last argument, without a shell.
void StartEditor(std::string_view editor, const fs::path& file);

// Starts a command line (a program memo's first line): "TALO.EXE" is the
// calendar program beside this one, "Notepad.exe" the desktop's editor; any
// other program as written, without a shell.
void StartCommandLine(std::string_view line, const fs::path& program_dir);

// Starts a program setting (the sound recorder) with one argument, as written;
// "SOUNDREC.EXE" is the recorder `fenko-recorder` beside this program.
void StartWithArgument(std::string_view program, const fs::path& argument, const fs::path& program_dir);

// Starts the calendar program beside this one, with a date "yy/mm/dd" or none.
void StartCalendar(const fs::path& program_dir, std::string_view date = {});

// Plays a wave file without waiting; a missing or broken file plays nothing.
void PlaySound(const fs::path& wave);

// Whether the machine has a wave output device ($FENKO_WAVE_OUTPUTS when set).
bool HasWaveOutput();

}  // namespace notebook::fenko
