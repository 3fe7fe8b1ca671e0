/*
 * Builds the about box, draws its two faces and lets a timer swap them. ShowAbout loads the form,
 * which centres it and puts the open face in front, and only then starts the timer. The timer's
 * interval doubles as the state of the animation, and BringToFront keeps front_ in step with the
 * stacking order.
 */
#include "notebook/about.h"

#include "formshost/pictures/canvas.h"

namespace notebook {

namespace {

// Red is the lowest byte of a colour: 0x0000FF is red and 0x00FFFF yellow.
constexpr fh::Rgb kGrey = 0xC0C0C0, kBlack = 0x000000, kYellow = 0x00FFFF, kRed = 0x0000FF;
constexpr int kShortInterval = 300, kLongInterval = 1500;

// A round yellow face with a black outline, red cheeks and a smile.
void DrawFace(fh::Canvas& c) {
  c.setScaleMode(3);
  c.setFillStyle(0);
  c.setFillColor(kYellow);
  c.circle(14, 16, 12, kBlack);
  c.setFillColor(kRed);
  c.circle(8, 20, 2, kRed);
  c.circle(20, 20, 2, kRed);
  c.line(10, 23, 14, 25, kBlack);
  c.line(14, 25, 18, 23, kBlack);
}

fh::Picture Face(bool wink) {
  fh::Canvas c(32, 32, kGrey);
  DrawFace(c);
  // DrawFace leaves the fill colour red. The eyes come after it because the filled face would
  // cover them.
  c.setFillColor(kBlack);
  c.circle(17, 12, 2, kBlack);  // the right eye, open in both
  if (wink) {
    c.line(8, 13, 13, 13, kBlack);  // the left eye closed
    c.line(9, 12, 12, 12, kBlack);
    // Three short red strokes beside the face.
    c.line(27, 7, 31, 4, kRed);
    c.line(28, 12, 31, 11, kRed);
    c.line(28, 17, 31, 18, kRed);
  } else {
    c.circle(10, 12, 2, kBlack);
  }
  return c.image();
}

}  // namespace

fh::Picture OpenFacePicture() { return Face(false); }
fh::Picture WinkingFacePicture() { return Face(true); }

About::About() : fh::Form("About") {
  setCaption("このプログラムについて");
  setBorderStyle(1);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  // Only the size lasts; Load replaces the position with a centred one.
  move(4440, 4320, 5295, 3090);
  setFont(fh::Font{"MS Sans Serif", 8.25});

  Label1.setCaption("Fenko Ver1.40");
  Label1.setFont(fh::Font{"Times New Roman", 18});
  Label1.setForeColor(0x008000);
  Label1.setAlignment(2);
  Label1.move(1080, 960, 3375, 435);
  Label2.setCaption("メモと予定のオーガナイザー");
  Label2.setFont(fh::Font{"ＭＳ ゴシック", 12});
  Label2.setAlignment(2);
  Label2.move(840, 240, 3615, 495);
  Line1.setPoints(360, 1560, 4920, 1560);
  Label4.setCaption("メモ帳・ＣＤメモ・スケジュール");
  Label4.setFont(fh::Font{"System", 13.5});
  Label4.setAlignment(2);
  Label4.move(300, 1680, 4695, 315);
  Label3.setCaption("Linux デスクトップ版");
  Label3.setFont(fh::Font{"System", 13.5});
  Label3.setAlignment(2);
  Label3.move(300, 2040, 4695, 255);
  Command1.setCaption("OK");
  Command1.move(2160, 2520, 1095, 375);
  // Enter and Esc both press this button.
  Command1.setDefault(true);
  Command1.setCancel(true);
  Label1.setTabIndex(0);
  Label2.setTabIndex(1);
  Label3.setTabIndex(2);
  Label4.setTabIndex(3);
  Command1.setTabIndex(4);
  Image1.setPicture(OpenFacePicture());
  Image1.move(3720, 2520, 480, 480);
  Image2.setPicture(WinkingFacePicture());
  Image2.move(4560, 2520, 480, 480);
  Timer1.setEnabled(false);
  Timer1.setInterval(2000);

  Load = [this] {
    move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
    // Both faces over each other left of the version; the open one in front.
    Image1.move(1000, 900);
    Image2.move(1000, 900);
    BringToFront(Image1);
  };
  Timer1.Timer = [this] {
    // An interval other than 300 means the open face was showing, which covers both the first 2000
    // and the later 1500. So the wink comes at 2000 ms, the open face at 2300, the next wink at
    // 3800.
    if (Timer1.interval() != kShortInterval) {
      Timer1.setInterval(kShortInterval);
      BringToFront(Image2);
    } else {
      Timer1.setInterval(kLongInterval);
      Image2.zOrder(1);
      BringToFront(Image1);
    }
  };
  Command1.Click = [this] {
    Timer1.setEnabled(false);
    unload();
  };
}

void About::BringToFront(fh::Image& picture) {
  picture.zOrder(0);
  // front_ is not read back from the controls, so a picture raised without this method would leave
  // Front() out of date.
  front_ = &picture;
}

void ShowAbout() {
  About& about = fh::TheForm<About>();
  about.load();
  about.Timer1.setEnabled(true);
  about.show();
}

}  // namespace notebook
