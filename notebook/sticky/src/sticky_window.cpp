#include "sticky_window.h"

#include <algorithm>

#include "formshost/forms/graphics.h"
#include "formshost/program_files.h"

namespace notebook {

namespace {

constexpr int kTextBoxMargin = 325;  // the window height the text box leaves free
constexpr int kCascade = 360;        // each window number sits this much lower right of the one before

}  // namespace

StickyWindow::StickyWindow(int number) : fh::Form("Form" + std::to_string(5 + number)), number_(number) {
  setCaption(name());
  setIcon(fh::ShippedPicturePath("sticky32.png").string());
  setMaxButton(false);
  setBorderStyle(2);
  move(0, 0, 4020, 2625);
  Text1.setMultiLine(true);
  Text1.move(0, 0, 4035, 2655);
  Text1.setAccessibleName("メモ");
  Picture1.setVisible(false);
  Picture1.move(180, 3000, 615, 495);
  Picture1.setBorderStyle(0);
  Load = [this] { OnLoad(); };
  Resize = [this] { OnResize(); };
}

void StickyWindow::OnLoad() {
  if (place_top_left) {
    move(0, 0);
  } else {
    // Centred, window n a step lower right of window n - 1 so that a new note
    // does not hide the last one; kept on the screen.
    const int step = kCascade * (number_ - 1);
    move(std::clamp((fh::Screen.width() - width()) / 2 + step, 0, std::max(0, fh::Screen.width() - width())),
         std::clamp((fh::Screen.height() - height()) / 2 + step, 0, std::max(0, fh::Screen.height() - height())));
  }
}

// The text box covers the window; a window lower than the margin gets an empty one.
void StickyWindow::OnResize() {
  Text1.setWidth(std::max(0, width()));
  // A height of 3000 leaves 2675 for the text; 200 would give -125 and is raised to 0.
  Text1.setHeight(std::max(0, height() - kTextBoxMargin));
}

StickyWindow& Sticky(int n) {
  switch (n) {
    case 1:
      return fh::TheForm<StickyForm<1>>();
    case 2:
      return fh::TheForm<StickyForm<2>>();
    case 3:
      return fh::TheForm<StickyForm<3>>();
    case 4:
      return fh::TheForm<StickyForm<4>>();
    default:
      return fh::TheForm<StickyForm<5>>();
  }
}

StickyWindow& StickyNotes::Fresh() {
  const int n = counter;
  // Steps from 1 up to 5 and back: 5 % 5 + 1 is 1.
  counter = counter % kStickyWindows + 1;
  if (Sticky(n).isLoaded()) Sticky(n).unload();
  StickyWindow& w = Sticky(n);
  w.load();
  return w;
}

bool StickyNotes::PinMemo(const std::string& title, const std::string& text, const fh::Font& font) {
  if (title.empty() || text.empty()) return false;
  capture_flag = false;
  StickyWindow& w = Fresh();
  w.setCaption(title);
  w.Text1.setFont(font);
  w.Text1.setText(text);
  w.show();
  return true;
}

StickyWindow& StickyNotes::Newest() const { return Sticky(counter == 1 ? kStickyWindows : counter - 1); }

void StickyNotes::ShowCapture(const fh::Picture& picture) {
  StickyWindow& w = Fresh();
  w.Picture1.setVisible(true);
  w.Picture1.move(0, 0);
  w.Picture1.zOrder(0);  // in front of the (empty) text box
  // Pictures are measured in pixels, windows in twips: at 15 twips per pixel, 8 pixels become 120.
  w.Picture1.setWidth(picture.width() * fh::Screen.twipsPerPixelX());
  w.Picture1.setHeight(picture.height() * fh::Screen.twipsPerPixelY());
  w.Picture1.setPicture(picture);
  w.setWidth(w.Picture1.width() + 100);
  w.setHeight(w.Picture1.height() + 400);
  w.setCaption("Cap-" + std::to_string(w.number()));
  w.show();
}

}  // namespace notebook
