// The forms host's demo: one form with every outside control and run-time
// object the programs use (the common dialog, the file drop, drawing and
// pictures, the clipboard, the printer, program starts), playable by a script
// and shown in a real window.
#pragma once

#include <string>

#include "formshost/forms.h"
#include "formshost/forms/grid.h"
#include "formshost/forms/threed.h"

namespace demo {

class DemoFrm : public fh::Form {
 public:
  DemoFrm();

  fh::Label Status{this, "Status"};
  fh::TextBox Text2{this, "Text2"};
  fh::TextBox Text1{this, "Text1"};
  fh::ListBox List1{this, "List1"};
  fh::PictureBox Picture1{this, "Picture1"};
  fh::Image Image1{this, "Image1"};
  fh::CommandButton OpenPic{this, "OpenPic"};
  fh::CommandButton SavePic{this, "SavePic"};
  fh::CommandButton ChooseFont{this, "ChooseFont"};
  fh::CommandButton Draw{this, "Draw"};
  fh::CommandButton Copy{this, "Copy"};
  fh::CommandButton Paste{this, "Paste"};
  fh::CommandButton PrintMemo{this, "PrintMemo"};
  fh::CommandButton Schedule{this, "Schedule"};
  fh::Grid Grid1{this, "Grid1"};
  fh::SSCommand Command3D1{this, "Command3D1"};
  fh::ControlArray<fh::SSRibbon> GroupPush3D1{this, "GroupPush3D1"};
  fh::SSCheck Check3D1{this, "Check3D1"};
  fh::SSPanel Panel3D1{this, "Panel3D1"};
  fh::DragAndDrop DragDrop1{this, "DragDrop1"};
  fh::CommonDialog CMDialog1{this, "CMDialog1"};

 private:
  void showStatus(const std::string& text);
  void openPicture();
  void savePicture();
  void chooseFont();
  void drawShapes();
  void printMemo();
  double lastX_ = 0, lastY_ = 0;
  fh::Color pen_ = 0xFF0000;
};

// The program's start: shows the demo form.
void Start();

}  // namespace demo
