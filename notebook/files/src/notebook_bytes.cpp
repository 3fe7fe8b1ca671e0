#include "notebook_bytes.h"

#include <cstring>

#include "formshost/codepage.h"

namespace notebook::detail {

NotebookBytes::NotebookBytes(const std::filesystem::path& file) {
  exists_ = fh::FileExists(file);
  if (exists_) map_ = std::make_unique<fh::MappedFile>(file);
}

MemoRow RowOf(std::string_view bytes, const Layout& layout, std::size_t i) {
  const std::string_view header = HeaderLine(bytes, layout.memos[i]);
  return MemoRow{fh::FromCp932(HeaderTitle(header)), fh::FromCp932(HeaderStamp(header)), i, std::string(header)};
}

std::optional<std::size_t> Locate(std::string_view bytes, const Layout& layout, const MemoRow& row) {
  const std::size_t n = layout.memos.size();
  if (row.index < n && HeaderLine(bytes, layout.memos[row.index]) == row.header) return row.index;
  std::optional<std::size_t> best;
  std::size_t best_distance = SIZE_MAX;
  for (std::size_t i = 0; i < n; ++i) {
    if (HeaderLine(bytes, layout.memos[i]) != row.header) continue;
    const std::size_t d = i > row.index ? i - row.index : row.index - i;
    if (d < best_distance) best = i, best_distance = d;
  }
  return best;
}

std::string JoinedText(std::string_view bytes, const MemoSpan& m) {
  std::string text;
  bool first = true;
  for (const auto line : TextLines(bytes, m)) {
    if (!first) text += "\r\n";
    text += fh::FromCp932(line);
    first = false;
  }
  return text;
}

namespace {
constexpr std::uint64_t kMul = 0xFF51AFD7ED558CCDull;
inline std::uint64_t Mix(std::uint64_t h, std::uint64_t w) {
  h ^= w;
  h *= kMul;
  return h ^ (h >> 29);
}
}  // namespace

void Hasher::Add(std::string_view b) {
  size_ += b.size();
  std::size_t i = 0;
  while (pending_bytes_ != 0 && i < b.size()) {
    pending_ |= static_cast<std::uint64_t>(static_cast<unsigned char>(b[i++])) << (8 * pending_bytes_);
    if (++pending_bytes_ == 8) {
      h_ = Mix(h_, pending_);
      pending_ = 0;
      pending_bytes_ = 0;
    }
  }
  for (; i + 8 <= b.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, b.data() + i, 8);
    h_ = Mix(h_, w);
  }
  for (; i < b.size(); ++i)
    pending_ |= static_cast<std::uint64_t>(static_cast<unsigned char>(b[i])) << (8 * pending_bytes_++);
}

Fingerprint Hasher::Result() const { return Fingerprint{size_, Mix(Mix(h_, pending_), size_)}; }

Fingerprint FingerprintOf(std::string_view bytes) {
  Hasher h;
  h.Add(bytes);
  return h.Result();
}

Fingerprint FingerprintOfFile(const std::filesystem::path& file) {
  const NotebookBytes b(file);
  return FingerprintOf(b.bytes());
}

}  // namespace notebook::detail
