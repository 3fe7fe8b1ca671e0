// The system colours: one table for the control host's GetSysColor and the
// forms' colours with bit 31 set.
#pragma once

#include <cstdint>

namespace fh {

// The colour (0x00BBGGRR) of system colour `index` (0 scroll bar … 20 button
// highlight, as the old desktop's default scheme); black for other indexes.
uint32_t SystemColor(int index);

// A stored colour as shown: bit 31 set means the system colour whose index
// is in the low byte; otherwise the low 24 bits.
uint32_t ResolveColor(uint32_t color);

}  // namespace fh
