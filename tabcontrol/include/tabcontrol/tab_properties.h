// Creation, destruction and the property setters of the tab control.
#pragma once

#include "tabcontrol/tab_record.h"

namespace pelix {

// A setter takes the new value (16-bit properties use its low word) and
// returns kStatusOk or kStatusInvalidValue; a refused value changes nothing.
using PropertySetter = int32_t (*)(TabRecord& rec, int32_t value);

int32_t SetStyle3D(TabRecord& rec, int32_t value);
int32_t SetFrontTabColor(TabRecord& rec, int32_t value);
int32_t SetBackTabColor(TabRecord& rec, int32_t value);
int32_t SetPosition(TabRecord& rec, int32_t value);
int32_t SetAngle(TabRecord& rec, int32_t value);
int32_t SetStyle(TabRecord& rec, int32_t value);
int32_t SetAlignment(TabRecord& rec, int32_t value);
int32_t SetTabWidth(TabRecord& rec, int32_t value);
int32_t SetTabHeight(TabRecord& rec, int32_t value);
int32_t SetTabs(TabRecord& rec, int32_t value);
int32_t SetCurrTab(TabRecord& rec, int32_t value);

// The setter of property number 24-34, or nullptr for any other number.
PropertySetter SetterFor(unsigned property);

// Shadow of a stored colour: each of the three low bytes that is neither 255
// nor at most 64 is lowered by 64; the top byte becomes 0.
uint32_t ShadowColor(uint32_t color);

// Invalidates the whole client area with erasing.
void RepaintAll(const TabRecord& rec);

// Values of a new control (the record arrives zero-filled).
void CreateDefaults(TabRecord& rec, HCTL hctl);
// Releases the host strings of the record.
void ReleaseStrings(TabRecord& rec);

}  // namespace pelix
