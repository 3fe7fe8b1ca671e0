// The display calls on raster pictures: a rubber band drawn in a mix mode
// over the frozen screen, the capture of a rectangle into a bitmap, and the
// full-screen window that shows the picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formshost/control_host_qt/display_window.h"
#include "formshost/control_host_qt/raster_dc.h"
#include "formshost/ctlhost_host.h"

namespace {

// Checks that drawing, copying and showing all act on one shared raster picture. The fixture fills
// a small picture with colours that depend on the position, makes it the host's display picture
// and keeps an untouched copy. Each test then works through the display DC and compares the
// outcome with that copy or with the colour formula. DrawWith runs one shape under a chosen mix
// mode, and Changed lists the pixels that came out different. The window test draws through the
// same DC and expects the grabbed window to follow.
constexpr int kW = 48, kH = 36;

// Red is x * 5 (at most 235) and green is y * 7 (at most 245), so neither spills into the next
// byte and no two positions share a colour; only x * y needs the mask. At (30, 20) the bytes are
// 150, 140 and 600 & 255 = 88, giving 0x588C96. A copy that lands one pixel off therefore shows.
COLORREF ColorAt(int x, int y) { return static_cast<COLORREF>((x * 5) | (y * 7) << 8 | ((x * y) & 0xFF) << 16); }

// A screen of known pixels, frozen as the display.
std::shared_ptr<fh::control_host_qt::RasterDc> KnownScreen() {
  auto screen = std::make_shared<fh::control_host_qt::RasterDc>(QSize(kW, kH));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const COLORREF c = ColorAt(x, y);
      screen->writePixels(x, y, 1, 1, &c);
    }
  return screen;
}

// The pixels that differ between two pictures, as "x,y" texts.
std::vector<std::string> Changed(const QImage& a, const QImage& b) {
  // The loops run over the size of `a`, so `b` must be at least as large. An empty list means that
  // no pixel differs.
  std::vector<std::string> out;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) out.push_back(std::to_string(x) + "," + std::to_string(y));
  return out;
}

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fh::ResetHost();
    screen = KnownScreen();
    // A deep copy, so drawing on the screen later cannot reach the reference picture.
    original = screen->image().copy();
    fh::SetDisplayPicture(screen);
    display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(display, 0);
  }
  void TearDown() override {
    DeleteDC(display);
    fh::ResetHost();
  }
  std::shared_ptr<fh::control_host_qt::RasterDc> screen;
  QImage original;
  HDC display = 0;
};

// The band FENKO's capture draws: four lines around (l, t)-(r, b), the
// corners once each because every line leaves out its end point.
void Band(HDC dc, int l, int t, int r, int b) {
  // Each LineTo starts where the one before stopped. For (3, 4)-(40, 30) the top line paints x = 3
  // to 39, and the right side then starts at the corner x = 40. A corner painted twice would be
  // inverted back.
  MoveTo(dc, l, t);
  LineTo(dc, r, t);
  LineTo(dc, r, b);
  LineTo(dc, l, b);
  LineTo(dc, l, t);
}

using Shape = std::function<void(HDC)>;

struct ShapeCase {
  const char* name;
  int penWidth;
  bool hollow;  // NULL_BRUSH
  Shape draw;
};

// The capture test takes the band by its index 0, so it has to stay first.
const ShapeCase kShapes[] = {
    {"band", 1, true, [](HDC dc) { Band(dc, 3, 4, 40, 30); }},
    {"wide diagonal", 3, true,
     [](HDC dc) {
       MoveTo(dc, 2, 2);
       LineTo(dc, 45, 31);
     }},
    {"hollow rectangle", 1, true, [](HDC dc) { Rectangle(dc, 5, 6, 30, 20); }},
    {"wide hollow rectangle", 4, true, [](HDC dc) { Rectangle(dc, 5, 6, 30, 20); }},
    {"flat rectangle", 3, true, [](HDC dc) { Rectangle(dc, 5, 6, 30, 9); }},  // pen sides meet
    {"filled rectangle", 2, false, [](HDC dc) { Rectangle(dc, 1, 1, 20, 15); }},
    {"polyline through itself", 2, true,
     [](HDC dc) {
       // The two diagonals cross at (16, 11). Segments mixed in one after the other would invert
       // that pixel twice within a single call and leave it as it was.
       const POINT pts[] = {{2, 2}, {30, 20}, {30, 2}, {2, 20}};
       Polyline(dc, pts, 4);
     }},
};

void DrawWith(HDC dc, const ShapeCase& s, int rop2, COLORREF pen) {
  const HPEN p = CreatePen(PS_SOLID, s.penWidth, pen);
  const HBRUSH brush = CreateSolidBrush(0x00204080);
  const HGDIOBJ oldPen = SelectObject(dc, p);
  // The solid brush is made even for hollow shapes, so that the cleanup below is the same for
  // both.
  const HGDIOBJ oldBrush = SelectObject(dc, s.hollow ? GetStockObject(NULL_BRUSH) : brush);
  const int oldRop = SetROP2(dc, rop2);
  s.draw(dc);
  // Everything selected is put back before the pen and brush are deleted, because GDI objects must
  // not be deleted while a DC holds them. The DC leaves as it came, so calls don't affect each
  // other.
  SetROP2(dc, oldRop);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(p);
}

TEST_F(DisplayTest, InvertedShapesDrawnTwiceLeaveThePictureUnchanged) {
  for (const ShapeCase& s : kShapes) {
    // These three modes undo themselves: ~~d, d ^ p ^ p and ~(~(d ^ p) ^ p) all give d. That lets
    // the loop go on without resetting the screen.
    for (int rop2 : {R2_NOT, R2_XORPEN, R2_NOTXORPEN}) {
      DrawWith(display, s, rop2, 0x00FF8040);
      // Without this check, a shape that draws nothing at all would pass the second one.
      EXPECT_FALSE(Changed(screen->image(), original).empty()) << s.name << " rop " << rop2;
      DrawWith(display, s, rop2, 0x00FF8040);
      EXPECT_EQ(Changed(screen->image(), original), std::vector<std::string>{}) << s.name << " rop " << rop2;
    }
  }
}

TEST_F(DisplayTest, MixModesChangeTheSamePixelsCopyModePaints) {
  struct Mode {
    int rop2;
    // Gives the expected colour from the pen and the old pixel. The modes that use ~ mask the
    // result to 24 bits, because the complement also sets the top byte.
    std::function<COLORREF(COLORREF pen, COLORREF dst)> result;
  } modes[] = {
      {R2_NOT, [](COLORREF, COLORREF d) { return ~d & 0xFFFFFF; }},
      {R2_XORPEN, [](COLORREF p, COLORREF d) { return p ^ d; }},
      {R2_NOTXORPEN, [](COLORREF p, COLORREF d) { return ~(p ^ d) & 0xFFFFFF; }},
      {R2_COPYPEN, [](COLORREF p, COLORREF) { return p; }},
      {R2_BLACK, [](COLORREF, COLORREF) { return COLORREF{0}; }},
      {R2_MASKPEN, [](COLORREF p, COLORREF d) { return p & d; }},
  };
  for (const ShapeCase& s : kShapes) {
    if (!s.hollow) continue;  // the pen alone: one colour for every touched pixel
    // The footprint: what copy mode paints in a colour no pixel of the screen has.
    fh::control_host_qt::RasterDc blank(QSize(kW, kH), 0x000000);
    // `blank` lives on the stack, so the shared pointer gets a deleter that does nothing. The DC
    // is deleted before `blank` goes out of scope.
    const HDC copy = fh::CreateDc(std::shared_ptr<fh::DcBackend>(&blank, [](fh::DcBackend*) {}));
    DrawWith(copy, s, R2_COPYPEN, 0xFFFFFF);
    fh::DeleteDc(copy);
    for (const Mode& m : modes) {
      // Copy, black and mask modes lose the old colour, so each mode starts from a fresh picture.
      screen->image() = original.copy();
      DrawWith(display, s, m.rop2, 0x00FF8040);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const bool inFootprint = blank.pixel(x, y) == 0xFFFFFF;
          // At (3, 4), the first pixel of the band, the screen holds 0x0C1C0F. With pen 0xFF8040,
          // R2_XORPEN must give 0xF39C4F and R2_MASKPEN 0x0C0000.
          const COLORREF want = inFootprint ? m.result(0x00FF8040, ColorAt(x, y)) : ColorAt(x, y);
          ASSERT_EQ(screen->pixel(x, y), want) << s.name << " rop " << m.rop2 << " at " << x << "," << y;
        }
    }
  }
}

TEST_F(DisplayTest, CaptureCopiesTheRectangleWithoutTheBand) {
  // The capture: band drawn while dragging, erased, then the rectangle copied.
  const int l = 7, t = 5, r = 33, b = 27;
  DrawWith(display, kShapes[0], R2_NOT, 0);
  auto bandOnce = [&](HDC dc) { Band(dc, l, t, r, b); };
  const ShapeCase drag{"drag", 1, true, bandOnce};
  DrawWith(display, drag, R2_NOT, 0);
  DrawWith(display, kShapes[0], R2_NOT, 0);  // the earlier band, erased as the pointer moved
  DrawWith(display, drag, R2_NOT, 0);        // the last band, erased on release

  const HDC mem = CreateCompatibleDC(display);
  const HBITMAP picture = CreateCompatibleBitmap(display, r - l, b - t);
  // The raw pointer does not keep the surface alive, so it is used only before the bitmap is
  // deleted.
  auto* raster = dynamic_cast<fh::control_host_qt::RasterDc*>(fh::BitmapSurface(picture).get());
  ASSERT_NE(raster, nullptr) << "bitmaps are raster pictures";
  const HGDIOBJ first = SelectObject(mem, picture);
  ASSERT_EQ(BitBlt(mem, 0, 0, r - l, b - t, display, l, t, SRCCOPY), 1);
  EXPECT_EQ(raster->image(), original.copy(l, t, r - l, b - t));
  // The bitmap draws like any raster DC.
  MoveTo(mem, 0, 0);
  // Paints x = 0 to 2 with the new DC's default black pen, which makes (2, 0) the last pixel
  // reached.
  LineTo(mem, 3, 0);
  EXPECT_EQ(raster->pixel(2, 0), 0x000000u);
  // The bitmap leaves the DC first, since a selected bitmap cannot be deleted.
  SelectObject(mem, first);
  DeleteDC(mem);
  EXPECT_EQ(DeleteObject(picture), 1);
}

TEST_F(DisplayTest, BitBltBetweenRasterPicturesCopiesExactlyTheRectangle) {
  fh::control_host_qt::RasterDc target(QSize(20, 16), 0xFFFFFF);
  const HDC dc = fh::CreateDc(std::shared_ptr<fh::DcBackend>(&target, [](fh::DcBackend*) {}));
  ASSERT_EQ(BitBlt(dc, 4, 3, 10, 8, display, 30, 20, SRCCOPY), 1);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 4 && x < 14 && y >= 3 && y < 11;
      ASSERT_EQ(target.pixel(x, y), inside ? ColorAt(x - 4 + 30, y - 3 + 20) : 0xFFFFFFu) << x << "," << y;
    }
  // Overlapping source and destination in one picture: copied as it was.
  ASSERT_EQ(BitBlt(display, 2, 2, 20, 10, display, 0, 0, SRCCOPY), 1);
  // A plain forward copy would fail here: (2, 2) would already hold the colour of (0, 0) when it
  // is read for (4, 4).
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(screen->pixel(x + 2, y + 2), ColorAt(x, y)) << x << "," << y;
  fh::DeleteDc(dc);
}

}  // namespace

namespace {

// The capture window over the frozen picture: what it shows and what it sends.
TEST_F(DisplayTest, DisplayWindowShowsThePictureAndSendsMouseAndKeys) {
  fh::control_host_qt::DisplayWindow window;
  ASSERT_NE(window.window(), 0);
  EXPECT_EQ(window.picture(), fh::DcBackendOf(display));
  EXPECT_EQ(window.size(), QSize(kW, kH));
  struct Seen {
    UINT msg;
    WPARAM wp;
    int x, y;
  };
  std::vector<Seen> seen;
  fh::SetMessageHandler(window.window(), [&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    // The two halves of lp are signed 16-bit coordinates. Without the casts, -1 would be read as
    // 65535.
    seen.push_back({msg, wp, static_cast<int16_t>(LOWORD(lp)), static_cast<int16_t>(HIWORD(lp))});
    if (msg == WM_LBUTTONDOWN) SetCapture(hwnd);
    if (msg == WM_LBUTTONUP || msg == WM_KEYDOWN) ReleaseCapture();
    return 0;
  });
  window.show();
  EXPECT_EQ(window.grab().toImage().convertToFormat(QImage::Format_RGB32), original);

  // `button` is the one that caused the event, `held` those still down after it, so a release
  // passes NoButton and wp is expected to be 0. sendEvent returns after delivery, so `seen` is up
  // to date at once.
  auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
    QMouseEvent e(type, QPointF(at), QPointF(window.mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&window, &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 6));
  EXPECT_EQ(GetCapture(), window.window());
  send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(20, 15));
  DrawWith(display, ShapeCase{"band", 1, true, [](HDC dc) { Band(dc, 5, 6, 20, 15); }}, R2_NOT, 0);
  const QImage withBand = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(withBand, screen->image()) << "the window follows the display DC";
  EXPECT_NE(withBand, original);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(20, 15));
  EXPECT_EQ(GetCapture(), 0);
  send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(1, 2));
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&window, &esc);

  const std::vector<std::pair<UINT, WPARAM>> want = {{WM_LBUTTONDOWN, MK_LBUTTON},
                                                     {WM_MOUSEMOVE, MK_LBUTTON},
                                                     {WM_LBUTTONUP, 0},
                                                     {WM_RBUTTONDOWN, MK_RBUTTON},
                                                     {WM_KEYDOWN, VK_ESCAPE}};
  // Stops on a wrong count, because the loop below indexes both lists.
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(seen[i].msg, want[i].first) << i;
    EXPECT_EQ(seen[i].wp, want[i].second) << i;
  }
  EXPECT_EQ(seen[0].x, 5);
  EXPECT_EQ(seen[0].y, 6);
  EXPECT_EQ(seen[1].x, 20);
  EXPECT_EQ(seen[1].y, 15);
}

}  // namespace
