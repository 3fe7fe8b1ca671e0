// What the first window needs, made ready on threads of their own while the
// application connects to the window system: the font configuration, then
// Qt's list of fonts once the application is there, and the code page's table
// for the first text read from a file. Each takes a few milliseconds that the
// first text measured, drawn or read would otherwise wait for.
#pragma once

#include <thread>

namespace fh::forms_qt {

class StartUpWarmUp {
 public:
  StartUpWarmUp();  // before the QApplication: the configuration and the code page
  ~StartUpWarmUp();
  StartUpWarmUp(const StartUpWarmUp&) = delete;
  StartUpWarmUp& operator=(const StartUpWarmUp&) = delete;

  // Once the QApplication exists: goes on to fill Qt's list of fonts.
  void applicationStarted();
  // Waits for the threads (before the QApplication goes).
  void finish();

 private:
  std::thread configuration_;
  std::thread families_;  // joins configuration_ first: one reader of it at a time
  std::thread code_page_;
};

}  // namespace fh::forms_qt
