/*
 * Checks the vector icons as geometry and colour data, without drawing them. Each sprite is a list
 * of coloured polygons; the tests confirm that the pieces are convex and stay in the unit square,
 * that no two sprites share a colour sequence, and that upgrade values map to sprite names the
 * catalogue knows.
 */
#include "game/art/IconCatalogue.h"

#include "game/art/UpgradeIcons.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Twice the signed area of triangle (a, b, c): positive when it turns left.
float Turn(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    // For (0, 0), (1, 0), (0, 1) this gives 1 * 1 - 0 * 0 = 1, a left turn; swapping the last two
    // points gives -1.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(IconCatalogue, EveryIconIsMadeOfConvexPiecesInsideItsSquare) {
    const engine::SpriteLibrary library = game::art::BuildSpriteLibrary();
    EXPECT_EQ(library.Names(), game::art::SpriteNames());
    for (const std::string& name : library.Names()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(game::art::HasSprite(name));
        const engine::VectorSprite& sprite = *library.Find(name);
        ASSERT_GE(sprite.pieces.size(), 3u) << "an icon is more than a plain shape";
        for (const engine::VectorSprite::Piece& piece : sprite.pieces) {
            ASSERT_GE(piece.polygon.size(), 3u);
            // Convex: every corner turns the same way (collinear corners allowed).
            float sign = 0.0f;
            for (size_t i = 0; i < piece.polygon.size(); ++i) {
                const engine::Vector2 a = piece.polygon[i];
                // The modulo wraps the corner triple round, so the last two starting points still
                // form corners with the first ones.
                const engine::Vector2 b = piece.polygon[(i + 1) % piece.polygon.size()];
                const engine::Vector2 c = piece.polygon[(i + 2) % piece.polygon.size()];
                const float turn = Turn(a, b, c);
                if (std::abs(turn) < 1e-6f) continue;
                // The first real turn fixes the direction; each later turn times it must be
                // positive, so a polygon may wind either way.
                if (sign == 0.0f) sign = turn;
                ASSERT_GT(turn * sign, 0.0f) << "a piece that is not convex";
            }
            for (const engine::Vector2& p : piece.polygon) {
                ASSERT_GE(p.x, -0.02f);
                ASSERT_LE(p.x, 1.02f);
                ASSERT_GE(p.y, -0.02f);
                ASSERT_LE(p.y, 1.02f);
            }
        }
    }
    EXPECT_FALSE(game::art::HasSprite("coin"));
    EXPECT_FALSE(game::art::HasSprite(""));
}

TEST(IconCatalogue, EachCurrencyIconLooksDifferent) {
    const engine::SpriteLibrary library = game::art::BuildSpriteLibrary();
    // Two icons that share their colours would read as one currency at a glance.
    std::set<std::vector<float>> palettes;
    for (const std::string& name : library.Names()) {
        // Three floats a piece, in piece order: shape and alpha are left out, so two icons of
        // different outline but equal colours collide and the set refuses the second.
        std::vector<float> palette;
        for (const auto& piece : library.Find(name)->pieces) palette.insert(palette.end(), {piece.color.r, piece.color.g, piece.color.b});
        EXPECT_TRUE(palettes.insert(palette).second) << name << " looks like another icon";
    }
}

TEST(IconCatalogue, EveryUpgradeAShopSellsHasItsSymbol) {
    for (const auto& entry : game::EnumNames<game::ModifiersEnum>::Entries) {
        SCOPED_TRACE(entry.name);
        const std::string_view icon = game::art::UpgradeIcon(entry.value);
        // Group catching is in no shop; Empty is no upgrade.
        if (entry.value == game::ModifiersEnum::Group_Catching || entry.value == game::ModifiersEnum::Empty) {
            EXPECT_TRUE(icon.empty());
            continue;
        }
        EXPECT_TRUE(game::art::HasSprite(icon)) << "\"" << icon << "\"";
    }
}

} // namespace
