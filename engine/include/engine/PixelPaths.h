#pragma once
// Which vector paths the software rasteriser takes: eight pixels at a time with AVX2 where the
// machine has it, else four at a time with SSE2. Both give the same bytes.

namespace engine {

bool avx2PixelPathsAvailable();
// Off sends every draw down the SSE2 paths (tests compare the two); on takes effect only where
// the machine has AVX2. Returns whether the AVX2 paths run now.
bool setAvx2PixelPaths(bool on);

} // namespace engine
