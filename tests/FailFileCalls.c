// Preloaded into the converter by the tests: one file call on one file fails, or raises a signal
// first. FAIL_CALL is "write", "fsync", "close" or "rename"; FAIL_FILE the name (without folder)
// of the file written: a write, fsync or close of its temporary file ".NAME.XXXXXX", or the
// rename onto NAME, is the call. FAIL_SIGNAL, when set, raises that signal in the call, which
// then goes on (with FAIL_SIGNAL_THREAD set, sends it from another thread that lets it in and
// waits for that thread); otherwise the call fails with FAIL_ERRNO without doing anything.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static const char* LastPart(const char* path) {
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// True when this call of this name is the one to fail.
static int Chosen(const char* call, const char* name, int temporary) {
    const char* chosenCall = getenv("FAIL_CALL");
    const char* file = getenv("FAIL_FILE");
    if (!chosenCall || !file || strcmp(chosenCall, call) != 0)
        return 0;
    if (!temporary)
        return strcmp(name, file) == 0;
    const size_t length = strlen(file);
    return name[0] == '.' && strncmp(name + 1, file, length) == 0 && name[length + 1] == '.';
}

static int ChosenDescriptor(const char* call, int descriptor) {
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return 0;
    path[length] = '\0';
    return Chosen(call, LastPart(path), 1);
}

// Sends the signal to the process from a thread that does not block it, as a signal from
// outside may arrive on any thread.
static void* SendSignal(void* signal) {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_UNBLOCK, &all, NULL);
    kill(getpid(), *(int*)signal);
    return NULL;
}

// Raises the signal and returns 0 to go on, or returns -1 with errno set to fail.
static int Fault(void) {
    const char* signal = getenv("FAIL_SIGNAL");
    if (signal) {
        int number = atoi(signal);
        pthread_t thread;
        if (getenv("FAIL_SIGNAL_THREAD") && pthread_create(&thread, NULL, SendSignal, &number) == 0)
            pthread_join(thread, NULL);
        else
            raise(number);
        return 0;
    }
    const char* error = getenv("FAIL_ERRNO");
    errno = error ? atoi(error) : EIO;
    return -1;
}

ssize_t write(int descriptor, const void* data, size_t size) {
    if (ChosenDescriptor("write", descriptor) && Fault() < 0)
        return -1;
    ssize_t (*next)(int, const void*, size_t) =
        (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    return next(descriptor, data, size);
}

int fsync(int descriptor) {
    if (ChosenDescriptor("fsync", descriptor) && Fault() < 0)
        return -1;
    int (*next)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    return next(descriptor);
}

int close(int descriptor) {
    int (*next)(int) = (int (*)(int))dlsym(RTLD_NEXT, "close");
    if (ChosenDescriptor("close", descriptor) && Fault() < 0) {
        next(descriptor); // a close that fails still frees the descriptor
        errno = getenv("FAIL_ERRNO") ? atoi(getenv("FAIL_ERRNO")) : EIO;
        return -1;
    }
    return next(descriptor);
}

int rename(const char* from, const char* to) {
    if (Chosen("rename", LastPart(to), 0) && Fault() < 0)
        return -1;
    int (*next)(const char*, const char*) =
        (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    return next(from, to);
}
