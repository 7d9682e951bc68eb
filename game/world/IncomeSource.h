#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

/// Where a credit of Soft comes from, as the balancing report splits the income.
enum class IncomeSource : size_t { Catches, Runners, Catchers, Farms, Adverts };

inline constexpr size_t IncomeSourceCount = 5;

/// The sources' names as the report writes them, in enumeration order.
inline constexpr std::array<std::string_view, IncomeSourceCount> IncomeSourceNames{"catches", "runners", "catchers",
                                                                                   "farms", "adverts"};

} // namespace game
