// The multimedia control: a bar of buttons over one CD audio device.
//
// Its properties map one to one onto fh::media::CdDevice (DeviceType, Command,
// Wait, From, To, TimeFormat, UpdateInterval, Start, Length, Position, Tracks,
// Track, TrackPosition, TrackLength, Mode, Error). While the device is open a
// forms timer of 50 ms brings it up to the clock, so the music and the status
// events follow the program's timers (in scripted runs, `advance`).
//
// The bar holds nine buttons (Prev, Next, Play, Pause, Back, Step, Stop,
// Record, Eject), child command buttons named after the control
// ("MMControl1Play"), enabled by the device's Mode. A press raises the
// button's Click event (its handler may cancel it), runs the command and then
// raises its Completed event with the error of the command.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "formshost/forms/controls.h"
#include "formshost/media_engine/cd_device.h"
#include "formshost/media_engine/sound.h"

namespace fh {

namespace prop {
FH_PROPERTY(DeviceType)
FH_PROPERTY(Command)
FH_PROPERTY(Wait)
FH_PROPERTY(Notify)
FH_PROPERTY(NotifyValue)
FH_PROPERTY(UpdateInterval)
FH_PROPERTY(TimeFormat)
FH_PROPERTY(From)
FH_PROPERTY(To)
FH_PROPERTY(Start)
FH_PROPERTY(Length)
FH_PROPERTY(Position)
FH_PROPERTY(Tracks)
FH_PROPERTY(Track)
FH_PROPERTY(TrackPosition)
FH_PROPERTY(TrackLength)
FH_PROPERTY(Mode)
FH_PROPERTY(Error)
FH_PROPERTY(ErrorMessage)
}  // namespace prop

// TimeFormat: milliseconds, the one a CD player here has.
inline constexpr int mciFormatMilliseconds = media::kTimeFormatMilliseconds;

enum class MciButton { Prev, Next, Play, Pause, Back, Step, Stop, Record, Eject };
inline constexpr int kMciButtons = 9;

class MMControl : public Control {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  MMControl(Object* parent, std::string name, int index = -1);
  ~MMControl() override;
  Kind kind() const override { return Kind::MMControl; }

  const std::string& deviceType() const { return deviceType_; }
  void setDeviceType(std::string type);
  // Setting runs the command ("Open", "Close", "Play", "Pause", "Stop", "Seek",
  // "Prev", "Next", "Eject"); a failure is not raised but left in Error.
  const std::string& command() const { return command_; }
  void setCommand(std::string name);
  bool wait() const { return device_->wait(); }
  void setWait(bool b);
  bool notify() const { return notify_; }
  void setNotify(bool b) { update(notify_, b, prop::Notify); }
  int notifyValue() const { return notifyValue_; }
  int updateInterval() const { return device_->updateInterval(); }
  void setUpdateInterval(int ms);  // 0..65535, else 380; 0: no StatusUpdate
  int timeFormat() const { return timeFormat_; }
  void setTimeFormat(int format);  // only milliseconds (0), else 380
  long long from() const { return device_->from(); }
  void setFrom(long long ms);
  long long to() const { return device_->to(); }
  void setTo(long long ms);
  long long start() const { return device_->start(); }
  long long length() const { return device_->length(); }
  long long position() const { return device_->position(); }
  int tracks() const { return device_->tracks(); }
  int track() const { return device_->track(); }
  void setTrack(int track);
  long long trackPosition() const { return device_->trackPosition(); }
  long long trackLength() const { return device_->trackLength(); }
  int mode() const { return static_cast<int>(device_->mode()); }
  int error() const { return static_cast<int>(device_->error()); }
  std::string errorMessage() const { return device_->errorMessage(); }

  // Every UpdateInterval while the device is open.
  Event<> StatusUpdate;
  // A play's end, with the notify code (1 successful, 2 superseded, 4 aborted,
  // 8 failure), when Notify is set.
  Event<int> Done;
  // The button bar: XClick before the command (set the argument to True to
  // cancel it), XCompleted after it with its error (0 when it succeeded).
  Event<int&> PrevClick, NextClick, PlayClick, PauseClick, BackClick, StepClick, StopClick, RecordClick, EjectClick;
  Event<int> PrevCompleted, NextCompleted, PlayCompleted, PauseCompleted, BackCompleted, StepCompleted, StopCompleted,
      RecordCompleted, EjectCompleted;
  CommandButton& button(MciButton b) { return *buttons_[static_cast<int>(b)]; }

  // The user pressed a button of the bar (also its child button's Click).
  void userButton(MciButton b);

  // Where Open finds the disc (by default $FENKO_CD_IMAGE, else the drive).
  void setSource(media::CdSource source) { device_->setSource(std::move(source)); }
  media::CdDevice& device() { return *device_; }
  // Brings the device up to the clock (the 50 ms timer calls it).
  void poll();

 private:
  void afterCommand();
  void syncButtons();
  void layoutButtons();

  std::unique_ptr<media::CdDevice> device_;
  std::string deviceType_, command_;
  bool notify_ = false;
  int notifyValue_ = 0;
  int timeFormat_ = mciFormatMilliseconds;
  std::array<std::unique_ptr<CommandButton>, kMciButtons> buttons_;
  std::unique_ptr<TimerControl> poll_;
};

// The line a scripted run prints for a sound played (PlaySound):
//   sound "FENKO.WAV": 11025 Hz, 1 channel, 100 ms
//   sound "BAD.WAV": not playable
std::string DescribePlayedSound(const media::PlayedSound& sound);

}  // namespace fh
