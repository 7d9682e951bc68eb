/*
 * Refuses an empty image with an error, and otherwise encodes it as PNG into the partial path that
 * WriteWholeFile supplies.
 */
#include "engine/backend/PngWriter.h"

#include "engine/core/WholeFile.h"

#include <stb_image_write.h>

namespace engine {

bool PngWriter::Write(const PixelBuffer& image, const std::filesystem::path& path, std::string& error) {
    if (image.Empty()) {
        error = "cannot write an empty image to " + path.string();
        return false;
    }
    return WriteWholeFile(
        path,
        [&image](const std::filesystem::path& partial) {
            // The last argument is the row stride in bytes; stb returns 0 on failure.
            return stbi_write_png(partial.string().c_str(), image.Width(), image.Height(), 4, image.Bytes().data(),
                                  image.Width() * 4) != 0;
        },
        error);
}

} // namespace engine
