// The whole start of a Qt program: the runner makes the application, shows the
// start form, runs until the program unloads its last form, and returns 0.
// A timer of the form ends it; without a display it runs offscreen.
#include <cstdio>

#include "formshost/forms.h"
#include "formshost/forms_qt/qt_front_end.h"

namespace {

struct Main : fh::Form {
  Main() : fh::Form("Main") {
    setCaption("Runner");
    Load = [this] { Status.setCaption(fh::App.command()); };
    Tick.setInterval(10);
    Tick.Timer = [this] {
      if (++ticks == 2) unload();
    };
  }
  int ticks = 0;
  fh::Label Status{this, "Status"};
  fh::TimerControl Tick{this, "Tick"};
};

}  // namespace

int main(int argc, char** argv) {
  fh::forms_qt::RegisterRunner();
  int code = fh::RunApplication(argc, argv, "Runner", [] { fh::TheForm<Main>().show(); });
  std::printf("ended %d\n", code);
  return code;
}
