#pragma once
// Tears down every engine singleton's state (director, caches, fonts, notifications, audio), for
// a host shutting down and for tests that must start clean. File settings are kept unless asked.

namespace engine {

void purgeEngineState(bool alsoFileSettings);

} // namespace engine
