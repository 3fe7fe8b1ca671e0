// Form1's pieces that stand between the window and the controls and services
// it uses: settings applied to the controls, fonts, list columns, tabs, the
// canvas, the clipboard, and the dialogs of other windows.
#pragma once

#include <filesystem>
#include <optional>

#include "formshost/forms.h"
#include "notebook/notebook_names.h"
#include "notebook/settings.h"

namespace notebook::fenko {

class Form1;

// Settings read at start-up applied to the window (position, mode, indent, fonts).
void ApplySettings(Form1& w);
TextFont TextFontOf(const fh::Font& font, fh::Color color);
void ApplyFont(fh::Control& c, const TextFont& desc);

// The tab strip shows `tabs` with the current one selected.
void ShowTabs(Form1& w, const notebook::TabList& tabs);
// The list's column widths.
void SetColumnWidths(Form1& w, int title_width, int stamp_width);

// The canvas: a hand-drawn memo's picture (or the text view), strokes, saving.
void ShowPicture(Form1& w, const std::optional<std::filesystem::path>& picture, bool missing);
void ClearCanvas(Form1& w);
void DrawStroke(Form1& w, double x1, double y1, double x2, double y2, fh::Color color, int width);
void SaveCanvas(Form1& w, const std::filesystem::path& file);
void ShowUndoPicture(Form1& w, bool available);

// A list drag starts past a squared distance of 20000 twips².
bool DragStarts(double x0, double y0, double x, double y);
void StartListDrag(Form1& w);

// The edit menu over the focused text box and the clipboard.
enum class EditAction { kCut, kCopy, kPaste, kDelete };
void EditCommand(Form1& w, EditAction action);
bool ClipboardHasText();

enum class FontTarget { kTitles, kMemo };
void ChooseFont(Form1& w, FontTarget target);

// Whether the machine has a wave output device (scripted runs always have one).
bool WaveOutputPresent();
void SetWaveOutputCheck(bool (*check)());

void CheckSchedule(Form1& w);

// The dialogs and the calendar (dialog_hosts.cpp): the options dialog (mnSet),
// find and find next (mnFind, mnNext), and the close request to a running
// calendar at exit.
void ShowOptions(Form1& w);
void FindText(Form1& w);
void FindNextText(Form1& w);
void CloseCalendar(Form1& w);

// Windows of later work.
void ShowAbout(Form1& w);
void ScreenCapture(Form1& w);

void PrintMemo(Form1& w);

}  // namespace notebook::fenko
