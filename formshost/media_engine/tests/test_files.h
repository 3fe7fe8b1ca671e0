// Fixtures of the media tests: a temporary folder and small files; the CD
// images come from cd_image_writer.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cd_image_writer.h"
#include "test_support/temp_folder.h"

namespace fh::media::testing {

using fh::testing::TempFolder;

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::filesystem::path& file, const std::string& text);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);

}  // namespace fh::media::testing
