/*
 * Writes small images to a temporary folder and decodes one with stb_image to compare, then covers
 * refused writes and the pixel buffer's own edge cases. A failed write returns false and puts the
 * reason in the error string.
 */
#include "engine/backend/PngWriter.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>

namespace {

using engine::PixelBuffer;
using engine::Rgba8;

TEST(PngWriter, WritesPixelsThatReadBackExactly) {
    testsupport::TempDir dir;
    PixelBuffer image(5, 3, {10, 20, 30, 255});
    // Different colours in opposite corners show up a flipped or mirrored image, and alpha 128
    // shows that transparency is kept.
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(4, 2, {0, 0, 255, 128});
    auto path = dir.Path() / "shot.png";
    std::string error;
    ASSERT_TRUE(engine::PngWriter::Write(image, path, error)) << error;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds, so the bytes line up with the
    // RGBA buffer.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 3);
    EXPECT_TRUE(std::equal(image.Bytes().begin(), image.Bytes().end(), data)) << "rows from the top, as stored";
    stbi_image_free(data);
}

TEST(PngWriter, RefusesEmptyImagesAndUnwritablePaths) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(engine::PngWriter::Write(PixelBuffer(), dir.Path() / "empty.png", error));
    EXPECT_FALSE(error.empty());
    std::ofstream(dir.Path() / "file") << "x";
    // Cleared so that the text checked next must come from the next call.
    error.clear();
    EXPECT_FALSE(engine::PngWriter::Write(PixelBuffer(2, 2), dir.Path() / "file" / "below.png", error));
    EXPECT_NE(error.find("file: not a folder"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(engine::PngWriter::Write(PixelBuffer(2, 2), dir.Path() / "missing" / "shot.png", error));
    EXPECT_NE(error.find("missing: no such folder"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing")) << "no folder is made";
}

TEST(PixelBuffer, FlipsRowsAndIgnoresPixelsOutside) {
    PixelBuffer image(2, 3);
    for (int y = 0; y < 3; ++y)
        image.Set(1, y, {static_cast<uint8_t>(y), 0, 0, 255});
    image.FlipRows();
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(image.At(1, y).r, 2 - y);
    // With a width of 2 the valid x are 0 and 1, so these fall just outside on either side.
    image.Set(-1, 0, {1, 1, 1, 1});
    image.Set(2, 0, {1, 1, 1, 1});
    EXPECT_EQ(image.At(5, 5), Rgba8{});
    // A negative width gives an empty buffer instead of a huge size.
    EXPECT_EQ(PixelBuffer(-4, 3).Bytes().size(), 0u);
}

} // namespace
