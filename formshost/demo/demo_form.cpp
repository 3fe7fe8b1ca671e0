/*
 * Builds the demo form and gives its controls their behaviour. The constructor lays out the
 * controls and then attaches event lambdas, which either do a short job themselves or call a
 * member function. The dialog functions share CMDialog1, which keeps its properties between uses,
 * so each sets its flags and CancelError anew before calling Shown. Mouse strokes and drawShapes
 * share Picture1 in the same way: each sets the line width it needs, and drawShapes ends in twips.
 * Start shows the form.
 */
#include "demo_form.h"

#include "formshost/datetime.h"
#include "formshost/format.h"
#include "formshost/program_start.h"

namespace demo {

namespace {

// Colours are 0xBBGGRR, with red in the low byte, so 0xFF0000 is blue.
constexpr fh::Color kWhite = 0xFFFFFF, kBlue = 0xFF0000, kRed = 0x0000FF, kYellow = 0x00FFFF;

// Runs a dialog; false when the user cancelled it (CancelError is on).
bool Shown(fh::CommonDialog& dialog, int action) {
  try {
    dialog.setAction(action);
    return true;
  } catch (const fh::RuntimeError& e) {
    // Only a cancel becomes false; other errors pass on, so callers can read false as "the user
    // gave up".
    if (e.number == fh::kErrCancel) return false;
    throw;
  }
}

}  // namespace

DemoFrm::DemoFrm() : fh::Form("DemoFrm") {
  setCaption("formshost demo");
  move(1500, 1200, 9600, 6000);
  setBackColor(0xC0C0C0);
  Status.move(120, 60, 3000, 255);
  Status.setAutoSize(true);
  Status.setBackColor(0xE0FFFF);
  Text2.move(120, 420, 4000, 375);
  Text1.move(120, 840, 4000, 1815);
  Text1.setMultiLine(true);
  List1.move(120, 2760, 4000, 1000);
  Picture1.move(4320, 420, 2715, 2355);
  Picture1.setBackColor(kWhite);
  Picture1.setForeColor(0);
  Image1.move(7200, 420, 600, 600);
  const struct {
    fh::CommandButton& button;
    const char* caption;
  } buttons[] = {{OpenPic, "画像"}, {SavePic, "保存"},   {ChooseFont, "ﾌｫﾝﾄ"}, {Draw, "描画"},
                 {Copy, "コピー"},  {Paste, "貼り付け"}, {PrintMemo, "印刷"},  {Schedule, "ｽｹｼﾞｭｰﾙ"}};
  // The step of 1155 is the button width 1095 plus a gap of 60. The eighth button starts at 120 +
  // 7 * 1155 = 8205 and ends at 9300, inside the form's width of 9600.
  int left = 120;
  for (const auto& b : buttons) {
    b.button.move(left, 4680, 1095, 375);
    b.button.setCaption(b.caption);
    left += 1155;
  }
  // The memo list: title and time stamp of every registered memo.
  Grid1.move(7200, 1200, 2200, 1500);
  // Without fixed rows, row 0 holds data. The single blank row made here is the one the first
  // registered memo fills.
  Grid1.setFixedRows(0);
  Grid1.setFixedCols(0);
  Grid1.setRows(1);
  Grid1.setCols(2);
  Grid1.setColWidth(0, 1300);
  Grid1.setColWidth(1, 800);
  Command3D1.move(7200, 2800, 1095, 375);
  Command3D1.setCaption("登録");
  // The pen colours: exactly one down.
  const fh::Color pens[] = {0xFF0000, 0x0000FF, 0x000000};
  for (int i = 0; i < 3; ++i) {
    fh::SSRibbon& r = GroupPush3D1.add(i);
    r.move(7200 + 300 * i, 3300, 255, 270);
    r.setPicture(fh::Picture::blank(15, 15, pens[i]));
  }
  // Ribbon 0 must match the initial value of pen_, 0xFF0000: the Click handler that sets pen_ is
  // not attached yet.
  GroupPush3D1[0].setValue(true);
  Check3D1.move(8200, 3300, 1200, 300);
  Check3D1.setCaption("太線");
  Panel3D1.move(4320, 2880, 2715, 375);
  Panel3D1.setCaption("0 行");
  DragDrop1.move(7200, 3600, 480, 480);
  CMDialog1.move(7800, 3600, 480, 480);
  // The notebooks' tabs: a custom control of libpelix.so holding a label.
  Pelix1.move(4320, 3360, 2715, 1200);
  Pelix1.setBackColor(0xC0C0C0);
  Pelix1.setFont(fh::Font{"ＭＳ ゴシック", 9});
  // CurrTab 1 agrees with the label's first text below, and Tabs 3 with the three captions, each
  // closed by a bar.
  Pelix1.restore(
      {{"Style3D", -1}, {"TabWidth", 900}, {"TabHeight", 300}, {"Tabs", 3}, {"CurrTab", 1}, {"FirstTab", 1}});
  Pelix1.setCaption("メモ|予定|絵|");
  TabLabel.move(120, 480, 2400, 255);
  TabLabel.setBackColor(0xC0C0C0);
  TabLabel.setCaption("タブ 1");
  Pelix1.Change = [this] { TabLabel.setCaption("タブ " + std::to_string(Pelix1.get("CurrTab"))); };

  Load = [this] { showStatus("準備完了"); };
  OpenPic.Click = [this] { openPicture(); };
  SavePic.Click = [this] { savePicture(); };
  ChooseFont.Click = [this] { chooseFont(); };
  Draw.Click = [this] { drawShapes(); };
  Copy.Click = [this] {
    // Cleared once, before both formats go in, so text and picture end up on the clipboard
    // together.
    fh::TheClipboard().clear();
    fh::TheClipboard().setText(Text1.text());
    fh::TheClipboard().setData(Picture1.image());
    showStatus("コピーしました");
  };
  Paste.Click = [this] {
    if (!fh::TheClipboard().getFormat(fh::vbCFText)) return showStatus("クリップボードに文字がありません");
    Text1.setText(fh::TheClipboard().getText());
  };
  PrintMemo.Click = [this] { printMemo(); };
  Command3D1.Click = [this] {
    if (Text2.text().empty()) return showStatus("タイトルがありません");
    // Titles are never empty here, so an empty cell (0, 0) means that no memo is registered yet.
    // Otherwise rows() is the index just past the last row: with 2 memos, row is 2, the grid grows
    // to 3 rows and the panel shows 3.
    int row = Grid1.cell(0, 0).empty() ? 0 : Grid1.rows();
    if (row > 0) Grid1.setRows(row + 1);
    Grid1.setCell(row, 0, Text2.text());
    Grid1.setCell(row, 1, fh::Format(fh::Clock::now(), "yy/mm/dd hh:nn"));
    Panel3D1.setCaption(std::to_string(Grid1.rows()) + " 行");
  };
  // The grid keeps only title and time stamp, so a click brings back the title and not the memo
  // text.
  Grid1.Click = [this] { Text2.setText(Grid1.cell(Grid1.row(), 0)); };
  // pens is a local array of the constructor, so the lambda takes a copy; a reference would dangle
  // once the constructor returns.
  GroupPush3D1.Click = [this, pens](int index) { pen_ = pens[index]; };
  Schedule.Click = [] { fh::StartProgram("talo 96/04/01"); };
  List1.DblClick = [this] {
    // The index is negative while no row is selected.
    if (List1.listIndex() >= 0) fh::OpenDocument(List1.list(List1.listIndex()));
  };
  // Files from the file manager: the list holds them, the first becomes the memo.
  DragDrop1.FileDropped = [this](int index, const std::string& path) {
    // Index 0 starts a new drop, so the list is emptied once and then gathers all paths of that
    // drop.
    if (index == 0) List1.clear();
    List1.addItem(path);
  };
  // Reads row 0 of the list, so it depends on FileDropped having run for this drop.
  DragDrop1.DropEnded = [this](int) {
    Text1.setText(List1.list(0) + "\r\n");
    Text2.setText("☆");
  };
  // Drawing with the mouse: left draws in the pen colour, right erases.
  Picture1.MouseDown = [this](int, int, double x, double y) {
    lastX_ = x;
    lastY_ = y;
  };
  // Each move draws from the last point to the new one and then stores the new one, which joins
  // the segments into a stroke. MouseDown must set the first point, or the stroke would start
  // where the previous one ended.
  Picture1.MouseMove = [this](int button, int, double x, double y) {
    if (button == 0) return;
    // Set on every move, because drawShapes leaves the width at 1 and the check box may have
    // changed.
    Picture1.setDrawWidth(Check3D1.value() ? 6 : 3);
    Picture1.line(lastX_, lastY_, x, y, button == fh::vbLeftButton ? pen_ : kWhite);
    lastX_ = x;
    lastY_ = y;
  };
}

// The label grows with its text (AutoSize).
void DemoFrm::showStatus(const std::string& text) { Status.setCaption(text); }

void DemoFrm::openPicture() {
  CMDialog1.setDialogTitle("画像ﾌｧｲﾙ参照");
  CMDialog1.setFilter("ビットマップ|*.bmp;*.dib|アイコン|*.ico|All Files (*.*)|*.*|");
  CMDialog1.setFilterIndex(1);
  CMDialog1.setFlags(fh::cdlOFNHideReadOnly | fh::cdlOFNFileMustExist);
  CMDialog1.setCancelError(true);
  if (!Shown(CMDialog1, fh::cdlOpen)) return showStatus("取り消しました");
  try {
    // When LoadPicture throws, setPicture is not reached and Image1 keeps its picture.
    Image1.setPicture(fh::LoadPicture(CMDialog1.fileName()));
    showStatus(CMDialog1.fileTitle());
  } catch (const fh::RuntimeError& e) {
    fh::MsgBox("画像を読めません：" + CMDialog1.fileTitle() + "\r\n" + e.text + " (" + std::to_string(e.number) + ")",
               fh::vbExclamation);
  }
}

void DemoFrm::savePicture() {
  CMDialog1.setDialogTitle("BMPファイル保存");
  CMDialog1.setFilter("BMP File (*.BMP)|*.BMP|All Files (*.*)|*.*|");
  CMDialog1.setFilterIndex(1);
  CMDialog1.setDefaultExt("BMP");
  // Drops the name left by an earlier dialog, such as the picture last opened.
  CMDialog1.setFileName("");
  CMDialog1.setFlags(fh::cdlOFNHideReadOnly);
  CMDialog1.setCancelError(true);
  if (!Shown(CMDialog1, fh::cdlSave)) return;
  fh::SavePicture(Picture1.image(), CMDialog1.fileName());
  showStatus("保存しました：" + CMDialog1.fileTitle());
}

void DemoFrm::chooseFont() {
  CMDialog1.setFlags(fh::cdlCFBoth | fh::cdlCFEffects);
  // The dialog starts from the memo's present font and colour; after a cancel, Text1 is left
  // untouched.
  CMDialog1.setFont(Text1.font());
  CMDialog1.setColor(Text1.foreColor());
  CMDialog1.setCancelError(true);
  if (!Shown(CMDialog1, fh::cdlFont)) return;
  Text1.setFont(CMDialog1.font());
  Text1.setForeColor(CMDialog1.color());
}

// Shapes in pixels, then text at a position in twips.
void DemoFrm::drawShapes() {
  Picture1.setScaleMode(fh::vbPixels);
  Picture1.cls();
  Picture1.setDrawWidth(1);
  Picture1.line(10, 10, 60, 40, kRed, fh::LineKind::Box);
  Picture1.line(70, 10, 100, 40, kYellow, fh::LineKind::FilledBox);
  Picture1.setFillStyle(fh::vbFSSolid);
  Picture1.setFillColor(kBlue);
  Picture1.circle(140, 30, 20, 0);
  Picture1.pset(5, 100, kRed);
  Picture1.setScaleMode(fh::vbTwips);
  Picture1.setCurrentX(150);
  Picture1.setCurrentY(1200);
  Picture1.print("描画");
  // point takes twips now, at 15 to the pixel: (140, 30) becomes (2100, 450). That is the circle's
  // centre, filled with kBlue, which is 16711680 in decimal.
  showStatus("Point(140,30) = " + std::to_string(Picture1.point(140 * 15, 30 * 15)));
}

void DemoFrm::printMemo() {
  fh::Printer& p = fh::ThePrinter();
  p.setFont(fh::TextFont{"ＭＳ 明朝", 12});
  p.print(Text2.text());
  p.print("");
  std::string text = Text1.text();
  // Prints one line per piece between CR LF pairs. For "a\r\nb", cr is 1, "a" is printed, start
  // becomes 3, and "b" is printed as the rest. Empty text, or text ending in CR LF, gives a final
  // blank line, since substr at the very end is valid.
  for (std::size_t start = 0;;) {
    std::size_t cr = text.find("\r\n", start);
    p.print(text.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
    if (cr == std::string::npos) break;
    start = cr + 2;
  }
  p.line(0, p.currentY() + 50, 3000, p.currentY() + 50);
  p.endDoc();
}

void Start() { fh::TheForm<DemoFrm>().show(); }

}  // namespace demo
