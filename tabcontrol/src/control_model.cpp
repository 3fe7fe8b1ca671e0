// The control model of PelixFrame: property and event lists, descriptors,
// help contexts and the registration with the host.
#include "tabcontrol/control_procedure.h"
#include "tabcontrol/tab_record.h"

namespace pelix {
namespace {

constexpr uint32_t kCustomFlags = PF_fSetMsg | PF_fGetData | PF_fSaveData;  // 0x00012400

constexpr char kPositionTexts[] =
    "0 - Top\0"
    "1 - Bottom\0"
    "2 - Left\0"
    "3 - Right\0";
constexpr char kAngleTexts[] =
    "0 - 0度\0"
    "1 - 90度\0"
    "2 - 180度\0"
    "3 - 270度\0";
constexpr char kStyleTexts[] =
    "0 - Normal\0"
    "1 - Slant\0"
    "2 - Round\0"
    "3 - Square\0";
constexpr char kAlignmentTexts[] =
    "0 - Left - Top\0"
    "1 - Left - Middle\0"
    "2 - Left - Bottom\0"
    "3 - Right - Top\0"
    "4 - Right - Middle\0"
    "5 - Right - Bottom\0"
    "6 - Center - Top\0"
    "7 - Center - Middle\0"
    "8 - Center - Bottom\0";

PROPLISTENTRY Custom(int index) { return reinterpret_cast<PROPLISTENTRY>(&kCustomProperties[index - kPropStyle3D]); }
EVENTLISTENTRY Event(const EVENTINFO& e) { return reinterpret_cast<EVENTLISTENTRY>(&e); }

HINSTANCE gInstance = 0;

struct HelpEntry {
  uint8_t kind;
  uint8_t number;
  uint16_t context;
};

constexpr HelpEntry kHelpTable[] = {
    {1, kPropBackColor, 9000}, {1, kPropForeColor, 14000},     {1, kPropCaption, 11000},
    {1, kPropStyle3D, 18000},  {1, kPropFrontTabColor, 15000}, {1, kPropBackTabColor, 10000},
    {1, kPropPosition, 16000}, {1, kPropAngle, 8000},          {1, kPropStyle, 17000},
    {1, kPropAlignment, 7000}, {1, kPropTabWidth, 21000},      {1, kPropTabHeight, 19000},
    {1, kPropTabs, 20000},     {1, kPropCurrTab, 12000},       {1, kPropFirstTab, 13000},
    {2, kEventChange, 22000},  {2, kEventTopChange, 23000},
};

}  // namespace

const PROPINFO kCustomProperties[13] = {
    {"Style3D", kCustomFlags | DT_BOOL, 0, 0, 0, nullptr, 0},
    {"FrontTabColor", kCustomFlags | DT_COLOR, 2, 0, 0, nullptr, 0},
    {"BackTabColor", kCustomFlags | DT_COLOR, 6, 0, 0, nullptr, 0},
    {"Position", kCustomFlags | DT_ENUM, 10, 0, 0, kPositionTexts, 3},
    {"Angle", kCustomFlags | DT_ENUM, 12, 0, 0, kAngleTexts, 3},
    {"Style", kCustomFlags | DT_ENUM, 14, 0, 0, kStyleTexts, 3},
    {"Alignment", kCustomFlags | DT_ENUM, 16, 0, 0, kAlignmentTexts, 8},
    {"TabWidth", kCustomFlags | DT_XPOS, 18, 0, 0, nullptr, 0},
    {"TabHeight", kCustomFlags | DT_YPOS, 22, 0, 0, nullptr, 0},
    {"Tabs", kCustomFlags | DT_SHORT, 26, 0, 0, nullptr, 0},
    {"CurrTab", kCustomFlags | DT_SHORT, 28, 0, 0, nullptr, 0},
    // Hidden, not assignable at run time, still saved with the form.
    {"FirstTab", 0x00013802, 30, 0, 0, nullptr, 0},
    // Shows the banner at design time; neither readable nor writable at run time.
    {"(About)", 0x02013401, 32, 0, 0, nullptr, 0},
};

const PROPLISTENTRY kPropertyList[kPropertyCount + 1] = {
    0xFFFF,     0xFFFE,     0xFFFC,     0xFFFB,     0xFFFA,     0xFFF9,     0xFFF8,     0xFFF7,  // name .. height
    0xFFF6,     0xFFF5,     0xFFF4,     0xFFF3,                                                  // enabled .. caption
    0xFFF2,     0xFFF1,     0xFFF0,     0xFFEF,     0xFFEE,     0xFFED,                          // font
    0xFFEC,     0xFFEB,     0xFFEA,     0xFFE9,     0xFFE6,     0xFFE0,  // tab order .. help context
    Custom(24), Custom(25), Custom(26), Custom(27), Custom(28), Custom(29), Custom(30), Custom(31),
    Custom(32), Custom(33), Custom(34), Custom(35), Custom(36),
    0xFFFD,  // window handle
    0,
};

const EVENTINFO kChangeEvent = {"Change", 0, 0, nullptr, nullptr, 0};
const EVENTINFO kTopChangeEvent = {"TopChange", 0, 0, nullptr, nullptr, 0};

// The two 0xF000 entries are reserved slots that the host skips: they keep the
// standard events at the list indexes 4-7.
const EVENTLISTENTRY kEventList[kEventCount + 1] = {
    Event(kChangeEvent), Event(kTopChangeEvent), 0xF000, 0xF000, 0xFFFF, 0xFFFE, 0xFFFD, 0xFFFC, 0,
};

const MODEL kControlModel = {
    0x0200,
    0x0000000B,  // arrow keys, focus, holds other controls
    &ControlProcedure,
    3,  // CS_VREDRAW | CS_HREDRAW
    0,
    sizeof(TabRecord),
    100,
    kDefaultName,
    kClassName,
    nullptr,
    kPropertyList,
    kEventList,
    kPropCaption,
    kEventChange,
    kPropCaption,
};

uint32_t HelpContext(unsigned kind, unsigned number) {
  if (kind == 3) return 1000;
  for (const HelpEntry& e : kHelpTable)
    if (e.kind == kind && e.number == number) return e.context;
  return 0;
}

HINSTANCE LibraryInstance() { return gInstance; }

int LibMain(HINSTANCE instance, WORD, WORD, const char*) {
  gInstance = instance;
  return 1;
}

int16_t RegisterControlModel() { return HostRegisterModel(gInstance, &kControlModel); }

}  // namespace pelix
