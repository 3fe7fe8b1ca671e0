/*
 * Drives a CD device from two sides, the Command property and a bar of child buttons, and passes
 * the device's callbacks on as the control's events. Both routes end in afterCommand, which runs
 * the poll timer only while the device is open and re-enables the buttons for the new mode.
 * Between commands each timer tick updates the device and then the buttons, so a change of mode
 * shows without a further command. Most property values live in the device alone; the setters here
 * pass them on and announce the change.
 */
#include "formshost/forms/mm_control.h"

#include "formshost/forms/script.h"
#include "formshost/media_engine/audio_sink.h"
#include "formshost/media_engine/media_clock.h"
#include "formshost/runtime_error.h"

namespace fh {

namespace {

using media::DeviceMode;

constexpr int kPollMs = 50;

struct ButtonDesign {
  const char* suffix;
  const char* caption;
  const char* command;  // nullptr: a CD player has no such command
};
// Indexed by the MciButton value, so the rows must keep the order of that enum, as must the two
// event tables in userButton.
constexpr ButtonDesign kButtons[kMciButtons] = {
    {"Prev", "|◀", "Prev"},   {"Next", "▶|", "Next"},   {"Play", "▶", "Play"},
    {"Pause", "||", "Pause"}, {"Back", "◀◀", nullptr},  {"Step", "▶▶", nullptr},
    {"Stop", "■", "Stop"},    {"Record", "●", nullptr}, {"Eject", "▲", "Eject"},
};

// Which buttons a device in `mode` offers.
bool ButtonEnabled(MciButton b, bool open, DeviceMode mode) {
  if (!open) return false;
  switch (b) {
    case MciButton::Prev:
    case MciButton::Next:
    case MciButton::Eject:
      return true;
    // A paused device offers Play and Stop but not Pause; a playing one offers Pause and Stop but
    // not Play.
    case MciButton::Play:
      return mode != DeviceMode::kPlaying;
    case MciButton::Pause:
      return mode == DeviceMode::kPlaying;
    case MciButton::Stop:
      return mode == DeviceMode::kPlaying || mode == DeviceMode::kPaused;
    default:
      return false;
  }
}

// Scripted runs: no sound reaches the speakers, the CD keeps the time of the
// script's timers, a sound played is printed, and the machine has one wave
// output unless FENKO_WAVE_OUTPUTS says otherwise.
const bool kScriptedMedia = [] {
  AddScriptedRunSetup([](const ScriptedRun& run) -> std::function<void()> {
    media::SetSilentOutput(true);
    media::SetApplicationTimeSource(run.elapsedMs);
    media::OverrideWaveOutputDeviceCount(1);
    // The hook keeps its own copy of `print`, so it does not refer to `run` after the setup has
    // returned.
    media::SetSoundHook([print = run.print](const media::PlayedSound& s) { print(DescribePlayedSound(s)); });
    // The returned function puts back the four settings made above, in reverse order.
    return [] {
      media::SetSoundHook(nullptr);
      media::OverrideWaveOutputDeviceCount(std::nullopt);
      media::SetApplicationTimeSource(nullptr);
      media::SetSilentOutput(false);
    };
  });
  return true;
}();

}  // namespace

std::string DescribePlayedSound(const media::PlayedSound& s) {
  std::string line = "sound \"" + s.file.filename().string() + "\": ";
  if (!s.playable) return line + "not playable";
  return line + std::to_string(s.format.sample_rate) + " Hz, " + std::to_string(s.format.channels) +
         (s.format.channels == 1 ? " channel, " : " channels, ") + std::to_string(s.length_ms) + " ms";
}

MMControl::MMControl(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index), device_(std::make_unique<media::CdDevice>()) {
  (void)kScriptedMedia;
  for (int i = 0; i < kMciButtons; ++i) {
    buttons_[i] = std::make_unique<CommandButton>(this, this->name() + kButtons[i].suffix);
    buttons_[i]->setCaption(kButtons[i].caption);
    buttons_[i]->setEnabled(false);
    buttons_[i]->setTabStop(false);
    // A click on the child button takes the same path as a direct call of userButton, with its
    // enabled check and both events.
    buttons_[i]->Click = [this, i] { userButton(static_cast<MciButton>(i)); };
  }
  poll_ = std::make_unique<TimerControl>(this, this->name() + "Poll");
  // Stays off until afterCommand finds the device open.
  poll_->setEnabled(false);
  poll_->setInterval(kPollMs);
  poll_->Timer = [this] { poll(); };
  device_->onStatusUpdate([this] { StatusUpdate.raise(); });
  // The code is stored even when Notify is off, so NotifyValue can still be read; Notify decides
  // only whether Done is raised.
  device_->onDone([this](media::NotifyCode code) {
    notifyValue_ = static_cast<int>(code);
    if (notify_) Done.raise(notifyValue_);
  });
  layoutButtons();
}

// Both callbacks capture `this`. Clearing them first means that nothing the device does while it
// is destroyed can reach a partly destroyed control.
MMControl::~MMControl() {
  device_->onStatusUpdate(nullptr);
  device_->onDone(nullptr);
}

void MMControl::setDeviceType(std::string type) {
  // Must come before the next line, which moves `type` away.
  device_->setDeviceType(type);
  update(deviceType_, std::move(type), prop::DeviceType);
}

// Runs the command without the button events: no XClick or XCompleted is raised. The name is
// stored and announced before the device acts, so a listener to the change still sees the device
// as it was.
void MMControl::setCommand(std::string name) {
  command_ = std::move(name);
  changed(prop::Command);
  device_->command(command_);
  afterCommand();
}

void MMControl::setWait(bool b) {
  device_->setWait(b);
  changed(prop::Wait);
}

void MMControl::setUpdateInterval(int ms) {
  // Checked before the device is touched, so a refused value leaves the old interval in place.
  if (ms < 0 || ms > 65535) throw RuntimeError(380);
  device_->setUpdateInterval(ms);
  changed(prop::UpdateInterval);
}

void MMControl::setTimeFormat(int format) {
  // The device decides which formats it takes; on a refusal timeFormat_ keeps its value.
  if (!device_->setTimeFormat(format)) throw RuntimeError(380);
  update(timeFormat_, format, prop::TimeFormat);
}

void MMControl::setFrom(long long ms) {
  device_->setFrom(ms);
  changed(prop::From);
}

void MMControl::setTo(long long ms) {
  device_->setTo(ms);
  changed(prop::To);
}

void MMControl::setTrack(int track) {
  device_->setTrack(track);
  changed(prop::Track);
}

void MMControl::userButton(MciButton b) {
  const int i = static_cast<int>(b);
  // Also covers direct calls, which do not pass through the child button.
  if (!buttons_[i]->enabled()) return;
  Event<int&>* clicks[kMciButtons] = {&PrevClick, &NextClick, &PlayClick,   &PauseClick, &BackClick,
                                      &StepClick, &StopClick, &RecordClick, &EjectClick};
  Event<int>* completed[kMciButtons] = {&PrevCompleted,  &NextCompleted,   &PlayCompleted,
                                        &PauseCompleted, &BackCompleted,   &StepCompleted,
                                        &StopCompleted,  &RecordCompleted, &EjectCompleted};
  int cancel = 0;
  // The handler gets `cancel` by reference; any value but 0 skips both the command and the
  // Completed event.
  clicks[i]->raise(cancel);
  if (cancel) return;
  if (kButtons[i].command) {
    device_->command(kButtons[i].command);
    afterCommand();
  }
  // Read after the command has run. For a button without a command it is whatever error the device
  // already holds.
  completed[i]->raise(error());
}

void MMControl::poll() {
  // Comes first because the update may change the mode from which syncButtons works.
  device_->update();
  syncButtons();
}

void MMControl::afterCommand() {
  poll_->setEnabled(device_->isOpen());
  syncButtons();
}

void MMControl::syncButtons() {
  // Repeated on each sync, so a changed size of the control reaches the buttons at the next
  // command or poll.
  layoutButtons();
  const bool open = device_->isOpen();
  const DeviceMode mode = device_->mode();
  for (int i = 0; i < kMciButtons; ++i) buttons_[i]->setEnabled(ButtonEnabled(static_cast<MciButton>(i), open, mode));
}

void MMControl::layoutButtons() {
  // The bar's nine buttons share its width; the last takes what is left.
  const int w = widthTwips() / kMciButtons, h = heightTwips();
  for (int i = 0; i < kMciButtons; ++i) {
    // With 1000 twips, w is 111: eight buttons take 888 and the last gets 112, so no gap is left
    // at the right edge.
    const int left = w * i, width = i + 1 == kMciButtons ? widthTwips() - left : w;
    CommandButton& c = *buttons_[i];
    // Since this runs on every poll, a button already in place is not moved again.
    if (c.leftTwips() != left || c.topTwips() != 0 || c.widthTwips() != width || c.heightTwips() != h)
      c.move(left, 0, width, h);
  }
}

const PropertyTable& MMControl::propertyTable() {
  // Built on the first call and chained to Control's table. Entries with a getter alone, such as
  // Position or Mode, have no setter and are read-only by name.
  static const PropertyTable table{
      &Control::propertyTable(),
      {
          Member<&MMControl::deviceType, &MMControl::setDeviceType>(prop::DeviceType),
          Member<&MMControl::command, &MMControl::setCommand>(prop::Command),
          Member<&MMControl::wait, &MMControl::setWait>(prop::Wait),
          Member<&MMControl::notify, &MMControl::setNotify>(prop::Notify),
          Member<&MMControl::notifyValue>(prop::NotifyValue),
          Member<&MMControl::updateInterval, &MMControl::setUpdateInterval>(prop::UpdateInterval),
          Member<&MMControl::timeFormat, &MMControl::setTimeFormat>(prop::TimeFormat),
          Member<&MMControl::from, &MMControl::setFrom>(prop::From),
          Member<&MMControl::to, &MMControl::setTo>(prop::To),
          Member<&MMControl::start>(prop::Start),
          Member<&MMControl::length>(prop::Length),
          Member<&MMControl::position>(prop::Position),
          Member<&MMControl::tracks>(prop::Tracks),
          Member<&MMControl::track, &MMControl::setTrack>(prop::Track),
          Member<&MMControl::trackPosition>(prop::TrackPosition),
          Member<&MMControl::trackLength>(prop::TrackLength),
          Member<&MMControl::mode>(prop::Mode),
          Member<&MMControl::error>(prop::Error),
          Member<&MMControl::errorMessage>(prop::ErrorMessage),
      }};
  return table;
}

}  // namespace fh
