// Fixtures of the media tests: a temporary folder, a CD image of generated
// tones (BIN with its CUE sheet) and small wave files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fh::media::testing {

// A fresh folder, removed with everything in it at the end of the scope.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

struct ToneTrack {
  int sectors;        // 75 a second
  int frequency;      // of the left channel; the right one sounds 1.5 times higher
  bool audio = true;  // false: a data track (MODE1/2352) of zero bytes
};

// The 16-bit stereo bytes of a tone track, as they lie in the BIN.
std::vector<std::uint8_t> ToneBytes(const ToneTrack& track);

struct CdImageFiles {
  std::filesystem::path cue, bin;
  std::vector<std::uint8_t> bin_bytes;
};

// Writes NAME.bin with the tracks one after the other and NAME.cue describing them.
CdImageFiles WriteCdImage(const std::filesystem::path& folder, const std::vector<ToneTrack>& tracks,
                          const std::string& name = "disc");

// The usual test disc: 4 s at 440 Hz, 3 s at 660 Hz, 4 s at 880 Hz.
std::vector<ToneTrack> ThreeTones();

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::filesystem::path& file, const std::string& text);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);

}  // namespace fh::media::testing
