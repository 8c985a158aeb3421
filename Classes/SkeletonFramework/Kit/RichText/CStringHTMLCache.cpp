#include "SkeletonFramework/Kit/RichText/CStringHTMLCache.h"

#include "SkeletonFramework/Kit/Resource/ResourceName.h"
#include "model/CommonHeader.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <climits>
#include <cstdio>

using namespace engine;

namespace {

constexpr std::string_view kBlockOpen = "<html>";
constexpr std::string_view kBlockClose = "<html/>";
constexpr std::string_view kTextClose = "<t/>";
constexpr std::string_view kKeySeparator = "<&>";

CStringHTMLCache* s_instance = nullptr;

bool isContinuationByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 && b <= 0xBF;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// As atoi reads, but saturating: server text may hold any digits.
int readDecimal(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

// "r,g,b", each number modulo 256. Green and blue count only when all three are given; numbers
// after the third are ignored.
Color3B readColor(std::string_view s, Color3B color) {
    std::string_view parts[3];
    int count = 0;
    for (; count < 3; ++count) {
        const std::size_t comma = s.find(',');
        parts[count] = s.substr(0, comma);
        if (comma == std::string_view::npos) {
            ++count;
            break;
        }
        s.remove_prefix(comma + 1);
    }
    color.r = static_cast<std::uint8_t>(readDecimal(parts[0]));
    if (count < 3)
        return color;
    color.g = static_cast<std::uint8_t>(readDecimal(parts[1]));
    color.b = static_cast<std::uint8_t>(readDecimal(parts[2]));
    return color;
}

std::int32_t clampSize(int size) {
    if (size < 1)
        return 0;
    return std::min(size, kRichTextMaxSize);
}

std::int32_t clampShadow(int shadow) {
    return std::clamp(shadow, 0, kRichTextMaxShadow);
}

std::string wrapAsText(std::string_view text) {
    std::string wrapped;
    wrapped.reserve(text.size() + 7);
    wrapped.append("<t>").append(text).append(kTextClose);
    return wrapped;
}

} // namespace

CStringHTMLCache* CStringHTMLCache::shareStringHTMLCache() {
    if (!s_instance)
        s_instance = new CStringHTMLCache();
    return s_instance;
}

void CStringHTMLCache::purgeStringHTMLCache() {
    delete s_instance;
    s_instance = nullptr;
}

CStringHTMLCache::~CStringHTMLCache() {
    for (auto& [key, texture] : m_textures)
        texture->release();
}

// ---- parsing ----

std::vector<CStringHTML> CStringHTMLCache::creatLabelExtHTML(const std::string& text, std::uint16_t& segmentCount,
                                                             const Color3B& color) {
    bool fellBack = false;
    return creatLabelExtHTML(text, segmentCount, color, fellBack);
}

std::vector<CStringHTML> CStringHTMLCache::creatLabelExtHTML(const std::string& text, std::uint16_t& segmentCount,
                                                             const Color3B& color, bool& fellBack) {
    std::vector<CStringHTML> runs;
    fellBack = false;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t open = rest.find(kBlockOpen);
        // The block's end is searched after its start: a stray "<html/>" before it is plain text.
        const std::size_t close =
            open == std::string_view::npos ? std::string_view::npos : rest.find(kBlockClose, open + kBlockOpen.size());
        if (close == std::string_view::npos) {
            parsePlain(rest, runs, segmentCount++, color);
            break;
        }
        if (open > 0)
            parsePlain(rest.substr(0, open), runs, segmentCount++, color);
        const std::size_t contentStart = open + kBlockOpen.size();
        parseSegment(rest.substr(contentStart, close - contentStart), runs, segmentCount++, color);
        rest.remove_prefix(close + kBlockClose.size());
    }
    if (runs.empty()) {
        parsePlain(text, runs, segmentCount, color);
        fellBack = !runs.empty();
    }
    return runs;
}

void CStringHTMLCache::getStringHTMLVector(std::string_view segment, std::vector<CStringHTML>& runs,
                                           std::uint16_t segmentNumber, const Color3B& color) {
    parseSegment(segment, runs, segmentNumber, color);
}

void CStringHTMLCache::parsePlain(std::string_view text, std::vector<CStringHTML>& runs, std::uint16_t segmentNumber,
                                  const Color3B& color) {
    parseSegment(wrapAsText(text), runs, segmentNumber, color);
}

std::string CStringHTMLCache::getValueByKeyString(std::string_view segment, std::string_view letter) {
    if (segment.empty())
        return {};
    const std::string open = "<" + std::string(letter) + ">";
    const std::string close = "<" + std::string(letter) + "/>";
    const auto missing = [&]() { return letter == "t" ? std::string(segment) : std::string(); };
    const std::size_t at = segment.find(open);
    if (at == std::string_view::npos || at + open.size() >= segment.size())
        return missing();
    const std::string_view rest = segment.substr(at + open.size());
    const std::size_t last = rest.rfind(close);
    if (last == std::string_view::npos)
        return missing();
    return std::string(rest.substr(0, last));
}

void CStringHTMLCache::parseSegment(std::string_view segment, std::vector<CStringHTML>& runs,
                                    std::uint16_t segmentNumber, const Color3B& color) {
    const std::string text = getValueByKeyString(segment, "t");
    if (text.empty())
        return;

    CStringHTML style;
    style.segment = segmentNumber;
    style.color = color;
    const std::string picture = getValueByKeyString(segment, "p");
    if (!picture.empty()) {
        // A name that could leave the package is treated as a picture that does not exist.
        if (!isPlainResourceName(picture))
            return;
        style.text = picture;
        style.picture = true;
        const std::string underline = getValueByKeyString(segment, "u");
        if (!underline.empty())
            style.underline = readDecimal(underline) != 0;
        style.value = getValueByKeyString(segment, "v");
        const std::string id = getValueByKeyString(segment, "i");
        if (!id.empty())
            style.id = readDecimal(id);
        runs.push_back(std::move(style));
        return;
    }

    // Style tags count only after the text tag. Without one, the first three bytes are skipped as the
    // markup has always done (a shorter segment simply has no tags).
    const std::size_t textEnd = segment.find(kTextClose);
    std::string_view tags;
    if (textEnd != std::string_view::npos)
        tags = segment.substr(textEnd + kTextClose.size());
    else if (segment.size() > 3)
        tags = segment.substr(3);

    const std::string c = getValueByKeyString(tags, "c");
    if (!c.empty())
        style.color = readColor(c, Color3B{255, 255, 255});
    const std::string m = getValueByKeyString(tags, "m");
    if (!m.empty())
        style.outlineColor = readColor(m, kRichTextNoOutline);
    const std::string f = getValueByKeyString(tags, "f");
    if (isPlainResourceName(f))
        style.font = f;
    style.underline = readDecimal(getValueByKeyString(tags, "u")) != 0;
    style.id = readDecimal(getValueByKeyString(tags, "i"));
    style.value = getValueByKeyString(tags, "v");
    style.size = clampSize(readDecimal(getValueByKeyString(tags, "s")));
    style.shadow = clampShadow(readDecimal(getValueByKeyString(tags, "y")));

    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start + 1;
        while (end < text.size() && isContinuationByte(text[end]))
            ++end;
        CStringHTML run = style;
        run.text = text.substr(start, end - start);
        runs.push_back(std::move(run));
        start = end;
    }
}

int CStringHTMLCache::getUTF8Count(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); }));
}

// ---- glyph cache ----

std::string CStringHTMLCache::keyOf(const CStringHTML& run) {
    std::string key = run.text;
    key.append(kKeySeparator).append(run.font).append(kKeySeparator).append(std::to_string(run.size));
    return key;
}

Texture2D* CStringHTMLCache::getTexture2dByKey(const std::string& key) {
    const auto found = m_textures.find(key);
    if (found != m_textures.end())
        return found->second;

    std::string_view rest = key;
    std::string_view parts[3] = {"", "Marker Felt", "12"};
    for (int i = 0; i < 3 && !rest.empty(); ++i) {
        const std::size_t at = rest.find(kKeySeparator);
        parts[i] = rest.substr(0, at);
        if (at == std::string_view::npos)
            break;
        rest.remove_prefix(at + kKeySeparator.size());
    }
    const int size = readDecimal(parts[2]);
    if (size < 1 || size > 4 * kRichTextMaxSize)
        return nullptr;
    // The label rasterises at size x the content scale factor, as a glyph texture must.
    LabelTTF* label = LabelTTF::create(std::string(parts[0]), std::string(parts[1]), static_cast<float>(size));
    Texture2D* texture = label->getTexture();
    addTexture2dWithKey(texture, key);
    return texture;
}

Texture2D* CStringHTMLCache::getTexture2dByStringHTMLKey(const CStringHTML& run) {
    return getTexture2dByKey(keyOf(run));
}

void CStringHTMLCache::addTexture2dWithKey(Texture2D* texture, const std::string& key) {
    if (!texture)
        return;
    texture->retain();
    removeTexture2dByKey(key);
    m_textures[key] = texture;
}

void CStringHTMLCache::removeTexture2dByKey(const std::string& key) {
    const auto found = m_textures.find(key);
    if (found == m_textures.end())
        return;
    found->second->release();
    m_textures.erase(found);
}

void CStringHTMLCache::removeTexture2dByStringHTMLKey(const CStringHTML& run) {
    removeTexture2dByKey(keyOf(run));
}

void CStringHTMLCache::removeUnuseTexture() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->retainCount() > 1) {
            ++it;
            continue;
        }
        it->second->release();
        it = m_textures.erase(it);
    }
}

// ---- measurement ----

float CStringHTMLCache::getStringHeightByWidth(const std::string& text, const std::string& font, int size,
                                               float width) {
    std::uint16_t segments = 0;
    std::vector<CStringHTML> runs = creatLabelExtHTML(text, segments, Color3B{255, 255, 255});
    const float scale = Director::getInstance()->getContentScaleFactor();
    float total = 0, lineWidth = 0, lineHeight = 0;
    for (CStringHTML& run : runs) {
        if (run.text == "\n") {
            total += lineHeight;
            lineWidth = lineHeight = 0;
            continue;
        }
        if (run.size < 1)
            run.size = static_cast<int>(static_cast<float>(size) * scale);
        if (run.font.empty())
            run.font = font;
        Size measured;
        if (run.picture) {
            Sprite* sprite = Sprite::create(FIT_STR(run.text.c_str(), "png", true));
            if (sprite)
                measured = sprite->getContentSize();
        } else {
            CStringHTML probe = run;
            // Wide characters are measured by one representative glyph, as the glyph path draws them.
            if (static_cast<unsigned char>(probe.text[0]) >= 0x80)
                probe.text = "我";
            if (Texture2D* glyph = getTexture2dByStringHTMLKey(probe))
                measured = glyph->getContentSize();
        }
        if (width != 0 && lineWidth > 0 && lineWidth + measured.width >= width) {
            total += lineHeight;
            lineWidth = lineHeight = 0;
        }
        lineWidth += measured.width;
        lineHeight = std::max(lineHeight, measured.height);
    }
    return total + lineHeight;
}
