#include "formshost/pictures/text_metrics.h"

#include <gtest/gtest.h>

#include <string_view>

#include <QFontInfo>

#include "formshost/pictures/qt_bridge.h"

namespace fh {
namespace {

TEST(FontMap, NamesAndSizes) {
  struct Case {
    const char* name;
    const char* family;
  } cases[] = {
      {"ＭＳ 明朝", "IPAMincho"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},
      {"ＭＳ ゴシック", "IPAGothic"},
      {"ＭＳ Ｐゴシック", "IPAPGothic"},
      {"System", "IPAGothic"},
      {"", "IPAGothic"},
      {"NoSuchFontAnywhere", "IPAGothic"},
      // The romanised spellings, as the base library's one font map has them.
      {"MS PGothic", "IPAPGothic"},
      {"MS PMincho", "IPAPMincho"},
      {"MS Sans Serif", "IPAGothic"},
  };
  for (const auto& c : cases) {
    const QFont f = pictures::ScreenFont(TextFont{c.name, 9});
    EXPECT_EQ(QFontInfo(f).family(), c.family) << c.name << " is installed as shown";
    if (std::string_view(c.name) != "System") {
      EXPECT_EQ(f.pixelSize(), 12) << "9 points at 96 dpi";
    }
  }
  EXPECT_TRUE(pictures::ScreenFont(TextFont{"System", 9}).bold());
  EXPECT_EQ(pictures::ScreenFont(TextFont{"ＭＳ 明朝", 13.5}).pixelSize(), 18);
  // "System" names its character cell: 13.5 pt is an 18-pixel cell, a 16-pixel em.
  EXPECT_EQ(pictures::ScreenFont(TextFont{"System", 13.5}).pixelSize(), 16);
}

TEST(TextMetrics, FullAndHalfWidthCharactersOfTheIpaFonts) {
  TextMetrics& m = ScreenTextMetrics();
  for (const char* name : {"ＭＳ ゴシック", "ＭＳ 明朝"}) {
    const TextFont font{name, 9};  // 12 pixels
    // Three full-width characters of 12 pixels make 36; the five half-width ones below take 6
    // each, 30 in all.
    EXPECT_EQ(m.lineWidth(font, "あいう"), 36) << name;
    EXPECT_EQ(m.lineWidth(font, "abc12"), 30) << name;
    EXPECT_EQ(m.lineWidth(font, ""), 0) << name;
    EXPECT_GE(m.lineHeight(font), 12) << name;
    EXPECT_LE(m.lineHeight(font), 16) << name;
  }
  // 18 points are 24 pixels, twice over for two characters.
  EXPECT_EQ(m.lineWidth(TextFont{"ＭＳ ゴシック", 18}, "漢字"), 48);
}

TEST(TextMetrics, ExtentsAndAutoSizeLabels) {
  TextMetrics& m = ScreenTextMetrics();
  const TextFont font;
  const int h = m.lineHeight(font);
  // The width is that of the widest line, and a lone line feed breaks a line just as a CR LF pair
  // does.
  EXPECT_EQ(m.textExtent(font, "あ\r\nあいう\nい"), (TextExtent{36, 3 * h}));
  // An empty text still takes the height of one line.
  EXPECT_EQ(m.textExtent(font, ""), (TextExtent{0, h}));
  EXPECT_EQ(m.labelSize(font, "データ整理"), (TextExtent{60, h}));

  struct Case {
    const char* caption;
    int width;
    int lines;
  } cases[] = {
      {"あいうえお", 30, 3},  // two double-byte characters a line
      {"ab cd ef", 30, 2},    // "ab cd" (30 px), "ef"
      {"abcdefghij", 30, 2},  // a word longer than the line breaks between characters
      {"ab\r\ncd", 100, 2},   // line breaks stay
      {"あいう abc", 1000, 1},
  };
  // A wrapping label keeps the width it is given, even 1000 for a short caption, and only its
  // height follows the text.
  for (const auto& c : cases)
    EXPECT_EQ(m.labelSize(font, c.caption, true, c.width), (TextExtent{c.width, c.lines * h})) << c.caption;
}

}  // namespace
}  // namespace fh
