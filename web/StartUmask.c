// The runtime starts with a umask of 0777, which would create every file unreadable. Files are
// created as the process's umask says under node, and as on a desktop (022) in a browser.
#include <emscripten.h>
#include <sys/stat.h>

// clang-format off
EM_JS(int, HostUmask, (void), {
    if (typeof process !== 'undefined' && process.umask)
        return process.umask();
    return 18; /* 022 */
});
// clang-format on

__attribute__((constructor)) static void SetUmask(void) {
    umask((mode_t)HostUmask());
}
