// The memos of each kind as the picture buttons and the edit menu make them
// (sound, anything, hyper, hand-drawn, sticky, auto dial, schedule) and the
// outline view, over the narrow view of the main window they need.
#pragma once

#include <filesystem>
#include <string>

#include "file_dialogs.h"
#include "formshost/forms.h"
#include "notebook/outline.h"
#include "notebook/settings.h"

namespace notebook::fenko {

class MemoKindsHost {
 public:
  virtual ~MemoKindsHost() = default;
  // The boxes of the memo being written.
  virtual fh::TextBox& TitleBox() = 0;
  virtual fh::TextBox& MemoBox() = 0;
  virtual const Settings& CurrentSettings() const = 0;
  virtual std::filesystem::path AppDirectory() const = 0;
  virtual std::filesystem::path ProgramDirectory() const = 0;
  virtual bool SoundOutput() const = 0;
  // The memo text naming an attachment (a bare name in the application directory).
  virtual std::string AttachmentText(const std::filesystem::path& file) const = 0;
  // The window's file dialog; "" on Cancel. The current folder is the start folder again after it.
  virtual std::string AskFile(const FileDialogRequest& request) = 0;
  virtual notebook::OutlineView& Outline() = 0;
  // The picture button was pressed with the right mouse button (a step back).
  virtual bool RightButton() const = 0;
  virtual void SetModified(bool modified) = 0;
  // Asks whether to save a modified memo first; false on Cancel.
  virtual bool AskToSave(const std::string& prefix) = 0;
  virtual void SaveMemo() = 0;
  virtual bool DrawingMode() const = 0;
  // Into the drawing mode with an empty canvas and empty boxes, or out of it.
  virtual void SetDrawingMode(bool on) = 0;
  virtual void StartNewHyperMemo() = 0;
  virtual void PinStickyNote(const std::string& title, const std::string& text) = 0;
};

void SoundMemo(MemoKindsHost& host);
void AnythingMemo(MemoKindsHost& host);
void HyperMemo(MemoKindsHost& host);
void ToggleDrawing(MemoKindsHost& host);
void StickyMemo(MemoKindsHost& host);
void DialNumber(MemoKindsHost& host);
void RegisterScheduleMemo(MemoKindsHost& host);
// Picture button 9: the outline view one level deeper (left) or back (right).
void OutlineStep(MemoKindsHost& host);

}  // namespace notebook::fenko
