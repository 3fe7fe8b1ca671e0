#include "formshost/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "formshost/runtime_error.h"

namespace fh {
namespace {

// One conversion descriptor per direction and thread, reset before each use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as possible; returns false and leaves `in` at the offending
  // byte on an invalid or incomplete sequence.
  bool Run(std::string_view& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[4096];
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    while (left > 0) {
      char* dst = buf;
      std::size_t room = sizeof buf;
      const std::size_t r = iconv(cd_, &src, &left, &dst, &room);
      out.append(buf, static_cast<std::size_t>(dst - buf));
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
        in = std::string_view(src, left);
        return false;
      }
    }
    in = {};
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& ToCp() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}
Converter& FromCp() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}

bool IsAscii(std::string_view s) {
  for (const char ch : s)
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  return true;
}

// Length of the UTF-8 sequence starting with `lead` (1 for a stray byte).
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

}  // namespace

std::optional<std::string> TryToCp932(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  if (!ToCp().Run(utf8, out)) return std::nullopt;
  return out;
}

std::string FirstUnstorableCharacter(std::string_view utf8) {
  if (IsAscii(utf8)) return {};
  std::string out;
  std::string_view rest = utf8;
  if (ToCp().Run(rest, out)) return {};
  const std::size_t n = std::min(rest.size(), Utf8Length(static_cast<unsigned char>(rest[0])));
  return std::string(rest.substr(0, n));
}

std::string ToCp932(std::string_view utf8) {
  auto out = TryToCp932(utf8);
  if (!out) throw UnstorableTextError(FirstUnstorableCharacter(utf8));
  return std::move(*out);
}

std::string FromCp932(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  while (!FromCp().Run(cp932, out)) {
    out += "\xEF\xBF\xBD";  // U+FFFD for the byte that starts no valid character
    cp932.remove_prefix(1);
  }
  return out;
}

bool IsCp932Storable(std::string_view utf8) { return TryToCp932(utf8).has_value(); }

std::size_t Cp932Length(std::string_view utf8) {
  if (IsAscii(utf8)) return utf8.size();
  std::size_t total = 0;
  std::string out;
  while (true) {
    out.clear();
    const bool done = ToCp().Run(utf8, out);
    total += out.size();
    if (done) return total;
    total += 1;
    utf8.remove_prefix(std::min(utf8.size(), Utf8Length(static_cast<unsigned char>(utf8[0]))));
  }
}

}  // namespace fh
