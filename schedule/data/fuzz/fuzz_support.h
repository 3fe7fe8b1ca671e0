// What the schedule file's fuzz targets share: a scratch folder and line counts.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "formshost/textfile.h"

namespace fuzz {

namespace fs = std::filesystem;

// A folder of this process for the files of one input (in memory where there is
// /dev/shm, so the flushes cost nothing), removed when the process ends. The
// name is never destroyed, so that it is still there when the removal runs at
// exit (a static path would be destroyed first and nothing removed).
inline const fs::path& ScratchFolder() {
  static const auto* dir = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    auto* d = new fs::path(base / ("fenko-fuzz-" + std::to_string(::getpid())));
    fs::create_directories(*d);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(ScratchFolder(), ec);
    });
    return d;
  }();
  return *dir;
}

// Empties the scratch folder and writes TALO.DAT with `bytes`; returns its path.
inline fs::path FreshDataFile(std::string_view bytes) {
  const fs::path& dir = ScratchFolder();
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  const fs::path dat = dir / "TALO.DAT";
  std::ofstream(dat, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return dat;
}

inline std::string BytesOf(const fs::path& f) { return fh::FileExists(f) ? fh::ReadFileBytes(f) : std::string(); }

using Counts = std::map<std::string, int>;

// The non-empty lines of some bytes, counted.
// The byte-order mark of a UTF-8 file is no part of its first line.
inline Counts LineCounts(std::string_view bytes) {
  Counts c;
  fh::ForEachLine(fh::WithoutMark(bytes), [&](std::string_view l) {
    if (!l.empty()) ++c[std::string(l)];
  });
  return c;
}

inline void Add(Counts& to, const Counts& more) {
  for (const auto& [line, n] : more) to[line] += n;
}

// `from` less `less` (never below zero), without the lines left at zero.
inline Counts Less(Counts from, const Counts& less) {
  for (const auto& [line, n] : less) {
    auto it = from.find(line);
    if (it == from.end()) continue;
    it->second -= n;
    if (it->second <= 0) from.erase(it);
  }
  return from;
}

// Whether `have` holds every line of `want` at least as often.
inline bool Holds(const Counts& have, const Counts& want) {
  for (const auto& [line, n] : want) {
    auto it = have.find(line);
    if (it == have.end() || it->second < n) return false;
  }
  return true;
}

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// Takes bytes off the front of a fuzz input.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
  bool empty() const { return rest_.empty(); }
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return b;
  }
  // A piece of at most `max` bytes, its length from the next byte.
  std::string_view Piece(std::size_t max) {
    const std::size_t n = std::min<std::size_t>({Byte() % (max + 1), rest_.size()});
    const std::string_view p = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return p;
  }
  std::string_view Rest() {
    const std::string_view r = rest_;
    rest_ = {};
    return r;
  }

 private:
  std::string_view rest_;
};

}  // namespace fuzz
