// Disc images of generated tones for tests: a BIN of 16-bit stereo tracks and
// the CUE sheet that describes it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fh::media::testing {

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

// Tracks of the given lengths in sectors, at 440, 550, 660 ... Hz.
std::vector<ToneTrack> TonesOf(const std::vector<int>& sectors);

// The usual test disc: 4 s at 440 Hz, 3 s at 660 Hz, 4 s at 880 Hz.
std::vector<ToneTrack> ThreeTones();

}  // namespace fh::media::testing
