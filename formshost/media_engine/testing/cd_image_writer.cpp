/*
 * Generates the tones of test tracks and writes them as one BIN with a CUE sheet beside it.
 * WriteCdImage goes through the tracks once with a running sector count, so each INDEX time names
 * the place where that track's bytes begin. The bytes are also returned, for callers to compare
 * with what was written or played.
 */
#include "cd_image_writer.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "formshost/media_engine/cd_disc.h"

namespace fh::media::testing {
namespace {

std::string Msf(int frames) {
  char text[16];
  // There are 75 frames in a second and 4500 in a minute: 525 frames give 00:07:00 and 301 give
  // 00:04:01.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", frames / 4500, frames / 75 % 60, frames % 75);
  return text;
}

void PutSample(std::vector<std::uint8_t>& out, int value) {
  // Goes through the signed type to keep the two's complement pattern: -2 is stored as FE FF, low
  // byte first.
  const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::vector<std::uint8_t> ToneBytes(const ToneTrack& track) {
  std::vector<std::uint8_t> bytes;
  const int samples = track.sectors * (kSectorBytes / 4);
  bytes.reserve(static_cast<std::size_t>(track.sectors) * kSectorBytes);
  if (!track.audio) {
    bytes.assign(static_cast<std::size_t>(track.sectors) * kSectorBytes, 0);
    return bytes;
  }
  const double pi = std::acos(-1.0);
  for (int i = 0; i < samples; ++i) {
    // The channels differ in both loudness and pitch, so swapped channels show up when bytes are
    // compared.
    PutSample(bytes, static_cast<int>(std::lround(8000 * std::sin(2 * pi * track.frequency * i / 44100.0))));
    PutSample(bytes, static_cast<int>(std::lround(6000 * std::sin(2 * pi * track.frequency * 1.5 * i / 44100.0))));
  }
  return bytes;
}

CdImageFiles WriteCdImage(const std::filesystem::path& folder, const std::vector<ToneTrack>& tracks,
                          const std::string& name) {
  CdImageFiles files{folder / (name + ".cue"), folder / (name + ".bin"), {}};
  std::string cue = "FILE \"" + name + ".bin\" BINARY\n";
  int frame = 0;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "  TRACK %02zu %s\n", i + 1, tracks[i].audio ? "AUDIO" : "MODE1/2352");
    cue += line;
    cue += "    INDEX 01 " + Msf(frame) + "\n";
    const std::vector<std::uint8_t> bytes = ToneBytes(tracks[i]);
    files.bin_bytes.insert(files.bin_bytes.end(), bytes.begin(), bytes.end());
    frame += tracks[i].sectors;
  }
  std::ofstream(files.cue, std::ios::binary) << cue;
  std::ofstream(files.bin, std::ios::binary)
      .write(reinterpret_cast<const char*>(files.bin_bytes.data()),
             static_cast<std::streamsize>(files.bin_bytes.size()));
  return files;
}

std::vector<ToneTrack> ThreeTones() { return {{300, 440}, {225, 660}, {300, 880}}; }

std::vector<ToneTrack> TonesOf(const std::vector<int>& sectors) {
  std::vector<ToneTrack> tracks;
  // The pitch starts over after eight tracks: index 7 gives 1210 Hz and index 8 is back at 440.
  for (std::size_t i = 0; i < sectors.size(); ++i) tracks.push_back({sectors[i], 440 + 110 * static_cast<int>(i % 8)});
  return tracks;
}

}  // namespace fh::media::testing
