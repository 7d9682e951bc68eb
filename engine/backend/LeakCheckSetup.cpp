// Process set-up for LeakSanitizer in programs that open OpenGL contexts: the sanitizer builds of
// the deephaul command and every test program that draws (linked into each as the object library
// engine_backend_leak_check).
//
// Mesa keeps a few small allocations for the life of the process and unloads its driver when the
// last context goes, so LeakSanitizer reports them from an unnamed module. Keeping the driver
// libraries loaded lets their names show, and the suppressions below name only them: leaks in our
// own code are still reported. SDL keeps a D-Bus connection buffer on X11 the same way.
#include <dlfcn.h>

#include <cstdlib>

namespace {

struct KeepGlDriversLoaded {
    KeepGlDriversLoaded() {
        // Mesa's software renderer starts a thread per core for every context; the test frames are
        // tiny and the machine is shared.
        setenv("LP_NUM_THREADS", "2", 0);
        const char* const libraries[] = {
            "libGLX_mesa.so.0", "libEGL_mesa.so.0", "libglapi.so.0", "libgbm.so.1",
            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so",
        };
        for (const char* library : libraries) dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
};
const KeepGlDriversLoaded keepGlDriversLoaded;

} // namespace

// LeakSanitizer's exit check follows the dynamic thread-local blocks it saw handed out, and with
// Mesa's driver threads it has read a bogus block and crashed after every test had passed. The
// blocks' heap pointers are still found through the threads' stacks and static TLS.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:kms_swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libgbm.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libdbus-1.so\n";
}
