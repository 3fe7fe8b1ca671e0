// Helpers shared by the readers and the rewrites (not part of the interface).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formshost/textfile.h"
#include "notebook/memo_format.h"
#include "notebook/memo_list.h"

namespace notebook::detail {

// The bytes of a notebook, mapped; empty when the file is missing.
class NotebookBytes {
 public:
  explicit NotebookBytes(const std::filesystem::path& file);
  bool exists() const { return exists_; }
  std::string_view bytes() const { return map_ ? map_->bytes() : std::string_view(); }

 private:
  bool exists_ = false;
  std::unique_ptr<fh::MappedFile> map_;
};

MemoRow RowOf(std::string_view bytes, const Layout& layout, std::size_t i);

// The memo of `row` in `layout`: at its position when the header there is the
// row's, else the memo with that header nearest to the position; nothing when no
// memo has it.
std::optional<std::size_t> Locate(std::string_view bytes, const Layout& layout, const MemoRow& row);

// A memo's text lines decoded and joined by CR LF.
std::string JoinedText(std::string_view bytes, const MemoSpan& m);
// A memo's stored bytes, its last line end left out (the last memo of a file may
// have none, and gets one when another memo is written after it).
std::string StoredBytes(std::string_view bytes, const MemoSpan& m);

// Size and hash of a content: what a window remembers of the notebook it wrote
// last, to refuse writing an older copy over another window's rewrite.
struct Fingerprint {
  std::uint64_t size = 0, hash = 0;
  bool operator==(const Fingerprint&) const = default;
};

// A hash of bytes fed in pieces (the same for any split of the same bytes).
class Hasher {
 public:
  void Add(std::string_view bytes);
  Fingerprint Result() const;

 private:
  void Block(const char* p);  // 32 bytes, one word per lane
  std::uint64_t lanes_[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                             0x27D4EB2F165667C5ull};
  std::uint64_t size_ = 0;
  char pending_[32] = {};
  std::size_t pending_bytes_ = 0;
};
Fingerprint FingerprintOf(std::string_view bytes);
Fingerprint FingerprintOfFile(const std::filesystem::path& file);  // of empty content when missing

}  // namespace notebook::detail
