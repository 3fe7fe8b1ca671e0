/*
 * Font configuration and the code page table load from construction on; the font list follows, and
 * finish() joins what still runs.
 */
#include "start_up_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>

#include "formshost/codepage.h"
#include "formshost/thread_or_here.h"

namespace fh::forms_qt {

StartUpWarmUp::StartUpWarmUp()
    : configuration_(ThreadOrHere([] { FcInit(); })), code_page_(ThreadOrHere([] { PrepareCp932Decoding(); })) {}

StartUpWarmUp::~StartUpWarmUp() { finish(); }

void StartUpWarmUp::applicationStarted() {
  // Qt's font database may be used from any thread.
  families_ = ThreadOrHere([this] {
    if (configuration_.joinable()) configuration_.join();
    QFontDatabase::families();
  });
}

void StartUpWarmUp::finish() {
  // families_ comes first because its thread may be joining configuration_, and two threads must
  // not join one std::thread together.
  if (families_.joinable()) families_.join();
  if (configuration_.joinable()) configuration_.join();
  if (code_page_.joinable()) code_page_.join();
}

}  // namespace fh::forms_qt
