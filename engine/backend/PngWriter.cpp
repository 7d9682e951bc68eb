#include "engine/backend/PngWriter.h"

#include <stb_image_write.h>

#include <system_error>

namespace engine {

bool PngWriter::Write(const PixelBuffer& image, const std::filesystem::path& path, std::string& error) {
    if (image.Empty()) {
        error = "cannot write an empty image to " + path.string();
        return false;
    }
    if (path.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    int ok = stbi_write_png(path.string().c_str(), image.Width(), image.Height(), 4, image.Bytes().data(),
                            image.Width() * 4);
    if (ok == 0) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace engine
