#include "notebook/dial_number.h"

#include <gtest/gtest.h>

#include <string>

namespace notebook {
namespace {

TEST(PhoneNumber, FoundInMemoTexts) {
  struct Case {
    std::string text, number;
  };
  const Case cases[] = {
      {"℡ 03-1234-5678", "03-1234-5678"},            // the mark and one space
      {"℡03-1234-5678 (会社)", "03-1234-5678"},      // the mark alone
      {"℡　03-1234-5678", "03-1234-5678"},           // an ideographic space after the mark
      {"℡  03-1234-5678", ""},                       // only one space is skipped
      {"℡ 0120-123-4567890123", "0120-123-456789"},  // at most 15 characters after the mark
      {"℡ (03)3333-4444", "(03)3333-4444"},
      {"山田さん ℡ なし、代表 03-1234-5678", ""},  // after a mark only what follows it counts
      {"電話は03-1234-5678です", "03-1234-5678"},  // hyphenated inside a sentence
      {"電話は03-1234-567です", ""},               // three digits after the last hyphen
      {"03-123-456", ""},
      {"1996-04-01 の会議、連絡先 06-6123-4567。", "06-6123-4567"},  // earlier separators are no candidates
      {"(03)1234-5678", "(03)1234-5678"},                            // brackets before the hyphen
      {"(0123)4567", "(0123)4567"},                                  // no hyphen: the closing bracket
      {"03(1234)5678 まで", "03(1234)5678"},
      {"内線 12345678", ""},                       // no separator at all
      {"1234-56789", ""},                          // a fifth digit
      {"1234-5678-", ""},                          // a hyphen after the four digits
      {"-1234", "-1234"},                          // nothing before the separator
      {"06-1234-5678\r\n次の行", "06-1234-5678"},  // a line break ends the number
      {"x-123", ""},                               // the text ends inside the digits
      {"-", ""},
      {"", ""},
      {"\xff\xfe-1234\x80", "-1234"},         // junk bytes around the number
      {std::string("0\0-1234", 7), "-1234"},  // a NUL is no number character
  };
  for (const auto& c : cases) EXPECT_EQ(FindPhoneNumber(c.text), c.number) << c.text;
}

TEST(PhoneNumber, NeverReadsPastTheText) {
  // Every prefix of texts that end inside a candidate, in a buffer of exactly its size.
  const std::string texts[] = {"電話 03-1234-5678 です", "℡ 03-1234-5678", "(0123)4567"};
  for (const auto& t : texts) {
    for (std::size_t n = 0; n <= t.size(); ++n) {
      const std::string prefix = t.substr(0, n);
      const std::string number = FindPhoneNumber(prefix);
      EXPECT_NE(prefix.find(number), std::string::npos);
    }
  }
}

TEST(PhoneNumber, OnlyDialCharactersReachTheModem) {
  struct Case {
    std::string text, dial, selection;
  };
  const Case cases[] = {
      {"03-1234-5678", "03-1234-5678", "03-1234-5678"},
      {"０３－１２３４－５６７８", "03-1234-5678", "03-1234-5678"},  // full-width forms narrowed
      {"03 1234 5678", "03 1234 5678", "0312345678"},                // the selection drops spaces
      {"０３　１２３４", "03 1234", "031234"},
      {"03-1234-5678\r\nATZ", "03-1234-5678", "03-1234-5678"},  // no line break, no command
      {"*31#,w0p9+81（３）", "*31#,W0P9+81(3)", "*31#,W0P9+81(3)"},
      {"電話：03;ATH", "03", "03"},
      {"\xff\x80\xe3", "", ""},  // junk
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DialCharacters(c.text), c.dial) << c.text;
    EXPECT_EQ(SelectionToDial(c.text), c.selection) << c.text;
  }
}

TEST(PhoneNumber, CommandTexts) {
  EXPECT_EQ(DialCommand("ATDT", "03-1234-5678"), "ATDT03-1234-5678\r\n");
  EXPECT_EQ(DialCommand("ATD", "117"), "ATD117\r\n");
  EXPECT_EQ(kHangUpCommand, "ath\r\n");
}

}  // namespace
}  // namespace notebook
