// The entry point of libformshost_media.so: the table of its parts.
#include "backend_parts.h"

// Hands out the library's function table, filled in the order of MediaBackend's fields. C linkage
// keeps the symbol findable by its plain name; the static table outlives the call.
extern "C" __attribute__((visibility("default"))) const fh::media::MediaBackend* FormshostMediaBackend() {
  static const fh::media::MediaBackend backend{
      fh::media::OpenDisc,        fh::media::EjectDiscDrive,    fh::media::DecodeWaveFile, fh::media::EncodeWaveFile,
      fh::media::OpenQtAudioSink, fh::media::OpenQtAudioInput,  fh::media::PlayOutput,     fh::media::StopOutput,
      fh::media::OutputPlaying,   fh::media::OutputDeviceCount,
  };
  return &backend;
}
