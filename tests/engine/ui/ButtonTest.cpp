/*
 * Tries a scripted click on a button after each of a table of changes to it or to its canvas.
 * Every row builds its own world, so a button disabled in one row cannot affect the next. A
 * refused click must return false and also leave the counter given to MakeButton at zero.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Scripted clicks (the whole-world tests press buttons this way) obey the same rules as a press.
TEST(Button, ScriptedClickNeedsAnInteractableButtonOnAShownCanvas) {
    struct Case {
        const char* name;
        std::function<void(engine::Canvas&, engine::Button&)> change;
        bool clicks;
    };
    const Case cases[] = {
        {"as built", [](engine::Canvas&, engine::Button&) {}, true},
        {"not interactable", [](engine::Canvas&, engine::Button& b) { b.interactable = false; }, false},
        {"disabled", [](engine::Canvas&, engine::Button& b) { b.SetEnabled(false); }, false},
        {"inactive object", [](engine::Canvas&, engine::Button& b) { b.gameObject().SetActive(false); }, false},
        {"canvas hidden", [](engine::Canvas& c, engine::Button&) { c.SetEnabled(false); }, false},
        {"group forbids interaction",
         [](engine::Canvas& c, engine::Button&) {
             // The group goes on the canvas's object and the button's own flag stays true, so the
             // refusal has to come from above the button.
             c.gameObject().AddComponent<engine::CanvasGroup>().interactable = false;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::UiTestScene world;
        int clicks = 0;
        auto& canvas = world.MakeCanvas("shop");
        auto& button = world.MakeButton(canvas, "buy", {0, 0}, {100, 100}, clicks);
        c.change(canvas, button);
        EXPECT_EQ(button.Click(), c.clicks);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    }
}

} // namespace
