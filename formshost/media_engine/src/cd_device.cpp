/*
 * Runs play, pause, seek and track commands on an open CD against a clock. While a play runs its
 * position isn't stored but worked out from the time it started, and the end time and the sound
 * due to the sink follow from the same figures. A command uses up the From, To and Wait settings
 * and records an error when it fails. The owner has to keep calling update(), for which
 * nextDueMs() gives the times: it feeds the sink ahead, ends plays and runs the status handler.
 * Codes for ended plays queue in posted_ until deliverPosted() hands them out.
 */
#include "formshost/media_engine/cd_device.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

namespace fh::media {
namespace {

// Sizes are compared first, so b is not read past its end; the unsigned char parameters keep
// negative values away from tolower().
bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

constexpr std::int64_t kPrevRepeatMs = 3000;
constexpr int kReadChunkSectors = 75;

}  // namespace

CdDevice::CdDevice(MediaClock& clock, AudioSinkFactory sinks) : clock_(clock), make_sink_(std::move(sinks)) {}

CdDevice::~CdDevice() {
  // With the handlers gone, the kAborted that doClose() may post reaches nobody.
  on_done_ = nullptr;
  on_status_ = nullptr;
  doClose();
}

// While update() handles an event, time stands at the moment that event was due, so handlers and
// the commands they give reckon from there and not from the later call.
std::int64_t CdDevice::now() const { return event_time_ ? *event_time_ : clock_.nowMs(); }

// A play of 2000 to 5000 started at clock 10000 stands at 3500 when the clock shows 11500. From
// 13000 on it stays at 5000 until endPlay() runs.
std::int64_t CdDevice::positionAt(std::int64_t now) const {
  if (!playing_) return position_;
  return std::min(play_from_ + std::max<std::int64_t>(0, now - play_started_), play_to_);
}

std::int64_t CdDevice::playEndTime() const { return play_started_ + (play_to_ - play_from_); }

// Returns false so that a check can read `condition || fail(...)`, which records the error just
// when the condition does not hold.
bool CdDevice::fail(CdError error) {
  error_ = error;
  return false;
}

bool CdDevice::requireOpen() { return disc_ != nullptr || fail(CdError::kNotOpen); }

bool CdDevice::setTimeFormat(int format) { return format == kTimeFormatMilliseconds || fail(CdError::kUnsupported); }

bool CdDevice::command(std::string_view name) {
  static const std::pair<std::string_view, bool (CdDevice::*)()> kCommands[] = {
      {"Open", &CdDevice::open},   {"Close", &CdDevice::close}, {"Play", &CdDevice::play},
      {"Pause", &CdDevice::pause}, {"Stop", &CdDevice::stop},   {"Seek", &CdDevice::seek},
      {"Prev", &CdDevice::prev},   {"Eject", &CdDevice::eject}, {"Next", &CdDevice::next},
  };
  for (const auto& [word, command] : kCommands) {
    if (SameWord(name, word)) return (this->*command)();
  }
  // An unknown word uses up From, To and Wait too, so they do not carry over to the next command.
  takeArguments();
  return fail(CdError::kUnsupported);
}

// From, To and Wait belong to the one command that follows their setting.
CdDevice::Arguments CdDevice::takeArguments() {
  Arguments args{from_, to_, wait_};
  from_.reset();
  to_.reset();
  wait_ = false;
  return args;
}

bool CdDevice::doOpen() {
  takeArguments();
  if (!SameWord(device_type_, "CDAudio")) return fail(CdError::kUnknownDeviceType);
  // Opening an open device succeeds and leaves its play, position and track as they are.
  if (disc_ != nullptr) return true;
  CdError error = CdError::kNone;
  disc_ = CdDisc::open(source_ ? *source_ : ResolveCdSource(), &error);
  if (disc_ == nullptr) return fail(error);
  sink_ = make_sink_ ? make_sink_() : nullptr;
  // An open disc comes with a non-null sink_; startPlayAt() and update() use it unchecked.
  if (sink_ == nullptr) sink_ = std::make_unique<NullAudioSink>();
  playing_ = paused_ = false;
  position_ = disc_->toc().startMs();
  track_ = 1;
  next_status_ = now() + update_interval_;
  error_ = CdError::kNone;
  return true;
}

bool CdDevice::doClose() {
  takeArguments();
  if (disc_ == nullptr) return true;
  if (playing_) endPlay(NotifyCode::kAborted);
  paused_ = false;
  sink_.reset();
  disc_.reset();
  error_ = CdError::kNone;
  return true;
}

// Like the old control's notifications, which were posted messages: the
// handler runs once the command that ended the play has returned.
void CdDevice::notify(NotifyCode code) { posted_.push_back(code); }

void CdDevice::deliverPosted() {
  if (delivering_) return;  // the outer delivery takes what a handler's commands post
  delivering_ = true;
  while (!posted_.empty()) {
    const NotifyCode code = posted_.front();
    // Taken off the queue before the handler runs, because the handler's own commands may append
    // to posted_.
    posted_.erase(posted_.begin());
    if (on_done_) on_done_(code);
  }
  delivering_ = false;
}

bool CdDevice::open() { return delivered(doOpen()); }
bool CdDevice::close() { return delivered(doClose()); }
bool CdDevice::play() { return delivered(doPlay()); }
bool CdDevice::pause() { return delivered(doPause()); }
bool CdDevice::stop() { return delivered(doStop()); }
bool CdDevice::seek() { return delivered(doSeek()); }
bool CdDevice::prev() { return delivered(doPrev()); }
bool CdDevice::next() { return delivered(doNext()); }
bool CdDevice::eject() { return delivered(doEject()); }

void CdDevice::endPlay(NotifyCode code) {
  // The position must be taken before playing_ goes false, as positionAt() returns the stored
  // position_ after that. A play that reached its end stops exactly at play_to_, and its sound
  // stays in the sink to play out; other endings discard it.
  position_ = code == NotifyCode::kSuccessful ? play_to_ : positionAt(now());
  playing_ = false;
  if (code != NotifyCode::kSuccessful && sink_ != nullptr) sink_->discard();
  notify(code);
}

// Needs an open disc and a range already checked. The first feed covers the sink's lead; a failed
// read there ends the play, so playing_ can be false again on return.
void CdDevice::startPlayAt(std::int64_t from_ms, std::int64_t to_ms) {
  playing_ = true;
  paused_ = false;
  play_from_ = from_ms;
  play_to_ = to_ms;
  play_started_ = now();
  fed_frame_ = MsToFrames(from_ms);
  sink_->discard();
  sink_->start(kCdAudioFormat);
  feedUpTo(std::min(from_ms + sink_->leadMs(), to_ms));
}

bool CdDevice::doPlay() {
  const Arguments args = takeArguments();
  if (!requireOpen()) return false;
  const CdToc& toc = disc_->toc();
  // Without From the play goes on from the current position, which is how Play resumes after
  // Pause. A From before the disc's start is raised to it.
  const std::int64_t start = std::max(args.from.value_or(positionAt(now())), toc.startMs());
  const std::int64_t end = args.to.value_or(toc.endMs());
  if (start > toc.endMs() || end > toc.endMs() || end < start) return fail(CdError::kOutOfRange);
  // The range is checked before this, so a refused Play leaves the running one alone.
  if (playing_) endPlay(NotifyCode::kSuperseded);
  startPlayAt(start, end);
  error_ = CdError::kNone;
  while (args.wait && playing_ && disc_ != nullptr) {
    const std::int64_t before = clock_.nowMs();
    // Sleeps at most 100 ms at a time, so that update() can feed the sink and run the status
    // handler during the wait. Such a handler may also close the disc, hence the loop's test of
    // disc_.
    clock_.sleepMs(std::clamp<std::int64_t>(playEndTime() - before, 1, 100));
    if (clock_.nowMs() == before) {  // a clock that cannot wait: the play is over at once
      feedUpTo(play_to_);
      if (playing_) endPlay(NotifyCode::kSuccessful);
      break;
    }
    update();
  }
  return true;
}

bool CdDevice::doPause() {
  takeArguments();
  if (!requireOpen()) return false;
  if (playing_) {
    endPlay(NotifyCode::kAborted);
    paused_ = true;
  }
  return true;
}

bool CdDevice::doStop() {
  takeArguments();
  if (!requireOpen()) return false;
  paused_ = false;
  if (playing_) endPlay(NotifyCode::kAborted);
  return true;
}

bool CdDevice::doSeek() {
  const Arguments args = takeArguments();
  if (!requireOpen()) return false;
  const CdToc& toc = disc_->toc();
  const std::int64_t target = std::max(args.to.value_or(toc.startMs()), toc.startMs());
  if (target > toc.endMs()) return fail(CdError::kOutOfRange);
  if (playing_) {
    const std::int64_t end = play_to_;
    endPlay(NotifyCode::kSuperseded);
    // A seek within the running play keeps its end: playing 0 to 60000, a seek to 20000 goes on
    // from 20000 to 60000. A target at or past that end leaves the device stopped there.
    if (target < end) {
      startPlayAt(target, end);
      return true;
    }
  }
  position_ = target;
  return true;
}

bool CdDevice::doPrev() {
  takeArguments();
  if (!requireOpen()) return false;
  int track = std::max(currentTrack(), 1);
  // The first Prev goes to the start of the current track, another within three seconds to the
  // track before. In track 5, two quick calls lead to the start of 5, then of 4.
  if (now() - last_prev_ < kPrevRepeatMs && track > 1) --track;
  last_prev_ = now();
  // The target travels through to_, which doSeek() takes; it must be set after takeArguments(),
  // which would clear it. The track is its place in the table, counted from 1, not its `number`.
  to_ = disc_->toc().tracks[track - 1].positionMs();
  return doSeek();
}

bool CdDevice::doNext() {
  takeArguments();
  if (!requireOpen()) return false;
  const int track = currentTrack() + 1;
  if (track > tracks()) return fail(CdError::kOutOfRange);
  to_ = disc_->toc().tracks[track - 1].positionMs();
  return doSeek();
}

bool CdDevice::doEject() {
  takeArguments();
  const CdSource source = source_ ? *source_ : ResolveCdSource();
  if (!std::holds_alternative<CdDrive>(source)) return fail(CdError::kUnsupported);
  // The disc is closed before the drive is told to eject, and it stays closed if the eject fails.
  // For an image the method has returned by now, with the disc still open.
  doClose();
  return EjectDrive(std::get<CdDrive>(source)) || fail(CdError::kNoDrive);
}

DeviceMode CdDevice::mode() const {
  if (disc_ == nullptr) return DeviceMode::kNotReady;
  if (playing_) return DeviceMode::kPlaying;
  return paused_ ? DeviceMode::kPaused : DeviceMode::kStopped;
}

// Points into the open disc, so the pointer must not be kept past Close or Eject.
const CdToc* CdDevice::toc() const { return disc_ ? &disc_->toc() : nullptr; }
std::int64_t CdDevice::start() const { return disc_ ? disc_->toc().startMs() : 0; }
std::int64_t CdDevice::length() const { return disc_ ? disc_->toc().lengthMs() : 0; }
std::int64_t CdDevice::position() const { return disc_ ? positionAt(now()) : 0; }
int CdDevice::tracks() const { return disc_ ? static_cast<int>(disc_->toc().tracks.size()) : 0; }

std::int64_t CdDevice::trackPosition() {
  if (!requireOpen()) return 0;
  if (track_ < 1 || track_ > tracks()) return fail(CdError::kOutOfRange), 0;
  return disc_->toc().tracks[track_ - 1].positionMs();
}

std::int64_t CdDevice::trackLength() {
  if (!requireOpen()) return 0;
  if (track_ < 1 || track_ > tracks()) return fail(CdError::kOutOfRange), 0;
  return disc_->toc().tracks[track_ - 1].lengthMs();
}

// The last track that starts at or before the position; a position ahead of the first track counts
// as track 1. Zero means no open disc.
int CdDevice::currentTrack() const {
  if (disc_ == nullptr) return 0;
  const std::int64_t position = positionAt(now());
  const auto& tracks = disc_->toc().tracks;
  int current = 1;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (tracks[i].positionMs() <= position) current = static_cast<int>(i) + 1;
  }
  return current;
}

void CdDevice::setUpdateInterval(int ms) {
  // Zero or less turns the status handler off.
  update_interval_ = std::max(ms, 0);
  next_status_ = now() + update_interval_;
}

void CdDevice::feedUpTo(std::int64_t position_ms) {
  if (disc_ == nullptr || sink_ == nullptr) return;
  const CdToc& toc = disc_->toc();
  // Frames are counted from kLeadInFrames before sector 0, so lsn = frame - kLeadInFrames. Nothing
  // past the lead-out is fed.
  const std::int64_t end_frame = std::min<std::int64_t>(MsToFrames(position_ms), toc.leadout_lsn + kLeadInFrames);
  std::vector<std::uint8_t> buffer;
  while (fed_frame_ < end_frame) {
    const std::int32_t lsn = static_cast<std::int32_t>(fed_frame_ - kLeadInFrames);
    // A run of sectors within one track, so audio and data are never mixed.
    const auto track =
        std::find_if(toc.tracks.rbegin(), toc.tracks.rend(), [&](const CdTrack& t) { return t.lsn <= lsn; });
    const std::int64_t track_end = track == toc.tracks.rend() ? toc.tracks.front().lsn : track->lsn + track->sectors;
    // With 200 frames wanted and 40 left in the track, the run is 40 and the next pass starts in
    // the following track. Ahead of the first track the run ends where that track begins.
    const int count = static_cast<int>(
        std::min<std::int64_t>({end_frame - fed_frame_, kReadChunkSectors, track_end + kLeadInFrames - fed_frame_}));
    // Zeroed because data tracks and the stretch before the first track go to the sink as silence,
    // which keeps the sound in step with the position.
    buffer.assign(static_cast<std::size_t>(count) * kSectorBytes, 0);
    const bool audio = lsn >= 0 && track != toc.tracks.rend() && track->audio;
    if (audio && !disc_->readAudio(lsn, count, buffer.data())) {
      error_ = CdError::kReadFailed;
      endPlay(NotifyCode::kFailure);
      return;
    }
    sink_->write(buffer.data(), buffer.size());
    fed_frame_ += count;
  }
}

void CdDevice::update() {
  if (updating_) return;
  updating_ = true;
  const std::int64_t now = clock_.nowMs();
  constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
  while (disc_ != nullptr) {
    const std::int64_t end = playing_ ? playEndTime() : kNever;
    const std::int64_t status = update_interval_ > 0 ? next_status_ : kNever;
    // Due events run one by one in order of time, each at its own due time; on a tie the end of
    // the play comes before the status.
    if (std::min(end, status) > now) break;
    if (end <= status) {
      event_time_ = end;
      // Feeding the rest can fail and end the play with kFailure, so playing_ is tested again
      // before success is reported.
      feedUpTo(play_to_);
      if (playing_) endPlay(NotifyCode::kSuccessful);
      deliverPosted();
      continue;
    }
    // Periods missed since the last update (a busy or sleeping machine) run once.
    const std::int64_t following = status + update_interval_;
    // With an interval of 100, a status due at 1000 and the clock at 1350, the times 1000 to 1200
    // are skipped and the handler runs for 1300. If a play ends at 1250, the status of 1200 still
    // runs before that end.
    if (following <= now && end > following) {
      next_status_ = following;
      continue;
    }
    event_time_ = status;
    if (playing_) feedUpTo(positionAt(status));
    // Set before the handler runs, so that a setUpdateInterval() made there is not overwritten.
    next_status_ = following;
    if (on_status_) on_status_();
  }
  event_time_.reset();
  if (disc_ != nullptr && playing_) feedUpTo(std::min(positionAt(now) + sink_->leadMs(), play_to_));
  updating_ = false;
  deliverPosted();  // a read failure while feeding
}

std::optional<std::int64_t> CdDevice::nextDueMs() const {
  if (disc_ == nullptr) return std::nullopt;
  std::optional<std::int64_t> due;
  auto consider = [&](std::int64_t t) { due = due ? std::min(*due, t) : t; };
  if (update_interval_ > 0) consider(next_status_);
  if (playing_) {
    consider(playEndTime());
    // Wakes four times per lead to refill the sink: every 100 ms for a lead of 400.
    if (sink_ != nullptr && sink_->leadMs() > 0) consider(clock_.nowMs() + sink_->leadMs() / 4);
  }
  return due;
}

}  // namespace fh::media
