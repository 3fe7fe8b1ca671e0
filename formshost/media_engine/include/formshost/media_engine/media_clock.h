// The clock the media engine plays by: milliseconds from any fixed origin.
#pragma once

#include <cstdint>
#include <functional>

namespace fh::media {

class MediaClock {
 public:
  virtual ~MediaClock() = default;
  virtual std::int64_t nowMs() const = 0;
  // Waits (a command with Wait set): real clocks sleep, simulated ones move on.
  virtual void sleepMs(std::int64_t ms) = 0;
};

// The applications' clock: the simulated clock of scripted runs (fh::Clock), else
// a monotonic real-time clock. A wait in a scripted run moves the simulated clock on.
MediaClock& ApplicationMediaClock();
// Makes the application clock read `now_ms` instead (a scripted run points it at
// the milliseconds its timers run on); waits then do not sleep. Empty: back to
// fh::Clock and real time.
void SetApplicationTimeSource(std::function<std::int64_t()> now_ms);

// A clock that moves only when told to (tests).
class ManualClock : public MediaClock {
 public:
  explicit ManualClock(std::int64_t start_ms = 0) : now_(start_ms) {}
  std::int64_t nowMs() const override { return now_; }
  void sleepMs(std::int64_t ms) override { now_ += ms; }
  void advance(std::int64_t ms) { now_ += ms; }

 private:
  std::int64_t now_;
};

}  // namespace fh::media
