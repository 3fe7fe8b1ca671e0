// Helpers shared by the operations on TALO.DAT (not part of the public interface).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formshost/encoding.h"
#include "formshost/textfile.h"

namespace schedule::detail {

// The bytes of a file, mapped; empty when the file is missing.
class Content {
 public:
  explicit Content(const std::filesystem::path& file);
  std::string_view bytes() const { return map_ ? map_->bytes() : std::string_view(); }
  // CP932, or UTF-8 when the file begins with the byte-order mark.
  fh::Encoding encoding() const { return fh::DetectEncoding(bytes()); }
  // The bytes of the lines: all of them after the byte-order mark.
  std::string_view lines() const { return fh::WithoutMark(bytes()); }

 private:
  std::unique_ptr<fh::MappedFile> map_;
};

// Calls each(line) for every line of `bytes` (line end removed), without the
// cost of a std::function call per line.
template <typename Each>
void EachLine(std::string_view bytes, Each&& each) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    const char* nl = static_cast<const char*>(__builtin_memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* stop = nl ? nl : end;
    const char* line_end = (nl && stop > p && stop[-1] == '\r') ? stop - 1 : stop;
    each(std::string_view(p, static_cast<std::size_t>(line_end - p)));
    p = nl ? nl + 1 : end;
  }
}

std::uint64_t Hash(std::string_view bytes);

// A large file is read in pieces of at least 4 MB, one thread each, on up to 8
// threads at once: a whole TALO.DAT read or searched then costs a fraction of
// the time its lines take one after another. `bytes` cut at line ends into the
// pieces to read (one for a small file), in file order.
std::vector<std::string_view> PiecesToRead(std::string_view bytes);
// read(i) for every piece i, the first on this thread and the others on threads
// of their own (on this one too when no thread can be had); then rethrows the
// first piece's failure, if any.
void ReadPieces(std::size_t pieces, const std::function<void(std::size_t)>& read);

// The first `n` characters of a UTF-8 text, and the text after its first character.
std::string_view Utf8Prefix(std::string_view s, std::size_t n);
std::string_view Utf8AfterFirst(std::string_view s);

// "\r\n" when `file` ends in a line without line end (so that appended lines
// never join it), else "".
std::string LineEndNeeded(const std::filesystem::path& file);

// Appends `bytes` to TALO.DAT under its lock, first ending a last line that has no
// line end, so that the new lines never join it.
void AppendLines(const std::filesystem::path& data_file, std::string_view bytes);

}  // namespace schedule::detail
