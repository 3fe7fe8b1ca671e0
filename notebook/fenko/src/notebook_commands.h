// The notebook commands (new, open, save as, rename, CD notebook), the memos of
// each kind (sound, anything, hyper, hand-drawn, schedule, sticky, CD player),
// opening a memo's attachment (RunMemo) and the outline view: routines over
// the main window's controls and state.
#pragma once

#include <string>
#include <vector>

namespace fenko {

class Form1;

void NewNotebook(Form1& w);
void OpenNotebook(Form1& w);
void SaveNotebookAs(Form1& w);
void RenameNotebook(Form1& w);
void CdNotebook(Form1& w);

// Makes a notebook chosen in a dialog or typed (a name, possibly with a folder) current.
void ChooseNotebook(Form1& w, const std::string& chosen);

void SoundMemo(Form1& w);
void AnythingMemo(Form1& w);
// Files dropped from the file manager: the first becomes an anything memo.
void FilesDropped(Form1& w, const std::vector<std::string>& paths);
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
