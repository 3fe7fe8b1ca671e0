// Opening a disc through libcdio: images by their kind, drives through
// cdparanoia's reader (which copes with the jitter of real drives).
#include "formshost/media_engine/cd_disc.h"

#include "backend_parts.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cdio/memory.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace fh::media {
namespace {

constexpr int kDriveRetries = 3;

// libcdio's own log handler ends the process on errors (it calls exit), which a
// bad image must never do; its messages are of no use to the user either.
void QuietLog(cdio_log_level_t, const char*) {}

void SilenceLibcdio() {
  static std::once_flag once;
  std::call_once(once, [] { cdio_log_set_handler(QuietLog); });
}

std::string LowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// The file names a CUE or TOC sheet points to (FILE "x.bin" BINARY, DATAFILE "x"),
// beside the sheet unless absolute.
std::vector<std::filesystem::path> SheetFiles(const std::filesystem::path& sheet) {
  std::vector<std::filesystem::path> files;
  std::ifstream in(sheet, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    std::transform(keyword.begin(), keyword.end(), keyword.begin(), [](unsigned char c) { return std::toupper(c); });
    if (keyword != "FILE" && keyword != "DATAFILE" && keyword != "AUDIOFILE") continue;
    words >> std::ws;
    std::string name;
    if (words.peek() == '"') {
      words >> std::quoted(name);
    } else {
      words >> name;
    }
    if (name.empty()) continue;
    const std::filesystem::path file(name);
    files.push_back(file.is_absolute() ? file : sheet.parent_path() / file);
  }
  return files;
}

// Every file of an image must be a regular one: libcdio opens them blocking, and a
// FIFO would hang the program. A missing file is libcdio's to report.
bool ImageFilesAreRegular(const std::string& path, const std::string& ext) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::vector<std::filesystem::path> sheets;
  if (ext == ".cue" || ext == ".toc") {
    sheets.push_back(path);
  } else {
    // A bare image is read with the sheet of its name beside it.
    for (const char* sheet_ext : {".cue", ".toc"}) {
      const std::filesystem::path sheet = std::filesystem::path(path).replace_extension(sheet_ext);
      if (std::filesystem::exists(std::filesystem::symlink_status(sheet, ec))) sheets.push_back(sheet);
    }
  }
  for (const auto& sheet : sheets) {
    if (!std::filesystem::is_regular_file(sheet, ec)) return false;
    for (const auto& file : SheetFiles(sheet)) {
      const auto status = std::filesystem::status(file, ec);
      if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return false;
    }
  }
  return true;
}

CdIo_t* OpenImage(const std::string& path) {
  const std::string ext = LowerExtension(path);
  if (!ImageFilesAreRegular(path, ext)) return nullptr;
  if (ext == ".cue") return cdio_open_cue(path.c_str());
  if (ext == ".toc") return cdio_open_cdrdao(path.c_str());
  if (ext == ".nrg") return cdio_open_nrg(path.c_str());
  // Images only: a regular file never goes to a hardware driver.
  for (driver_id_t driver : {DRIVER_BINCUE, DRIVER_CDRDAO, DRIVER_NRG}) {
    if (CdIo_t* cdio = cdio_open(path.c_str(), driver)) return cdio;
  }
  return nullptr;
}

// Reads the table of contents; kNone when it describes a playable disc.
CdError ReadToc(CdIo_t* cdio, CdToc* toc) {
  const track_t first = cdio_get_first_track_num(cdio);
  const track_t count = cdio_get_num_tracks(cdio);
  if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || first < 1 || count < 1 || first + count - 1 > 99) {
    return CdError::kBadImage;
  }
  const lsn_t leadout = cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
  std::vector<CdTrack> tracks;
  for (int t = first; t < first + count; ++t) {
    CdTrack track;
    track.number = t;
    track.lsn = cdio_get_track_lsn(cdio, static_cast<track_t>(t));
    track.audio = cdio_get_track_format(cdio, static_cast<track_t>(t)) == TRACK_FORMAT_AUDIO;
    if (track.lsn == CDIO_INVALID_LSN || track.lsn < 0) return CdError::kBadImage;
    if (!tracks.empty() && track.lsn <= tracks.back().lsn) return CdError::kBadImage;
    tracks.push_back(track);
  }
  if (leadout == CDIO_INVALID_LSN || leadout <= tracks.back().lsn) return CdError::kBadImage;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const lsn_t end = i + 1 < tracks.size() ? tracks[i + 1].lsn : leadout;
    tracks[i].sectors = end - tracks[i].lsn;
  }
  if (std::none_of(tracks.begin(), tracks.end(), [](const CdTrack& t) { return t.audio; })) {
    return CdError::kNoAudioTracks;
  }
  toc->tracks = std::move(tracks);
  toc->leadout_lsn = leadout;
  return CdError::kNone;
}

class LibcdioDisc : public CdDisc {
 public:
  LibcdioDisc(CdIo_t* cdio, CdToc toc, bool drive) : cdio_(cdio) {
    toc_ = std::move(toc);
    if (drive) {
      drive_ = cdio_cddap_identify_cdio(cdio_, CDDA_MESSAGE_FORGETIT, nullptr);
      if (drive_ != nullptr && cdio_cddap_open(drive_) == 0) paranoia_ = cdio_paranoia_init(drive_);
      if (paranoia_ != nullptr) cdio_paranoia_modeset(paranoia_, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
    }
  }
  ~LibcdioDisc() override {
    if (paranoia_ != nullptr) cdio_paranoia_free(paranoia_);
    if (drive_ != nullptr) cdio_cddap_close_no_free_cdio(drive_);
    cdio_destroy(cdio_);
  }

  bool readAudio(std::int32_t lsn, int count, std::uint8_t* out) override {
    if (count <= 0) return true;
    if (lsn < 0 || lsn + count > toc_.leadout_lsn) return false;
    if (paranoia_ == nullptr) return cdio_read_audio_sectors(cdio_, out, lsn, static_cast<std::uint32_t>(count)) == 0;
    if (lsn != next_lsn_) cdio_paranoia_seek(paranoia_, lsn, SEEK_SET);
    for (int i = 0; i < count; ++i) {
      // A few retries only: the music plays on while a scratched sector is read.
      const std::int16_t* sector = cdio_paranoia_read_limited(paranoia_, nullptr, kDriveRetries);
      if (sector == nullptr) {
        next_lsn_ = -1;
        return false;
      }
      std::memcpy(out + static_cast<std::size_t>(i) * kSectorBytes, sector, kSectorBytes);
    }
    next_lsn_ = lsn + count;
    return true;
  }

 private:
  CdIo_t* cdio_;
  cdrom_drive_t* drive_ = nullptr;
  cdrom_paranoia_t* paranoia_ = nullptr;
  std::int32_t next_lsn_ = -1;
};

// Every audio track must be readable at both ends: a cut-off image fails here.
bool TracksReadable(CdDisc& disc) {
  std::vector<std::uint8_t> sector(kSectorBytes);
  for (const CdTrack& track : disc.toc().tracks) {
    if (!track.audio) continue;
    if (!disc.readAudio(track.lsn, 1, sector.data())) return false;
    if (!disc.readAudio(track.lsn + track.sectors - 1, 1, sector.data())) return false;
  }
  return true;
}

}  // namespace

bool EjectDiscDrive(const CdDrive& drive) {
  SilenceLibcdio();
  std::string device = drive.device;
  if (device.empty()) {
    char* found = cdio_get_default_device(nullptr);
    if (found != nullptr) device = found;
    cdio_free(found);
  }
  std::error_code ec;
  if (device.empty() || !std::filesystem::exists(device, ec)) return false;
  return cdio_eject_media_drive(device.c_str()) == DRIVER_OP_SUCCESS;
}

std::unique_ptr<CdDisc> OpenDisc(const CdSource& source, CdError* error) {
  SilenceLibcdio();
  CdError ignored;
  CdError& result = error != nullptr ? *error : ignored;
  CdIo_t* cdio = nullptr;
  const bool drive = std::holds_alternative<CdDrive>(source);
  if (drive) {
    std::string device = std::get<CdDrive>(source).device;
    if (device.empty()) {
      char* found = cdio_get_default_device(nullptr);
      if (found != nullptr) device = found;
      cdio_free(found);
    }
    std::error_code ec;
    if (device.empty() || !std::filesystem::exists(device, ec)) {
      result = CdError::kNoDrive;
      return nullptr;
    }
    cdio = cdio_open(device.c_str(), DRIVER_DEVICE);
    if (cdio == nullptr) {
      result = CdError::kNoDrive;
      return nullptr;
    }
  } else {
    cdio = OpenImage(std::get<CdImage>(source).path);
    if (cdio == nullptr) {
      result = CdError::kBadImage;
      return nullptr;
    }
  }
  CdToc toc;
  result = ReadToc(cdio, &toc);
  if (result == CdError::kBadImage && drive) result = CdError::kNoDisc;
  if (result != CdError::kNone) {
    cdio_destroy(cdio);
    return nullptr;
  }
  auto disc = std::make_unique<LibcdioDisc>(cdio, std::move(toc), drive);
  // A drive's table of contents is the disc's own; an image's must match its file.
  if (drive) return ReadAhead(std::move(disc));
  if (!TracksReadable(*disc)) {
    result = CdError::kBadImage;
    return nullptr;
  }
  return disc;
}

}  // namespace fh::media
