// An audio CD: the system's CD drive or a disc image standing in for it, with
// its table of contents and its audio sectors.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fh::media {

inline constexpr int kFramesPerSecond = 75;  // CD sectors ("frames") per second
inline constexpr int kSectorBytes = 2352;    // one sector of 16-bit stereo samples
inline constexpr int kLeadInFrames = 150;    // the 2 s before sector 0 in disc positions

// Disc positions in milliseconds count from 00:00:00 of the disc, lead-in
// included, so the first track normally starts at 2000 ms.
constexpr std::int64_t FramesToMs(std::int64_t frames) { return frames * 1000 / kFramesPerSecond; }
// The first frame that starts at or after `ms` (exact inverse of FramesToMs).
constexpr std::int64_t MsToFrames(std::int64_t ms) { return ms <= 0 ? 0 : (ms * kFramesPerSecond + 999) / 1000; }

struct CdTrack {
  int number = 0;        // 1-based as on the disc
  std::int32_t lsn = 0;  // first sector
  std::int32_t sectors = 0;
  bool audio = true;
  std::int64_t positionMs() const { return FramesToMs(lsn + kLeadInFrames); }
  std::int64_t lengthMs() const { return FramesToMs(sectors); }
};

struct CdToc {
  std::vector<CdTrack> tracks;  // in disc order
  std::int32_t leadout_lsn = 0;
  std::int64_t startMs() const { return tracks.empty() ? 0 : tracks.front().positionMs(); }
  std::int64_t endMs() const { return FramesToMs(leadout_lsn + kLeadInFrames); }
  std::int64_t lengthMs() const { return tracks.empty() ? 0 : FramesToMs(leadout_lsn - tracks.front().lsn); }
};

// Why a disc could not be opened (or a command failed).
enum class CdError {
  kNone = 0,
  kNoDrive,            // no CD drive on this system (and no image configured)
  kNoDisc,             // the drive has no readable disc
  kBadImage,           // the image is missing, truncated or not a disc image
  kNoAudioTracks,      // a disc without a single audio track
  kReadFailed,         // a sector could not be read while playing
  kNotOpen,            // a command that needs the open device
  kUnknownDeviceType,  // DeviceType is not "CDAudio"
  kOutOfRange,         // a position or track outside the disc
  kUnsupported,        // a command or time format a CD player does not have
};
// A short Japanese text for the error, for an ErrorMessage property.
std::string ErrorText(CdError error);

// Where the disc comes from: a drive (empty device = the system's default CD
// drive) or an image file (CUE sheet with its BIN, or any image libcdio opens).
struct CdDrive {
  std::string device;
};
struct CdImage {
  std::string path;
};
using CdSource = std::variant<CdDrive, CdImage>;

// The environment variable that makes a disc image stand in for the drive.
inline constexpr const char* kCdImageVariable = "FENKO_CD_IMAGE";
// $FENKO_CD_IMAGE when set and not empty, else the configured image (a setting),
// else the default drive.
CdSource ResolveCdSource(const std::optional<std::string>& configured_image = std::nullopt);

// Opens the tray of a drive (empty device = the default drive); false when there
// is no such drive or it will not open.
bool EjectDrive(const CdDrive& drive);

class CdDisc {
 public:
  // Opens the disc and checks its table of contents (every audio track readable
  // from its first to its last sector). On failure `error` says why.
  static std::unique_ptr<CdDisc> open(const CdSource& source, CdError* error);
  virtual ~CdDisc() = default;

  const CdToc& toc() const { return toc_; }
  // Reads `count` sectors of audio from `lsn` (kSectorBytes each); false on a read error.
  virtual bool readAudio(std::int32_t lsn, int count, std::uint8_t* out) = 0;

 protected:
  CdToc toc_;
};

// Wraps a disc so that sequential reads come from a buffer that a thread of its
// own keeps up to `ahead` sectors in front of the last read (a drive's seeks
// and retries then stall that thread, not the program). A read elsewhere waits
// for the buffer to start there. Drives are opened this way.
std::unique_ptr<CdDisc> ReadAhead(std::unique_ptr<CdDisc> disc, int ahead = 5 * kFramesPerSecond);

}  // namespace fh::media
