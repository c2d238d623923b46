// Preloaded into the converter by the tests: its first fsync stops until the test lets it go, so
// that a signal can be sent while the temporary file exists. HOLD_FSYNC_GATE names a FIFO that gets
// one byte once the call is held; HOLD_FSYNC_RELEASE names a FIFO whose writer lets it go on
// closing.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

int fsync(int descriptor) {
    static int held = 0;
    const char* gate = getenv("HOLD_FSYNC_GATE");
    const char* release = getenv("HOLD_FSYNC_RELEASE");
    if (gate && release && !held) {
        held = 1;
        int out = open(gate, O_WRONLY);
        if (out >= 0) {
            (void)!write(out, "", 1);
            close(out);
        }
        int in = open(release, O_RDONLY);
        char byte;
        while (in >= 0 && read(in, &byte, 1) > 0) {
        }
        if (in >= 0)
            close(in);
    }
    int (*next)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    return next(descriptor);
}
