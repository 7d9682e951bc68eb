#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

/// What a finished command printed and returned.
struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs `command` through the shell, capturing standard output, and standard error through `errFile`.
inline CommandResult RunCommand(const std::string& command, const std::filesystem::path& errFile) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>'" + errFile.string() + "'").c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, read);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    result.err = text.str();
    return result;
}

} // namespace testsupport
