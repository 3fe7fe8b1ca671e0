// fenko-recorder FILE: records a sound memo into FILE from the default input.
#include <QApplication>
#include <QMessageBox>

#include <iostream>

#include "formshost/command_line.h"
#include "recorder_window.h"

namespace {

const fh::CommandLineTable kCommandLine{
    "fenko-recorder", "FILE", "Records a sound memo into FILE from the default input.", {}, 1, 1};

}  // namespace

int main(int argc, char** argv) {
  // The command line is answered before Qt starts: --help needs no display.
  const fh::ParsedCommandLine command = fh::ParseCommandLine(kCommandLine, argc, argv);
  if (const auto code = fh::AnswerCommandLine(kCommandLine, command, std::cout, std::cerr)) return *code;
  QApplication app(argc, argv);
  fh::media::RecorderWindow window(command.operands.front(), std::make_unique<fh::media::WaveRecorder>());
  window.show();
  return QApplication::exec();
}
