// GDI objects, DC state, the recording DC and the object account.
#include "formshost/ctlhost_host.h"
#include "formshost/recording_dc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Each test draws on a fresh DC over a recording backend, so calls can be checked by their
// arguments and by the state they were made with.
class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fh::ResetHost();
    rec = std::make_shared<fh::RecordingDc>();
    dc = fh::CreateDc(rec);
  }
  void TearDown() override { fh::ResetHost(); }
  std::shared_ptr<fh::RecordingDc> rec;
  HDC dc = 0;
};

// A refused delete returns 0 and leaves the object usable. An own pen becomes deletable as soon as
// another pen takes its place in the DC.
TEST_F(GdiTest, DeleteObjectRefusesStockAndSelectedObjects) {
  for (int i : {WHITE_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
    HGDIOBJ s = GetStockObject(i);
    ASSERT_NE(s, 0) << i;
    EXPECT_EQ(DeleteObject(s), 0) << i;
    // The same handle comes back, so the refused delete did not replace the stock object.
    EXPECT_EQ(GetStockObject(i), s);
  }
  // No stock object has the number 9.
  EXPECT_EQ(GetStockObject(9), 0);
  HPEN pen = CreatePen(PS_SOLID, 1, 0x0000FF);
  HGDIOBJ old = SelectObject(dc, pen);
  // A new DC starts with the black stock pen, and SelectObject hands back what it displaces.
  EXPECT_EQ(old, GetStockObject(BLACK_PEN));
  EXPECT_EQ(DeleteObject(pen), 0);
  SelectObject(dc, old);
  EXPECT_EQ(DeleteObject(pen), 1);
  // The handle is dead after the first delete, so deleting again fails.
  EXPECT_EQ(DeleteObject(pen), 0);
}

// A font returns the description it was created from byte for byte, and GetObject limits the copy
// to the smaller of the record and the caller's buffer.
TEST_F(GdiTest, FontsKeepTheirLogfont) {
  LOGFONT sys{};
  ASSERT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof sys, &sys), 50);
  EXPECT_GT(sys.lfHeight, 0);
  // Starts from the system font's record, so the fields not set here hold real values when the
  // bytes are compared.
  LOGFONT lf = sys;
  lf.lfEscapement = 2700;
  fh::SetFaceName(lf, "ＭＳ 明朝");
  HFONT f = CreateFontIndirect(&lf);
  LOGFONT back{};
  // A buffer size of 100 still yields 50, the length of the record.
  EXPECT_EQ(GetObject(f, 100, &back), 50);
  EXPECT_EQ(std::memcmp(&back, &lf, 50), 0);
  char part[4] = {1, 1, 1, 1};
  EXPECT_EQ(GetObject(f, 3, part), 3);
  // The fourth byte keeps its 1, so a short buffer is not written past the size given.
  EXPECT_EQ(part[3], 1);
  // A pen is not described by a LOGFONT; the same request on it returns 0.
  EXPECT_EQ(GetObject(GetStockObject(BLACK_PEN), 50, &back), 0);

  LOGFONT longName{};
  fh::SetFaceName(longName, "ゴシックゴシックゴシック");  // 36 bytes: cut at a character
  // Each of these characters takes 3 bytes in UTF-8. Ten of them make 30 bytes; an eleventh would
  // need 33 and no longer fit the name field with its terminator.
  EXPECT_STREQ(longName.lfFaceName, "ゴシックゴシックゴシ");
}

// Creating and deleting the brush leaves no entry in the summary, since those calls do not go
// through the DC. The selections and the mode changes do.
TEST_F(GdiTest, CallsAreRecordedInOrderWithTheirState) {
  HBRUSH b = CreateSolidBrush(0x112233);
  HGDIOBJ oldBrush = SelectObject(dc, b);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  EXPECT_EQ(oldMode, OPAQUE);
  // MoveTo returns the previous position, x in the low word and y in the high word.
  EXPECT_EQ(MoveTo(dc, 3, 4), static_cast<DWORD>(MAKELONG(0, 0)));
  LineTo(dc, 9, 4);
  // LineTo moved the current position to its end point, which is what comes back here.
  EXPECT_EQ(MoveTo(dc, 0, 0), static_cast<DWORD>(MAKELONG(9, 4)));
  POINT tri[3] = {{1, 1}, {5, 1}, {3, 4}};
  Polygon(dc, tri, 3);
  Rectangle(dc, 0, 0, 10, 10);
  SelectObject(dc, oldBrush);
  SetBkMode(dc, oldMode);
  DeleteObject(b);
  EXPECT_EQ(rec->summary(), "SelectObject(" + std::to_string(b) +
                                ")\nSetBkMode(1)\nMoveTo(3,4)\nLineTo(9,4)\nMoveTo(0,0)\n"
                                "Polygon[(1,1) (5,1) (3,4)]\nRectangle(0,0,10,10)\nSelectObject(" +
                                std::to_string(oldBrush) + ")\nSetBkMode(2)\n");
  auto r = rec->named("Rectangle").at(0);
  // The state was stored with the call: the brush has since been deselected and deleted, yet its
  // colour is still there.
  EXPECT_EQ(r.state.brushInfo.color, 0x112233u);
  EXPECT_EQ(r.state.bkMode, TRANSPARENT);
  EXPECT_EQ(r.state.penInfo.color, 0u);
}

// Each step either cleans up after itself or leaves one thing wrong, and the account must name
// that thing in its message.
TEST_F(GdiTest, ObjectAccountNamesWhatAStepLeftWrong) {
  struct Case {
    const char* step;
    std::function<void()> draw;
    const char* expect;  // "" or a part of the message
  } cases[] = {
      {"clean",
       [&] {
         HPEN p = CreatePen(PS_SOLID, 1, 0xFF);
         HGDIOBJ old = SelectObject(dc, p);
         LineTo(dc, 5, 5);
         SelectObject(dc, old);
         DeleteObject(p);
         SetTextColor(dc, 0xFF);  // free to change
       },
       ""},
      {"leak", [&] { CreateSolidBrush(0xFF); }, "created brush"},
      {"stock", [&] { DeleteObject(GetStockObject(WHITE_PEN)); }, "stock objects"},
      {"deleteSelected",
       [&] {
         HBRUSH b = CreateSolidBrush(1);
         HGDIOBJ old = SelectObject(dc, b);
         // This delete is refused, but the attempt counts: the step is still reported although the
         // brush is properly deleted two lines later.
         DeleteObject(b);
         SelectObject(dc, old);
         DeleteObject(b);
       },
       "selected objects"},
      {"selection", [&] { SelectObject(dc, GetStockObject(NULL_PEN)); }, "selected pen"},
      {"font",
       [&] {
         // Copies the current font's description, so the new font differs in its handle alone and
         // is still reported.
         LOGFONT lf = fh::DcStateOf(dc).fontInfo;
         SelectObject(dc, CreateFontIndirect(&lf));
       },
       "selected font"},
      {"mode", [&] { SetBkMode(dc, TRANSPARENT); }, "background mode"},
      {"align", [&] { SetTextAlign(dc, TA_UPDATECP); }, "text alignment"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.step);
    // Starts each case on a reset host, because the objects leaked by one step would otherwise
    // still exist in the next.
    fh::ResetHost();
    dc = fh::CreateDc(rec);
    // The account is opened before the step runs, since it compares the DC and the objects against
    // their state at this point.
    fh::ObjectAccount account(dc);
    c.draw();
    std::string msg = account.check();
    if (*c.expect == 0)
      EXPECT_EQ(msg, "");
    else
      EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
  }
}

// The box is 80 wide and 60 high. "abcd" is 32 px, so centring puts it at (80 - 32) / 2 = 24 and
// 20 + (60 - 16) / 2 = 42, while right and bottom give 48 and 64. "aa bb cc dd" would need 88 px,
// so the line breaks after "cc"; centred, the 64 px and 40 px lines start at 8 and 20.
TEST_F(GdiTest, DrawTextPlacesLinesByFormatAndCurrentPosition) {
  // The recording DC measures 8 px per ASCII byte and 16 px per line.
  struct Case {
    const char* text;
    UINT format;
    UINT align;
    std::vector<std::pair<int, int>> at;  // reference point of each run
    int height;
    std::vector<std::string> lines = {};  // the text of each run, where it matters
  } cases[] = {
      {"abcd", DT_SINGLELINE | DT_CENTER | DT_VCENTER, 0, {{24, 42}}, 16},
      {"abcd", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 0, {{48, 64}}, 16},
      {"abcd", DT_SINGLELINE, 0, {{0, 20}}, 16},
      {"aa bb cc dd ee", DT_WORDBREAK, 0, {{0, 20}, {0, 36}}, 32},
      {"aa bb cc dd ee", DT_WORDBREAK | DT_CENTER, 0, {{8, 20}, {20, 36}}, 32},
      {"abcd", DT_SINGLELINE | DT_VCENTER, TA_UPDATECP, {{7, 9}}, 16},
      {"日本語のタブ", DT_WORDBREAK, 0, {{0, 20}, {0, 36}}, 32, {"日本語のタ", "ブ"}},   // breaks between wide
                                                                                         // characters
      {"abcdefghijk l", DT_WORDBREAK, 0, {{0, 20}, {0, 36}}, 32, {"abcdefghijk", "l"}},  // a word wider than the box
                                                                                         // stays whole
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    rec->clear();
    SetTextAlign(dc, c.align);
    // Under TA_UPDATECP the text starts at this position instead of in the box, which is why that
    // case expects (7,9).
    MoveTo(dc, 7, 9);
    RECT box{0, 20, 80, 80};
    // The length -1 marks a null-terminated text. The result is the height of all lines, 16 for
    // one and 32 for two.
    EXPECT_EQ(DrawText(dc, c.text, -1, &box, c.format), c.height);
    ASSERT_EQ(rec->runs.size(), c.at.size());
    for (size_t i = 0; i < c.at.size(); ++i) {
      EXPECT_EQ(rec->runs[i].args[0], c.at[i].first) << i;
      EXPECT_EQ(rec->runs[i].args[1], c.at[i].second) << i;
      if (!c.lines.empty()) {
        EXPECT_EQ(rec->runs[i].text, c.lines[i]);
      }
    }
  }
  // After an update-current-position run the position follows the turned text.
  LOGFONT lf = fh::DcStateOf(dc).fontInfo;
  // The escapement is in tenths of a degree, so 900 turns the text to run straight up.
  lf.lfEscapement = 900;
  HGDIOBJ old = SelectObject(dc, CreateFontIndirect(&lf));
  SetTextAlign(dc, TA_UPDATECP);
  MoveTo(dc, 10, 100);
  // The coordinates (0,0) are ignored in this alignment. Two characters of 8 px move the position
  // up by 16, from y = 100 to 84, while x stays at 10.
  TextOut(dc, 0, 0, "ab", 2);
  EXPECT_EQ(fh::DcStateOf(dc).pos.x, 10);
  EXPECT_EQ(fh::DcStateOf(dc).pos.y, 84);
  // SelectObject returns the turned font, which is no longer selected and can be deleted.
  DeleteObject(SelectObject(dc, old));
}

}  // namespace
