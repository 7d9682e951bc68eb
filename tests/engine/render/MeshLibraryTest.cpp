/*
 * Checks that a fresh library holds as many meshes as there are primitive names and finds each of
 * them, that an unknown name gives null, and that Add makes a mesh findable, replaces one of the
 * same name and leaves Names sorted.
 */
#include "engine/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(MeshLibrary, StartsWithThePrimitivesAndServesWhatIsAdded) {
    engine::MeshLibrary library;
    const std::vector<std::string> names = library.Names();
    ASSERT_EQ(names.size(), engine::MeshLibrary::PrimitiveNames().size());
    for (std::string_view primitive : engine::MeshLibrary::PrimitiveNames()) {
        SCOPED_TRACE(primitive);
        const engine::MeshData* mesh = library.Find(primitive);
        ASSERT_NE(mesh, nullptr);
        EXPECT_GT(mesh->TriangleCount(), 0u);
    }
    EXPECT_EQ(library.Find("submarine"), nullptr) << "the engine draws no game's shapes of its own";

    engine::MeshData triangle;
    triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    triangle.normals.assign(3, {0, 0, 1});
    triangle.colours.assign(3, {1, 1, 1, 1});
    triangle.indices = {0, 1, 2};
    // Find is called afresh after each Add, so nothing here depends on an earlier pointer
    // outliving a change to the library.
    library.Add("shard", triangle);
    ASSERT_NE(library.Find("shard"), nullptr);
    EXPECT_EQ(library.Find("shard")->TriangleCount(), 1u);
    // A second mesh of the same name replaces the first.
    library.Add("box", triangle);
    EXPECT_EQ(library.Find("box")->TriangleCount(), 1u);
    const std::vector<std::string> after = library.Names();
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));
}

} // namespace
