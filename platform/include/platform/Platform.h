#pragma once
// The platform stand-ins as a whole: one reset for tests (and a host that restarts a run).

namespace platform {

// Clears every record and script of the Java bridge, the channel SDK, the analytics SDK and
// the Android log, and drops SDK answers not yet delivered.
void reset();

} // namespace platform
