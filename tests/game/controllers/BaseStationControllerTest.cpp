#include "game/controllers/BaseStationController.h"

#include "engine/physics/BoxCollider.h"
#include "tests/game/controllers/CatchRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::CurrencyEnum;
using gametest::CatchRig;

constexpr float Frame = CatchRig::Frame;

/// The catching rig plus a station box at z = 50 with its decorative object.
struct StationRig : CatchRig {
    engine::GameObject& stationObject = scene.CreateGameObject("base station");
    game::BaseStationController& station = stationObject.AddComponent<game::BaseStationController>();
    engine::GameObject& anim = scene.CreateGameObject("station decoration");
    engine::ParticleSystem& particles = anim.AddComponent<engine::ParticleSystem>();
    std::vector<std::string> journal;

    StationRig() {
        stationObject.transform().SetPosition({0.0f, 0.0f, 50.0f});
        auto& box = stationObject.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = engine::Vector3(10.0f);
        anim.transform().SetPosition({5.0f, 2.0f, 50.0f});
        anim.transform().SetLocalScale(engine::Vector3(3.0f));
        particles.looping = true;
        station.SetAnimObject(&anim);
        station.SetAnimParticles(&particles);
        station.SetPlayerCargoController(&cargo);
        station.SetFinalHight(20.0f);
        station.SetMovementAnimTime(0.2f); // 10 frames
        station.SetScaleAnimTime(0.1f);    // 5 frames
        scene.Start();
        cargo.SelfDeliveredAction.Add([this] {
            journal.push_back("delivered, soft " + std::to_string(Balance(CurrencyEnum::Soft)));
        });
    }

    void Load(int32_t weight, std::vector<game::FishCurrencyData> currencies) {
        cargo.AddCargo({game::AreaObjectEnum::Tuna, 1, weight, std::move(currencies)});
    }
    void Enter() {
        player.transform().SetPosition({0.0f, 0.0f, 50.0f});
        scene.Tick(Frame);
    }
    void Leave() {
        player.transform().SetPosition({0.0f, 0.0f, 0.0f});
        scene.Tick(Frame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Tick(Frame);
    }
};

TEST(BaseStationController, PlayerVisitHealsCreditsTheHoldAndEmptiesIt) {
    StationRig rig;
    rig.Load(3, {{CurrencyEnum::Soft, 5}, {CurrencyEnum::Secondary_Small, 2}});
    rig.Load(4, {{CurrencyEnum::Soft, 3}});
    rig.health.TakeDamage(7);
    const uint64_t expBefore = rig.Balance(CurrencyEnum::Exp);

    rig.Enter();
    EXPECT_FLOAT_EQ(rig.health.CurrentHp(), static_cast<float>(rig.health.MaxHp()));
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 8u);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Secondary_Small), 2u);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Exp), expBefore) << "experience was credited at the catch";
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 0);
    EXPECT_EQ(rig.journal, std::vector<std::string>{"delivered, soft 8"}) << "credited before the hold is emptied";
    EXPECT_EQ(rig.store.GetString("CURRENCIES_KEY").substr(0, 4), "0,8,") << "the credit is saved";
}

TEST(BaseStationController, EmptyHoldOnlyHeals) {
    StationRig rig;
    rig.health.TakeDamage(7);
    rig.Enter();
    EXPECT_FLOAT_EQ(rig.health.CurrentHp(), static_cast<float>(rig.health.MaxHp()));
    EXPECT_TRUE(rig.journal.empty()) << "no delivery";
    EXPECT_FALSE(rig.station.IsInAnimation());
    EXPECT_FALSE(rig.particles.IsPlaying());
}

TEST(BaseStationController, DeliveryRaisesTheDecorationThenRegrowsIt) {
    StationRig rig;
    rig.Load(1, {{CurrencyEnum::Soft, 1}});
    rig.Enter();
    EXPECT_TRUE(rig.station.IsInAnimation());
    EXPECT_TRUE(rig.particles.IsPlaying());
    rig.Frames(5);
    const engine::Vector3 rising = rig.anim.transform().Position();
    EXPECT_GT(rising.y, 2.0f);
    EXPECT_LT(rising.y, 20.0f);
    EXPECT_FLOAT_EQ(rising.x, 5.0f);
    EXPECT_FLOAT_EQ(rising.z, 50.0f);

    rig.Frames(4); // the rise of 0.2 s ends in the tenth frame
    EXPECT_FALSE(rig.particles.IsPlaying());
    EXPECT_EQ(rig.anim.transform().Position(), engine::Vector3(5.0f, 2.0f, 50.0f)) << "back at its height";
    EXPECT_EQ(rig.anim.transform().LocalScale(), engine::Vector3(0.0f));
    EXPECT_TRUE(rig.station.IsInAnimation());

    rig.Frames(5);
    EXPECT_EQ(rig.anim.transform().LocalScale(), engine::Vector3(3.0f));
    EXPECT_FALSE(rig.station.IsInAnimation());
}

TEST(BaseStationController, DeliveryDuringTheAnimationCreditsWithoutRestartingIt) {
    StationRig rig;
    rig.Load(1, {{CurrencyEnum::Soft, 1}});
    rig.Enter(); // frame 1 of the rise
    rig.Leave();
    rig.Load(1, {{CurrencyEnum::Soft, 10}});
    rig.Enter(); // frame 3
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 11u);
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 0);
    rig.Frames(7); // frame 10: the first rise is over, so none was started again
    EXPECT_EQ(rig.anim.transform().LocalScale(), engine::Vector3(0.0f));
    EXPECT_FALSE(rig.particles.IsPlaying());
}

TEST(BaseStationController, OtherVisitorsAreIgnored) {
    StationRig rig;
    rig.Load(2, {{CurrencyEnum::Soft, 4}});
    auto& fish = rig.AddFish("fish", 1, 1.0f);
    fish.transform().SetPosition({0.0f, 0.0f, 50.0f});
    rig.Frames(2);
    EXPECT_EQ(rig.Balance(CurrencyEnum::Soft), 0u);
    EXPECT_EQ(rig.cargo.GetCurrentCargo(), 2);
}

} // namespace
