#pragma once

namespace Raskelt {

// Sets up the signals of a program that writes files through TSafeFile: SIGINT, SIGTERM, SIGHUP
// and SIGQUIT remove the temporary file of the write under way and then end the program as the
// signal would (one the program was started ignoring stays ignored); SIGPIPE is ignored, so that
// a closed pipe shows as EPIPE on the write, reported like any write error.
void InstallSignalHandlers();

} // namespace Raskelt
