/*
 * Checks ReadHyperMemo on whole memo texts and ActionOf on single contents. The first tests cover
 * the header and the fields of each item, the next ones where an item's content begins and ends,
 * and the later ones missing, oversized and random input. Texts are written with explicit CR LF,
 * because the exact line ends decide what is kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "notebook/hyper_format.h"

namespace notebook {
namespace {

TEST(HyperReader, HeaderAloneGivesThePageAndNoItems) {
  const HyperMemo m = ReadHyperMemo("ページの文\r\n<HPQ> 2000, 6000,ＭＳ 明朝, 12\r\n");
  // The page text is everything before the tag, so it keeps its line end, unlike an item's
  // content.
  EXPECT_EQ(m.page_text, "ページの文\r\n");
  ASSERT_TRUE(m.header);
  EXPECT_EQ(m.header->page_height, 2000);
  EXPECT_EQ(m.header->page_width, 6000);
  EXPECT_EQ(m.header->font_name, "ＭＳ 明朝");
  EXPECT_EQ(m.header->font_size, 12);
  EXPECT_TRUE(m.hot_words.empty());
  EXPECT_TRUE(m.pictures.empty());
}

TEST(HyperReader, HeaderWithoutLineEnd) {
  // No LF follows the header, so its line runs to the end of the text and the item loop finds
  // nothing.
  const HyperMemo m = ReadHyperMemo("<HPQ> 100, 200,Font, 9.5");
  ASSERT_TRUE(m.header);
  EXPECT_EQ(m.header->font_size, 9.5);
  EXPECT_EQ(m.page_text, "");
}

TEST(HyperReader, MissingHeaderMakesTheWholeTextThePage) {
  // Item tags are looked for only after a header, so this <POP> stays part of the page.
  const std::string text = "ただの文\r\n<POP> 240, 0,ＭＳ 明朝, 12,FF0000,Title\r\nx";
  const HyperMemo m = ReadHyperMemo(text);
  EXPECT_FALSE(m.header);
  EXPECT_EQ(m.page_text, text);
  EXPECT_TRUE(m.hot_words.empty());
}

TEST(HyperReader, HotWordWithTwoContentLines) {
  const HyperMemo m = ReadHyperMemo(
      "本文\r\n<HPQ> 4000, 8000,ＭＳ 明朝, 12\r\n<POP> 240, 0,ＭＳ 明朝, 12,FF0000,Title\r\n一行目\r\n二行目\r\n");
  ASSERT_EQ(m.hot_words.size(), 1u);
  const HotWordItem& w = m.hot_words[0];
  EXPECT_EQ(w.top, 240);
  EXPECT_EQ(w.left, 0);
  EXPECT_EQ(w.font_name, "ＭＳ 明朝");
  EXPECT_EQ(w.font_size, 12);
  EXPECT_EQ(w.color, 0xFF0000u);
  EXPECT_EQ(w.caption, "Title");
  // Only the last line end is removed; the one between the two lines stays.
  EXPECT_EQ(w.content, "一行目\r\n二行目");
  EXPECT_FALSE(w.bold || w.italic || w.underline || w.strikethru);
}

// The style letters begin where the number ends, fraction included: in " 13.5S" the number takes
// five characters with its blank and leaves "S".
TEST(HyperReader, StyleLettersAfterTheSize) {
  struct Case {
    const char* size;
    bool bold, underline, italic, strike;
  } cases[] = {
      {" 12BI", true, false, true, false},   {" 12BUIS", true, true, true, true}, {" 12U", false, true, false, false},
      {" 13.5S", false, false, false, true}, {" 12", false, false, false, false},
  };
  for (const Case& c : cases) {
    const HyperMemo m = ReadHyperMemo(std::string("<HPQ> 1, 1,F, 9\r\n<POP> 0, 0,F,") + c.size + ",0,w\r\n");
    ASSERT_EQ(m.hot_words.size(), 1u) << c.size;
    const HotWordItem& w = m.hot_words[0];
    EXPECT_EQ(w.bold, c.bold) << c.size;
    EXPECT_EQ(w.underline, c.underline) << c.size;
    EXPECT_EQ(w.italic, c.italic) << c.size;
    EXPECT_EQ(w.strikethru, c.strike) << c.size;
    // "0" holds a digit, so it is the colour 0 and not the fallback kHotWordBlue.
    EXPECT_EQ(w.color, 0u);
  }
}

TEST(HyperReader, HotWordKeepsCommasOfItsCaption) {
  const HyperMemo m = ReadHyperMemo("<HPQ> 1, 1,F, 9\r\n<POP> 10, 20,F, 9,FF,a, b, c\r\n");
  ASSERT_EQ(m.hot_words.size(), 1u);
  // The sixth field takes the rest of the line, with its commas and blanks.
  EXPECT_EQ(m.hot_words[0].caption, "a, b, c");
  EXPECT_EQ(m.hot_words[0].color, 0xFFu);
}

// <PIC> and <MOV> share one list in text order, while hot words have their own, so the five items
// give two hot words and three pictures.
TEST(HyperReader, ItemsInAnyOrderFillTheirSlotsInOrder) {
  const HyperMemo m = ReadHyperMemo(
      "<HPQ> 1, 1,F, 9\r\n"
      "<PIC> 100, 200, 300, 400,A.BMP\r\n*A.BMP\r\n"
      "<POP> 1, 2,F, 9,0,one\r\n+3\r\n"
      "<MOV> 5, 6, 1, 1,DOG3.BMP,200\r\n"
      "<POP> 3, 4,F, 9,0,two\r\n+0\r\n"
      "<MOV> 7, 8, 90, 80,CAT2.BMP\r\nlast");
  ASSERT_EQ(m.hot_words.size(), 2u);
  ASSERT_EQ(m.pictures.size(), 3u);
  EXPECT_EQ(m.hot_words[0].caption, "one");
  EXPECT_EQ(m.hot_words[0].content, "+3");
  EXPECT_EQ(m.hot_words[1].content, "+0");
  const PictureItem& pic = m.pictures[0];
  EXPECT_FALSE(pic.animated);
  EXPECT_EQ(pic.top, 100);
  EXPECT_EQ(pic.left, 200);
  EXPECT_EQ(pic.height, 300);
  EXPECT_EQ(pic.width, 400);
  EXPECT_EQ(pic.file, "A.BMP");
  EXPECT_EQ(pic.content, "*A.BMP");
  EXPECT_TRUE(m.pictures[1].animated);
  // The size 1 by 1 in the file means the picture's own size; the second animation has 90 by 80
  // and keeps it.
  EXPECT_TRUE(m.pictures[1].OwnSize());
  EXPECT_EQ(m.pictures[1].file, "DOG3.BMP");
  EXPECT_EQ(m.pictures[1].interval_ms, 200);
  // The next tag follows the line of this item directly, so there is no content between them.
  EXPECT_EQ(m.pictures[1].content, "");
  EXPECT_FALSE(m.pictures[2].OwnSize());
  EXPECT_EQ(m.pictures[2].interval_ms, kDefaultFrameMs);
  // The text ends without a line end, so nothing is trimmed from the last content.
  EXPECT_EQ(m.pictures[2].content, "last");
}

TEST(HyperReader, ContentLosesOneTrailingLineEndOnly) {
  // After the first tag line comes "x\r\n\r\n", which loses one CR LF. After the second comes a
  // lone "\n", which leaves an empty content.
  const HyperMemo m = ReadHyperMemo("<HPQ> 1, 1,F, 9\r\n<POP> 0, 0,F, 9,0,w\r\nx\r\n\r\n<POP> 0, 0,F, 9,0,v\r\n\n");
  ASSERT_EQ(m.hot_words.size(), 2u);
  EXPECT_EQ(m.hot_words[0].content, "x\r\n");
  EXPECT_EQ(m.hot_words[1].content, "");
}

// Text between items that is not one of the three tags stays content: a stray
// "<" or ">" neither drops the text before it nor swallows the next item.
TEST(HyperReader, StrayAnglesAndOtherTagsAreContent) {
  // Each "<" in the first content is tried as a tag and passed over, even the second <HPQ>. The
  // "<" at the very end has fewer than five characters after it and must not be read beyond the
  // text.
  const HyperMemo m = ReadHyperMemo(
      "<HPQ> 1, 1,F, 9\r\n"
      "<POP> 0, 0,F, 9,0,w\r\na < b > c <AB> <ABCD> <abc> <HPQ> <XYZ>\r\n"
      "<POP> 0, 0,F, 9,0,v\r\n>\r\n"
      "<PIC> 0, 0, 1, 1,P.BMP\r\n<");
  ASSERT_EQ(m.hot_words.size(), 2u);
  EXPECT_EQ(m.hot_words[0].content, "a < b > c <AB> <ABCD> <abc> <HPQ> <XYZ>");
  EXPECT_EQ(m.hot_words[1].content, ">");
  ASSERT_EQ(m.pictures.size(), 1u);
  EXPECT_EQ(m.pictures[0].content, "<");
}

TEST(HyperReader, TextBeforeTheFirstItemBelongsToNoItem) {
  // No item owns "stray": the content pointer is still null when the first tag is reached, so the
  // text is skipped.
  const HyperMemo m = ReadHyperMemo("<HPQ> 1, 1,F, 9\r\nstray\r\n<POP> 0, 0,F, 9,0,w\r\n");
  ASSERT_EQ(m.hot_words.size(), 1u);
  EXPECT_EQ(m.hot_words[0].content, "");
}

TEST(HyperReader, MissingFieldsTakeTheirDefaults) {
  // The <HPQ> line is empty, <POP> has one field and <PIC> none. The comma at the end of the <MOV>
  // line leaves an empty interval, which gives the default and is not kept in the file name.
  const HyperMemo m = ReadHyperMemo("<HPQ>\r\n<POP> 240\r\n<PIC>\r\n<MOV> 1, 2, 3, 4,F.BMP,\r\n");
  ASSERT_TRUE(m.header);
  EXPECT_EQ(m.header->page_height, 4275);
  EXPECT_EQ(m.header->page_width, 7995);
  EXPECT_EQ(m.header->font_name, "");
  EXPECT_FALSE(m.header->font_size);
  ASSERT_EQ(m.hot_words.size(), 1u);
  EXPECT_EQ(m.hot_words[0].top, 240);
  // A missing font stays unset, whereas the header's font name above is just an empty string.
  EXPECT_FALSE(m.hot_words[0].font_name);
  EXPECT_FALSE(m.hot_words[0].font_size);
  EXPECT_EQ(m.hot_words[0].color, kHotWordBlue);
  EXPECT_EQ(m.hot_words[0].caption, "");
  ASSERT_EQ(m.pictures.size(), 2u);
  EXPECT_EQ(m.pictures[0].file, "");
  EXPECT_EQ(m.pictures[0].width, 0);
  EXPECT_EQ(m.pictures[1].file, "F.BMP");
  EXPECT_EQ(m.pictures[1].interval_ms, kDefaultFrameMs);
}

TEST(HyperReader, NumbersOutOfRangeAreKeptInBounds) {
  // Each line breaks a limit: values too large go to the upper bound and those too small to the
  // lower. Offsets may be negative down to -kMaxTwips, but sizes stop at 0, and a font size that
  // is not positive is dropped instead of raised.
  const HyperMemo m = ReadHyperMemo(
      "<HPQ> 1000000000,-5,F,-3\r\n"
      "<POP>-1000000000, 99999999999999999999999,F, 1000000,FFFFFFFFFFFF,w\r\n"
      "<PIC> 0, 0,-200,-1,P.BMP\r\n"
      "<MOV> 0, 0, 1e9, abc,F.BMP, 0\r\n"
      "<MOV> 0, 0, 1, 1,F.BMP, 99999999\r\n");
  EXPECT_EQ(m.header->page_height, kMaxTwips);
  EXPECT_EQ(m.header->page_width, 0);
  EXPECT_FALSE(m.header->font_size);
  EXPECT_EQ(m.hot_words[0].top, -kMaxTwips);
  EXPECT_EQ(m.hot_words[0].left, kMaxTwips);
  EXPECT_EQ(m.hot_words[0].font_size, kMaxFontPoints);
  // Twelve hexadecimal digits are more than a colour holds; the low 24 bits remain.
  EXPECT_EQ(m.hot_words[0].color, 0xFFFFFFu);
  EXPECT_EQ(m.pictures[0].height, 0);
  EXPECT_EQ(m.pictures[0].width, 0);
  EXPECT_EQ(m.pictures[1].height, 1);  // "1e9": the number at the start is 1
  // "abc" holds no number, so the width takes its fallback 0.
  EXPECT_EQ(m.pictures[1].width, 0);
  EXPECT_EQ(m.pictures[1].interval_ms, kMinFrameMs);
  EXPECT_EQ(m.pictures[2].interval_ms, kMaxFrameMs);
}

TEST(HyperReader, AThousandItemsFillFifteenSlotsOfEach) {
  std::string text = "<HPQ> 1, 1,F, 9\r\n";
  // Hot words and pictures alternate, so both lists fill up at the same pace and the later items
  // of both kinds are dropped.
  for (int i = 0; i < 500; ++i) {
    text += "<POP> " + std::to_string(i) + ", 0,F, 9,0,w" + std::to_string(i) + "\r\nc" + std::to_string(i) + "\r\n";
    text += "<PIC> " + std::to_string(i) + ", 0, 1, 1,P.BMP\r\nd" + std::to_string(i) + "\r\n";
  }
  const HyperMemo m = ReadHyperMemo(text);
  ASSERT_EQ(m.hot_words.size(), static_cast<std::size_t>(kMaxItems));
  ASSERT_EQ(m.pictures.size(), static_cast<std::size_t>(kMaxItems));
  // Of 500 + 500 items kMaxItems of each kind are kept, and the rest must be counted.
  EXPECT_EQ(m.dropped_items, 1000 - 2 * kMaxItems);
  EXPECT_EQ(m.hot_words[14].caption, "w14");
  EXPECT_EQ(m.hot_words[14].content, "c14");  // the item after it is dropped, not its content's owner
  EXPECT_EQ(m.pictures[14].content, "d14");
}

TEST(HyperReader, BinaryNoiseDoesNotCrash) {
  std::string text = "<HPQ>";
  // 131 is odd, so the bytes run through all 256 values, 16 times in 4096 steps. The noise is the
  // same in each run, so a failure can be repeated.
  for (int i = 0; i < 4096; ++i) text += static_cast<char>((i * 131 + 7) % 256);
  // The three tags stand on one line, so the last two are read as fields of the <POP>.
  text += "<POP><PIC><MOV>";
  const HyperMemo m = ReadHyperMemo(text);
  EXPECT_LE(m.hot_words.size(), static_cast<std::size_t>(kMaxItems));
}

// The cases follow the order of the tests in ActionOf: "+0" and "-0" win over a move even with
// text after them, a sign without digits is a message, and a very long number is cut to 18 digits.
TEST(HyperActions, ByContent) {
  struct Case {
    const char* content;
    ItemAction::Kind kind;
    long long steps;
    const char* text;
  } cases[] = {
      {"", ItemAction::kNone, 0, ""},
      {"*MEMO.TXT", ItemAction::kCommand, 0, "MEMO.TXT"},
      {"+3", ItemAction::kMove, 3, ""},
      {"-2", ItemAction::kMove, -2, ""},
      {"+0", ItemAction::kReturn, 0, ""},
      {"-0 戻る", ItemAction::kReturn, 0, ""},
      {"+", ItemAction::kMessage, 0, "+"},
      {"+abc", ItemAction::kMessage, 0, "+abc"},
      {"+99999999999999999999999", ItemAction::kMove, 999999999999999999LL, ""},
      {"一行目\r\n二行目", ItemAction::kMessage, 0, "一行目\r\n二行目"},
  };
  for (const Case& c : cases) {
    const ItemAction a = ActionOf(c.content);
    EXPECT_EQ(a.kind, c.kind) << c.content;
    EXPECT_EQ(a.steps, c.steps) << c.content;
    EXPECT_EQ(a.text, c.text) << c.content;
  }
}

}  // namespace
}  // namespace notebook
