#include "game/world/PreyChooser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/controllers/LevelWallController.h"
#include "game/models/SimpleFishModel.h"
#include "game/world/ClosedWalls.h"
#include "tests/game/managers/ProgressFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <utility>
#include <vector>

namespace {

using game::CurrencyEnum;

// The way from `from` to `to`, seen from above, crosses `box`: the slab test, written out plainly.
bool Crosses(engine::Vector3 from, engine::Vector3 to, const engine::Bounds& box) {
    float enter = 0.0f;
    float leave = 1.0f;
    const float starts[2] = {from.x, from.z};
    const float ends[2] = {to.x, to.z};
    const float lows[2] = {box.min.x, box.min.z};
    const float highs[2] = {box.max.x, box.max.z};
    for (int axis = 0; axis < 2; ++axis) {
        const float delta = ends[axis] - starts[axis];
        if (std::abs(delta) < 1e-6f) {
            if (starts[axis] < lows[axis] || starts[axis] > highs[axis]) return false;
            continue;
        }
        float t0 = (lows[axis] - starts[axis]) / delta;
        float t1 = (highs[axis] - starts[axis]) / delta;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

/// Fish of a few kinds and walls in a scene with the player's progress; `Plain` is the choice made the plain
/// way, every fish scored in list order, to hold the chooser to.
struct Sea : gametest::ProgressFixture {
    std::deque<game::FishAreaSO> kinds;
    std::vector<game::BaseFishModel*> fish;
    std::vector<std::pair<game::LevelWallController*, engine::Bounds>> walls;
    game::ClosedWalls closedWalls;
    game::PreyChooser chooser;
    game::PreyChooser::WantedCurrencies wanted{};

    Sea() {
        // Two kinds alike in worth and catch time, so fish of different kinds tie; a heavy one; one worth
        // less than 1; one bringing a currency that may be wanted.
        AddKind(2.0f, 1, 10, {{CurrencyEnum::Soft, 5}});
        AddKind(2.0f, 1, 12, {{CurrencyEnum::Soft, 3}, {CurrencyEnum::Hard, 0}});
        AddKind(8.0f, 4, 60, {{CurrencyEnum::Soft, 40}});
        AddKind(0.5f, 1, 0, {});
        AddKind(4.0f, 2, 5, {{CurrencyEnum::Secondary_Small, 2}, {CurrencyEnum::Soft, 1}});
    }

    void AddKind(float health, int32_t weight, int32_t exp, std::vector<game::FishCurrencyData> rewards) {
        game::FishAreaSO& kind = kinds.emplace_back();
        kind.Health = health;
        kind.Weight = weight;
        kind.Exp = exp;
        kind.CurrencyData = std::move(rewards);
    }

    game::BaseFishModel& AddFish(const game::FishAreaSO* kind, engine::Vector3 at) {
        auto& model = scene.CreateGameObject("fish").AddComponent<game::SimpleFishModel>();
        model.SetFishData(kind);
        model.transform().SetPosition(at);
        fish.push_back(&model);
        return model;
    }

    game::LevelWallController& AddWall(engine::Vector3 min, engine::Vector3 max) {
        auto& wall = scene.CreateGameObject("wall").AddComponent<game::LevelWallController>();
        walls.emplace_back(&wall, engine::Bounds{min, max});
        closedWalls.Add(&wall, walls.back().second);
        return wall;
    }

    void Begin(size_t followedFrom = game::PreyChooser::FollowedSeaFish) {
        scene.Start();
        chooser.SetFish(fish, followedFrom);
    }

    const game::BaseFishModel* Choose(const game::PreyChooser::Reach& reach) {
        closedWalls.LookFrom(reach.here);
        return chooser.Choose(reach, closedWalls);
    }

    const game::BaseFishModel* Plain(const game::PreyChooser::Reach& reach) const {
        const game::BaseFishModel* best = nullptr;
        float bestScore = 0.0f;
        for (const game::BaseFishModel* model : fish) {
            const game::FishAreaSO* data = model->FishData();
            if (model->FishStatus() != game::FishStatus::Free || data == nullptr || data->Weight > reach.room) continue;
            float worth = static_cast<float>(data->Exp);
            bool brings = false;
            for (const game::FishCurrencyData& reward : data->CurrencyData) {
                worth += reward.CurrencyType == CurrencyEnum::Soft ? static_cast<float>(reward.Value) : 0.0f;
                brings = brings || (reward.Value > 0 && wanted[static_cast<size_t>(reward.CurrencyType)]);
            }
            if (brings) worth *= 3.0f;
            const engine::Vector3 there = model->transform().Position();
            const float seconds =
                game::HorizontalDistance(reach.here, there) / reach.topSpeed + data->Health / reach.drainPerSecond + 1.0f;
            const float score = std::max(worth, 1.0f) / seconds;
            if (!(score > bestScore) || Hidden(reach.here, there)) continue;
            bestScore = score;
            best = model;
        }
        return best;
    }

    bool Hidden(engine::Vector3 from, engine::Vector3 to) const {
        return std::any_of(walls.begin(), walls.end(), [&](const auto& wall) {
            return !wall.first->IsOpened() && Crosses(from, to, wall.second);
        });
    }
};

TEST(PreyChooser, ChoosesTheFishAPlainScanChooses) {
    // Read fish by fish, and followed in grids by place (as a sea too full for the caches is).
    for (const size_t followedFrom : {game::PreyChooser::FollowedSeaFish, size_t{1}}) {
        SCOPED_TRACE(followedFrom);
        Sea sea;
        std::mt19937 random(11);
        // Places on a grid of whole units, so that fish share places (ties), lie on the walls' sides and line
        // up with the submarine; the walls have whole-unit sides too. Now and then a fish or the submarine goes
        // far beyond where the fish stood at first.
        std::uniform_int_distribution<int> grid(-30, 30);
        const auto place = [&] {
            const float far = random() % 40 == 0 ? 400.0f * static_cast<float>(grid(random)) : 0.0f;
            return engine::Vector3(grid(random) + far, 1.5f, grid(random));
        };
        for (int i = 0; i < 80; ++i) {
            const game::FishAreaSO* kind = i % 17 == 16 ? nullptr : &sea.kinds[static_cast<size_t>(i) % sea.kinds.size()];
            sea.AddFish(kind, place());
        }
        std::vector<game::LevelWallController*> walls{
            &sea.AddWall({10.0f, 0.0f, -30.0f}, {12.0f, 14.0f, 30.0f}), &sea.AddWall({-30.0f, 0.0f, 8.0f}, {5.0f, 14.0f, 9.0f}),
            &sea.AddWall({-12.0f, 0.0f, -20.0f}, {-11.0f, 14.0f, 20.0f}), &sea.AddWall({-4.0f, 0.0f, -4.0f}, {4.0f, 14.0f, 4.0f})};
        sea.Begin(followedFrom);

        engine::Transform* holder = &sea.scene.CreateGameObject("catcher").transform();
        // A fish put on this shelf moves with the shelf's offset, and back off it, without a move of its own.
        engine::Transform& shelf = sea.scene.CreateGameObject("shelf").transform();
        shelf.SetPosition({7.0f, 0.0f, -3.0f});
        game::PreyChooser::Reach reach;
        int chosen = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            SCOPED_TRACE(frame);
            // Some fish swim off, some are caught or let go; now and then a wall opens, a currency is wanted or
            // a fish is put on the shelf or taken off it.
            for (int moves = 0; moves < 12; ++moves) {
                game::BaseFishModel& model = *sea.fish[random() % sea.fish.size()];
                model.transform().SetPosition(place());
                if (model.FishData() == nullptr) continue;
                if (random() % 3 == 0) {
                    model.StartCatching(holder, 1.0f);
                } else {
                    model.InterruptCatching();
                }
            }
            if (frame % 10 == 0) {
                engine::Transform& moved = sea.fish[random() % sea.fish.size()]->transform();
                moved.SetParent(moved.Parent() == nullptr ? &shelf : nullptr, false);
            }
            if (frame % 700 == 699) walls[static_cast<size_t>(frame / 700)]->DisableWall();
            if (frame % 50 == 0) {
                sea.wanted[static_cast<size_t>(CurrencyEnum::Secondary_Small)] = random() % 2 == 0;
                sea.wanted[static_cast<size_t>(CurrencyEnum::Hard)] = random() % 2 == 0;
                sea.chooser.SetWanted(sea.wanted);
            }
            // The submarine keeps its place, hold, speed and catching speed for a few frames, so the last choice is
            // often the right one again and a currency may come to be wanted in between.
            if (frame % 4 == 0) {
                const engine::Vector3 here = random() % 5 == 0 ? engine::Vector3(10.0f, 1.0f, grid(random)) : place();
                reach = {here, static_cast<int32_t>(random() % 6), 1.0f + static_cast<float>(random() % 30),
                         0.5f + static_cast<float>(random() % 20)};
            }
            const game::BaseFishModel* expected = sea.Plain(reach);
            ASSERT_EQ(sea.Choose(reach), expected);
            chosen += expected != nullptr;
        }
        EXPECT_GT(chosen, 1000) << "most frames have a fish to choose";
    }
}

TEST(PreyChooser, FishFollowedInAGridAreLetGoWhenTheChooserIs) {
    // Under the address sanitizer a move told to a chooser that is gone is a fault.
    Sea sea;
    game::BaseFishModel& model = sea.AddFish(&sea.kinds[0], {5.0f, 0.0f, 5.0f});
    sea.Begin(1);
    sea.chooser.SetFish(sea.fish, 1); // again: the first grid lets go of the fish
    sea.chooser.Forget();
    {
        game::PreyChooser other;
        other.SetFish(sea.fish, 1);
        EXPECT_EQ(other.Choose({engine::Vector3(0.0f), 3, 10.0f, 10.0f}, sea.closedWalls), &model);
    }
    model.transform().SetPosition({50.0f, 0.0f, 50.0f});
    EXPECT_EQ(sea.Choose({engine::Vector3(0.0f), 3, 10.0f, 10.0f}), nullptr) << "forgotten";
}

TEST(PreyChooser, TheFirstOfEqualFishWinsOverTheLastChoice) {
    Sea sea;
    game::BaseFishModel& first = sea.AddFish(&sea.kinds[0], {5.0f, 0.0f, 5.0f});
    game::BaseFishModel& second = sea.AddFish(&sea.kinds[0], {5.0f, 0.0f, 5.0f});
    sea.Begin();
    engine::Transform* holder = &sea.scene.CreateGameObject("catcher").transform();
    const game::PreyChooser::Reach reach{engine::Vector3(0.0f), 3, 10.0f, 10.0f};

    first.StartCatching(holder, 1.0f);
    EXPECT_EQ(sea.Choose(reach), &second);
    first.InterruptCatching();
    EXPECT_EQ(sea.Choose(reach), &first) << "as good, and first in the list";
}

TEST(PreyChooser, ACurrencyComingToBeWantedChangesTheNextChoiceFromTheSameReach) {
    Sea sea;
    // Near but worth little until its Secondary_Small is wanted; far and worth more.
    game::BaseFishModel& bringer = sea.AddFish(&sea.kinds[4], {1.0f, 0.0f, 0.0f});
    game::BaseFishModel& rich = sea.AddFish(&sea.kinds[0], {20.0f, 0.0f, 0.0f});
    sea.Begin();
    const game::PreyChooser::Reach reach{engine::Vector3(0.0f), 5, 10.0f, 1.0f};

    EXPECT_EQ(sea.Choose(reach), &rich);
    sea.wanted[static_cast<size_t>(CurrencyEnum::Secondary_Small)] = true;
    sea.chooser.SetWanted(sea.wanted);
    EXPECT_EQ(sea.Choose(reach), &bringer);
    EXPECT_EQ(sea.Plain(reach), &bringer);
}

TEST(PreyChooser, AFishBehindAClosedWallIsChosenOnceTheWallOpens) {
    Sea sea;
    game::BaseFishModel& near = sea.AddFish(&sea.kinds[0], {-3.0f, 0.0f, 0.0f});
    game::BaseFishModel& rich = sea.AddFish(&sea.kinds[2], {6.0f, 0.0f, 0.0f});
    game::LevelWallController& wall = sea.AddWall({2.0f, 0.0f, -10.0f}, {3.0f, 5.0f, 10.0f});
    sea.Begin();
    const game::PreyChooser::Reach reach{engine::Vector3(0.0f), 5, 10.0f, 10.0f};

    EXPECT_EQ(sea.Choose(reach), &near);
    wall.DisableWall();
    EXPECT_EQ(sea.Choose(reach), &rich);
    EXPECT_EQ(sea.Choose({engine::Vector3(0.0f), 3, 10.0f, 10.0f}), &near) << "too heavy for the room left";
}

TEST(ClosedWalls, SurelyHiddenPointsAreHiddenAndHideIsTheSlabTest) {
    Sea sea;
    const engine::Bounds box{{-1.0f, 0.0f, -5.0f}, {1.0f, 3.0f, 5.0f}};
    sea.AddWall(box.min, box.max);
    // Starts and ends on a quarter-unit grid around the wall, its sides and corners among them.
    int surely = 0;
    for (float sx = -3.0f; sx <= 3.0f; sx += 0.75f) {
        for (float sz = -7.0f; sz <= 7.0f; sz += 1.75f) {
            const engine::Vector3 start(sx, 0.0f, sz);
            sea.closedWalls.LookFrom(start);
            for (float ex = -3.0f; ex <= 3.0f; ex += 0.25f) {
                for (float ez = -7.0f; ez <= 7.0f; ez += 0.25f) {
                    const engine::Vector3 end(ex, 2.0f, ez);
                    const bool hidden = Crosses(start, end, box);
                    ASSERT_EQ(sea.closedWalls.Hide(end), hidden) << sx << "," << sz << " to " << ex << "," << ez;
                    if (!sea.closedWalls.SurelyHide(end)) continue;
                    ASSERT_TRUE(hidden) << sx << "," << sz << " to " << ex << "," << ez;
                    ++surely;
                }
            }
            // A box surely hidden whole: every point of it on the grid is hidden (its high sides left out).
            for (float bx = -3.0f; bx < 3.0f; bx += 0.25f) {
                for (float bz = -7.0f; bz < 7.0f; bz += 0.5f) {
                    const game::PlaceGrid::Box cell{{bx, bz}, {bx + 1.0f, bz + 2.0f}};
                    if (!sea.closedWalls.SurelyHide(cell)) continue;
                    for (float ex = bx; ex < cell.high[0]; ex += 0.25f) {
                        for (float ez = bz; ez < cell.high[1]; ez += 0.25f)
                            ASSERT_TRUE(Crosses(start, {ex, 2.0f, ez}, box)) << ex << "," << ez;
                    }
                    ++surely;
                }
            }
        }
    }
    EXPECT_GT(surely, 1000) << "the cheap test answers for most hidden points";
}

TEST(ClosedWalls, AWayAlongAWallWithNoThicknessIsLeftToHide) {
    // A start a hair off the plane of a wall with no thickness: a way along the plane runs parallel to it and
    // does not cross, one through the plane does.
    Sea sea;
    sea.AddWall({-1.0f, 0.0f, -5.0f}, {-1.0f, 3.0f, 5.0f});
    sea.closedWalls.LookFrom({std::nextafter(-1.0f, 0.0f), 0.0f, 0.0f});
    struct Case {
        engine::Vector3 end;
        bool hidden;
    };
    for (const Case& c : {Case{{-1.0f, 2.0f, 3.0f}, false}, Case{{-2.0f, 2.0f, 3.0f}, true}}) {
        SCOPED_TRACE(c.end.x);
        EXPECT_EQ(sea.closedWalls.Hide(c.end), c.hidden);
        EXPECT_EQ(sea.closedWalls.SurelyHide(c.end), c.hidden);
    }
    // Just below the plane a way is still too short across to be told from one along it.
    EXPECT_FALSE(sea.closedWalls.Hide({std::nextafter(-1.0f, -2.0f), 2.0f, 3.0f}));
    EXPECT_FALSE(sea.closedWalls.SurelyHide(game::PlaceGrid::Box{{-2.0f, 2.0f}, {-1.0f, 3.0f}}));
}

} // namespace
