#include "notebook_bytes.h"

#include <algorithm>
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

std::string StoredBytes(std::string_view bytes, const MemoSpan& m) {
  std::string_view memo = bytes.substr(m.begin, m.end - m.begin);
  if (memo.ends_with('\n')) memo.remove_suffix(1);
  if (memo.ends_with('\r')) memo.remove_suffix(1);
  return std::string(memo);
}

namespace {
constexpr std::uint64_t kMul = 0xFF51AFD7ED558CCDull;
inline std::uint64_t Mix(std::uint64_t h, std::uint64_t w) {
  h ^= w;
  h *= kMul;
  return h ^ (h >> 29);
}
}  // namespace

// Four independent lanes let the multiplications overlap.
void Hasher::Block(const char* p) {
  for (int lane = 0; lane < 4; ++lane) {
    std::uint64_t w;
    std::memcpy(&w, p + 8 * lane, 8);
    lanes_[lane] = Mix(lanes_[lane], w);
  }
}

void Hasher::Add(std::string_view b) {
  if (b.empty()) return;  // (its data may be null, which memcpy must not see)
  size_ += b.size();
  if (pending_bytes_ != 0) {
    const std::size_t take = std::min(b.size(), sizeof pending_ - pending_bytes_);
    std::memcpy(pending_ + pending_bytes_, b.data(), take);
    pending_bytes_ += take;
    b.remove_prefix(take);
    if (pending_bytes_ < sizeof pending_) return;
    Block(pending_);
    pending_bytes_ = 0;
  }
  std::size_t i = 0;
  for (; i + 32 <= b.size(); i += 32) Block(b.data() + i);
  std::memcpy(pending_, b.data() + i, b.size() - i);
  pending_bytes_ = b.size() - i;
}

Fingerprint Hasher::Result() const {
  std::uint64_t h = size_;
  for (const std::uint64_t lane : lanes_) h = Mix(h, lane);
  for (std::size_t i = 0; i < pending_bytes_; ++i) h = Mix(h, static_cast<unsigned char>(pending_[i]));
  return Fingerprint{size_, h};
}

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
