// The peer of start-up measurements: a minimal Qt Widgets window of the main
// window's size with one label, ended after its first paint like the programs
// (FH_EXIT_AFTER_FIRST_PAINT, scripts/measure).
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "formshost/forms_qt/first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  fh::forms_qt::ExitAfterFirstPaint::installIfAsked(app);
  QWidget window;
  window.resize(640, 480);
  auto* label = new QLabel(QStringLiteral("メモ"), &window);
  label->move(8, 8);
  window.show();
  return app.exec();
}
