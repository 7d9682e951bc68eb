/*
 * Pins down how a queue of raw pointers rotates. GetPoolObject hands out the front pointer and
 * puts it back at the end, so the length stays the same, while DequeueItem takes the front out for
 * good. The pointed-to objects belong to the fixture, not to the pool, and the tests tell them
 * apart by address.
 */
#include "game/data/EnqueuePoolData.h"

#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

struct Pooled {
    int id = 0;
};

class EnqueuePoolDataTest : public ::testing::Test {
protected:
    Pooled a{1}, b{2}, c{3};
};

TEST_F(EnqueuePoolDataTest, GetPoolObjectCyclesThroughTheListInOrder) {
    game::EnqueuePoolData<Pooled> pool({&a, &b, &c});
    const std::vector<Pooled*> expected = {&a, &b, &c, &a, &b};
    for (Pooled* object : expected) {
        EXPECT_EQ(pool.GetPoolObject(), object);
        EXPECT_EQ(pool.GetLength(), 3);
    }
    // Five hand-outs from a, b, c move the front by 5 mod 3 = 2 places, so c is next.
    EXPECT_EQ(pool.PoolQueue(), (std::deque<Pooled*>{&c, &a, &b}));
}

TEST_F(EnqueuePoolDataTest, ObjectAddedAfterAHandOutSitsBehindIt) {
    game::EnqueuePoolData<Pooled> pool({&a, &b});
    EXPECT_EQ(pool.GetPoolObject(), &a);
    // The queue is b, a here, because a went to the back when it was handed out; c lands behind
    // it.
    pool.Add(&c);
    EXPECT_EQ(pool.GetLength(), 3);
    EXPECT_EQ(pool.GetPoolObject(), &b);
    EXPECT_EQ(pool.GetPoolObject(), &a);
    EXPECT_EQ(pool.GetPoolObject(), &c);
}

TEST_F(EnqueuePoolDataTest, ObjectAddedTwiceIsHandedOutTwicePerCycle) {
    game::EnqueuePoolData<Pooled> pool({&a});
    // Add does not look for duplicates: the queue becomes a, a, b.
    pool.Add(&a);
    pool.Add(&b);
    EXPECT_EQ(pool.GetLength(), 3);
    EXPECT_EQ(pool.GetPoolObject(), &a);
    EXPECT_EQ(pool.GetPoolObject(), &a);
    EXPECT_EQ(pool.GetPoolObject(), &b);
}

TEST_F(EnqueuePoolDataTest, EmptyPoolHandsOutNothing) {
    game::EnqueuePoolData<Pooled> pool(std::vector<Pooled*>{});
    EXPECT_EQ(pool.GetLength(), 0);
    EXPECT_EQ(pool.GetPoolObject(), nullptr);
    EXPECT_EQ(pool.GetLength(), 0);
}

TEST_F(EnqueuePoolDataTest, DequeueItemRemovesTheFrontAndClearQueueEmpties) {
    game::EnqueuePoolData<Pooled> pool({&a, &b, &c});
    EXPECT_EQ(pool.DequeueItem(), &a);
    EXPECT_EQ(pool.GetLength(), 2);
    // Only b and c still rotate, so the third call is back at b and a never turns up again.
    EXPECT_EQ(pool.GetPoolObject(), &b);
    EXPECT_EQ(pool.GetPoolObject(), &c);
    EXPECT_EQ(pool.GetPoolObject(), &b);

    pool.ClearQueue();
    EXPECT_EQ(pool.GetLength(), 0);
    EXPECT_EQ(pool.GetPoolObject(), nullptr);
    EXPECT_EQ(a.id, 1); // the pool never touches its objects
}

TEST_F(EnqueuePoolDataTest, DequeueItemOnAnEmptyPoolAssertsAndGivesNull) {
    game::EnqueuePoolData<Pooled> pool;
    testsupport::CapturedLog log;
    EXPECT_EQ(pool.DequeueItem(), nullptr);
    // Taking from an empty pool is reported as an Assert log entry besides the null result. The
    // capture has to exist before the call whose entry it counts.
    EXPECT_EQ(log.Count(engine::LogType::Assert, "empty pool"), 1);
    EXPECT_EQ(pool.GetLength(), 0);
}

TEST_F(EnqueuePoolDataTest, NullObjectIsRefused) {
    game::EnqueuePoolData<Pooled> pool({&a});
    testsupport::CapturedLog log;
    pool.Add(nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Assert, "null"), 1);
    // The refused null leaves no slot behind, so a is still the next hand-out.
    EXPECT_EQ(pool.GetLength(), 1);
    EXPECT_EQ(pool.GetPoolObject(), &a);
}

TEST_F(EnqueuePoolDataTest, SetPoolQueueReplacesTheQueue) {
    game::EnqueuePoolData<Pooled> pool({&a});
    pool.SetPoolQueue({&c, &b});
    EXPECT_EQ(pool.GetPoolObject(), &c);
    EXPECT_EQ(pool.GetPoolObject(), &b);
    EXPECT_EQ(pool.GetLength(), 2);
}

} // namespace
