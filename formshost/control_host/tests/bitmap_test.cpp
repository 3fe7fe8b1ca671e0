// Bitmaps, memory DCs, the display DC and the mix mode on the headless host
// (pictures without drawing: the host's own pixel buffers).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "formshost/ctlhost_host.h"
#include "formshost/recording_dc.h"

namespace {

// Gives the tests a 64 x 48 display picture whose pixels differ by position, so a copied pixel
// shows where it was taken from.
class BitmapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fh::ResetHost();
    fh::SetBitmapFactory(nullptr);  // the host's own pixel buffers, whatever is linked
    screen = std::make_shared<fh::PixelBuffer>(64, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) put(x, y, colorAt(x, y));
    fh::SetDisplayPicture(screen);
  }
  void TearDown() override {
    // The grabber set in a test captures a local variable by reference, so it must not stay
    // registered once that test has returned.
    fh::SetDisplayGrabber(nullptr);
    fh::ResetHost();
  }
  // Red is x * 4 (at most 252) and green is y * 5 (at most 235), so neither spills into the next
  // byte and no two pixels of the picture share a colour. For example, (1,2) gives 0x030A04.
  static COLORREF colorAt(int x, int y) {
    return static_cast<COLORREF>((x * 4) | (y * 5) << 8 | ((x ^ y) & 0xFF) << 16);
  }
  void put(int x, int y, COLORREF c) { screen->writePixels(x, y, 1, 1, &c); }
  std::shared_ptr<fh::PixelBuffer> screen;
};

// Covers clipping against both pictures. A source at (55,44) leaves 64 - 55 = 9 columns and 48 -
// 44 = 4 rows to copy. A source at (-4,-3) has nothing for the first 4 columns and 3 rows, so the
// copy starts at (4,3) in the bitmap.
TEST_F(BitmapTest, BitBltCopiesExactlyTheRectangleInsideBothPictures) {
  const HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(display, 0);
  const HDC mem = CreateCompatibleDC(display);
  const HBITMAP bmp = CreateCompatibleBitmap(display, 20, 10);
  // The bitmap the DC started with is kept, because it has to go back in before bmp can be
  // deleted.
  const HGDIOBJ first = SelectObject(mem, bmp);
  ASSERT_NE(first, 0);
  struct Case {
    const char* name;
    int x, y, w, h, sx, sy;
    // The copied rectangle in the bitmap and where it came from.
    int left, top, right, bottom, fromX, fromY;
  } cases[] = {
      {"inside", 0, 0, 20, 10, 13, 7, 0, 0, 20, 10, 13, 7},
      {"offset", 3, 2, 5, 4, 40, 30, 3, 2, 8, 6, 40, 30},
      {"source past the right and bottom", 0, 0, 20, 10, 55, 44, 0, 0, 9, 4, 55, 44},
      {"source before the left and top", 0, 0, 20, 10, -4, -3, 4, 3, 20, 10, 0, 0},
      {"destination past its edges", 15, 8, 20, 10, 0, 0, 15, 8, 20, 10, 0, 0},
      {"empty", 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Whitens the whole bitmap before each case, so pixels outside the expected rectangle must
    // still be white and nothing is carried over from the case before.
    ASSERT_EQ(BitBlt(mem, 0, 0, 20, 10, 0, 0, 0, WHITENESS), 1) << c.name;
    // The call reports 1 even where part or all of the rectangle is clipped away or empty.
    ASSERT_EQ(BitBlt(mem, c.x, c.y, c.w, c.h, display, c.sx, c.sy, SRCCOPY), 1) << c.name;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        // Maps a bitmap pixel back to its source: in the "offset" case (3,2) came from (40,30) and
        // (4,2) from (41,30).
        const COLORREF want = inside ? colorAt(c.fromX + x - c.left, c.fromY + y - c.top) : 0xFFFFFF;
        ASSERT_EQ(GetPixel(mem, x, y), want) << c.name << " at " << x << "," << y;
      }
  }
  // Deselects first, then deletes; a bitmap still selected into a DC is refused by DeleteObject.
  EXPECT_EQ(SelectObject(mem, first), bmp);
  EXPECT_EQ(DeleteDC(mem), 1);
  EXPECT_EQ(DeleteObject(bmp), 1);
  EXPECT_EQ(DeleteDC(display), 1);
  EXPECT_TRUE(fh::LiveObjects().empty());
}

// Runs the operations on a single pixel with known colours. With s = 0x030A04 and d = 0x336699,
// SRCINVERT gives 0x306C9D, SRCAND 0x030200 and SRCPAINT 0x336E9D. The inverted values are masked
// to 24 bits because a COLORREF keeps its top byte zero.
TEST_F(BitmapTest, RasterOperationsOfBitBlt) {
  const HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  const HDC mem = CreateCompatibleDC(display);
  const HBITMAP bmp = CreateCompatibleBitmap(display, 4, 1);
  const HGDIOBJ first = SelectObject(mem, bmp);
  const COLORREF d = 0x00336699;
  const COLORREF s = colorAt(1, 2);
  struct Case {
    DWORD rop;
    COLORREF want;
  } cases[] = {
      {SRCCOPY, s},      {NOTSRCCOPY, ~s & 0xFFFFFF}, {SRCINVERT, s ^ d}, {SRCAND, s & d},
      {SRCPAINT, s | d}, {DSTINVERT, ~d & 0xFFFFFF},  {BLACKNESS, 0},     {WHITENESS, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    // The previous operation changed the pixel, so the destination colour is put back before the
    // next one.
    SetPixel(mem, 0, 0, d);
    ASSERT_EQ(BitBlt(mem, 0, 0, 1, 1, display, 1, 2, c.rop), 1) << std::hex << c.rop;
    EXPECT_EQ(GetPixel(mem, 0, 0), c.want) << std::hex << c.rop;
  }
  // PATCOPY paints the destination DC's brush; a source is not needed.
  const HBRUSH brush = CreateSolidBrush(0x00123456);
  const HGDIOBJ oldBrush = SelectObject(mem, brush);
  EXPECT_EQ(BitBlt(mem, 0, 0, 4, 1, 0, 0, 0, PATCOPY), 1);
  // Checks the last of the four pixels, which shows that the fill reached the full width.
  EXPECT_EQ(GetPixel(mem, 3, 0), 0x00123456u);
  EXPECT_EQ(BitBlt(mem, 0, 0, 4, 1, 0, 0, 0, SRCCOPY), 0);  // SRCCOPY needs a source DC
  // The brush leaves the DC before it is deleted, and the same goes for the bitmap below.
  SelectObject(mem, oldBrush);
  DeleteObject(brush);
  SelectObject(mem, first);
  DeleteDC(mem);
  DeleteObject(bmp);
  DeleteDC(display);
}

// Follows one bitmap through two memory DCs: it can be selected into one at a time, cannot be
// deleted while selected, and is free again once its DC lets go of it.
TEST_F(BitmapTest, BitmapsAndMemoryDcsFollowTheSelectionRules) {
  const HDC window = GetDC(fh::CreateTopWindow(100, 100));
  const HDC a = CreateCompatibleDC(window);
  const HDC b = CreateCompatibleDC(0);
  const HBITMAP bmp = CreateCompatibleBitmap(a, 30, 20);
  BITMAP info{};
  // GetObject answers with the number of bytes it copied.
  EXPECT_EQ(GetObject(bmp, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 30);
  EXPECT_EQ(info.bmHeight, 20);
  EXPECT_EQ(info.bmBitsPixel, 24);
  EXPECT_EQ(fh::ObjectKindOf(bmp), fh::ObjectKind::Bitmap);
  EXPECT_EQ(GetDeviceCaps(a, HORZRES), 1);  // its first bitmap is 1 x 1

  EXPECT_EQ(SelectObject(window, bmp), 0);  // only memory DCs hold bitmaps
  const HGDIOBJ firstOfA = SelectObject(a, bmp);
  EXPECT_NE(firstOfA, 0);
  // A memory DC takes its size from the selected bitmap, hence the change from 1 to 30.
  EXPECT_EQ(GetDeviceCaps(a, HORZRES), 30);
  EXPECT_EQ(GetDeviceCaps(a, VERTRES), 20);
  EXPECT_EQ(SelectObject(b, bmp), 0);  // one DC at a time
  EXPECT_EQ(DeleteObject(bmp), 0);     // selected
  // The bitmap a DC was created with cannot be deleted either, even while another one is selected
  // in its place.
  EXPECT_EQ(DeleteObject(firstOfA), 0);
  // Putting the first bitmap back releases bmp, which is what lets b take it on the next line.
  EXPECT_EQ(SelectObject(a, firstOfA), bmp);
  EXPECT_NE(SelectObject(b, bmp), 0);

  EXPECT_EQ(DeleteDC(window), 0);  // GetDC's DCs go back with ReleaseDC
  EXPECT_EQ(DeleteDC(a), 1);
  // A second delete of the same DC is answered with 0.
  EXPECT_EQ(DeleteDC(a), 0);
  // bmp is still selected into b here; deleting the DC releases it, so the DeleteObject after it
  // succeeds.
  EXPECT_EQ(DeleteDC(b), 1);
  EXPECT_EQ(DeleteObject(bmp), 1);  // no longer selected
  EXPECT_TRUE(fh::LiveObjects().empty()) << "the DCs' first bitmaps go with them";
  ReleaseDC(0, window);

  // Zero, negative and oversized dimensions yield no handle.
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, 5}, {100000, 1}}) EXPECT_EQ(CreateCompatibleBitmap(0, w, h), 0);
}

// Takes the display through three states: a picture that is set, neither picture nor grabber, and
// a grabber that supplies the picture on demand.
TEST_F(BitmapTest, TheDisplayIsFrozenOnceAndObserved) {
  EXPECT_EQ(CreateDC("PRINTER", nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(CreateDC(nullptr, nullptr, nullptr, nullptr), 0);
  // The device name is matched without regard to case.
  const HDC d = CreateDC("display", nullptr, nullptr, nullptr);
  ASSERT_NE(d, 0);
  EXPECT_EQ(GetDeviceCaps(d, HORZRES), 64);
  EXPECT_EQ(GetDeviceCaps(d, VERTRES), 48);
  int changes = 0;
  fh::SetDisplayObserver([&] { ++changes; });
  SetPixel(d, 1, 1, 0x0000FF);
  MoveTo(d, 0, 0);
  LineTo(d, 10, 0);
  Rectangle(d, 0, 0, 5, 5);
  // SetPixel, LineTo and Rectangle count; MoveTo changes the current position but no pixel, so it
  // is not reported.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(DeleteDC(d), 1);

  // Without a picture the grabber takes one, once, and it stays frozen.
  fh::SetDisplayPicture(nullptr);
  // With neither a picture nor a grabber there is no display to open.
  EXPECT_EQ(CreateDC("DISPLAY", nullptr, nullptr, nullptr), 0);
  int grabs = 0;
  fh::SetDisplayGrabber([&]() -> std::shared_ptr<fh::DcBackend> {
    ++grabs;
    return std::make_shared<fh::PixelBuffer>(32, 16);
  });
  const HDC first = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  const HDC second = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(grabs, 1);
  // Both DCs draw on the same backend, so the second one needs no new grab.
  EXPECT_EQ(fh::DcBackendOf(first), fh::DcBackendOf(second));
  EXPECT_EQ(GetDeviceCaps(second, HORZRES), 32);
  DeleteDC(first);
  DeleteDC(second);
  // Clearing the picture ends the freeze, and the next CreateDC grabs again.
  fh::SetDisplayPicture(nullptr);
  DeleteDC(CreateDC("DISPLAY", nullptr, nullptr, nullptr));
  EXPECT_EQ(grabs, 2);
}

TEST_F(BitmapTest, MixModeIsPartOfTheDcState) {
  auto rec = std::make_shared<fh::RecordingDc>();
  const HDC dc = fh::CreateDc(rec);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(SetROP2(dc, R2_NOT), R2_COPYPEN);
  // Valid modes run from 1 to 16. The values on either side are answered with 0 and leave R2_NOT
  // in place, as the read below confirms.
  EXPECT_EQ(SetROP2(dc, 0), 0);
  EXPECT_EQ(SetROP2(dc, 17), 0);
  EXPECT_EQ(GetROP2(dc), R2_NOT);
  LineTo(dc, 5, 5);
  ASSERT_EQ(rec->named("LineTo").size(), 1u);
  // The recorded call carries the DC state at the time of drawing, including the mix mode.
  EXPECT_EQ(rec->named("LineTo")[0].state.rop2, R2_NOT);
  // Every mode by its truth table: pen 0xF0, picture 0xCC, per byte.
  const COLORREF p = 0xF0F0F0, s = 0xCCCCCC;
  // Pen and picture bits pair up in four ways: 0x03 marks both clear, 0x0C picture alone, 0x30 pen
  // alone, 0xC0 both set. The bits of mode - 1 choose among them in that order. Mode 7 has 6 =
  // binary 110, so 0x0C and 0x30 combine to 0x3C, the XOR of 0xF0 and 0xCC. Entry 0 is a filler
  // because modes start at 1.
  const COLORREF want[17] = {0,        0x000000, 0x030303, 0x0C0C0C, 0x0F0F0F, 0x303030, 0x333333, 0x3C3C3C, 0x3F3F3F,
                             0xC0C0C0, 0xC3C3C3, 0xCCCCCC, 0xCFCFCF, 0xF0F0F0, 0xF3F3F3, 0xFCFCFC, 0xFFFFFF};
  for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) EXPECT_EQ(fh::MixPen(mode, p, s), want[mode]) << mode;
  fh::DeleteDc(dc);
}

}  // namespace
