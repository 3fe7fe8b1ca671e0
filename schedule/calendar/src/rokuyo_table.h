// The rokuyo table, one row per year from RokuyoFirstYear.
#pragma once

#include <array>
#include <cstdint>

#include "schedule/rokuyo_calendar.h"

namespace schedule {

inline constexpr int RokuyoTableYears = RokuyoLastYear - RokuyoFirstYear + 1;

extern const std::array<std::array<std::uint32_t, 12>, RokuyoTableYears> RokuyoTable;

}  // namespace schedule
