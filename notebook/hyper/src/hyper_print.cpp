// Printing a hyper note: the frame with the caption band, the page, the hot
// words and the pictures, as the window shows them.
#include <string>
#include <string_view>

#include "formshost/format.h"
#include "formshost/forms/graphics.h"
#include "hyper_note.h"
#include "print_dialog.h"

namespace notebook {

namespace {

// Height of the caption band, in twips. The page content is shifted down by the same amount.
constexpr int kBand = 325;

// Lines of a caption (CR LF, LF or CR breaks).
std::vector<std::string_view> CaptionLines(std::string_view text) {
  // The views point into the caller's text, which must outlive them. The loop runs one step past
  // the end to close the last line: "a\r\nb" gives "a" at index 1, skips the LF, and gives "b" at
  // index 4. Blank lines inside the text are kept, those at the end are dropped, so an empty text
  // gives no lines.
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
      lines.push_back(text.substr(from, i - from));
      if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
      from = i + 1;
    }
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

bool PrintedColour(std::int32_t c) { return c != -1 && c != 0xC0C0C0 && c != 0xFFFFFF; }

}  // namespace

void Form2::AskAndPrint() {
  print_requested = false;
  fh::TheForm<Form5>().show(fh::vbModal);
  if (print_requested) PrintMemo();
}

void Form2::PrintMemo() {
  Label1.setMousePointer(fh::vbHourglass);
  fh::Printer& printer = fh::ThePrinter();
  if (!no_frame) {
    printer.setDrawWidth(2);
    printer.line(0, 0, width(), height(), {}, fh::LineKind::Box);
    printer.line(0, kBand, width(), kBand);
    printer.setDrawWidth(1);
    printer.setFont(font());
    printer.setForeColor(0);
    printer.setCurrentX((width() - printer.textWidth(caption())) / 2);
    printer.setCurrentY((kBand - printer.textHeight(caption())) / 2);
    printer.print(caption());
  }
  printer.setScaleTop(printer.scaleTop() - kBand);
  PrintLabel(Label1);
  if (!no_hot_words) {
    for (int k = 0; k < hot_word_count && k < kMaxItems; ++k) PrintLabel(Label2[k]);
  }
  if (!no_pictures) {
    const std::string saved = caption();
    for (int k = 0; k < picture_count && k < kMaxItems; ++k) {
      setCaption("画像" + fh::Str(static_cast<long long>(k + 1)));
      PrintPicture(k);
      setCaption(saved);
    }
  }
  printer.endDoc();
  printer.setScaleTop(0);
  // A job that went to a PDF file is told by the run time, in the same words as
  // for the main window's printing.
  Label1.setMousePointer(fh::vbDefault);
}

void Form2::PrintLabel(const fh::Label& label) {
  fh::Printer& printer = fh::ThePrinter();
  printer.setFont(label.font());
  // Keeps the three colour bytes and drops anything above them.
  printer.setForeColor(label.foreColor() & 0xFFFFFF);
  if (label.borderStyle() == 1) {
    printer.line(label.left(), label.top(), label.left() + label.width(), label.top() + label.height(), {},
                 fh::LineKind::Box);
  }
  // The vertical position is set once, as each print call moves on to the next line. The
  // horizontal one is set for every line, since alignment depends on that line's width.
  printer.setCurrentY(label.top());
  for (std::string_view line : CaptionLines(label.caption())) {
    const double w = printer.textWidth(line);
    double x = label.left();
    if (label.alignment() == fh::vbRightJustify) x = label.left() + label.width() - w;
    if (label.alignment() == fh::vbCenter) x = label.left() + (label.width() - w) / 2;
    printer.setCurrentX(x);
    printer.print(line);
  }
}

// Each pixel as a filled box of its colour where the window shows it (runs of
// one colour in a row as one box); the grey of the page and white are paper.
void Form2::PrintPicture(int k) {
  const bool own = own_size_[k];
  const fh::Picture& picture = own ? Picture2[k].picture() : Image1[k].picture();
  // Also keeps the divisions below from dividing by a zero width or height.
  if (picture.empty()) return;
  const fh::Control& shown = own ? static_cast<const fh::Control&>(Picture2[k]) : Image1[k];
  // Twips per pixel, separately for each direction, so a stretched picture prints stretched. A
  // picture 40 pixels wide shown 1215 wide gives 30.375.
  const double sx = static_cast<double>(shown.width()) / picture.width();
  const double sy = static_cast<double>(shown.height()) / picture.height();
  fh::Printer& printer = fh::ThePrinter();
  printer.setFillStyle(0);
  const std::string saved = caption();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width();) {
      const std::int32_t c = picture.pixel(x, y);
      int end = x + 1;
      while (end < picture.width() && picture.pixel(end, y) == c) ++end;
      if (PrintedColour(c)) {
        const auto colour = static_cast<fh::Rgb>(c);
        printer.setFillColor(colour);
        // The run covers pixels x to end - 1, so its right edge is the left edge of pixel end and
        // neighbouring boxes meet without a gap.
        printer.line(shown.left() + x * sx, shown.top() + y * sy, shown.left() + end * sx, shown.top() + (y + 1) * sy,
                     colour, fh::LineKind::FilledBox);
      }
      x = end;
    }
    setCaption(saved + "　(" + fh::Str(static_cast<long long>((y + 1) * 100 / picture.height())) + " % )");
  }
  setCaption(saved);
}

}  // namespace notebook
