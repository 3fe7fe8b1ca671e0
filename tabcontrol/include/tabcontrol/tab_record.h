// The control model of the tab control PelixFrame and its instance record.
//
// The host allocates one TabRecord (70 bytes, zero-filled) per control and
// reads the custom properties straight from the offsets named in the property
// descriptors, so the layout below is part of the model and must not change.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include <formshost/ctlhost.h>

namespace pelix {

static_assert(std::endian::native == std::endian::little,
              "the record's fields are little-endian as the host reads them");

#pragma pack(push, 1)
struct TabRecord {
  int16_t Style3D;         // nonzero: 3-D edges on body and tabs
  uint32_t FrontTabColor;  // current tab and body
  uint32_t BackTabColor;   // the other tabs
  int16_t Position;        // 0 top, 1 bottom, 2 left, 3 right
  int16_t Angle;           // caption rotation 0, 90, 180, 270 degrees
  int16_t Style;           // 0 Normal, 1 Slant, 2 Round, 3 Square
  int16_t Alignment;       // caption placement 0-8
  int32_t TabWidth;        // twips, along the row
  int32_t TabHeight;       // twips, across the row
  int16_t Tabs;
  int16_t CurrTab;
  int16_t FirstTab;
  HSZ aboutText;
  HWND controlWindow;  // refreshed from every message
  RECT clientRect;     // as last read
  HFONT tabFont;       // from WM_SETFONT; 0 = none
  HSZ captionText;     // 0 = none
  int16_t tabWidthPx;
  int16_t tabHeightPx;
  uint32_t frontShadow;
  uint32_t backShadow;
  int16_t lastVisible;   // last slot of the row, written by each paint
  int16_t arrowsShown;   // 1 when the scroll buttons are shown
  int16_t pressedArrow;  // 0 both raised, 1 or 2 that button pressed
};
#pragma pack(pop)

static_assert(sizeof(TabRecord) == 70);
static_assert(offsetof(TabRecord, Style3D) == 0);
static_assert(offsetof(TabRecord, FrontTabColor) == 2);
static_assert(offsetof(TabRecord, BackTabColor) == 6);
static_assert(offsetof(TabRecord, Position) == 10);
static_assert(offsetof(TabRecord, Angle) == 12);
static_assert(offsetof(TabRecord, Style) == 14);
static_assert(offsetof(TabRecord, Alignment) == 16);
static_assert(offsetof(TabRecord, TabWidth) == 18);
static_assert(offsetof(TabRecord, TabHeight) == 22);
static_assert(offsetof(TabRecord, Tabs) == 26);
static_assert(offsetof(TabRecord, CurrTab) == 28);
static_assert(offsetof(TabRecord, FirstTab) == 30);
static_assert(offsetof(TabRecord, aboutText) == 32);
static_assert(offsetof(TabRecord, controlWindow) == 36);
static_assert(offsetof(TabRecord, clientRect) == 38);
static_assert(offsetof(TabRecord, tabFont) == 46);
static_assert(offsetof(TabRecord, captionText) == 48);
static_assert(offsetof(TabRecord, tabWidthPx) == 52);
static_assert(offsetof(TabRecord, tabHeightPx) == 54);
static_assert(offsetof(TabRecord, frontShadow) == 56);
static_assert(offsetof(TabRecord, backShadow) == 60);
static_assert(offsetof(TabRecord, lastVisible) == 64);
static_assert(offsetof(TabRecord, arrowsShown) == 66);
static_assert(offsetof(TabRecord, pressedArrow) == 68);

// Property numbers (index in the property list).
enum PropertyNumber : uint16_t {
  kPropBackColor = 2,
  kPropForeColor = 3,
  kPropCaption = 11,
  kPropStyle3D = 24,
  kPropFrontTabColor = 25,
  kPropBackTabColor = 26,
  kPropPosition = 27,
  kPropAngle = 28,
  kPropStyle = 29,
  kPropAlignment = 30,
  kPropTabWidth = 31,
  kPropTabHeight = 32,
  kPropTabs = 33,
  kPropCurrTab = 34,
  kPropFirstTab = 35,
  kPropAbout = 36,
  kPropertyCount = 38,
};

// Event numbers (index in the event list).
enum EventNumber : uint16_t { kEventChange = 0, kEventTopChange = 1, kEventCount = 8 };

// Status of a property setter.
inline constexpr int32_t kStatusOk = 0;
inline constexpr int32_t kStatusInvalidValue = 380;

inline constexpr const char kClassName[] = "PelixFrame";
inline constexpr const char kDefaultName[] = "Pelix";
inline constexpr const char kBanner[] = "PELIX.VBX Ver1.0";
inline constexpr const char kHelpFile[] = "PELIX.HLP";

// The model handed to the host by VBINITCC; its lists end with a 0 entry.
extern const MODEL kControlModel;
extern const PROPLISTENTRY kPropertyList[kPropertyCount + 1];
extern const EVENTLISTENTRY kEventList[kEventCount + 1];
// Descriptors of the custom properties 24-36, in list order.
extern const PROPINFO kCustomProperties[13];
extern const EVENTINFO kChangeEvent;
extern const EVENTINFO kTopChangeEvent;

// Help context of a subject (kind 1 property, 2 event, 3 the control), 0 = none.
uint32_t HelpContext(unsigned kind, unsigned number);

// The instance handle stored by the library entry; VBINITCC registers with it.
HINSTANCE LibraryInstance();
// The library entry: stores the instance handle and returns 1.
int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, const char* cmdLine);
// Registers the model with the host under the stored instance handle.
int16_t RegisterControlModel();

}  // namespace pelix
