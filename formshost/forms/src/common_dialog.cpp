/*
 * Implements the file, colour, font and print dialogs as a control whose Action property runs one
 * of them. Setting Action packs the current properties into a request, hands it to the installed
 * DialogProvider and copies the answer back into the properties. A missing provider and an empty
 * answer are treated alike, as a cancelled dialog, which either raises an error or returns
 * quietly. The provider is shared by all CommonDialog controls, so it has to be installed before
 * an action is set if an answer is expected.
 */
#include "formshost/forms/common_dialog.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "formshost/runtime_error.h"
#include "runtime.h"

namespace fh {

namespace {

// Held as a plain pointer and not owned: whoever installs it must keep it alive until it is
// replaced or set to null.
DialogProvider* g_provider = nullptr;

// "NAME" + "." + DefaultExt when the chosen name has no extension.
std::string WithDefaultExt(const std::string& path, const std::string& ext) {
  if (ext.empty() || path.empty()) return path;
  // Only the last path component is searched, so a dot in a folder name does not count as an
  // extension: "a.b/notes" with "txt" becomes "a.b/notes.txt".
  std::string base = std::filesystem::path(path).filename().string();
  if (base.find('.') != std::string::npos) return path;
  return path + "." + ext;
}

}  // namespace

void SetDialogProvider(DialogProvider* provider) { g_provider = provider; }
DialogProvider* CurrentDialogProvider() { return g_provider; }

// Splits "Text|*.txt|All|*.*" into the pairs (Text, *.txt) and (All, *.*). Empty parts between two
// bars are kept, otherwise all later descriptions and patterns would change places.
std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last part has no bar after it; one closing bar therefore adds no empty part.
  if (!cur.empty()) parts.push_back(cur);
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) out.emplace_back(parts[i], parts[i + 1]);
  // A last part without a partner serves as both description and pattern: "*.txt" alone gives
  // (*.txt, *.txt).
  if (parts.size() % 2 == 1 && !parts.back().empty()) out.emplace_back(parts.back(), parts.back());
  return out;
}

std::string FontAnswerText(const Font& font, Color color) {
  char size[32];
  // %g drops needless zeros: 12 prints as "12" and 8.25 as "8.25".
  std::snprintf(size, sizeof size, "%g", font.size);
  std::string s = font.name + " " + size;
  if (font.bold) s += " bold";
  if (font.italic) s += " italic";
  if (font.underline) s += " underline";
  if (font.strikethru) s += " strikethru";
  return s + " " + Value::color(color).display();
}

CommonDialog::CommonDialog(Object* parent, std::string name, int index) : Control(parent, std::move(name), index) {
  setVisible(false);  // no window of its own at run time
}

std::string CommonDialog::fileTitle() const {
  std::string s = fileName_;
  // Both separators are accepted, so "C:\docs\a.txt" and "/docs/a.txt" each give "a.txt".
  std::size_t cut = s.find_last_of("/\\");
  return cut == std::string::npos ? s : s.substr(cut + 1);
}

// With CancelError set the caller gets kErrCancel; without it the action just ends. Either way the
// answer has not been stored, so the properties keep their former values.
void CommonDialog::cancelled() {
  if (cancelError_) throw RuntimeError(kErrCancel);
}

void CommonDialog::setAction(int action) {
  if (action < cdlOpen || action > cdlPrint) ThrowFormsError(380);
  DialogProvider* p = CurrentDialogProvider();
  switch (action) {
    case cdlOpen:
    case cdlSave: {
      FileDialogRequest r;
      r.save = action == cdlSave;
      r.title = dialogTitle_;
      r.filters = ParseFilter(filter_);
      // Filters are counted from 1, so an index below that asks for the first one.
      r.filterIndex = filterIndex_ < 1 ? 1 : filterIndex_;
      r.defaultExt = defaultExt_;
      r.fileName = fileName_;
      r.initDir = initDir_;
      r.flags = flags_;
      auto answer = p ? p->fileDialog(r) : std::nullopt;
      // An answer with an empty path counts as cancelled, which keeps the former file name.
      if (!answer || answer->path.empty()) return cancelled();
      setFileName(WithDefaultExt(answer->path, defaultExt_));
      setFilterIndex(answer->filterIndex);
      return;
    }
    case cdlColor: {
      auto answer = p ? p->colorDialog(color_) : std::nullopt;
      if (!answer) return cancelled();
      setColor(*answer);
      return;
    }
    case cdlFont: {
      FontDialogRequest r{font(), color_, flags_};
      auto answer = p ? p->fontDialog(r) : std::nullopt;
      if (!answer) return cancelled();
      Font f = answer->font;
      // The font's own underline and strikethru are put back, and the answer's colour is ignored,
      // unless the effects flag was set.
      if (!(flags_ & cdlCFEffects)) {  // without effects the dialog offers no underline, strikeout or colour
        f.underline = font().underline;
        f.strikethru = font().strikethru;
      } else {
        setColor(answer->color);
      }
      setFont(f);
      return;
    }
    // Only cdlPrint gets here, because the range check and the cases above deal with the other
    // values.
    default: {
      auto answer = p ? p->printDialog(PrintDialogRequest{copies_, flags_}) : std::nullopt;
      if (!answer) return cancelled();
      setCopies(*answer);
      return;
    }
  }
}

// FileTitle is listed with a getter alone, as it is derived from the file name.
const PropertyTable& CommonDialog::propertyTable() {
  static const PropertyTable table{
      &Control::propertyTable(),
      {
          Member<&CommonDialog::action, &CommonDialog::setAction>(prop::Action),
          Member<&CommonDialog::dialogTitle, &CommonDialog::setDialogTitle>(prop::DialogTitle),
          Member<&CommonDialog::filter, &CommonDialog::setFilter>(prop::Filter),
          Member<&CommonDialog::filterIndex, &CommonDialog::setFilterIndex>(prop::FilterIndex),
          Member<&CommonDialog::defaultExt, &CommonDialog::setDefaultExt>(prop::DefaultExt),
          Member<&CommonDialog::fileName, &CommonDialog::setFileName>(prop::FileName),
          Member<&CommonDialog::fileTitle>(prop::FileTitle),
          Member<&CommonDialog::initDir, &CommonDialog::setInitDir>(prop::InitDir),
          Member<&CommonDialog::flags, &CommonDialog::setFlags>(prop::Flags),
          Member<&CommonDialog::cancelError, &CommonDialog::setCancelError>(prop::CancelError),
          Member<&CommonDialog::color, &CommonDialog::setColor>(prop::Color),
          Member<&CommonDialog::copies, &CommonDialog::setCopies>(prop::Copies),
      }};
  return table;
}

}  // namespace fh
