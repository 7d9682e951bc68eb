#pragma once

#include <cstdint>
#include <vector>

namespace game {

/// Experience per account level: entry i is the experience needed to finish account level i.
struct LevelsExpSO {
    std::vector<int32_t> LevelsExp;
};

} // namespace game
