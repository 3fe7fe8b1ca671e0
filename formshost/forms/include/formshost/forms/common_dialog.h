// The common dialog control: the file open and save dialogs, the font dialog
// and the print dialog, shown by setting Action (or calling show*).
//
//   CMDialog1.setDialogTitle("ファイル読込");
//   CMDialog1.setFilter("Fenko File (*.FKN)|*.FKN|All Files (*.*)|*.*|");
//   CMDialog1.setFilterIndex(1);
//   CMDialog1.setDefaultExt("FKN");
//   CMDialog1.setFlags(fh::cdlOFNHideReadOnly);
//   CMDialog1.setCancelError(true);
//   CMDialog1.setAction(fh::cdlOpen);  // Cancel: RuntimeError 32755
//   std::string file = CMDialog1.fileName();
//
// The dialogs themselves come from a DialogProvider: the desktop's in real
// windows, the script's queued answers in scripted runs.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formshost/forms/control.h"

namespace fh {

// Action values.
inline constexpr int cdlOpen = 1, cdlSave = 2, cdlColor = 3, cdlFont = 4, cdlPrint = 5;
// Flags of the file dialogs.
inline constexpr int cdlOFNReadOnly = 0x1, cdlOFNOverwritePrompt = 0x2, cdlOFNHideReadOnly = 0x4,
                     cdlOFNFileMustExist = 0x1000;
// Flags of the font dialog.
inline constexpr int cdlCFScreenFonts = 0x1, cdlCFPrinterFonts = 0x2, cdlCFBoth = 0x3, cdlCFEffects = 0x100;

// What a file dialog is asked for.
struct FileDialogRequest {
  bool save = false;
  std::string title;                                         // "" for the desktop's default
  std::vector<std::pair<std::string, std::string>> filters;  // (text, patterns "*.bmp;*.dib")
  int filterIndex = 1;                                       // from 1
  std::string defaultExt;                                    // without the dot
  std::string fileName;                                      // the name proposed
  std::string initDir;
  int flags = 0;
};
struct FileDialogAnswer {
  std::string path;
  int filterIndex = 1;
};

struct FontDialogRequest {
  Font font;
  Color color = 0;
  int flags = 0;  // cdlCFEffects: underline, strikethrough and colour are offered
};
struct FontDialogAnswer {
  Font font;
  Color color = 0;
};

struct PrintDialogRequest {
  int copies = 1;
  int flags = 0;
};

// Shows the dialogs; nullopt (false) when the user cancelled.
class DialogProvider {
 public:
  virtual ~DialogProvider() = default;
  virtual std::optional<FileDialogAnswer> fileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<FontDialogAnswer> fontDialog(const FontDialogRequest& request) = 0;
  virtual std::optional<Color> colorDialog(Color initial) = 0;
  virtual std::optional<int> printDialog(const PrintDialogRequest& request) = 0;  // copies
};
// The provider in use (not owned); nullptr: every dialog is cancelled.
void SetDialogProvider(DialogProvider* provider);
DialogProvider* CurrentDialogProvider();

// Splits a Filter "text|pattern|text|pattern|" into its pairs.
std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter);
// Formats for scripted runs: `%.1f`-free sizes ("12", "13.5"), and a font
// as "ＭＳ 明朝 12 bold italic underline strikethru &H000000FF".
std::string FontAnswerText(const Font& font, Color color);

namespace prop {
FH_PROPERTY(Action)
FH_PROPERTY(DialogTitle)
FH_PROPERTY(Filter)
FH_PROPERTY(FilterIndex)
FH_PROPERTY(DefaultExt)
FH_PROPERTY(FileName)
FH_PROPERTY(FileTitle)
FH_PROPERTY(InitDir)
FH_PROPERTY(Flags)
FH_PROPERTY(CancelError)
FH_PROPERTY(Color)
FH_PROPERTY(Copies)
}  // namespace prop

class CommonDialog : public Control {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  CommonDialog(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::CommonDialog; }
  bool hasTabIndex() const override { return false; }
  bool takesMouse() const override { return false; }

  // Shows the dialog of `action` (1 open, 2 save, 3 colour, 4 font, 5 print;
  // others 380). Cancel with CancelError raises 32755; without it the
  // properties stay as they were.
  void setAction(int action);
  int action() const { return 0; }  // reads 0 as on the old control
  void showOpen() { setAction(cdlOpen); }
  void showSave() { setAction(cdlSave); }
  void showColor() { setAction(cdlColor); }
  void showFont() { setAction(cdlFont); }
  void showPrinter() { setAction(cdlPrint); }

  const std::string& dialogTitle() const { return dialogTitle_; }
  void setDialogTitle(std::string t) { update(dialogTitle_, std::move(t), prop::DialogTitle); }
  const std::string& filter() const { return filter_; }
  void setFilter(std::string f) { update(filter_, std::move(f), prop::Filter); }
  int filterIndex() const { return filterIndex_; }
  void setFilterIndex(int i) { update(filterIndex_, i, prop::FilterIndex); }
  const std::string& defaultExt() const { return defaultExt_; }
  void setDefaultExt(std::string e) { update(defaultExt_, std::move(e), prop::DefaultExt); }
  const std::string& fileName() const { return fileName_; }
  void setFileName(std::string f) { update(fileName_, std::move(f), prop::FileName); }
  std::string fileTitle() const;  // the file name without its folder
  const std::string& initDir() const { return initDir_; }
  void setInitDir(std::string d) { update(initDir_, std::move(d), prop::InitDir); }
  int flags() const { return flags_; }
  void setFlags(int f) { update(flags_, f, prop::Flags); }
  bool cancelError() const { return cancelError_; }
  void setCancelError(bool b) { update(cancelError_, b, prop::CancelError); }
  Color color() const { return color_; }
  void setColor(Color c) { update(color_, c, prop::Color); }
  int copies() const { return copies_; }
  void setCopies(int n) { update(copies_, n, prop::Copies); }
  // The font of the font dialog (FontName, FontSize, ...): the control's font.

 private:
  void cancelled();
  std::string dialogTitle_, filter_, defaultExt_, fileName_, initDir_;
  int filterIndex_ = 0, flags_ = 0, copies_ = 1;
  bool cancelError_ = false;
  Color color_ = 0;
};

}  // namespace fh
