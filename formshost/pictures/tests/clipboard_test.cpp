/*
 * Runs one sequence of clearing, setting and reading against each kind of clipboard, so the
 * in-memory one and the desktop's are held to the same behaviour. The suite's parameter is a
 * factory, which the test calls to get the clipboard it works on. A separate test pins the
 * one-line text in which the in-memory clipboard describes its contents.
 */
#include "formshost/pictures/clipboard.h"

#include <gtest/gtest.h>

#include <functional>

#include "formshost/pictures/canvas.h"
#include "test_util.h"

namespace fh {
namespace {

using fh::testing::ErrorOf;

// The same round trips on the in-memory clipboard and on the desktop's (the
// offscreen platform keeps it in the process).
class ClipboardRoundTrip : public ::testing::TestWithParam<std::function<std::unique_ptr<Clipboard>()>> {};

Picture Sample() {
  Canvas c(12, 7, 0x00FFFF);
  c.setScaleMode(vbPixels);
  c.line(0, 0, 11, 6, 0x0000FF);
  return c.image();
}

TEST_P(ClipboardRoundTrip, TextAndPictures) {
  auto board = GetParam()();
  // The desktop's clipboard may still hold something from before, so it is emptied before the
  // checks for emptiness.
  board->clear();
  EXPECT_FALSE(board->getFormat(vbCFText));
  EXPECT_FALSE(board->getFormat(vbCFBitmap));
  EXPECT_EQ(board->getText(), "");
  EXPECT_TRUE(board->getData().empty());

  board->setText("会議\r\n午後３時");
  EXPECT_TRUE(board->getFormat(vbCFText));
  EXPECT_FALSE(board->getFormat(vbCFBitmap));
  EXPECT_EQ(board->getText(), "会議\r\n午後３時");

  const Picture picture = Sample();
  board->setData(picture);
  EXPECT_TRUE(board->getFormat(vbCFBitmap));
  EXPECT_TRUE(board->getFormat(vbCFDIB));
  EXPECT_TRUE(board->getFormat(vbCFText)) << "the text stays";
  EXPECT_TRUE(board->getData() == picture);
  EXPECT_TRUE(board->getData(vbCFDIB) == picture);
  // Text and picture are held side by side: setting one replaces only its own kind, and clear()
  // drops both.
  board->setText("次");
  EXPECT_TRUE(board->getData() == picture) << "the picture stays";
  EXPECT_FALSE(board->getFormat(vbCFMetafile));
  // A picture cannot be stored under the text format; the call raises an error instead.
  EXPECT_EQ(ErrorOf([&] { board->setData(picture, vbCFText); }), kErrInvalidArgument);

  board->clear();
  EXPECT_FALSE(board->getFormat(vbCFText));
  EXPECT_FALSE(board->getFormat(vbCFBitmap));
}

INSTANTIATE_TEST_SUITE_P(Memory, ClipboardRoundTrip,
                         ::testing::Values([] { return std::unique_ptr<Clipboard>(new MemoryClipboard); }));
INSTANTIATE_TEST_SUITE_P(Desktop, ClipboardRoundTrip, ::testing::Values([] { return MakeDesktopClipboard(); }));

TEST(MemoryClipboard, DescribesWhatItHolds) {
  MemoryClipboard board;
  EXPECT_EQ(board.describe(), "clipboard: empty");
  board.setText("a \"b\"\r\n");
  EXPECT_EQ(board.describe(), R"(clipboard: text "a \"b\"\r\n")");
  board.setData(Sample());
  EXPECT_EQ(board.describe(), R"(clipboard: text "a \"b\"\r\n", picture 12x7)");
  // getFormat tells whether a text was set, not whether it has any characters.
  board.setText("");
  EXPECT_TRUE(board.getFormat(vbCFText)) << "an empty text is still text";
}

}  // namespace
}  // namespace fh
