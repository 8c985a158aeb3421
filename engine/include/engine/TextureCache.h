#pragma once
// Loaded textures by key (the path as the game wrote it), so an image is decoded once. A missing
// or broken image gives null, as on the phone, unless the director's placeholder art is on: then
// a labelled placeholder is cached under that key instead.

#include <cstddef>
#include <map>
#include <string>

namespace engine {

class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();
    // Releases every cached texture and the instance.
    static void purge();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Resolved through FileUtils; the cache keeps the reference (not autoreleased).
    Texture2D* addImage(const std::string& path);
    // Caches a texture made elsewhere under a key (retained; replaces an older entry).
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* textureForKey(const std::string& key) const;
    // Drops every entry holding this texture.
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures that only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t textureCount() const { return m_textures.size(); }

private:
    TextureCache() = default;
    ~TextureCache();

    std::map<std::string, Texture2D*> m_textures;
};

} // namespace engine
