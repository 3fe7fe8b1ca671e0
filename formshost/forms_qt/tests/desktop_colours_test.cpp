// Desktop colours under a dark desktop palette: every kind of control takes
// the palette's dark faces and its text reads on them (contrast 4.5:1 or
// more); switched off, the classic colours come back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "formshost/forms.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/forms_qt/qt_front_end.h"

namespace fh::forms_qt {
namespace {

// Puts one control of each of twelve kinds on a form under a dark application palette and judges
// their colours from painted pixels. The fixture installs the palette before the form is created;
// the test then switches desktop colours on and, for each entry of Shows(), has Measure grab the
// control without and with a text and compare the two images. Finally it switches the colours off
// and checks two widgets' palettes for the classic values. The application palette and the front
// end are shared by the whole process, so TearDown puts them back.
QPalette DarkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
  p.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
  p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  p.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
  p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
  p.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x50));
  p.setColor(QPalette::Highlight, QColor(0x3d, 0x6f, 0xb4));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::ToolTipBase, QColor(0x40, 0x40, 0x30));
  return p;
}

// The test walks Shows(), not this form: a control added here is measured only if it also gets an
// entry there, under the same name.
struct Kinds : Form {
  Kinds() : Form("Kinds") {
    move(0, 0, 9000, 6000);
    int top = 60;
    for (Control* c : std::vector<Control*>{&Label1, &Text1, &Command1, &Check1, &Option1, &List1, &Combo1, &Frame1,
                                            &Grid1, &Command3D1, &Panel3D1, &Check3D1}) {
      c->move(60, top, 3000, 375);
      top += 420;
    }
    // With no fixed row or column, cell (1, 0), which Shows() fills, is an ordinary cell outside
    // the highlighted row, so its text is measured on the plain face.
    Grid1.setFixedRows(0);
    Grid1.setFixedCols(0);
    Grid1.setCols(1);
    Grid1.setRows(2);  // row 0 is the current one, highlighted
    Grid1.setColWidth(0, 2900);
    Panel3D1.setBevelOuter(0);
  }
  Label Label1{this, "Label1"};
  TextBox Text1{this, "Text1"};
  CommandButton Command1{this, "Command1"};
  CheckBox Check1{this, "Check1"};
  OptionButton Option1{this, "Option1"};
  ListBox List1{this, "List1"};
  ComboBox Combo1{this, "Combo1"};
  Frame Frame1{this, "Frame1"};
  Grid Grid1{this, "Grid1"};
  SSCommand Command3D1{this, "Command3D1"};
  SSPanel Panel3D1{this, "Panel3D1"};
  SSCheck Check3D1{this, "Check3D1"};
};

// Shows a text in the control (true) or none (false).
using ShowText = std::function<void(Kinds&, bool)>;

const std::map<std::string, ShowText>& Shows() {
  // Solid blocks give large areas of pure text colour, so that smoothed glyph edges do not
  // outnumber it in Measure. Being static, the string can be used by the lambdas without a
  // capture.
  static const std::string kText = "■■■■";
  static const std::map<std::string, ShowText> shows{
      {"Label1", [](Kinds& f, bool on) { f.Label1.setCaption(on ? kText : ""); }},
      {"Text1", [](Kinds& f, bool on) { f.Text1.setText(on ? kText : ""); }},
      {"Command1", [](Kinds& f, bool on) { f.Command1.setCaption(on ? kText : ""); }},
      {"Check1", [](Kinds& f, bool on) { f.Check1.setCaption(on ? kText : ""); }},
      {"Option1", [](Kinds& f, bool on) { f.Option1.setCaption(on ? kText : ""); }},
      {"List1",
       [](Kinds& f, bool on) {
         f.List1.clear();
         if (on) f.List1.addItem(kText);
       }},
      {"Combo1", [](Kinds& f, bool on) { f.Combo1.setText(on ? kText : ""); }},
      {"Frame1", [](Kinds& f, bool on) { f.Frame1.setCaption(on ? kText : ""); }},
      {"Grid1", [](Kinds& f, bool on) { f.Grid1.setCell(1, 0, on ? kText : ""); }},
      {"Command3D1", [](Kinds& f, bool on) { f.Command3D1.setCaption(on ? kText : ""); }},
      {"Panel3D1", [](Kinds& f, bool on) { f.Panel3D1.setCaption(on ? kText : ""); }},
      {"Check3D1", [](Kinds& f, bool on) { f.Check3D1.setCaption(on ? kText : ""); }},
  };
  return shows;
}

// With `pixels` at 0 no text was found and both colours are left invalid, so check it before using
// them.
struct TextOnFace {
  QColor text, face;
  int pixels = 0;
};

// The text's colour (the commonest of the colours the text brings, which the
// control without it does not show) and the face under it.
TextOnFace Measure(QWidget* w, Kinds& f, const ShowText& show) {
  show(f, false);
  QApplication::processEvents();
  const QImage empty = w->grab().toImage();
  show(f, true);
  QApplication::processEvents();
  const QImage shown = w->grab().toImage();
  // Colours the empty control already shows are not counted as text, for instance where a border
  // pixel turns into face colour. A text drawn in the face's own colour therefore leaves `pixels`
  // at 0, and the test fails on that.
  std::set<QRgb> before;
  for (int y = 0; y < empty.height(); ++y)
    for (int x = 0; x < empty.width(); ++x) before.insert(empty.pixel(x, y));
  std::map<QRgb, int> texts, faces;
  TextOnFace m;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != empty.pixel(x, y) && !before.count(shown.pixel(x, y))) {
        ++texts[shown.pixel(x, y)];
        // The face is what the empty control shows at the same spot, so both grabs must have the
        // same size.
        ++faces[empty.pixel(x, y)];
        ++m.pixels;
      }
  auto commonest = [](const std::map<QRgb, int>& counts) {
    // Needs a non-empty map, hence the check of `pixels` before the calls; on a tie the lowest
    // colour value wins.
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  };
  if (m.pixels > 0) {
    m.text = QColor(commonest(texts));
    m.face = QColor(commonest(faces));
  }
  return m;
}

class DesktopColoursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    classic_ = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    SetFrontEnd(&fe);
    f = &TheForm<Kinds>();
    f->show();
  }
  void TearDown() override {
    // Repeated here because a failed ASSERT leaves the test before its own switch back.
    UseDesktopColours(false);
    End();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetFrontEnd(nullptr);
    QApplication::setPalette(classic_);
  }
  QPalette classic_;
  QtFrontEnd fe;
  Kinds* f = nullptr;
};

TEST_F(DesktopColoursTest, EveryKindIsDarkWithReadableTextAndComesBackClassic) {
  // The form is already shown, so its existing widgets have to change colour, here and again when
  // switched off.
  UseDesktopColours(true);
  for (const auto& [name, show] : Shows()) {
    QWidget* w = fe.widget(*f->find(name));
    const TextOnFace m = Measure(w, *f, show);
    ASSERT_GT(m.pixels, 0) << name;
    // The palette's window grey 0x2b, for example, has a lightness of 43 / 255, about 0.17.
    EXPECT_LT(m.face.lightnessF(), 0.5) << name << ": " << m.face.name().toStdString() << " is no dark face";
    EXPECT_GE(Contrast(m.text, m.face), 4.5)
        << name << ": " << m.text.name().toStdString() << " on " << m.face.name().toStdString();
  }
  UseDesktopColours(false);
  const QPalette field = fe.widget(f->Text1)->palette();
  EXPECT_EQ(field.color(QPalette::Base), QColor(Qt::white)) << "the classic white field";
  EXPECT_EQ(field.color(QPalette::Text), QColor(Qt::black));
  EXPECT_EQ(fe.widget(f->Label1)->palette().color(QPalette::Window), QColor(0xc0, 0xc0, 0xc0));
}

}  // namespace
}  // namespace fh::forms_qt
