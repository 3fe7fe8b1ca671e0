#include "formshost/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <map>
#include <random>

#include "formshost/runtime_error.h"

namespace {

struct RoundTrip {
  const char* utf8;
  std::string cp932;
};

TEST(CodePage, RoundTripsStorableTexts) {
  const RoundTrip cases[] = {
      {"TALO.DAT 96/04/01", "TALO.DAT 96/04/01"},
      {"会議", "\x89\xEF\x8B\x63"},
      {"ｷｬﾝｾﾙ", "\xB7\xAC\xDD\xBE\xD9"},  // half-width kana, one byte each
      {"①", "\x87\x40"},                  // NEC special character
      {"C:\\TALO", "C:\\TALO"},           // 0x5C stays a backslash
      {"表示", "\x95\x5C\x8E\xA6"},       // trail byte 0x5C
      {"～", "\x81\x60"},                 // full-width tilde
      {" ▼", " \x81\xA5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(fh::ToCp932(c.utf8), c.cp932);
    EXPECT_EQ(fh::FromCp932(c.cp932), c.utf8);
    EXPECT_TRUE(fh::IsCp932Storable(c.utf8));
    EXPECT_EQ(fh::Cp932Length(c.utf8), c.cp932.size());
  }
}

TEST(CodePage, RefusesUnstorableCharacters) {
  const struct {
    const char* utf8;
    const char* first_bad;
    std::size_t length;  // bad characters count one byte
  } cases[] = {
      {"予定😀です", "😀", 4 + 1 + 4},
      {"𠮷野家", "𠮷", 1 + 4},
      {"한국", "한", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_FALSE(fh::IsCp932Storable(c.utf8));
    EXPECT_EQ(fh::FirstUnstorableCharacter(c.utf8), c.first_bad);
    EXPECT_EQ(fh::Cp932Length(c.utf8), c.length);
    try {
      fh::ToCp932(c.utf8);
      ADD_FAILURE() << "no error";
    } catch (const fh::UnstorableTextError& e) {
      EXPECT_EQ(e.character, c.first_bad);
      EXPECT_NE(e.text.find(c.first_bad), std::string::npos);
    }
  }
}

// UTF-8 of one code point.
std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Every character of Unicode is either refused, or read back as written, or is one
// of the seven look-alikes stored as the CP932 character they have always become.
TEST(CodePage, EveryCodePointIsRefusedOrReadBackAsStored) {
  const std::map<char32_t, char32_t> look_alikes = {
      {U'〜', U'～'}, {U'−', U'－'}, {U'‖', U'∥'}, {U'—', U'―'}, {U'¢', U'￠'}, {U'£', U'￡'}, {U'¬', U'￢'},
  };
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;  // surrogates are no characters of UTF-8
    const std::string text = Utf8(c);
    const auto stored = fh::TryToCp932(text);
    ASSERT_EQ(stored.has_value(), fh::IsCp932Storable(text)) << std::hex << "U+" << static_cast<std::uint32_t>(c);
    if (!stored) {
      ASSERT_EQ(fh::FirstUnstorableCharacter(text), text) << std::hex << static_cast<std::uint32_t>(c);
      ASSERT_EQ(fh::Cp932Length(text), 1u);
      continue;
    }
    ASSERT_FALSE(stored->empty()) << std::hex << "U+" << static_cast<std::uint32_t>(c) << " vanished";
    ASSERT_EQ(fh::Cp932Length(text), stored->size());
    const auto alike = look_alikes.find(c);
    const std::string expected = alike == look_alikes.end() ? text : Utf8(alike->second);
    ASSERT_EQ(fh::FromCp932(*stored), expected) << std::hex << "U+" << static_cast<std::uint32_t>(c);
  }
}

TEST(CodePage, CharactersThatWouldChangeOrVanishAreRefused) {
  const struct {
    std::string text, first_bad;
  } cases[] = {
      {"100¥", "¥"},                             // would read back as "\"
      {"a‾b", "‾"},                              // would read back as "~"
      {"旗\U000E0067\U000E0062", "\U000E0067"},  // tag characters would vanish
      {"ok\xC3", "\xC3"},                        // UTF-8 cut off
      {"\xC0\xAF", "\xC0\xAF"},                  // overlong "/"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(fh::IsCp932Storable(c.text));
    EXPECT_EQ(fh::FirstUnstorableCharacter(c.text), c.first_bad);
    EXPECT_THROW(fh::ToCp932(c.text), fh::UnstorableTextError);
  }
  EXPECT_EQ(fh::ToCp932("10時〜12時 −5"), fh::ToCp932("10時～12時 －5"));
}

TEST(CodePage, DecodesAnyBytesLeniently) {
  using namespace std::string_literals;
  const struct {
    std::string cp932, utf8;
  } cases[] = {
      {"a\0b"s, "a\0b"s},      // NUL is an ordinary character
      {"\x80x"s, "\uFFFDx"s},  // undefined single byte
      {"\x89"s, "\uFFFD"s},    // lead byte cut off at the end
      {"\xFF\xFE\x89\xEF"s, "\uFFFD\uFFFD会"s},
  };
  for (const auto& c : cases) EXPECT_EQ(fh::FromCp932(c.cp932), c.utf8);
}

// CP932 decoded by iconv alone, a byte that starts no character as U+FFFD: what
// FromCp932 must give, however it decodes.
std::string IconvDecode(std::string_view cp932) {
  const iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out;
  char* src = const_cast<char*>(cp932.data());
  std::size_t left = cp932.size();
  while (left > 0) {
    char buf[256];
    char* dst = buf;
    std::size_t room = sizeof buf;
    const std::size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += "\uFFFD";
      ++src, --left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

TEST(CodePage, DecodesEveryBytePairAsIconvDoes) {
  std::size_t differences = 0;
  for (int lead = 0; lead < 0x100; ++lead) {
    for (int trail = 0; trail < 0x100; ++trail) {
      // The pair alone, then between other bytes: an ASCII letter after it, and
      // a lead byte without its trail at the end.
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      for (const std::string& bytes : {pair, "a" + pair + "b", pair + "\x81", "\x82" + pair}) {
        if (fh::FromCp932(bytes) != IconvDecode(bytes) && ++differences <= 10)
          ADD_FAILURE() << std::hex << lead << " " << trail << " in " << bytes.size() << " bytes";
      }
    }
  }
  EXPECT_EQ(differences, 0u);
}

TEST(CodePage, DecodesRandomBytesAsIconvDoes) {
  std::mt19937 rng(11);
  // Mostly lead and trail bytes, so that valid and broken characters mix.
  std::string alphabet =
      "\x81\x82\x87\x88\x9F\xE0\xEA\xED\xFA\xFC\xFD\x40\x5C\x7E\x7F\x80\xA0\xB1\xFF"
      "a";
  alphabet += '\0';
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(rng() % 64, ' ');
    for (char& c : bytes) c = alphabet[rng() % alphabet.size()];
    ASSERT_EQ(fh::FromCp932(bytes), IconvDecode(bytes)) << round;
  }
  // A text of several hundred kilobytes (decoded in a buffer of its own).
  std::string big(300'000, ' ');
  for (char& c : big) c = alphabet[rng() % alphabet.size()];
  EXPECT_EQ(fh::FromCp932(big), IconvDecode(big));
}

TEST(RuntimeErrors, KeepNumbersAndTexts) {
  EXPECT_EQ(fh::ErrorText(13), "型が一致しません。");
  EXPECT_EQ(fh::ErrorText(53), "ファイルが見つかりません。");
  EXPECT_EQ(fh::ErrorText(76), "パスが見つかりません。");
  EXPECT_EQ(fh::ErrorText(380), "プロパティの値が不正です。");
  const fh::RuntimeError e(53);
  EXPECT_EQ(e.number, 53);
  EXPECT_EQ(e.text, fh::ErrorText(53));
  EXPECT_NO_THROW(fh::ErrorText(32755));
  EXPECT_FALSE(fh::ErrorText(32755).empty());
}

}  // namespace
