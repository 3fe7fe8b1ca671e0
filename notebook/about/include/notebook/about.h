// The about box: the version, a banner, two lines about the program and a
// winking face (two pictures on top of each other that a timer swaps).
#pragma once

#include "formshost/forms.h"

namespace notebook {

class About : public fh::Form {
 public:
  About();

  fh::Label Label1{this, "Label1"};
  fh::Label Label2{this, "Label2"};
  fh::LineControl Line1{this, "Line1"};
  fh::Label Label4{this, "Label4"};
  fh::Label Label3{this, "Label3"};
  fh::CommandButton Command1{this, "Command1"};
  fh::Image Image1{this, "Image1"};  // the face with open eyes: the long picture
  fh::Image Image2{this, "Image2"};  // the wink: the short picture
  fh::Timer Timer1{this, "Timer1"};

  // Which picture is in front.
  const fh::Image& Front() const { return *front_; }

 private:
  void BringToFront(fh::Image& picture);
  fh::Image* front_ = &Image1;
};

// The menu's way in: the timer switched on, then the box shown modeless (each
// opening loads it anew, so the face starts open for 2000 ms).
void ShowAbout();

// The two faces, 32 × 32 pixels on the box's grey.
fh::Picture OpenFacePicture();
fh::Picture WinkingFacePicture();

}  // namespace notebook
