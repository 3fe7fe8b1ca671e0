// Converting 16-bit PCM between rates and channel counts (linear interpolation).
#include <algorithm>
#include <cmath>

#include "formshost/media_engine/wave_file.h"

namespace fh::media {

PcmBuffer ConvertPcm(const PcmBuffer& sound, const PcmFormat& to) {
  PcmBuffer out;
  out.format = to;
  const std::int64_t in_frames = sound.frames();
  // Empty input or an unusable target gives a buffer with no samples that still carries the target
  // format.
  if (in_frames == 0 || to.channels < 1 || to.sample_rate < 1) return out;
  const int in_channels = sound.format.channels;
  // One frame in the target's channels: mono is the mean, more channels copy or repeat.
  auto sample = [&](std::int64_t frame, int channel) -> double {
    const std::int16_t* f = sound.samples.data() + frame * in_channels;
    if (to.channels == 1 && in_channels > 1) {
      double sum = 0;
      for (int c = 0; c < in_channels; ++c) sum += f[c];
      return sum / in_channels;
    }
    // Mono input repeats its one channel for all outputs; going from four channels to two keeps
    // the first two.
    return f[std::min(channel, in_channels - 1)];
  };
  // Rounds down: 3 frames at 44100 become 1 at 22050.
  const std::int64_t out_frames = in_frames * to.sample_rate / sound.format.sample_rate;
  out.samples.reserve(static_cast<std::size_t>(out_frames * to.channels));
  for (std::int64_t i = 0; i < out_frames; ++i) {
    // From 22050 to 44100, output frame 3 falls at 1.5, so it is half of input frame 1 and half of
    // frame 2.
    const double at = static_cast<double>(i) * sound.format.sample_rate / to.sample_rate;
    const auto left = static_cast<std::int64_t>(at);
    // Past the last input frame there is nothing to blend with, so that frame serves as its own
    // neighbour.
    const std::int64_t right = std::min(left + 1, in_frames - 1);
    const double t = at - static_cast<double>(left);
    for (int c = 0; c < to.channels; ++c) {
      const double v = sample(left, c) * (1 - t) + sample(right, c) * t;
      out.samples.push_back(static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L)));
    }
  }
  return out;
}

}  // namespace fh::media
