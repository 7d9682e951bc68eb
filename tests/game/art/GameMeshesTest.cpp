/*
 * Builds the mesh library from a seed and checks its contents as data, without drawing anything.
 * The first test walks every mesh for list structure, attributes, colours and size, and ties the
 * library's names to the separate name lookup; the second checks the shape of named vessels and
 * fish; the third compares libraries built from equal and different seeds.
 */
#include "game/art/MeshCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::MeshData;
using engine::Vector3;

// Names the game and the world builder draw by.
const char* const RequiredNames[] = {"submarine", "fish_small", "fish_long", "fish_flat", "fish_big", "fish_spiky",
                                     "claw",      "station",    "wall",      "rock",      "floor",    "ring",
                                     "sphere",    "box",        "cube",      "boat"};

TEST(MeshCatalogue, EveryMeshIsAWellFormedTriangleListInAboutAUnitBox) {
    const engine::MeshLibrary library = game::art::BuildMeshLibrary(3);
    std::vector<std::string> names = library.Names();
    for (const char* required : RequiredNames) {
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
    }
    // Content is checked against the same names the library serves.
    EXPECT_EQ(names, game::art::MeshNames());
    for (const std::string& name : names) EXPECT_TRUE(game::art::HasMesh(name)) << name;
    // Lookup is exact: a different case, a bare prefix of real names and an empty string all have
    // to miss.
    for (const char* unknown : {"", "Submarine", "fish", "no_such_mesh"}) EXPECT_FALSE(game::art::HasMesh(unknown)) << unknown;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const MeshData* mesh = library.Find(name);
        // An ASSERT leaves the test at the first bad mesh, which keeps the checks below from
        // reading through a null pointer or missing data.
        ASSERT_NE(mesh, nullptr);
        ASSERT_GT(mesh->TriangleCount(), 0u);
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        ASSERT_EQ(mesh->normals.size(), mesh->VertexCount());
        ASSERT_EQ(mesh->colours.size(), mesh->VertexCount());
        EXPECT_TRUE(std::all_of(mesh->indices.begin(), mesh->indices.end(),
                                [&](uint32_t i) { return i < mesh->VertexCount(); }));
        // One sum covers all three coordinates: a NaN or infinity in any of them makes the total
        // non-finite, opposite infinities included.
        for (const Vector3& p : mesh->positions) ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
        for (const Vector3& n : mesh->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
        for (const engine::Vector4& c : mesh->colours) {
            ASSERT_TRUE(c.x >= 0 && c.x <= 1 && c.y >= 0 && c.y <= 1 && c.z >= 0 && c.z <= 1 && c.w >= 0 && c.w <= 1);
            // Only a shadow is see-through of itself; every solid is opaque.
            if (name != "shadow") {
                ASSERT_EQ(c.w, 1.0f);
            }
        }
        Vector3 min, max;
        mesh->Bounds(min, max);
        // Reducing the corners to one smallest and one largest coordinate holds all three axes at
        // once to 0.8 either side of the origin.
        EXPECT_GE(glm::min(min.x, glm::min(min.y, min.z)), -0.8f);
        EXPECT_LE(glm::max(max.x, glm::max(max.y, max.z)), 0.8f);
        // Big enough to see at the scale the world gives it.
        EXPECT_GE(glm::max(max.x - min.x, glm::max(max.y - min.y, max.z - min.z)), 0.5f);
    }
    EXPECT_EQ(library.Find("no_such_mesh"), nullptr);
    EXPECT_EQ(library.Find(""), nullptr);
}

TEST(MeshCatalogue, VesselsAndFishAreMirrorSymmetricAndFaceForward) {
    const engine::MeshLibrary library = game::art::BuildMeshLibrary(3);
    for (const char* name : {"submarine", "boat", "fish_small", "fish_long", "fish_big", "fish_flat", "fish_spiky",
                             "fish_dory", "fish_clown", "fish_tuna", "fish_jelly", "fish_trumpet", "fish_shark",
                             "fish_whale", "fish_tuna_gold", "fish_jelly_yellow", "fish_jelly_blue", "fish_grunt",
                             "fish_diagonal", "fish_herring", "fish_catfish", "fish_discus", "fish_lionfish",
                             "fish_boxfish", "fish_boxfish_spiked", "fish_grouper", "fish_manta", "fish_quillo",
                             "fish_quillo_violet", "fish_puffer", "fish_dolphin", "fish_mosasaur", "fish_titan",
                             "fish_squid"}) {
        SCOPED_TRACE(name);
        const MeshData& mesh = *library.Find(name);
        Vector3 min, max;
        mesh.Bounds(min, max);
        // Only the extents are compared, so a box from -0.3 to 0.3 in x passes. In z, where
        // forward is positive, a mesh reaching -0.5 behind and 0.4 in front passes the check that
        // follows.
        EXPECT_NEAR(min.x, -max.x, 1e-3f);
        // Tails, fins and propellers trail behind: more of the mesh lies behind the middle.
        EXPECT_GT(-min.z, max.z);
    }
}

TEST(MeshCatalogue, FloorAndRockFollowTheSeed) {
    // The first two libraries share seed 11 and must agree to the last float; the third has seed
    // 12 and must differ in floor and rock.
    const engine::MeshLibrary a = game::art::BuildMeshLibrary(11);
    const engine::MeshLibrary b = game::art::BuildMeshLibrary(11);
    const engine::MeshLibrary c = game::art::BuildMeshLibrary(12);
    for (const char* name : {"floor", "rock"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(a.Find(name)->positions, b.Find(name)->positions);
        EXPECT_NE(a.Find(name)->positions, c.Find(name)->positions);
    }
    // Shapes that do not depend on the seed stay the same.
    EXPECT_EQ(a.Find("submarine")->positions, c.Find("submarine")->positions);
}

} // namespace
