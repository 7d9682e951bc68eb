// The shipped world as the player sees it, headless: what is drawn, shown and heard follows the
// game's own art and its display rules.

#include "engine/audio/AudioSource.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/animations/OcclusionFade.h"
#include "game/art/MeshCatalogue.h"
#include "game/enums/ModifiersEnum.h"
#include "game/models/BigFishModel.h"
#include "game/models/SeaBedModel.h"
#include "game/ui/FlyingCurrency.h"
#include "game/ui/ScreenLayoutController.h"
#include "game/ui/TopCurrencyUIController.h"
#include "game/utils/CurrencyConverter.h"
#include "game/world/MomentPlayer.h"
#include "game/world/ScreenOpener.h"
#include "tests/e2e/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using game::CurrencyEnum;
using Look = teste2e::WorldFixture;

// The shipped world with the shortcuts the feedback tests take to their moments.
class Feedback : public teste2e::WorldFixture {
protected:
    // Puts the submarine by a small fish and plays until a claw is out; false if none comes.
    bool StartACatch() {
        // Tries the dories one after another, giving each up to 2 s, because a single fish may not
        // be caught from where it is. On success it returns while the claw is still out, which the
        // ring and sound tests rely on.
        const std::vector<game::BaseFishModel*> dories = FishOf("dory");
        for (game::BaseFishModel* fish : dories) {
            if (!fish->gameObject().ActiveInHierarchy()) continue;
            Teleport(fish->transform().Position());
            if (PlayUntil([&] { return !world.fisher->ActiveClaws().empty(); }, 2.0f)) return true;
        }
        return false;
    }

    // Catches until the hold holds something, then steers home and delivers it.
    bool CatchAndDeliver() {
        if (!StartACatch()) return false;
        // Both conditions are needed: claws also come back from a catch that brought nothing, and
        // the hold can gain a fish while another claw is still at work.
        if (!PlayUntil([&] { return world.fisher->ActiveClaws().empty() && world.cargo->GetCurrentCargo() > 0; }, 10.0f))
            return false;
        // Starts some 28 units from the station (20 along x and 20 along z), so that the submarine
        // arrives by being steered there, as a player would.
        Teleport(world.stationPosition + engine::Vector3(20.0f, 0.0f, 20.0f));
        return DriveTo(world.stationPosition, 1.0f, 30.0f);
    }

    engine::MeshRenderer& Ring() {
        engine::GameObject* ring = scene.Find("Catching ring");
        return *ring->GetComponent<engine::MeshRenderer>();
    }

    engine::GameObject& Named(const char* name) {
        engine::GameObject* found = scene.Find(name);
        // A missing object fails the test without ending it, since a fatal assertion cannot be
        // used in a function that returns a value. The submarine is returned in its place, so that
        // the reference stays valid.
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? *found : *world.submarine;
    }

    // True while the sound object `name` sounds (its clip or a one-shot over it).
    bool Sounds(const char* name) {
        const auto* source = Named(name).GetComponent<engine::AudioSource>();
        EXPECT_NE(source, nullptr) << name;
        // A source that has fallen silent has no voices left, so this is about the present moment
        // and not about whether the sound was ever played.
        return source != nullptr && !source->Voices().empty();
    }
};

TEST_F(Look, EveryDrawnObjectNamesAMeshOfTheGamesArt) {
    const std::vector<engine::MeshRenderer*> renderers = scene.FindObjectsOfType<engine::MeshRenderer>(true);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(renderers.empty());
    for (const engine::MeshRenderer* renderer : renderers)
        EXPECT_TRUE(game::art::HasMesh(renderer->mesh)) << renderer->gameObject().name << ": " << renderer->mesh;
}

TEST_F(Look, ShadowsLieOnTheFloorRightUnderWhatCastsThem) {
    // The submarine is under way while the shadows are checked, so one that was placed only at the
    // start would be found in the wrong spot.
    Steer({0.6f, 0.8f});
    Play(2.0f);
    ASSERT_NE(world.seaBed, nullptr);
    int checked = 0;
    for (const engine::MeshRenderer* renderer : scene.FindObjectsOfType<engine::MeshRenderer>()) {
        if (renderer->mesh != "shadow") continue;
        // The caster is the shadow's parent. Both positions are taken in the world, so a turn or
        // tilt of the parent that carries the shadow aside shows up as a difference.
        const engine::Vector3 caster = renderer->transform().Parent()->Position();
        const engine::Vector3 shadow = renderer->transform().Position();
        EXPECT_NEAR(shadow.x, caster.x, 1e-3f);
        EXPECT_NEAR(shadow.z, caster.z, 1e-3f);
        EXPECT_NEAR(shadow.y, world.seaBed->HeightAt(caster.x, caster.z), 0.3f) << "on the floor, a hair above it";
        EXPECT_LT(shadow.y, caster.y);
        ++checked;
    }
    // The count keeps the test from passing when no shadows are found at all.
    EXPECT_GE(checked, static_cast<int>(world.fish.size())) << "every fish and the submarine cast one";
}

TEST_F(Look, FishSwingTheirTails) {
    Play(1.0f);
    for (const game::BaseFishModel* fish : world.fish) {
        // Fish that are hidden at the moment, such as those waiting to respawn, are left out.
        if (!fish->gameObject().ActiveInHierarchy()) continue;
        const auto* look = fish->gameObject().GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_GT(look->material.sway.amplitude, 0.0f) << fish->gameObject().name;
    }
}

TEST_F(Look, ABigFishFadesWhileItCoversTheSubmarineAndComesBackAfter) {
    ASSERT_FALSE(world.bigFish.empty());
    game::BigFishModel& whale = *world.bigFish.front();
    auto& fade = *whale.gameObject().GetComponent<game::OcclusionFade>();
    const auto& look = *whale.gameObject().GetComponentInChildren<engine::MeshRenderer>();
    // At the start the whale swims over the base, right where the submarine waits.
    ASSERT_TRUE(PlayUntil([&] { return fade.Covers(); }, 30.0f)) << "the whale never crossed the sight line";
    // Gives the fade a second to run its course before the opacity is read.
    Play(1.0f);
    // The whale goes on swimming during that second and may have left the sight line, in which
    // case it is already on its way back to full opacity and there is nothing to check.
    if (fade.Covers()) {
        EXPECT_LT(look.material.color.w, 0.3f);
    }
    // Far from the whale's circle nothing is covered, and the whale is whole again.
    Teleport({150.0f, 0.0f, 150.0f});
    Play(1.0f);
    // The submarine is now well away, so the fade has to end by itself, and at full opacity rather
    // than near it.
    EXPECT_FALSE(fade.Covers());
    EXPECT_FLOAT_EQ(look.material.color.w, 1.0f);
}

TEST_F(Look, NothingCoversTheSubmarineOnATallOrAWideScreenAndTheStickGoesToItsHand) {
    const struct {
        int width, height;
        game::Handedness hand;
        bool stickOnTheLeft; ///< of the screen's middle, on a wide screen
    } screens[] = {
        {540, 960, game::Handedness::Right, false},
        {1080, 1920, game::Handedness::Left, false},
        {1280, 720, game::Handedness::Right, true},
        {1920, 1080, game::Handedness::Left, false},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        // The same world goes through all four screens, so each round also checks that the layout
        // changes over from the one before.
        scene.screen = {screen.width, screen.height};
        world.layout->SetHandedness(screen.hand);
        // The layout gets a few frames to settle before rectangles are read from it.
        Play(0.1f);
        EXPECT_EQ(world.layout->IsLandscape(), screen.width > screen.height);
        // Screen y grows upwards, as the checks below assume: under the submarine means a smaller
        // y.
        const engine::Vector3 submarine = engine::CameraSystem::Of(scene).WorldToScreenPoint(Submarine().Position());
        // The hull's reach on the screen, with a margin: a tenth of the shorter side.
        const float reach = 0.1f * static_cast<float>(std::min(screen.width, screen.height));
        for (const char* name : {"Joystick ring", "Cargo display", "Health display", "Cargo full warning", "Delivered exp",
                                 "Level up notice"}) {
            const engine::Rect rect = scene.Find(name)->GetComponent<engine::RectTransform>()->ScreenRect();
            // The distance from the submarine to the nearest side, or zero when it lies between
            // the two. For a rectangle from 100 to 200 and a submarine at 270 this is max(-170, 0,
            // 70) = 70. On a screen 540 wide the reach is 54, so 70 is far enough even with dy at
            // zero.
            const float dx = std::max({rect.xMin() - submarine.x, 0.0f, submarine.x - rect.xMax()});
            const float dy = std::max({rect.yMin() - submarine.y, 0.0f, submarine.y - rect.yMax()});
            EXPECT_GT(std::hypot(dx, dy), reach) << name << " covers the submarine";
        }
        // On a tall screen the station pointer's read-out floats just over the submarine, in the
        // notice's way were it above.
        const engine::Rect notice = scene.Find("Level up notice")->GetComponent<engine::RectTransform>()->ScreenRect();
        if (screen.height > screen.width) {
            EXPECT_LT(notice.yMax(), submarine.y) << "the level-up notice is under the submarine";
        }
        if (screen.width > screen.height) {
            const engine::Vector2 stick = world.joystick->CentreOnScreen();
            // Comparing the two truth values checks both hands at once. For the right hand at 1280
            // wide the stick has to lie left of 640, and for the left hand at 1920 wide it must
            // not lie left of 960.
            EXPECT_EQ(stick.x < 0.5f * static_cast<float>(screen.width), screen.stickOnTheLeft);
            EXPECT_LT(stick.y, 0.5f * static_cast<float>(screen.height)) << "low on the screen";
        }
    }
}

// Where a one-line text's words are drawn, about: a line of its height in the middle of its
// rectangle, as wide as its letters at about half the height each (an upper bound for the
// game's font), never past the rectangle's sides (it shrinks there), from the side it keeps to.
engine::Rect DrawnLine(const engine::UIDrawItem& item) {
    const engine::Rect& box = item.bounds;
    // The font size is in canvas units and the bounds are in pixels, hence the scale. A line
    // taller than its box is taken to shrink to it.
    const float height = std::min(item.text->fontSize * item.unitsToPixels, box.height);
    size_t letters = 0;
    bool inTag = false;
    for (const char c : item.text->text) {
        // Markup is not drawn, so it is not counted: "<b>Go</b>" has 2 letters. The opening
        // bracket is tested before counting and the closing one after it, which keeps both
        // brackets out of the count.
        if (c == '<') inTag = true;
        if (!inTag) ++letters;
        if (c == '>') inTag = false;
    }
    // At a height of 20 pixels, 10 letters take 0.55 * 20 * 10 = 110 pixels, or the width of the
    // box if that is less.
    const float width = std::min(0.55f * height * static_cast<float>(letters), box.width);
    // Centred text is the default, and the two lines below move it to one side when the alignment
    // says so.
    float left = box.center().x - 0.5f * width;
    if (item.text->alignment == engine::TextAlignment::Left) left = box.xMin();
    if (item.text->alignment == engine::TextAlignment::Right) left = box.xMax() - width;
    return {left, box.center().y - 0.5f * height, width, height};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that merely touch do not overlap: 0 to 10 and 10
    // to 20 are clear of each other.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// True for a picture (a symbol, an icon, a boat), false for the plain shapes words lie on.
bool IsPicture(const engine::UIDrawItem& item) {
    // The kind is tested first, because the image is read only for items of that kind.
    if (item.kind != engine::UIDrawItem::Kind::Image) return false;
    const std::string& sprite = item.image->sprite;
    // An image without a sprite counts as a plain shape, and so do the four named here. A new
    // background shape has to be added to this list, or text lying on it will be reported as
    // covering a picture.
    return !sprite.empty() && sprite != "panel" && sprite != "button" && sprite != "bar" && sprite != "circle";
}

TEST_F(Look, EveryScreenFitsTheWindowWithItsWordsReadableAndClearOfEachOtherAndOfPictures) {
    // Lines drawn lower than this many pixels are hard to read on any of these windows.
    constexpr float SmallestLinePixels = 12.0f;
    const struct {
        int width, height;
    } windows[] = {{540, 960}, {1080, 1920}, {1280, 720}};
    // A little income of every currency, spent again, so that every item is blocked and shows how
    // long it takes.
    for (int pay = 0; pay < 2; ++pay) {
        // Each round pays one of every currency and lets a second pass, so the income is spread
        // over time.
        for (const auto& currency : game::EnumNames<CurrencyEnum>::Entries) world.stats->AddCurrency({{currency.value, 1}});
        Play(1.0f);
    }
    // Takes back the two units paid above, which leaves the balances where they started.
    for (const auto& currency : game::EnumNames<CurrencyEnum>::Entries) world.stats->RemoveCurrency({{currency.value, 2}});
    for (const auto& window : windows) {
        scene.screen = {window.width, window.height};
        for (const char* name : {"shop", "boats", "black-market", "farm", "exchange", "settings"}) {
            SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height) + " " + name);
            ASSERT_TRUE(game::OpenScreen(world, name));
            // The screen gets two frames to fill in and lay out its contents before the draw list
            // is taken.
            Play(2 * Frame);
            engine::UISystem& ui = engine::UISystem::Of(scene);
            const engine::Canvas* screen = ui.TopModalCanvas();
            ASSERT_NE(screen, nullptr);
            std::vector<engine::UIDrawItem> items;
            ui.CollectDrawList(items);
            int words = 0;
            for (const engine::UIDrawItem& item : items) {
                // The list holds what every canvas draws, the display behind the open screen
                // included, and only the open screen is judged here.
                if (item.canvas != screen) continue;
                // One pixel of slack on each side allows for rounding when canvas units are scaled
                // to the window.
                EXPECT_GE(item.bounds.xMin(), -1.0f);
                EXPECT_LE(item.bounds.xMax(), static_cast<float>(window.width) + 1.0f);
                EXPECT_GE(item.bounds.yMin(), -1.0f);
                EXPECT_LE(item.bounds.yMax(), static_cast<float>(window.height) + 1.0f);
                // Empty texts draw nothing, so they are neither measured nor counted.
                if (item.kind != engine::UIDrawItem::Kind::Text || item.text->text.empty()) continue;
                ++words;
                // The size is measured after scaling: a font size of 24 at half a pixel per unit
                // is 12 pixels, which just passes.
                EXPECT_GE(item.text->fontSize * item.unitsToPixels, SmallestLinePixels) << item.text->text;
            }
            // This counts texts, not single words. It keeps a screen that opened without its
            // contents from passing.
            EXPECT_GT(words, 3);
            // No words over other words or over a picture.
            for (size_t a = 0; a < items.size(); ++a) {
                const engine::UIDrawItem& line = items[a];
                if (line.canvas != screen || line.kind != engine::UIDrawItem::Kind::Text || line.text->text.empty())
                    continue;
                // Pictures are compared wherever they stand in the list, since they may be drawn
                // before or after the words. Two texts are compared only when the second comes
                // later, or every pair would be tested twice.
                for (size_t b = 0; b < items.size(); ++b) {
                    const engine::UIDrawItem& other = items[b];
                    if (b == a || other.canvas != screen) continue;
                    if (IsPicture(other)) {
                        EXPECT_FALSE(Overlap(DrawnLine(line), other.bounds))
                            << "\"" << line.text->text << "\" over " << other.image->sprite;
                    } else if (b > a && other.kind == engine::UIDrawItem::Kind::Text && !other.text->text.empty()) {
                        EXPECT_FALSE(Overlap(DrawnLine(line), DrawnLine(other)))
                            << "\"" << line.text->text << "\" and \"" << other.text->text << "\"";
                    }
                }
            }
            ASSERT_NE(screen->cancelButton.Get(), nullptr);
            // The screen is closed through its own button, which also proves that the button
            // works. Otherwise the next round might still find this one on top.
            ASSERT_TRUE(screen->cancelButton->Click());
            Play(Frame);
        }
    }
}

TEST_F(Feedback, TheCatchingRingShowsOnlyWhileAClawWorks) {
    EXPECT_FALSE(Ring().IsVisible()) << "no claw works at the start";
    Play(1.0f);
    EXPECT_FALSE(Ring().IsVisible());
    // The ring is checked while the claw is still out, since the helper returns as soon as one has
    // started.
    ASSERT_TRUE(StartACatch());
    Play(0.15f);
    EXPECT_TRUE(Ring().IsVisible());
    ASSERT_TRUE(PlayUntil([&] { return world.fisher->ActiveClaws().empty(); }, 10.0f));
    // The submarine has to leave, because staying by the fish could start another catch and keep
    // the ring showing.
    Teleport({20.0f, 0.0f, -20.0f}); // open water, out of every fish's reach
    Play(0.3f);
    EXPECT_FALSE(Ring().IsVisible());
}

TEST_F(Feedback, TheCoinCounterFollowsTheBalanceAndDeliveredCoinsVanishOnIt) {
    const game::TopCurrencyUIItem* soft = nullptr;
    // The counter is looked up by its currency, so the test does not depend on the order on the
    // screen.
    for (const game::TopCurrencyUIItem& item : world.spending.topCurrency->Currencies()) {
        if (item.Type == CurrencyEnum::Soft) soft = &item;
    }
    ASSERT_NE(soft, nullptr);
    // The text is compared with the converter's output rather than with bare digits, since the
    // counter shows the converted form.
    EXPECT_EQ(soft->CountText->text, game::CurrencyConverter::CurrencyConvert(Balance(CurrencyEnum::Soft)));

    ASSERT_TRUE(CatchAndDeliver());
    ASSERT_GT(Balance(CurrencyEnum::Soft), 0u);
    // No time is played between the arrival and this check, so the counter has to show the new
    // balance without waiting for the coins to land.
    EXPECT_EQ(soft->CountText->text, game::CurrencyConverter::CurrencyConvert(Balance(CurrencyEnum::Soft)));
    // The coins fly, land, and none stays on the counter.
    Play(4.0f);
    for (const engine::RectTransform* coin : Named("Flying coins").GetComponentsInChildren<engine::RectTransform>(true)) {
        // The search can return the holder itself, which is not a coin and need not be switched
        // off.
        if (&coin->gameObject() == &Named("Flying coins")) continue;
        EXPECT_FALSE(coin->gameObject().ActiveSelf()) << coin->gameObject().name;
    }
    // A seven-digit amount also takes the counter through the converter's handling of large
    // numbers, with no frame in between.
    world.stats->AddCurrency({{CurrencyEnum::Soft, 1234567}});
    EXPECT_EQ(soft->CountText->text, game::CurrencyConverter::CurrencyConvert(Balance(CurrencyEnum::Soft)));
}

TEST_F(Feedback, TheHoldFullAndDeliveryTextsSayTheirWordsAndShowAsTheDisplaySays) {
    engine::GameObject& full = Named("Cargo full warning");
    engine::GameObject& delivered = Named("Delivered exp");
    EXPECT_EQ(full.GetComponent<engine::Text>()->text, "<b>" + content.texts.holdFull + "</b>");
    EXPECT_EQ(delivered.GetComponent<engine::Text>()->text, "<b>" + content.texts.delivered + "</b>");
    // With empty content the comparisons above would still succeed, as "<b></b>" against the same,
    // so the words themselves are checked too.
    EXPECT_FALSE(content.texts.holdFull.empty());
    EXPECT_FALSE(content.texts.delivered.empty());
    EXPECT_FALSE(full.ActiveSelf());
    EXPECT_FALSE(delivered.ActiveSelf());

    ASSERT_TRUE(CatchAndDeliver());
    Play(0.1f);
    EXPECT_TRUE(delivered.ActiveSelf());
    // The text has to be gone 2.2 s after the delivery, counting the 0.1 s already played.
    Play(2.1f);
    EXPECT_FALSE(delivered.ActiveSelf());

    // Raising the action directly stands for a full hold, so only the display is tested and no
    // fish need be caught to fill it.
    world.cargo->CargoFullAction.Invoke();
    EXPECT_TRUE(full.ActiveSelf());
    Play(2.1f);
    EXPECT_FALSE(full.ActiveSelf());
}

TEST_F(Feedback, ADeathFlashesSaysSoAndBubblesWhereTheSubmarineComesBack) {
    engine::GameObject& flash = Named("Death flash");
    engine::GameObject& words = Named("Death text");
    const engine::ParticleSystem& bubbles = *Named("Return bubbles").GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(flash.ActiveSelf());
    EXPECT_FALSE(words.ActiveSelf());
    // The submarine dies away from the station, so finding it near the station afterwards means
    // that it was put back.
    Teleport({60.0f, 0.0f, 60.0f});
    // One hit far larger than the health kills at once. No time is played before the checks that
    // follow, so everything they name has to happen within this call.
    world.health->TakeDamage(100000);
    EXPECT_TRUE(flash.ActiveSelf());
    EXPECT_GT(flash.GetComponent<engine::Image>()->color.a, 0.5f);
    EXPECT_TRUE(words.ActiveSelf());
    EXPECT_EQ(words.GetComponent<engine::Text>()->text, "<b>" + content.texts.death + "</b>");
    EXPECT_TRUE(bubbles.IsPlaying());
    EXPECT_LT(glm::length(Submarine().Position() - world.stationPosition), 3.0f) << "back home";
    EXPECT_TRUE(Sounds("Death sound"));
    // The two displays end at different times: by 1.5 s the flash is over while the words remain,
    // and by 3 s the words are gone as well.
    Play(1.5f);
    EXPECT_FALSE(flash.ActiveSelf()) << "the flash fades away";
    EXPECT_TRUE(words.ActiveSelf());
    Play(1.5f);
    EXPECT_FALSE(words.ActiveSelf());
}

TEST_F(Feedback, TheMomentsOfPlayAreHeard) {
    // The table below keeps only a pointer to these characters, so the string has to be a named
    // variable that lives as long as the table.
    const std::string firstWall = "Wall " + std::to_string(content.world.walls.front().openLevel);
    const struct {
        const char* moment;
        const char* source;
        // Returning nothing is what allows the fatal assertions inside these functions. Such a
        // failure leaves only the function, and the loop still goes on to check the sound.
        std::function<void()> cause;
    } moments[] = {
        {"a claw shoots out", "Claw sound", [&] { ASSERT_TRUE(StartACatch()); }},
        {"a wall opens", firstWall.c_str(), [&] {
             // A level at a time, up to the first wall's.
             while (world.stats->GetStatsData().AccountLevel() < content.world.walls.front().openLevel)
                 world.stats->AddExp(world.stats->GetStatsData().MaxExp());
         }},
        {"a level is reached", "Level up sound", [&] { world.stats->AddExp(world.stats->GetStatsData().MaxExp()); }},
        {"a button is pressed", "Click sound", [&] {
             // Some buttons may refuse a press, so the search goes on to the first one that
             // accepts it.
             for (engine::Button* button : scene.FindObjectsOfType<engine::Button>()) {
                 if (button->Click()) return;
             }
             FAIL() << "no button to press";
         }},
        {"a bite on the hull", "Bite sound", [&] { world.health->TakeDamage(1); }},
        {"an upgrade is bought", "Purchase sound", [&] {
             // The income covers the price of 10 many times over, so the purchase cannot fail for
             // want of Soft.
             world.stats->AddCurrency({{CurrencyEnum::Soft, 1000}});
             world.stats->PurchaseUpdate(game::ModifiersEnum::Speed, {{CurrencyEnum::Soft, 10}});
         }},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.moment);
        // Lets earlier sounds die away, because one moment can set off the sound of the next: the
        // levels gained to open the wall also play the level-up sound, which has to be silent when
        // its own turn comes.
        Play(2.0f);
        EXPECT_FALSE(Sounds(moment.source));
        moment.cause();
        EXPECT_TRUE(Sounds(moment.source));
    }
}

TEST(MomentPlayer, EveryMomentOfAPictureComesInAnAutoplayedGameAndShowsItself) {
    const struct {
        const char* moment;
        const char* shown; ///< an object shown at that moment
    } moments[] = {
        {"catch", "Catching ring"}, {"delivery", "Delivered exp"}, {"full", "Cargo full warning"}, {"death", "Death flash"}};
    // A moment added to the game without a row in this table fails here, so the table cannot fall
    // behind.
    ASSERT_EQ(game::MomentNames().size(), std::size(moments));
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.moment);
        std::string error;
        // Every moment gets a fresh world, so that nothing still showing from an earlier one can
        // be taken for it.
        game::HeadlessWorld shipped(teste2e::ShippedContent(error));
        ASSERT_TRUE(error.empty()) << error;
        shipped.AddAutoPlayer(false);
        shipped.scene.Start();
        // The automatic player has to bring the moment about by itself within 600 s of play.
        ASSERT_TRUE(game::PlayUntilMoment(shipped.scene, shipped.world, moment.moment, 600.0));
        engine::GameObject* shown = shipped.scene.Find(moment.shown);
        ASSERT_NE(shown, nullptr);
        // The ring is hidden through its renderer, while the interface objects are switched on and
        // off as a whole. What counts as shown therefore depends on whether the object has a mesh
        // renderer.
        const auto* renderer = shown->GetComponent<engine::MeshRenderer>();
        EXPECT_TRUE(renderer != nullptr ? renderer->IsVisible() : shown->ActiveInHierarchy());
    }
    std::string error;
    game::HeadlessWorld shipped(teste2e::ShippedContent(error));
    shipped.scene.Start();
    // A name that is not a moment has to be refused and not taken for one that came.
    EXPECT_FALSE(game::PlayUntilMoment(shipped.scene, shipped.world, "birthday", 1.0));
}

} // namespace

