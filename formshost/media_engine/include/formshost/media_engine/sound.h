// Playing sounds without waiting (the old sndPlaySound with its asynchronous
// flag) and the check for a wave output device (the old waveOutGetNumDevs).
// Call from the GUI thread; the Qt output needs the program's QApplication.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "formshost/media_engine/wave_file.h"

namespace fh::media {

// Starts playing a wave file and returns at once; a sound still playing stops
// first. False when nothing plays: the file is missing, no wave file, cut off or
// undecodable, or there is no output. Never throws.
bool PlaySound(const std::filesystem::path& file);
// The same for a sound in memory (the recorder's playback).
bool PlaySound(const PcmBuffer& sound);
void StopSound();
bool SoundPlaying();

// What a scripted run is told instead of hearing a sound.
struct PlayedSound {
  std::filesystem::path file;  // empty for a sound from memory
  bool playable = false;       // a wave file that decodes
  PcmFormat format;
  std::int64_t length_ms = 0;
};
using SoundHook = std::function<void(const PlayedSound&)>;
// With a hook set, PlaySound decodes the file, calls the hook and plays nothing
// (its result is still whether the file is playable). An empty hook plays again.
void SetSoundHook(SoundHook hook);

// The environment variable that fixes the number of wave output devices (tests).
inline constexpr const char* kWaveOutputsVariable = "FENKO_WAVE_OUTPUTS";
// $FENKO_WAVE_OUTPUTS when it holds a number, else the override, else the number
// of audio outputs Qt Multimedia finds.
int WaveOutputDeviceCount();
void OverrideWaveOutputDeviceCount(std::optional<int> count);

}  // namespace fh::media
