// The CD audio device as the multimedia control drives it: DeviceType
// "CDAudio", the commands Open, Seek, Play, Pause, Stop, Prev, Next, Eject and Close,
// the one-shot From, To and Wait, positions and lengths in milliseconds, a
// periodic status callback every UpdateInterval and the play-end notification.
//
// Time is the clock's: the position while playing is where the play started
// plus the time gone by. The device is passive: its host calls Update() often
// (a timer of 50 ms is plenty); Update sends the audio due to the sink and runs
// the callbacks that fell due, each seeing the position at its own moment.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formshost/media_engine/audio_sink.h"
#include "formshost/media_engine/cd_disc.h"
#include "formshost/media_engine/media_clock.h"

namespace fh::media {

// The values of the control's Mode property.
enum class DeviceMode { kNotReady = 524, kStopped = 525, kPlaying = 526, kSeeking = 528, kPaused = 529, kOpen = 530 };
// The values of the control's Done event (NotifyCode).
enum class NotifyCode { kSuccessful = 1, kSuperseded = 2, kAborted = 4, kFailure = 8 };
// TimeFormat: milliseconds is the one a CD player here offers.
inline constexpr int kTimeFormatMilliseconds = 0;

class CdDevice {
 public:
  explicit CdDevice(MediaClock& clock = ApplicationMediaClock(), AudioSinkFactory sinks = MakeDefaultAudioSink);
  ~CdDevice();
  CdDevice(const CdDevice&) = delete;
  CdDevice& operator=(const CdDevice&) = delete;

  // Where Open finds the disc; by default ResolveCdSource() at Open.
  void setSource(CdSource source) { source_ = std::move(source); }

  void setDeviceType(std::string type) { device_type_ = std::move(type); }
  const std::string& deviceType() const { return device_type_; }
  // The next command waits for its end (a Play returns when the play is over).
  void setWait(bool wait) { wait_ = wait; }
  bool wait() const { return wait_; }
  // From and To belong to the next command (Play uses both, Seek uses To), then lapse.
  void setFrom(std::int64_t ms) { from_ = ms; }
  void setTo(std::int64_t ms) { to_ = ms; }
  std::int64_t from() const { return from_.value_or(0); }
  std::int64_t to() const { return to_.value_or(0); }
  // Only milliseconds; anything else is refused (false, error kUnsupported).
  bool setTimeFormat(int format);

  // Runs a command by name ("Open", "Close", "Play", "Pause", "Stop", "Seek",
  // "Prev", "Next", "Eject"; any case). False on failure, with Error() saying why.
  bool command(std::string_view name);
  bool open();   // opens the disc of the source; fails for a DeviceType other than "CDAudio"
  bool close();  // stops and releases the disc
  bool play();   // from From (else the position) to To (else the end of the disc)
  bool pause();  // stops where it is; Play goes on from there
  bool stop();
  bool seek();   // to To (else the start); a play goes on from there
  bool prev();   // to the start of this track, or of the one before within 3 s of the last Prev
  bool next();   // to the start of the next track
  bool eject();  // closes the device and opens the drive's tray (an image has none)

  bool isOpen() const { return disc_ != nullptr; }
  DeviceMode mode() const;
  CdError error() const { return error_; }
  std::string errorMessage() const { return ErrorText(error_); }
  const CdToc* toc() const;

  std::int64_t start() const;   // position of the first track
  std::int64_t length() const;  // length of the disc
  std::int64_t position() const;
  int tracks() const;
  // The track TrackPosition and TrackLength talk about; any number is kept, one
  // outside 1..Tracks reads 0 for both (error kOutOfRange).
  void setTrack(int track) { track_ = track; }
  int track() const { return track_; }
  std::int64_t trackPosition();
  std::int64_t trackLength();
  // The track being heard at Position (0 when there is none).
  int currentTrack() const;

  // Setting restarts the period; 0 switches the status callback off.
  void setUpdateInterval(int ms);
  int updateInterval() const { return update_interval_; }
  void onStatusUpdate(std::function<void()> callback) { on_status_ = std::move(callback); }
  // A Play's end: kSuccessful at its To, kAborted by Stop, Pause or Close,
  // kSuperseded by a new Play or a Seek, kFailure when a sector cannot be read.
  // Runs after the command that ended the play has returned (or from Update).
  void onDone(std::function<void(NotifyCode)> callback) { on_done_ = std::move(callback); }

  // Brings the device up to the clock (see above).
  void update();
  // When Update should run next at the latest (none: nothing will fall due).
  std::optional<std::int64_t> nextDueMs() const;

 private:
  struct Arguments {
    std::optional<std::int64_t> from, to;
    bool wait;
  };
  Arguments takeArguments();
  bool doOpen();
  bool doClose();
  bool doPlay();
  bool doPause();
  bool doStop();
  bool doSeek();
  bool doPrev();
  bool doNext();
  bool doEject();
  void deliverPosted();
  bool delivered(bool result) {
    deliverPosted();
    return result;
  }
  std::int64_t now() const;
  std::int64_t positionAt(std::int64_t now) const;
  std::int64_t playEndTime() const;
  bool fail(CdError error);
  bool requireOpen();
  void endPlay(NotifyCode code);
  void startPlayAt(std::int64_t from_ms, std::int64_t to_ms);
  void feedUpTo(std::int64_t position_ms);
  void notify(NotifyCode code);

  MediaClock& clock_;
  AudioSinkFactory make_sink_;
  std::optional<CdSource> source_;
  std::unique_ptr<CdDisc> disc_;
  std::unique_ptr<AudioSink> sink_;
  std::string device_type_;
  bool wait_ = false;
  std::optional<std::int64_t> from_, to_;
  CdError error_ = CdError::kNone;
  int track_ = 1;
  int update_interval_ = 0;
  std::int64_t next_status_ = 0;
  std::function<void()> on_status_;
  std::function<void(NotifyCode)> on_done_;

  bool playing_ = false;
  bool paused_ = false;
  std::int64_t position_ = 0;   // when not playing
  std::int64_t play_from_ = 0;  // when playing: from where, when and up to where
  std::int64_t play_started_ = 0;
  std::int64_t play_to_ = 0;
  std::int64_t fed_frame_ = 0;  // next sector to send to the sink (disc frames)
  std::int64_t last_prev_ = -1'000'000;
  std::optional<std::int64_t> event_time_;  // the moment of the callback running
  std::vector<NotifyCode> posted_;
  bool delivering_ = false;
  bool updating_ = false;
};

}  // namespace fh::media
