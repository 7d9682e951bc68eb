#pragma once

namespace game {

/// Physics layers of the world's objects. Fish never touch each other, which keeps the trigger
/// pass small in crowded groups.
inline constexpr int DefaultLayer = 0;
inline constexpr int FishLayer = 8;
inline constexpr int PlayerLayer = 9;
inline constexpr int RunnerLayer = 10;

} // namespace game
