#include "font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>
#include <system_error>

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

FontWarmUp::FontWarmUp() : configuration_(Start([] { FcInit(); })) {}

FontWarmUp::~FontWarmUp() { finish(); }

void FontWarmUp::applicationStarted() {
  // Qt's font database may be used from any thread.
  families_ = Start([this] {
    if (configuration_.joinable()) configuration_.join();
    QFontDatabase::families();
  });
}

void FontWarmUp::finish() {
  if (families_.joinable()) families_.join();
  if (configuration_.joinable()) configuration_.join();
}

}  // namespace fh::forms_qt
