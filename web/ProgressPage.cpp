// The conversion's progress, posted to the page from the worker the program runs in.
#include <emscripten.h>

#include "Progress.h"

// clang-format off
EM_JS(void, PostProgress, (int done, int total), {
    if (typeof WorkerGlobalScope !== 'undefined')
        postMessage({id: 0, done: done, total: total});
});
// clang-format on

namespace Raskelt {

TProgress ConversionProgress() {
    return [](int done, int total) {
        if (total > 0) // the page's bar keeps its last count while the files are synced
            PostProgress(done, total);
        return true; // the page cancels by ending the worker
    };
}

} // namespace Raskelt
