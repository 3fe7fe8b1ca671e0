// Sounds: the hook of scripted runs, the count of outputs, and the output
// itself in the media backend.
#include "formshost/media_engine/sound.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "backend.h"

namespace fh::media {
namespace {

SoundHook sound_hook;
std::optional<int> device_count_override;

// Nothing to stop or ask before a sound has played: the backend stays unloaded.
bool output_used = false;

bool Output(const PcmBuffer& sound) {
  // Silent output counts as played and does not load the backend.
  if (SilentOutput()) return true;
  const MediaBackend* backend = LoadedMediaBackend();
  // StopSound and SoundPlaying use the backend without a null check on the strength of this flag,
  // so it becomes true only once a backend has loaded.
  output_used = backend != nullptr;
  return output_used && backend->play_output(sound);
}

}  // namespace

bool PlaySound(const std::filesystem::path& file) {
  // The former sound ends even when the new file proves unreadable or the hook takes the call.
  StopSound();
  const std::optional<PcmBuffer> sound = ReadWaveFile(file);
  if (sound_hook) {
    // An unreadable file reaches the hook too, with playable false, a default format and length 0.
    PlayedSound played{file, sound.has_value(), sound ? sound->format : PcmFormat{}, sound ? sound->lengthMs() : 0};
    sound_hook(played);
    return played.playable;
  }
  return sound && Output(*sound);
}

bool PlaySound(const PcmBuffer& sound) {
  StopSound();
  if (sound_hook) {
    sound_hook(PlayedSound{{}, true, sound.format, sound.lengthMs()});
    return true;
  }
  return Output(sound);
}

void StopSound() {
  if (output_used) LoadedMediaBackend()->stop_output();
}

bool SoundPlaying() { return output_used && LoadedMediaBackend()->output_playing(); }

void SetSoundHook(SoundHook hook) { sound_hook = std::move(hook); }

int WaveOutputDeviceCount() {
  if (const char* env = std::getenv(kWaveOutputsVariable)) {
    int count = 0;
    const char* end = env + std::strlen(env);
    const auto [rest, ec] = std::from_chars(env, end, count);
    // The whole text must be a number of at least 0: "2" counts, while "2x", "-1" and an empty
    // text fall through to the override and then the backend.
    if (ec == std::errc() && rest == end && count >= 0) return count;
  }
  if (device_count_override) return *device_count_override;
  const MediaBackend* backend = LoadedMediaBackend();
  return backend != nullptr ? backend->output_device_count() : 0;
}

void OverrideWaveOutputDeviceCount(std::optional<int> count) { device_count_override = count; }

}  // namespace fh::media
