/*
 * Checks that writing a file either replaces its whole content or leaves the old content alone,
 * and that a bad parent folder is reported rather than created. Each test works in its own
 * temporary folder and compares the exact error text as well as the return value.
 */
#include "engine/core/WholeFile.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WholeFile, AFileIsReplacedWholeOrNotAtAll) {
    testsupport::TempDir dir;
    const fs::path file = dir / "out.json";
    std::string error;
    ASSERT_TRUE(engine::WriteWholeFile(file, "first", error)) << error;
    ASSERT_TRUE(engine::WriteWholeFile(file, "second", error)) << error;
    EXPECT_EQ(ReadText(file), "second");

    // A writer that gives up half way leaves the old file and nothing beside it.
    const bool written = engine::WriteWholeFile(
        file,
        [](const fs::path& partial) {
            // The unnamed stream is destroyed at the end of this statement, so "half" is on disk
            // and the file is closed before errno is set and the failure is returned.
            std::ofstream(partial) << "half";
            errno = ENOSPC;
            return false;
        },
        error);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, file.string() + ": cannot be written (No space left on device)");
    EXPECT_EQ(ReadText(file), "second");
    // One entry means out.json alone; a partial file left beside it would make two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
}

TEST(WholeFile, AMissingFolderIsNamedAndNeverMade) {
    testsupport::TempDir dir;
    std::ofstream(dir / "plain") << "a file";
    const struct {
        fs::path file;
        std::string error;
    } cases[] = {
        {dir / "missing" / "out.json", (dir / "missing").string() + ": no such folder"},
        {dir / "plain" / "out.json", (dir / "plain").string() + ": not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        EXPECT_FALSE(engine::FolderExistsFor(c.file, error));
        EXPECT_EQ(error, c.error);
        // Emptied so that the next comparison cannot pass on the text FolderExistsFor left behind.
        error.clear();
        EXPECT_FALSE(engine::WriteWholeFile(c.file, "text", error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

} // namespace
