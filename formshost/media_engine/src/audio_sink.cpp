/*
 * Picks the sink for default output: one that merely keeps what it receives, or Qt's. Either the
 * process-wide flag or FENKO_AUDIO=null is enough for silence, and both are checked anew for each
 * default sink.
 */
#include "formshost/media_engine/audio_sink.h"

#include <cstdlib>
#include <cstring>

namespace fh::media {
namespace {

bool silent_output = false;

}  // namespace

bool NullAudioSink::start(const PcmFormat& format) {
  starts.push_back(format);
  return true;
}

void NullAudioSink::write(const std::uint8_t* data, std::size_t size) {
  written.insert(written.end(), data, data + size);
}

void SetSilentOutput(bool silent) { silent_output = silent; }

bool SilentOutput() {
  const char* env = std::getenv("FENKO_AUDIO");
  return silent_output || (env != nullptr && std::strcmp(env, "null") == 0);
}

std::unique_ptr<AudioSink> MakeDefaultAudioSink() {
  if (SilentOutput()) return std::make_unique<NullAudioSink>();
  return MakeQtAudioSink();
}

}  // namespace fh::media
