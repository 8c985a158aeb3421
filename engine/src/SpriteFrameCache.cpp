/*
 * Loads sprite frames from atlas plists and hands them out by name. A load resolves the plist and
 * its texture, picks the parser for the file's format, checks each new entry against the texture
 * in pixels and stores a SpriteFrame under its name. Three maps work together: frames by name, the
 * source plist of frames loaded that way, and aliases that point to a frame name. Lookup tries
 * frames, then aliases, then may build placeholder art. The cache holds one reference to each
 * stored frame.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlaceholderArt.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Created on first use and deleted by purge. A later getInstance builds a new, empty cache, so
// pointers to the old one must not be kept across a purge.
SpriteFrameCache* g_cache = nullptr;

// The parsed form of one frame entry, in pixels.
struct FrameSpec {
    Rect rect;
    Point offset;
    Size originalSize;
    bool rotated = false;
    // False makes addFrameEntry take the rect's size as the original size.
    bool hasOriginalSize = false;
};

std::string withoutSpaces(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            out.push_back(c);
    return out;
}

// Matches `text` against a pattern where '#' is a finite number and every other
// character is literal, e.g. "{{#,#},{#,#}}". Whitespace in the text is
// ignored.
bool parsePattern(const std::string& raw, const char* pattern, float* out) {
    // The caller's array must have room for one float per '#'. Numbers matched before a mismatch
    // stay written, so a false result can leave the output partly filled.
    std::string text = withoutSpaces(raw);
    const char* p = text.data();
    const char* end = p + text.size();
    for (; *pattern; ++pattern) {
        if (*pattern != '#') {
            if (p == end || *p != *pattern)
                return false;
            ++p;
            continue;
        }
        // std::from_chars does not accept a leading plus sign.
        if (p != end && *p == '+')
            ++p;
        float value = 0;
        auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc() || !std::isfinite(value))
            return false;
        *out++ = value;
        p = next;
    }
    // Text left over after the pattern fails the match: "5x" against "#" gives false.
    return p == end;
}

const String* stringValue(const Dictionary* d, const char* key) {
    return dynamic_cast<String*>(d->objectForKey(key));
}

// A required or optional number: false when present but not a number (or
// missing and required).
bool readNumber(const Dictionary* d, const char* key, bool required, float& out) {
    // A missing optional key returns true and leaves out as it was, so callers set the default
    // beforehand.
    Object* o = d->objectForKey(key);
    if (!o)
        return !required;
    auto* s = dynamic_cast<String*>(o);
    return s && parsePattern(s->str(), "#", &out);
}

bool readBool(const Dictionary* d, const char* key, bool& out) {
    Object* o = d->objectForKey(key);
    if (!o)
        return true;
    auto* s = dynamic_cast<String*>(o);
    if (!s)
        return false;
    out = s->boolValue();
    return true;
}

bool readRect(const Dictionary* d, const char* key, bool required, Rect& out) {
    Object* o = d->objectForKey(key);
    if (!o)
        return !required;
    auto* s = dynamic_cast<String*>(o);
    // Parsed into a local array so that malformed text leaves out untouched.
    float v[4];
    if (!s || !parsePattern(s->str(), "{{#,#},{#,#}}", v))
        return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

// The pair is optional: without the key, a and b keep their defaults. present reports that the key
// exists, even when its text then fails to parse.
bool readPair(const Dictionary* d, const char* key, float& a, float& b, bool* present = nullptr) {
    Object* o = d->objectForKey(key);
    if (present)
        *present = o != nullptr;
    if (!o)
        return true;
    auto* s = dynamic_cast<String*>(o);
    float v[2];
    if (!s || !parsePattern(s->str(), "{#,#}", v))
        return false;
    a = v[0];
    b = v[1];
    return true;
}

bool parseFormat0(const Dictionary* d, FrameSpec& f) {
    float x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0, ow = 0, oh = 0;
    if (!readNumber(d, "x", true, x) || !readNumber(d, "y", true, y) || !readNumber(d, "width", true, w) ||
        !readNumber(d, "height", true, h) || !readNumber(d, "offsetX", false, ox) ||
        !readNumber(d, "offsetY", false, oy) || !readNumber(d, "originalWidth", false, ow) ||
        !readNumber(d, "originalHeight", false, oh))
        return false;
    f.rect = Rect(x, y, w, h);
    f.offset = Point(ox, oy);
    // Old exporters wrote negative original heights.
    f.originalSize = Size(std::fabs(ow), std::fabs(oh));
    // A missing or zero side counts as no original size, so a width of 64 with no height falls
    // back to the rect's size.
    f.hasOriginalSize = ow != 0 && oh != 0;
    return true;
}

bool parseFormat12(const Dictionary* d, int format, FrameSpec& f) {
    if (!readRect(d, "frame", true, f.rect) || !readPair(d, "offset", f.offset.x, f.offset.y) ||
        !readPair(d, "sourceSize", f.originalSize.width, f.originalSize.height, &f.hasOriginalSize))
        return false;
    // Format 1 returns true here without looking at "rotated"; format 2 reads the key if it is
    // there.
    return format != 2 || readBool(d, "rotated", f.rotated);
}

bool parseFormat3(const Dictionary* d, FrameSpec& f) {
    Size spriteSize;
    bool hasSpriteSize = false;
    if (!readRect(d, "textureRect", true, f.rect) || !readPair(d, "spriteOffset", f.offset.x, f.offset.y) ||
        !readPair(d, "spriteSourceSize", f.originalSize.width, f.originalSize.height, &f.hasOriginalSize) ||
        !readPair(d, "spriteSize", spriteSize.width, spriteSize.height, &hasSpriteSize) ||
        !readBool(d, "textureRotated", f.rotated))
        return false;
    // spriteSize wins over the size inside textureRect, while the origin still comes from
    // textureRect.
    if (hasSpriteSize)
        f.rect.size = spriteSize;
    return true;
}

bool insideTexture(const FrameSpec& f, const Texture2D* texture) {
    constexpr float kSlack = 0.01f;
    // A rotated frame keeps its upright size but takes up the swapped area in the atlas: 100 by 20
    // covers 20 across and 100 down. The slack lets through tiny rounding differences at the far
    // edges.
    float w = f.rotated ? f.rect.size.height : f.rect.size.width;
    float h = f.rotated ? f.rect.size.width : f.rect.size.height;
    return f.rect.origin.x >= 0 && f.rect.origin.y >= 0 &&
           f.rect.origin.x + w <= static_cast<float>(texture->getPixelsWide()) + kSlack &&
           f.rect.origin.y + h <= static_cast<float>(texture->getPixelsHigh()) + kSlack;
}

std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    auto dot = path.find_last_of('.');
    auto slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory: "a.b/ui" becomes "a.b/ui.png", while
    // "a/ui.plist" becomes "a/ui.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".png";
    return path.substr(0, dot) + ".png";
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_cache)
        g_cache = new SpriteFrameCache();
    return g_cache;
}

void SpriteFrameCache::purge() {
    delete g_cache;
    g_cache = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    Dictionary* dict = Dictionary::createWithContentsOfFile(full);
    if (!dict) {
        log("engine: SpriteFrameCache: cannot read %s", plist.c_str());
        return;
    }
    // The default is the plist's own path with a png extension. A non-empty textureFileName
    // replaces it, and a relative one is read from the plist's directory: "/a/ui.plist" naming
    // "sheet.png" gives "/a/sheet.png".
    std::string texturePath = withPngExtension(full);
    if (auto* metadata = dynamic_cast<Dictionary*>(dict->objectForKey("metadata"))) {
        const String* name = stringValue(metadata, "textureFileName");
        if (name && name->length() > 0)
            texturePath = FileUtils::isAbsolutePath(name->str()) ? name->str() : directoryOf(full) + name->str();
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        log("engine: SpriteFrameCache: %s: no texture %s", plist.c_str(), texturePath.c_str());
        return;
    }
    // The resolved path is recorded as the source because removeSpriteFramesFromFile compares
    // against the resolved path too.
    addSpriteFramesWithDictionary(dict, texture, full);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("engine: SpriteFrameCache: %s: no texture %s", plist.c_str(), textureFile.c_str());
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        log("engine: SpriteFrameCache: %s: null texture; hint: check the image "
            "loaded",
            plist.c_str());
        return;
    }
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    Dictionary* dict = Dictionary::createWithContentsOfFile(full);
    if (!dict) {
        log("engine: SpriteFrameCache: cannot read %s", plist.c_str());
        return;
    }
    addSpriteFramesWithDictionary(dict, texture, full);
}

void SpriteFrameCache::addSpriteFramesWithDictionary(Dictionary* plist, Texture2D* texture, const std::string& source) {
    if (!plist || !texture) {
        log("engine: SpriteFrameCache: null plist or texture for %s", source.c_str());
        return;
    }
    // Frames cut from a stand-in would be noise; each name becomes its own
    // placeholder on lookup.
    if (texture->isPlaceholder()) {
        log("engine: SpriteFrameCache: %s: texture is a placeholder; frames left "
            "out",
            source.c_str());
        return;
    }
    auto* frames = dynamic_cast<Dictionary*>(plist->objectForKey("frames"));
    if (!frames) {
        log("engine: SpriteFrameCache: %s has no \"frames\" dictionary", source.c_str());
        return;
    }
    // No metadata, or no format key, means format 0. Text that isn't a number, or a fraction such
    // as 2.5, becomes -1 and is refused.
    float formatNumber = 0;
    if (auto* metadata = dynamic_cast<Dictionary*>(plist->objectForKey("metadata")))
        if (!readNumber(metadata, "format", false, formatNumber) || formatNumber != std::floor(formatNumber))
            formatNumber = -1;
    // The range is checked before the cast because converting a float that doesn't fit an int is
    // undefined.
    int format = formatNumber >= 0 && formatNumber <= 3 ? static_cast<int>(formatNumber) : -1;
    if (format < 0) {
        log("engine: SpriteFrameCache: %s: unsupported format; hint: export formats 0 to 3", source.c_str());
        return;
    }
    for (const auto& [name, value] : frames->stringEntries()) {
        // The first one in wins: a name already cached keeps its frame, its source and its aliases
        // when a plist is loaded again.
        if (m_frames.count(name))
            continue;
        auto* entry = dynamic_cast<Dictionary*>(value);
        if (!entry) {
            log("engine: SpriteFrameCache: %s: frame %s is not a dictionary", source.c_str(), name.c_str());
            continue;
        }
        if (addFrameEntry(name, entry, format, texture, source))
            m_sources[name] = source;
    }
}

// Parses one entry, checks it, then stores the frame and, for format 3, its aliases. A false
// result means nothing was stored, so the caller records a source only on true.
bool SpriteFrameCache::addFrameEntry(const std::string& name, const Dictionary* entry, int format, Texture2D* texture,
                                     const std::string& source) {
    FrameSpec spec;
    bool parsed = format == 0   ? parseFormat0(entry, spec)
                  : format == 3 ? parseFormat3(entry, spec)
                                : parseFormat12(entry, format, spec);
    if (!parsed) {
        log("engine: SpriteFrameCache: %s: frame %s is malformed", source.c_str(), name.c_str());
        return false;
    }
    if (!(spec.rect.size.width > 0 && spec.rect.size.height > 0) || !insideTexture(spec, texture)) {
        log("engine: SpriteFrameCache: %s: frame %s is empty or outside its "
            "texture",
            source.c_str(), name.c_str());
        return false;
    }
    if (!spec.hasOriginalSize)
        spec.originalSize = spec.rect.size;
    SpriteFrame* frame =
        SpriteFrame::createWithTextureInPixels(texture, spec.rect, spec.rotated, spec.offset, spec.originalSize);
    if (!frame) {
        log("engine: SpriteFrameCache: %s: frame %s rejected", source.c_str(), name.c_str());
        return false;
    }
    insert(name, frame);
    if (format != 3)
        return true;
    if (auto* aliases = dynamic_cast<Array*>(entry->objectForKey("aliases"))) {
        for (Object* o : *aliases) {
            auto* alias = dynamic_cast<String*>(o);
            // An alias may not take over a name in use. A frame of the same name can still be
            // added later and then wins, since lookup tries frames first.
            if (!alias || m_frames.count(alias->str()) || m_aliases.count(alias->str())) {
                log("engine: SpriteFrameCache: %s: alias of %s skipped (not a string "
                    "or taken)",
                    source.c_str(), name.c_str());
                continue;
            }
            m_aliases[alias->str()] = name;
        }
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("engine: SpriteFrameCache::addSpriteFrame(null, %s) ignored", name.c_str());
        return;
    }
    if (m_frames.count(name))
        erase(name);
    insert(name, frame);
}

// The name must not be in m_frames yet: overwriting an entry would drop its pointer without
// releasing the reference. Callers have checked, erased or looked up the name beforehand.
void SpriteFrameCache::insert(const std::string& name, SpriteFrame* frame) {
    frame->retain();
    m_frames[name] = frame;
}

// Takes the name by reference and still reads it after the map entry is gone, so callers must not
// pass a string that lives inside one of the maps.
void SpriteFrameCache::erase(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end())
        return;
    it->second->release();
    m_frames.erase(it);
    m_sources.erase(name);
    for (auto a = m_aliases.begin(); a != m_aliases.end();)
        a = a->second == name ? m_aliases.erase(a) : std::next(a);
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return m_frames.count(name) || m_aliases.count(name);
}

// The returned frame still belongs to the cache; a caller that keeps it has to retain it, or a
// later removal may free it.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    if (auto it = m_frames.find(name); it != m_frames.end())
        return it->second;
    if (auto a = m_aliases.find(name); a != m_aliases.end())
        if (auto it = m_frames.find(a->second); it != m_frames.end())
            return it->second;
    if (!Director::getInstance()->isPlaceholderArtEnabled()) {
        log("engine: SpriteFrameCache: no frame named %s; hint: load its atlas "
            "plist first",
            name.c_str());
        return nullptr;
    }
    const Size size = placeholderSizeFor(name);
    Texture2D* texture = makePlaceholderTexture(name, size);
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(PointZero, size));
    // Storing the placeholder makes the next lookup of this name return the same frame. It gets no
    // entry in m_sources, so removing a plist's frames leaves it in place.
    if (frame)
        insert(name, frame);
    return frame;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    // Names are collected first because erase changes m_sources, which would break the loop over
    // it.
    std::vector<std::string> names;
    for (const auto& [name, source] : m_sources)
        if (source == full)
            names.push_back(name);
    if (names.empty())
        log("engine: SpriteFrameCache::removeSpriteFramesFromFile: no frames from "
            "%s",
            plist.c_str());
    for (const std::string& name : names)
        erase(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> unused;
    // A count of 1 is the cache's own reference, so nothing else holds the frame.
    for (const auto& [name, frame] : m_frames)
        if (frame->retainCount() == 1)
            unused.push_back(name);
    for (const std::string& name : unused)
        erase(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    if (auto a = m_aliases.find(name); a != m_aliases.end()) {
        // Copied because erase deletes the alias entries of this frame, among them the one a
        // points to. Removing by alias removes the frame itself and its other aliases.
        std::string target = a->second;
        erase(target);
        return;
    }
    erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : m_frames)
        frame->release();
    m_frames.clear();
    m_aliases.clear();
    m_sources.clear();
}

} // namespace engine
