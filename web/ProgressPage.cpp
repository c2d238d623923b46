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
    return [](std::int64_t done, std::int64_t total) {
        // Bytes written of all; the page's bar keeps its last count while no count is known.
        if (total > 0)
            PostProgress(static_cast<double>(done), static_cast<double>(total));
        return true; // the page cancels by ending the worker
    };
}

} // namespace Raskelt
