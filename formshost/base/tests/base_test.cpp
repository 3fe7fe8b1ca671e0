// Units, font names and system colours: the rules every layer shares.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <utility>

#include "formshost/font_names.h"
#include "formshost/quoted_text.h"
#include "formshost/runtime_error.h"
#include "formshost/system_colors.h"
#include "formshost/units.h"
#include "formshost/utf8.h"

namespace fh {
namespace {

TEST(UnitsTest, TwipsRoundToTheNearestPixel) {
  struct Case {
    double twips;
    int32_t pixels;
  } cases[] = {
      {0, 0},
      {7, 0},
      {8, 1},
      {22, 1},
      {23, 2},
      {1012, 67},
      {1015, 68},
      {1020, 68},
      {-7, 0},
      {-8, -1},
      {-15, -1},
      {-23, -2},
      {7.5, 1},
      {-7.5, -1},
      {1e12, std::numeric_limits<int32_t>::max()},
      {-1e12, std::numeric_limits<int32_t>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
  // Whole pixels must survive the trip to twips and back unchanged, negative ones included.
  for (int32_t px : {-3, 0, 1, 19, 48, 1024}) EXPECT_EQ(TwipsToPixels(PixelsToTwips(px)), px) << px;
}

TEST(FontNamesTest, OldNamesShowAsIpaFamilies) {
  struct Case {
    const char* name;
    const char* family;
  } cases[] = {
      {"ＭＳ 明朝", "IPAMincho"},     {"MS Mincho", "IPAMincho"}, {"ＭＳ Ｐ明朝", "IPAPMincho"},
      {"ＭＳ ゴシック", "IPAGothic"}, {"MS Gothic", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
      {"System", "IPAGothic"},        {"", "IPAGothic"},          {"MS Sans Serif", "IPAGothic"},
      {"DejaVu Sans", "DejaVu Sans"},  // installed: as written
      {"NoSuchFont", "IPAGothic"},     // not installed: the fallback
      {"ｍｓ 明朝", "IPAGothic"},      // names match exactly as stored
  };
  // IPAPMincho and IPAPGothic are left out of this set, yet the cases above expect them: a mapped
  // family is shown without an installed check.
  const std::set<std::string> installed{"DejaVu Sans", "IPAGothic", "IPAMincho"};
  auto has = [&](const std::string& f) { return installed.contains(f); };
  for (const auto& c : cases) EXPECT_EQ(DisplayFontFamily(c.name, has), c.family) << c.name;
  // The empty result shows that "DejaVu Sans" kept its name through the installed check and not
  // through the table.
  EXPECT_EQ(MappedFontFamily("DejaVu Sans"), "");
}

// 0x800000FF asks for index 255, past the table's end, and gives black. 0x01E0FFFF has bit 31
// clear, so it is a plain colour that merely loses its high byte.
TEST(SystemColorsTest, BitThirtyOneNamesASystemColour) {
  struct Case {
    uint32_t stored, shown;
  } cases[] = {
      {0x80000005, 0xFFFFFF}, {0x80000008, 0x000000}, {0x8000000F, 0xC0C0C0}, {0x80000010, 0x808080},
      {0x80000012, 0x000000}, {0x80000014, 0xFFFFFF}, {0x80000001, 0x808000}, {0x800000FF, 0},
      {0x00FF0000, 0xFF0000}, {0x01E0FFFF, 0xE0FFFF},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveColor(c.stored), c.shown) << std::hex << c.stored;
  // -1 and 21 are the nearest indexes outside the valid 0 to 20.
  EXPECT_EQ(SystemColor(-1), 0u);
  EXPECT_EQ(SystemColor(21), 0u);
}

TEST(RuntimeErrorTest, NumbersKeepTheirTexts) {
  const RuntimeError e(380);
  EXPECT_EQ(e.number, 380);
  EXPECT_EQ(e.text, "プロパティの値が不正です。");
  // what() comes from the base class's own copy of the text, so it is compared separately.
  EXPECT_STREQ(e.what(), e.text.c_str());
  // 12345 has no case in ErrorText and must get the general text.
  EXPECT_EQ(ErrorText(12345), "アプリケーション定義またはオブジェクト定義のエラーです。");
}

// Every layer raises these by number alone, so each needs its text here.
TEST(RuntimeErrorTest, TheFormsPicturesAndPrinterErrorsHaveTheirTexts) {
  // ErrorText switches on literal numbers, so going through the enumerators here also checks that
  // the two agree.
  const std::pair<int, const char*> cases[] = {
      {kErrOutOfMemory, "メモリが不足しています。"},
      {kErrNoSuchElement, "コントロール配列の要素が存在しません。"},
      {kErrAlreadyLoaded, "オブジェクトは既に読み込まれています。"},
      {kErrReadOnly, "プロパティは読み取り専用です。"},
      {kErrAlreadyShown, "フォームは既に表示されているので、モーダル表示できません。"},
      {kErrNotSupported, "オブジェクトは、このプロパティまたはメソッドをサポートしていません。"},
      {kErrInvalidPicture, "ピクチャが不正です。"},
      {kErrPrinter, "プリンタ エラーです。"},
      {kErrCancel, "キャンセルが選択されました。"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(RuntimeError(number).text, text) << number;
}

// The one UTF-8 coder of the tree: every length of sequence, and what a
// broken one decodes to.
TEST(Utf8Test, EncodesDecodesAndStepsOverCharacters) {
  // These take 1, 2, 3 and 4 bytes, one character for each branch of Append.
  for (char32_t c : {U'A', U'é', U'あ', U'𠮷'}) {
    const std::string bytes = utf8::Encode(c);
    std::size_t pos = 0;
    EXPECT_EQ(utf8::Next(bytes, pos), c);
    EXPECT_EQ(pos, bytes.size());
    EXPECT_EQ(utf8::CharLength(bytes, 0), bytes.size());
  }
  // The characters take 1, 4 and 3 bytes, so character 2 starts at byte 5, and index 9 is clamped
  // to the size, 8.
  const std::string text = "a𠮷い";
  EXPECT_EQ(utf8::Length(text), 3);
  EXPECT_EQ(utf8::Offset(text, 2), 5u);
  EXPECT_EQ(utf8::Offset(text, 9), text.size());
  // A lone continuation byte, a sequence cut off by the end, and a lead byte followed by ASCII.
  // The last literal is split because "\xE3A" would read the A as a further hex digit.
  for (std::string broken : {"\x80", "\xE3\x81",
                             "\xE3"
                             "A"}) {
    std::size_t pos = 0;
    EXPECT_EQ(utf8::Next(broken, pos), U'\uFFFD') << broken;
  }
  std::string out = "x";
  utf8::Append(U'語', out);
  EXPECT_EQ(out, "x語");
}

// Every text a scripted run prints (values, clipboard, program starts) stays on its line.
TEST(QuotedTextTest, EscapesQuotesBackslashesAndLineBreaks) {
  // The expected values are raw literals, so their backslashes are the very characters printed;
  // empty text still gives its pair of quotes.
  EXPECT_EQ(QuotedText(""), R"("")");
  EXPECT_EQ(QuotedText("会議 \"A\"\\b"), R"("会議 \"A\"\\b")");
  EXPECT_EQ(QuotedText("1\r\n2\t3"), R"("1\r\n2\t3")");
}

}  // namespace
}  // namespace fh
