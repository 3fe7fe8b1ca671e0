// Loads the media backend on first use and forwards the engine's calls that
// need it. Without the library every call fails as it would without a device:
// no drive, a sound that does not decode, no output.
#include <cstdio>
#include <string>

#include "backend.h"
#include "formshost/program_files.h"

namespace fh::media {
namespace {

// What a program without the backend has: no output and no input device.
class NoOutput : public AudioSink {
 public:
  bool start(const PcmFormat&) override { return false; }
  void write(const std::uint8_t*, std::size_t) override {}
  void discard() override {}
};

class NoInput : public AudioInput {
 public:
  bool start(const PcmFormat&, Deliver) override { return false; }
  void stop() override {}
};

}  // namespace

const MediaBackend* LoadedMediaBackend() {
  static const MediaBackend* const backend = []() -> const MediaBackend* {
    std::string problem;
    auto entry =
        reinterpret_cast<MediaBackendEntry>(PrivateLibraryEntry(kMediaBackendLibrary, kMediaBackendEntry, problem));
    if (entry != nullptr) return entry();
    std::fprintf(stderr, "音声と CD の機能を使えません（%s）。\n", problem.c_str());
    return nullptr;
  }();
  return backend;
}

std::unique_ptr<CdDisc> CdDisc::open(const CdSource& source, CdError* error) {
  if (const MediaBackend* b = LoadedMediaBackend()) return b->open_disc(source, error);
  if (error != nullptr) *error = std::holds_alternative<CdDrive>(source) ? CdError::kNoDrive : CdError::kBadImage;
  return nullptr;
}

bool EjectDrive(const CdDrive& drive) {
  const MediaBackend* b = LoadedMediaBackend();
  return b != nullptr && b->eject_drive(drive);
}

std::optional<PcmBuffer> ReadWaveFile(const std::filesystem::path& file, WaveError* error) {
  if (const MediaBackend* b = LoadedMediaBackend()) return b->read_wave_file(file, error);
  if (error != nullptr) *error = WaveError::kUndecodable;
  return std::nullopt;
}

bool WriteWaveFile(const std::filesystem::path& file, const PcmBuffer& sound) {
  const MediaBackend* b = LoadedMediaBackend();
  return b != nullptr && b->write_wave_file(file, sound);
}

std::unique_ptr<AudioSink> MakeQtAudioSink() {
  if (const MediaBackend* b = LoadedMediaBackend()) return b->make_qt_audio_sink();
  return std::make_unique<NoOutput>();
}

std::unique_ptr<AudioInput> MakeQtAudioInput() {
  if (const MediaBackend* b = LoadedMediaBackend()) return b->make_qt_audio_input();
  return std::make_unique<NoInput>();
}

}  // namespace fh::media
