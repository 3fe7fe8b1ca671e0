// The fonts made ready while the program starts: the font configuration is
// read on a thread of its own while the application connects to the window
// system, and Qt's list of fonts is filled on it once the application is
// there. Reading both takes about as long as a small window's whole start;
// the first text measured or drawn would otherwise wait for it.
#pragma once

#include <thread>

namespace fh::forms_qt {

class FontWarmUp {
 public:
  FontWarmUp();  // before the QApplication: starts reading the configuration
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Once the QApplication exists: goes on to fill Qt's list of fonts.
  void applicationStarted();
  // Waits for the threads (before the QApplication goes).
  void finish();

 private:
  std::thread configuration_;
  std::thread families_;  // joins configuration_ first: one reader of it at a time
};

}  // namespace fh::forms_qt
