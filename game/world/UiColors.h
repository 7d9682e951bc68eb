#pragma once

#include "engine/ui/Color.h"

/// The interface's colours, shared by the screens so that they read as one game with the HUD.
namespace game::colors {

inline constexpr engine::Color Backdrop{0.0f, 0.02f, 0.05f, 0.6f};   ///< dims the sea behind a screen
inline constexpr engine::Color PanelRim{0.3f, 0.62f, 0.86f, 1.0f};   ///< a screen's edge
inline constexpr engine::Color Panel{0.05f, 0.16f, 0.26f, 0.98f};    ///< a screen's face
inline constexpr engine::Color Header{0.02f, 0.09f, 0.16f, 0.9f};    ///< the band under a screen's title
inline constexpr engine::Color Row{0.1f, 0.26f, 0.4f, 1.0f};         ///< an item, a block of a screen
inline constexpr engine::Color IconBack{0.2f, 0.42f, 0.6f, 1.0f};    ///< the disc behind an item's symbol
inline constexpr engine::Color Title{1.0f, 0.9f, 0.55f, 1.0f};       ///< titles and amounts to notice
inline constexpr engine::Color Note{0.75f, 0.88f, 1.0f, 1.0f};       ///< second lines: levels, names
inline constexpr engine::Color Buy{0.2f, 0.7f, 0.35f, 1.0f};         ///< a price that can be paid
inline constexpr engine::Color Blocked{0.4f, 0.42f, 0.46f, 1.0f};    ///< a price that cannot
inline constexpr engine::Color Close{0.78f, 0.26f, 0.26f, 1.0f};     ///< closing and cancelling
inline constexpr engine::Color Action{0.1f, 0.45f, 0.75f, 1.0f};      ///< the HUD's buttons, switches
inline constexpr engine::Color Collect{0.95f, 0.65f, 0.15f, 1.0f};   ///< taking what waits: farms, the boat
inline constexpr engine::Color Track{0.0f, 0.0f, 0.0f, 0.45f};       ///< behind bars and sliders
inline constexpr engine::Color Cover{0.0f, 0.02f, 0.06f, 0.42f};     ///< over what cannot be had yet

} // namespace game::colors
