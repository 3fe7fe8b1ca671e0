// The parts of the media engine that need the CD, sound file and sound device
// libraries (libcdio, libsndfile, Qt Multimedia). They live in a private shared
// library, libformshost_media.so, loaded on first use: a program that never
// plays, records or opens a CD never loads those libraries, and starts sooner.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "formshost/media_engine/audio_sink.h"
#include "formshost/media_engine/cd_disc.h"
#include "formshost/media_engine/recorder.h"
#include "formshost/media_engine/wave_file.h"

namespace fh::media {

struct MediaBackend {
  std::unique_ptr<CdDisc> (*open_disc)(const CdSource& source, CdError* error);
  bool (*eject_drive)(const CdDrive& drive);
  std::optional<PcmBuffer> (*read_wave_file)(const std::filesystem::path& file, WaveError* error);
  bool (*write_wave_file)(const std::filesystem::path& file, const PcmBuffer& sound);
  std::unique_ptr<AudioSink> (*make_qt_audio_sink)();
  std::unique_ptr<AudioInput> (*make_qt_audio_input)();
  // The sound of PlaySound on the default output (a child of the application).
  bool (*play_output)(const PcmBuffer& sound);
  void (*stop_output)();
  bool (*output_playing)();
  int (*output_device_count)();
};

// The library's one entry point.
inline constexpr const char* kMediaBackendLibrary = "libformshost_media.so";
inline constexpr const char* kMediaBackendEntry = "FormshostMediaBackend";
using MediaBackendEntry = const MediaBackend* (*)();

// The backend, loaded on the first call; null (after one message on standard
// error) when the library cannot be loaded.
const MediaBackend* LoadedMediaBackend();

}  // namespace fh::media
