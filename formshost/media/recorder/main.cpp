// fenko-recorder FILE: records a sound memo into FILE from the default input.
#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "recorder_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: fenko-recorder FILE\n");
    return 2;
  }
  fh::media::RecorderWindow window(args[1].toStdString(), std::make_unique<fh::media::WaveRecorder>());
  window.show();
  return QApplication::exec();
}
