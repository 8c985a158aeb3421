/*
 * Keeps textures by key, so that a path is loaded once while its entry lasts, in a shared map that
 * holds one reference per entry. addImage looks up the path, loads it on a miss and may fall back
 * to placeholder art; the removal methods release what the map held. Returned pointers are
 * borrowed: a caller that needs one beyond its removal must retain it.
 */
#include "engine/TextureCache.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlaceholderArt.h"
#include "engine/Texture2D.h"

#include <vector>

namespace engine {

namespace {
TextureCache* g_cache = nullptr;
// Larger files are not images the game ships.
constexpr std::size_t kMaxImageFileBytes = 64u << 20;

Texture2D* loadTexture(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    std::vector<unsigned char> bytes;
    if (!files->getFileData(fullPath, bytes, kMaxImageFileBytes)) {
        log("engine: TextureCache: cannot read image '%s'", path.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D();
    if (!texture->initWithImageData(bytes.data(), bytes.size())) {
        log("engine: TextureCache: '%s' is not a readable PNG or JPEG", path.c_str());
        texture->release();
        return nullptr;
    }
    return texture;
}
} // namespace

TextureCache* TextureCache::getInstance() {
    if (!g_cache)
        g_cache = new TextureCache();
    return g_cache;
}

void TextureCache::purge() {
    delete g_cache;
    g_cache = nullptr;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log("engine: TextureCache::addImage(\"\") ignored");
        return nullptr;
    }
    if (Texture2D* cached = textureForKey(path))
        return cached;
    Texture2D* texture = loadTexture(path);
    if (!texture) {
        if (!Director::getInstance()->isPlaceholderArtEnabled())
            return nullptr;
        texture = makePlaceholderTexture(path, placeholderSizeFor(path));
        if (!texture)
            return nullptr;
        // Gives the map its own reference, to match the one a loaded texture brings from new.
        texture->retain();
    }
    texture->setName(path);
    // The key is the path as given, so two spellings of one file make two entries. A placeholder
    // stays cached as well.
    m_textures[path] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (key.empty() || !texture) {
        log("engine: TextureCache::addTexture needs a key and a texture");
        return;
    }
    // Retaining before the old entry is released matters when the same texture is added again: a
    // count of 1 goes to 2 and back, never to 0.
    texture->retain();
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        it->second->release();
        it->second = texture;
        return;
    }
    m_textures.emplace(key, texture);
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture)
        return;
    // One texture may sit under several keys, each with its own reference, so the whole map is
    // scanned.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second != texture) {
            ++it;
            continue;
        }
        it->second->release();
        it = m_textures.erase(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = m_textures.find(key);
    if (it == m_textures.end())
        return;
    it->second->release();
    m_textures.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 means that only the map's reference is left.
        if (it->second->retainCount() != 1) {
            ++it;
            continue;
        }
        it->second->release();
        it = m_textures.erase(it);
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    // The map is emptied first, so code run by a release finds no entry that is about to go.
    textures.swap(m_textures);
    for (auto& entry : textures)
        entry.second->release();
}

} // namespace engine
