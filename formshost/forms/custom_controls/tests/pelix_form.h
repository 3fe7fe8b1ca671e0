// A form holding the tab control of libpelix.so with child controls, as the
// notebook's main window does, logging the events that reach it.
#pragma once

#include <string>

#include "formshost/forms.h"
#include "formshost/forms/custom_control.h"

namespace fh::testing {

// Collects the events of Pelix1 in `log`, joined by "; ", so that a test can compare their order
// as one string and clear it between steps.
class PelixForm : public Form {
 public:
  PelixForm() : Form("Form1") {
    move(0, 0, 9300, 4800);
    Pelix1.move(0, 480, 9135, 3615);
    Pelix1.setBackColor(0x00C0C0C0);
    Pelix1.setFont(Font{"ＭＳ 明朝", 12});
    // FirstTab can be given here although setting it at run time is refused. Tabs stands before
    // CurrTab, which may not exceed it.
    Pelix1.restore({{"Style3D", -1},
                    {"FrontTabColor", 0x00C0C0C0},
                    {"BackTabColor", 0x00808080},
                    {"Alignment", 7},
                    {"TabWidth", 1100},
                    {"TabHeight", 360},
                    {"Tabs", 3},
                    {"CurrTab", 1},
                    {"FirstTab", 1}});
    Pelix1.setCaption("FENKO|MEMO|TODO|");
    Label2.move(1440, 120, 600, 255);
    Label2.setCaption("tip");
    Picture2.move(4740, 480, 2715, 2355);

    // CurrTab is read inside the handler, so "Change 2" shows that the control had already
    // switched when it raised the event.
    Pelix1.Change = [this] { note("Change " + std::to_string(Pelix1.get("CurrTab"))); };
    Pelix1.TopChange = [this] { note("TopChange"); };
    Pelix1.Click = [this] { note("Click"); };
    Pelix1.DblClick = [this] { note("DblClick"); };
    Pelix1.MouseDown = [this](int b, int, double x, double y) { note(mouse("MouseDown", b, x, y)); };
    Pelix1.MouseUp = [this](int b, int, double x, double y) { note(mouse("MouseUp", b, x, y)); };
    Pelix1.DragDrop = [this](Control& src, double x, double y) { note(drop("DragDrop", src, x, y)); };
    Pelix1.DragOver = [this](Control& src, double x, double y, int st) {
      note(drop("DragOver", src, x, y) + " " + std::to_string(st));
    };
  }

  void note(const std::string& s) { log += (log.empty() ? "" : "; ") + s; }
  // The int conversion cuts off fractions: 4567.5 is logged as 4567.
  static std::string mouse(const char* what, int b, double x, double y) {
    return std::string(what) + " " + std::to_string(b) + " " + std::to_string(int(x)) + "," + std::to_string(int(y));
  }
  static std::string drop(const char* what, Control& src, double x, double y) {
    return std::string(what) + " " + src.name() + " " + std::to_string(int(x)) + "," + std::to_string(int(y));
  }

  // Declared before the controls, so it is destroyed after them and their handlers can still write
  // to it.
  std::string log;
  // Must stay ahead of Label2 and Picture2, which take its address as their parent and are
  // destroyed before it.
  CustomControl Pelix1{this, "Pelix1", "libpelix.so", "PelixFrame"};
  Label Label2{&Pelix1, "Label2"};
  PictureBox Picture2{&Pelix1, "Picture2"};
};

}  // namespace fh::testing
