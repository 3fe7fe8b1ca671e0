// The memos of each kind (sound, anything, hyper, hand-drawn, schedule,
// sticky, CD player), opening a memo's attachment (RunMemo) and the outline
// view: routines over the main window's controls and state. The commands on
// notebook files are in notebook_file_commands.h.
#pragma once

#include <string>
#include <vector>

namespace fenko {

class Form1;

void SoundMemo(Form1& w);
void AnythingMemo(Form1& w);
void HyperMemo(Form1& w);
void ToggleDrawing(Form1& w);
void StickyMemo(Form1& w);
void CdPlayer(Form1& w);
void DialNumber(Form1& w);
void ScheduleCalendar(Form1& w);
void RegisterScheduleMemo(Form1& w);

// Opens the attachment of the memo shown (the list's double click, help).
void RunMemo(Form1& w);
// The hyper-note window (a later window): shows a hyper memo, closes.
void ShowHyperNote(Form1& w, const std::string& caption, const std::string& text);
void CloseHyperNote(Form1& w);

// Picture button 9: the outline view one level deeper (left) or back (right).
void OutlineStep(Form1& w);

}  // namespace fenko
