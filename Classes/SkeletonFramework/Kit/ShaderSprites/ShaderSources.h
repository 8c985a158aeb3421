#pragma once
// GLSL texts of the shader sprites' programs, kept with each program as the phone's GPU would
// compile them; the CPU renderer runs the matching fragment functions.

namespace shader_sources {

extern const char* const kPositionTextureColorVert;
extern const char* const kGrayFrag;
extern const char* const kMaskFrag;

} // namespace shader_sources
