#pragma once
// The rich-text markup parser, a cache of one-glyph textures and a text-height measurement.
// Marked-up text comes from the server too, so parsing never fails: malformed markup is shown as
// literal text, numbers saturate, and a picture or font name that is not a plain relative resource
// name is dropped (the picture is left out, the font falls back to the default, as it does for a
// font name longer than any font file's). Markup sizes are clamped to 1..96 points (below 1: the
// label's size), shadows to 0..16 points. A text longer than 1 MiB is parsed cut to its first
// 1 MiB (at a character's start), with a log line.

#include "SkeletonFramework/Kit/RichText/CStringHTML.h"
#include "SkeletonFramework/Kit/RichText/CStringHTMLRuns.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture2D;
}

inline constexpr std::int32_t kRichTextMaxSize = 96;
inline constexpr std::int32_t kRichTextMaxShadow = 16;
inline constexpr std::size_t kRichTextMaxBytes = 1u << 20;
inline constexpr std::size_t kRichTextMaxFontBytes = 255;

class CStringHTMLCache {
public:
    static CStringHTMLCache* shareStringHTMLCache();
    static void purgeStringHTMLCache();

    // Runs of a whole marked-up text. `segmentCount` advances by one per segment parsed; `color`
    // is given to plain text and pictures.
    CStringHTMLRuns creatLabelExtHTML(std::string_view text, std::uint16_t& segmentCount, const engine::Color3B& color);
    // The same; `fellBack` is set when no segment gave a run and the runs are the whole text parsed
    // once more as plain text under the current counter (a label does not show those).
    CStringHTMLRuns creatLabelExtHTML(std::string_view text, std::uint16_t& segmentCount, const engine::Color3B& color,
                                      bool& fellBack);
    // Appends the runs of one segment, each numbered `segmentNumber`.
    void getStringHTMLVector(std::string_view segment, std::vector<CStringHTML>& runs, std::uint16_t segmentNumber,
                             const engine::Color3B& color);
    // The value of the one-letter tag `letter`: "" when missing, except for "t" (the whole segment).
    std::string getValueByKeyString(std::string_view segment, std::string_view letter);
    // Characters as the markup counts them: every byte outside 0x80..0xBF starts one.
    int getUTF8Count(std::string_view text);

    // ---- glyph cache: keys are "%s<&>%s<&>%d" (character, font file, size) ----
    static std::string keyOf(const CStringHTML& run);
    // The cached texture, rendered and cached on a miss; null only when the key's size is absurd.
    engine::Texture2D* getTexture2dByKey(const std::string& key);
    engine::Texture2D* getTexture2dByStringHTMLKey(const CStringHTML& run);
    void addTexture2dWithKey(engine::Texture2D* texture, const std::string& key);
    void removeTexture2dByKey(const std::string& key);
    void removeTexture2dByStringHTMLKey(const CStringHTML& run);
    // Drops the textures that only the cache still holds.
    void removeUnuseTexture();
    std::size_t textureCount() const { return m_textures.size(); }

    // Height of the text laid out in lines no wider than `width` (0: no limit).
    float getStringHeightByWidth(const std::string& text, const std::string& font, int size, float width);

private:
    CStringHTMLCache() = default;
    ~CStringHTMLCache();
    CStringHTMLCache(const CStringHTMLCache&) = delete;
    CStringHTMLCache& operator=(const CStringHTMLCache&) = delete;

    std::map<std::string, engine::Texture2D*> m_textures;
};
