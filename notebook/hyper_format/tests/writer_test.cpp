/*
 * Checks the exact text that the writer gives for single lines and for a whole memo, which is then
 * read back with ReadHyperMemo. The frame tests cover FrameName and the loop made by NextFrame,
 * with a set of names in place of files on disk.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "notebook/hyper_format.h"

namespace notebook {
namespace {

TEST(HyperWriter, HotWordLineWritesStylesInBUISOrder) {
  HotWordItem w;
  w.top = 240;
  w.left = 0;
  w.font_name = "ＭＳ 明朝";
  w.font_size = 12;
  w.color = 0xFF0000;
  w.caption = "Title";
  EXPECT_EQ(HotWordLine(w), "<POP> 240, 0,ＭＳ 明朝, 12,FF0000,Title");
  // Set in another order than they are written: the line must show BUI.
  w.italic = w.underline = w.bold = true;
  EXPECT_EQ(HotWordLine(w), "<POP> 240, 0,ＭＳ 明朝, 12BUI,FF0000,Title");
  w.strikethru = true;
  // A negative number takes its sign where a positive one has a blank, so "-15" follows the tag
  // directly.
  w.top = -15;
  w.font_size = 13.5;
  w.color = 0;
  EXPECT_EQ(HotWordLine(w), "<POP>-15, 0,ＭＳ 明朝, 13.5BUIS,0,Title");
}

TEST(HyperWriter, PictureLines) {
  PictureItem p;
  p.top = 120;
  p.left = 300;
  p.height = 900;
  p.width = 1215;
  p.file = "C:\\PIC.BMP";
  EXPECT_EQ(PictureLine(p, false), "<PIC> 120, 300, 900, 1215,C:\\PIC.BMP");
  EXPECT_EQ(PictureLine(p, true), "<PIC> 120, 300, 900, 1215,C:\\PIC.BMP");  // own size is for animations
  p.animated = true;
  // The interval is part of the file text here, and PictureLine writes it unchanged.
  p.file = "DOG3.BMP,200";
  EXPECT_EQ(PictureLine(p, true), "<MOV> 120, 300, 1, 1,DOG3.BMP,200");
  EXPECT_EQ(PictureLine(p, false), "<MOV> 120, 300, 900, 1215,DOG3.BMP,200");
}

TEST(HyperWriter, BuiltMemoWithTwoHotWordsAndAPicture) {
  // The colour is left at the item's default, which appears as FF0000 in the built text.
  HotWordItem a{.top = 240, .font_name = "ＭＳ 明朝", .font_size = 12, .caption = "一", .content = ""};
  HotWordItem b{
      .top = 480, .left = 15, .font_name = "ＭＳ 明朝", .font_size = 12, .bold = true, .caption = "二", .content = ""};
  PictureItem p{.top = 60, .left = 4000, .height = 600, .width = 1215, .file = "A.BMP", .content = ""};
  const std::string text =
      BuildHyperMemoText("本文", HeaderLine(2580, 5000, "ＭＳ 明朝", 12),
                         {{HotWordLine(a), "ひとつ"}, {HotWordLine(b), "+1"}}, {{PictureLine(p, false), "*A.BMP"}});
  EXPECT_EQ(text,
            "本文\r\n<HPQ> 2580, 5000,ＭＳ 明朝, 12\r\n"
            "<POP> 240, 0,ＭＳ 明朝, 12,FF0000,一\r\nひとつ\r\n"
            "<POP> 480, 15,ＭＳ 明朝, 12B,FF0000,二\r\n+1\r\n"
            "<PIC> 60, 4000, 600, 1215,A.BMP\r\n*A.BMP\r\n");
  // Read back it gives what was built.
  const HyperMemo m = ReadHyperMemo(text);
  // The builder puts a CR LF between page text and header, and the reader leaves it on the page,
  // so "本文" comes back longer by one line end.
  EXPECT_EQ(m.page_text, "本文\r\n");
  ASSERT_EQ(m.hot_words.size(), 2u);
  EXPECT_EQ(m.hot_words[0].content, "ひとつ");
  EXPECT_TRUE(m.hot_words[1].bold);
  EXPECT_EQ(m.hot_words[1].left, 15);
  ASSERT_EQ(m.pictures.size(), 1u);
  EXPECT_EQ(m.pictures[0].content, "*A.BMP");
  // An empty content still gets its own line end, which shows as a blank line after the item.
  EXPECT_EQ(AppendedItem({"<PIC> 1, 2, 3, 4,B.BMP", ""}), "<PIC> 1, 2, 3, 4,B.BMP\r\n\r\n");
}

TEST(HyperFrames, FrameNames) {
  // The frame number takes the place of the digits before the dot and is filled with zeros to
  // their width: "DOG03.BMP" gives "DOG04.BMP", but 12 in "DOG3.BMP" simply grows to two digits.
  EXPECT_EQ(FrameName("DOG3.BMP", 0), "DOG0.BMP");
  EXPECT_EQ(FrameName("DOG3.BMP", 12), "DOG12.BMP");
  EXPECT_EQ(FrameName("DOG03.BMP", 4), "DOG04.BMP");
  EXPECT_EQ(FrameName("D123.BMP", 7), "D007.BMP");
  // The dot of ".local" is not taken for the extension's, since the search starts after the last
  // slash.
  EXPECT_EQ(FrameName("/home/u/.local/DOG3.BMP", 1), "/home/u/.local/DOG1.BMP");
  EXPECT_EQ(FrameName("3.BMP", 1), "1.BMP");
  EXPECT_EQ(FrameName(".BMP", 1), "1.BMP");
  EXPECT_EQ(FrameName("NODOT", 1), "NODOT");
}

// Plays `ticks` steps of an animation: each call gets the counter that the call before returned,
// starting from 0.
std::vector<std::string> Frames(const std::set<std::string>& files, const std::string& f, int ticks) {
  std::vector<std::string> shown;
  int n = 0;
  for (int i = 0; i < ticks; ++i) {
    const Frame fr = NextFrame(f, n, [&](const std::string& c) { return files.count(c) != 0; });
    shown.push_back(fr.file);
    n = fr.next_counter;
  }
  return shown;
}

TEST(HyperFrames, LoopFromOneOrZeroUpToTheFramesNumber) {
  using V = std::vector<std::string>;
  // DOG0.BMP is not in the set, so counter 0 shows DOG1.BMP first; after DOG3.BMP, the stored
  // name, the loop starts again.
  EXPECT_EQ(Frames({"DOG1.BMP", "DOG2.BMP", "DOG3.BMP"}, "DOG3.BMP", 5),
            (V{"DOG1.BMP", "DOG2.BMP", "DOG3.BMP", "DOG1.BMP", "DOG2.BMP"}));
  // With DOG0.BMP present, the loop has four frames and returns to 0.
  EXPECT_EQ(Frames({"DOG0.BMP", "DOG1.BMP", "DOG2.BMP", "DOG3.BMP"}, "DOG3.BMP", 5),
            (V{"DOG0.BMP", "DOG1.BMP", "DOG2.BMP", "DOG3.BMP", "DOG0.BMP"}));
  // Frames beyond the stored one are never shown; a gap starts the loop again.
  EXPECT_EQ(Frames({"DOG1.BMP", "DOG2.BMP", "DOG4.BMP", "DOG5.BMP"}, "DOG5.BMP", 4),
            (V{"DOG1.BMP", "DOG2.BMP", "DOG1.BMP", "DOG2.BMP"}));
  // No frame at all: the candidate stays frame 1, nothing loops away.
  EXPECT_EQ(Frames({}, "DOG3.BMP", 2), (V{"DOG1.BMP", "DOG1.BMP"}));
}

}  // namespace
}  // namespace notebook
