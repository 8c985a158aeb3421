#pragma once
// The named sprite frames of the game, read from texture-packer atlas plists (formats 0 to 3) or
// added by hand. A plist that cannot be read or has no texture adds nothing; a frame entry that
// is malformed (wrong types, missing keys, rectangle strings that do not parse, a rectangle
// outside the texture) is skipped with a log line. A plist's frame whose name is already in the
// cache is left out (the first file wins); addSpriteFrame replaces. A plist whose texture is a
// placeholder adds nothing, so each name becomes its own labelled placeholder on lookup.

#include "engine/Object.h"

#include <map>
#include <string>

namespace engine {

class Dictionary;
class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Drops every frame and the instance (tests, host shutdown).
    static void purge();

    // The texture is the plist's metadata/textureFileName, taken relative to the plist's
    // directory; without one, the plist's name with .png.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames of an already parsed plist; `source` names it for the log and for removal.
    void addSpriteFramesWithDictionary(Dictionary* plist, Texture2D* texture, const std::string& source);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null and a log line when missing, unless placeholder art is on: then a labelled frame of
    // placeholderSizeFor(name) points (kept, so the same name gives the same frame).
    SpriteFrame* spriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const;

    // The frames a plist added (matched by its resolved path).
    void removeSpriteFramesFromFile(const std::string& plist);
    // Frames that nothing but the cache holds (sprites copy what they show; animations hold).
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    std::size_t frameCount() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    void insert(const std::string& name, SpriteFrame* frame);
    void erase(const std::string& name);
    bool addFrameEntry(const std::string& name, const Dictionary* entry, int format, Texture2D* texture,
                       const std::string& source);

    std::map<std::string, SpriteFrame*> m_frames;
    std::map<std::string, std::string> m_aliases;
    // Frame name -> the resolved path of the plist that added it.
    std::map<std::string, std::string> m_sources;
};

} // namespace engine
