#pragma once

#include "engine/backend/PixelBuffer.h"

#include <filesystem>
#include <string>

namespace engine {

/// Writes images as PNG files (stb_image_write).
class PngWriter {
public:
    /// Writes `image` to `path` whole or not at all (see WriteWholeFile); the folder must exist.
    /// False with a one-line `error` when the image is empty or the file cannot be written.
    static bool Write(const PixelBuffer& image, const std::filesystem::path& path, std::string& error);
};

} // namespace engine
