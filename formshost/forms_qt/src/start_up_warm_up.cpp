#include "start_up_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>
#include <system_error>

#include "formshost/codepage.h"

namespace fh::forms_qt {

namespace {

// Runs `work` on a thread; on this one when no thread can be had.
template <typename Work>
std::thread Start(Work work) {
  try {
    return std::thread(work);
  } catch (const std::system_error&) {
    work();
    return {};
  }
}

}  // namespace

StartUpWarmUp::StartUpWarmUp()
    : configuration_(Start([] { FcInit(); })), code_page_(Start([] { PrepareCp932Decoding(); })) {}

StartUpWarmUp::~StartUpWarmUp() { finish(); }

void StartUpWarmUp::applicationStarted() {
  // Qt's font database may be used from any thread.
  families_ = Start([this] {
    if (configuration_.joinable()) configuration_.join();
    QFontDatabase::families();
  });
}

void StartUpWarmUp::finish() {
  if (families_.joinable()) families_.join();
  if (configuration_.joinable()) configuration_.join();
  if (code_page_.joinable()) code_page_.join();
}

}  // namespace fh::forms_qt
