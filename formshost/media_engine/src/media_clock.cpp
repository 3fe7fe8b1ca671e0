/*
 * Gives the media code its time in milliseconds and a matching way to sleep. An installed time
 * source comes first, then the simulated clock, then the machine's steady clock, chosen afresh at
 * each call.
 */
#include "formshost/media_engine/media_clock.h"

#include <chrono>
#include <thread>

#include "formshost/datetime.h"

namespace fh::media {
namespace {

std::function<std::int64_t()> time_source;

class ApplicationClock : public MediaClock {
 public:
  std::int64_t nowMs() const override {
    if (time_source) return time_source();
    if (Clock::isSimulated()) return Clock::now().time_since_epoch().count();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void sleepMs(std::int64_t ms) override {
    // An installed source cannot be moved on from here, so the call returns at once; CdDevice's
    // waiting Play notices the unchanged time and finishes the play.
    if (ms <= 0 || time_source) return;
    if (Clock::isSimulated()) {
      Clock::advance(std::chrono::milliseconds(ms));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
  }
};

}  // namespace

void SetApplicationTimeSource(std::function<std::int64_t()> now_ms) { time_source = std::move(now_ms); }

MediaClock& ApplicationMediaClock() {
  static ApplicationClock clock;
  return clock;
}

}  // namespace fh::media
