/*
 * Replaces fsync for the whole test program with one that can be held at a gate. Lock guards both
 * flags, and Changed carries the news both ways: Held to the test, the end of Armed to the waiting
 * call.
 */
#include "FsyncGate.h"

#include <chrono>
#include <condition_variable>
#include <dlfcn.h>
#include <mutex>

namespace {

std::mutex Lock;
std::condition_variable Changed;
bool Armed = false;
bool Held = false;

} // namespace

namespace FsyncGate {

void Arm() {
    std::lock_guard<std::mutex> lock(Lock);
    Armed = true;
    // Forgets an earlier hold, which would end WaitUntilHeld at once.
    Held = false;
}

bool WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(Lock);
    return Changed.wait_for(lock, std::chrono::minutes(1), [] { return Held; });
}

void Release() {
    std::lock_guard<std::mutex> lock(Lock);
    Armed = false;
    Changed.notify_all();
}

} // namespace FsyncGate

// The core is linked into the test program, so its calls come here first.
extern "C" int fsync(int descriptor) {
    {
        std::unique_lock<std::mutex> lock(Lock);
        if (Armed) {
            Held = true;
            Changed.notify_all();
            Changed.wait(lock, [] { return !Armed; });
        }
    }
    using TFsync = int (*)(int);
    // RTLD_NEXT finds the next definition after this one; a plain call would recurse.
    static const auto next = reinterpret_cast<TFsync>(dlsym(RTLD_NEXT, "fsync"));
    return next(descriptor);
}
