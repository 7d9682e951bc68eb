/*
 * Tests the cargo display, which turns the state of the hold into a bar, a text and currency rows.
 * It also answers two events: a failed capacity check brings a warning with a sound, and a
 * delivery brings a text and flying coins. The rig builds the hold, the display and their scene
 * objects; the tests drive the display through the CargoController and read the widgets. Time
 * passes only through Wait, which ticks the scene in fixed steps.
 */
#include "game/ui/CargoUIController.h"

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/FlyingCurrency.h"
#include "tests/game/managers/AudioFixture.h"
#include "tests/game/managers/ProgressFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using game::CurrencyEnum;

// The display is given the addresses of these three, so they have static lifetime and outlive
// every rig. Each ties a currency to the sprite name expected in its row.
const game::CurrencySO SoftIcon{CurrencyEnum::Soft, "coin"};
const game::CurrencySO PearlIcon{CurrencyEnum::Secondary_Small, "pearl"};
const game::CurrencySO HardIcon{CurrencyEnum::Hard, "gem"};

// The fish type is the same for all, as the tests vary only the weight, which fills the hold, and
// the currencies, which feed the rows.
game::GeneralFishData Fish(int32_t weight, std::vector<game::FishCurrencyData> currencies = {}) {
    game::GeneralFishData fish;
    fish.FishType = game::AreaObjectEnum::Tuna;
    fish.Weight = weight;
    fish.FishCurrencyDatas = std::move(currencies);
    return fish;
}

/// The hold (capacity 14 from the fresh record) and its display: bar, text, warning and delivery
/// texts (hidden), three currency rows (Soft, Secondary_Small, Hard) and the coin effect with one coin.
struct CargoDisplayRig : gametest::ProgressFixture {
    // A quarter of a second is exact in binary, so summed steps do not drift and the limits of 2
    // and 5 seconds are met exactly.
    static constexpr float Dt = 0.25f;
    game::CargoController& cargo = player.AddComponent<game::CargoController>();
    gametest::AudioRig sounds{scene};
    // Must come before the widgets: Child parents each of them to hud while the members below are
    // initialised.
    engine::GameObject& hud = scene.CreateGameObject("cargo hud");
    engine::Image& bar = Child("bar").AddComponent<engine::Image>();
    engine::Text& cargoText = Child("cargo text").AddComponent<engine::Text>();
    engine::Text& warning = Child("warning").AddComponent<engine::Text>();
    engine::Text& expText = Child("exp").AddComponent<engine::Text>();
    std::vector<game::HealthBarCurrencyTexts> rows;
    engine::Camera& camera = scene.CreateGameObject("camera").AddComponent<engine::Camera>();
    engine::GameObject& coin = scene.CreateGameObject("coin");
    game::FlyingCurrency& coins = scene.CreateGameObject("coins").AddComponent<game::FlyingCurrency>();
    game::CargoUIController& ui = hud.AddComponent<game::CargoUIController>();

    CargoDisplayRig() {
        warning.gameObject().SetActive(false);
        expText.gameObject().SetActive(false);
        // Rows are made in the order of the currency list passed to SetCurrencySO, so index 0 is
        // Soft, 1 is Secondary_Small and 2 is Hard in the tests.
        for (const char* name : {"soft row", "pearl row", "gem row"}) {
            engine::GameObject& row = Child(name);
            rows.push_back({&row, &scene.CreateGameObject("amount", &row.transform()).AddComponent<engine::Text>(),
                            &scene.CreateGameObject("icon", &row.transform()).AddComponent<engine::Image>()});
        }
        coin.SetActive(false);
        coins.SetCamera(&camera);
        coins.SetStartTransform(&player.transform());
        coins.SetSoftTarget(&hud.transform());
        coins.SetSoftObjects({&coin});
        ui.SetProgressImage(&bar);
        ui.SetCargoText(&cargoText);
        ui.SetFullWarningText(&warning);
        ui.SetExpText(&expText);
        ui.SetFlyingCurrency(&coins);
        ui.SetCargoController(&cargo);
        ui.SetCurrencies(rows);
        ui.SetCurrencySO({&SoftIcon, &PearlIcon, &HardIcon});
        // Started last, so that the components find all their references when they are set up.
        scene.Start();
    }

    engine::GameObject& Child(const std::string& name) { return scene.CreateGameObject(name, &hud.transform()); }
    bool Shown(size_t row) const { return rows[row].Parent->ActiveSelf(); }
    // Ticks whole steps and rounds up: Wait(0.5f) makes two ticks, and Wait(0.1f) would still make
    // one.
    void Wait(float seconds) {
        for (float t = 0.0f; t < seconds; t += Dt) scene.Tick(Dt);
    }
};

TEST(CargoUIController, TextAndBarShowTheWeightAgainstTheCapacity) {
    struct Case {
        const char* name;
        std::vector<int32_t> weights;
        std::string text;
        float fill;
    };
    // The full text depends on the weight reaching the capacity: 10 + 4 = 14 replaces the numbers,
    // while 13 keeps them even if no fish is light enough for the last place.
    const Case cases[] = {
        {"empty", {}, "cargo (0/14)", 0.0f},
        {"nine of fourteen", {5, 4}, "cargo (9/14)", 9.0f / 14.0f},
        {"one short: not full although nothing may fit", {13}, "cargo (13/14)", 13.0f / 14.0f},
        {"exactly full", {10, 4}, "Full cargo", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, so that weights do not add up from one case to the next.
        CargoDisplayRig rig;
        for (int32_t w : c.weights) rig.cargo.AddCargo(Fish(w));
        EXPECT_EQ(rig.cargoText.text, c.text);
        EXPECT_FLOAT_EQ(rig.bar.FillAmount(), c.fill);
        // These fish carry no currencies, so no row may show, however heavy the cargo is.
        for (size_t row = 0; row < 3; ++row) EXPECT_FALSE(rig.Shown(row));
    }
}

TEST(CargoUIController, OneRowPerCurrencyInTheHoldWithItsTotal) {
    CargoDisplayRig rig;
    // Two fish with this reward give 5 + 5 = 10 Soft and 3 + 3 = 6 Secondary_Small.
    const std::vector<game::FishCurrencyData> reward{{CurrencyEnum::Soft, 5}, {CurrencyEnum::Secondary_Small, 3}};
    rig.cargo.AddCargo(Fish(2, reward));
    rig.cargo.AddCargo(Fish(2, reward));
    EXPECT_TRUE(rig.Shown(0));
    EXPECT_TRUE(rig.Shown(1));
    EXPECT_FALSE(rig.Shown(2));
    EXPECT_EQ(rig.rows[0].PriceText->text, "10");
    EXPECT_EQ(rig.rows[1].PriceText->text, "6");
    EXPECT_EQ(rig.rows[0].PriceImage->sprite, "coin");
    EXPECT_EQ(rig.rows[1].PriceImage->sprite, "pearl");

    // A total of 0 still shows its row; a currency that left the hold hides its row.
    rig.cargo.RestoreCargo();
    rig.cargo.AddCargo(Fish(1, {{CurrencyEnum::Hard, 0}}));
    EXPECT_FALSE(rig.Shown(0));
    EXPECT_FALSE(rig.Shown(1));
    EXPECT_TRUE(rig.Shown(2));
    EXPECT_EQ(rig.rows[2].PriceText->text, "0");
}

TEST(CargoUIController, FullWarningAndItsSoundComeAtMostOnceEveryFiveSeconds) {
    CargoDisplayRig rig;
    // A short clip, so each play can be told apart by its voice.
    rig.sounds.cargoFull.clip.lengthSeconds = 0.1f;
    std::set<uint64_t> plays;
    // Asks for room that a hold of 14 cannot have, then notes the voices found. The set keeps an
    // id once however often it is seen, so its size is the number of separate plays.
    const auto report = [&] {
        EXPECT_FALSE(rig.cargo.CheckCapacity(100));
        for (const auto& voice : rig.sounds.cargoFull.Voices()) plays.insert(voice.id);
    };
    report();
    EXPECT_TRUE(rig.warning.gameObject().ActiveSelf());
    // Nine rounds of 0.5 s bring the clock to 4.5 s with a refused check in each, and none may
    // start a second play. The warning is still up at 1.5 s and gone at 2.0 s.
    for (int i = 0; i < 9; ++i) {
        rig.Wait(0.5f);
        report();
        // Shown for the first 2 seconds only.
        EXPECT_EQ(rig.warning.gameObject().ActiveSelf(), rig.scene.time.time < 2.0f);
    }
    EXPECT_EQ(plays.size(), 1u);
    // This half second completes the 5 s since the first report, so the next one warns and plays
    // again.
    rig.Wait(0.5f);
    report();
    EXPECT_EQ(plays.size(), 2u);
    EXPECT_TRUE(rig.warning.gameObject().ActiveSelf());
}

TEST(CargoUIController, SwitchedOffMidWarningTheNextReportWarnsAgain) {
    CargoDisplayRig rig;
    rig.cargo.CheckCapacity(100);
    rig.Wait(1.0f);
    // One second in, the warning is still running. Switching the display off has to end it, or the
    // next report would fall within the five seconds and be ignored.
    rig.hud.SetActive(false);
    rig.hud.SetActive(true);
    EXPECT_FALSE(rig.ui.IsInAnimation());
    rig.cargo.CheckCapacity(100);
    EXPECT_TRUE(rig.warning.gameObject().ActiveSelf());
}

TEST(CargoUIController, DeliveryShowsTheTextForTwoSecondsAndFliesTheCoins) {
    CargoDisplayRig rig;
    rig.cargo.AddCargo(Fish(3, {{CurrencyEnum::Soft, 5}}));
    rig.cargo.DeliverCargo();
    EXPECT_TRUE(rig.expText.gameObject().ActiveSelf());
    EXPECT_TRUE(rig.coin.ActiveSelf());
    // Delivering empties the hold, so the numbers and the Soft row are reset at once, while the
    // delivery text and the coin are still showing.
    EXPECT_EQ(rig.cargoText.text, "cargo (0/14)");
    EXPECT_FALSE(rig.Shown(0));
    // Seven steps make 1.75 s, one short of the limit; the eighth reaches 2 s and hides the text.
    rig.Wait(1.75f);
    EXPECT_TRUE(rig.expText.gameObject().ActiveSelf());
    rig.Wait(0.25f);
    EXPECT_FALSE(rig.expText.gameObject().ActiveSelf());
}

} // namespace
