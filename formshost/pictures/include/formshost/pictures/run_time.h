// The run-time objects a program shares (Clipboard, Printer) and the choice
// of how starts, the beep, the clipboard and printing reach the outside:
// printed by scripted runs, real in windows. Qt-free.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "formshost/pictures/clipboard.h"
#include "formshost/pictures/printer.h"

namespace fh {

// The Clipboard object: in memory until a front end installs another.
Clipboard& TheClipboard();
void SetClipboard(std::unique_ptr<Clipboard> clipboard);

// The Printer object: PDF files in the temporary folder until a front end
// sets a target. Setting one ends an open job and starts a fresh printer.
Printer& ThePrinter();
void SetPrintTarget(PrintTarget target);

// At the program's end (before its QApplication goes): ends an open print
// job as EndDoc does (reported like any other) and lets go of the printer
// and the desktop's clipboard.
void FinishRunTime();

// Scripted runs: the clipboard in memory; print jobs as PDF files in
// `folder`, each ended job handed to `print` as PrintedJob::describe(folder);
// every program start and document handed to `print` as DescribeStart()
// instead of being run (task ids 1, 2, ...); Beep as "(beep)".
void UseScriptedServices(std::function<void(const std::string&)> print, const std::filesystem::path& folder);

// Real windows (after the QApplication exists): the desktop's clipboard, the
// default printer or else PDF files in `pdfFolder` (empty: the user's
// documents folder), the desktop's bell, programs started for real. A job that
// went to a PDF file is told to the user (PdfNotice) through `notice`; by
// default a message box that does not block the program.
void UseDesktopServices(const std::filesystem::path& pdfFolder = {},
                        std::function<void(const std::string&)> notice = nullptr);

// What the user is told of a job that went to a PDF file, since no printer was there.
std::string PdfNotice(const PrintedJob& job);

}  // namespace fh
