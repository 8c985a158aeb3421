/*
 * Resolves resource names to files, textures, atlas frames and sprites, trying the downloaded copy
 * before the package. The lookups share one test for that copy, whose empty result means the
 * packaged name is used. Atlases need more work, because a downloaded plist also names its own
 * texture, which is checked before it becomes a path. Loaded textures and frames go into the
 * engine's shared caches, so one call's result affects later ones.
 */
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"

#include "SkeletonFramework/Kit/Resource/ResourceName.h"

#include "engine/Containers.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <fstream>

using namespace engine;

namespace {

bool canOpen(const std::string& path) {
    if (path.empty() || !FileUtils::getInstance()->isFileExist(path))
        return false;
    // Existing is not enough: a copy that cannot be opened counts as absent, and the packaged
    // asset is used.
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

// The downloaded copy's path, or empty when there is none.
std::string existingCopy(const std::string& name) {
    std::string path = downloadedCopyPath(name);
    return canOpen(path) ? path : std::string();
}

std::string nativePath(const std::string& name) {
    std::string copy = existingCopy(name);
    if (copy.empty())
        return name;
    logText("------------------------>打开文件成功<-----------------------------");
    return copy;
}

void reportBrokenPlist(const std::string& plistName) {
    messageBox(plistName.c_str(), "load plist error");
}

// The texture file a downloaded plist names, when it is a plain name; empty otherwise.
std::string downloadedTextureName(Dictionary* plist) {
    // Each cast yields null for a missing key or a value of another type, so malformed metadata
    // ends in the empty result.
    auto* metadata = plist ? dynamic_cast<Dictionary*>(plist->objectForKey("metadata")) : nullptr;
    auto* name = metadata ? dynamic_cast<String*>(metadata->objectForKey("textureFileName")) : nullptr;
    if (!name || !isPlainResourceName(name->str()))
        return {};
    return name->str();
}

// The downloaded atlas: its texture comes from the writable directory under the name the plist
// gives (no "/" replacement). False when the plist is unusable.
bool addDownloadedAtlas(const std::string& plistName, const std::string& copy, bool verbose) {
    FileUtils* files = FileUtils::getInstance();
    const std::string plistPath = files->fullPathForFilename(copy);
    RefPtr<Dictionary> plist;
    if (Dictionary* read = Dictionary::createWithContentsOfFileThreadSafe(plistPath)) {
        plist.reset(read);
        // The smart pointer holds its own reference by now, so this gives up the one that came
        // with the read and the dictionary is freed on every return.
        read->release();
    }
    // A plist that could not be read is null here and takes the same error path as one without a
    // usable texture name.
    const std::string textureName = downloadedTextureName(plist.get());
    if (textureName.empty()) {
        reportBrokenPlist(plistName);
        return false;
    }
    const std::string texturePath = files->getWritablePath() + textureName;
    // The frames are added only once their texture has loaded; the result below reports on the
    // plist alone.
    if (Texture2D* texture = TextureCache::getInstance()->addImage(texturePath))
        SpriteFrameCache::getInstance()->addSpriteFramesWithDictionary(plist.get(), texture, plistPath);
    if (verbose) {
        logText("找到下载数据并增加到纹理容器中去.........................................");
        logText("plist: " + plistPath);
        logText("png: " + texturePath);
    }
    return true;
}

} // namespace

std::string getNativeFile(const std::string& name) {
    return nativePath(name);
}

std::string getFile(const std::string& name) {
    return nativePath(name);
}

Texture2D* addTexture2DCache(const std::string& name) {
    // Looks for the copy directly rather than through nativePath, so no line is logged.
    std::string copy = existingCopy(name);
    return TextureCache::getInstance()->addImage(copy.empty() ? name : copy);
}

bool addSpriteFrameCache(const std::string& textureName, const std::string& plistName) {
    // Only the plist decides between the two sources: with a downloaded plist, textureName is not
    // used.
    std::string copy = existingCopy(plistName);
    if (!copy.empty())
        return addDownloadedAtlas(plistName, copy, true);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    if (textureName.empty())
        frames->addSpriteFramesWithFile(plistName);
    else
        frames->addSpriteFramesWithFile(plistName, textureName);
    return true;
}

Sprite* getSprite(const std::string& name, const char* plistName) {
    if (plistName) {
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        // A frame already cached under this name is used without looking at plistName or the disk,
        // so frame names are shared across atlases.
        if (!frames->hasSpriteFrame(name)) {
            std::string copy = existingCopy(plistName);
            // A broken downloaded plist ends the lookup with null; it does not fall back to the
            // packaged atlas.
            if (!copy.empty() && !addDownloadedAtlas(plistName, copy, false))
                return nullptr;
            if (copy.empty())
                frames->addSpriteFramesWithFile(plistName);
        }
        SpriteFrame* frame = frames->spriteFrameByName(name);
        return frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
    }
    std::string copy = existingCopy(name);
    if (!copy.empty())
        return Sprite::create(copy);
    // A failed load is not tried again through the sprite: every screen asks for art the package lacks.
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    return texture ? Sprite::createWithTexture(texture) : nullptr;
}
