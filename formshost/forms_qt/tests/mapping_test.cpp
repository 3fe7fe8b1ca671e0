// Units, colours, fonts, pointers, shortcuts and text positions.
#include "formshost/forms_qt/mapping.h"

#include <gtest/gtest.h>

#include <string_view>

namespace fh::forms_qt {
namespace {

// A pixel is 15 twips here, so 1020 / 15 gives 68. The pair 7 and 8 sits on either side of the
// half: 7 / 15 = 0.47 goes to 0 and 8 / 15 = 0.53 goes to 1. -8 goes to -1, so negative values
// round by distance as well and are not cut towards zero.
TEST(MappingTest, TwipsRoundToTheNearestPixel) {
  struct Case {
    double twips;
    int pixels;
  } cases[] = {
      {0, 0}, {1020, 68}, {120, 8}, {7, 0}, {8, 1}, {1935, 129}, {-15, -1}, {-8, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
}

// A plain colour holds red in its lowest byte, then green, then blue: 0x00E0FFFF is red 255, green
// 255, blue 224. With the top bit set the low part is an index into the system colours, so
// 0x80000005 gives white and not a dark red.
TEST(MappingTest, ColoursAndSystemColours) {
  struct Case {
    Color color;
    QColor qt;
  } cases[] = {
      {0x00FF0000, QColor(0, 0, 255)}, {0x0000FFFF, QColor(255, 255, 0)},   {0x00E0FFFF, QColor(255, 255, 224)},
      {0x80000008, QColor(0, 0, 0)},   {0x8000000F, QColor(192, 192, 192)}, {0x80000005, QColor(255, 255, 255)},
  };
  for (const auto& c : cases) EXPECT_EQ(ToQColor(c.color), c.qt) << std::hex << c.color;
}

// An empty name and a name no font has both end at IPAGothic, so a missing font never leaves the
// choice to Qt. "System" shares that family but is bold.
TEST(MappingTest, FontNamesShowAsInstalledFamilies) {
  struct Case {
    const char* name;
    const char* family;
    bool bold;
  } cases[] = {
      {"ＭＳ 明朝", "IPAMincho", false}, {"ＭＳ ゴシック", "IPAGothic", false},      {"System", "IPAGothic", true},
      {"", "IPAGothic", false},          {"NoSuchFontAnywhere", "IPAGothic", false},
  };
  for (const auto& c : cases) {
    Font f;
    f.name = c.name;
    f.size = 12;
    QFont q = ToQFont(f);
    EXPECT_EQ(q.family(), c.family) << c.name;
    EXPECT_EQ(q.bold(), c.bold) << c.name;
    // 12 pt at 96 dpi; "System" names its cell, two pixels of it leading.
    EXPECT_EQ(q.pixelSize(), std::string_view(c.name) == "System" ? 14 : 16) << c.name;
  }
}

TEST(MappingTest, PointersAndShortcuts) {
  struct Pointer {
    int pointer;
    Qt::CursorShape shape;
  } pointers[] = {
      {vbDefault, Qt::ArrowCursor},  {vbCrosshair, Qt::CrossCursor}, {vbUpArrow, Qt::UpArrowCursor},
      {vbHourglass, Qt::WaitCursor}, {vbSizeWE, Qt::SizeHorCursor},  {vbNoDrop, Qt::ForbiddenCursor},
  };
  for (const auto& p : pointers) EXPECT_EQ(CursorFor(p.pointer), p.shape) << p.pointer;

  struct Shortcut {
    const char* text;
    QKeySequence keys;
  } shortcuts[] = {
      {"Ctrl+X", QKeySequence(Qt::CTRL | Qt::Key_X)},
      {"Shift+F3", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
      {"F3", QKeySequence(Qt::Key_F3)},
      {"Del", QKeySequence(Qt::Key_Delete)},
      {"Alt+BkSp", QKeySequence(Qt::ALT | Qt::Key_Backspace)},
      {"", QKeySequence()},
  };
  for (const auto& s : shortcuts) EXPECT_EQ(ShortcutFor(s.text), s.keys) << s.text;
}

// The model counts characters and the widget counts UTF-16 units, so the two drift apart after a
// character outside the BMP or a line break in a multi-line box.
TEST(MappingTest, TextPositionsBetweenModelAndWidget) {
  struct Case {
    const char* text;
    bool multiLine;
    int model, widget;
    // False where the model position was cut to the text's length: 9 in "ab" becomes 2, and 2
    // cannot lead back to 9.
    bool both;  // the position maps back as well
  } cases[] = {
      {"abc", false, 2, 2, true},
      {"日本語", false, 2, 2, true},             // one position a character, not a byte
      {"\xF0\x9F\x98\x80x", false, 1, 2, true},  // outside the BMP: two UTF-16 units
      {"a\r\nb", true, 3, 2, true},              // CR LF is one "\n" in the widget
      {"a\r\nb", true, 4, 3, true},
      {"a\r\nb", false, 3, 3, true},  // a one-line box keeps both
      {"ab", false, 9, 2, false},     // past the end: the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToWidgetPosition(c.text, c.model, c.multiLine), c.widget) << c.text << " " << c.model;
    if (c.both) {
      EXPECT_EQ(ToModelPosition(c.text, c.widget, c.multiLine), c.model) << c.text << " " << c.widget;
    }
  }
  // The multi-line flag decides about line ends: CR LF loses its CR on the way to the widget and
  // gets it back on the way to the model.
  EXPECT_EQ(ToWidgetText("a\r\nb", true), QString("a\nb"));
  EXPECT_EQ(FromWidgetText("a\nb", true), "a\r\nb");
  EXPECT_EQ(FromWidgetText("日本", false), "日本");
}

}  // namespace
}  // namespace fh::forms_qt
