/*
 * Draws pages through one QPainter onto the system printer or a PDF file and keeps a record of the
 * text printed. A job opens by itself: the drawing methods and newPage go through Impl::begin,
 * which picks the device, while measuring uses a 1 by 1 image at the same resolution and opens
 * none. endDoc and the destructor close a job and store it in jobs; killDoc drops it. Both devices
 * get the same resolution and page layout, so coordinates mean the same on either.
 */
#include "formshost/pictures/printer.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <system_error>

#include "formshost/pictures/qt_bridge.h"
#include "formshost/runtime_error.h"
#include "picture_data.h"

namespace fh {

namespace fs = std::filesystem;

namespace {

constexpr double kMarginMm = 6.35;  // a quarter inch

QPageLayout PageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

QSize PrintableDots() { return PageLayout().paintRectPixels(Printer::kDotsPerInch).size(); }

QColor ToColor(Rgb c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A device for measuring text at the printer's resolution before a job has started.
QImage& MeasuringDevice() {
  static QImage image = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    // An inch is 0.0254 metres; adding 0.5 rounds to the nearest whole number.
    const int perMetre = static_cast<int>(Printer::kDotsPerInch / 0.0254 + 0.5);
    i.setDotsPerMeterX(perMetre);
    i.setDotsPerMeterY(perMetre);
    return i;
  }();
  return image;
}

fs::path FreePdfPath(const fs::path& folder) {
  std::error_code ec;
  const fs::path dir = folder.empty() ? fs::temp_directory_path(ec) : folder;
  for (int n = 1;; ++n) {
    fs::path p = dir / ("print-" + std::to_string(n) + ".pdf");
    if (!fs::exists(p, ec)) return p;
  }
}

}  // namespace

// Gives a heading, then the lines of each page behind a bar: one page holding "Hello" gives
// "printed 1 page to print-1.pdf", "page 1" and "| Hello". The folder is left out when the PDF
// lies directly in the given one.
std::string PrintedJob::describe(const fs::path& folder) const {
  std::string where = pdf.empty() ? printerName : pdf.string();
  if (!pdf.empty() && !folder.empty() && pdf.parent_path() == folder) where = pdf.filename().string();
  std::string out =
      "printed " + std::to_string(pages.size()) + (pages.size() == 1 ? " page" : " pages") + " to " + where;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    out += "\npage " + std::to_string(i + 1);
    for (const auto& line : pages[i]) out += line.empty() ? "\n|" : "\n| " + line;
  }
  return out;
}

// While a job is open, exactly one of pdf and printer is set, and pages has at least one element.
// The painter is declared after the devices, so it is destroyed before them.
struct Printer::Impl {
  PrintTarget target;
  std::unique_ptr<QPdfWriter> pdf;
  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  fs::path pdfPath;
  std::vector<std::vector<std::string>> pages;
  std::vector<PrintedJob> jobs;
  TextFont fontOfPainter;
  bool fontSet = false;

  bool active() const { return painter.isActive(); }

  QPainter& begin() {
    if (active()) return painter;
    pictures::EnsureGuiApplication();
    QPagedPaintDevice* device = nullptr;
    // A null info, whether no printer was asked for or the system has none, leads to the PDF
    // branch.
    const QPrinterInfo system = target.systemPrinter ? QPrinterInfo::defaultPrinter() : QPrinterInfo();
    if (!system.isNull()) {
      printer = std::make_unique<QPrinter>(system, QPrinter::HighResolution);
      printer->setResolution(kDotsPerInch);
      printer->setPageLayout(PageLayout());
      device = printer.get();
    } else {
      pdfPath = FreePdfPath(target.pdfFolder);
      pdf = std::make_unique<QPdfWriter>(QString::fromStdString(pdfPath.string()));
      pdf->setResolution(kDotsPerInch);
      pdf->setPageLayout(PageLayout());
      pdf->setCreator("formshost");
      device = pdf.get();
    }
    if (!painter.begin(device)) {
      pdf.reset();
      printer.reset();
      throw RuntimeError(kErrPrinter);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    pages.assign(1, {});
    // A new painter has its own default font, so the remembered one no longer counts.
    fontSet = false;
    return painter;
  }

  // Does nothing without an open job. With keep, the record goes into jobs and ended is told;
  // without it, the printer is aborted while the painter is still active, or the PDF is deleted.
  void finish(bool keep) {
    if (!active()) return;
    if (!keep && printer) printer->abort();
    // Ended before the callback, so the PDF is fully written when ended gets its path.
    painter.end();
    if (keep) {
      PrintedJob job;
      if (pdf) job.pdf = pdfPath;
      if (printer) job.printerName = printer->printerName().toStdString();
      job.pages = std::move(pages);
      jobs.push_back(std::move(job));
      if (target.ended) target.ended(jobs.back());
    } else if (pdf) {
      std::error_code ec;
      fs::remove(pdfPath, ec);
    }
    pdf.reset();
    printer.reset();
    pages.clear();
  }

  QPainter& withFont(const TextFont& desc) {
    QPainter& p = begin();
    if (!fontSet || !(fontOfPainter == desc)) {
      p.setFont(pictures::PrinterFont(desc));
      fontOfPainter = desc;
      fontSet = true;
    }
    return p;
  }
};

// An inch has 1440 twips, so the quotient is the number of twips in a dot.
Printer::Printer(PrintTarget target)
    : DrawingSurface(1440.0 / kDotsPerInch, 1440.0 / kDotsPerInch, PrintableDots().width(), PrintableDots().height()),
      impl_(std::make_unique<Impl>()) {
  impl_->target = std::move(target);
}

// The callback is cleared first: a job still open is finished, but ended is not called.
Printer::~Printer() {
  impl_->target.ended = nullptr;
  impl_->finish(true);
}

int Printer::page() const { return impl_->active() ? static_cast<int>(impl_->pages.size()) : 0; }

// With no job open, begin makes page 1 and this call goes on to page 2.
void Printer::newPage() {
  impl_->begin();
  QPagedPaintDevice* device = impl_->pdf ? static_cast<QPagedPaintDevice*>(impl_->pdf.get()) : impl_->printer.get();
  if (!device->newPage()) throw RuntimeError(kErrPrinter);
  impl_->pages.emplace_back();
  setCurrentX(scaleLeft());
  setCurrentY(scaleTop());
}

// With a page 1000 dots high, 100 dots at y 950 move to a new page. At y 0 or less there is no
// break, since a fresh page would give no more room.
bool Printer::breakBefore(int y, int height) {
  if (!impl_->active() || y <= 0 || y + height <= pixelHeight()) return false;
  newPage();
  return true;
}

void Printer::endDoc() {
  impl_->finish(true);
  setCurrentX(0);
  setCurrentY(0);
}

void Printer::killDoc() {
  impl_->finish(false);
  setCurrentX(0);
  setCurrentY(0);
}

const std::vector<PrintedJob>& Printer::jobs() const { return impl_->jobs; }

std::string Printer::deviceName() const {
  if (impl_->target.systemPrinter) {
    pictures::EnsureGuiApplication();
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (!system.isNull()) return system.printerName().toStdString();
  }
  return "PDF";
}

void Printer::drawLine(int x1, int y1, int x2, int y2, const Pen& pen) {
  QPainter& p = impl_->begin();
  p.setPen(QPen(ToColor(pen.color), pen.width, Qt::SolidLine, Qt::SquareCap));
  p.drawLine(x1, y1, x2, y2);
}

void Printer::drawBox(int left, int top, int right, int bottom, const Pen& pen, const Fill& fill) {
  QPainter& p = impl_->begin();
  if (fill.filled) p.fillRect(QRect(left, top, right - left, bottom - top), ToColor(fill.color));
  if (fill.filled && fill.color == pen.color) return;
  // The path is inset by half the pen, so the stroke stays within the box: edges 10 and 20 with
  // width 2 give a path from 11 to 19, inked from 10 to 20.
  const double w = pen.width;
  p.setPen(QPen(ToColor(pen.color), w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(left + w / 2, top + w / 2, right - left - w, bottom - top - w));
}

void Printer::drawDot(int x, int y, const Pen& pen) {
  const int half = pen.width <= 1 ? 0 : pen.width / 2;
  impl_->begin().fillRect(QRect(x - half, y - half, pen.width, pen.width), ToColor(pen.color));
}

void Printer::drawEllipse(int cx, int cy, int rx, int ry, const Pen& pen, const Fill& fill) {
  QPainter& p = impl_->begin();
  p.setPen(QPen(ToColor(pen.color), pen.width));
  p.setBrush(fill.filled ? QBrush(ToColor(fill.color)) : QBrush(Qt::NoBrush));
  p.drawEllipse(QPoint(cx, cy), rx, ry);
}

void Printer::drawText(int x, int y, std::string_view line, Rgb color, std::optional<Rgb> background) {
  QPainter& p = impl_->withFont(font());
  // Recorded after withFont, which opens the job and so the first page. An empty line is recorded
  // too and shows in the listing.
  impl_->pages.back().emplace_back(line);
  if (line.empty()) return;
  const QString s = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  const QFontMetrics fm = p.fontMetrics();
  if (background) p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), ToColor(*background));
  p.setPen(ToColor(color));
  // Qt places text by its baseline, while y is the top of the line.
  p.drawText(QPoint(x, y + fm.ascent()), s);
}

void Printer::drawPicture(const Picture& picture, int x, int y, int width, int height) {
  impl_->begin().drawImage(QRect(x, y, width, height), picture.data()->image);
}

int Printer::measureWidth(std::string_view line) {
  pictures::EnsureGuiApplication();
  return QFontMetrics(pictures::PrinterFont(font()), &MeasuringDevice())
      .horizontalAdvance(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

int Printer::measureHeight() {
  pictures::EnsureGuiApplication();
  return QFontMetrics(pictures::PrinterFont(font()), &MeasuringDevice()).height();
}

}  // namespace fh
