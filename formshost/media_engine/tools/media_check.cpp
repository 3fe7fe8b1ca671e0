// fenko-media-check: tries the media engine on this machine (the disc, its
// playing, a wave file, the sound outputs) from the command line.
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "formshost/media_engine/cd_device.h"
#include "formshost/media_engine/sound.h"

namespace {

using namespace fh::media;

// Returns 2, so a script can tell wrong usage from a failure, which gives 1.
int Usage() {
  std::fprintf(stderr,
               "usage: fenko-media-check toc          the disc's tracks ($FENKO_CD_IMAGE or the CD drive)\n"
               "       fenko-media-check play [TRACK] plays the disc from TRACK (default 1) to its end\n"
               "       fenko-media-check wave FILE    plays a wave file\n"
               "       fenko-media-check outputs      the number of wave output devices\n");
  return 2;
}

// Minutes are not folded into hours. For example, 83456 ms gives 01:23.456.
std::string Time(std::int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld.%03lld", static_cast<long long>(ms / 60000),
                static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
  return text;
}

// The device type has to be set before open. On failure the device's own message is printed, so
// callers just return 1.
bool OpenDevice(CdDevice& device) {
  device.setDeviceType("CDAudio");
  if (device.open()) return true;
  std::fprintf(stderr, "fenko-media-check: %s\n", device.errorMessage().c_str());
  return false;
}

int Toc() {
  CdDevice device;
  if (!OpenDevice(device)) return 1;
  std::printf("%d tracks, start %s, length %s\n", device.tracks(), Time(device.start()).c_str(),
              Time(device.length()).c_str());
  for (const CdTrack& track : device.toc()->tracks) {
    std::printf("%2d %s %s %s\n", track.number, Time(track.positionMs()).c_str(), Time(track.lengthMs()).c_str(),
                track.audio ? "audio" : "data");
  }
  return 0;
}

int Play(int track) {
  CdDevice device;
  if (!OpenDevice(device)) return 1;
  device.setTrack(track);
  // Asking for the position also tests the track number: a track the disc lacks leaves an error in
  // the device, which is checked before playing.
  const std::int64_t from = device.trackPosition();
  if (device.error() != CdError::kNone) {
    std::fprintf(stderr, "fenko-media-check: %s\n", device.errorMessage().c_str());
    return 1;
  }
  device.onStatusUpdate([&] {
    std::printf("track %d %s\n", device.currentTrack(), Time(device.position()).c_str());
    // Shows the line at once even when the output goes into a pipe.
    std::fflush(stdout);
  });
  // The end of playing arrives as a notification; the code given to exit is what exec returns
  // below.
  device.onDone([](NotifyCode code) { QCoreApplication::exit(code == NotifyCode::kSuccessful ? 0 : 1); });
  device.setFrom(from);
  device.play();
  device.setUpdateInterval(1000);
  QTimer timer;
  // The device moves on only when update is called, so the timer drives it every 50 ms, while
  // status lines are asked for once a second. The callbacks refer to the local device, which lives
  // until exec returns.
  QObject::connect(&timer, &QTimer::timeout, [&] { device.update(); });
  timer.start(50);
  return QCoreApplication::exec();
}

int Wave(const char* file) {
  if (!PlaySound(file)) {
    std::fprintf(stderr, "fenko-media-check: nothing to play in %s\n", file);
    return 1;
  }
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [] {
    // Nothing reports the end of the sound here, so it is polled ten times a second.
    if (!SoundPlaying()) QCoreApplication::exit(0);
  });
  timer.start(100);
  return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  // Must exist before a verb runs, as the Qt sound output and the event loop depend on it.
  QCoreApplication app(argc, argv);
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "toc" && argc == 2) return Toc();
  // Text that is no number becomes 0 through atoi and is passed on for the device to judge.
  if (verb == "play" && argc <= 3) return Play(argc == 3 ? std::atoi(argv[2]) : 1);
  if (verb == "wave" && argc == 3) return Wave(argv[2]);
  if (verb == "outputs" && argc == 2) {
    std::printf("%d\n", WaveOutputDeviceCount());
    return 0;
  }
  return Usage();
}
