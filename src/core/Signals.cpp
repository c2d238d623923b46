#include "Signals.h"

#include <csignal>

#include "SafeFile.h"

namespace Raskelt {
namespace {

// Removes the temporary file, then lets the signal do what it does by default (the handler is
// reset on entry, and the signal raised again is delivered once it returns).
extern "C" void OnInterrupt(int signal) {
    // Files being renamed into place are all put there first; the signal comes again after.
    if (TSafeFile::DeferSignal(signal))
        return;
    TSafeFile::RemovePending();
    std::raise(signal);
}

} // namespace

void InstallSignalHandlers() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = OnInterrupt;
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
    struct sigaction ignore {};
    sigemptyset(&ignore.sa_mask);
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace Raskelt
