#include <QApplication>
#include <QEventLoop>
#include <QFont>

#include "formshost/appdir.h"
#include "formshost/forms/common_dialog.h"
#include "formshost/forms/event.h"
#include "formshost/pictures/run_time.h"
#include "formshost/qtforms/desktop_dialogs.h"
#include "formshost/qtforms/mapping.h"
#include "formshost/qtforms/qt_front_end.h"
#include "formshost/qt/capture_windows.h"

namespace fh::qtforms {

int RunQt(int argc, char** argv, const StartFunction& start) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);  // the model ends the program
  app.setFont(ToQFont(Font{}));
  QtFrontEnd frontEnd;
  SetFrontEnd(&frontEnd);
  // The desktop's clipboard, printer, bell and program starts; its dialogs.
  // Without a printer a job is a PDF file in the application directory.
  UseDesktopServices(ApplicationDirectory());
  // Screen captures: the real screen, frozen under a full-screen window of our own.
  fh::qt::useCaptureWindows();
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
  SetFrontEnd(nullptr);
  return code;
}

void RegisterPopupMenus();  // popup_menu.cpp

void RegisterRunner() {
  RegisterGuiRunner(RunQt);
  RegisterPopupMenus();
}

}  // namespace fh::qtforms
