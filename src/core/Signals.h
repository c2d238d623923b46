#pragma once

namespace Raskelt {

// Sets up the signals of a program that writes files through TSafeFile: SIGINT, SIGTERM, SIGHUP
// and SIGQUIT remove the temporary file of the write under way and then end the program as the
// signal would (one the program was started ignoring stays ignored); SIGPIPE and SIGXFSZ are
// ignored, so that a closed pipe or a file-size limit shows as EPIPE or EFBIG on the write,
// reported like any write error, and the temporary file is removed with the failed write.
void InstallSignalHandlers();

} // namespace Raskelt
