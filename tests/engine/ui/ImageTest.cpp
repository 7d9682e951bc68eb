#include "engine/ui/Image.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A fish's last drain step passes zero or negative health: the bar must show empty, not wrap or overflow.
TEST(Image, FillAmountStaysWithinZeroAndOne) {
    engine::Scene scene;
    auto& bar = scene.CreateGameObject("health").AddComponent<engine::Image>();
    bar.type = engine::Image::Type::Filled;
    const struct {
        float set;
        float fill;
    } cases[] = {{0.4f, 0.4f},
                 {-3.0f / 10.0f, 0.0f},
                 {1.5f, 1.0f},
                 {std::nanf(""), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f},
                 {-std::numeric_limits<float>::infinity(), 0.0f}};
    for (const auto& c : cases) {
        bar.SetFillAmount(c.set);
        EXPECT_EQ(bar.FillAmount(), c.fill) << "set " << c.set;
    }
}

} // namespace
