// The CD player, the calendar button and opening a memo's attachment
// (RunMemo, the hyper-note window): routines over the main window's controls
// and state. The commands on notebook files are in notebook_file_commands.h,
// the memos of each kind in memo_kind_commands.h.
#pragma once

#include <string>
#include <vector>

namespace notebook::fenko {

class Form1;

void CdPlayer(Form1& w);
void ScheduleCalendar(Form1& w);

// Opens the attachment of the memo shown (the list's double click, help).
void RunMemo(Form1& w);
// The hyper-note window (a later window): shows a hyper memo, closes.
void ShowHyperNote(Form1& w, const std::string& caption, const std::string& text);
void CloseHyperNote(Form1& w);

}  // namespace notebook::fenko
