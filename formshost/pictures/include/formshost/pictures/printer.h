// The Printer object: pages drawn in twips and printed through Qt, on the
// system's default printer or into a PDF file.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formshost/pictures/drawing.h"

namespace fh {

struct PrintedJob;

// Where printed jobs go.
struct PrintTarget {
  // Use the system's default printer when there is one; otherwise (and when
  // false, as in scripted runs) every job is a PDF file in `pdfFolder`,
  // named "print-N.pdf" with the first free N.
  bool systemPrinter = false;
  std::filesystem::path pdfFolder;  // empty: the system's temporary folder
  // Told of every job as it ends (scripted runs print it).
  std::function<void(const PrintedJob&)> ended = nullptr;
};

// A job once it has ended: where it went, and the text printed on each page
// in the order it was printed, one entry per line of text.
struct PrintedJob {
  std::filesystem::path pdf;  // empty when it went to a printer
  std::string printerName;    // empty when it went to a PDF
  std::vector<std::vector<std::string>> pages;
  // The lines a scripted run prints, the PDF's path relative to `folder`
  // when it lies there:
  //   printed 2 pages to print-1.pdf
  //   page 1
  //   | 会議メモ
  //   |
  std::string describe(const std::filesystem::path& folder = {}) const;
};

// A4 portrait at 300 dots an inch, a quarter inch unprintable at each edge;
// the scale starts in twips at the printable area's top left corner. The
// first drawing call starts a job; NewPage begins a page, EndDoc ends the job.
class Printer : public DrawingSurface {
 public:
  explicit Printer(PrintTarget target = {});
  ~Printer() override;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  static constexpr int kDotsPerInch = 300;

  int page() const;  // the page being drawn, from 1; 0 outside a job
  // Ends the page; the next one starts at the top (current position at
  // ScaleLeft, ScaleTop). Print begins one by itself when a line does not fit.
  void newPage();
  // Ends the job and hands it to the printer (or closes its PDF). Without a
  // job it does nothing.
  void endDoc();
  // (A printer that goes with a job open ends it too, without telling
  // PrintTarget::ended: at the program's end the listener may be gone.)
  // Abandons the job: nothing is printed, its PDF is removed.
  void killDoc();
  // The jobs ended so far, oldest first.
  const std::vector<PrintedJob>& jobs() const;
  // The printer's name ("PDF" when jobs go to PDF files).
  std::string deviceName() const;

 protected:
  void drawLine(int x1, int y1, int x2, int y2, const Pen& pen) override;
  void drawBox(int left, int top, int right, int bottom, const Pen& pen, const Fill& fill) override;
  void drawDot(int x, int y, const Pen& pen) override;
  void drawEllipse(int cx, int cy, int rx, int ry, const Pen& pen, const Fill& fill) override;
  void drawText(int x, int y, std::string_view line, Rgb color, std::optional<Rgb> background) override;
  void drawPicture(const Picture& picture, int x, int y, int width, int height) override;
  bool breakBefore(int y, int height) override;
  int measureWidth(std::string_view line) override;
  int measureHeight() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fh
