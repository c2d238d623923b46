#pragma once

// The fsync of this test program (it stands in for the C library's): once armed, the next call
// waits, with the bytes written but not yet synced, until the test releases it.
namespace FsyncGate {

// Makes the next fsync wait until Release.
void Arm();
// Blocks until an fsync waits at the gate; false if none did within a minute.
bool WaitUntilHeld();
// Lets the waiting fsync, and every later one, go on.
void Release();

} // namespace FsyncGate
