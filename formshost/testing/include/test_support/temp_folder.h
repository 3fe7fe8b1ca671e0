// A fresh folder of a test's own, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string_view>

namespace fh::testing {

class TempFolder {
 public:
  // A new empty folder under the system's temporary folder; its name begins
  // with `prefix` and is unique even when tests run at the same time.
  explicit TempFolder(std::string_view prefix = "test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace fh::testing
