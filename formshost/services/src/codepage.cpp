#include "formshost/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "formshost/runtime_error.h"
#include "formshost/utf8.h"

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
  bool run(std::string_view& in, std::string& out) {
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

// The next code point of strict UTF-8 at `s[i]` (advancing i), or nullopt for a
// malformed, overlong or surrogate sequence.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = b(i);
  if (lead < 0x80) {
    ++i;
    return char32_t{lead};
  }
  std::size_t n = 0;
  char32_t c = 0, min = 0;
  if (lead >= 0xC2 && lead < 0xE0)
    n = 1, c = lead & 0x1F, min = 0x80;
  else if (lead >= 0xE0 && lead < 0xF0)
    n = 2, c = lead & 0x0F, min = 0x800;
  else if (lead >= 0xF0 && lead < 0xF5)
    n = 3, c = lead & 0x07, min = 0x10000;
  else
    return std::nullopt;
  if (i + n >= s.size()) return std::nullopt;
  for (std::size_t k = 1; k <= n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b(i + k) & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return std::nullopt;
  i += n + 1;
  return c;
}

// Characters that have no CP932 form of their own but a look-alike that CP932
// stores (and that the conversion has always written for them). They are stored as
// that look-alike and read back as it: 〜 as ～, − as －, ‖ as ∥, — as ―, ¢ as ￠,
// £ as ￡, ¬ as ￢. ¥ and ‾ are not among them: their only form is the ASCII byte
// of "\" and "~", which would read back as another character, so they are refused.
char32_t LookAlike(char32_t c) {
  switch (c) {
    case 0x301C:
      return 0xFF5E;  // WAVE DASH
    case 0x2212:
      return 0xFF0D;  // MINUS SIGN
    case 0x2016:
      return 0x2225;  // DOUBLE VERTICAL LINE
    case 0x2014:
      return 0x2015;  // EM DASH
    case 0x00A2:
      return 0xFFE0;  // CENT SIGN
    case 0x00A3:
      return 0xFFE1;  // POUND SIGN
    case 0x00AC:
      return 0xFFE2;  // NOT SIGN
    default:
      return 0;
  }
}

// CP932 bytes of every character CP932 stores so that reading gives it back (0 for
// the others). Made once from the code page itself: every byte sequence is
// decoded, and a character counts when its encoding decodes to it again.
class StorableTable {
 public:
  StorableTable() : bytes_(0x10000, 0) {
    Converter to("CP932", "UTF-8"), from("UTF-8", "CP932");
    auto decode_one = [&](std::string_view cp) -> std::optional<char32_t> {
      std::string utf8;
      if (!from.run(cp, utf8) || utf8.empty()) return std::nullopt;
      std::size_t i = 0;
      const auto c = NextCodePoint(utf8, i);
      if (!c || i != utf8.size()) return std::nullopt;
      return c;
    };
    auto consider = [&](std::string_view cp) {
      const auto c = decode_one(cp);
      if (!c || *c < 0x80 || *c >= 0x10000 || bytes_[*c] != 0) return;
      std::string utf8, back;
      utf8::Append(*c, utf8);
      std::string_view in = utf8;
      if (!to.run(in, back) || back.empty() || back.size() > 2) return;
      if (decode_one(back) == c) bytes_[*c] = static_cast<unsigned char>(back.size());
    };
    for (int b = 0x80; b < 0x100; ++b) {
      const char one = static_cast<char>(b);
      consider(std::string_view(&one, 1));
    }
    for (int lead = 0x81; lead < 0x100; ++lead) {
      for (int trail = 0x40; trail < 0x100; ++trail) {
        const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        consider(std::string_view(two, 2));
      }
    }
  }
  // CP932 length of a character that round-trips, else 0.
  int bytes(char32_t c) const { return c < 0x80 ? 1 : c < 0x10000 ? bytes_[c] : 0; }

 private:
  std::vector<unsigned char> bytes_;
};

const StorableTable& Storable() {
  static const StorableTable table;
  return table;
}

// CP932 -> UTF-8 by table, made once from iconv itself so that it decodes exactly
// as iconv does: every single byte and every lead byte with every trail byte is
// converted once, and the result (up to three UTF-8 bytes) is kept. A byte that
// starts no valid character decodes as U+FFFD and the next byte is read on its
// own, as FromCp932 has always treated iconv's refusals. An entry whose result
// would not fit is marked and decoded through iconv.
class DecodeTable {
 public:
  // Three UTF-8 bytes and, in the fourth, the UTF-8 length (low nibble; kByIconv:
  // ask iconv) and the CP932 bytes read (high nibble). Written as one word.
  struct Entry {
    char utf8[3] = {'\xEF', '\xBF', '\xBD'};  // U+FFFD until converted
    unsigned char info = 3 | 1 << 4;
  };
  static constexpr unsigned char kByIconv = 0x0F;
  static constexpr unsigned char kPairOf3 = 3 | 2 << 4;  // two CP932 bytes, three UTF-8 bytes

  DecodeTable() : entries_(kPairs + 0x10000) {
    Converter from("UTF-8", "CP932");
    auto convert = [&](std::string_view cp, Entry& e) {
      std::string utf8;
      std::string_view in = cp;
      if (!from.run(in, utf8)) return false;
      const auto used = static_cast<unsigned char>(cp.size() << 4);
      if (utf8.empty() || utf8.size() > sizeof e.utf8) {
        e.info = kByIconv | used;
      } else {
        e.info = static_cast<unsigned char>(utf8.size()) | used;
        std::copy(utf8.begin(), utf8.end(), e.utf8);
      }
      return true;
    };
    for (int b = 0; b < 0x100; ++b) {
      const char one = static_cast<char>(b);
      if (convert(std::string_view(&one, 1), entries_[b])) continue;
      // Refused alone: a lead byte when some trail byte completes it.
      for (int t = 0; t < 0x100; ++t) {
        const char two[2] = {one, static_cast<char>(t)};
        if (convert(std::string_view(two, 2), entries_[kPairs + (b << 8 | t)])) leads_[b] = 1;
      }
    }
  }

  std::string decode(std::string_view cp932) const {
    const auto* p = reinterpret_cast<const unsigned char*>(cp932.data());
    const auto* const end = p + cp932.size();
    // No CP932 byte gives more than three bytes; four more let every entry be
    // written whole. Lines are decoded in a buffer kept per thread, a huge text
    // in its own.
    thread_local std::vector<char> kept;
    std::vector<char> own;
    std::vector<char>& scratch = cp932.size() <= kKeptBuffer ? kept : own;
    scratch.resize(std::max(scratch.size(), cp932.size() * 3 + 4));
    char* w = scratch.data();
    while ((p = run(p, end, w)) < end) {
      // A character the table leaves to iconv.
      std::string one;
      const unsigned used = step(p, end)->info >> 4;
      std::string_view in(reinterpret_cast<const char*>(p), used);
      FromCp().run(in, one);
      p += used;
      const auto at = static_cast<std::size_t>(w - scratch.data());
      scratch.resize(std::max(scratch.size(), at + one.size() + static_cast<std::size_t>(end - p) * 3 + 4));
      w = std::copy(one.begin(), one.end(), scratch.data() + at);
    }
    return std::string(scratch.data(), static_cast<std::size_t>(w - scratch.data()));
  }

 private:
  // The entry of the character at `p`.
  const Entry* step(const unsigned char* p, const unsigned char* end) const {
    const unsigned b = *p;
    if (!leads_[b]) return &entries_[b];
    if (p + 1 == end) return &fffd_;  // a lead byte without its trail byte
    return &entries_[kPairs + (b << 8 | p[1])];
  }

  // Decodes into `w` up to `end` or the first character left to iconv; returns
  // where it stopped.
  const unsigned char* run(const unsigned char* p, const unsigned char* const end, char*& w_out) const {
    char* w = w_out;
    const Entry* const table = entries_.data();
    while (p < end) {
      const unsigned b = *p;
      const Entry* e;
      if (b < 0x80) {  // ASCII (and the controls) decode as themselves in CP932
        *w++ = static_cast<char>(b);
        ++p;
        continue;
      }
      if (leads_[b] && p + 1 < end) {
        e = &table[kPairs + (b << 8 | p[1])];
        if (e->info == kPairOf3) [[likely]] {  // the usual case: constant steps
          std::memcpy(w, e, sizeof *e);
          w += 3, p += 2;
          continue;
        }
      } else {
        e = leads_[b] ? &fffd_ : &table[b];  // a lead byte at the end has no trail byte
      }
      if ((e->info & 0x0F) == kByIconv) [[unlikely]]
        break;
      std::memcpy(w, e, sizeof *e);
      w += e->info & 0x0F;
      p += e->info >> 4;
    }
    w_out = w;
    return p;
  }

  static constexpr std::size_t kPairs = 0x100;  // where the pair entries start
  static constexpr std::size_t kKeptBuffer = 1 << 16;
  std::vector<Entry> entries_;       // a byte's own entry, then (kPairs +) a lead byte's pairs
  unsigned char leads_[0x100] = {};  // 1: a byte that starts a double-byte character
  Entry fffd_;
};

const DecodeTable& Decoder() {
  static const DecodeTable table;
  return table;
}

// The text with each look-alike replaced (see LookAlike), or nullopt when some
// character cannot be stored; `bad` then holds that character (or the malformed
// bytes) and `cp932_length` the length so far, counting each bad character as one.
struct Scan {
  std::string normalized;
  std::string bad;
  std::size_t cp932_length = 0;
};

bool ScanText(std::string_view utf8, Scan& scan, bool stop_at_bad) {
  const StorableTable& table = Storable();
  bool ok = true;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t at = i;
    const auto c = NextCodePoint(utf8, i);
    char32_t stored = c ? *c : 0;
    if (c && table.bytes(stored) == 0 && LookAlike(stored) != 0) stored = LookAlike(stored);
    const int bytes = c ? table.bytes(stored) : 0;
    if (bytes == 0) {
      if (!c)
        i = std::min(utf8.size(), at + std::max<std::size_t>(1, Utf8Length(static_cast<unsigned char>(utf8[at]))));
      if (ok) scan.bad = std::string(utf8.substr(at, i - at));
      ok = false;
      scan.cp932_length += 1;
      if (stop_at_bad) return false;
      continue;
    }
    scan.cp932_length += static_cast<std::size_t>(bytes);
    if (stored == *c)
      scan.normalized.append(utf8.substr(at, i - at));
    else
      utf8::Append(stored, scan.normalized);
  }
  return ok;
}

}  // namespace

std::optional<std::string> TryToCp932(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  Scan scan;
  scan.normalized.reserve(utf8.size());
  if (!ScanText(utf8, scan, true)) return std::nullopt;
  std::string out;
  out.reserve(utf8.size());
  std::string_view in = scan.normalized;
  if (!ToCp().run(in, out)) return std::nullopt;
  return out;
}

std::string FirstUnstorableCharacter(std::string_view utf8) {
  if (IsAscii(utf8)) return {};
  Scan scan;
  ScanText(utf8, scan, true);
  return scan.bad;
}

std::string ToCp932(std::string_view utf8) {
  auto out = TryToCp932(utf8);
  if (!out) throw UnstorableTextError(FirstUnstorableCharacter(utf8));
  return std::move(*out);
}

std::string FromCp932(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  return Decoder().decode(cp932);
}

void PrepareCp932Decoding() { Decoder(); }

bool IsCp932Storable(std::string_view utf8) {
  if (IsAscii(utf8)) return true;
  Scan scan;
  return ScanText(utf8, scan, true);
}

std::size_t Cp932Length(std::string_view utf8) {
  if (IsAscii(utf8)) return utf8.size();
  Scan scan;
  ScanText(utf8, scan, false);
  return scan.cp932_length;
}

}  // namespace fh
