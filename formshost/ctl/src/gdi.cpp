// GDI objects, device contexts and the drawing calls.
#include "host_internal.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>
#include <utility>

namespace fh {

namespace {

constexpr HGDIOBJ kStockBase = 1; // stock object i has handle i + 1
constexpr int kStockCount = 14;
// Leaves a gap above the stock handles, 1 to 14, so the two ranges cannot overlap.
constexpr HGDIOBJ kFirstCreated = 32;

// Only the member that matches kind has meaning; the others keep their defaults.
struct Object {
    ObjectKind kind = ObjectKind::None;
    PenInfo pen;
    BrushInfo brush;
    LOGFONT font{};
};

struct Dc {
    DcState state;
    std::shared_ptr<DcBackend> backend;
};

// All GDI state of the process in one value, so a reset is a single assignment.
struct Gdi {
    std::map<HGDIOBJ, Object> objects; // created ones
    HGDIOBJ nextObject = kFirstCreated;
    std::map<HDC, Dc> dcs;
    HDC nextDc = 1;
    // Counts refused deletions of stock objects. It only grows between resets; ObjectAccount
    // compares it with an earlier value, as it does the next counter.
    uint64_t stockDeletes = 0;
    uint64_t selectedDeletes = 0;
};

Gdi &gdi()
{
    static Gdi g;
    return g;
}

LOGFONT systemFont()
{
    LOGFONT lf{};
    lf.lfHeight = 16;
    lf.lfWeight = 400;
    lf.lfCharSet = 128;
    setFaceName(lf, "System");
    return lf;
}

// Describes one stock object. With a null out it only tells whether the index is supported, which
// is how GetStockObject uses it.
bool stockObject(int index, Object *out)
{
    Object o;
    switch (index) {
    case WHITE_BRUSH: o = {ObjectKind::Brush, {}, {false, 0xFFFFFF}, {}}; break;
    case LTGRAY_BRUSH: o = {ObjectKind::Brush, {}, {false, 0xC0C0C0}, {}}; break;
    case GRAY_BRUSH: o = {ObjectKind::Brush, {}, {false, 0x808080}, {}}; break;
    case DKGRAY_BRUSH: o = {ObjectKind::Brush, {}, {false, 0x404040}, {}}; break;
    case BLACK_BRUSH: o = {ObjectKind::Brush, {}, {false, 0x000000}, {}}; break;
    case NULL_BRUSH: o = {ObjectKind::Brush, {}, {true, 0}, {}}; break;
    case WHITE_PEN: o = {ObjectKind::Pen, {PS_SOLID, 1, 0xFFFFFF}, {}, {}}; break;
    case BLACK_PEN: o = {ObjectKind::Pen, {PS_SOLID, 1, 0x000000}, {}, {}}; break;
    case NULL_PEN: o = {ObjectKind::Pen, {PS_NULL, 1, 0}, {}, {}}; break;
    case SYSTEM_FONT: o = {ObjectKind::Font, {}, {}, systemFont()}; break;
    // Indexes not listed have no object, so their table slots keep kind None.
    default: return false;
    }
    if (out)
        *out = o;
    return true;
}

// Finds stock and created objects alike, or null. A pointer to a created object is good until that
// object is erased; adding others does not move map entries.
const Object *object(HGDIOBJ h)
{
    static Object stock[kStockCount];
    // The initialiser of this static runs once, on the first call, and fills the table by its side
    // effect.
    static bool filled = [] {
        for (int i = 0; i < kStockCount; ++i)
            stockObject(i, &stock[i]);
        return true;
    }();
    (void)filled;
    if (h >= kStockBase && h < kStockBase + kStockCount) {
        const Object &o = stock[h - kStockBase];
        // A handle can be in the stock range and still have no object behind it, hence the check
        // of kind.
        return o.kind == ObjectKind::None ? nullptr : &o;
    }
    auto it = gdi().objects.find(h);
    return it == gdi().objects.end() ? nullptr : &it->second;
}

HGDIOBJ addObject(Object o)
{
    Gdi &g = gdi();
    for (;;) {
        HGDIOBJ h = g.nextObject++;
        // When the counter wraps to 0 it starts again at kFirstCreated, and handles still in use
        // are skipped.
        if (g.nextObject == 0)
            g.nextObject = kFirstCreated;
        if (h >= kFirstCreated && !g.objects.contains(h)) {
            g.objects.emplace(h, o);
            return h;
        }
    }
}

// Null for an unknown handle. The pointer must not be used after deleteDc on the same handle.
Dc *dc(HDC h)
{
    auto it = gdi().dcs.find(h);
    return it == gdi().dcs.end() ? nullptr : &it->second;
}

// The call is stored with a copy of the DC state. Callers note before they change anything, so the
// record shows the state the call met, for example the old pen for SelectObject.
void note(Dc &d, const char *name, std::vector<int32_t> args, std::vector<POINT> pts = {}, std::string text = {})
{
    d.backend->noteCall(DcCall{name, std::move(args), std::move(pts), std::move(text), d.state});
}

std::string_view textOf(const char *text, int n)
{
    // Null text counts as empty whatever the length. A negative n means the text ends at its NUL;
    // otherwise exactly n bytes are taken.
    if (!text)
        return {};
    return n < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(n));
}

// Width of the run, in the direction of the baseline, and where the
// current position goes after it.
void outputRun(Dc &d, int x, int y, std::string_view text, const RECT *clip)
{
    DcState &s = d.state;
    // With TA_UPDATECP the run starts at the current position and the x and y passed in are
    // ignored.
    if (s.textAlign & TA_UPDATECP) {
        x = s.pos.x;
        y = s.pos.y;
    }
    d.backend->textOut(s, x, y, text, clip);
    if (s.textAlign & TA_UPDATECP) {
        TextSize ts = d.backend->textExtent(s.fontInfo, text);
        int w = ts.cx;
        // TA_CENTER covers all the horizontal alignment bits, TA_RIGHT among them, so it serves as
        // the mask.
        UINT h = s.textAlign & TA_CENTER;
        // A run 40 wide from (10,20) leaves the position at (50,20) when left aligned and (-30,20)
        // when right aligned; centred text does not move it.
        int along = h == TA_CENTER ? 0 : (h == TA_RIGHT ? -w : w);
        // The baseline turns counter-clockwise with the escapement; y grows downwards.
        int esc = ((s.fontInfo.lfEscapement % 3600) + 3600) % 3600;
        // Only quarter turns are told apart; at other angles the position advances as for
        // horizontal text. At 900 the 40-wide run from (10,20) ends at (10,-20).
        int dx = along, dy = 0;
        if (esc == 900) { dx = 0; dy = -along; }
        else if (esc == 1800) { dx = -along; dy = 0; }
        else if (esc == 2700) { dx = 0; dy = along; }
        s.pos = POINT{static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy)};
    }
}

// Splits text into lines: at line breaks, and with word breaking at spaces
// and between double-byte characters.
std::vector<std::string_view> breakLines(DcBackend &b, const LOGFONT &lf, std::string_view text, UINT fmt,
                                         int width)
{
    // The lines are views into text, so the caller must keep it alive while using them. Nothing is
    // copied.
    std::vector<std::string_view> lines;
    if (fmt & DT_SINGLELINE) {
        lines.push_back(text);
        return lines;
    }
    size_t start = 0;
    // The comparison includes the end, so text closing with a line break gives a last empty line
    // ("a" plus a break gives two lines), and empty text gives one.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Drops the carriage return of a CR LF pair, which would otherwise be measured and drawn.
        if (!para.empty() && para.back() == '\r')
            para.remove_suffix(1);
        if (!(fmt & DT_WORDBREAK) || b.textExtent(lf, para).cx <= width) {
            lines.push_back(para);
        } else {
            while (!para.empty()) {
                // The longest prefix that fits and ends at a break: before a
                // space, or next to a double-byte character; a word wider
                // than the box stays whole.
                size_t fit = 0;
                for (size_t i = 1; i <= para.size(); ++i) {
                    // Bytes of the form 10xxxxxx continue a UTF-8 character, so no break may come
                    // before them.
                    if (i < para.size() && (static_cast<unsigned char>(para[i]) & 0xC0) == 0x80)
                        continue; // inside a character
                    bool wideBefore = static_cast<unsigned char>(para[i - 1]) >= 0x80;
                    bool wideAfter = i < para.size() && static_cast<unsigned char>(para[i]) >= 0x80;
                    bool isBreak = i == para.size() || para[i] == ' ' || wideBefore || wideAfter;
                    // In a row of spaces only the place before the first one counts, so lines do
                    // not end in spaces.
                    if (!isBreak || para[i - 1] == ' ')
                        continue;
                    // The first break is accepted without measuring. That keeps an overlong word
                    // whole and makes sure the loop gets on. For "aaa bbb" in a box four letters
                    // wide, fit is 3 when the full length proves too wide.
                    if (fit > 0 && b.textExtent(lf, para.substr(0, i)).cx > width)
                        break;
                    fit = i;
                }
                lines.push_back(para.substr(0, fit));
                para.remove_prefix(fit);
                // The spaces at a break belong to neither line. Without this the next line would
                // start with them, and text of spaces alone would never be used up.
                while (!para.empty() && para.front() == ' ')
                    para.remove_prefix(1);
            }
        }
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

} // namespace

void setFaceName(LOGFONT &lf, std::string_view face)
{
    // Leaves one byte for the terminator.
    size_t n = std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1));
    // Steps back while the first byte left out is a continuation byte, so a character is never cut
    // in half. With room for 31 bytes and a three-byte character at 30, the name ends after 30
    // bytes.
    while (n > 0 && n < face.size() && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80)
        --n;
    // Clears the whole field, which ends the name and leaves no remains of a longer one.
    std::memset(lf.lfFaceName, 0, LF_FACESIZE);
    std::memcpy(lf.lfFaceName, face.data(), n);
}

// A made-up but repeatable measure that needs no real font: half the height for an ASCII byte, the
// full height for any other character. Height 0 counts as 16, and a negative height as its
// absolute value.
TextSize NullDc::textExtent(const LOGFONT &font, std::string_view text)
{
    int h = font.lfHeight == 0 ? 16 : std::abs(font.lfHeight);
    int w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
            w += h / 2;
        else if ((c & 0xC0) == 0xC0)
            w += h;
    }
    return TextSize{w, h, h * 13 / 16};
}

HDC createDc(std::shared_ptr<DcBackend> backend, HWND hwnd)
{
    Gdi &g = gdi();
    HDC h;
    do {
        // Tries numbers until one is free. 0 is left out because it stands for failure.
        h = g.nextDc++;
        if (g.nextDc == 0)
            g.nextDc = 1;
    } while (h == 0 || g.dcs.contains(h));
    Dc d;
    // Without a backend a NullDc takes its place, so the calls below can use d.backend unchecked.
    d.backend = backend ? std::move(backend) : std::make_shared<NullDc>();
    DcState &s = d.state;
    s.hdc = h;
    s.hwnd = hwnd;
    s.pen = GetStockObject(BLACK_PEN);
    s.brush = GetStockObject(WHITE_BRUSH);
    s.font = GetStockObject(SYSTEM_FONT);
    // The attributes are copied next to the handles, because backends get only the state. The
    // pointers are not null: these three stock objects are in the table.
    s.penInfo = object(s.pen)->pen;
    s.brushInfo = object(s.brush)->brush;
    s.fontInfo = object(s.font)->font;
    g.dcs.emplace(h, std::move(d));
    return h;
}

void deleteDc(HDC hdc) { gdi().dcs.erase(hdc); }
bool isDc(HDC hdc) { return dc(hdc) != nullptr; }

// A snapshot, not a view: later changes to the DC do not reach it. An unknown handle gives the
// defaults.
DcState dcState(HDC hdc)
{
    Dc *d = dc(hdc);
    return d ? d->state : DcState{};
}

std::shared_ptr<DcBackend> dcBackend(HDC hdc)
{
    Dc *d = dc(hdc);
    return d ? d->backend : nullptr;
}

ObjectKind objectKind(HGDIOBJ obj)
{
    const Object *o = object(obj);
    return o ? o->kind : ObjectKind::None;
}

// Being in the range is not enough; an index without an object is not a stock object.
bool isStockObject(HGDIOBJ obj) { return obj >= kStockBase && obj < kStockBase + kStockCount && object(obj); }

// A handle that is unknown or of another kind gives default values instead of an error.
PenInfo penInfo(HPEN pen)
{
    const Object *o = object(pen);
    return o && o->kind == ObjectKind::Pen ? o->pen : PenInfo{};
}

BrushInfo brushInfo(HBRUSH brush)
{
    const Object *o = object(brush);
    return o && o->kind == ObjectKind::Brush ? o->brush : BrushInfo{};
}

LOGFONT fontInfo(HFONT font)
{
    const Object *o = object(font);
    return o && o->kind == ObjectKind::Font ? o->font : LOGFONT{};
}

// The handles come out ascending, since they are map keys. ObjectAccount::check relies on that for
// its binary search.
std::vector<HGDIOBJ> liveObjects()
{
    std::vector<HGDIOBJ> v;
    for (auto &[h, o] : gdi().objects)
        v.push_back(h);
    return v;
}

// ---- Object account --------------------------------------------------------

ObjectAccount::ObjectAccount(HDC hdc)
    : hdc_(hdc), live_(liveObjects()), stockDeletes_(gdi().stockDeletes), selectedDeletes_(gdi().selectedDeletes),
      state_(dcState(hdc))
{
}

namespace {
const char *kindName(ObjectKind k)
{
    switch (k) {
    case ObjectKind::Pen: return "pen";
    case ObjectKind::Brush: return "brush";
    case ObjectKind::Font: return "font";
    default: return "object";
    }
}
} // namespace

// Compares the present state with the one taken in the constructor and describes each difference.
// An empty result means that none was found.
std::string ObjectAccount::check() const
{
    std::ostringstream out;
    // Only objects made since the constructor ran are reported; those that existed before and have
    // been deleted are not.
    for (HGDIOBJ h : liveObjects())
        if (!std::binary_search(live_.begin(), live_.end(), h))
            out << "created " << kindName(objectKind(h)) << " #" << h << " was not deleted; ";
    if (gdi().stockDeletes != stockDeletes_)
        out << (gdi().stockDeletes - stockDeletes_) << " DeleteObject call(s) on stock objects; ";
    if (gdi().selectedDeletes != selectedDeletes_)
        out << (gdi().selectedDeletes - selectedDeletes_) << " DeleteObject call(s) on selected objects; ";
    // If the DC has been deleted meanwhile, this is a default state, and the comparisons run
    // against that.
    DcState now = dcState(hdc_);
    auto same = [&](const char *what, int before, int after) {
        if (before != after)
            out << what << " was " << before << " on entry and " << after << " on return; ";
    };
    same("selected pen", state_.pen, now.pen);
    same("selected brush", state_.brush, now.brush);
    same("selected font", state_.font, now.font);
    same("background mode", state_.bkMode, now.bkMode);
    same("text alignment", state_.textAlign, now.textAlign);
    std::string s = out.str();
    // Each finding ends in "; ", so the last two characters are cut off.
    if (s.size() >= 2)
        s.resize(s.size() - 2);
    return s;
}

namespace detail {
void resetGdi() { gdi() = Gdi{}; }
} // namespace detail

} // namespace fh

using namespace fh;

extern "C" {

// ---- Objects ---------------------------------------------------------------

HGDIOBJ GetStockObject(int index)
{
    // The handle is the index plus 1, so that index 0 does not give the failure value 0.
    return index >= 0 && index < kStockCount && stockObject(index, nullptr) ? static_cast<HGDIOBJ>(kStockBase + index)
                                                                            : 0;
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    // Styles other than solid and null are drawn as solid.
    if (style != PS_SOLID && style != PS_NULL)
        style = PS_SOLID;
    Object o;
    o.kind = ObjectKind::Pen;
    // A width of 0 or less becomes 1, and the top byte of the colour is dropped.
    o.pen = PenInfo{style, std::max(width, 1), color & 0xFFFFFF};
    return addObject(o);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    Object o;
    o.kind = ObjectKind::Brush;
    o.brush = BrushInfo{false, color & 0xFFFFFF};
    return addObject(o);
}

HFONT CreateFontIndirect(const LOGFONT *lf)
{
    if (!lf)
        return 0;
    Object o;
    o.kind = ObjectKind::Font;
    o.font = *lf;
    // The name comes from the caller and may fill the field; the forced terminator lets it be read
    // as a C string.
    o.font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return addObject(o);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj)
{
    Dc *d = dc(hdc);
    const Object *o = object(obj);
    if (!d)
        return 0;
    // Recorded before the object is checked, so selecting an invalid handle shows up in the record
    // even though it returns 0.
    note(*d, "SelectObject", {obj});
    if (!o)
        return 0;
    DcState &s = d->state;
    HGDIOBJ old = 0;
    switch (o->kind) {
    // Handle and attributes change together. The old handle is returned so that the caller can
    // select it again before deleting this object.
    case ObjectKind::Pen: old = s.pen; s.pen = obj; s.penInfo = o->pen; break;
    case ObjectKind::Brush: old = s.brush; s.brush = obj; s.brushInfo = o->brush; break;
    case ObjectKind::Font: old = s.font; s.font = obj; s.fontInfo = o->font; break;
    default: break;
    }
    return old;
}

BOOL DeleteObject(HGDIOBJ obj)
{
    // Stock objects stay and the attempt is counted. ObjectAccount::check reports it later, even
    // if the caller ignores the result.
    if (isStockObject(obj)) {
        ++gdi().stockDeletes;
        return 0;
    }
    if (!gdi().objects.contains(obj))
        return 0;
    // Looks through all DCs, not just one: an object selected anywhere is kept, so the handles in
    // a DC state stay valid.
    for (auto &[h, d] : gdi().dcs)
        if (d.state.pen == obj || d.state.brush == obj || d.state.font == obj) {
            ++gdi().selectedDeletes;
            return 0;
        }
    gdi().objects.erase(obj);
    return 1;
}

int GetObject(HGDIOBJ obj, int n, void *buf)
{
    const Object *o = object(obj);
    if (!o || o->kind != ObjectKind::Font || n <= 0)
        return 0;
    // Never copies more than a LOGFONT, however large n is; a smaller n gives just the first
    // bytes. With a null buffer the size is returned and nothing is written.
    int m = std::min<int>(n, sizeof(LOGFONT));
    if (buf)
        std::memcpy(buf, &o->font, static_cast<size_t>(m));
    return m;
}

// ---- Modes -----------------------------------------------------------------

int SetBkMode(HDC hdc, int mode)
{
    Dc *d = dc(hdc);
    // An unknown mode fails before the note, so it leaves no record and no change.
    if (!d || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    note(*d, "SetBkMode", {mode});
    return std::exchange(d->state.bkMode, mode);
}

int GetBkMode(HDC hdc)
{
    Dc *d = dc(hdc);
    return d ? d->state.bkMode : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    Dc *d = dc(hdc);
    if (!d)
        return 0;
    note(*d, "SetTextColor", {static_cast<int32_t>(color)});
    // Returns the colour that was set before. Only 24 bits are stored, while the note has the
    // value as passed.
    return std::exchange(d->state.textColor, color & 0xFFFFFF);
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    Dc *d = dc(hdc);
    if (!d)
        return 0;
    note(*d, "SetBkColor", {static_cast<int32_t>(color)});
    return std::exchange(d->state.bkColor, color & 0xFFFFFF);
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    Dc *d = dc(hdc);
    if (!d)
        return 0;
    note(*d, "SetTextAlign", {align});
    // The flags are stored unchecked. outputRun reads them later for the alignment and
    // TA_UPDATECP.
    return std::exchange(d->state.textAlign, align);
}

UINT GetTextAlign(HDC hdc)
{
    Dc *d = dc(hdc);
    return d ? d->state.textAlign : 0;
}

// ---- Lines and shapes ------------------------------------------------------

DWORD MoveTo(HDC hdc, int x, int y)
{
    Dc *d = dc(hdc);
    if (!d)
        return 0;
    note(*d, "MoveTo", {x, y});
    POINT old = d->state.pos;
    // The position is kept in 16 bits, so larger values wrap: 40000 becomes -25536.
    d->state.pos = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

BOOL LineTo(HDC hdc, int x, int y)
{
    Dc *d = dc(hdc);
    if (!d)
        return 0;
    note(*d, "LineTo", {x, y});
    POINT to{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    POINT pts[2] = {d->state.pos, to};
    d->backend->polyline(d->state, pts);
    // Moved only after drawing, so the backend still sees the starting point in the state.
    d->state.pos = to;
    return 1;
}

BOOL Polyline(HDC hdc, const POINT *pts, int n)
{
    Dc *d = dc(hdc);
    if (!d || !pts || n < 2)
        return 0;
    // The record gets its own copy of the points; the backend below reads the caller's array
    // directly.
    note(*d, "Polyline", {n}, std::vector<POINT>(pts, pts + n));
    d->backend->polyline(d->state, std::span<const POINT>(pts, static_cast<size_t>(n)));
    return 1;
}

BOOL Polygon(HDC hdc, const POINT *pts, int n)
{
    Dc *d = dc(hdc);
    if (!d || !pts || n < 2)
        return 0;
    note(*d, "Polygon", {n}, std::vector<POINT>(pts, pts + n));
    d->backend->polygon(d->state, std::span<const POINT>(pts, static_cast<size_t>(n)));
    return 1;
}

BOOL Rectangle(HDC hdc, int l, int t, int r, int b)
{
    Dc *d = dc(hdc);
    if (!d)
        return 0;
    note(*d, "Rectangle", {l, t, r, b});
    // The backend gets the corners cut to 16 bits and in the order given; they are not sorted
    // here.
    d->backend->rectangle(d->state, RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                                         static_cast<int16_t>(b)});
    return 1;
}

int FillRect(HDC hdc, const RECT *rc, HBRUSH brush)
{
    Dc *d = dc(hdc);
    if (!d || !rc)
        return 0;
    note(*d, "FillRect", {rc->left, rc->top, rc->right, rc->bottom, brush});
    const Object *o = object(brush);
    // The call is already recorded here, so a bad brush leaves a note but no drawing.
    if (!o || o->kind != ObjectKind::Brush)
        return 0;
    d->backend->fillRect(d->state, *rc, o->brush);
    return 1;
}

// ---- Text ------------------------------------------------------------------

DWORD GetTextExtent(HDC hdc, const char *text, int n)
{
    Dc *d = dc(hdc);
    if (!d)
        return 0;
    std::string_view t = textOf(text, n);
    note(*d, "GetTextExtent", {n}, {}, std::string(t));
    TextSize s = d->backend->textExtent(d->state.fontInfo, t);
    // Width in the low word, height in the high word: 24 by 16 gives 0x00100018.
    return static_cast<DWORD>(MAKELONG(s.cx, s.cy));
}

BOOL TextOut(HDC hdc, int x, int y, const char *text, int n)
{
    Dc *d = dc(hdc);
    if (!d)
        return 0;
    std::string_view t = textOf(text, n);
    note(*d, "TextOut", {x, y, n}, {}, std::string(t));
    // No clip rectangle is passed. The run may move the current position, depending on the text
    // alignment.
    outputRun(*d, x, y, t, nullptr);
    return 1;
}

int DrawText(HDC hdc, const char *text, int n, RECT *rc, UINT format)
{
    Dc *d = dc(hdc);
    if (!d || !rc)
        return 0;
    std::string_view t = textOf(text, n);
    note(*d, "DrawText", {n, rc->left, rc->top, rc->right, rc->bottom, format}, {}, std::string(t));
    DcBackend &b = *d->backend;
    const LOGFONT &lf = d->state.fontInfo;
    // Measured on empty text first. A backend that reports no height for that is asked again with
    // a letter.
    int lineHeight = b.textExtent(lf, "").cy;
    if (lineHeight <= 0)
        lineHeight = b.textExtent(lf, "M").cy;
    std::vector<std::string_view> lines = breakLines(b, lf, t, format, rc->right - rc->left);
    int height = lineHeight * static_cast<int>(lines.size());
    // Measures only: right and bottom are set from the widest line and the line count, left and
    // top stay, and nothing is drawn. The lines were broken at the width the rectangle had on
    // entry.
    if (format & DT_CALCRECT) {
        int w = 0;
        for (auto l : lines)
            w = std::max(w, b.textExtent(lf, l).cx);
        rc->right = static_cast<int16_t>(rc->left + w);
        rc->bottom = static_cast<int16_t>(rc->top + height);
        return height;
    }
    int y = rc->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = (rc->top + rc->bottom - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rc->bottom - lineHeight;
    }
    // A copy, so the clip does not depend on the caller's rectangle while the lines are drawn.
    RECT clip = *rc;
    for (auto line : lines) {
        int w = b.textExtent(lf, line).cx;
        int x = rc->left;
        if (format & DT_CENTER)
            x = (rc->left + rc->right - w) / 2;
        else if (format & DT_RIGHT)
            x = rc->right - w;
        // Empty lines are not sent to the backend but still take up their height below.
        if (!line.empty())
            outputRun(*d, x, y, line, (format & DT_NOCLIP) ? nullptr : &clip);
        y += lineHeight;
    }
    return height;
}

// ---- Window DCs ------------------------------------------------------------

HDC BeginPaint(HWND hwnd, PAINTSTRUCT *ps)
{
    if (!isWindow(hwnd))
        return 0;
    // Each call makes a new DC with default selections on the window's surface; nothing carries
    // over from an earlier paint.
    HDC h = createDc(detail::windowSurface(hwnd), hwnd);
    if (ps)
        ps->hdc = h;
    detail::markPainted(hwnd, ps);
    return h;
}

BOOL EndPaint(HWND, const PAINTSTRUCT *ps)
{
    // Goes by the DC in the structure, not by the window, so ending the same paint twice fails the
    // second time.
    if (!ps || !isDc(ps->hdc))
        return 0;
    deleteDc(ps->hdc);
    return 1;
}

HDC GetDC(HWND hwnd) { return isWindow(hwnd) ? createDc(detail::windowSurface(hwnd), hwnd) : 0; }

int ReleaseDC(HWND, HDC hdc)
{
    if (!isDc(hdc))
        return 0;
    // Must be read before deleteDc, which removes the state. The window passed as argument is not
    // used.
    HWND hwnd = dcState(hdc).hwnd;
    deleteDc(hdc);
    // A window may have no sink; if it has one, it is told of drawing done outside BeginPaint and
    // EndPaint.
    if (WindowSink *sink = detail::windowSink(hwnd))
        sink->drawnOutsidePaint();
    return 1;
}

} // extern "C"
