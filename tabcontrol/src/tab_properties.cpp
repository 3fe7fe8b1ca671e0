// Property setters, shadow colours, tab extents and the control's lifecycle.
#include "tabcontrol/tab_properties.h"

namespace pelix {
namespace {

// Checks and stores the control's property values, keeps derived values such as shadow colours and
// pixel extents in step with them, and asks for a repaint after a change. SetterFor maps a
// property number to its setter, which returns a status: a refused value leaves the record as it
// was. CreateDefaults fills a new record and ReleaseStrings gives back its strings at the end. The
// extent setters need controlWindow to be set, because they measure the client area.
int16_t LowWord(int32_t value) { return static_cast<int16_t>(value & 0xFFFF); }

// Only the low 16 bits count, read as signed, so 0xFFFF becomes -1 and is refused.
int32_t SetRange(TabRecord& rec, int16_t TabRecord::*field, int32_t value, int16_t highest) {
  const int16_t v = LowWord(value);
  if (v < 0 || v > highest) return kStatusInvalidValue;
  rec.*field = v;
  RepaintAll(rec);
  return kStatusOk;
}

// TabWidth lies along the row, TabHeight across it.
int32_t SetExtent(TabRecord& rec, int32_t twips, bool alongRow) {
  if (twips <= 0) return kStatusInvalidValue;
  RECT rc{};
  GetClientRect(rec.controlWindow, &rc);
  rec.clientRect = rc;
  // The row runs horizontally for positions 0 and 1. TabWidth then converts with the X scale and
  // TabHeight with the Y scale; for the side positions the two swap.
  const bool rowHorizontal = rec.Position == 0 || rec.Position == 1;
  const bool horizontal = alongRow ? rowHorizontal : !rowHorizontal;
  int32_t px = horizontal ? HostTwipsToPixelsX(twips) : HostTwipsToPixelsY(twips);
  // At least 39 pixels of the client area are left free: a width of 300 allows 261. This limit is
  // tested first, and the floor of 19 pixels applies only when it did not take effect.
  const int16_t limit = static_cast<int16_t>((horizontal ? rc.right - rc.left : rc.bottom - rc.top) - 39);
  if (limit < px) {
    px = limit;
    // The twips are recomputed so that the stored property matches the extent really used.
    twips = horizontal ? HostPixelsToTwipsX(limit) : HostPixelsToTwipsY(limit);
  } else if (px < 19) {
    px = 19;
    twips = horizontal ? HostPixelsToTwipsX(19) : HostPixelsToTwipsY(19);
  }
  if (alongRow) {
    rec.TabWidth = twips;
    rec.tabWidthPx = static_cast<int16_t>(px);
  } else {
    rec.TabHeight = twips;
    rec.tabHeightPx = static_cast<int16_t>(px);
  }
  RepaintAll(rec);
  return kStatusOk;
}

}  // namespace

// Marks the whole window for repainting with its background erased. The drawing itself comes
// later, through the paint message.
void RepaintAll(const TabRecord& rec) { InvalidateRect(rec.controlWindow, nullptr, 1); }

// Darkens each colour byte by 64, except bytes of 255 and bytes up to 64, which stay. 0x00C0C0C0
// becomes 0x00808080, and 0x00FF4080 becomes 0x00FF4040. The top byte is dropped.
uint32_t ShadowColor(uint32_t color) {
  uint32_t shadow = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t byte = (color >> shift) & 0xFF;
    if (byte != 255 && byte > 64) byte -= 64;
    shadow |= byte << shift;
  }
  return shadow;
}

int32_t SetStyle3D(TabRecord& rec, int32_t value) {
  rec.Style3D = LowWord(value);
  RepaintAll(rec);
  return kStatusOk;
}

int32_t SetFrontTabColor(TabRecord& rec, int32_t value) {
  rec.FrontTabColor = static_cast<uint32_t>(value);
  rec.frontShadow = ShadowColor(rec.FrontTabColor);
  RepaintAll(rec);
  return kStatusOk;
}

int32_t SetBackTabColor(TabRecord& rec, int32_t value) {
  rec.BackTabColor = static_cast<uint32_t>(value);
  rec.backShadow = ShadowColor(rec.BackTabColor);
  RepaintAll(rec);
  return kStatusOk;
}

// The pixel extents stay as they were computed for the old axis.
int32_t SetPosition(TabRecord& rec, int32_t value) { return SetRange(rec, &TabRecord::Position, value, 3); }
int32_t SetAngle(TabRecord& rec, int32_t value) { return SetRange(rec, &TabRecord::Angle, value, 3); }
int32_t SetStyle(TabRecord& rec, int32_t value) { return SetRange(rec, &TabRecord::Style, value, 3); }
int32_t SetAlignment(TabRecord& rec, int32_t value) { return SetRange(rec, &TabRecord::Alignment, value, 8); }
int32_t SetTabWidth(TabRecord& rec, int32_t value) { return SetExtent(rec, value, true); }
int32_t SetTabHeight(TabRecord& rec, int32_t value) { return SetExtent(rec, value, false); }

int32_t SetTabs(TabRecord& rec, int32_t value) {
  const int16_t v = LowWord(value);
  if (v <= 0) return kStatusInvalidValue;
  if (v < rec.CurrTab) return kStatusOk;  // never below the current tab; quietly kept
  // The row moves back so that no slot stays empty. With tabs 4 to 8 visible and v = 6, five tabs
  // are visible, so FirstTab becomes 4 + (6 - 8) = 2 and the row shows 2 to 6. If more tabs were
  // visible than remain, it starts at 1.
  if (v < rec.lastVisible) {
    const int16_t visible = static_cast<int16_t>(rec.lastVisible - rec.FirstTab + 1);
    if (visible > v)
      rec.FirstTab = 1;
    else
      rec.FirstTab = static_cast<int16_t>(rec.FirstTab + (v - rec.lastVisible));  // tab v ends the row
  }
  rec.Tabs = v;
  RepaintAll(rec);
  return kStatusOk;
}

int32_t SetCurrTab(TabRecord& rec, int32_t value) {
  const int16_t v = LowWord(value);
  if (v < 1 || v > rec.Tabs) return kStatusInvalidValue;
  rec.CurrTab = v;
  RepaintAll(rec);
  return kStatusOk;
}

// The table is indexed by distance from kPropStyle3D, so its order must follow the property
// numbers.
PropertySetter SetterFor(unsigned property) {
  static constexpr PropertySetter kSetters[] = {
      SetStyle3D,   SetFrontTabColor, SetBackTabColor, SetPosition, SetAngle,   SetStyle,
      SetAlignment, SetTabWidth,      SetTabHeight,    SetTabs,     SetCurrTab,
  };
  if (property < kPropStyle3D || property > kPropCurrTab) return nullptr;
  return kSetters[property - kPropStyle3D];
}

void CreateDefaults(TabRecord& rec, HCTL hctl) {
  rec.Style3D = 0;
  rec.FrontTabColor = 0x00FFFFFF;
  rec.BackTabColor = 0x00FFFFFF;
  rec.Position = 0;
  rec.Angle = 0;
  rec.Style = 0;
  rec.Alignment = 7;  // "7 - Center - Middle"
  rec.TabWidth = 720;
  rec.TabHeight = 480;
  rec.Tabs = 1;
  rec.CurrTab = 1;
  rec.FirstTab = 1;
  rec.aboutText = HostNewString(hctl, kBanner);
  // Converted directly, without the limits and the client area lookup of SetExtent.
  rec.tabWidthPx = static_cast<int16_t>(HostTwipsToPixelsX(720));
  rec.tabHeightPx = static_cast<int16_t>(HostTwipsToPixelsY(480));
  rec.arrowsShown = 0;
  rec.pressedArrow = 0;
}

void ReleaseStrings(TabRecord& rec) {
  if (rec.aboutText != 0) HostFreeString(rec.aboutText);
  if (rec.captionText != 0) HostFreeString(rec.captionText);
  // Zeroed handles make a second call free nothing.
  rec.aboutText = 0;
  rec.captionText = 0;
}

}  // namespace pelix
