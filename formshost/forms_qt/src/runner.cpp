#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "application_end.h"
#include "formshost/appdir.h"
#include "formshost/control_host_qt/capture_windows.h"
#include "formshost/forms/common_dialog.h"
#include "formshost/forms/event.h"
#include "formshost/forms_qt/desktop_dialogs.h"
#include "formshost/forms_qt/first_paint.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "formshost/pictures/run_time.h"
#include "lazy_icon_style.h"
#include "popup_menus.h"
#include "start_up_warm_up.h"

namespace fh::forms_qt {

namespace {

bool Unset(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0';
}

// Without a platform named and without a display, Qt would abort with a
// message about reinstalling the application; say what is missing instead.
bool NoDisplay() { return Unset("QT_QPA_PLATFORM") && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY"); }

}  // namespace

int RunQt(int argc, char** argv, const StartFunction& start) {
  if (NoDisplay()) {
    std::string program = argc > 0 && argv[0] ? argv[0] : "program";
    program = program.substr(program.find_last_of('/') + 1);
    std::cerr << program << ": no display to open the window on (DISPLAY is not set).\n"
              << "Start it from a desktop session, or set QT_QPA_PLATFORM=offscreen to run it without one.\n";
    return 1;
  }
  StartUpWarmUp warm_up;
  auto app = std::make_unique<QApplication>(argc, argv);
  warm_up.applicationStarted();
  app->setQuitOnLastWindowClosed(false);  // the model ends the program
  app->setFont(ToQFont(Font{}));
  UseLazyStandardIcons(*app);
  if (!UseJapaneseQtTexts()) std::cerr << "Qt's Japanese translations are not installed: its dialogs speak English.\n";
  ExitAfterFirstPaint::installIfAsked(*app);  // start-up measured (scripts/measure)
  QtFrontEnd frontEnd;
  SetFrontEnd(&frontEnd);
  // The desktop's clipboard, printer, bell and program starts; its dialogs.
  // Without a printer a job is a PDF file in the application directory.
  UseDesktopServices(ApplicationDirectory());
  // Screen captures: the real screen, frozen under a full-screen window of our own.
  fh::control_host_qt::UseCaptureWindows();
  SetDialogProvider(&DesktopDialogs());
  Dispatch(start);
  // The program's own loop, so that quitting it leaves Qt's application state
  // (and any later dialog) alone.
  QEventLoop loop;
  frontEnd.setMainLoop(&loop);
  int code = 0;
  if (!frontEnd.ended() && !Forms().empty()) code = loop.exec();
  frontEnd.setMainLoop(nullptr);
  // Forms still loaded (a program that never ended itself) lose their windows
  // before the application goes.
  for (Form* form : Forms()) {
    for (Control* c : form->controls()) c->peer.reset();
    form->peer.reset();
  }
  SetDialogProvider(nullptr);
  FinishRunTime();  // an open print job ends before the application goes
  warm_up.finish();
  SetFrontEnd(nullptr);
  EndApplication(std::move(app));
  return code;
}

void RegisterRunner() {
  RegisterGuiRunner(RunQt);
  RegisterPopupMenus();
  RegisterScriptWindowOfQt();
}

}  // namespace fh::forms_qt
