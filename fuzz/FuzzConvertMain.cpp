// Arbitrary settings and font bytes through the one conversion call: refused with a core error, or
// a table whose comments stay comments and whose C is well formed, and no file left behind.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzConvert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const TConvertRun run = RunConvert(data, size);
    if (!run.Fault.empty()) {
        std::fprintf(stderr, "fault: %s\n", run.Fault.c_str());
        std::abort();
    }
    return 0;
}
