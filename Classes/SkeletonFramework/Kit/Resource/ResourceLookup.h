#pragma once
// Files, textures, atlases and sprites looked up so that a copy downloaded by the resource update
// (in the writable directory, its name's first "/" replaced by "_") wins over the packaged asset.
// Failures are results, never crashes: a missing file gives the name back, a missing texture or
// frame a null pointer, a broken downloaded atlas plist a message box ("load plist error") and
// false or null. Only plain relative names (isPlainResourceName) are looked up as downloaded
// copies; names from outside must pass that check before they get here.

#include <string>

namespace engine {
class Sprite;
class Texture2D;
} // namespace engine

// The downloaded copy's full path when it exists (and a line on standard output), else `name`.
std::string getNativeFile(const std::string& name);
// The same rule for the readers of packaged tables and plists.
std::string getFile(const std::string& name);

// The texture of the downloaded copy or of the packaged image; null when neither loads.
engine::Texture2D* addTexture2DCache(const std::string& name);

// Loads an atlas into the sprite-frame cache. A downloaded copy of the plist is used when it exists
// (with its texture from the writable directory); false, after the message box, when that copy
// cannot be read, lacks "metadata"/"textureFileName" or names its texture with anything but a
// plain relative name. Otherwise the packaged plist and texture are added and the result is true.
bool addSpriteFrameCache(const std::string& textureName, const std::string& plistName);

// With a plist: a sprite of that atlas frame, the atlas loaded first when the frame is not cached.
// Without: a sprite of the image file. Null when the frame or image is missing.
engine::Sprite* getSprite(const std::string& name, const char* plistName = nullptr);
