// Shared by the Qt outputs of the media engine.
#pragma once

#include <memory>

#include <QAudioSink>

#include "formshost/media_engine/audio_sink.h"

namespace fh::media {

// A sink on the default output for 16-bit PCM of `format`; null when there is no
// Qt application, no output device or the device refuses the format.
std::unique_ptr<QAudioSink> OpenQtOutput(const PcmFormat& format);

}  // namespace fh::media
