// Fixtures of the media tests: a temporary folder and small files; the CD
// images come from cd_image_writer.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cd_image_writer.h"

namespace fh::media::testing {

// A fresh folder, removed with everything in it at the end of the scope.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::filesystem::path& file, const std::string& text);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);

}  // namespace fh::media::testing
