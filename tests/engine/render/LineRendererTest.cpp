/*
 * Checks that a point index past either end of the list is logged as an assert, reads back as zero
 * and leaves the stored points as they were, and that a negative count empties the list.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Scene.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::LineRenderer;
using engine::Vector3;

TEST(LineRenderer, PointOutsideTheListAssertsAndChangesNothing) {
    testsupport::CapturedLog log;
    engine::Scene scene;
    auto& line = scene.CreateGameObject("beam").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {1.0f, 2.0f, 3.0f});

    // Two points make 0 and 1 the valid indices, so these miss by one on either side.
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        line.SetPosition(index, {9.0f, 9.0f, 9.0f});
        EXPECT_EQ(line.GetPosition(index), Vector3(0.0f));
    }
    EXPECT_EQ(line.positions, (std::vector<Vector3>{Vector3(0.0f), Vector3(1.0f, 2.0f, 3.0f)}));
    EXPECT_EQ(log.Count(engine::LogType::Assert, "SetPosition"), 2);
    EXPECT_EQ(log.Count(engine::LogType::Assert, "GetPosition"), 2);

    line.SetPositionCount(-3);
    EXPECT_EQ(line.PositionCount(), 0);
}

} // namespace
