/*
 * Carries out the window's requests on its controls, the clipboard, the common dialog and the
 * printer, as functions that take the Form1 they work on. What they share lies in that window; the
 * only variable kept here is the wave output check. For a drawing memo, ShowPicture turns drawing
 * mode on, loads the picture and records its path, strokes then go onto the same canvas, and
 * printing chooses its form by that mode. The font and file dialogs share one control, so each
 * sets what it needs before opening it, and both treat a cancelled dialog as a normal outcome
 * while other errors pass to the caller.
 */
#include "main_window_parts.h"
#include "notebook/about.h"

#include <algorithm>

#include "button_pictures.h"
#include "command_support.h"
#include "file_dialogs.h"
#include "formshost/forms/drag_drop.h"
#include "formshost/pictures/run_time.h"
#include "formshost/runtime_error.h"
#include "main_window.h"
#include "notebook/memo_list.h"
#include "notebook/schedule_memo.h"
#include "time_stamp_mode.h"
#include "window_hosts.h"

namespace notebook::fenko {

namespace {

// While no check is set this is null, and WaveOutputPresent then answers true.
bool (*wave_check)() = nullptr;

// Gives null when the focus is on neither text box; EditCommand then does nothing.
fh::TextBox* FocusedBox(Form1& w) {
  fh::Control* c = w.activeControl();
  if (c == &w.Text1) return &w.Text1;
  if (c == &w.Text2) return &w.Text2;
  return nullptr;
}

}  // namespace

// ---- Settings and fonts ----

TextFont TextFontOf(const fh::Font& font, fh::Color color) {
  TextFont desc;
  desc.name = font.name;
  desc.size = font.size;
  desc.color = color;
  desc.bold = font.bold;
  desc.italic = font.italic;
  desc.underline = font.underline;
  desc.strikethrough = font.strikethru;
  return desc;
}

// The counterpart of TextFontOf. The colour is set separately because it belongs to the control
// and not to fh::Font.
void ApplyFont(fh::Control& c, const TextFont& desc) {
  c.setFont(fh::Font{.name = desc.name,
                     .size = desc.size,
                     .bold = desc.bold,
                     .italic = desc.italic,
                     .underline = desc.underline,
                     .strikethru = desc.strikethrough});
  c.setForeColor(desc.color);
}

void ApplySettings(Form1& w) {
  const Settings& s = w.settings;
  w.move(s.left, s.top, s.width, s.height);
  w.ApplyTimeStampMode(s.time_stamp, false);
  w.mnIndent.setChecked(s.auto_indent);
  w.mnColors.setChecked(s.desktop_colours);
  fh::UseDesktopColours(s.desktop_colours);
  ApplyFont(w.Grid1, s.title_font);
  ApplyFont(w.Text1, s.memo_font);
  ApplyFont(w.Text2, s.memo_font);
}

// ---- Tabs and list ----

void ShowTabs(Form1& w, const notebook::TabList& tabs) {
  // The caption holds the names, each followed by "|"; Tabs goes to its
  // largest first so that any tab can be selected.
  w.Pelix1.setCaption(tabs.Caption());
  w.Pelix1.set("Tabs", 20);
  // CurrTab counts from 1 and stops at 20: index 0 selects 1, and index 25 would select 20.
  w.Pelix1.set("CurrTab", static_cast<int>(std::min<std::size_t>(tabs.current + 1, 20)));
  // The real count comes last and is at least 1, even with no files.
  w.Pelix1.set("Tabs", static_cast<int>(std::clamp<std::size_t>(tabs.files.size(), 1, 20)));
}

void SetColumnWidths(Form1& w, int title_width, int stamp_width) {
  w.Grid1.setColWidth(0, title_width);
  w.Grid1.setColWidth(1, stamp_width);
}

// ---- Canvas ----

void ShowPicture(Form1& w, const std::optional<std::filesystem::path>& picture, bool missing) {
  if (missing) fh::MsgBox("画像ファイルが見つかりません");
  // A missing picture is handled like none at all: after the message the window falls back to the
  // text view.
  if (picture && !missing) {
    w.SetDrawingMode(true);
    fh::Dispatch([&] { w.Picture2.setPicture(fh::LoadPicture(*picture)); });
    // SaveMemo writes the canvas back to this path when the memo is updated.
    w.current_drawing = *picture;
    return;
  }
  if (w.DrawingMode()) w.SetDrawingMode(false);
}

void ClearCanvas(Form1& w) {
  // The loaded picture and the strokes drawn over it are cleared separately; cls by itself takes
  // away only what was drawn.
  w.Picture2.setPicture(fh::Picture{});
  w.Picture2.cls();
}

void DrawStroke(Form1& w, double x1, double y1, double x2, double y2, fh::Color color, int width) {
  w.Picture2.setDrawWidth(width);
  w.Picture2.line(x1, y1, x2, y2, color);
}

void SaveCanvas(Form1& w, const std::filesystem::path& file) { fh::SavePicture(w.Picture2.image(), file); }

void ShowUndoPicture(Form1& w, bool available) {
  w.Command3D5.setPicture(available ? w.Image1.picture() : w.Image2.picture());
}

// ---- List drag ----

bool DragStarts(double x0, double y0, double x, double y) {
  const double dx = x - x0, dy = y - y0;
  // Compares squares and so needs no root. A move of 100 by 100 gives exactly 20000 and does not
  // start a drag; 101 by 100 gives 20201 and does.
  return dx * dx + dy * dy > 20000;
}

void StartListDrag(Form1& w) {
  // Leaves a drag that is already under way alone, so repeated mouse moves do not begin another.
  if (fh::DragSource() == nullptr) w.Grid1.drag(fh::vbBeginDrag);
}

// ---- Edit menu ----

bool ClipboardHasText() { return fh::TheClipboard().getFormat(fh::vbCFText); }

void EditCommand(Form1& w, EditAction action) {
  fh::TextBox* box = FocusedBox(w);
  if (box == nullptr) return;
  switch (action) {
    case EditAction::kCut:
      // The selection must reach the clipboard before the next line empties it.
      fh::TheClipboard().setText(box->selText());
      box->setSelText("");
      break;
    case EditAction::kCopy:
      fh::TheClipboard().setText(box->selText());
      break;
    case EditAction::kPaste:
      box->setSelText(fh::TheClipboard().getText());
      break;
    case EditAction::kDelete:
      box->setSelText("");
      break;
  }
}

void ChooseFont(Form1& w, FontTarget target) {
  // The dialog opens with the font of the list or of Text1. Text2 is not asked, since it is given
  // the same font as Text1 both here and in ApplySettings.
  fh::Control& from = target == FontTarget::kTitles ? static_cast<fh::Control&>(w.Grid1) : w.Text1;
  w.CMDialog1.setFont(from.font());
  w.CMDialog1.setColor(from.foreColor());
  w.CMDialog1.setFlags(fh::cdlCFBoth | fh::cdlCFEffects);
  w.CMDialog1.setCancelError(true);
  try {
    w.CMDialog1.setAction(fh::cdlFont);
  } catch (const fh::RuntimeError& e) {
    // 32755 is the common dialog's cancel error, raised because setCancelError is on. The fonts
    // then stay as they are.
    if (e.number == 32755) return;
    throw;
  }
  const TextFont chosen = TextFontOf(w.CMDialog1.font(), w.CMDialog1.color());
  if (target == FontTarget::kTitles) {
    ApplyFont(w.Grid1, chosen);
  } else {
    ApplyFont(w.Text1, chosen);
    ApplyFont(w.Text2, chosen);
  }
}

// ---- Sound output, calendar ----

bool WaveOutputPresent() { return wave_check == nullptr || wave_check(); }
void SetWaveOutputCheck(bool (*check)()) { wave_check = check; }

void CheckSchedule(Form1& w) {
  const std::string reminder = CheckTodaySchedule(w.app_dir, fh::Clock::today());
  // An empty reminder means there is nothing to tell, and no box appears.
  if (!reminder.empty()) fh::MsgBox(reminder, fh::vbOKOnly + fh::vbExclamation);
}

// ---- Later windows ----

void ShowAbout(Form1& w) {
  (void)w;
  notebook::ShowAbout();
}
void ScreenCapture(Form1& w) { StartScreenCapture(StickyHostOf(w), StickyNotesOf(w), AreaCaptureOf(w)); }

namespace {

void PrintText(Form1& w) {
  fh::Printer& printer = fh::ThePrinter();
  printer.print(w.Text2.text());
  printer.print("");
  const std::string& text = w.Text1.text();
  // Splits at each carriage return and drops the line feed that then leads the next piece:
  // "A\r\nB" prints "A", then "\nB" as "B". Empty lines are printed too, and the last piece ends
  // the loop.
  for (std::size_t start = 0;;) {
    const std::size_t cr = text.find('\r', start);
    std::string line = text.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
    if (!line.empty() && line.front() == '\n') line.erase(0, 1);
    printer.print(line);
    printer.setCurrentY(printer.currentY() + 50);
    if (cr == std::string::npos) break;
    start = cr + 1;
  }
  printer.endDoc();
}

// A hand-drawn memo: the title in the title box's font, a frame of the canvas
// size, and every pixel that is not white as a filled square.
void PrintDrawing(Form1& w) {
  fh::Printer& printer = fh::ThePrinter();
  BusyCursor busy(w);
  const fh::Font& f = w.Text2.font();
  printer.setFont(fh::TextFont{.name = f.name, .size = f.size, .bold = f.bold, .italic = f.italic});
  printer.print(w.Text2.text());
  const fh::Picture image = w.Picture2.image();
  // Read after the title is printed, so that the frame and the pixels start below it.
  const double top = printer.currentY();
  constexpr int kTwips = 15;
  printer.line(0, top, image.width() * kTwips, top + image.height() * kTwips, 0, fh::LineKind::Box);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const std::int32_t c = image.pixel(x, y);
      // Pixels with the value -1 are passed over in the same way as white ones.
      if (c == -1 || c == 0xFFFFFF) continue;
      // Each pixel becomes a square of 15 units whose far edge stops one short of the next: x = 2
      // covers 30 to 44.
      printer.line(x * kTwips, top + y * kTwips, (x + 1) * kTwips - 1, top + (y + 1) * kTwips - 1,
                   static_cast<fh::Rgb>(c), fh::LineKind::FilledBox);
    }
  }
  printer.endDoc();
}

}  // namespace

// In drawing mode Text1 holds the picture's file name, not words to read, so the canvas is printed
// instead.
void PrintMemo(Form1& w) {
  if (w.DrawingMode()) {
    PrintDrawing(w);
  } else {
    PrintText(w);
  }
}

void Form1::OnPrint() { PrintMemo(*this); }

// ---- File dialog ----

std::string AskFileName(Form1& w, const FileDialogRequest& request) {
  fh::CommonDialog& d = w.CMDialog1;
  d.setDialogTitle(request.title);
  d.setFilter(request.filter);
  d.setFilterIndex(request.filter_index);
  d.setDefaultExt(request.default_extension);
  // Cleared because the dialog control is reused; a name from an earlier request would otherwise
  // still be in it.
  d.setFileName("");
  // The file must exist unless the request is for a new name; the open dialog serves both cases.
  d.setFlags(fh::cdlOFNHideReadOnly | (request.new_name ? 0 : fh::cdlOFNFileMustExist));
  d.setCancelError(true);
  try {
    d.setAction(fh::cdlOpen);
  } catch (const fh::RuntimeError& e) {
    // Cancelling gives an empty string, which callers have to tell apart from a chosen file.
    if (e.number == 32755) return "";
    throw;
  }
  return d.fileName();
}

}  // namespace notebook::fenko
