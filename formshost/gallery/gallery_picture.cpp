/*
 * Draws all labels on one page through a host DC, then paints each control on a surface of its own
 * and copies it to the control's place on the page. Both steps rely on the grid positions that
 * create() used.
 */
#include "gallery_picture.h"

#include "gallery_layout.h"

#include <formshost/control_host_qt/raster_dc.h>

#include <QPainter>

namespace gallery {

QImage RenderGallery(const GalleryForm& form) {
  const int n = static_cast<int>(form.controls().size());
  auto page = std::make_shared<fh::control_host_qt::RasterDc>(QSize(FormWidth(), FormHeight(n)), kFormBackground);

  // Labels, drawn by the form through its own DC.
  HDC dc = fh::CreateDc(page, form.window());
  // The old font is selected back before the DC is deleted, so the form's font is not left
  // selected in it.
  HGDIOBJ oldFont = SelectObject(dc, form.labelFont());
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kFormText);
  for (int i = 0; i < n; ++i) {
    const Cell cell = CellAt(i);
    const std::string& label = form.controls()[static_cast<size_t>(i)].label;
    TextOut(dc, cell.labelX, cell.labelY + 2, label.c_str(), static_cast<int>(label.size()));
  }
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
  fh::DeleteDc(dc);

  QPainter painter(&page->image());
  for (const GalleryControl& c : form.controls()) {
    const HWND hwnd = fh::ControlWindow(c.hctl);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    auto surface = std::make_shared<fh::control_host_qt::RasterDc>(QSize(rc.right, rc.bottom), kFormBackground);
    // Set for this one paint and taken away again, so later paints do not land on a finished
    // picture.
    fh::SetWindowSurface(hwnd, surface);
    SendMessage(hwnd, WM_PAINT, 0, 0);  // BeginPaint draws on the surface
    fh::SetWindowSurface(hwnd, nullptr);
    painter.drawImage(c.x, c.y, surface->image());
  }
  painter.end();
  return page->image();
}

}  // namespace gallery
