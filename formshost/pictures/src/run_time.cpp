/*
 * Holds the one clipboard and the one printer of the running program and swaps in sets of services
 * for them. UseScriptedServices reports prints, starts and beeps as text, while UseDesktopServices
 * takes the desktop clipboard, the default printer and message boxes. ThePrinter makes a default
 * printer when none is set, and FinishRunTime closes an open job, empties the printer slot and
 * goes back to a memory clipboard.
 */
#include "formshost/pictures/run_time.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>

#include "formshost/beep.h"
#include "formshost/pictures/qt_bridge.h"
#include "formshost/program_start.h"

namespace fh {

namespace {

std::unique_ptr<Clipboard>& ClipboardSlot() {
  static std::unique_ptr<Clipboard> clipboard = std::make_unique<MemoryClipboard>();
  return clipboard;
}

std::unique_ptr<Printer>& PrinterSlot() {
  // The offscreen application (when this starts it) must outlive the printer.
  pictures::EnsureGuiApplication();
  static std::unique_ptr<Printer> printer;
  return printer;
}

}  // namespace

Clipboard& TheClipboard() { return *ClipboardSlot(); }

// Null restores a memory clipboard, so the slot stays filled.
void SetClipboard(std::unique_ptr<Clipboard> clipboard) {
  ClipboardSlot() = clipboard ? std::move(clipboard) : std::make_unique<MemoryClipboard>();
}

Printer& ThePrinter() {
  auto& slot = PrinterSlot();
  if (!slot) slot = std::make_unique<Printer>();
  return *slot;
}

void SetPrintTarget(PrintTarget target) {
  auto& slot = PrinterSlot();
  // The destructor clears ended, so a job ended here is not reported to the old target.
  slot.reset();  // ends an open job
  slot = std::make_unique<Printer>(std::move(target));
}

void FinishRunTime() {
  // endDoc comes before reset: the destructor alone would end the job without calling ended.
  if (auto& printer = PrinterSlot()) printer->endDoc();
  PrinterSlot().reset();
  ClipboardSlot() = std::make_unique<MemoryClipboard>();
}

void UseScriptedServices(std::function<void(const std::string&)> print, const std::filesystem::path& folder) {
  SetClipboard(std::make_unique<MemoryClipboard>());
  PrintTarget target{false, folder};
  target.ended = [print, folder](const PrintedJob& job) { print(job.describe(folder)); };
  SetPrintTarget(std::move(target));
  // The counter is shared by copies of the hook; the first start returns 1, the next 2.
  SetStartHook([print, next = std::make_shared<int>(0)](const StartRequest& request) {
    print(DescribeStart(request));
    return ++*next;
  });
  SetBeepHook([print] { print("(beep)"); });
}

std::string PdfNotice(const PrintedJob& job) {
  return "プリンタがないため、印刷結果を PDF ファイルに保存しました。\r\n" + job.pdf.string();
}

namespace {

// The notice in a box of its own, so the program that printed goes on.
void ShowNotice(const std::string& text) {
  auto* box = new QMessageBox(QMessageBox::Information, QApplication::applicationDisplayName(),
                              QString::fromStdString(text), QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}

}  // namespace

void UseDesktopServices(const std::filesystem::path& pdfFolder, std::function<void(const std::string&)> notice) {
  pictures::EnsureGuiApplication();
  SetClipboard(MakeDesktopClipboard());
  std::filesystem::path folder = pdfFolder;
  // An empty folder means the documents folder; if that or the given one is no directory, the
  // temporary folder serves.
  if (folder.empty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) folder = std::filesystem::temp_directory_path(ec);
  PrintTarget target{true, folder};
  if (!notice) notice = ShowNotice;
  target.ended = [notice](const PrintedJob& job) {
    // A job on a real printer has no pdf path and gives no notice.
    if (!job.pdf.empty()) notice(PdfNotice(job));
  };
  SetPrintTarget(std::move(target));
  SetStartHook(nullptr);
  SetBeepHook([] { QApplication::beep(); });
}

}  // namespace fh
