// The conversion's progress, posted to the page from the worker the program runs in.
#include <emscripten.h>

#include "Progress.h"

// clang-format off
EM_JS(void, PostProgress, (double done, double total), {
    if (typeof WorkerGlobalScope !== 'undefined')
        postMessage({id: 0, done: done, total: total});
});
// clang-format on

namespace Raskelt {

TProgress ConversionProgress() {
    // Bytes written of all, told at the first count, the last and at most every 50 ms between:
    // a message costs the worker and the page more than a small glyph takes to write. The page's
    // bar keeps its last count while no count is known.
    return [told = -1.0](std::int64_t done, std::int64_t total) mutable {
        if (total > 0) {
            const double now = emscripten_get_now();
            if (told < 0 || done >= total || now - told >= 50) {
                told = now;
                PostProgress(static_cast<double>(done), static_cast<double>(total));
            }
        }
        return true; // the page cancels by ending the worker
    };
}

} // namespace Raskelt
