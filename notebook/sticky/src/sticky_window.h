// The five sticky windows Form6 … Form10 (one form class made five times): a
// copy of a memo in an editable text box, or a captured piece of the screen.
// Nothing in them is saved; the rotation reuses them in turn.
#pragma once

#include <string>

#include "formshost/forms.h"
#include "formshost/pictures/picture.h"

namespace notebook {

inline constexpr int kStickyWindows = 5;

class StickyWindow : public fh::Form {
 public:
  explicit StickyWindow(int number);  // 1..5: Form6 … Form10
  int number() const { return number_; }

  // Places the window at the screen's top left instead of centring it. Nothing
  // sets it; it stays for a caller that wants it.
  bool place_top_left = false;

  fh::TextBox Text1{this, "Text1"};
  fh::PictureBox Picture1{this, "Picture1"};

 private:
  void OnLoad();
  void OnResize();
  int number_;
};

template <int N>
class StickyForm final : public StickyWindow {
 public:
  StickyForm() : StickyWindow(N) {}
};

// Window `n` (1..5), made on first use.
StickyWindow& Sticky(int n);

// The rotation of the sticky windows shared by memo notes and captures, and
// the capture flag (main-window state).
class StickyNotes {
 public:
  int counter = 1;            // the window the next note or capture uses
  bool capture_flag = false;  // a capture was started and no memo pinned since

  // Pins the memo into the next window (unloading what it showed), its text
  // in `font` (the memo's); nothing when the title or the text is empty. True
  // when pinned.
  bool PinMemo(const std::string& title, const std::string& text, const fh::Font& font = {});
  // Shows a captured picture in the next window, captioned "Cap-n".
  void ShowCapture(const fh::Picture& picture);
  // The window the last note or capture went into.
  StickyWindow& Newest() const;

 private:
  StickyWindow& Fresh();
};

}  // namespace notebook
