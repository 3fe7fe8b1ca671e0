// What the media backend library is made of (see backend.h); used only inside it.
#pragma once

#include "backend.h"

namespace fh::media {

std::unique_ptr<CdDisc> OpenDisc(const CdSource& source, CdError* error);
bool EjectDiscDrive(const CdDrive& drive);
std::optional<PcmBuffer> DecodeWaveFile(const std::filesystem::path& file, WaveError* error);
bool EncodeWaveFile(const std::filesystem::path& file, const PcmBuffer& sound);
std::unique_ptr<AudioSink> OpenQtAudioSink();
std::unique_ptr<AudioInput> OpenQtAudioInput();
bool PlayOutput(const PcmBuffer& sound);
void StopOutput();
bool OutputPlaying();
int OutputDeviceCount();

}  // namespace fh::media
