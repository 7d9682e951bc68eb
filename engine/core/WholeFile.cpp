/*
 * Both writers check the target's folder, let a callback fill a sibling temporary file, then move
 * that file into place. The text overload only supplies such a callback, so cleanup and error
 * messages stay in the general one.
 */
#include "engine/core/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool FolderExistsFor(const fs::path& path, std::string& error) {
    // A bare name such as "a.txt" has no parent path, so the current folder is checked instead.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code failure;
    if (fs::is_directory(folder, failure)) return true;
    error = folder.string() + ": " + (fs::exists(folder, failure) ? "not a folder" : "no such folder");
    return false;
}

bool WriteWholeFile(const fs::path& path, const std::function<bool(const fs::path&)>& write, std::string& error) {
    if (!FolderExistsFor(path, error)) return false;
    std::error_code failure;
    fs::path partial = path;
    partial += ".partial";
    // Cleared so that a callback failing without setting errno does not report a reason left by an
    // earlier call.
    errno = 0;
    if (!write(partial)) {
        const int reason = errno;
        error = path.string() + ": cannot be written" +
                (reason != 0 ? " (" + std::string(std::strerror(reason)) + ")" : "");
        fs::remove(partial, failure);
        return false;
    }
    fs::rename(partial, path, failure);
    if (failure) {
        error = path.string() + ": cannot be written (" + failure.message() + ")";
        // Reuses `failure`, so the message above has to be built first.
        fs::remove(partial, failure);
        return false;
    }
    return true;
}

bool WriteWholeFile(const fs::path& path, std::string_view text, std::string& error) {
    return WriteWholeFile(
        path,
        [text](const fs::path& partial) {
            FILE* file = std::fopen(partial.c_str(), "wb");
            if (file == nullptr) return false;
            const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
            // fclose flushes: a full disk may only show here.
            return std::fclose(file) == 0 && written;
        },
        error);
}

} // namespace engine
