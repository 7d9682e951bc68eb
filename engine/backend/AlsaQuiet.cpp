#include "engine/backend/AlsaQuiet.h"

#include "engine/core/Log.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <thread>

namespace engine {
namespace {

// ALSA's error handler, as its header declares it; the library is found at run time, as SDL
// finds it, so that nothing is linked for it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

// The thread that set the handler up: the log is the main thread's, and the audio thread's
// complaints (an underrun) are dropped.
std::thread::id mainThread;

void ToLog(const char* file, int line, const char* function, int error, const char* format, ...) {
    (void)file;
    (void)line;
    (void)error;
    if (std::this_thread::get_id() != mainThread) return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Log::Info(std::string("ALSA: ") + (function != nullptr ? function : "") + ": " + text);
}

} // namespace

void QuietAlsaMessages() {
    static const bool done = [] {
        mainThread = std::this_thread::get_id();
        // Kept loaded for good: the handler must outlive every use SDL makes of the library.
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NODELETE);
        if (alsa == nullptr) return true;
        if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ToLog);
        return true;
    }();
    (void)done;
}

} // namespace engine
