#include "formshost/encoding.h"

#include <gtest/gtest.h>

#include "formshost/runtime_error.h"
#include "formshost/textfile.h"
#include "test_support/temp_folder.h"

namespace {

using fh::Encoding;

// Characters that CP932 cannot store and UTF-8 can: a character outside the BMP,
// an emoji with its variation selector, the euro sign, a Latin accent, Korean.
constexpr const char* kOutsideCp932[] = {"𠮷田", "❤️", "€", "é", "한국어"};

TEST(Encoding, CharactersOutsideCp932AreStoredOnlyInUtf8) {
  for (const char* text : kOutsideCp932) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(fh::IsStorable(text, Encoding::kCp932));
    EXPECT_FALSE(fh::TryEncode(text, Encoding::kCp932));
    EXPECT_FALSE(fh::FirstUnstorableCharacter(text, Encoding::kCp932).empty());
    EXPECT_THROW(fh::Encode(text, Encoding::kCp932), fh::UnstorableTextError);
    ASSERT_TRUE(fh::IsStorable(text, Encoding::kUtf8));
    EXPECT_EQ(fh::FirstUnstorableCharacter(text, Encoding::kUtf8), "");
    const std::string stored = fh::Encode(text, Encoding::kUtf8);
    EXPECT_EQ(stored, text);
    EXPECT_EQ(fh::Decode(stored, Encoding::kUtf8), text);
    EXPECT_EQ(fh::EncodedLength(text, Encoding::kUtf8), std::string_view(text).size());
  }
  // CP932 text behaves as the code page always did.
  EXPECT_EQ(fh::Encode("会議", Encoding::kCp932), "\x89\xEF\x8B\x63");
  EXPECT_EQ(fh::EncodedLength("会議", Encoding::kCp932), 4u);
  EXPECT_EQ(fh::EncodedLength("会議", Encoding::kUtf8), 6u);
}

TEST(Encoding, MalformedUtf8ShowsReplacementCharactersAndIsNotStored) {
  struct Case {
    std::string bytes, shown;
  } cases[] = {
      {"a\xFF"
       "b",
       "a\uFFFDb"},
      {"\xE4\xBC", "\uFFFD\uFFFD"},            // a cut-off character
      {"\xC0\xAF", "\uFFFD\uFFFD"},            // an overlong "/"
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"会\x80議", "会\uFFFD議"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(fh::Decode(c.bytes, Encoding::kUtf8), c.shown);
    EXPECT_FALSE(fh::IsValidUtf8(c.bytes));
    EXPECT_FALSE(fh::TryEncode(c.bytes, Encoding::kUtf8));
    EXPECT_TRUE(fh::IsStorable(c.shown, Encoding::kUtf8));  // what is shown can be stored
  }
}

TEST(Encoding, ScansCharactersOfEachEncoding) {
  // The last byte of "한" (ED 95 9C) is a CP932 lead byte: a CP932 scan would take
  // the "]" after it as that character's second byte.
  const std::string header = "[한]x] 27/01/01";
  EXPECT_EQ(fh::FindStoredChar(header, 1, ']', Encoding::kUtf8), 4u);
  EXPECT_NE(fh::FindStoredChar(header, 1, ']', Encoding::kCp932), 4u);
  // "表" is 95 5C in CP932: its second byte is no backslash.
  EXPECT_EQ(fh::FindStoredChar("\x95\x5C\\", 0, '\\', Encoding::kCp932), 2u);
  EXPECT_EQ(fh::StoredCharLength("𠮷", 0, Encoding::kUtf8), 4u);
  EXPECT_EQ(fh::StoredCharLength("\xFF", 0, Encoding::kUtf8), 1u);
  EXPECT_TRUE(fh::AtStoredCharStart("é€", 2, Encoding::kUtf8));
  EXPECT_FALSE(fh::AtStoredCharStart("é€", 3, Encoding::kUtf8));
  EXPECT_FALSE(fh::AtStoredCharStart("\x95\x5C", 1, Encoding::kCp932));
}

TEST(Encoding, TheByteOrderMarkChoosesUtf8) {
  EXPECT_EQ(fh::DetectEncoding("\xEF\xBB\xBF[a] 27/01/01 10:00"), Encoding::kUtf8);
  EXPECT_EQ(fh::DetectEncoding("\xEF\xBB"), Encoding::kCp932);
  EXPECT_EQ(fh::DetectEncoding("[a] 27/01/01 10:00"), Encoding::kCp932);
  EXPECT_EQ(fh::WithoutMark("\xEF\xBB\xBF"
                            "x"),
            "x");
  const fh::testing::TempFolder folder("encoding");
  const auto file = folder.path() / "A.FKN";
  EXPECT_EQ(fh::EncodingOfFile(file), Encoding::kCp932);  // missing
  fh::ReplaceFile(file, "\xEF\xBB\xBF");
  EXPECT_EQ(fh::EncodingOfFile(file), Encoding::kUtf8);
  fh::ReplaceFile(file, "\xEF\xBB");
  EXPECT_EQ(fh::EncodingOfFile(file), Encoding::kCp932);
  EXPECT_EQ(fh::EncodeText("€\n𠮷", Encoding::kUtf8), "€\r\n𠮷");
}

}  // namespace
