// fenko-cd-image FOLDER NAME LENGTH...: writes FOLDER/NAME.cue and NAME.bin, a
// disc of one tone track per LENGTH (seconds, "2.5", or minutes and seconds, "1:05").
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "cd_image_writer.h"

namespace {

// Sectors of a length; -1 when it is no length.
int SectorsOf(const std::string& text) {
  try {
    std::size_t used = 0;
    const auto colon = text.find(':');
    double seconds = 0;
    if (colon == std::string::npos) {
      seconds = std::stod(text, &used);
      // stod stops at the first character it cannot use, so "2.5x" leaves a rest and is refused.
      if (used != text.size()) return -1;
    } else {
      const int minutes = std::stoi(text.substr(0, colon), &used);
      // The minutes must reach right up to the colon. In ":05" they are empty, which makes stoi
      // throw and ends in the catch.
      if (used != colon) return -1;
      const std::string rest = text.substr(colon + 1);
      seconds = minutes * 60 + std::stod(rest, &used);
      if (used != rest.size()) return -1;
    }
    // Rounds to the nearest sector: 2.5 s are 187.5 and become 188, while "1:05" gives 4875.
    const int sectors = static_cast<int>(seconds * 75 + 0.5);
    return sectors > 0 ? sectors : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: fenko-cd-image FOLDER NAME LENGTH...  (seconds or m:ss, one per track)\n");
    return 2;
  }
  std::vector<int> sectors;
  // All lengths are checked before anything is written, so a bad one leaves no folder or files
  // behind.
  for (int i = 3; i < argc; ++i) {
    const int n = SectorsOf(argv[i]);
    if (n < 0) {
      std::fprintf(stderr, "fenko-cd-image: not a length: %s\n", argv[i]);
      return 2;
    }
    sectors.push_back(n);
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  const auto files = fh::media::testing::WriteCdImage(argv[1], fh::media::testing::TonesOf(sectors), argv[2]);
  // WriteCdImage reports no failure, so the result on disk decides. When file_size fails it
  // returns the largest possible value, which does not match either.
  if (std::filesystem::file_size(files.bin, ec) != files.bin_bytes.size() || !std::filesystem::exists(files.cue)) {
    std::fprintf(stderr, "fenko-cd-image: cannot write %s\n", files.bin.c_str());
    return 1;
  }
  std::printf("%s\n", files.cue.c_str());
  return 0;
}
