/*
 * Draws GDI-style shapes and text into a QImage and reads pixels back. Lines, outlines and
 * rectangles all end in fill, which clips to the image, so coordinates outside it are allowed;
 * polygon interiors write their rows directly, with limits of their own. Text goes through
 * QPainter with the font from fontFor, which textExtent uses too, so measured and drawn widths
 * agree. Pen, brush and text settings come with each call.
 */
#include "formshost/qt/raster_dc.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace fh::qt {

QFont fontFor(const LOGFONT &lf)
{
    std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    QString family;
    if (face == "ＭＳ 明朝" || face == "MS Mincho")
        family = "IPAMincho";
    else if (face == "ＭＳ Ｐ明朝")
        family = "IPAPMincho";
    else if (face == "ＭＳ Ｐゴシック")
        family = "IPAPGothic";
    else if (face.empty() || face == "System" || face == "ＭＳ ゴシック" || face == "MS Gothic")
        family = "IPAGothic";
    else
        family = QString::fromStdString(face);
    QFont f(family);
    int h = lf.lfHeight;
    // A negative height is the em size; a positive one is the cell height, of which 7/8 is taken
    // as the em: 16 gives 14. Height 1 would give 0, which is no valid pixel size, hence the lower
    // bound.
    f.setPixelSize(h == 0 ? 14 : (h < 0 ? -h : std::max(1, h * 7 / 8)));
    f.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferBitmap));
    return f;
}

RasterDc::RasterDc(QSize size, COLORREF fill) : image_(size, QImage::Format_RGB32)
{
    image_.fill(colorOf(fill));
}

void RasterDc::resize(QSize size, COLORREF fill)
{
    if (size == image_.size())
        return;
    QImage next(size, QImage::Format_RGB32);
    next.fill(colorOf(fill));
    QPainter p(&next);
    p.drawImage(0, 0, image_);
    p.end();
    image_ = next;
}

COLORREF RasterDc::pixel(int x, int y) const
{
    // No colour returned below can equal this value, since their top byte is zero.
    if (!image_.rect().contains(x, y))
        return 0xFFFFFFFF;
    QRgb c = image_.pixel(x, y);
    return static_cast<COLORREF>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}

void RasterDc::fill(int l, int t, int r, int b, COLORREF c)
{
    // The right and bottom edges are excluded. Clipping here keeps the raw row writes inside the
    // image, and an empty or reversed area paints nothing.
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, image_.width());
    b = std::min(b, image_.height());
    QRgb rgb = colorOf(c).rgb();
    for (int y = t; y < b; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image_.scanLine(y));
        for (int x = l; x < r; ++x)
            row[x] = rgb;
    }
}

void RasterDc::plot(int x, int y, const PenInfo &pen)
{
    if (pen.width <= 1) {
        fill(x, y, x + 1, y + 1, pen.color);
        return;
    }
    // Width 3 covers x - 1 to x + 1; an even width has its extra pixel to the left and above, so 2
    // covers x - 1 and x.
    int h = pen.width / 2;
    fill(x - h, y - h, x - h + pen.width, y - h + pen.width, pen.color);
}

void RasterDc::line(POINT a, POINT b, const PenInfo &pen)
{
    if (pen.null())
        return;
    // Bresenham's steps for any direction. The end point is not plotted, so equal points draw
    // nothing; from (0,0) to (3,1) the pixels are (0,0), (1,0) and (2,1).
    int x = a.x, y = a.y;
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    while (x != b.x || y != b.y) {
        plot(x, y, pen);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void RasterDc::polyline(const DcState &st, std::span<const POINT> pts)
{
    for (size_t i = 1; i < pts.size(); ++i)
        line(pts[i - 1], pts[i], st.penInfo);
}

void RasterDc::polygon(const DcState &st, std::span<const POINT> pts)
{
    if (pts.size() < 2)
        return;
    if (!st.brushInfo.isNull) {
        // Scan lines through pixel centres; odd-even crossings.
        int top = pts[0].y, bottom = pts[0].y;
        for (auto p : pts) {
            top = std::min<int>(top, p.y);
            bottom = std::max<int>(bottom, p.y);
        }
        QRgb rgb = colorOf(st.brushInfo.color).rgb();
        std::vector<double> xs;
        for (int y = std::max(top, 0); y < std::min(bottom, image_.height()); ++y) {
            // Vertices are whole numbers, so none lies on a centre line: a crossing edge has two
            // different y values, and crossings come in pairs.
            double cy = y + 0.5;
            xs.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                POINT p = pts[i], q = pts[(i + 1) % pts.size()];
                if ((p.y <= cy) != (q.y <= cy))
                    xs.push_back(p.x + (cy - p.y) * (q.x - p.x) / double(q.y - p.y));
            }
            std::sort(xs.begin(), xs.end());
            auto *row = reinterpret_cast<QRgb *>(image_.scanLine(y));
            // Crossings at 2 and 5 fill pixels 2, 3 and 4.
            for (size_t i = 0; i + 1 < xs.size(); i += 2)
                for (int x = std::max(0, int(std::ceil(xs[i] - 0.5))); x + 0.5 < xs[i + 1] && x < image_.width(); ++x)
                    row[x] = rgb;
        }
    }
    // Drawn after the fill so that the outline stays on top. The modulo closes the figure, and
    // each side starts on the end point that the one before left out.
    for (size_t i = 0; i < pts.size(); ++i)
        line(pts[i], pts[(i + 1) % pts.size()], st.penInfo);
}

void RasterDc::rectangle(const DcState &st, const RECT &rc)
{
    int l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
    int t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
    if (st.penInfo.null()) {
        // Without a pen the filled area is one pixel narrower and lower.
        if (!st.brushInfo.isNull)
            fill(l, t, r - 1, b - 1, st.brushInfo.color);
        return;
    }
    int w = std::max(st.penInfo.width, 1);
    if (!st.brushInfo.isNull)
        fill(l + w, t + w, r - w, b - w, st.brushInfo.color);
    COLORREF c = st.penInfo.color;
    // The limits keep a pen wider than the rectangle from painting outside it.
    fill(l, t, r, std::min(b, t + w), c);
    fill(l, std::max(t, b - w), r, b, c);
    fill(l, t, std::min(r, l + w), b, c);
    fill(std::max(l, r - w), t, r, b, c);
}

void RasterDc::fillRect(const DcState &, const RECT &rc, const BrushInfo &brush)
{
    if (!brush.isNull)
        fill(rc.left, rc.top, rc.right, rc.bottom, brush.color);
}

TextSize RasterDc::textExtent(const LOGFONT &font, std::string_view text)
{
    QFontMetrics fm(fontFor(font));
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return TextSize{fm.horizontalAdvance(s), fm.height(), fm.ascent()};
}

void RasterDc::textOut(const DcState &st, int x, int y, std::string_view text, const RECT *clip)
{
    if (text.empty())
        return;
    QFont f = fontFor(st.fontInfo);
    QFontMetrics fm(f);
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    int w = fm.horizontalAdvance(s);
    UINT a = st.textAlign;
    // TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit, so the whole values
    // are compared first.
    int dx = (a & TA_CENTER) == TA_CENTER ? -w / 2 : ((a & TA_RIGHT) ? -w : 0);
    int baseline = (a & TA_BASELINE) == TA_BASELINE ? 0 : ((a & TA_BOTTOM) ? -fm.descent() : fm.ascent());
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    // A QRect built from two points includes the second, so one is taken off the exclusive right
    // and bottom. Set before the rotation, the clip stays in image coordinates.
    if (clip)
        p.setClipRect(QRect(QPoint(clip->left, clip->top), QPoint(clip->right - 1, clip->bottom - 1)));
    // Moving the origin first makes the text and its background turn about (x, y); an lfEscapement
    // of 900 is a quarter turn.
    p.translate(x, y);
    p.rotate(-st.fontInfo.lfEscapement / 10.0); // counter-clockwise on the screen
    if (st.bkMode == OPAQUE)
        p.fillRect(QRect(dx, baseline - fm.ascent(), w, fm.height()), colorOf(st.bkColor));
    p.setFont(f);
    p.setPen(colorOf(st.textColor));
    p.drawText(QPoint(dx, baseline), s);
}

} // namespace fh::qt
