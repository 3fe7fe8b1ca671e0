#include "formshost/media_engine/cd_device.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

namespace fh::media {
namespace {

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
  on_done_ = nullptr;
  on_status_ = nullptr;
  DoClose();
}

std::int64_t CdDevice::Now() const { return event_time_ ? *event_time_ : clock_.NowMs(); }

std::int64_t CdDevice::PositionAt(std::int64_t now) const {
  if (!playing_) return position_;
  return std::min(play_from_ + std::max<std::int64_t>(0, now - play_started_), play_to_);
}

std::int64_t CdDevice::PlayEndTime() const { return play_started_ + (play_to_ - play_from_); }

bool CdDevice::Fail(CdError error) {
  error_ = error;
  return false;
}

bool CdDevice::RequireOpen() { return disc_ != nullptr || Fail(CdError::kNotOpen); }

bool CdDevice::SetTimeFormat(int format) { return format == kTimeFormatMilliseconds || Fail(CdError::kUnsupported); }

bool CdDevice::Command(std::string_view name) {
  static const std::pair<std::string_view, bool (CdDevice::*)()> kCommands[] = {
      {"Open", &CdDevice::Open},   {"Close", &CdDevice::Close}, {"Play", &CdDevice::Play},
      {"Pause", &CdDevice::Pause}, {"Stop", &CdDevice::Stop},   {"Seek", &CdDevice::Seek},
      {"Prev", &CdDevice::Prev},   {"Eject", &CdDevice::Eject}, {"Next", &CdDevice::Next},
  };
  for (const auto& [word, command] : kCommands) {
    if (SameWord(name, word)) return (this->*command)();
  }
  TakeArguments();
  return Fail(CdError::kUnsupported);
}

// From, To and Wait belong to the one command that follows their setting.
CdDevice::Arguments CdDevice::TakeArguments() {
  Arguments args{from_, to_, wait_};
  from_.reset();
  to_.reset();
  wait_ = false;
  return args;
}

bool CdDevice::DoOpen() {
  TakeArguments();
  if (!SameWord(device_type_, "CDAudio")) return Fail(CdError::kUnknownDeviceType);
  if (disc_ != nullptr) return true;
  CdError error = CdError::kNone;
  disc_ = CdDisc::Open(source_ ? *source_ : ResolveCdSource(), &error);
  if (disc_ == nullptr) return Fail(error);
  sink_ = make_sink_ ? make_sink_() : nullptr;
  if (sink_ == nullptr) sink_ = std::make_unique<NullAudioSink>();
  playing_ = paused_ = false;
  position_ = disc_->Toc().StartMs();
  track_ = 1;
  next_status_ = Now() + update_interval_;
  error_ = CdError::kNone;
  return true;
}

bool CdDevice::DoClose() {
  TakeArguments();
  if (disc_ == nullptr) return true;
  if (playing_) EndPlay(NotifyCode::kAborted);
  paused_ = false;
  sink_.reset();
  disc_.reset();
  error_ = CdError::kNone;
  return true;
}

// Like the old control's notifications, which were posted messages: the
// handler runs once the command that ended the play has returned.
void CdDevice::Notify(NotifyCode code) { posted_.push_back(code); }

void CdDevice::DeliverPosted() {
  if (delivering_) return;  // the outer delivery takes what a handler's commands post
  delivering_ = true;
  while (!posted_.empty()) {
    const NotifyCode code = posted_.front();
    posted_.erase(posted_.begin());
    if (on_done_) on_done_(code);
  }
  delivering_ = false;
}

bool CdDevice::Open() { return Delivered(DoOpen()); }
bool CdDevice::Close() { return Delivered(DoClose()); }
bool CdDevice::Play() { return Delivered(DoPlay()); }
bool CdDevice::Pause() { return Delivered(DoPause()); }
bool CdDevice::Stop() { return Delivered(DoStop()); }
bool CdDevice::Seek() { return Delivered(DoSeek()); }
bool CdDevice::Prev() { return Delivered(DoPrev()); }
bool CdDevice::Next() { return Delivered(DoNext()); }
bool CdDevice::Eject() { return Delivered(DoEject()); }

void CdDevice::EndPlay(NotifyCode code) {
  position_ = code == NotifyCode::kSuccessful ? play_to_ : PositionAt(Now());
  playing_ = false;
  if (code != NotifyCode::kSuccessful && sink_ != nullptr) sink_->Discard();
  Notify(code);
}

void CdDevice::StartPlayAt(std::int64_t from_ms, std::int64_t to_ms) {
  playing_ = true;
  paused_ = false;
  play_from_ = from_ms;
  play_to_ = to_ms;
  play_started_ = Now();
  fed_frame_ = MsToFrames(from_ms);
  sink_->Discard();
  sink_->Start(kCdAudioFormat);
  FeedUpTo(std::min(from_ms + sink_->LeadMs(), to_ms));
}

bool CdDevice::DoPlay() {
  const Arguments args = TakeArguments();
  if (!RequireOpen()) return false;
  const CdToc& toc = disc_->Toc();
  const std::int64_t start = std::max(args.from.value_or(PositionAt(Now())), toc.StartMs());
  const std::int64_t end = args.to.value_or(toc.EndMs());
  if (start > toc.EndMs() || end > toc.EndMs() || end < start) return Fail(CdError::kOutOfRange);
  if (playing_) EndPlay(NotifyCode::kSuperseded);
  StartPlayAt(start, end);
  error_ = CdError::kNone;
  while (args.wait && playing_ && disc_ != nullptr) {
    const std::int64_t before = clock_.NowMs();
    clock_.SleepMs(std::clamp<std::int64_t>(PlayEndTime() - before, 1, 100));
    if (clock_.NowMs() == before) {  // a clock that cannot wait: the play is over at once
      FeedUpTo(play_to_);
      if (playing_) EndPlay(NotifyCode::kSuccessful);
      break;
    }
    Update();
  }
  return true;
}

bool CdDevice::DoPause() {
  TakeArguments();
  if (!RequireOpen()) return false;
  if (playing_) {
    EndPlay(NotifyCode::kAborted);
    paused_ = true;
  }
  return true;
}

bool CdDevice::DoStop() {
  TakeArguments();
  if (!RequireOpen()) return false;
  paused_ = false;
  if (playing_) EndPlay(NotifyCode::kAborted);
  return true;
}

bool CdDevice::DoSeek() {
  const Arguments args = TakeArguments();
  if (!RequireOpen()) return false;
  const CdToc& toc = disc_->Toc();
  const std::int64_t target = std::max(args.to.value_or(toc.StartMs()), toc.StartMs());
  if (target > toc.EndMs()) return Fail(CdError::kOutOfRange);
  if (playing_) {
    const std::int64_t end = play_to_;
    EndPlay(NotifyCode::kSuperseded);
    if (target < end) {
      StartPlayAt(target, end);
      return true;
    }
  }
  position_ = target;
  return true;
}

bool CdDevice::DoPrev() {
  TakeArguments();
  if (!RequireOpen()) return false;
  int track = std::max(CurrentTrack(), 1);
  if (Now() - last_prev_ < kPrevRepeatMs && track > 1) --track;
  last_prev_ = Now();
  to_ = disc_->Toc().tracks[track - 1].PositionMs();
  return DoSeek();
}

bool CdDevice::DoNext() {
  TakeArguments();
  if (!RequireOpen()) return false;
  const int track = CurrentTrack() + 1;
  if (track > Tracks()) return Fail(CdError::kOutOfRange);
  to_ = disc_->Toc().tracks[track - 1].PositionMs();
  return DoSeek();
}

bool CdDevice::DoEject() {
  TakeArguments();
  const CdSource source = source_ ? *source_ : ResolveCdSource();
  if (!std::holds_alternative<CdDrive>(source)) return Fail(CdError::kUnsupported);
  DoClose();
  return EjectDrive(std::get<CdDrive>(source)) || Fail(CdError::kNoDrive);
}

DeviceMode CdDevice::Mode() const {
  if (disc_ == nullptr) return DeviceMode::kNotReady;
  if (playing_) return DeviceMode::kPlaying;
  return paused_ ? DeviceMode::kPaused : DeviceMode::kStopped;
}

const CdToc* CdDevice::Toc() const { return disc_ ? &disc_->Toc() : nullptr; }
std::int64_t CdDevice::Start() const { return disc_ ? disc_->Toc().StartMs() : 0; }
std::int64_t CdDevice::Length() const { return disc_ ? disc_->Toc().LengthMs() : 0; }
std::int64_t CdDevice::Position() const { return disc_ ? PositionAt(Now()) : 0; }
int CdDevice::Tracks() const { return disc_ ? static_cast<int>(disc_->Toc().tracks.size()) : 0; }

std::int64_t CdDevice::TrackPosition() {
  if (!RequireOpen()) return 0;
  if (track_ < 1 || track_ > Tracks()) return Fail(CdError::kOutOfRange), 0;
  return disc_->Toc().tracks[track_ - 1].PositionMs();
}

std::int64_t CdDevice::TrackLength() {
  if (!RequireOpen()) return 0;
  if (track_ < 1 || track_ > Tracks()) return Fail(CdError::kOutOfRange), 0;
  return disc_->Toc().tracks[track_ - 1].LengthMs();
}

int CdDevice::CurrentTrack() const {
  if (disc_ == nullptr) return 0;
  const std::int64_t position = PositionAt(Now());
  const auto& tracks = disc_->Toc().tracks;
  int current = 1;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (tracks[i].PositionMs() <= position) current = static_cast<int>(i) + 1;
  }
  return current;
}

void CdDevice::SetUpdateInterval(int ms) {
  update_interval_ = std::max(ms, 0);
  next_status_ = Now() + update_interval_;
}

void CdDevice::FeedUpTo(std::int64_t position_ms) {
  if (disc_ == nullptr || sink_ == nullptr) return;
  const CdToc& toc = disc_->Toc();
  const std::int64_t end_frame = std::min<std::int64_t>(MsToFrames(position_ms), toc.leadout_lsn + kLeadInFrames);
  std::vector<std::uint8_t> buffer;
  while (fed_frame_ < end_frame) {
    const std::int32_t lsn = static_cast<std::int32_t>(fed_frame_ - kLeadInFrames);
    // A run of sectors within one track, so audio and data are never mixed.
    const auto track =
        std::find_if(toc.tracks.rbegin(), toc.tracks.rend(), [&](const CdTrack& t) { return t.lsn <= lsn; });
    const std::int64_t track_end = track == toc.tracks.rend() ? toc.tracks.front().lsn : track->lsn + track->sectors;
    const int count = static_cast<int>(
        std::min<std::int64_t>({end_frame - fed_frame_, kReadChunkSectors, track_end + kLeadInFrames - fed_frame_}));
    buffer.assign(static_cast<std::size_t>(count) * kSectorBytes, 0);
    const bool audio = lsn >= 0 && track != toc.tracks.rend() && track->audio;
    if (audio && !disc_->ReadAudio(lsn, count, buffer.data())) {
      error_ = CdError::kReadFailed;
      EndPlay(NotifyCode::kFailure);
      return;
    }
    sink_->Write(buffer.data(), buffer.size());
    fed_frame_ += count;
  }
}

void CdDevice::Update() {
  if (updating_) return;
  updating_ = true;
  const std::int64_t now = clock_.NowMs();
  constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
  while (disc_ != nullptr) {
    const std::int64_t end = playing_ ? PlayEndTime() : kNever;
    const std::int64_t status = update_interval_ > 0 ? next_status_ : kNever;
    if (std::min(end, status) > now) break;
    if (end <= status) {
      event_time_ = end;
      FeedUpTo(play_to_);
      if (playing_) EndPlay(NotifyCode::kSuccessful);
      DeliverPosted();
      continue;
    }
    // Periods missed since the last update (a busy or sleeping machine) run once.
    const std::int64_t following = status + update_interval_;
    if (following <= now && end > following) {
      next_status_ = following;
      continue;
    }
    event_time_ = status;
    if (playing_) FeedUpTo(PositionAt(status));
    next_status_ = following;
    if (on_status_) on_status_();
  }
  event_time_.reset();
  if (disc_ != nullptr && playing_) FeedUpTo(std::min(PositionAt(now) + sink_->LeadMs(), play_to_));
  updating_ = false;
  DeliverPosted();  // a read failure while feeding
}

std::optional<std::int64_t> CdDevice::NextDueMs() const {
  if (disc_ == nullptr) return std::nullopt;
  std::optional<std::int64_t> due;
  auto consider = [&](std::int64_t t) { due = due ? std::min(*due, t) : t; };
  if (update_interval_ > 0) consider(next_status_);
  if (playing_) {
    consider(PlayEndTime());
    if (sink_ != nullptr && sink_->LeadMs() > 0) consider(clock_.NowMs() + sink_->LeadMs() / 4);
  }
  return due;
}

}  // namespace fh::media
